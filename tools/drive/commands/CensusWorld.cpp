// A census of what the world holds besides its creatures: the dragon rams and burns what breaks and burns, and meets
// the forces that the level puts in the air and the water. A breakable house breaks at a ram, throws out its debris
// and pays its score, or burns down and pays it; a cottage, a thicket and a sign burn down and pay theirs, a thicket
// blocks the dragon and tells it to burn it until it has, and a sign shows its own picture and its arrow as it is set;
// an eddy draws the creatures that it is for towards its middle; a current carries the dragon along. A walker left to
// wander, unfrightened, rests now and then and goes on again.

#include <numeric>

#include "drive/Driver.h"
#include "drive/Steering.h"
#include "drive/commands/Census.h"
#include "engine/base/Strings.h"
#include "engine/base/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Class.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scenes.h"
#include "game/ai/behaviours/movement/Wander.h"
#include "game/ai/body/IMachine.h"
#include "game/ai/body/Machine.h"
#include "game/ai/body/MachineKinds.h"
#include "game/ai/brains/StateMachine.h"
#include "game/ai/motion/MC_Motion.h"
#include "game/ai/pilots/AIPilot.h"
#include "game/app/InstanceManager.h"
#include "game/bosses/bonus/Ghost.h"
#include "game/china/features/videochests/PopupGameVideoChest.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/events/ScoreEvents.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/motion/DragonMotion.h"
#include "game/dragon/supersize/DragonSuperSize.h"
#include "game/fire/DragonBreathBehaviour.h"
#include "game/fire/burning/FireNode.h"
#include "game/fire/burning/InflammableDecoration.h"
#include "game/hud/scoring/RewardManager.h"
#include "game/hud/widgets/LevelHints.h"
#include "game/world/CurrentRun.h"
#include "game/world/decorations/AutoSpawnBehaviour.h"
#include "game/world/decorations/BreakableBehaviour.h"
#include "game/world/decorations/Decoration.h"
#include "game/world/decorations/DestructibleDecoration.h"
#include "game/world/devices/Catapult.h"
#include "game/world/entities/Entity.h"
#include "game/world/entities/EntityManager.h"
#include "game/world/entities/Reward.h"
#include "game/world/props/Signs.h"
#include "game/world/regions/Region.h"
#include "game/world/spatial/CircleArea2D.h"
#include "game/world/spawners/ISpawner.h"
#include "game/world/spawners/MagnetArea.h"
#include "game/world/spawners/PeriodicSpawners.h"
#include "game/world/spawners/SpawnerManager.h"

