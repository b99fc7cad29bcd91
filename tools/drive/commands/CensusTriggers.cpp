// A census of what waits for the dragon to set it off: the census does to each what a player does, and each must then
// do what it is there for. The keg of a gear gate, rammed, breaks and the gears turn while the gate rises; a supply
// crate takes its tier's rams and bursts, its animals out, and is packed again once out of sight; a cage takes its
// tier's rams and lets its prisoners run; the fury's fire lights each birthday candle, which pays; a dragon bursting
// through a slow-motion trigger slows the world for a while, the camera closing in; each box of the bonus puzzle turns
// a quarter at a ram, and the gate rises once all show the door; and each passage to another area takes the dragon
// there, and the one on the far side brings it back.

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "drive/Driver.h"
#include "drive/Steering.h"
#include "drive/commands/Census.h"
#include "engine/base/Strings.h"
#include "engine/base/Time.h"
#include "engine/base/Trackable.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Enum.h"
#include "engine/scene/Scenes.h"
#include "game/ai/body/IMachine.h"
#include "game/ai/body/MachineKinds.h"
#include "game/app/InstanceManager.h"
#include "game/app/run/LevelManager.h"
#include "game/bosses/bonus/BonusPuzzleBox.h"
#include "game/china/features/videochests/PopupGameVideoChest.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/ScoreEvents.h"
#include "game/core/splines/BezierSpline.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/eating/DragonEatBehaviour.h"
#include "game/dragon/motion/DragonMotion.h"
#include "game/fire/DragonBreathBehaviour.h"
#include "game/fire/burning/AnniversaryCandleDecoration.h"
#include "game/fx/camera/GameCamera.h"
#include "game/hud/time/SlowmoManager.h"
#include "game/hud/widgets/LevelHints.h"
#include "game/hud/widgets/ScreenOverlays.h"
#include "game/world/cages/Cage.h"
#include "game/world/cages/PrisonerSpawner.h"
#include "game/world/decorations/BreakableBehaviour.h"
#include "game/world/doors/Door.h"
#include "game/world/props/Containers.h"
#include "game/world/spatial/AreaPortal.h"
#include "game/world/spawners/Spawner.h"
#include "game/world/spawners/SpawnerManager.h"
#include "game/world/spawners/SpawnerVariants.h"

