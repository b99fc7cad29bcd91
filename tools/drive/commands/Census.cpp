// A census of an area: the dragon calls on every spawner, hazard and collectible of the area in turn, and each thing it
// meets must show that it is there for a reason. A creature must move, turn or change its mind within the time given,
// and one that walks must stand on the ground, neither above it nor in it; a hazard must hurt a dragon that waits in
// it; a collectible that the dragon may take must be taken when it touches it.

#include "drive/commands/Census.h"

#include <algorithm>
#include <numeric>
#include <tuple>

#include "drive/Driver.h"
#include "drive/Steering.h"
#include "engine/base/FrameStep.h"
#include "engine/base/Strings.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Text.h"
#include "engine/ui/RectTransform.h"
#include "game/ai/behaviours/actions/Timers.h"
#include "game/ai/behaviours/movement/Flee.h"
#include "game/ai/behaviours/movement/Flock.h"
#include "game/ai/behaviours/movement/Wander.h"
#include "game/ai/body/IMachine.h"
#include "game/ai/body/MachineKinds.h"
#include "game/ai/brains/StateMachine.h"
#include "game/ai/machines/MachineBg.h"
#include "game/ai/machines/MachineCarnivorousPlant.h"
#include "game/ai/machines/MachineCollectible.h"
#include "game/ai/motion/MC_Motion.h"
#include "game/ai/motion/MC_MotionAir.h"
#include "game/ai/motion/MC_MotionGround.h"
#include "game/ai/pilots/AIPilot.h"
#include "game/ai/pilots/PilotKinds.h"
#include "game/app/InstanceManager.h"
#include "game/bosses/bonus/BonusPuzzleBox.h"
#include "game/bosses/bonus/BonusTraps.h"
#include "game/bosses/boss/BossLevelListeners.h"
#include "game/china/features/videochests/PopupGameVideoChest.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlayerEvents.h"
#include "game/core/pools/Pool.h"
#include "game/core/pools/PoolManager.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/motion/DragonMotion.h"
#include "game/fire/DragonBreathBehaviour.h"
#include "game/hud/scoring/ChomvyLetters.h"
#include "game/hud/widgets/ChomvyLettersPanel.h"
#include "game/profile/TutorialStep.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/world/CurrentRun.h"
#include "game/world/collectibles/Collectible.h"
#include "game/world/decorations/AutoSpawnBehaviour.h"
#include "game/world/devices/Catapult.h"
#include "game/world/devices/DeviceSpawners.h"
#include "game/world/devices/Devices.h"
#include "game/world/doors/Door.h"
#include "game/world/entities/Entity.h"
#include "game/world/entities/EntityManager.h"
#include "game/world/hazards/AmbientHazard.h"
#include "game/world/props/Containers.h"
#include "game/world/spatial/Rails.h"
#include "game/world/spawners/AbstractSpawner.h"
#include "game/world/spawners/PeriodicSpawners.h"
#include "game/world/spawners/Spawner.h"
#include "game/world/spawners/SpawnerConditions.h"
#include "game/world/spawners/SpawnerManager.h"
#include "game/world/spawners/SpawnerStar.h"
#include "game/world/spawners/SpawnerVariants.h"
#include "game/world/weapons/Projectile.h"