namespace drive {
namespace {

using namespace census;

/// The kills that the world reports, by the entity killed, and the fire hints that it gives.
struct WorldKills : Trackable {
    struct Kill {
        float score = 0.f;
        KillType type = KillType::NONE;
    };
    WorldKills() {
        Messenger::AddListener<MessengerEvents::ENTITY_KILLED>(
            {this, [this](Transform*, IEntity* entity, const Reward& reward, KillType type) {
                 if (entity) kills[entity].push_back({reward.score, type});
             }});
        Messenger::AddListener<MessengerEvents::BREAK_OBJECT_WITH_FIRE>({this, [this] { ++fireHints; }});
    }
    std::map<const IEntity*, std::vector<Kill>> kills;
    int fireHints = 0;
};

WorldKills& worldKills() {
    static WorldKills counted;
    return counted;
}

/// A field of a component, by name, as the level set it.
template <class T>
T FieldOf(Component& component, std::string_view name) {
    const Value value = FindValue(component.described(), name);
    const T* typed = value.As<T>();
    if (!typed) Fail("{} has no field {} of the expected type", component.described().type->name(), name);
    return *typed;
}

std::string Where(const Component& thing) {
    const Vec3 at = thing.transform().position();
    return fmt::format("{} at ({:.1f}, {:.1f})", Placed(thing), at.x, at.y);
}

/// Where the middle of a thing's box is on the plane of play.
Vec3 Middle(const Component& thing) {
    const Vec3 at = thing.transform().position();
    const Ptr<BoxCollider> box = thing.GetComponent<BoxCollider>();
    const float up = box ? box->center().y * thing.transform().localScale().y : 1.f;
    return {at.x, at.y + up, 0.f};
}

/// What is wrong with the kill that a thing reported: none, or more than one, or of the wrong kind or score.
std::optional<std::string> WrongKill(const Decoration& entity, KillType expected, const char* how) {
    const auto found = worldKills().kills.find(&entity);
    if (found == worldKills().kills.end() || found->second.empty())
        return fmt::format("was {} but reported no kill, and paid nothing", how);
    const std::vector<WorldKills::Kill>& kills = found->second;
    if (kills.size() > 1) return fmt::format("was {} once but reported {} kills", how, kills.size());
    if (kills.front().type != expected)
        return fmt::format("was {} but its kill was reported as of kind {}, not {}", how,
                           static_cast<int>(kills.front().type), static_cast<int>(expected));
    if (entity.reward().score <= 0.f) return fmt::format("was {} but its sku \"{}\" gives no score", how, entity.sku());
    if (kills.front().score != entity.reward().score)
        return fmt::format("was {} and paid {:.0f}, not the {:.0f} of its sku \"{}\"", how, kills.front().score,
                           entity.reward().score, entity.sku());
    return std::nullopt;
}

/// Whether the child of that name is active.
bool Shown(const Component& thing, const char* child) {
    const Ptr<Transform> found = thing.transform().Find(child);
    return found && found->object().activeSelf();
}

/// Runs frames until the condition holds, for so many seconds of play: the frames in which a board pauses the run, as a
/// video chest's does while its light runs, are not counted. Whether the condition came to hold.
bool RunPlaying(Driver& driver, const std::function<bool()>& condition, double seconds) {
    int left = static_cast<int>(seconds * 30.0);
    bool held = false;
    (void)driver.RunUntil(
        [&] {
            if (Time::scale() > 0.f) --left;
            held = condition();
            return held || left < 0;
        },
        Duration{.seconds = seconds + 30.0});
    return held;
}

/// Fills the dragon's fury and lets it loose, as a player's meals and fire button do; whether it breathes.
bool Fury(Driver& driver, DragonPlayer& dragon) {
    const Ptr<DragonBreathBehaviour> breath = dragon.breathBehaviour();
    if (!breath) Fail("the dragon has no breath");
    if (breath->IsFuryOn()) return true;
    breath->AddFury(breath->furyMax());
    return driver.RunUntil(
        [&] {
            HoldDragon(dragon);
            if (!breath->IsFuryOn()) breath->TriggerFire();
            return breath->IsFuryOn();
        },
        Duration{.seconds = 2});
}

void EndFury(DragonPlayer& dragon) {
    if (const Ptr<DragonBreathBehaviour> breath = dragon.breathBehaviour(); breath && breath->IsFuryOn())
        breath->CancelFury();
}

/// Brings the dragon to a point as a player flies there: from the west, from afar unless it is near already.
void Come(Driver& driver, DragonPlayer& dragon, Vec3 at) {
    const bool near = (dragon.transform().position() - at).length() < 20.f;
    Visit(driver, dragon, at, Duration{.frames = 10}, [](float) {}, near ? 12.f : 45.f);
    // A video chest found on the way covers the screen, and the thumbs with it, until the census has left its board.
    (void)driver.RunUntil(
        [&] {
            HoldDragon(dragon);
            dragon.GetComponent<DragonMotion>()->MoveToSpawnPosition(at);
            const PopupGameVideoChest* board = Scenes::FindComponent<PopupGameVideoChest>();
            return !board || !board->object().activeInHierarchy();
        },
        Duration{.seconds = 20});
}

/// The way a dragon meets a thicket: down into it where it chokes a shaft, across it where it stands on the ground.
Vec2 WayThrough(const Component& thicket) {
    const Vec3 bottom = thicket.transform().position();
    const bool grounded =
        Physics::Raycast(Ray(bottom + Vec3::up * 0.5f, Vec3::down), 1.5f, MC_Motion::GroundLayers(), Triggers::Ignore)
            .has_value();
    return grounded ? Vec2{1.f, 0.f} : Vec2{0.f, -1.f};
}

/// Where a thing's box ends on the far side along a way, and where the dragon sets out to fly through it.
std::pair<float, Vec3> FarSide(const Component& thing, Vec2 way) {
    const Vec3 middle = Middle(thing);
    const Ptr<BoxCollider> box = thing.GetComponent<BoxCollider>();
    const Vec3 half = box ? Vec3::Abs(box->size() * thing.transform().worldScale()) * 0.5f : Vec3::one;
    if (way.y < 0.f) return {middle.y - half.y, {middle.x, middle.y + half.y + 3.f, 0.f}};
    return {middle.x + half.x, {middle.x - half.x - 4.f, middle.y + 0.3f, 0.f}};
}

/// The dragon, in its fury, breathes on a thing from above until it catches, and then flies clear while it burns
/// down. What did not happen, if anything.
std::optional<std::string> SetAlight(Driver& driver, DragonPlayer& dragon, InflammableDecoration& fire) {
    using State = InflammableDecoration::State;
    const Ref<InflammableDecoration> held = &fire;
    const Ptr<DragonMotion> motion = dragon.GetComponent<DragonMotion>();
    Vec3 aim = Middle(fire);
    if (!fire.nodes().empty()) {
        aim = std::accumulate(fire.nodes().begin(), fire.nodes().end(), Vec3::zero,
                              [](Vec3 sum, const auto& node) { return sum + node->position(); }) /
              static_cast<float>(fire.nodes().size());
        aim.z = 0.f;
    }
    // A thicket that chokes a shaft is met from above; the rest from the west, level with their middle, and then, if
    // the fire fell short, from the east and from above.
    const bool shaft = fire.GetComponent<InflammableOnlyHUDMessage>() != nullptr && WayThrough(fire).y < 0.f;
    const Vec3 west{aim.x - 7.f, aim.y, 0.f};
    const Vec3 east{aim.x + 7.f, aim.y, 0.f};
    const Vec3 over{aim.x, aim.y + 7.f, 0.f};
    const std::vector<std::pair<Vec3, const char*>> ways =
        shaft ? std::vector<std::pair<Vec3, const char*>>{{over, "above"}}
              : std::vector<std::pair<Vec3, const char*>>{{west, "the west"}, {east, "the east"}, {over, "above"}};
    const Vec3 above{aim.x, aim.y + 5.f, 0.f};
    std::vector<std::string> tried;
    for (const auto& [from, side] : ways) {
        if (!held || held->state() != State::Idle) break;
        Come(driver, dragon, from);
        if (!held || held->state() != State::Idle) break;
        if (!Fury(driver, dragon)) return "could not be tried: the dragon's fury never began";
        // It drifts in slowly, breathing ahead, as a player closes in on what is to burn.
        Steering steering;
        (void)RunPlaying(
            driver,
            [&] {
                if (!held) return true;
                HoldDragon(dragon);
                // It slows as it nears, to keep its fire on it rather than fly past: the fire reaches what lies a
                // little off the plane of play only from a few units away.
                const Vec3 at = motion->position();
                const Vec2 to{(aim - at).x, (aim - at).y};
                steering.Hold(to.normalized() * std::clamp((to.length() - 4.f) * 0.1f, 0.05f, 0.25f), false);
                return held->state() != State::Idle;
            },
            3.0);
        Steering::Settle(driver);
        tried.emplace_back(side);
    }
    if (!held) return "was gone while the dragon breathed on it";
    if (held->state() == State::Idle) {
        EndFury(dragon);
        return fmt::format("never caught fire in a fury that a dragon of tier {} breathed on it for 3 s from {}",
                           static_cast<int>(dragon.tier()), Strings::Join(tried, ", then from "));
    }
    Steering::Settle(driver);
    // The dragon keeps clear above while the fire spreads over it by itself.
    const Vec3 clear{above.x, above.y + 6.f, 0.f};
    const bool down = RunPlaying(
        driver,
        [&] {
            if (!held) return true;
            HoldDragon(dragon);
            motion->MoveToSpawnPosition(clear);
            return held->state() == State::Respawn;
        },
        10.0);
    EndFury(dragon);
    if (!held) return "was gone while it burned";
    if (!down) {
        const auto burning = std::ranges::count_if(
            held->nodes(), [](const auto& node) { return node->state() == FireNode::State::Burning; });
        return fmt::format("caught fire but never burnt down in 10 s (state {}, {} of {} fire spots burning)",
                           static_cast<int>(held->state()), burning, held->nodes().size());
    }
    return std::nullopt;
}

/// What is wrong with a thing once it has burnt down: its burnt view, its collider, its kill, its return.
void JudgeBurnt(InflammableDecoration& fire, const Decoration* entity, std::vector<std::string>& wrong) {
    if (Shown(fire, "view") || !Shown(fire, "view_burned"))
        wrong.push_back("burnt down, but does not show its burnt view in place of its own");
    if (const Ptr<BoxCollider> box = fire.GetComponent<BoxCollider>(); box && !box->isTrigger())
        wrong.push_back("burnt down, but still stands in the dragon's way");
    if (entity)
        if (std::optional<std::string> kill = WrongKill(*entity, KillType::BURNT, "burnt")) wrong.push_back(*kill);
    if (const Ptr<AutoSpawnBehaviour> spawner = fire.GetComponent<AutoSpawnBehaviour>();
        spawner && spawner->state() != AutoSpawnBehaviour::State::Respawning)
        wrong.push_back("burnt down, but its spawner is not bringing it back");
}

/// The dragon flies at a thing from `from` along `heading` for up to `length`, boosting if asked; whether `until`
/// came to hold, and the furthest along the heading that the dragon came.
bool FlyAt(Driver& driver, DragonPlayer& dragon, Vec3 from, Vec2 heading, bool boosting, Duration length,
           const std::function<bool()>& until, Vec2* furthest = nullptr) {
    Come(driver, dragon, from);
    Steering steering;
    const Ptr<DragonMotion> motion = dragon.GetComponent<DragonMotion>();
    if (furthest) *furthest = Vec2{from.x, from.y};
    const bool done = RunPlaying(
        driver,
        [&] {
            HoldDragon(dragon);
            steering.Hold(heading, boosting);
            const Vec3 at = motion->position();
            if (furthest && Vec2::Dot(Vec2{at.x, at.y} - *furthest, heading) > 0.f) *furthest = Vec2{at.x, at.y};
            return until();
        },
        length.seconds);
    Steering::Settle(driver);
    return done;
}

/// A part of a device, a catapult or a gate's keg, is judged by the census of the devices.
bool Owned(const Component& thing) {
    return thing.GetComponent<BreakableBehaviour>() || thing.GetComponent<Catapult>();
}

/// Whether a thing stands in the level, or waits there for the camera to come, as one with a spawner of its own does.
bool Placed(const Component& thing) {
    const Ptr<SceneObject> parent = thing.object().parent();
    return thing.object().activeInHierarchy() ||
           (thing.GetComponent<AutoSpawnBehaviour>() && (!parent || parent->activeInHierarchy()));
}

/// Brings the dragon near a thing that waits for the camera, as a player comes; whether it stands there then.
bool Meet(Driver& driver, DragonPlayer& dragon, const Component& thing) {
    if (thing.object().activeInHierarchy()) return true;
    const Vec3 middle = Middle(thing);
    Visit(driver, dragon, {middle.x - 8.f, middle.y + 2.f, 0.f}, Duration{.frames = 15}, [](float) {});
    // Its parts start in the frame after it comes out.
    driver.Run(Duration{.frames = 2}, [&] { HoldDragon(dragon); });
    return thing.object().activeInHierarchy();
}

/// Waits, the dragon beside it, for a thing that its spawner brings back: it must stand whole again, and burn again.
/// What did not happen, if anything.
std::optional<std::string> ComesBack(Driver& driver, DragonPlayer& dragon, Component& thing) {
    const Ptr<AutoSpawnBehaviour> spawner = thing.GetComponent<AutoSpawnBehaviour>();
    if (!spawner) return std::nullopt;
    const Ref<Component> held = &thing;
    const Ptr<InflammableDecoration> fire = thing.GetComponent<InflammableDecoration>();
    const Ptr<DestructibleDecoration> ram = thing.GetComponent<DestructibleDecoration>();
    const auto whole = [&] {
        return held && held->object().activeInHierarchy() && Shown(*held, "view") &&
               (!fire || fire->state() == InflammableDecoration::State::Idle) && (!ram || ram->isSpawned());
    };
    // A fire still about it burns down first.
    (void)RunPlaying(
        driver,
        [&] {
            HoldDragon(dragon);
            return !held || whole() || spawner->state() == AutoSpawnBehaviour::State::Respawning;
        },
        10.0);
    if (!held) return "was gone while its spawner was to bring it back";
    if (whole()) return std::nullopt;
    const float due = spawner->respawnTime();
    // It stands again only as the camera comes over it once it is due, as when a player comes back to it.
    (void)RunPlaying(
        driver,
        [&] {
            HoldDragon(dragon);
            return CurrentRun::ElapsedSeconds() > due + 0.5f;
        },
        static_cast<double>(std::max(0.f, due - CurrentRun::ElapsedSeconds())) + 2.0);
    const Vec3 middle = Middle(thing);
    Visit(driver, dragon, {middle.x - 8.f, middle.y + 3.f, 0.f}, Duration{.frames = 1}, [](float) {}, 90.f);
    const bool back = RunPlaying(
        driver,
        [&] {
            HoldDragon(dragon);
            return whole();
        },
        3.0);
    if (!back)
        return fmt::format("was not brought back whole by {:.0f} s, though its spawner had it due at {:.0f} s",
                           CurrentRun::ElapsedSeconds(), due);
    if (fire && !fire->enabled()) return "was brought back, but can no longer burn";
    if (ram && !ram->enabled()) return "was brought back, but can no longer break";
    if ((ram && Shown(*held, "view_destroyed")) || Shown(*held, "view_burned"))
        return "was brought back, but still shows its ruin beside its whole view";
    return std::nullopt;
}

/// `census breakables`: every house of the area that a ram breaks, from west to east. The dragon rams one, and it
/// must break, throw out its debris, pay its score once and be brought back later; the next it burns, and that must
/// burn down and pay its score. A house beyond the dragon's tier must only shed dust at a ram.
void CensusBreakables(Driver& driver, Arguments&) {
    DragonPlayer& dragon = Dragon();
    std::vector<DestructibleDecoration*> houses;
    for (DestructibleDecoration* house : Scenes::FindComponents<DestructibleDecoration>(true))
        if (Placed(*house) && !Owned(*house)) houses.push_back(house);
    std::ranges::sort(houses, {}, [](const DestructibleDecoration* h) { return h->transform().position().x; });
    std::vector<std::string> faults;
    std::vector<std::string> done;
    worldKills().kills.clear();
    std::vector<Ref<DestructibleDecoration>> ruined;
    bool ram = true;
    for (DestructibleDecoration* found : houses) {
        const Ref<DestructibleDecoration> house = found;
        const Ptr<Decoration> entity = house->GetComponent<Decoration>();
        const Ptr<InflammableDecoration> fire = house->GetComponent<InflammableDecoration>();
        const std::string where = Where(*house);
        std::vector<std::string> wrong;
        const bool bigEnough = !entity || dragon.GetTierWhenBreaking() >= entity->tier();
        if (!Meet(driver, dragon, *house)) {
            faults.push_back(where + " never came out as the dragon came to it");
            continue;
        }
        // One that a fury burnt or a ram broke before the census came is met once it stands again.
        const auto whole = [&] {
            return house && house->enabled() && house->isSpawned() &&
                   (!fire || fire->state() == InflammableDecoration::State::Idle);
        };
        if (!whole()) {
            if (std::optional<std::string> missing = ComesBack(driver, dragon, *house)) {
                faults.push_back(fmt::format("{} was broken or burnt before the census came, and {}", where, *missing));
                continue;
            }
            if (!whole()) {
                faults.push_back(where + " was broken or burnt before the census came, and stands ruined");
                continue;
            }
        }
        // Only what it pays from here on is its own: the fury that the last ram filled may have burnt it already.
        if (entity) worldKills().kills.erase(entity.get());
        // A fury that its meals filled would burn what the dragon rams.
        EndFury(dragon);
        if (ram || !fire || !fire->enabled()) {
            ram = false;
            const int64_t score = RewardManager::score();
            const Vec3 middle = Middle(*house);
            const bool broke = FlyAt(driver, dragon, {middle.x - 9.f, middle.y, 0.f}, Vec2{1.f, 0.f}, true,
                                     Duration{.seconds = 3}, [&] { return !house || !house->isSpawned(); });
            if (!house) {
                faults.push_back(where + " was gone when the dragon rammed it");
                continue;
            }
            if (!bigEnough) {
                if (broke)
                    wrong.push_back(fmt::format("broke at the ram of a dragon of breaking tier {}, below its tier {}",
                                                static_cast<int>(dragon.GetTierWhenBreaking()),
                                                static_cast<int>(entity->tier())));
            } else if (!broke) {
                wrong.push_back(fmt::format("did not break when a dragon of breaking tier {} rammed it (zone {})",
                                            static_cast<int>(dragon.GetTierWhenBreaking()),
                                            static_cast<int>(house->zone())));
            } else {
                if (Shown(*house, "view")) wrong.push_back("broke, but still shows its whole view");
                const Ptr<Transform> debris = house->transform().Find("view_destroyed");
                if (!debris || !debris->object().activeSelf()) {
                    wrong.push_back("broke, but shows no debris");
                } else {
                    // Its pieces fly apart from where it stood, as no fall alone takes them.
                    const Vec3 stood = house->transform().position();
                    const auto spread = [&] {
                        float sum = 0.f;
                        for (const SceneObject* piece : debris->object().children()) {
                            const Vec3 at = piece->transform().position() - stood;
                            sum += Vec2{at.x, at.z}.length();
                        }
                        return debris->object().children().empty()
                                   ? 0.f
                                   : sum / static_cast<float>(debris->object().children().size());
                    };
                    const float before = spread();
                    driver.Run(Duration{.frames = 15}, [&] { HoldDragon(dragon); });
                    if (debris->object().children().empty() || spread() < before + 0.8f)
                        wrong.push_back(
                            fmt::format("broke, but its debris never flew apart (its pieces {:.1f} from "
                                        "where it stood on average, and {:.1f} half a second on)",
                                        before, spread()));
                }
                if (entity) {
                    if (std::optional<std::string> kill = WrongKill(*entity, KillType::NONE, "broken"))
                        wrong.push_back(*kill);
                    else if (RewardManager::score() < score + static_cast<int64_t>(entity->reward().score))
                        wrong.push_back(fmt::format("was broken, but the run's score rose only from {} to {}", score,
                                                    RewardManager::score()));
                }
                if (fire && fire->enabled()) wrong.push_back("broke, but may burn still");
                if (const Ptr<AutoSpawnBehaviour> spawner = house->GetComponent<AutoSpawnBehaviour>();
                    spawner && spawner->state() != AutoSpawnBehaviour::State::Respawning)
                    wrong.push_back("broke, but its spawner is not bringing it back");
            }
            if (wrong.empty()) done.push_back(where + (bigEnough ? " broke at a ram" : " stood a ram, too big"));
            if (wrong.empty() && bigEnough) ruined.push_back(house);
        } else {
            ram = true;
            const int64_t score = RewardManager::score();
            if (std::optional<std::string> failed = SetAlight(driver, dragon, *fire)) {
                wrong.push_back(*failed);
            } else {
                JudgeBurnt(*fire, entity.get(), wrong);
                if (entity && wrong.empty() &&
                    RewardManager::score() < score + static_cast<int64_t>(entity->reward().score))
                    wrong.push_back(fmt::format("burnt, but the run's score rose only from {} to {}", score,
                                                RewardManager::score()));
                if (house && house->enabled()) wrong.push_back("burnt down, but a ram may break it still");
            }
            if (wrong.empty()) done.push_back(where + " burnt down");
            if (wrong.empty()) ruined.push_back(house);
        }
        for (const std::string& fault : wrong) faults.push_back(fmt::format("{} {}", where, fault));
    }
    // A minute on, each stands again where it stood.
    for (const Ref<DestructibleDecoration>& house : ruined) {
        if (!house) continue;
        if (std::optional<std::string> wrong = ComesBack(driver, dragon, *house))
            faults.push_back(fmt::format("{} {}", Where(*house), *wrong));
    }
    fmt::print("census: {} breakable houses{}{}\n", houses.size(), done.empty() ? "" : ": ", Strings::Join(done, ", "));
    if (!faults.empty())
        Fail("{} faults of the breakable houses:\n    {}", faults.size(), Strings::Join(faults, "\n    "));
}

/// How a sign is dressed, against how the level set it: its own copy of the stickers' material, showing its picture,
/// and its arrows turned and shown as set, on the whole sign and on the burnt one alike.
void JudgeSign(SignalSetup& sign, std::vector<std::string>& wrong) {
    const int picture = FieldOf<int>(sign, "stickerIndex");
    const bool arrowShown = FieldOf<bool>(sign, "arrowVisible");
    const Vec3 turn = FieldOf<Vec3>(sign, "arrowRotation");
    const Ref<Renderer> sticker = FieldOf<Ref<Renderer>>(sign, "sticker");
    const std::shared_ptr<Material> shared = FieldOf<std::shared_ptr<Material>>(sign, "sharedStickerMaterial");
    const std::shared_ptr<Material> own = sticker ? sticker->material() : nullptr;
    if (!own) {
        wrong.push_back("has no sticker to show its picture on");
    } else if (own == shared || own != sign.customMaterial()) {
        wrong.push_back("paints its sticker with the material that all signs share, not a copy of its own");
    } else if (own->GetFloat(PropertyId("_IDSignal")) != static_cast<float>(picture)) {
        wrong.push_back(
            fmt::format("shows picture {:.0f}, not its picture {}", own->GetFloat(PropertyId("_IDSignal")), picture));
    }
    for (const char* field : {"arrow", "arrowBurned"}) {
        const Ref<SceneObject> arrow = FieldOf<Ref<SceneObject>>(sign, field);
        if (!arrow) {
            wrong.push_back(fmt::format("has no {}", field));
            continue;
        }
        if (arrow->activeSelf() != arrowShown)
            wrong.push_back(fmt::format("{} its {}, which it is set {}", arrow->activeSelf() ? "shows" : "hides", field,
                                        arrowShown ? "to show" : "not to show"));
        if (Quat::Angle(arrow->transform().localRotation(), Quat::Euler(turn)) > 1.f)
            wrong.push_back(fmt::format("turns its {} otherwise than the ({:.0f}, {:.0f}, {:.0f}) it is set to", field,
                                        turn.x, turn.y, turn.z));
    }
}

/// `census burnables`: every cottage, thicket and sign of the area that fire takes and a ram does not, from west to
/// east. A sign must show its own picture and its arrow as set; a thicket must stop a dragon that flies into it and
/// tell it to use its fire. The dragon, in its fury, sets each alight: it must burn down, show its burnt view, let
/// the dragon by and pay its score once; a thicket then lets the dragon through.
void CensusBurnables(Driver& driver, Arguments&) {
    DragonPlayer& dragon = Dragon();
    // The census takes longer than a race of the bonus course lasts: the race's ghost waits.
    for (GhostController* ghost : Scenes::FindComponents<GhostController>()) ghost->setEnabled(false);
    // A super size that the dragon came by earlier in the run runs out first: what burns is judged by the fury of a
    // dragon of its own size, which the slow drift of its approach keeps on the thing, where a grown and hastened one
    // drifts past it into the ground.
    if (const Ptr<DragonSuperSize> super = dragon.GetComponent<DragonSuperSize>(); super && super->IsActive()) {
        if (!HoldUntil(
                driver, dragon, dragon.transform().position(), [&] { return !super->IsActive(); },
                Duration{.seconds = 60}))
            Fail("the dragon's super size never ran out");
        HoldAt(driver, dragon, dragon.transform().position(),
               Duration{.seconds = DragonPlayer::SUPER_SIZE_BLEND + 0.5});
    }
    std::vector<InflammableDecoration*> things;
    for (InflammableDecoration* fire : Scenes::FindComponents<InflammableDecoration>(true))
        if (Placed(*fire) && !fire->GetComponent<DestructibleDecoration>() && !Owned(*fire)) things.push_back(fire);
    std::ranges::sort(things, {}, [](const InflammableDecoration* f) { return f->transform().position().x; });
    std::vector<std::string> faults;
    std::map<std::string, int> burnt;
    worldKills().kills.clear();
    const Ptr<DragonMotion> motion = dragon.GetComponent<DragonMotion>();
    std::vector<Ref<InflammableDecoration>> ruined;
    int before = 0;  // burnt by a fury before the census came, and never brought back
    // Every sign is read before any fire is about, which may take one that stands by a cottage. One that a fury burnt
    // down earlier in the run hides its view, sticker and all, under the ash: it is read once it stands again.
    std::set<const InflammableDecoration*> misdressed;
    for (InflammableDecoration* fire : things) {
        const Ptr<SignalSetup> sign = fire->GetComponent<SignalSetup>();
        if (!sign || !Meet(driver, dragon, *fire) || fire->state() != InflammableDecoration::State::Idle) continue;
        std::vector<std::string> wrong;
        JudgeSign(*sign, wrong);
        if (!wrong.empty()) misdressed.insert(fire);
        for (const std::string& fault : wrong) faults.push_back(fmt::format("{} {}", Where(*fire), fault));
    }
    for (InflammableDecoration* found : things) {
        const Ref<InflammableDecoration> fire = found;
        const Ptr<Decoration> entity = fire->GetComponent<Decoration>();
        const std::string where = Where(*fire);
        std::vector<std::string> wrong;
        if (!Meet(driver, dragon, *fire)) {
            faults.push_back(where + " never came out as the dragon came to it");
            continue;
        }
        if (fire->state() != InflammableDecoration::State::Idle && !fire->GetComponent<AutoSpawnBehaviour>() &&
            !worldKills().kills.contains(entity.get())) {
            // What no spawner brings back stays as a fury before the census left it.
            ++before;
            continue;
        }
        if (fire->state() == InflammableDecoration::State::Respawn && !worldKills().kills.contains(entity.get())) {
            if (std::optional<std::string> missing = ComesBack(driver, dragon, *fire)) {
                faults.push_back(fmt::format("{} was burnt before the census came, and {}", where, *missing));
                continue;
            }
            if (const Ptr<SignalSetup> sign = fire->GetComponent<SignalSetup>()) {
                std::vector<std::string> dress;
                JudgeSign(*sign, dress);
                if (!dress.empty()) misdressed.insert(fire);
                for (const std::string& fault : dress)
                    faults.push_back(
                        fmt::format("{} was burnt before the census came and brought back, but {}", where, fault));
            }
        }
        const Ptr<SignalSetup> sign = fire->GetComponent<SignalSetup>();
        const bool thicket = fire->GetComponent<InflammableOnlyHUDMessage>() != nullptr;
        const std::string kind = sign ? "sign" : thicket ? "thicket" : entity ? entity->sku() : "burnable";
        const Vec2 way = WayThrough(*fire);
        const auto [far, setOut] = FarSide(*fire, way);
        // Past the far side along the way: below its bottom, or east of its eastern end.
        const auto beyond = [&, far = far](Vec2 at, float by) {
            return way.y < 0.f ? at.y < far - by : at.x > far + by;
        };
        if (thicket && fire->state() == InflammableDecoration::State::Idle) {
            // Flown into, it holds the dragon back and says to burn it, at most once in 3 s.
            const int hints = worldKills().fireHints;
            Vec2 furthest;
            (void)FlyAt(
                driver, dragon, setOut, way, false, Duration{.seconds = 3.5},
                [&, since = 0]() mutable { return worldKills().fireHints > hints && ++since > 20; }, &furthest);
            if (beyond(furthest, 0.f))
                wrong.push_back(
                    fmt::format("let the dragon through to ({:.1f}, {:.1f}) before it burnt", furthest.x, furthest.y));
            // A dragon too big for the shaft above it never comes to touch it, and is told nothing.
            const Ptr<BoxCollider> box = fire->GetComponent<BoxCollider>();
            const Vec3 size = box ? Vec3::Abs(box->size() * fire->transform().worldScale()) : Vec3::one;
            const float depth = way.y < 0.f ? size.y : size.x;
            const bool met = beyond(furthest, -depth - 2.5f);
            if (worldKills().fireHints == hints && met)
                wrong.push_back("stopped the dragon that flew into it, but never told it to use its fire");
            if (!met)
                fmt::print("census: {} is out of reach of a dragon of tier {}, which came only to ({:.1f}, {:.1f})\n",
                           where, static_cast<int>(dragon.tier()), furthest.x, furthest.y);
        }
        const int64_t score = RewardManager::score();
        const bool whole = fire->state() == InflammableDecoration::State::Idle;
        if (std::optional<std::string> failed = SetAlight(driver, dragon, *fire)) {
            wrong.push_back(*failed);
        } else {
            JudgeBurnt(*fire, entity.get(), wrong);
            if (entity && whole && RewardManager::score() < score + static_cast<int64_t>(entity->reward().score))
                wrong.push_back(
                    fmt::format("burnt, but the run's score rose only from {} to {}", score, RewardManager::score()));
            if (sign && FieldOf<bool>(*sign, "arrowVisible")) {
                const Ref<SceneObject> arrow = FieldOf<Ref<SceneObject>>(*sign, "arrowBurned");
                if (arrow && !arrow->activeInHierarchy()) wrong.push_back("burnt, but its burnt arrow is not shown");
            }
            if (thicket) {
                Vec2 furthest;
                const bool through = FlyAt(
                    driver, dragon, setOut, way, false, Duration{.seconds = 3},
                    [&] {
                        const Vec3 at = motion->position();
                        return beyond(Vec2{at.x, at.y}, 1.f);
                    },
                    &furthest);
                if (!through)
                    wrong.push_back(
                        fmt::format("burnt down, but the dragon flying through it stopped at ({:.1f}, "
                                    "{:.1f})",
                                    furthest.x, furthest.y));
            }
        }
        if (wrong.empty() && !misdressed.contains(found)) ++burnt[kind];
        if (wrong.empty() && fire) ruined.push_back(fire);
        for (const std::string& fault : wrong) faults.push_back(fmt::format("{} {}", where, fault));
    }
    // What its spawner brings back stands again a minute on; a sign shows its own picture and arrow again.
    int back = 0;
    for (const Ref<InflammableDecoration>& fire : ruined) {
        if (!fire || !fire->GetComponent<AutoSpawnBehaviour>()) continue;
        std::vector<std::string> wrong;
        if (std::optional<std::string> missing = ComesBack(driver, dragon, *fire)) {
            wrong.push_back(*missing);
        } else if (const Ptr<SignalSetup> sign = fire->GetComponent<SignalSetup>()) {
            std::vector<std::string> dress;
            JudgeSign(*sign, dress);
            for (const std::string& fault : dress) wrong.push_back("was brought back, but " + fault);
        }
        if (wrong.empty()) ++back;
        for (const std::string& fault : wrong) faults.push_back(fmt::format("{} {}", Where(*fire), fault));
    }
    std::vector<std::string> tally;
    for (const auto& [kind, n] : burnt) tally.push_back(fmt::format("{} x{}", kind, n));
    fmt::print("census: {} things that burn{}{}{}\n", things.size(),
               tally.empty() ? "" : ", burnt down as they should: " + Strings::Join(tally, ", "),
               back == 0 ? "" : fmt::format("; {} brought back whole", back),
               before == 0 ? "" : fmt::format("; {} burnt by a fury before the census came", before));
    if (!faults.empty())
        Fail("{} faults of the things that burn:\n    {}", faults.size(), Strings::Join(faults, "\n    "));
}

/// How a creature in an eddy was pushed, over the frames that it was in it.
struct Pulled {
    std::string name;
    bool edible = false;
    int frames = 0;        // frames in the circle that it was pushed, away from the very middle
    int towards = 0;       // frames pulled to the middle as hard as the eddy's pull says
    bool settled = false;  // came to rest at the middle, where the pull is too slight to judge
    int otherwise = 0;     // frames pushed some other way, or as hard as a creature that it is not for
    Vec3 at;
};

/// Watches an eddy for so long with the dragon held above it: every creature in its circle that a dragon of its tier
/// may eat must be drawn to its middle, with the pull it gives at that distance, and no other.
std::vector<std::string> TryEddy(Driver& driver, DragonPlayer& dragon, MagnetArea& eddy, Duration length) {
    const Ref<MagnetArea> held = &eddy;
    const float force = FieldOf<float>(eddy, "magnetForce");
    const DragonTier tier = FieldOf<DragonTier>(eddy, "magnetTier");
    const Ptr<CircleArea2D> circle = eddy.GetComponent<CircleArea2D>();
    const std::string where = Where(eddy);
    if (!circle) return {where + " has no circle to pull in"};
    const Vec3 centre = circle->center();
    const float radius = circle->radius;
    OrderedMap<const Entity*, Pulled> seen;  // in the order first seen, for the findings
    // Above the eddy, where the camera sees the whole of it and the dragon takes none of what it pulls.
    Visit(driver, dragon, {centre.x, centre.y + radius + 2.f, 0.f}, length, [&](float) {
        if (!held) return;
        const Vec3 pole = held->transform().position();
        for (const Ref<Entity>& entity : EntityManager::instance()->entities()) {
            if (!entity || !entity->object().activeInHierarchy()) continue;
            const auto* body = dynamic_cast<const Machine*>(entity->machine().get());
            if (!body || !body->motion() || body->IsDead()) continue;
            const Vec3 at = body->position();
            if ((Vec2{at.x, at.y} - Vec2{centre.x, centre.y}).length() > radius - 0.5f) continue;
            Pulled& pulled = seen[entity.get()];
            pulled.name = TemplateOf(entity->object());
            pulled.edible = entity->IsEdible(tier);
            pulled.at = at;
            const Vec3 push = body->motion()->externalVelocity();
            const Vec3 towards = pole - at;
            // A frame whose pull the body has not taken yet, or one so near the middle that the step it has moved
            // since it was pulled turns the way to the middle.
            if (push.length() < 1e-4f) continue;
            if (towards.length() < 1.5f) {
                pulled.settled = true;
                continue;
            }
            ++pulled.frames;
            const float expected = std::min(force, towards.lengthSquared());
            const bool asSaid = Vec3::Dot(push.normalized(), towards.normalized()) > 0.9f &&
                                std::abs(push.length() - expected) <= 0.1f * expected + 0.05f;
            if (pulled.edible && asSaid) ++pulled.towards;
            if (!pulled.edible ? asSaid : !asSaid) ++pulled.otherwise;
        }
    });
    std::vector<std::string> wrong;
    int drawn = 0;
    std::vector<std::string> undrawn;
    for (const auto& [key, pulled] : seen) {
        if (pulled.edible && pulled.frames == 0 && !pulled.settled)
            undrawn.push_back(fmt::format("{} at ({:.1f}, {:.1f})", pulled.name, pulled.at.x, pulled.at.y));
        else if (pulled.edible && pulled.towards == 0 && !pulled.settled)
            wrong.push_back(fmt::format("{} never drew the {} at ({:.1f}, {:.1f}) in it to its middle", where,
                                        pulled.name, pulled.at.x, pulled.at.y));
        else if (pulled.otherwise * 2 > pulled.frames)
            wrong.push_back(fmt::format("{} pushed the {} at ({:.1f}, {:.1f}) {} in {} of {} frames", where,
                                        pulled.name, pulled.at.x, pulled.at.y,
                                        pulled.edible ? "otherwise than to its middle with its pull"
                                                      : "to its middle, though a dragon of its tier may not eat it",
                                        pulled.otherwise, pulled.frames));
        else if (pulled.edible)
            ++drawn;
    }
    if (!undrawn.empty())
        wrong.push_back(fmt::format("{} never pulled at all at {} in it, whom a dragon of tier {} may eat", where,
                                    Strings::Join(undrawn, ", "), static_cast<int>(tier)));
    else if (drawn == 0 && wrong.empty())
        wrong.push_back(fmt::format("{} had no creature that a dragon of tier {} may eat in it in {} s", where,
                                    static_cast<int>(tier), length.seconds));
    fmt::print("census: {} drew {} creatures to its middle with a pull of at most {:.1f}\n", where, drawn, force);
    return wrong;
}

/// Lets the dragon go, untouched, at the foot of a current: it must take hold of the dragon and carry it along.
std::optional<std::string> TryCurrent(Driver& driver, DragonPlayer& dragon, const Current& current, Duration length) {
    const std::string name = current.GetName();
    const Vec3 foot{(current.m_minX + current.m_maxX) / 2.f, current.m_minY + 4.f, 0.f};
    if (!current.Contains(foot.x, foot.y))
        return fmt::format("the current {} does not hold its own foot ({:.1f}, {:.1f})", name, foot.x, foot.y);
    Visit(driver, dragon, foot, Duration{.frames = 10}, [](float) {});
    const Ptr<DragonMotion> motion = dragon.GetComponent<DragonMotion>();
    motion->MoveToSpawnPosition(foot);
    bool caught = false;
    (void)RunPlaying(
        driver,
        [&] {
            HoldDragon(dragon);
            caught = caught || (motion->current() && motion->current()->GetName() == name);
            return false;
        },
        length.seconds);
    const Vec3 carried = motion->position() - foot;
    const float seconds = static_cast<float>(length.seconds);
    // Its push builds up the dragon's speed: a dragon left in it for two seconds goes well past a hover's drift.
    const float needed = 3.f * seconds;
    if (!caught)
        return fmt::format("the current {} never took hold of the dragon let go at ({:.1f}, {:.1f})", name, foot.x,
                           foot.y);
    const bool lifts = current.m_maxY - current.m_minY > current.m_maxX - current.m_minX;
    const float along = lifts ? carried.y : carried.length();
    if (along < needed)
        return fmt::format("the current {} {} the dragon let go at ({:.1f}, {:.1f}) only by ({:.1f}, {:.1f}) in {} s",
                           name, lifts ? "lifted" : "carried", foot.x, foot.y, carried.x, carried.y, length.seconds);
    fmt::print("census: the current {} {} the dragon by ({:.1f}, {:.1f}) in {} s\n", name, lifts ? "lifted" : "carried",
               carried.x, carried.y, length.seconds);
    return std::nullopt;
}

/// `census forces [for LENGTH]`: every eddy of the area, watched for the length (8 s), must draw the creatures it is
/// for to its middle; every current, with the dragon let go at its foot for two seconds, must carry it along, an
/// updraft up.
void CensusForces(Driver& driver, Arguments& arguments) {
    const Duration length = arguments.Take("for") ? arguments.Length() : Duration{.seconds = 8};
    DragonPlayer& dragon = Dragon();
    std::vector<std::string> faults;
    int eddies = 0;
    for (MagnetArea* eddy : Scenes::FindComponents<MagnetArea>()) {
        if (!eddy->object().activeInHierarchy()) continue;
        ++eddies;
        for (std::string& wrong : TryEddy(driver, dragon, *eddy, length)) faults.push_back(std::move(wrong));
    }
    int currents = 0;
    const std::vector<Current> all = RegionHolder::currents();
    for (const Current& current : all) {
        ++currents;
        if (std::optional<std::string> wrong = TryCurrent(driver, dragon, current, Duration{.seconds = 2}))
            faults.push_back(*wrong);
    }
    fmt::print("census: {} eddies, {} currents\n", eddies, currents);
    if (!faults.empty()) Fail("{} faults of the forces:\n    {}", faults.size(), Strings::Join(faults, "\n    "));
}

/// Seconds that a walker may stand still, resting or not, and then stand on in a state in which it wanders: longer, and
/// it has come to rest for good, as one whose brain leads nowhere once its wandering rests.
constexpr float STANDS_FOR_GOOD = 10.f;
/// How far from the walkers' home the dragon keeps, out of the sight of every one of them, in the open.
constexpr float OUT_OF_SIGHT = 15.f;

/// A walker left to wander, as the census watched it.
struct Wandering {
    std::string name;
    Vec3 still;             // where it last stood still, or set out from
    float stood = 0.f;      // seconds there
    float watched = 0.f;    // seconds
    int rests = 0;          // times it left its wandering to idle a while
    int wentOn = 0;         // and went back to its wandering after
    std::string state;      // of its brain, in the frame before
    bool wandered = false;  // its state in the frame before ran its wandering
    bool judged = false;
    bool free = false;  // seen out of anything that holds it, and so watched
    std::string held;   // what last held it where it was, if anything did
};

/// The pens' animals, each shown in its pen until the dragon takes it. A pen that has stopped for a while, out of the
/// camera's range, still holds the one it showed last.
std::set<const IEntity*> Penned() {
    std::set<const IEntity*> penned;
    for (SpawnerRoulette* pen : Scenes::FindComponents<SpawnerRoulette>(true))
        if (const Ptr<IEntity> shown = pen->currentEntity()) penned.insert(shown.get());
    return penned;
}

/// What holds a creature where it is on purpose, if anything does: a cage or a device that it is locked in, or a pen.
std::optional<std::string> Held(const IEntity& entity, const IMachine& machine,
                                const std::set<const IEntity*>& penned) {
    if (machine.GetSignal(SignalType::LockedInCage)) return "caged";
    if (penned.contains(&entity)) return "penned";
    return std::nullopt;
}

bool Wanders(const StateMachine& brain) {
    return brain.FindBehaviour(brain.current(), GroundWander::StaticClass()) != nullptr;
}

/// Where the dragon may hover out of the walkers' sight, from their home, in the open.
Vec3 OutOfSight(Vec3 home) {
    for (const Vec2 offset :
         {Vec2{0.f, OUT_OF_SIGHT}, Vec2{-OUT_OF_SIGHT, 2.f}, Vec2{OUT_OF_SIGHT, 2.f}, Vec2{0.f, -OUT_OF_SIGHT}}) {
        const Vec3 at{home.x + offset.x, home.y + offset.y, 0.f};
        if (!OutOfReach(at)) return at;
    }
    return {home.x, home.y + OUT_OF_SIGHT, 0.f};
}

/// Watches each walker out, of the kinds asked for: it must never stand for long, and then stand on in a state in which
/// it wanders.
void WatchWandering(std::map<const Entity*, Wandering>& all, const std::set<std::string>& kinds, float delta,
                    std::vector<std::string>& faults) {
    const std::set<const IEntity*> penned = Penned();
    for (const Ref<Entity>& entity : EntityManager::instance()->entities()) {
        if (!entity || !entity->object().activeInHierarchy()) continue;
        const Ptr<IMachine> machine = entity->machine();
        const Ptr<AIPilot> pilot = entity->pilot();
        if (!machine || !pilot || !pilot->brain() || !dynamic_cast<const MachineGround*>(machine.get())) continue;
        const std::string name = TemplateOf(entity->object());
        if (!kinds.empty() && !kinds.contains(name)) continue;
        const StateMachine& brain = *pilot->brain();
        auto [it, fresh] = all.try_emplace(entity.get());
        Wandering& walker = it->second;
        const Vec3 at = entity->transform().position();
        const std::string state(brain.current());
        const bool wanders = Wanders(brain);
        if (fresh) walker = {.name = name, .still = at, .state = state, .wandered = wanders};
        if (walker.judged || machine->IsDead() || machine->IsDying()) continue;
        // One held where it is stands there until it is let go, and is watched from where it was let go.
        if (const std::optional<std::string> held = Held(*entity, *machine, penned)) {
            walker.still = at;
            walker.stood = 0.f;
            walker.state = state;
            walker.wandered = wanders;
            walker.held = *held;
            continue;
        }
        walker.free = true;
        walker.watched += delta;
        if (state != walker.state) {
            if (walker.wandered && brain.FindBehaviour(state, Idle::StaticClass())) ++walker.rests;
            if (!walker.wandered && wanders && walker.rests > walker.wentOn) ++walker.wentOn;
        }
        walker.state = state;
        walker.wandered = wanders;
        if ((at - walker.still).length() > 0.3f) {
            walker.still = at;
            walker.stood = 0.f;
            continue;
        }
        walker.stood += delta;
        if (!wanders || walker.stood < STANDS_FOR_GOOD) continue;
        walker.judged = true;
        faults.push_back(
            fmt::format("{} at {} has stood still for {:.0f} s and stands on in \"{}\", where it wanders "
                        "({:.0f} s after it came out, having rested {} times): it has come to rest for good",
                        name, At(at), walker.stood, state, walker.watched, walker.rests));
    }
}

/// `census rests [for LENGTH] [KIND...]`: the dragon calls on each spawner of walkers of the kinds named (of every
/// kind if none is), to bring them out, and then keeps out of their sight for the length (40 s), as long as a walker
/// wanders before it rests and more. Each must wander, rest and go on again, and never stand for good where it
/// wanders. One that the level holds where it is, caged or penned, is watched once it is let go.
void CensusRests(Driver& driver, Arguments& arguments) {
    const Duration length = arguments.Take("for") ? arguments.Length() : Duration{.seconds = 40};
    std::set<std::string> kinds;
    while (!arguments.empty()) kinds.insert(arguments.Word());
    DragonPlayer& dragon = Dragon();
    std::vector<Ref<ISpawner>> spawners;
    for (const Ref<ISpawner>& spawner : SpawnerManager::instance()->spawners()) {
        if (!spawner) continue;
        const std::vector<std::string> names = spawner->GetTemplateList();
        if (kinds.empty() || std::ranges::any_of(names, [&](const std::string& n) { return kinds.contains(n); }))
            spawners.push_back(spawner);
    }
    std::ranges::sort(spawners, {}, [](const Ref<ISpawner>& s) { return s->transform().position().x; });
    if (spawners.empty())
        Fail("the area has no spawners of {}", Strings::Join(std::vector(kinds.begin(), kinds.end()), ", "));
    std::map<const Entity*, Wandering> all;
    std::vector<std::string> faults;
    const float delta = 1.f / 30.f;
    for (const Ref<ISpawner>& spawner : spawners) {
        if (!spawner) continue;
        const Vec3 home = spawner->homePosition();
        Visit(driver, dragon, Beside(home), Duration{.seconds = 1},
              [&](float step) { WatchWandering(all, kinds, step, faults); });
        HoldAt(driver, dragon, OutOfSight(home), length, [&] { WatchWandering(all, kinds, delta, faults); });
    }
    std::map<std::string, std::array<int, 3>> byKind;  // watched, rested, went on
    std::map<std::string, int> held;                   // by what held them a while
    for (const auto& [entity, walker] : all) {
        if (!walker.held.empty()) ++held[walker.held];
        if (!walker.free) continue;
        std::array<int, 3>& counts = byKind[walker.name];
        ++counts[0];
        counts[1] += walker.rests;
        counts[2] += walker.wentOn;
    }
    for (const auto& [kind, counts] : byKind)
        fmt::print("census: {} x{} wandered unfrightened, rested {} times and went on {} times\n", kind, counts[0],
                   counts[1], counts[2]);
    for (const auto& [by, count] : held)
        fmt::print("census: {} were {} a while, and watched only while let go\n", count, by);
    if (!faults.empty()) Fail("{} walkers stood for good:\n    {}", faults.size(), Strings::Join(faults, "\n    "));
}

}  // namespace

DRIVE_COMMAND("census breakables", "", CensusBreakables)
DRIVE_COMMAND("census burnables", "", CensusBurnables)
DRIVE_COMMAND("census forces", "[for LENGTH]", CensusForces)
DRIVE_COMMAND("census rests", "[for LENGTH] [KIND...]", CensusRests)

}  // namespace drive