namespace drive {
namespace {

using namespace census;

/// Flies the dragon in from afar to a point beside a thing, as a player comes, so that the camera sweeps over what lies
/// on the way and starts it.
void Approach(Driver& driver, DragonPlayer& dragon, Vec3 at) {
    Visit(driver, dragon, at, Duration{.frames = 10}, [](float) {}, 90.f);
}

/// Puts out a fury that the hunt filled: its fire breaks at once what a ram must break by its count.
void PutOut(DragonPlayer& dragon) {
    if (const Ptr<DragonBreathBehaviour> breath = dragon.breathBehaviour(); breath && breath->IsFuryOn())
        breath->CancelFury();
}

/// Moves the dragon from one point to another, a quarter of a unit a frame, through whatever lies between.
void Glide(Driver& driver, DragonPlayer& dragon, Vec3 from, Vec3 to) {
    const int frames = std::max(1, static_cast<int>(std::ceil((to - from).length() / 0.25f)));
    int frame = 0;
    driver.Run(Duration{.frames = frames}, [&] {
        ++frame;
        dragon.GetComponent<DragonMotion>()->MoveToSpawnPosition(from + (to - from) * (float(frame) / frames));
        HoldDragon(dragon);
    });
}

/// Whether the dragon is swallowing something, which slows it.
bool Eating(const DragonPlayer& dragon) {
    const Ptr<DragonEatBehaviour> eater = dragon.dragonEatBehaviour();
    return eater && eater->IsEating();
}

/// What the census saw of a ram.
struct RamSeen {
    bool ate = false;   // the dragon swallowed something on its way, which slows it
    float speed = 0.f;  // of its top speed, at its fastest on the last stretch to the target
};

/// One boosted ram, as a player steers it, without fire: from a run-up at `from`, at full tilt with the boost held,
/// into `target`, for so long, until `struck` tells that the blow told; then the thumbs lift and the dragon is taken
/// back out of the way. It waits for the dragon to have swallowed what it caught, which would slow it on its run-up.
RamSeen Ram(
    Driver& driver, DragonPlayer& dragon, Vec3 from, const std::function<Vec3()>& target, Duration length,
    const std::function<bool()>& struck = [] { return false; }) {
    PutOut(dragon);
    HoldAt(driver, dragon, from, Duration{.seconds = 0.5});
    (void)HoldUntil(driver, dragon, from, [&] { return !Eating(dragon); }, Duration{.seconds = 3});
    RamSeen seen;
    {
        Steering steering;
        steering.Hold(Vec2::zero, false);
        driver.Step();
        bool told = false;
        Steering::Fly(driver, length, false, [&] {
            HoldDragon(dragon);
            PutOut(dragon);
            seen.ate = seen.ate || Eating(dragon);
            const Vec3 to = target() - dragon.transform().position();
            if (!told && to.length() < 2.5f)
                seen.speed = std::max(seen.speed, dragon.GetComponent<DragonMotion>()->howFast());
            told = told || struck();
            const Vec2 heading(to.x, to.y);
            steering.Hold(told ? Vec2::zero : heading / std::max(heading.length(), 1.f), !told);
        });
    }
    Steering::Settle(driver);
    HoldAt(driver, dragon, from, Duration{.seconds = 0.2});
    return seen;
}

/// Clears a ram's run-up as a player would: the dragon goes along it to a little short of the target, eating what
/// stands there, and swallows it, so that nothing is left on the way to slow the rams.
void ClearWay(Driver& driver, DragonPlayer& dragon, Vec3 from, Vec3 to) {
    PutOut(dragon);
    const Vec3 way = to - from;
    const Vec3 short_ = to - way / std::max(way.length(), 1.f) * 2.5f;
    Glide(driver, dragon, from, short_);
    (void)HoldUntil(driver, dragon, short_, [&] { return !Eating(dragon); }, Duration{.seconds = 3});
}

/// Why a ram did not count, for a fault.
std::string Uncounted(int ram, const RamSeen& seen) {
    return fmt::format("boosted ram {} did not count, the dragon at up to {:.0f} % of its top speed near it{}", ram,
                       seen.speed * 100.f, seen.ate ? ", swallowing on its way" : "");
}

/// So many rams, in words.
std::string Rams(int rams) {
    return rams == 1 ? "one ram" : fmt::format("{} rams", rams);
}

// ---- Gear gates ----

/// A gear gate's keg, rammed, breaks: the opener turns its gears while its door rises, and is done once it is open.
void TryGearGate(Driver& driver, DragonPlayer& dragon, DoorGearOpenDevice& opener, Findings& findings) {
    const Ref<DoorGearOpenDevice> held = &opener;
    const std::string name = Placed(opener);
    const Vec3 at = opener.transform().position();
    const Ptr<Door> door = opener.door();
    const Ptr<BreakableBehaviour> keg = opener.breakableTrigger();
    if (!door) return findings.Fault(name, at, "it has no door to open");
    if (!keg) return findings.Fault(name, at, "it has no keg or other breakable thing to set it off");
    if (door->state() != Door::State::IDLE || opener.state() != DoorGearOpenDevice::State::IDLE)
        return findings.Fault(name, at,
                              fmt::format("its gate was open before the census came (door {}, opener {})",
                                          EnumName(door->state()), EnumName(opener.state())));
    const Ref<Door> gate = door.get();
    const Ref<BreakableBehaviour> trigger = keg.get();
    const Vec3 kegAt = keg->transform().position() + Vec3{0.f, 0.5f, 0.f};
    Approach(driver, dragon, kegAt + Vec3{-8.f, 1.f, 0.f});
    std::vector<Quat> gears;
    for (const Ref<Transform>& gear : opener.gears()) gears.push_back(gear ? gear->localRotation() : Quat{});
    const float closedAt = door->transform().localPosition().y;
    bool turning = false;
    // What stands on the run-up would slow a ram below the speed that counts, as it does a player's: it is cleared
    // before each ram, since a flock may drift onto it between two.
    for (int ram = 0; ram < 3 && held && held->state() == DoorGearOpenDevice::State::IDLE; ++ram) {
        ClearWay(driver, dragon, kegAt + Vec3{-9.f, 0.3f, 0.f}, kegAt);
        Ram(driver, dragon, kegAt + Vec3{-9.f, 0.3f, 0.f}, [&] { return kegAt; }, Duration{.seconds = 1.2});
    }
    if (!held || !gate) return findings.Fault(name, at, "it was gone after the rams");
    if (held->state() == DoorGearOpenDevice::State::IDLE)
        return findings.Fault(
            name, at,
            fmt::format("three boosted rams into its keg at {} never set it off (the keg {}, {} hits left)", At(kegAt),
                        trigger && trigger->object().activeInHierarchy() ? "stands" : "is gone",
                        trigger ? trigger->remainingHits() : 0));
    const bool opened = HoldUntil(
        driver, dragon, kegAt + Vec3{-6.f, 2.f, 0.f},
        [&] {
            if (!held || !gate) return true;
            for (size_t i = 0; i < gears.size() && i < held->gears().size(); ++i)
                if (held->gears()[i] && Quat::Angle(held->gears()[i]->localRotation(), gears[i]) > 5.f) turning = true;
            return gate->isOpen();
        },
        Duration{.seconds = 6});
    if (!held || !gate) return findings.Fault(name, at, "it was gone while its gate opened");
    if (!opened)
        return findings.Fault(
            name, at,
            fmt::format("its keg was smashed, yet its gate never opened in 6 s (door {}, risen {:.2f})",
                        EnumName(gate->state()), gate->transform().localPosition().y - closedAt));
    if (!turning && !gears.empty()) findings.Fault(name, at, "its gate opened, yet its gears never turned");
    if (gate->transform().localPosition().y - closedAt < 0.5f)
        findings.Fault(name, at,
                       fmt::format("its gate is open, yet its door has risen only {:.2f}",
                                   gate->transform().localPosition().y - closedAt));
    HoldAt(driver, dragon, kegAt + Vec3{-6.f, 2.f, 0.f}, Duration{.frames = 3});
    if (held->state() != DoorGearOpenDevice::State::DISABLED)
        findings.Fault(name, at, fmt::format("its gate is open, yet the opener is still {}", EnumName(held->state())));
    findings.done.push_back(fmt::format("{}'s keg smashed: its gears turned and its gate rose {:.1f}", name,
                                        gate->transform().localPosition().y - closedAt));
}

// ---- Supply crates ----

/// A supply crate bursts at the last of the rams that the dragon's tier needs, and not before; what its live spawner
/// holds comes out; and once its place is out of sight it is whole again, with one spawner live.
void TryCrate(Driver& driver, DragonPlayer& dragon, ContainerSpawner& crate, Findings& findings) {
    const Ref<ContainerSpawner> held = &crate;
    const std::string name = Placed(crate);
    const Vec3 at = crate.transform().position();
    const Ptr<ContainerBehaviour> box = crate.GetComponentInChildren<ContainerBehaviour>(true);
    if (!box) return findings.Fault(name, at, "it holds no crate");
    const Ref<ContainerBehaviour> body = box.get();
    const Vec3 boxAt = box->transform().position() + Vec3{0.f, 0.55f, 0.f};
    Approach(driver, dragon, boxAt + Vec3{-8.f, 1.f, 0.f});
    if (!body->object().activeSelf()) return findings.Fault(name, at, "its crate was broken before the census came");
    // The record of the tier that the level was loaded with: a touch, or so many boosted rams that count, of which a
    // record of none needs one.
    const auto record = body->hits().find(body->tier());
    if (record == body->hits().end())
        return findings.Fault(name, at,
                              fmt::format("its record gives no hits for tier {}", static_cast<int>(body->tier())));
    const ContainerBehaviour::ContainerHit needs = record->second;
    const int rams = needs.m_breaksWithoutTurbo ? 1 : std::max(1, needs.m_numHits);
    const Vec3 from = boxAt + Vec3{-10.f, 0.2f, 0.f};
    ClearWay(driver, dragon, from, boxAt);
    if (!body || !body->object().activeSelf()) return findings.Fault(name, at, "it burst as the dragon came near");
    int made = 0;
    int counted = 0;
    std::vector<std::string> missed;
    while (body && body->object().activeSelf() && counted < rams && missed.size() < 3) {
        const int before = body->currentHits().m_numHits;
        const auto struck = [&] {
            return !body || !body->object().activeSelf() || body->currentHits().m_numHits != before;
        };
        ++made;
        const RamSeen seen = Ram(driver, dragon, from, [&] { return boxAt; }, Duration{.seconds = 0.9}, struck);
        if (!body) break;
        if (!struck()) {
            // A ram that something slowed on its way is made again.
            missed.push_back(Uncounted(made, seen));
            continue;
        }
        const int took = body->object().activeSelf() ? before - body->currentHits().m_numHits : 1;
        if (took != 1) return findings.Fault(name, at, fmt::format("ram {} counted {} times", made, took));
        ++counted;
        if (counted < rams && !body->object().activeSelf())
            return findings.Fault(name, at,
                                  fmt::format("it burst at counted ram {}, though its record for tier {} gives {}",
                                              counted, static_cast<int>(body->tier()), Rams(rams)));
    }
    if (!held || !body) return findings.Fault(name, at, "it was gone after the rams");
    if (missed.size() >= 3) return findings.Fault(name, at, Strings::Join(missed, "; "));
    if (body->object().activeSelf())
        return findings.Fault(
            name, at,
            fmt::format("it stands after {} that counted, as many as its record for tier {} gives "
                        "({} left)",
                        Rams(counted), static_cast<int>(body->tier()), body->currentHits().m_numHits));
    const Ptr<Spawner> live = held->liveSpawner();
    if (!live) return findings.Fault(name, at, "it burst, yet none of its spawners is live to bring out what it holds");
    const Ref<Spawner> spawner = live.get();
    const std::string lot = live->object().name();
    const bool out = HoldUntil(
        driver, dragon, boxAt + Vec3{-6.f, 3.f, 0.f},
        [&] { return !spawner || spawner->entitiesAlive() > 0 || spawner->entitiesSpawned() > 0; },
        Duration{.seconds = 5});
    if (!out || !spawner)
        return findings.Fault(name, at,
                              fmt::format("it burst, yet its {} never came out: {}", lot,
                                          spawner ? IdleReason(*spawner).first : "its spawner is gone"));
    const int alive = std::max(spawner->entitiesSpawned(), spawner->entitiesAlive());
    // Away, out of the camera's range, the crate is packed again.
    const bool packed = HoldUntil(
        driver, dragon, boxAt + Vec3{-120.f, 10.f, 0.f}, [&] { return !body || body->object().activeSelf(); },
        Duration{.seconds = 8});
    if (!body) return findings.Fault(name, at, "its crate was gone once out of sight");
    if (!packed) return findings.Fault(name, at, "it was never packed again once its place was out of sight");
    int live_ = 0;
    for (Spawner* each : held->GetComponentsInChildren<Spawner>(true)) live_ += each->enabled() ? 1 : 0;
    if (live_ != 1)
        return findings.Fault(name, at, fmt::format("packed again, it has {} spawners live, not one", live_));
    findings.done.push_back(fmt::format("{} burst at {} of {} made, its {} out ({}), and was packed again out of sight",
                                        name, Rams(counted), made, lot, alive));
}

// ---- Cages ----

/// Whether a thing hangs under a transform.
bool CarriedBy(const Transform& thing, const Transform* holder) {
    if (!holder) return false;
    for (Ptr<Transform> at = thing.parent(); at; at = at->parent())
        if (at.get() == holder) return true;
    return false;
}

/// A cage that its spawner brings out holds its prisoners inside; it bursts at the last of the rams that the dragon's
/// tier needs, and not before, and the prisoners come out of it and run free.
void TryCage(Driver& driver, DragonPlayer& dragon, SpawnerCage& spawner, Findings& findings) {
    const std::string name = Placed(spawner);
    const Vec3 home = spawner.transform().position();
    PutOut(dragon);
    Approach(driver, dragon, home + Vec3{-8.f, 2.f, 0.f});
    Ref<Cage> cage;
    const bool came = HoldUntil(
        driver, dragon, home + Vec3{-8.f, 2.f, 0.f},
        [&] {
            for (Cage* each : Scenes::FindComponents<Cage>())
                if (each->object().activeInHierarchy() && (each->transform().position() - home).length() < 3.f)
                    cage = each;
            return cage && cage->GetComponent<PrisonerSpawner>() &&
                   cage->GetComponent<PrisonerSpawner>()->entitiesAlive() > 0;
        },
        Duration{.seconds = 4});
    if (!came || !cage) {
        const auto [reason, fault] = IdleReason(spawner);
        if (!fault) {
            findings.done.push_back(fmt::format("no cage came out at {}, as it should: {}", name, reason));
            return;
        }
        return findings.Fault(
            name, home,
            cage ? "its cage came out empty, with no prisoners inside" : fmt::format("no cage came out: {}", reason));
    }
    const Ptr<CageBehaviour> behaviour = cage->behaviour();
    const Ptr<PrisonerSpawner> prisonerSpawner = cage->GetComponent<PrisonerSpawner>();
    if (!behaviour || !prisonerSpawner) return findings.Fault(name, home, "its cage has no breaking or prisoners");
    const Ref<CageBehaviour> lock = behaviour.get();
    const Vec3 at = cage->transform().position() + Vec3{0.f, 1.f, 0.f};
    // A fury's fire on the dragon's way may have broken it already: such a cage stays out for as long as its spawner
    // holds back one that the dragon destroyed.
    if (lock->broken()) {
        if (!cage->wasDestroyed()) return findings.Fault(name, home, "its cage stands broken, yet not destroyed");
        findings.done.push_back(fmt::format("{}'s cage was broken before the census came, and is held back", name));
        return;
    }
    struct Prisoner {
        Ref<IEntity> entity;
        std::string kind;
        Vec3 start;
    };
    std::vector<Prisoner> prisoners;
    for (int i = 0; i < 8; ++i) {
        const Ptr<IEntity> entity = prisonerSpawner->entityAt(i);
        if (!entity) continue;
        prisoners.push_back({entity.get(), TemplateOf(entity->object()), entity->transform().position()});
        const Ptr<IMachine> machine = entity->machine();
        if (machine && !machine->GetSignal(SignalType::LockedInCage))
            findings.Fault(
                name, home,
                fmt::format("its prisoner {} is not held inside the cage before it is broken", prisoners.back().kind));
    }
    // The record of the tier that the cage came out for: so many rams that count.
    const auto record = lock->hitsPerTier().find(lock->tier());
    const int rams = record == lock->hitsPerTier().end() ? 0 : record->second.count;
    if (lock->currentHits().count != rams)
        return findings.Fault(name, home,
                              fmt::format("it came out needing {}, though its record for tier {} gives {}",
                                          Rams(lock->currentHits().count), static_cast<int>(lock->tier()), Rams(rams)));
    if (rams < 1) {
        findings.done.push_back(fmt::format("{}'s cage needs a dragon of tier {} or above, as it should", name,
                                            static_cast<int>(lock->minTierToBreak())));
        return;
    }
    const Vec3 from = at + Vec3{-10.f, 0.f, 0.f};
    ClearWay(driver, dragon, from, at);
    int made = 0;
    int counted = 0;
    std::vector<std::string> missed;
    while (lock && !lock->broken() && counted < rams && missed.size() < 3) {
        const int before = lock->currentHits().count;
        const auto struck = [&] { return !lock || lock->broken() || lock->currentHits().count != before; };
        ++made;
        // Hits a second apart count, the second after the first.
        const RamSeen seen = Ram(driver, dragon, from, [&] { return at; }, Duration{.seconds = 1.0}, struck);
        if (!lock) break;
        if (!struck()) {
            // A ram that something slowed on its way is made again.
            missed.push_back(Uncounted(made, seen));
            continue;
        }
        const int took = lock->broken() ? 1 : before - lock->currentHits().count;
        if (took != 1) return findings.Fault(name, home, fmt::format("ram {} counted {} times", made, took));
        ++counted;
        if (counted < rams && lock->broken())
            return findings.Fault(
                name, home,
                fmt::format("its cage burst at counted ram {}, though its record for tier {} gives {}", counted,
                            static_cast<int>(lock->tier()), Rams(rams)));
    }
    if (!lock) return findings.Fault(name, home, "its cage was gone after the rams");
    if (missed.size() >= 3) return findings.Fault(name, home, Strings::Join(missed, "; "));
    if (!lock->broken())
        return findings.Fault(name, home,
                              fmt::format("its cage stands after {} that counted, as many as its record for tier {} "
                                          "gives ({} left)",
                                          Rams(counted), static_cast<int>(lock->tier()), lock->currentHits().count));
    // Free, each walks or flies off from where it was held.
    std::vector<std::string> stuck;
    int free = 0;
    (void)HoldUntil(
        driver, dragon, at + Vec3{-10.f, 4.f, 0.f},
        [&] {
            free = 0;
            for (const Prisoner& prisoner : prisoners) {
                if (!prisoner.entity || !prisoner.entity->object().activeInHierarchy()) {
                    ++free;
                    continue;
                }
                const Ptr<IMachine> machine = prisoner.entity->machine();
                if (machine && machine->GetSignal(SignalType::LockedInCage)) continue;
                if ((prisoner.entity->transform().position() - prisoner.start).length() > 0.5f) ++free;
            }
            return free == std::ssize(prisoners);
        },
        Duration{.seconds = 5});
    for (const Prisoner& prisoner : prisoners) {
        if (!prisoner.entity || !prisoner.entity->object().activeInHierarchy()) continue;
        const Ptr<IMachine> machine = prisoner.entity->machine();
        if (machine && machine->GetSignal(SignalType::LockedInCage))
            stuck.push_back(fmt::format("{} is still held inside", prisoner.kind));
        else if ((prisoner.entity->transform().position() - prisoner.start).length() <= 0.5f)
            stuck.push_back(fmt::format("{} never left its place in 5 s", prisoner.kind));
        else if (CarriedBy(prisoner.entity->transform(), cage ? &cage->transform() : nullptr))
            stuck.push_back(fmt::format("{} is still carried by the cage", prisoner.kind));
    }
    if (!stuck.empty())
        return findings.Fault(name, home,
                              fmt::format("its cage broke, yet of its prisoners {}", Strings::Join(stuck, ", ")));
    std::vector<std::string> kinds;
    for (const Prisoner& prisoner : prisoners) kinds.push_back(prisoner.kind);
    findings.done.push_back(fmt::format("{}'s cage broke at {} of {} made and let {} run free", name, Rams(counted),
                                        made, Strings::Join(kinds, ", ")));
}

// ---- Birthday candles ----

/// The candles that fire lit, as the world announces each kill.
struct Burnt : Trackable {
    Burnt() {
        Messenger::AddListener<MessengerEvents::ENTITY_KILLED>(
            {this, [this](Transform* source, IEntity* entity, const Reward& reward, KillType type) {
                 if (type != KillType::BURNT || !entity) return;
                 paid.push_back({entity, reward.score + reward.coins});
                 paidAt[entity].push_back(Time::Now());
                 (void)source;
             }});
    }
    bool Paid(const IEntity* entity) const {
        return std::ranges::any_of(paid, [&](const auto& each) { return each.first == entity; });
    }
    std::vector<std::pair<const IEntity*, float>> paid;
    /// When each paid, in the game's time.
    std::map<const IEntity*, std::vector<double>> paidAt;
};

Burnt& burnt() {
    static Burnt seen;
    return seen;
}

/// Whether a video chest's board is up, pausing the run.
bool BoardUp() {
    const Ptr<PopupGameVideoChest> board = Scenes::FindComponent<PopupGameVideoChest>();
    return board && board->object().activeInHierarchy();
}

/// Fills the dragon's fury, as eating does, until its fire is on.
bool Kindle(Driver& driver, DragonPlayer& dragon, Vec3 at) {
    const Ptr<DragonBreathBehaviour> breath = dragon.breathBehaviour();
    if (!breath) return false;
    if (breath->IsFuryOn()) return true;
    return HoldUntil(
        driver, dragon, at,
        [&] {
            breath->AddFury(1e6f);
            return breath->IsFuryOn();
        },
        Duration{.seconds = 4});
}

/// Each birthday candle, caught in the fury's fire, lights and pays; the number of candles.
size_t TryCandles(Driver& driver, DragonPlayer& dragon, Findings& findings) {
    std::vector<AnniversaryCandleDecoration*> candles = Scenes::FindComponents<AnniversaryCandleDecoration>();
    std::erase_if(candles, [](const AnniversaryCandleDecoration* c) { return !c->object().activeInHierarchy(); });
    if (candles.empty()) return 0;
    std::ranges::sort(candles, {}, [](const AnniversaryCandleDecoration* c) { return c->transform().position().x; });
    burnt().paid.clear();
    burnt().paidAt.clear();
    std::vector<std::string> lit;
    // A fury's fire on the dragon's way may have lit some already: each goes out in its own time, and is lit again.
    const Vec3 aside = candles.front()->transform().position() + Vec3{-20.f, 20.f, 0.f};
    const auto burning = [&] {
        return std::ranges::any_of(candles, [](const AnniversaryCandleDecoration* c) {
            return c->state() != AnniversaryCandleDecoration::State::IDLE;
        });
    };
    if (burning()) {
        float longest = 0.f;
        for (const AnniversaryCandleDecoration* candle : candles) longest = std::max(longest, candle->lightUpTime());
        Approach(driver, dragon, aside);
        (void)HoldUntil(driver, dragon, aside, [&] { return !burning(); }, Duration{.seconds = longest + 2.f});
        for (const AnniversaryCandleDecoration* candle : candles)
            if (candle->state() != AnniversaryCandleDecoration::State::IDLE)
                findings.Fault(Placed(*candle), candle->transform().position(),
                               fmt::format("it was alight before the census came, and still is after its {:.0f} s",
                                           candle->lightUpTime()));
    }
    for (AnniversaryCandleDecoration* candle : candles) {
        const Ref<AnniversaryCandleDecoration> held = candle;
        const std::string name = Placed(*candle);
        const Vec3 at = candle->transform().position();
        // The fire that lit another on its way may have lit this one: it must have paid as well.
        if (candle->state() != AnniversaryCandleDecoration::State::IDLE) {
            if (burnt().Paid(candle))
                lit.push_back(name);
            else
                findings.Fault(name, at, "it was alight before the fire came, and paid nothing");
            continue;
        }
        const Vec3 from = at + Vec3{-3.5f, 3.f, -at.z};
        Approach(driver, dragon, from);
        if (!Kindle(driver, dragon, from)) {
            findings.Fault(name, at, "the dragon's fury never came on to light it");
            continue;
        }
        // Past it with the flame on, as the fire breathes ahead of the dragon: down onto it, then level with it.
        bool on = false;
        const std::array<std::pair<Vec3, Vec2>, 3> passes{std::pair{Vec3{-3.5f, 3.f, 0.f}, Vec2{0.7f, -0.7f}},
                                                          std::pair{Vec3{-6.f, 0.8f, 0.f}, Vec2{1.f, 0.f}},
                                                          std::pair{Vec3{-1.f, 5.f, 0.f}, Vec2{0.2f, -1.f}}};
        for (const auto& [offset, heading] : passes) {
            if (on || !held) break;
            const Vec3 start{at.x + offset.x, at.y + offset.y, 0.f};
            // A video chest that the dragon found on its way pauses the run under its board until it is left.
            (void)HoldUntil(driver, dragon, start, [] { return !BoardUp(); }, Duration{.seconds = 5});
            if (!Kindle(driver, dragon, start)) break;
            // The flame takes a moment to reach its length.
            HoldAt(driver, dragon, start, Duration{.seconds = 0.3});
            Steering steering;
            steering.Hold(Vec2::zero, false);
            driver.Step();
            // The breath looks for what its flame covers only every so often: where the flame first reaches the
            // candle the dragon hovers, as a player lingers over a thing to burn, until the breath has looked at
            // least once more, then flies on.
            const Ptr<DragonBreathBehaviour> breath = dragon.breathBehaviour();
            const float linger = (breath ? breath->checkNodeFireTime() : 0.f) + 0.1f;
            float flown = 0.f;
            float hovered = 0.f;
            std::optional<Vec3> hover;
            (void)driver.RunUntil(
                [&] {
                    HoldDragon(dragon);
                    on = on || (held && held->state() == AnniversaryCandleDecoration::State::LIGHT_UP);
                    if (!hover && !on && held && breath && breath->Overlaps(held->area()))
                        hover = dragon.transform().position();
                    if (hover && hovered < linger && !on) {
                        dragon.GetComponent<DragonMotion>()->MoveToSpawnPosition(*hover);
                        hovered += Time::Delta();
                    } else {
                        flown += Time::Delta();
                    }
                    steering.Hold(heading, false);
                    return flown >= 0.6f;
                },
                Duration{.seconds = 0.6 + linger + 0.5});
            Steering::Settle(driver);
        }
        on = on || (held && held->state() == AnniversaryCandleDecoration::State::LIGHT_UP);
        if (!held) {
            findings.Fault(name, at, "it was gone after the fire");
        } else if (!on) {
            findings.Fault(name, at, "the fury's fire swept over it, yet it never lit");
        } else if (!burnt().Paid(held.get())) {
            findings.Fault(name, at, "it lit, yet the world never counted it burnt, and it paid nothing");
        } else {
            lit.push_back(name);
        }
    }
    PutOut(dragon);
    // Each that was lit goes out after its light-up time, ready to be lit again; alight, it takes no more fire, and
    // pays no more.
    struct Alight {
        Ref<AnniversaryCandleDecoration> candle;
        std::string name;
        Vec3 at;
        double litAt = 0.0;
        double outAt = -1.0;
    };
    std::vector<Alight> alight;
    double latest = Time::Now();
    for (AnniversaryCandleDecoration* candle : candles) {
        const auto paid = burnt().paidAt.find(candle);
        if (paid == burnt().paidAt.end() || paid->second.empty()) continue;
        if (paid->second.size() > 1)
            findings.Fault(Placed(*candle), candle->transform().position(),
                           fmt::format("it paid {} times for one lighting", paid->second.size()));
        alight.push_back({candle, Placed(*candle), candle->transform().position(), paid->second.front()});
        latest = std::max(latest, paid->second.front() + candle->lightUpTime());
    }
    if (!alight.empty()) {
        (void)HoldUntil(
            driver, dragon, aside,
            [&] {
                bool all = true;
                for (Alight& each : alight) {
                    if (each.outAt < 0.0 && each.candle &&
                        each.candle->state() == AnniversaryCandleDecoration::State::IDLE)
                        each.outAt = Time::Now();
                    all = all && (each.outAt >= 0.0 || !each.candle);
                }
                return all;
            },
            Duration{.seconds = latest - Time::Now() + 2.0});
        // A frame either way, as the candle counts its time down in its own frame.
        constexpr double FRAME = 0.05;
        for (const Alight& each : alight) {
            if (!each.candle) continue;
            const float length = each.candle->lightUpTime();
            if (each.outAt < 0.0)
                findings.Fault(each.name, each.at,
                               fmt::format("it is still alight {:.0f} s after it was lit, past its {:.0f} s",
                                           Time::Now() - each.litAt, length));
            else if (std::abs(each.outAt - each.litAt - length) > FRAME)
                findings.Fault(each.name, each.at,
                               fmt::format("it went out {:.1f} s after it was lit, not after its {:.0f} s",
                                           each.outAt - each.litAt, length));
        }
    }
    if (!lit.empty())
        findings.done.push_back(
            fmt::format("{} of {} candles lit by fire and paid, and went out after their {:.0f} s: {}", lit.size(),
                        candles.size(), candles.front()->lightUpTime(), Strings::Join(lit, ", ")));
    return candles.size();
}

// ---- Slow motion ----

/// A dragon diving through a slow-motion trigger, fast, slows the world, the camera closing in; the slow motion
/// ends in its own time, and the camera draws back.
void TrySlowmo(Driver& driver, DragonPlayer& dragon, SlowmoTrigger& trigger, Findings& findings) {
    const Ref<SlowmoTrigger> held = &trigger;
    const std::string name = Placed(trigger);
    const Vec3 at = trigger.transform().position();
    const Ptr<SlowmoManager> manager = Scenes::FindComponent<SlowmoManager>();
    const Ptr<GameCamera> camera = InstanceManager::gameCamera();
    if (!manager) return findings.Fault(name, at, "the game has no slow-motion manager for it to ask");
    const Ptr<Collider> volume = trigger.GetComponent<Collider>();
    if (!volume) return findings.Fault(name, at, "it has no trigger volume for the dragon to pass through");
    const Ref<SlowmoManager> slowmo = manager.get();
    const float half = std::abs(trigger.transform().worldScale().y) * 0.5f;
    // From above, diving through it at full tilt, as a dragon plunges into the lake.
    const Vec3 above{at.x, at.y + half + 8.f, 0.f};
    Approach(driver, dragon, above);
    // A slow motion just over waits out its cooldown.
    (void)HoldUntil(driver, dragon, above, [&] { return !slowmo || slowmo->canBeStarted(); }, Duration{.seconds = 8});
    if (!slowmo) return findings.Fault(name, at, "the slow-motion manager was gone");
    bool started = false;
    bool zoomed = false;
    float fastest = 0.f;
    {
        Steering steering;
        steering.Hold(Vec2::zero, false);
        driver.Step();
        Steering::Fly(driver, Duration{.seconds = 1.2}, false, [&] {
            HoldDragon(dragon);
            // A fury's fire keeps the world at speed: the dive is the dragon's own.
            PutOut(dragon);
            started = started || (slowmo && slowmo->inProgress());
            zoomed = zoomed || (camera && camera->hasSlowmo());
            fastest = std::max(fastest, std::abs(dragon.GetComponent<DragonMotion>()->velocity().y));
            steering.Hold(Vec2{0.f, -1.f}, true);
        });
    }
    Steering::Settle(driver);
    if (!slowmo || !held) return findings.Fault(name, at, "it was gone after the dragon dived through");
    if (!started)
        return findings.Fault(name, at,
                              fmt::format("the dragon dived through it at up to {:.1f} a second, yet the world never "
                                          "slowed",
                                          fastest));
    if (!zoomed) findings.Fault(name, at, "the world slowed, yet the camera never closed in");
    const Vec3 aside = above;
    const bool over =
        HoldUntil(driver, dragon, aside, [&] { return !slowmo || !slowmo->inProgress(); }, Duration{.seconds = 12});
    if (!over) return findings.Fault(name, at, "the world slowed and never came back to speed in 12 s");
    if (camera && camera->hasSlowmo()) findings.Fault(name, at, "the slow motion is over, yet the camera stays close");
    findings.done.push_back(fmt::format("{} slowed the world as the dragon dived through, and let it go again", name));
}

// ---- Dark zones ----

/// A dark zone's volume: the dragon that goes in from its light side is closed in by the candle's round, which narrows
/// towards its dark side and stays once the dragon has gone out there; going back out to the light side lifts it.
void TryDarkZone(Driver& driver, DragonPlayer& dragon, CandleEffectTrigger& zone, Findings& findings) {
    const Ref<CandleEffectTrigger> held = &zone;
    const std::string name = Placed(zone);
    const Vec3 at = zone.transform().position();
    const Vec3 way = zone.Direction();
    const float length = zone.Length();
    if (length <= 0.f) return findings.Fault(name, at, "it has no direction from its light side to its dark one");
    const bool lightIn = zone.inData().m_noEffect;
    // The light side and the dark one, a little beyond the volume's ends.
    const Vec3 light{at.x - way.x * (lightIn ? length + 3.f : -length - 3.f),
                     at.y - way.y * (lightIn ? length + 3.f : -length - 3.f), 0.f};
    const Vec3 dark{at.x + way.x * (lightIn ? length + 3.f : -length - 3.f),
                    at.y + way.y * (lightIn ? length + 3.f : -length - 3.f), 0.f};
    const CandleData& darkData = lightIn ? zone.outData() : zone.inData();
    if (darkData.m_noEffect) return findings.Fault(name, at, "neither of its sides is dark");
    Approach(driver, dragon, light);
    HoldAt(driver, dragon, light, Duration{.frames = 5});
    if (HUDDarkZoneEffect::IsEnabled())
        return findings.Fault(name, at, fmt::format("the dark is down already on its light side at {}", At(light)));
    const Vec3 middle{at.x, at.y, 0.f};
    Glide(driver, dragon, light, middle);
    HoldAt(driver, dragon, middle, Duration{.frames = 3});
    if (!held) return findings.Fault(name, at, "it was gone");
    if (!held->playerInside())
        return findings.Fault(name, at, fmt::format("the dragon went in to {} and it never knew", At(middle)));
    if (!HUDDarkZoneEffect::IsEnabled())
        return findings.Fault(name, at,
                              fmt::format("the dragon went in to {}, yet the dark never came down", At(middle)));
    Glide(driver, dragon, middle, dark);
    HoldAt(driver, dragon, dark, Duration{.frames = 5});
    const Ptr<HUDDarkZoneEffect> effect = HUDDarkZoneEffect::instance();
    if (!HUDDarkZoneEffect::IsEnabled() || !effect)
        return findings.Fault(name, at,
                              fmt::format("the dark lifted as the dragon went out to its dark side at {}", At(dark)));
    if (std::abs(effect->currentRadius() - darkData.m_radius) > 0.05f)
        findings.Fault(name, at,
                       fmt::format("out on its dark side the candle's round is {:.2f} across, not its {:.2f}",
                                   effect->currentRadius(), darkData.m_radius));
    Glide(driver, dragon, dark, light);
    HoldAt(driver, dragon, light, Duration{.frames = 5});
    if (HUDDarkZoneEffect::IsEnabled())
        return findings.Fault(
            name, at, fmt::format("the dragon came back out to its light side at {}, and the dark stays", At(light)));
    findings.done.push_back(
        fmt::format("{} closed the dark in on the way to {} and lifted it on the way back", name, At(dark)));
}

// ---- The bonus puzzle ----

/// The face that a box shows after a quarter turn: on, as a ram from the east turns it, or back.
BonusPuzzleBox::Faces Quarter(BonusPuzzleBox::Faces face, bool on) {
    using Faces = BonusPuzzleBox::Faces;
    // Round the box, a quarter apart: the first trap, the door, the second trap, the third.
    constexpr std::array<Faces, 4> round{Faces::TRAP_1, Faces::OPEN_DOOR, Faces::TRAP_2, Faces::TRAP_3};
    const auto at = std::ranges::find(round, face) - round.begin();
    return round[(at + (on ? 1 : 3)) % 4];
}

/// Each box of the puzzle, rammed, turns a quarter away from the side rammed, until it shows the door; with all three
/// showing it, the gate rises.
void TryPuzzle(Driver& driver, DragonPlayer& dragon, BonusPuzzleBoxController& puzzle, Findings& findings) {
    const Ref<BonusPuzzleBoxController> held = &puzzle;
    const std::string name = Placed(puzzle);
    const Ptr<Door> door = puzzle.door();
    const Vec3 at = puzzle.puzzleBoxes().empty() || !puzzle.puzzleBoxes().front()
                        ? puzzle.transform().position()
                        : puzzle.puzzleBoxes().front()->transform().position();
    if (!door) return findings.Fault(name, at, "it has no gate to raise");
    if (puzzle.puzzleBoxes().empty()) return findings.Fault(name, at, "it has no boxes");
    const Ref<Door> gate = door.get();
    const float closedAt = door->transform().localPosition().y;
    if (puzzle.IsPuzzleSolved()) return findings.Fault(name, at, "it was solved before the census came");
    for (const Ref<BonusPuzzleBox>& box : puzzle.puzzleBoxes()) {
        if (!box) continue;
        const Ref<BonusPuzzleBox> turned = box.get();
        const Vec3 boxAt = box->transform().position();
        const std::string boxName = box->object().name();
        Approach(driver, dragon, boxAt + Vec3{-7.f, 2.f, 0.f});
        for (int ram = 0; ram < 3 && turned && turned->face() != BonusPuzzleBox::Faces::OPEN_DOOR; ++ram) {
            const BonusPuzzleBox::Faces before = turned->face();
            // A ram from the east turns it a quarter on, from the west a quarter back: the player takes the shorter
            // way round to the door.
            const bool fromEast = before == BonusPuzzleBox::Faces::TRAP_1;
            const BonusPuzzleBox::Faces expected = Quarter(before, fromEast);
            const float side = fromEast ? 1.f : -1.f;
            // Down onto its shoulder, as its neighbours stand too close for a run-up along the floor.
            Ram(
                driver, dragon, boxAt + Vec3{side * 3.f, 4.5f, 0.f},
                [&] { return boxAt + Vec3{side * 0.6f, 0.f, 0.f}; }, Duration{.seconds = 1.0});
            // It turns for a second.
            (void)HoldUntil(
                driver, dragon, boxAt + Vec3{side * 8.f, 4.f, 0.f}, [&] { return !turned || !turned->rotating(); },
                Duration{.seconds = 3});
            if (turned && turned->face() != expected) {
                findings.Fault(fmt::format("{}'s {}", name, boxName), boxAt,
                               fmt::format("a boosted ram from the {} turned it from {} to {}, not to {}",
                                           fromEast ? "east" : "west", EnumName(before), EnumName(turned->face()),
                                           EnumName(expected)));
                break;
            }
        }
        if (turned && turned->face() != BonusPuzzleBox::Faces::OPEN_DOOR)
            return findings.Fault(
                fmt::format("{}'s {}", name, boxName), boxAt,
                fmt::format("its rams never turned it to show the door; it shows {}", EnumName(turned->face())));
    }
    if (!held || !gate) return findings.Fault(name, at, "it was gone after its boxes turned");
    if (!held->IsPuzzleSolved()) return findings.Fault(name, at, "every box shows the door, yet it is not solved");
    const bool opened = HoldUntil(
        driver, dragon, at + Vec3{-8.f, 4.f, 0.f}, [&] { return !gate || gate->isOpen(); }, Duration{.seconds = 6});
    if (!gate) return findings.Fault(name, at, "its gate was gone");
    if (!opened || gate->transform().localPosition().y - closedAt < 0.5f)
        return findings.Fault(name, at,
                              fmt::format("it is solved, yet its gate never rose in 6 s (door {}, risen {:.2f})",
                                          EnumName(gate->state()), gate->transform().localPosition().y - closedAt));
    findings.done.push_back(fmt::format("{} solved: its boxes show the door and its gate rose", name));
}

/// Tries each thing in turn, passing over one that an earlier try took out of the scene.
template <typename Thing, typename Attempt>
void TryEach(const std::vector<Thing*>& things, const Attempt& attempt) {
    const std::vector<Ref<Component>> kept(things.begin(), things.end());
    for (const Ref<Component>& thing : kept)
        if (thing) attempt(static_cast<Thing&>(*thing));
}

/// `census triggers`: the dragon sets off every gear gate, supply crate, cage, birthday candle, slow-motion trigger and
/// bonus puzzle of the area, as a player does, and each must do what it is there for.
void CensusTriggers(Driver& driver, Arguments&) {
    DragonPlayer& dragon = Dragon();
    Findings findings;
    PutOut(dragon);
    const auto live = [](const Component& thing) { return thing.object().activeInHierarchy(); };
    const auto byX = [](const Component* thing) { return thing->transform().position().x; };

    std::vector<DoorGearOpenDevice*> gates = Scenes::FindComponents<DoorGearOpenDevice>();
    std::vector<ContainerSpawner*> crates = Scenes::FindComponents<ContainerSpawner>();
    std::vector<SpawnerCage*> cages;
    for (const Ref<ISpawner>& spawner : SpawnerManager::instance()->spawners())
        if (auto* cage = dynamic_cast<SpawnerCage*>(spawner.get())) cages.push_back(cage);
    std::vector<SlowmoTrigger*> slowmos = Scenes::FindComponents<SlowmoTrigger>();
    std::vector<BonusPuzzleBoxController*> puzzles = Scenes::FindComponents<BonusPuzzleBoxController>();
    std::vector<CandleEffectTrigger*> zones = Scenes::FindComponents<CandleEffectTrigger>();
    std::erase_if(zones, [&](const auto* c) { return !live(*c); });
    std::ranges::sort(zones, {}, byX);
    std::erase_if(gates, [&](const auto* c) { return !live(*c); });
    std::erase_if(crates, [&](const auto* c) { return !live(*c); });
    std::erase_if(slowmos, [&](const auto* c) { return !live(*c) || !c->enabled(); });
    std::erase_if(puzzles, [&](const auto* c) { return !live(*c); });
    std::ranges::sort(gates, {}, byX);
    std::ranges::sort(crates, {}, byX);
    std::ranges::sort(cages, {}, byX);
    std::ranges::sort(slowmos, {}, byX);

    TryEach(cages, [&](SpawnerCage& cage) { TryCage(driver, dragon, cage, findings); });
    TryEach(crates, [&](ContainerSpawner& crate) { TryCrate(driver, dragon, crate, findings); });
    TryEach(gates, [&](DoorGearOpenDevice& gate) { TryGearGate(driver, dragon, gate, findings); });
    TryEach(slowmos, [&](SlowmoTrigger& slowmo) { TrySlowmo(driver, dragon, slowmo, findings); });
    TryEach(zones, [&](CandleEffectTrigger& zone) { TryDarkZone(driver, dragon, zone, findings); });
    TryEach(puzzles, [&](BonusPuzzleBoxController& puzzle) { TryPuzzle(driver, dragon, puzzle, findings); });
    // Last, as the fury's fire lights what it passes on the way.
    const size_t candleCount = TryCandles(driver, dragon, findings);

    std::vector<std::string> kinds;
    const auto kind = [&](size_t n, const char* one, const char* many) {
        if (n > 0) kinds.push_back(fmt::format("{} {}", n, n == 1 ? one : many));
    };
    kind(cages.size(), "cage", "cages");
    kind(crates.size(), "supply crate", "supply crates");
    kind(gates.size(), "gear gate", "gear gates");
    kind(slowmos.size(), "slow-motion trigger", "slow-motion triggers");
    kind(zones.size(), "dark zone", "dark zones");
    kind(puzzles.size(), "puzzle", "puzzles");
    kind(candleCount, "birthday candle", "birthday candles");
    fmt::print("census: {}\n", kinds.empty() ? "nothing to set off" : Strings::Join(kinds, ", "));
    findings.Report("the triggers");
    if (kinds.empty()) Fail("the area has nothing for the dragon to set off");
}

// ---- Passages ----

/// Flies the dragon into a portal from the start of its path and waits for it to come out in the area that it names,
/// at the end of its path, flying again; what went wrong, when something did.
std::optional<std::string> GoThrough(Driver& driver, DragonPlayer& dragon, AreaPortal& portal) {
    const Ref<AreaPortal> held = &portal;
    const std::string to = portal.areaPortal();
    const Ptr<Spline::BezierSpline> spline = portal.GetComponent<Spline::BezierSpline>();
    if (!spline) return "it has no path to follow";
    const Vec3 start = spline->GetPoint(0.f);
    const Vec3 end = spline->GetPoint(1.f);
    const float way = end.x > start.x ? 1.f : -1.f;
    HoldAt(driver, dragon, start + Vec3{-way * 6.f, 0.f, -start.z}, Duration{.seconds = 0.5});
    bool entered = false;
    const bool arrived = driver.RunUntil(
        [&] {
            HoldDragon(dragon);
            const Ptr<DragonMotion> motion = dragon.GetComponent<DragonMotion>();
            if (!dragon.changingArea() && !entered) {
                // In at the near mouth, as a player flies.
                const Vec3 at = dragon.transform().position();
                motion->MoveToSpawnPosition({at.x + way * 0.4f, start.y, 0.f});
                if (std::abs(at.x - start.x) > 30.f) return true;
                return false;
            }
            entered = true;
            return !dragon.changingArea() && motion->state() != DragonMotion::State::ChangingArea;
        },
        Duration{.seconds = 30});
    if (!entered) return fmt::format("the dragon flew through it from {} and never began to change area", At(start));
    if (!arrived) return "the dragon began to change area and was still on the way after 30 s";
    if (LevelManager::currentArea() != to)
        return fmt::format("the dragon came out in \"{}\", not in \"{}\" that it names", LevelManager::currentArea(),
                           to);
    const Vec3 out = dragon.transform().position();
    if (std::abs(out.x - end.x) > 4.f || std::abs(out.y - end.y) > 4.f)
        return fmt::format("the dragon came out at {}, not at the end of its path at {}", At(out), At(end));
    (void)held;
    return std::nullopt;
}

/// `census portals`: the dragon takes each passage out of the area, and must come out at its far end in the area that
/// it names; there the passage back must bring it home again, at the near side.
void CensusPortals(Driver& driver, Arguments&) {
    DragonPlayer& dragon = Dragon();
    const std::string home = LevelManager::currentArea();
    std::vector<std::string> faults;
    std::vector<std::string> done;
    struct Way {
        std::string name;
        std::string to;
        Vec3 at;
    };
    std::vector<Way> ways;
    for (AreaPortal* portal : Scenes::FindComponents<AreaPortal>())
        if (portal->object().activeInHierarchy() && portal->areaPortal() != home)
            ways.push_back({portal->object().name(), portal->areaPortal(), portal->transform().position()});
    std::ranges::sort(ways, {}, [](const Way& way) { return way.at.x; });
    if (ways.empty()) Fail("the area \"{}\" has no passage to another area", home);
    const auto find = [](const std::string& name) -> AreaPortal* {
        for (AreaPortal* portal : Scenes::FindComponents<AreaPortal>())
            if (portal->object().name() == name && portal->object().activeInHierarchy()) return portal;
        return nullptr;
    };
    for (const Way& way : ways) {
        AreaPortal* out = find(way.name);
        if (!out) {
            faults.push_back(fmt::format("{} at {}: it was gone when the dragon came back", way.name, At(way.at)));
            continue;
        }
        if (std::optional<std::string> wrong = GoThrough(driver, dragon, *out)) {
            faults.push_back(fmt::format("{} at {} to \"{}\": {}", way.name, At(way.at), way.to, *wrong));
            break;
        }
        // The passage back lies in the same tunnel, and names the area the dragon came from.
        AreaPortal* back = nullptr;
        for (AreaPortal* portal : Scenes::FindComponents<AreaPortal>())
            if (portal->object().activeInHierarchy() && portal->areaPortal() == home &&
                std::abs(portal->transform().position().x - way.at.x) < 40.f)
                back = portal;
        if (!back) {
            faults.push_back(fmt::format("{} at {}: in \"{}\" no passage leads back to \"{}\" in its tunnel", way.name,
                                         At(way.at), way.to, home));
            break;
        }
        const std::string backName = back->object().name();
        const Vec3 backAt = back->transform().position();
        if (std::optional<std::string> wrong = GoThrough(driver, dragon, *back)) {
            faults.push_back(fmt::format("{} at {} back to \"{}\": {}", backName, At(backAt), home, *wrong));
            break;
        }
        done.push_back(fmt::format("{} took the dragon to \"{}\" and {} brought it back", way.name, way.to, backName));
    }
    fmt::print("census: {} passages out of \"{}\"\n", ways.size(), home);
    for (const std::string& each : done) fmt::print("census: {}\n", each);
    if (!faults.empty()) Fail("{} faults of the passages:\n    {}", faults.size(), Strings::Join(faults, "\n    "));
}

}  // namespace

DRIVE_COMMAND("census triggers", "", CensusTriggers)
DRIVE_COMMAND("census portals", "", CensusPortals)

}  // namespace drive