namespace drive::census {

/// Kinds of creature that may stand still, by template name, with the reason. They are still counted, and listed.
std::map<std::string, std::string>& StillKinds() {
    static std::map<std::string, std::string> kinds;
    return kinds;
}

std::string TemplateOf(const SceneObject& object) {
    std::string name = object.name();
    if (const size_t clone = name.find("(Clone)"); clone != std::string::npos) name.erase(clone);
    return name;
}

/// The name of a thing as the level places it. A part of a template, named in lower case, is named with its whole.
std::string Placed(const Component& thing) {
    const std::string& name = thing.object().name();
    const Ptr<SceneObject> parent = thing.object().parent();
    if (!parent || name.empty() || !std::islower(static_cast<unsigned char>(name.front()))) return name;
    return fmt::format("{}'s {}", parent->name(), name);
}

/// How far the ground is below a point (negative: the point is in it), within a few units; none if there is none.
std::optional<float> GroundBelow(Vec3 point) {
    constexpr float above = 1.5f;
    const auto hit = Physics::Raycast(Ray(point + Vec3::up * above, Vec3::down), above + 3.f, MC_Motion::GroundLayers(),
                                      Triggers::Ignore);
    if (!hit) return std::nullopt;
    return hit->distance - above;
}

namespace {

/// The surfaces of the ground and rock that a line from `from` to `to` meets the front of, and where it met the last. A
/// ray passes the backs of triangles and a shape that it starts in, so each surface that it meets is one that it
/// enters by.
std::pair<int, Vec3> Entries(Vec3 from, Vec3 to) {
    const Vec3 way = to - from;
    float left = way.length();
    if (left <= 0.f) return {0, from};
    const Vec3 along = way / left;
    Vec3 at = from;
    Vec3 last = from;
    int met = 0;
    for (int i = 0; i < 64 && left > 0.f; ++i) {
        const auto hit = Physics::Raycast(Ray(at, along), left, MC_Motion::GroundLayers(), Triggers::Ignore);
        if (!hit) break;
        ++met;
        last = hit->point;
        const float past = hit->distance + 0.01f;
        at = at + along * past;
        left -= past;
    }
    return {met, last};
}

/// How deep a point lies below the surface that it is under, when it is inside the ground or rock.
std::optional<float> DepthInRock(Vec3 point) {
    // Far above the highest island of any area, in the open.
    const Vec3 sky{point.x, point.y + 1000.f, point.z};
    const auto [entered, last] = Entries(sky, point);
    if (entered <= Entries(point, sky).first) return std::nullopt;
    return last.y - point.y;
}

}  // namespace

bool InGround(Vec3 point) {
    return DepthInRock(point).has_value();
}

bool InsideRock(Vec3 point) {
    // Half a unit in on every side: a body's origin may sink a little into the ground it stands on.
    constexpr float MARGIN = 0.5f;
    for (const Vec3 probe : {Vec3::zero, Vec3::up, Vec3::down, Vec3::left, Vec3::right})
        if (!DepthInRock(point + probe * MARGIN)) return false;
    return true;
}

std::string InRock(Vec3 point) {
    const std::optional<float> depth = DepthInRock(point);
    return fmt::format("is inside the ground or rock, {:.1f} below its surface", depth.value_or(0.f));
}

std::optional<std::string> OutOfReach(Vec3 point) {
    if (InsideRock(point)) return InRock(point);
    // The open cells of a grid about the point, joined where no surface lies between: the point is in reach when they
    // lead as far as the grid's edge.
    constexpr int REACH = 12;
    constexpr int SIDE = 2 * REACH + 1;
    const auto cell = [&](int i, int j) { return Vec3{point.x + float(i), point.y + float(j), point.z}; };
    std::vector<bool> seen(SIDE * SIDE, false);
    std::vector<std::pair<int, int>> open{{0, 0}};
    seen[REACH * SIDE + REACH] = true;
    for (size_t next = 0; next < open.size(); ++next) {
        const auto [i, j] = open[next];
        for (const auto [di, dj] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
            const int ni = i + di;
            const int nj = j + dj;
            if (std::abs(ni) > REACH || std::abs(nj) > REACH) return std::nullopt;
            const int index = (nj + REACH) * SIDE + ni + REACH;
            if (seen[index]) continue;
            const Vec3 from = cell(i, j);
            const Vec3 to = cell(ni, nj);
            if (Physics::Linecast(from, to, MC_Motion::GroundLayers(), Triggers::Ignore) ||
                Physics::Linecast(to, from, MC_Motion::GroundLayers(), Triggers::Ignore))
                continue;
            seen[index] = true;
            if (InsideRock(to)) continue;
            open.emplace_back(ni, nj);
        }
    }
    return fmt::format("is shut in by rock: no open way leads {} units from it", REACH);
}

/// Where the dragon may hover beside a spawner: near its home, in the open rather than in the rock, and above the heads
/// of those that walk there, whom a dragon held in place would press into the ground.
Vec3 Beside(Vec3 home) {
    for (const Vec3 offset : {Vec3{-3.f, 3.f, 0.f}, Vec3{-3.f, -1.5f, 0.f}, Vec3{3.f, 3.f, 0.f}, Vec3{0.f, 3.5f, 0.f},
                              Vec3{0.f, -2.5f, 0.f}}) {
        const Vec3 at{home.x + offset.x, home.y + offset.y, 0.f};
        std::array<Collider*, 1> found{};
        if (Physics::OverlapSphere(at, 1.f, found, MC_Motion::GroundLayers(), Triggers::Ignore) == 0) return at;
    }
    return {home.x, home.y + 2.f, 0.f};
}

/// Keeps the dragon hovering where it was put, with its health and boost full, for the census' length. A video chest
/// that the dragon finds on its way pauses the run under its board: the census leaves it as a player would, by the
/// back button, so that the run goes on.
void HoldDragon(DragonPlayer& dragon) {
    if (PopupGameVideoChest* board = Scenes::FindComponent<PopupGameVideoChest>();
        board && board->object().activeInHierarchy() && !board->lightRuns())
        board->OnBackButtonClick();
    if (dragon.health() < dragon.healthMax())
        dragon.AddLife(dragon.healthMax() - dragon.health(), DamageType::NONE, nullptr);
    dragon.AddEnergy(dragon.energyMax());
}

std::string At(Vec3 at) {
    return fmt::format("({:.1f}, {:.1f})", at.x, at.y);
}

void Findings::Fault(const std::string& name, Vec3 at, const std::string& what) {
    faults.push_back(fmt::format("{} at {}: {}", name, At(at), what));
}

void Findings::Report(const char* what) const {
    for (const std::string& each : done) fmt::print("census: {}\n", each);
    if (!faults.empty()) Fail("{} faults among {}:\n    {}", faults.size(), what, Strings::Join(faults, "\n    "));
}

void HoldAt(Driver& driver, DragonPlayer& dragon, Vec3 at, Duration length, const std::function<void()>& each) {
    driver.Run(length, [&] {
        dragon.GetComponent<DragonMotion>()->MoveToSpawnPosition(at);
        HoldDragon(dragon);
        if (each) each();
    });
}

bool HoldUntil(Driver& driver, DragonPlayer& dragon, Vec3 at, const std::function<bool()>& condition, Duration length) {
    return driver.RunUntil(
        [&] {
            dragon.GetComponent<DragonMotion>()->MoveToSpawnPosition(at);
            HoldDragon(dragon);
            return condition();
        },
        length);
}

void SteerBy(Driver& driver, DragonPlayer& dragon, Vec3 from, Duration length,
             const std::function<std::optional<Thumb>()>& step) {
    HoldAt(driver, dragon, from, Duration{.seconds = 0.4});
    {
        Steering steering;
        steering.Hold(Vec2::zero, false);
        driver.Step();
        (void)driver.RunUntil(
            [&] {
                HoldDragon(dragon);
                const std::optional<Thumb> thumb = step();
                if (!thumb) return true;
                steering.Hold(thumb->heading, thumb->boost);
                return false;
            },
            length);
    }
    Steering::Settle(driver);
}

void Steer(Driver& driver, DragonPlayer& dragon, Vec3 from, Vec3 to, Duration length, bool boost,
           const std::function<bool()>& done) {
    SteerBy(driver, dragon, from, length, [&]() -> std::optional<Thumb> {
        if (const Ptr<DragonBreathBehaviour> breath = dragon.breathBehaviour(); breath && breath->IsFuryOn())
            breath->CancelFury();
        if (done && done()) return std::nullopt;
        const Vec3 way = to - dragon.transform().position();
        const Vec2 heading(way.x, way.y);
        return Thumb{.heading = heading / std::max(heading.length(), 1.f), .boost = boost};
    });
}

namespace {

/// How many frames apart a creature is looked at for being in the ground or rock.
constexpr int ROCK_LOOKS = 10;
/// Seconds of being sent on its way in which a walker or a flyer must have gone.
constexpr float WALKING = 2.f;
/// How fast a pilot sends a walker or a flyer, at the least, for it to be on its way.
constexpr float SENT = 0.1f;
/// How far from a spawner's home those that it brought out have their own homes.
constexpr float HOME_REACH = 6.f;
/// How far from the home of birds that land the dragon keeps, out of their sight, for them to come to rest.
constexpr float AWAY = 12.f;
/// Seconds that the dragon keeps away for them.
constexpr int LANDING = 10;
/// Seconds in which a bird at rest takes off when the dragon comes beside it.
constexpr int STARTLED = 1;
/// Seconds in which a creature let go where it was held finds its own way again: a bat let go from a hold point that
/// the dragon pressed into the rock flies out at its wandering speed, 3 a second, through as much as the dragon's
/// width.
constexpr float LET_GO = 2.f;

/// Whether the brain's present state keeps a creature in place: one that idles, stops or cowers at its action point.
bool Stays(const AIPilot* pilot) {
    const Ptr<StateMachine> brain = pilot ? pilot->brain() : nullptr;
    if (!brain) return false;
    const std::string_view state = brain->current();
    return std::ranges::any_of(std::array{&Idle::StaticClass(), &Stop::StaticClass(), &OnActionPoint::StaticClass()},
                               [&](const Class* still) { return brain->FindBehaviour(state, *still) != nullptr; });
}

/// Whether a creature rests where it came to rest, as a bird that has landed does.
bool Rests(const AIPilot* pilot) {
    const Ptr<StateMachine> brain = pilot ? pilot->brain() : nullptr;
    const Ptr<StateComponent> idle = brain ? brain->FindBehaviour(brain->current(), BirdIdle::StaticClass()) : nullptr;
    return idle && static_cast<const BirdIdle&>(*idle).resting();
}

/// Whether a creature's brain has a state in which it comes to rest, as a bird lands.
bool Perches(const AIPilot* pilot) {
    const std::shared_ptr<Brain>& brain = pilot ? pilot->brainResource() : nullptr;
    return brain && std::ranges::any_of(brain->states(), [](const Brain::State& state) {
               return std::ranges::find(state.behaviours, &BirdIdle::StaticClass()) != state.behaviours.end();
           });
}

bool Swims(const IMachine& machine) {
    return dynamic_cast<const MachineWater*>(&machine) != nullptr;
}

/// Whether a creature is taken up by something other than its own way of going: dying, falling, held, holding on to
/// the dragon, which takes it wherever the dragon goes, burning, or in water that it does not live in. A swimmer in
/// its water is about its business, and is judged as any other.
bool Busy(const IMachine& machine) {
    if (machine.IsDead() || machine.IsDying() || machine.IsInFreeFall()) return true;
    if (!Swims(machine) && machine.GetSignal(SignalType::InWater)) return true;
    return std::ranges::any_of(std::array{SignalType::Latched, SignalType::Latching, SignalType::Chewing,
                                          SignalType::LockedInCage, SignalType::FallDown, SignalType::Burning},
                               [&](SignalType signal) { return machine.GetSignal(signal); });
}

/// What is wrong with where a creature stands still, not a flyer or swimmer: nothing under it. One that clings may
/// cling to a wall or a ceiling as well.
std::optional<std::string> Misplaced(const IMachine& machine, Vec3 at, bool still) {
    if (!still) return std::nullopt;
    if (dynamic_cast<const MachineAir*>(&machine) || dynamic_cast<const MachineCollectibleAir*>(&machine) ||
        dynamic_cast<const MachineWater*>(&machine))
        return std::nullopt;
    const bool clings =
        dynamic_cast<const MachineCarnivorousPlant*>(&machine) || dynamic_cast<const MachineWallWalking*>(&machine);
    std::vector<Vec3> ways{Vec3::down};
    if (clings) ways.insert(ways.end(), {Vec3::up, Vec3::left, Vec3::right});
    for (const Vec3 way : ways)
        if (Physics::Raycast(Ray(at - way * 0.5f, way), 1.5f, MC_Motion::GroundLayers(), Triggers::Ignore))
            return std::nullopt;
    const auto below =
        Physics::Raycast(Ray(at + Vec3::up * 0.5f, Vec3::down), 500.f, MC_Motion::GroundLayers(), Triggers::Ignore);
    if (!below) return "stands still in the air, with no ground below it";
    return fmt::format("stands still in the air, {:.1f} above the ground{}", below->distance - 0.5f,
                       clings ? ", and touches no wall or ceiling" : "");
}

}  // namespace

void Watch(Tally& tally, float delta, float length) {
    ++tally.frame;
    // One that its spawner has taken out of play has left the entity manager's list; whatever its pool brings out
    // next is another creature. The last is kept as it was left.
    const std::vector<Ref<Entity>>& entities = EntityManager::instance()->entities();
    std::set<const Entity*> inPlay;
    for (const Ref<Entity>& entity : entities) inPlay.insert(entity.get());
    for (auto it = tally.watched.begin(); it != tally.watched.end();) {
        if (inPlay.contains(it->first)) {
            ++it;
            continue;
        }
        tally.past.push_back(std::move(it->second));
        it = tally.watched.erase(it);
    }
    for (const Ref<Entity>& entity : entities) {
        if (!entity || !entity->object().activeInHierarchy()) continue;
        const Ptr<IMachine> machine = entity->machine();
        if (!machine) continue;
        const Ptr<AIPilot> pilot = entity->pilot();
        const std::string state = pilot && pilot->brain() ? std::string(pilot->brain()->current()) : "";
        const Transform& where = entity->transform();
        auto [it, fresh] = tally.watched.try_emplace(entity.get());
        Watched& watch = it->second;
        if (fresh) {
            watch = {.entity = entity,
                     .name = TemplateOf(entity->object()),
                     .start = where.position(),
                     .turn = where.rotation(),
                     .state = state,
                     .walks = dynamic_cast<const MachineGround*>(machine.get()) != nullptr,
                     .collectible = dynamic_cast<const MachineCollectible*>(machine.get()) ||
                                    dynamic_cast<const MachineCollectibleAir*>(machine.get()),
                     .perches = Perches(pilot.get())};
            watch.held = std::ranges::any_of(tally.starPoints,
                                             [&](Vec3 point) { return (point - where.position()).length() < 1.f; });
            watch.cameOutInRock = InsideRock(watch.start);
            watch.cameOutAt = watch.start;
            ++tally.kinds[watch.name];
            // Where a creature comes out is the level's doing, and none but a backdrop one comes out inside the
            // ground or rock, where a walker would fall through the inside of the rock without ever standing on
            // anything. Where its own ways take it since is judged by how it moves.
            if (watch.cameOutInRock && !dynamic_cast<const MachineBg*>(machine.get()) &&
                !entity->object().GetComponent<Projectile>()) {
                // One out before the census began came out elsewhere, and its own ways took it there.
                tally.faults.push_back(fmt::format("{} {} at ({:.1f}, {:.1f}), which {} (in \"{}\")", watch.name,
                                                   tally.frame == 1 ? "was out as the census began" : "came out",
                                                   watch.start.x, watch.start.y, InRock(watch.start), state));
                watch.inRock = true;
                watch.judged = true;
            }
            continue;
        }
        // Wherever its own ways take it, for as long as it is out in the census, a creature keeps out of the ground
        // and rock. One that came out in it is told of where it came out; a shot ends where it strikes.
        // What its spawner does with it in its first second out, as one that rises out of the ground, is where it
        // came out. One that was held, or held on to the dragon, is given two seconds from where it was let go to
        // find its way out.
        const bool taken = Busy(*machine);
        watch.free = taken ? 0.f : watch.free + delta;
        const bool own = !taken && (watch.free >= LET_GO || watch.free > watch.out);
        ++watch.looks;
        if (!watch.inRock && watch.looks % ROCK_LOOKS == 0 && !watch.cameOutInRock && own &&
            !dynamic_cast<const MachineBg*>(machine.get()) && !entity->object().GetComponent<Projectile>() &&
            InsideRock(where.position())) {
            if (watch.out < 1.f) {
                watch.cameOutInRock = true;
                watch.cameOutAt = where.position();
            } else {
                tally.faults.push_back(
                    fmt::format("{} at ({:.1f}, {:.1f}) went into the ground or rock: it {} (in \"{}\"; "
                                "it came out at {:.1f}, {:.1f}, {:.0f} s before)",
                                watch.name, where.position().x, where.position().y, InRock(where.position()), state,
                                watch.cameOutAt.x, watch.cameOutAt.y, watch.out));
                watch.inRock = true;
                watch.judged = true;
            }
        }
        // A bird comes to rest on the ground or under a ledge that it lands on from the open, wherever it came out.
        const bool resting = Rests(pilot.get());
        if (resting && !watch.inRock && (!watch.resting || watch.looks % ROCK_LOOKS == 0) &&
            InsideRock(where.position())) {
            tally.faults.push_back(
                fmt::format("{} at ({:.1f}, {:.1f}) rests inside the ground or rock: it {} (in \"{}\")", watch.name,
                            where.position().x, where.position().y, InRock(where.position()), state));
            watch.inRock = true;
            watch.judged = true;
        }
        watch.resting = resting;
        watch.rested = watch.rested || resting;
        watch.out += delta;
        if (watch.judged) continue;
        watch.seen += delta;
        // A walker or a flyer goes by its own motion: its motion's own velocity, the way that its pilot sends it, is
        // its going, so that a shove or a carry is none, and one that its way leads into a wall, as its wandering may,
        // still goes. One whose pilot sets it down at its target each frame has no velocity of its own, and goes where
        // it is set.
        const Vec3 way = where.position() - watch.start;
        const auto* body = dynamic_cast<const Machine*>(machine.get());
        const Ptr<MC_Motion> motion = body ? body->motion() : nullptr;
        const bool flies = motion && dynamic_cast<const MC_MotionAir*>(motion.get()) && pilot &&
                           !dynamic_cast<const BasicPilot*>(pilot.get());
        // A leap, as a hop or a yeti's at the dragon, keeps a walker off the ground, going where it leapt whatever its
        // pilot asks of it until it lands.
        const auto* ground = dynamic_cast<const MC_MotionGround*>(motion.get());
        const bool leaps =
            ground && ground->subState() != GroundSubState::Idle && ground->subState() != GroundSubState::Move;
        if (watch.walks) {
            const float own = motion ? motion->velocity().x : 0.f;
            const float sent = pilot ? pilot->impulse().x : 0.f;
            // Its pilot sends it on its way: it is about its walking, once it is on its feet.
            if (!taken && !leaps && std::abs(sent) > SENT) watch.walking += delta;
            if (!taken && own * sent > 0.f) watch.went += std::abs(own) * delta;
        } else if (flies) {
            const Vec3 sent = pilot->impulse();
            const float along = sent.length() > 0.f ? Vec3::Dot(motion->velocity(), sent) / sent.length() : 0.f;
            if (!taken && sent.length() > SENT) watch.walking += delta;
            if (!taken && along > 0.f) watch.went += along * delta;
        } else if (way.length() > 0.1f) {
            watch.went = way.length();
        }
        if (watch.went > 0.1f) watch.moved = true;
        if (watch.moved || taken) watch.changed = true;
        if (Quat::Angle(where.rotation(), watch.turn) > 2.f || state != watch.state) watch.minded = true;
        // A walker or a flyer judged by its own motion is let rest in a state that keeps it in place.
        const bool byMotion = watch.walks || flies;
        if (byMotion && !Stays(pilot.get())) watch.stayed = false;
        // A leap may keep a walker off the ground for longer than a second.
        if (watch.walks && (taken || leaps)) watch.offGround = 0;
        if (watch.walks && !taken && !leaps) {
            const std::optional<float> gap = GroundBelow(where.position());
            const bool wrong = !gap || *gap > 0.6f || *gap < -0.4f;
            watch.offGround = wrong ? watch.offGround + 1 : 0;
            if (wrong) watch.worstGap = gap ? *gap : 99.f;
            // A second off the ground while it walks, neither falling nor leaping.
            if (watch.offGround == 30) {
                const std::string how = watch.worstGap >= 99.f ? "is inside the ground, or far above it"
                                        : watch.worstGap > 0.f
                                            ? fmt::format("floats {:.2f} above the ground", watch.worstGap)
                                            : fmt::format("sinks {:.2f} into the ground", -watch.worstGap);
                const Vec3 dragon =
                    InstanceManager::player() ? InstanceManager::player()->transform().position() : Vec3{};
                tally.faults.push_back(fmt::format(
                    "{} at ({:.1f}, {:.1f}) {}, in \"{}\" (the dragon at {:.1f}, {:.1f}; first seen at {:.1f}, {:.1f})",
                    watch.name, where.position().x, where.position().y, how, state, dragon.x, dragon.y, watch.start.x,
                    watch.start.y));
                watch.judged = true;
                continue;
            }
        }
        // A walker or a flyer that its pilot sent on its way for long enough to get there, and that never went, does
        // not go by itself.
        if (byMotion && !watch.moved && !watch.collectible && !watch.held && watch.walking >= WALKING &&
            !StillKinds().contains(watch.name)) {
            tally.faults.push_back(
                fmt::format("{} at ({:.1f}, {:.1f}) never went the way that its pilot sent it in {:.0f} s of being "
                            "sent (in \"{}\", "
                            "then \"{}\")",
                            watch.name, watch.start.x, watch.start.y, watch.walking, watch.state, state));
            watch.judged = true;
            continue;
        }
        if (watch.seen >= length) {
            // One that its pilot has not yet sent on its way for so long is watched on, until it goes.
            if (byMotion && !watch.changed && !watch.collectible && !watch.held) continue;
            // One in the air in a leap, as a yeti's at the dragon, is judged where it lands: in the leap it is
            // above its spawner's area.
            if (watch.walks && leaps && !taken) continue;
            watch.judged = true;
            // A backdrop creature lives behind the plane of play, where nothing meets it.
            if (!watch.walks && !taken && !dynamic_cast<const MachineBg*>(machine.get())) {
                // What is taken at a touch hovers where it was laid out, as a flyer does.
                const bool still = !watch.moved && !watch.collectible && !watch.held;
                if (const std::optional<std::string> wrong = Misplaced(*machine, where.position(), still)) {
                    tally.faults.push_back(fmt::format("{} at ({:.1f}, {:.1f}) {} (in \"{}\")", watch.name,
                                                       where.position().x, where.position().y, *wrong, state));
                    continue;
                }
            }
            // A walker wanders its spawner's area, and takes a step out of it for leaving home: one that stands
            // above or below the area can only turn back and forth.
            const Shared<AreaBounds> area = pilot ? pilot->area() : nullptr;
            if (watch.walks && area && !taken) {
                const Bounds& bounds = area->bounds();
                const Vec3 at = where.position();
                const float home = pilot->homePosition().x;
                const auto across = [&](float x) { return x >= bounds.min().x && x <= bounds.max().x; };
                const float y = at.y;
                if (across(at.x) && across(home) && (y < bounds.min().y - 1.f || y > bounds.max().y + 1.f)) {
                    tally.faults.push_back(
                        fmt::format("{} at ({:.1f}, {:.1f}) walks outside its spawner's area, "
                                    "which spans y {:.1f} to {:.1f}",
                                    watch.name, at.x, y, bounds.min().y, bounds.max().y));
                    continue;
                }
            }
            // A swimmer or a flyer is never still, save one let be so: only moving counts for it. A walker went, as
            // it was judged on its walking.
            const bool goes = Swims(*machine) || dynamic_cast<const MachineAir*>(machine.get());
            if (!watch.changed && !(watch.minded && !goes) && !watch.collectible && !watch.held) {
                if (StillKinds().contains(watch.name)) {
                    tally.stillSeen.insert(watch.name);
                } else {
                    tally.faults.push_back(
                        fmt::format("{} at ({:.1f}, {:.1f}) neither moves nor rests as its kind does "
                                    "in {:.0f} s (in \"{}\", then \"{}\")",
                                    watch.name, watch.start.x, watch.start.y, length, watch.state, state));
                }
            }
        }
    }
}

DragonPlayer& Dragon() {
    const Ptr<DragonPlayer> dragon = InstanceManager::player();
    if (!dragon) Fail("there is no dragon");
    return *dragon;
}

/// Flies the dragon in to `at` from the west, as a player would come, so that the camera sweeps over the spawners
/// on the way and starts them; then holds it there for the length.
void Visit(Driver& driver, DragonPlayer& dragon, Vec3 at, Duration length, const std::function<void(float)>& each,
           float approach) {
    const Ptr<DragonMotion> motion = dragon.GetComponent<DragonMotion>();
    const int approachFrames = static_cast<int>(approach);
    const float delta = 1.f / 30.f;
    int frame = 0;
    driver.Run(Duration{.frames = approachFrames}, [&] {
        const float along = static_cast<float>(++frame) / approachFrames;
        motion->MoveToSpawnPosition({at.x - approach * (1.f - along), at.y, 0.f});
        HoldDragon(dragon);
        each(delta);
    });
    driver.Run(length, [&] {
        motion->MoveToSpawnPosition(at);
        HoldDragon(dragon);
        each(delta);
    });
}

namespace {

/// Those out that the dragon is to come to, from west to east by where each came out, so that it comes to them, and
/// brushes past what lies between, along one way.
std::vector<Ref<Entity>> WestToEast(const Tally& tally, const std::function<bool(const Watched&)>& due) {
    std::vector<const Watched*> found;
    for (const auto& [key, watch] : tally.watched)
        if (watch.entity && due(watch)) found.push_back(&watch);
    std::ranges::sort(found, [](const Watched* a, const Watched* b) {
        return std::tie(a->start.x, a->start.y, a->start.z, a->name) <
               std::tie(b->start.x, b->start.y, b->start.z, b->name);
    });
    std::vector<Ref<Entity>> entities;
    for (const Watched* watch : found) entities.push_back(watch->entity);
    return entities;
}

}  // namespace

/// What is taken at a touch stands still until the dragon comes for it: the dragon touches each that is out, while
/// the others are watched on.
int TouchCollectibles(Driver& driver, DragonPlayer& dragon, Tally& tally, float length) {
    const std::vector<Ref<Entity>> untouched = WestToEast(tally, [](const Watched& watch) {
        return watch.collectible && !watch.touched && watch.entity->object().activeInHierarchy();
    });
    int touched = 0;
    for (const Ref<Entity>& entity : untouched) {
        const auto found = tally.watched.find(entity.get());
        if (!entity || found == tally.watched.end()) continue;
        found->second.touched = true;
        ++touched;
        const std::string name = found->second.name;
        const Vec3 start = found->second.start;
        const bool taken = driver.RunUntil(
            [&] {
                Watch(tally, 1.f / 30.f, length);
                if (!entity || !entity->object().activeInHierarchy() || entity->machine()->IsDead()) return true;
                dragon.GetComponent<DragonMotion>()->MoveToSpawnPosition(entity->transform().position());
                HoldDragon(dragon);
                return false;
            },
            Duration{.seconds = 2});
        if (!taken)
            tally.faults.push_back(
                fmt::format("{} at ({:.1f}, {:.1f}) is not taken at a touch", name, start.x, start.y));
    }
    return touched;
}

void LetLand(Driver& driver, DragonPlayer& dragon, Tally& tally, Vec3 home, float length) {
    const auto waiting = [&] {
        return std::ranges::any_of(tally.watched, [&](const auto& each) {
            const Watched& watch = each.second;
            const Ptr<AIPilot> pilot = watch.entity ? watch.entity->pilot() : nullptr;
            return watch.perches && !watch.rested && !watch.inRock && pilot &&
                   (pilot->homePosition() - home).length() < HOME_REACH;
        });
    };
    if (!waiting()) return;
    // Out of their sight, in the open, and near enough that they stay in play.
    Vec3 away{home.x, home.y + AWAY, 0.f};
    for (const Vec3 offset : {Vec3{0.f, AWAY, 0.f}, Vec3{-AWAY, AWAY / 2, 0.f}, Vec3{AWAY, AWAY / 2, 0.f}}) {
        const Vec3 at{home.x + offset.x, home.y + offset.y, 0.f};
        std::array<Collider*, 1> found{};
        if (Physics::OverlapSphere(at, 1.f, found, MC_Motion::GroundLayers(), Triggers::Ignore) == 0) {
            away = at;
            break;
        }
    }
    (void)driver.RunUntil(
        [&] {
            Watch(tally, 1.f / 30.f, length);
            dragon.GetComponent<DragonMotion>()->MoveToSpawnPosition(away);
            HoldDragon(dragon);
            return !waiting();
        },
        Duration{.seconds = LANDING});
}

int Startle(Driver& driver, DragonPlayer& dragon, Tally& tally, float length) {
    const std::vector<Ref<Entity>> resting =
        WestToEast(tally, [](const Watched& watch) { return watch.resting && !watch.startled && !watch.inRock; });
    int come = 0;
    for (const Ref<Entity>& entity : resting) {
        const auto found = tally.watched.find(entity.get());
        if (!entity || found == tally.watched.end() || !found->second.resting) continue;
        found->second.startled = true;
        ++come;
        const std::string name = found->second.name;
        const Vec3 at = entity->transform().position();
        const std::string state(entity->pilot()->brain()->current());
        const Vec3 beside = Beside(at);
        const auto gone = [&] {
            return !entity || !entity->object().activeInHierarchy() || entity->machine()->IsDead();
        };
        const bool rose = driver.RunUntil(
            [&] {
                Watch(tally, 1.f / 30.f, length);
                if (gone() || !Rests(entity->pilot().get())) return true;
                dragon.GetComponent<DragonMotion>()->MoveToSpawnPosition(beside);
                HoldDragon(dragon);
                return false;
            },
            Duration{.seconds = STARTLED});
        if (!rose)
            tally.faults.push_back(fmt::format(
                "{} at ({:.1f}, {:.1f}) rested on for {} s with the dragon beside it, {:.1f} away (in \"{}\")", name,
                at.x, at.y, STARTLED, (beside - at).length(), state));
    }
    return come;
}

namespace {

/// What a pool of creatures has to give, for a spawner that gave nothing: none when it may give one.
std::optional<std::string> PoolSpent(const std::string& name) {
    const Shared<PoolHandler> handler = PoolManager::GetHandler(name);
    if (!handler || !handler->isValid()) return fmt::format("there is no pool of {}", name);
    if (handler->HasAvailableInstances()) return std::nullopt;
    const auto out = std::ranges::count_if(EntityManager::instance()->entities(), [&](const Ref<Entity>& entity) {
        return entity && entity->object().activeInHierarchy() && TemplateOf(entity->object()) == name;
    });

    return fmt::format("its pool of {} has none to give ({} of them in play)", name, out);
}

std::string Describe(const Spawner::SpawnCondition& trigger) {
    using Type = Spawner::SpawnCondition::Type;
    switch (trigger.type) {
        case Type::XP: return fmt::format("{:.0f} experience", trigger.value);
        case Type::TIME: return fmt::format("{:.0f} s of the run", trigger.value);
        case Type::BOSS_PHASE_ENTER: return fmt::format("the boss's phase {:.0f}", trigger.value);
        case Type::BOSS_PHASE_EXIT: return fmt::format("the end of the boss's phase {:.0f}", trigger.value);
        case Type::BONUS_LEVEL_READY: return "the bonus level to be ready";
    }
    return "";
}

/// The kinds of creature that the level's spawners may bring out, by sku and by category: what a player may kill.
std::set<std::string> Killable() {
    std::set<std::string> kinds;
    for (const Ref<ISpawner>& spawner : SpawnerManager::instance()->spawners()) {
        if (!spawner) continue;
        for (const std::string& name : spawner->GetTemplateList()) {
            const Shared<PoolHandler> handler = PoolManager::GetHandler(name);
            const Ptr<SceneObject> made = handler && handler->isValid() ? handler->pool()->templateObj() : nullptr;
            const Ptr<Entity> entity = made ? made->GetComponent<Entity>() : nullptr;
            if (!entity) continue;
            kinds.insert(entity->sku());
            if (const Definition def =
                    DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::ENTITIES, entity->sku())) {
                kinds.insert(def->Get("sku"));
                kinds.insert(def->Get("category"));
            }
        }
    }
    kinds.erase("");
    return kinds;
}

/// Why a trigger can never be met in this level, or none when a player may meet it.
std::optional<std::string> NeverMet(const Spawner& spawner, const Spawner::SpawnCondition& trigger) {
    using Type = Spawner::SpawnCondition::Type;
    switch (trigger.type) {
        case Type::BOSS_PHASE_EXIT: return "the end of a boss's phase, which wakes no spawner";
        case Type::BOSS_PHASE_ENTER:
            if (spawner.GetComponent<BossSpawnerListener>()) return std::nullopt;
            return fmt::format("the boss's phase {:.0f}, which nothing beside it hears of", trigger.value);
        case Type::BONUS_LEVEL_READY: {
            const Ptr<SceneObject> parent = spawner.object().parent();
            if (parent && parent->GetComponent<BonusTrap>()) return std::nullopt;
            return "the bonus level to be ready, which only a bonus level's trap tells its own spawners";
        }
        default: return std::nullopt;
    }
}

/// Why a spawner's activation can never come in this level, or none when a player may bring it about.
template <typename Trigger, typename KillTrigger>
std::optional<std::string> NeverActive(const std::vector<Trigger>& triggers, const std::vector<KillTrigger>& kills,
                                       const std::function<std::optional<std::string>(const Trigger&)>& never) {
    std::vector<std::string> why;
    for (const Trigger& trigger : triggers) {
        std::optional<std::string> unmet = never(trigger);
        if (!unmet) return std::nullopt;
        why.push_back(*unmet);
    }
    if (!kills.empty()) {
        const std::set<std::string> killable = Killable();
        for (const KillTrigger& trigger : kills) {
            if (killable.contains(trigger.sku)) return std::nullopt;
            why.push_back(fmt::format("{:.0f} kills of {}, which none of the level's spawners brings out",
                                      trigger.value, trigger.sku));
        }
    }
    if (why.empty()) return std::nullopt;
    return "it waits only for what never comes in this level: " + Strings::Join(why, "; ");
}

/// The spawners that name no creature to bring out, as their scenes load: such a one ends itself as it starts, before
/// the census can call on it. A seasonal spawner takes its creatures from its season as it starts.
struct Unfilled : Trackable {
    struct Found {
        std::string scene;
        std::string placed;
        Vec3 at;
    };
    std::vector<Found> found;

    void OnLoaded(Scene& scene, Scenes::Mode mode) {
        if (mode == Scenes::Mode::Single) found.clear();
        std::erase_if(found, [&](const Found& each) { return each.scene == scene.name(); });
        for (SceneObject* root : scene.roots()) {
            for (ISpawner* spawner : root->GetComponentsInChildren<ISpawner>(true)) {
                const bool listed = (dynamic_cast<Spawner*>(spawner) && !dynamic_cast<SeasonalSpawner*>(spawner)) ||
                                    dynamic_cast<PeriodicSpawner*>(spawner);
                if (listed && spawner->GetTemplateList().empty())
                    found.push_back({scene.name(), Placed(*spawner), spawner->transform().position()});
            }
        }
    }
};

Unfilled& unfilled() {
    static Unfilled kept;
    return kept;
}

FRAME_STEP(Phase::Startup, [] {
    const Callback<Scene&, Scenes::Mode> heard{&unfilled(), &Unfilled::OnLoaded};
    if (!Scenes::onLoaded().Has(heard)) Scenes::onLoaded().Add(heard);
})

}  // namespace

/// Why a spawner that the census called on brought nothing out, when its own conditions say so: its waves used up,
/// its triggers not yet met, its next wave not yet due, its device broken. Otherwise the fault, as the second.
std::pair<std::string, bool> IdleReason(ISpawner& spawner) {
    const float now = CurrentRun::ElapsedSeconds();
    if (auto* device = dynamic_cast<DeviceOperatorSpawner*>(&spawner)) {
        if (!device->DeviceIntact()) return {"its device is broken or burnt, and waits to stand again", false};
        if (now <= device->respawnTime())
            return {fmt::format("its operator was killed, and the next comes at {:.0f} s", device->respawnTime()),
                    false};
        if (std::optional<std::string> spent = PoolSpent(device->entityTemplate())) return {*spent, true};
        return {"it never brought its operator out, though its device stands and its pool has one", true};
    }
    if (auto* own = dynamic_cast<Spawner*>(&spawner)) {
        if (own->maxSpawns() >= 1 && own->respawnCount() >= own->maxSpawns())
            return {fmt::format("it has brought out its {} waves of the run", own->maxSpawns()), false};
        if (own->readyToBeDisabled()) return {"its triggers have ended it for the run", false};
        const auto progress = CurrentRun::GetProgress();
        if (!own->CanSpawn(progress.time, progress.xp)) {
            // A bonus level's trap that the challenge leaves off never tells its spawners that the level is ready.
            const Ptr<SceneObject> parent = own->object().parent();
            const Ptr<BonusTrap> trap = parent ? parent->GetComponent<BonusTrap>() : nullptr;
            if (trap && !trap->object().activeSelf()) return {"its trap is off in this challenge", false};
            if (std::optional<std::string> never = NeverActive<Spawner::SpawnCondition, Spawner::SkuKillCondition>(
                    own->activationTriggers(), own->activationKillTriggers(),
                    [&](const Spawner::SpawnCondition& trigger) { return NeverMet(*own, trigger); }))
                return {*never, true};
            std::vector<std::string> waits;
            for (const Spawner::SpawnCondition& trigger : own->activationTriggers()) waits.push_back(Describe(trigger));
            for (const Spawner::SkuKillCondition& trigger : own->activationKillTriggers())
                waits.push_back(fmt::format("{:.0f} kills of {}", trigger.value, trigger.sku));
            if (!waits.empty()) return {"it waits for " + Strings::Join(waits, " or "), false};
            return {"its triggers hold it back", false};
        }
        if (now <= own->respawnTime())
            return {fmt::format("its next wave is due at {:.0f} s", own->respawnTime()), false};
        for (const std::string& name : own->GetTemplateList())
            if (std::optional<std::string> spent = PoolSpent(name)) return {*spent, true};
        return {"it may spawn and its pools have room, yet nothing came", true};
    }
    if (auto* periodic = dynamic_cast<PeriodicSpawner*>(&spawner)) {
        if (const auto* wagons = dynamic_cast<const SpawnerWagon*>(periodic)) {
            if (wagons->railName().empty()) return {"it names no rail for its wagons", true};
            if (!RailManager::GetRailByName(wagons->railName()))
                return {fmt::format("its rail \"{}\" is no rail of the level", wagons->railName()), true};
        }
        const Ptr<SpawnerConditions> conditions = periodic->GetComponent<SpawnerConditions>();
        const auto progress = CurrentRun::GetProgress();
        if (conditions && conditions->IsReadyToBeDisabled(progress.time, progress.xp))
            return {"its conditions have ended it for the run", false};
        if (!conditions) return {"it has no conditions to let it spawn", true};
        if (!conditions->IsReadyToSpawn(progress.time, progress.xp)) {
            if (conditions->activationTriggers().empty() && conditions->activationKillTriggers().empty())
                return {"its conditions name nothing to wait for, yet hold it back", true};
            using Condition = SpawnerConditions::SpawnCondition;
            if (std::optional<std::string> never = NeverActive<Condition, SpawnerConditions::SkuKillCondition>(
                    conditions->activationTriggers(), conditions->activationKillTriggers(),
                    [](const Condition&) { return std::nullopt; }))
                return {*never, true};
            return {"its conditions hold it back", false};
        }
        for (const std::string& name : periodic->GetTemplateList())
            if (std::optional<std::string> spent = PoolSpent(name)) return {*spent, true};
        return {"it may spawn and its pools have room, yet nothing came", true};
    }
    return {"nothing in its conditions says why", true};
}

}  // namespace drive::census

namespace drive {
namespace {

using namespace census;

/// Whether a spawner has brought anything out in the area.
bool Worked(const ISpawner& spawner) {
    if (const auto* abstract = dynamic_cast<const AbstractSpawner*>(&spawner))
        return abstract->entitiesSpawned() > 0 || abstract->entitiesAlive() > 0 || abstract->entitiesKilled() > 0;
    if (const auto* periodic = dynamic_cast<const PeriodicSpawner*>(&spawner)) return periodic->spawned() > 0;
    return true;
}

/// `census creatures [for LENGTH]`: calls on every spawner of the area, from west to east.
void CensusCreatures(Driver& driver, Arguments& arguments) {
    const Duration length = arguments.Take("for") ? arguments.Length() : Duration{.seconds = 3};
    const auto seconds = static_cast<float>(length.seconds);
    DragonPlayer& dragon = Dragon();
    std::vector<Ref<ISpawner>> spawners;
    for (const Ref<ISpawner>& spawner : SpawnerManager::instance()->spawners())
        if (spawner) spawners.push_back(spawner);
    std::ranges::sort(spawners, {}, [](const Ref<ISpawner>& s) { return s->transform().position().x; });
    if (spawners.empty()) Fail("the area has no spawners");
    Tally tally;
    for (const Ref<ISpawner>& spawner : spawners) {
        if (const auto* star = dynamic_cast<const SpawnerStar*>(spawner.get())) {
            for (const Vec3 point : star->points()) tally.starPoints.push_back(star->transform().position() + point);
        }
    }
    std::set<size_t> worked;  // by the spawner's place in the list
    // A round-robin or wagon spawner may end itself, a wagon spawner without its rail at once: its place and its last
    // reason are kept, to be told when it is gone.
    struct Gone {
        std::string placed;
        Vec3 at;
        std::pair<std::string, bool> reason{"it was gone before the census came", true};
    };
    std::map<size_t, Gone> periodic;  // by the spawner's place in the list
    for (size_t i = 0; i < spawners.size(); ++i)
        if (dynamic_cast<const PeriodicSpawner*>(spawners[i].get()))
            periodic[i] = {.placed = Placed(*spawners[i]), .at = spawners[i]->transform().position()};
    // Why each spawner that brought nothing out while the dragon was there held back then: a trigger on the run's
    // time or experience may be met only after the dragon has gone on, when the spawner is out of its sight.
    std::map<size_t, std::pair<std::string, bool>> whenVisited;  // by the spawner's place in the list
    int touched = 0;
    int startled = 0;
    for (size_t visited = 0; visited < spawners.size(); ++visited) {
        const Ptr<ISpawner> spawner = spawners[visited];
        if (!spawner) continue;
        // A spawner may end itself while the dragon is there.
        const Vec3 home = spawner->homePosition();
        Visit(driver, dragon, Beside(home), length, [&](float delta) {
            Watch(tally, delta, seconds);
            for (size_t i = 0; i < spawners.size(); ++i) {
                const Ptr<ISpawner> each = spawners[i];
                if (!each || worked.contains(i)) continue;
                if (Worked(*each)) {
                    worked.insert(i);
                } else if (const auto kept = periodic.find(i); kept != periodic.end()) {
                    kept->second.reason = IdleReason(*each);
                }
            }
        });
        if (spawners[visited] && !worked.contains(visited)) whenVisited[visited] = IdleReason(*spawners[visited]);
        touched += TouchCollectibles(driver, dragon, tally, seconds);
        LetLand(driver, dragon, tally, home, seconds);
        startled += Startle(driver, dragon, tally, seconds);
    }
    // Those that came out last are watched for as long as the others.
    driver.Run(length, [&] {
        HoldDragon(dragon);
        Watch(tally, 1.f / 30.f, seconds);
    });
    startled += Startle(driver, dragon, tally, seconds);
    // A walker watched on until it walked, that went out of play without being sent on its way for so long, rested
    // all the while: in a state that keeps it in place, or turning or changing its mind.
    for (auto& [entity, last] : tally.watched) tally.past.push_back(std::move(last));
    tally.watched.clear();
    int rested = 0;
    int perchers = 0;
    // A bird counts as often as its spawner brings it out: one brought out again as the dragon passed its home on the
    // way to the next had little time to come to rest, where the dragon keeps away from birds for their time to land.
    int longOut = 0;
    int restedLongOut = 0;
    for (const Watched& watch : tally.past) {
        perchers += watch.perches ? 1 : 0;
        rested += watch.rested ? 1 : 0;
        const bool given = watch.perches && watch.out >= LANDING;
        longOut += given ? 1 : 0;
        restedLongOut += given && watch.rested ? 1 : 0;
        if (watch.judged || watch.seen < seconds || watch.changed || watch.minded || watch.stayed ||
            watch.collectible || watch.held || StillKinds().contains(watch.name))
            continue;
        tally.faults.push_back(
            fmt::format("{} at ({:.1f}, {:.1f}) neither moves nor rests as its kind does in {:.0f} s (in \"{}\")",
                        watch.name, watch.start.x, watch.start.y, watch.seen, watch.state));
    }
    std::string kinds;
    for (const auto& [name, count] : tally.kinds) kinds += fmt::format(" {} x{}", name, count);
    fmt::print("census: {} spawners, {} creatures of {} kinds ({} touched):{}\n",
               spawners.size() + unfilled().found.size(), tally.past.size(), tally.kinds.size(), touched, kinds);
    if (perchers > 0)
        fmt::print(
            "census: {} of {} birds that land came to rest while watched, {} of the {} out for {} s or more, and "
            "the dragon came beside {}\n",
            rested, perchers, restedLongOut, longOut, LANDING, startled);
    // A spawner that names no creature ended itself before the census came.
    for (const Unfilled::Found& found : unfilled().found) {
        if (!Scenes::Find(found.scene)) continue;
        tally.faults.push_back(
            fmt::format("nothing came out at {} ({:.1f}, {:.1f}): it names no creature to bring out, "
                        "and ended itself as it started",
                        found.placed, found.at.x, found.at.y));
    }
    // A spawner that brought nothing out must have a reason of its own for it.
    for (size_t i = 0; i < spawners.size(); ++i) {
        const Ptr<ISpawner> spawner = spawners[i];
        if (worked.contains(i)) continue;
        const auto kept = periodic.find(i);
        if (!spawner && kept == periodic.end()) continue;
        const std::string placed = spawner ? Placed(*spawner) : kept->second.placed;
        const Vec3 at = spawner ? spawner->transform().position() : kept->second.at;
        auto [reason, fault] = spawner ? IdleReason(*spawner) : kept->second.reason;
        if (const auto then = whenVisited.find(i); fault && then != whenVisited.end() && !then->second.second) {
            reason = then->second.first + ", when the dragon came by";
            fault = false;
        }
        if (fault)
            tally.faults.push_back(
                fmt::format("nothing came out at {} ({:.1f}, {:.1f}): {}", placed, at.x, at.y, reason));
        else
            fmt::print("census: nothing came out at {}, as it should: {}\n", placed, reason);
    }
    for (const std::string& still : tally.stillSeen)
        fmt::print("census: {} stands still, as it should: {}\n", still, StillKinds()[still]);
    if (!tally.faults.empty()) {
        std::string all;
        for (const std::string& fault : tally.faults) all += "\n    " + fault;
        Fail("{} faults among {} creatures and {} spawners:{}", tally.faults.size(), tally.past.size(), spawners.size(),
             all);
    }
    if (tally.past.empty()) Fail("no spawner brought anything out");
}

/// The hits that the dragon takes from one hazard, which names itself as their source. Hunger's
/// drain, which wears at the dragon every frame, is not a hit and is never counted.
struct HazardHits : Trackable {
    HazardHits() {
        Messenger::AddListener<MessengerEvents::PLAYER_DAMAGE_RECEIVED>(
            {this, [this](float amount, DamageType type, Transform* source) {
                 if (!watched || amount <= 0.f || type == DamageType::DRAIN) return;
                 if (source == &watched->transform()) ++hits;
             }});
    }
    const AmbientHazard* watched = nullptr;
    int hits = 0;
};

HazardHits& hazardHits() {
    static HazardHits counted;
    return counted;
}

/// `census hazards [for LENGTH]`: the dragon waits in the middle of each hazard of the area until it is hurt, and a
/// hazard that pushes must then have sent it straight away from the hazard at the hazard's own strength.
void CensusHazards(Driver& driver, Arguments& arguments) {
    const Duration length = arguments.Take("for") ? arguments.Length() : Duration{.seconds = 12};
    DragonPlayer& dragon = Dragon();
    DragonMotion& motion = *dragon.GetComponent<DragonMotion>();
    std::vector<std::string> faults;
    std::vector<std::string> pushes;
    int count = 0;
    for (AmbientHazard* hazard : Scenes::FindComponents<AmbientHazard>()) {
        if (!hazard->object().activeInHierarchy()) continue;
        ++count;
        // A stunned dragon takes no other push until it comes out of the stun: thrown back by the hazard before, it
        // would lose this one's push, so the one before runs its course first.
        (void)driver.RunUntil([&] { return motion.state() != DragonMotion::State::Stunned; }, Duration{.seconds = 2});
        HazardHits& hits = hazardHits();
        hits.watched = hazard;
        hits.hits = 0;
        // Off the hazard's own point, which a push leads away from.
        const Ptr<Collider> harm = hazard->GetComponent<Collider>();
        const Vec3 middle = harm ? harm->bounds().center : hazard->transform().position();
        motion.MoveToSpawnPosition(middle);
        const bool came = driver.RunUntil(
            [&] {
                if (hits.hits > 0) return true;
                motion.MoveToSpawnPosition(middle);
                return false;
            },
            length);
        hits.watched = nullptr;
        const std::string name = fmt::format("{} at ({:.1f}, {:.1f})", hazard->object().name(),
                                             hazard->transform().position().x, hazard->transform().position().y);
        if (!came) {
            faults.push_back(name);
        } else if (const float strength = hazard->knockBackIntensity(); strength > 0.f) {
            const Vec3 velocity = motion.velocity();
            const Vec3 away = (motion.position() - hazard->transform().position()).normalized();
            if (std::abs(velocity.length() - strength) > 0.05f * strength ||
                Vec3::Dot(velocity.normalized(), away) < 0.95f)
                pushes.push_back(
                    fmt::format("{} sent the dragon at ({:.2f}, {:.2f}, {:.2f}), {:.2f} of it away, for {:.2f}", name,
                                velocity.x, velocity.y, velocity.z, Vec3::Dot(velocity, away), strength));
        }
        HoldDragon(dragon);
    }
    fmt::print("census: {} hazards\n", count);
    if (!faults.empty()) Fail("these hazards never hurt a dragon in them: {}", Strings::Join(faults, "; "));
    if (!pushes.empty())
        Fail("these hazards did not push the dragon away by their strength: {}", Strings::Join(pushes, "; "));
}

/// The tiers of dragon that a collectible place admits.
std::string Tiers(const Collectible& place) {
    const auto tier = [](DragonTier t) { return static_cast<int>(t); };
    if (place.maxTier() >= DragonTier::COUNT) return fmt::format("tier {} and above", tier(place.requiredTier()));
    return fmt::format("tiers {} to {}", tier(place.requiredTier()), tier(place.maxTier()));
}

/// How far above the ground a chest's or an egg's place may stand: its trigger is a little above what it rests on.
constexpr float RESTING = 2.f;

/// `census collectibles`: every collectible place of the area, listed by the tiers that it admits, must rest on the
/// ground in reach of a flying dragon; the dragon touches each that its tier may take, which must be taken. A place
/// that the level keeps for a dragon of another tier is listed as beyond this one's, and a chest's place that holds
/// none of the day's chests in this run as empty: they are not touched.
void CensusCollectibles(Driver& driver, Arguments&) {
    DragonPlayer& dragon = Dragon();
    std::vector<std::string> faults;
    std::map<std::string, std::vector<std::string>> byTiers;
    int touched = 0;
    for (Collectible* collectible : Scenes::FindComponents<Collectible>(true)) {
        const Vec3 at = collectible->transform().position();
        const std::string name = fmt::format("{} ({:.1f}, {:.1f})", collectible->object().name(), at.x, at.y);
        std::vector<std::string>& listed = byTiers[Tiers(*collectible)];
        // A chest or an egg rests on the ground or a ledge, with its trigger a little above it.
        const auto floor = Physics::Raycast(Ray(at, Vec3::down), 200.f, MC_Motion::GroundLayers(), Triggers::Ignore);
        std::optional<std::string> wrong = OutOfReach(at);
        if (!wrong && !floor) wrong = "has no ground below it";
        if (!wrong && floor->distance > RESTING) wrong = fmt::format("floats {:.1f} above the ground", floor->distance);
        if (wrong) {
            faults.push_back(fmt::format("{} {}", name, *wrong));
            listed.push_back(name + " (misplaced)");
            continue;
        }
        const auto* chest = dynamic_cast<const CollectibleChest*>(collectible);
        if (!collectible->object().activeInHierarchy()) {
            listed.push_back(name + " (put away)");
        } else if (collectible->collected()) {
            listed.push_back(name + " (taken before)");
        } else if (!collectible->Admits(dragon.tier())) {
            listed.push_back(name + " (beyond the dragon's tier)");
        } else if (chest && !chest->chestData()) {
            listed.push_back(name + " (holds no chest in this run)");
        } else {
            ++touched;
            const bool took = driver.RunUntil(
                [&] {
                    HoldDragon(dragon);
                    dragon.GetComponent<DragonMotion>()->MoveToSpawnPosition(collectible->transform().position());
                    return collectible->collected();
                },
                Duration{.seconds = 2});
            listed.push_back(name + (took ? " (taken)" : " (not taken)"));
            if (!took)
                faults.push_back(fmt::format("{} at ({:.1f}, {:.1f}) is not taken at a touch", name, at.x, at.y));
        }
    }
    fmt::print("census: {} collectible places, {} touched by a dragon of tier {}\n",
               std::accumulate(byTiers.begin(), byTiers.end(), size_t{0},
                               [](size_t n, const auto& tiers) { return n + tiers.second.size(); }),
               touched, static_cast<int>(dragon.tier()));
    for (const auto& [tiers, places] : byTiers)
        fmt::print("census: places for {}: {}\n", tiers, Strings::Join(places, ", "));
    if (!faults.empty())
        Fail("{} collectible places are wrong:\n    {}", faults.size(), Strings::Join(faults, "\n    "));
}

/// Whether the letter's place on the HUD's panel is lit.
bool LitOnPanel(ChomvyLetter::CollectibleLetters letter) {
    const Ptr<ChomvyLettersPanel> panel = ChomvyLettersPanel::Instance();
    const Ptr<RectTransform> place = panel ? panel->GetLetterPlace(static_cast<int>(letter)) : nullptr;
    const Ptr<Text> text = place ? place->object().GetComponentInChildren<Text>(true) : nullptr;
    return text && text->color() == Color::white;
}

/// `census letters`: every point of the letters mode must lie in reach of a flying dragon, and each letter out must be
/// collected when the dragon touches it, its place on the HUD lit. When none is out, the census says why.
void CensusLetters(Driver& driver, Arguments&) {
    DragonPlayer& dragon = Dragon();
    const Ptr<ChomvyLettersManager> manager = InstanceManager::chomvyLettersManager();
    if (!manager) {
        fmt::print("census: the area has no letters\n");
        return;
    }
    std::vector<std::string> faults;
    std::vector<std::string> beyond;
    int points = 0;
    for (ChomvyLettersPlaceholder* point : Scenes::FindComponents<ChomvyLettersPlaceholder>(true)) {
        ++points;
        const Vec3 at = point->transform().position();
        if (const std::optional<std::string> wrong = OutOfReach(at))
            faults.push_back(fmt::format("the letters' point {} at ({:.1f}, {:.1f}) {}", point->object().name(), at.x,
                                         at.y, *wrong));
        if (point->minTier() > dragon.tier()) beyond.push_back(point->object().name());
    }
    std::vector<ChomvyLetter*> out = Scenes::FindComponents<ChomvyLetter>();
    // The developer's copies, which show where the points are, cannot be collected.
    std::erase_if(out, [](const ChomvyLetter* letter) {
        const Ptr<Collider> collider = letter->GetComponent<Collider>();
        return !letter->enabled() || !collider || !collider->enabled();
    });
    std::vector<std::string> collected;
    for (ChomvyLetter* letter : out) {
        const Ref<ChomvyLetter> held = letter;
        const char glyph = ChomvyLettersManager::ToChar(letter->letter());
        const Ptr<Transform> parent = letter->transform().parent();
        const std::string where = parent ? parent->object().name() : letter->object().name();
        const Vec3 at = letter->transform().position();
        if (ChomvyLettersManager::IsLetterCollected(letter->letter())) continue;
        const bool took = driver.RunUntil(
            [&] {
                HoldDragon(dragon);
                if (held && !ChomvyLettersManager::IsLetterCollected(held->letter()))
                    dragon.GetComponent<DragonMotion>()->MoveToSpawnPosition(held->transform().position());
                return ChomvyLettersManager::IsLetterCollected(letter->letter()) && LitOnPanel(letter->letter());
            },
            Duration{.seconds = 6});
        if (took) {
            collected.push_back(fmt::format("{} at {}", glyph, where));
        } else if (ChomvyLettersManager::IsLetterCollected(letter->letter())) {
            faults.push_back(
                fmt::format("the letter {} at {} ({:.1f}, {:.1f}) was collected, but its place on the "
                            "HUD never lit",
                            glyph, where, at.x, at.y));
        } else {
            faults.push_back(fmt::format("the letter {} at {} ({:.1f}, {:.1f}) is not collected at a touch", glyph,
                                         where, at.x, at.y));
        }
    }
    fmt::print("census: {} letters' points{}; collected {}\n", points,
               beyond.empty()
                   ? ""
                   : fmt::format(" ({} beyond the dragon's tier: {})", beyond.size(), Strings::Join(beyond, ", ")),
               collected.empty() ? "none" : Strings::Join(collected, ", "));
    if (out.empty()) {
        const Ptr<UserProfile> user = UsersManager::currentUser();
        if (ChomvyLettersManager::TournamentChangesDragonSize())
            fmt::print("census: no letter is out, as it should: the tournament gives the dragon a size of its own\n");
        else if (!user || !user->IsTutorialStepCompleted(TutorialStep::FIRST_RUN))
            fmt::print("census: no letter is out, as it should: the player has not finished a first run\n");
        else
            faults.push_back("no letter is out, and nothing says why");
    }
    if (!faults.empty()) Fail("{} faults of the letters:\n    {}", faults.size(), Strings::Join(faults, "\n    "));
}

/// A device and its operators come out as the camera sweeps over them, the device first: the dragon flies in to a
/// device from further than the camera sees, as a player would come, rather than leaping in beside it.
constexpr float DEVICE_APPROACH = 90.f;

/// A stone that a catapult has shot and that is still out, flying towards the dragon across the line of play.
bool Thrown(const Catapult& catapult, const DragonPlayer& dragon) {
    return std::ranges::any_of(Projectile::Launched(), [&](const Projectile* stone) {
        if (!stone || stone->source() != &catapult.transform() || !stone->hasBeenShot()) return false;
        const float across = dragon.transform().position().x - stone->startPosition().x;
        return std::abs(across) < 1.f || across * stone->velocity().x > 0.f;
    });
}

/// The dragon eats the operator of one of a device's spawners, where its tier may: another follows from the spawner in
/// its own time, none sooner than the least of it and one by the most, at the operator's spot, and comes to work, while
/// the device's others work on. `working` tells whether the device has that operator at work, `othersWorking` whether
/// it has all the rest; `which` names the operator. What went wrong, if anything; `done` tells what the census saw.
std::optional<std::string> TryReplacement(Driver& driver, DragonPlayer& dragon, Component& device,
                                          DeviceOperatorSpawner& operatorSpawner, Vec3 at, std::string_view which,
                                          const std::function<bool()>& working,
                                          const std::function<bool()>& othersWorking, std::string& done) {
    const Ref<Component> held = &device;
    const Ptr<IMachine> machine = operatorSpawner.operatorMachine();
    const Ptr<Entity> keeper = machine ? machine->object().GetComponent<Entity>() : nullptr;
    if (!keeper) return fmt::format("{} is at work, yet its spawner holds no operator", which);
    const DragonTier tier = dragon.tier();
    if (!keeper->IsEdible(tier)) {
        done = fmt::format(", which a dragon of tier {} may not eat", static_cast<int>(tier));
        return std::nullopt;
    }
    const Ref<DeviceOperatorSpawner> spawner = &operatorSpawner;
    const Ref<Entity> eaten = keeper.get();
    const Ref<Transform> spot = spawner->spot();
    const float before = spawner->respawnTime();
    // As a player takes it: flown at, mouth first, from the side away from the device, which a big dragon would
    // smash on its way, then from above, then from the other side. Eaten, not burnt: a fury's fire would take the
    // device with it.
    const auto dead = [&] { return !eaten || !spawner || spawner->IsOperatorDead(); };
    const float away = eaten->transform().position().x >= device.transform().position().x ? 1.f : -1.f;
    for (const Vec3 side : {Vec3{6.f * away, 0.5f, 0.f}, Vec3{0.f, 6.f, 0.f}, Vec3{-6.f * away, 0.5f, 0.f}}) {
        if (dead()) break;
        HoldAt(driver, dragon, eaten->transform().position() + side, Duration{.seconds = 0.4});
        {
            Steering steering;
            steering.Hold(Vec2::zero, false);
            driver.Step();
            (void)driver.RunUntil(
                [&] {
                    if (dead()) return true;
                    HoldDragon(dragon);
                    if (const Ptr<DragonBreathBehaviour> breath = dragon.breathBehaviour();
                        breath && breath->IsFuryOn())
                        breath->CancelFury();
                    const Vec3 way = eaten->transform().position() - dragon.transform().position();
                    const Vec2 heading(way.x, way.y);
                    steering.Hold(heading / std::max(heading.length(), 1.f), false);
                    return false;
                },
                Duration{.seconds = 1.5});
        }
        Steering::Settle(driver);
    }
    // What it caught it swallows over a few frames.
    const bool gone = driver.RunUntil(
        [&] {
            HoldDragon(dragon);
            return dead();
        },
        Duration{.seconds = 1});
    if (!held || !spawner) return std::nullopt;
    if (!gone)
        return fmt::format("a dragon of tier {} flew at {} from either side and from above, and never ate it",
                           static_cast<int>(tier), which);
    if (!spawner->DeviceIntact())
        return fmt::format("the dragon that came at {} broke the device on its way, and it waits to stand again",
                           which);
    // Swallowed, it leaves its spawner, which then sets when the next is to come.
    const bool removed = driver.RunUntil(
        [&] {
            HoldDragon(dragon);
            return !spawner || spawner->respawnTime() != before;
        },
        Duration{.seconds = 3});
    if (!held || !spawner) return std::nullopt;
    if (!removed) return fmt::format("{}, eaten, never left its spawner, which sets no time for the next", which);
    const float eatenAt = CurrentRun::ElapsedSeconds();
    const Range wait = spawner->spawnTime();
    const float due = spawner->respawnTime();
    if (due < eatenAt + wait.min - 0.1f || due > eatenAt + wait.max + 0.1f)
        return fmt::format(
            "{}, eaten, is to be followed by another {:.1f} s later, not in the {:.0f} to {:.0f} s that "
            "its spawner waits",
            which, due - eatenAt, wait.min, wait.max);
    bool othersIdle = false;
    bool missed = false;
    bool early = false;
    // The others are judged while the dragon waits beside them: one that the camera left behind on the dragon's way
    // out is taken back, and comes again as it comes back.
    bool visited = false;
    const auto watch = [&] {
        if (!held || !spawner) return;
        othersIdle = othersIdle || (!visited && !othersWorking());
        // The device first sees its operator gone, then the one that follows.
        missed = missed || !working();
        early = early || (missed && working() && CurrentRun::ElapsedSeconds() < due);
    };
    // The spawner manager brings out what the camera comes over: the dragon waits beside the device, and comes back
    // to it once a little before the next is due, when none must come, and once after, when it must.
    const auto comeBack = [&] {
        Visit(driver, dragon, at, Duration{.frames = 1}, [&](float) { watch(); }, DEVICE_APPROACH);
    };
    const double approach = DEVICE_APPROACH / 30.0;
    const auto waitUntil = [&](double runSeconds) {
        (void)driver.RunUntil(
            [&] {
                if (!held || !spawner) return true;
                dragon.GetComponent<DragonMotion>()->MoveToSpawnPosition(at);
                HoldDragon(dragon);
                watch();
                return CurrentRun::ElapsedSeconds() >= runSeconds;
            },
            Duration{.seconds = std::max(0.0, runSeconds - CurrentRun::ElapsedSeconds()) + 1.0});
    };
    waitUntil(due - approach - 1.0);
    visited = true;
    if (held && spawner) comeBack();
    waitUntil(due + 0.2);
    if (held && spawner) comeBack();
    const bool back = driver.RunUntil(
        [&] {
            if (!held || !spawner) return true;
            dragon.GetComponent<DragonMotion>()->MoveToSpawnPosition(at);
            HoldDragon(dragon);
            watch();
            return missed && working() && othersWorking();
        },
        Duration{.seconds = 3});
    if (!held || !spawner) return std::nullopt;
    const float after = CurrentRun::ElapsedSeconds() - eatenAt;
    if (early)
        return fmt::format("{}, eaten, was followed by another sooner than the {:.1f} s that its spawner set", which,
                           due - eatenAt);
    if (!back && missed && working())
        return fmt::format("{} was replaced, yet the device's other operators did not come back to work with it",
                           which);
    if (!back)
        return fmt::format(
            "{}, eaten, was never followed by another, though the dragon came back {:.1f} s after, past the "
            "{:.1f} s that its spawner set: {}",
            which, after, due - eatenAt, IdleReason(*spawner).first);
    const Ptr<IMachine> next = spawner->operatorMachine();
    if (!next) return fmt::format("{}, eaten, was followed by one that its spawner does not hold", which);
    // Its feet on the spot: the spot's height less that of the creature's ground sensor.
    if (spot && (std::abs(next->position().x - spot->position().x) > 0.6f ||
                 std::abs(next->position().y - spot->position().y) > 1.5f))
        return fmt::format("the operator that followed {}, eaten, stands at {}, not at its spot {}", which,
                           At(next->position()), At(spot->position()));
    if (othersIdle) return fmt::format("its other operators left their work while {} was replaced", which);
    done = fmt::format(
        "; {}, eaten, was followed by another {:.1f} s on, as the dragon came back after the {:.1f} s "
        "that its spawner set",
        which, after, due - eatenAt);
    return std::nullopt;
}

/// Whether a catapult that sees the dragon throws at it, its operator at work: it must come to Toss, and a stone must
/// leave it towards the dragon. Then its operator is eaten and must be replaced. `done` tells what the census saw.
std::optional<std::string> TryCatapult(Driver& driver, DragonPlayer& dragon, Catapult& catapult, Duration length,
                                       std::string& done) {
    const Ref<Catapult> held = &catapult;
    bool manned = false;
    bool tossed = false;
    bool threw = false;
    Visit(driver, dragon, catapult.Eye(), Duration{.frames = 1}, [](float) {}, DEVICE_APPROACH);
    // One that a big dragon smashed on its way stands again in its own time, which the census waits for too.
    if (const Ptr<AutoSpawnBehaviour> spawner = catapult.GetComponent<AutoSpawnBehaviour>();
        spawner && spawner->state() == AutoSpawnBehaviour::State::Respawning) {
        const float left = spawner->respawnTime() - CurrentRun::ElapsedSeconds();
        length.seconds += std::max(0.f, left);
    }
    (void)driver.RunUntil(
        [&] {
            if (!held) return true;
            dragon.GetComponent<DragonMotion>()->MoveToSpawnPosition(held->Eye());
            HoldDragon(dragon);
            manned = manned || held->operatorAvailable();
            tossed = tossed || held->state() == Catapult::State::Toss;
            threw = tossed && Thrown(*held, dragon);
            return threw;
        },
        length);
    if (!held) return std::nullopt;
    if (threw) {
        const Ptr<DeviceOperatorSpawner> spawner = held->operatorSpawner();
        if (!spawner) return "it threw, yet it has no operator's spawner";
        return TryReplacement(
            driver, dragon, *held, *spawner, held->Eye(), "its operator",
            [&] { return held && held->operatorAvailable(); }, [] { return true; }, done);
    }
    if (tossed) return "it swung at the dragon in its sight, yet no stone left it towards the dragon";
    if (!manned) {
        const Ptr<DeviceOperatorSpawner> spawner = catapult.operatorSpawner();
        std::string why = "no operator came to work it";
        if (spawner) why += ": " + IdleReason(*spawner).first;
        return why;
    }
    return fmt::format("it never threw at the dragon in its sight in {} s", length.seconds);
}

/// Whether every operator of a device with many comes to work it while the dragon is near.
std::optional<std::string> TryComplexDevice(Driver& driver, DragonPlayer& dragon, ComplexDevice& device,
                                            Duration length, std::string& done) {
    const Ref<ComplexDevice> held = &device;
    const Vec3 at = Beside(device.transform().position());
    const auto allAtWork = [&] {
        for (int i = 0; i < held->operatorCount(); ++i)
            if (!held->operatorAvailable(i)) return false;
        return true;
    };
    Visit(driver, dragon, at, Duration{.frames = 1}, [](float) {}, DEVICE_APPROACH);
    const bool worked = driver.RunUntil(
        [&] {
            if (!held) return true;
            dragon.GetComponent<DragonMotion>()->MoveToSpawnPosition(at);
            HoldDragon(dragon);
            return allAtWork();
        },
        length);
    if (!held) return std::nullopt;
    if (worked) {
        const Ptr<DeviceOperatorSpawner> first = held->operatorSpawner(0);
        if (!first) return "its first operator is at work, yet it has no spawner";
        return TryReplacement(
            driver, dragon, *held, *first, at, "its first operator", [&] { return held && held->operatorAvailable(0); },
            [&] {
                for (int i = 1; held && i < held->operatorCount(); ++i)
                    if (!held->operatorAvailable(i)) return false;
                return true;
            },
            done);
    }
    std::vector<std::string> missing;
    for (int i = 0; i < held->operatorCount(); ++i) {
        if (held->operatorAvailable(i)) continue;
        const Ptr<DeviceOperatorSpawner> spawner = held->operatorSpawner(i);
        missing.push_back(fmt::format("operator {} of {} never came ({})", i + 1, held->operatorCount(),
                                      spawner ? IdleReason(*spawner).first : "it has no spawner"));
    }
    return Strings::Join(missing, "; ");
}

/// `census devices [for LENGTH]`: the dragon comes to each device of the area, which must do what it is there for: a
/// catapult throws at it, every operator of a device with many comes to work it. A device that only acts on what the
/// census does not bring must have been let stand still, by its class, with `census still`.
void CensusDevices(Driver& driver, Arguments& arguments) {
    const Duration length = arguments.Take("for") ? arguments.Length() : Duration{.seconds = 15};
    DragonPlayer& dragon = Dragon();
    std::vector<std::string> faults;
    std::vector<std::string> done;
    std::map<std::string, int> still;
    const auto fault = [&](const Component& device, const std::string& what) {
        const Vec3 at = device.transform().position();
        faults.push_back(fmt::format("{} at ({:.1f}, {:.1f}): {}", Placed(device), at.x, at.y, what));
    };
    // A device that waits for the camera to come stands inactive until it does.
    const auto placed = [](const Component& device) {
        const Ptr<SceneObject> parent = device.object().parent();
        return device.object().activeInHierarchy() ||
               (device.GetComponent<AutoSpawnBehaviour>() && (!parent || parent->activeInHierarchy()));
    };
    std::vector<Catapult*> catapults = Scenes::FindComponents<Catapult>(true);
    std::vector<ComplexDevice*> complex = Scenes::FindComponents<ComplexDevice>(true);
    std::erase_if(catapults, [&](const Catapult* c) { return !placed(*c); });
    std::erase_if(complex, [&](const ComplexDevice* c) { return !placed(*c); });
    std::ranges::sort(catapults, {}, [](const Catapult* c) { return c->transform().position().x; });
    std::ranges::sort(complex, {}, [](const ComplexDevice* c) { return c->transform().position().x; });
    for (Catapult* catapult : catapults) {
        std::string replaced;
        if (std::optional<std::string> wrong = TryCatapult(driver, dragon, *catapult, length, replaced))
            fault(*catapult, *wrong);
        else
            done.push_back(catapult->object().name() + " threw at the dragon" + replaced);
    }
    for (ComplexDevice* device : complex) {
        std::string replaced;
        if (std::optional<std::string> wrong = TryComplexDevice(driver, dragon, *device, length, replaced))
            fault(*device, *wrong);
        else
            done.push_back(fmt::format(
                "{} has its {} at work{}", device->object().name(),
                device->operatorCount() == 1 ? "operator" : fmt::format("{} operators", device->operatorCount()),
                replaced));
    }
    int count = std::ssize(done) + std::ssize(faults);
    for (const auto& [kind, n] : still) count += n;
    fmt::print("census: {} devices{}{}\n", count, done.empty() ? "" : ": ", Strings::Join(done, ", "));
    for (const auto& [kind, n] : still)
        fmt::print("census: {} x{} stands still, as it should: {}\n", kind, n, StillKinds()[kind]);
    if (!faults.empty())
        Fail("{} of {} devices are wrong:\n    {}", faults.size(), count, Strings::Join(faults, "\n    "));
}

/// `census still KIND "REASON"`: a kind of creature (by its template) or of device (by its class) that may stand
/// still through the census.
void CensusStill(Driver&, Arguments& arguments) {
    const std::string name = arguments.Word();
    StillKinds()[name] = arguments.Word();
}

}  // namespace

DRIVE_COMMAND("census creatures", "[for LENGTH]", CensusCreatures)
DRIVE_COMMAND("census hazards", "[for LENGTH]", CensusHazards)
DRIVE_COMMAND("census collectibles", "", CensusCollectibles)
DRIVE_COMMAND("census letters", "", CensusLetters)
DRIVE_COMMAND("census devices", "[for LENGTH]", CensusDevices)
DRIVE_COMMAND("census still", "KIND REASON", CensusStill)

}  // namespace drive
