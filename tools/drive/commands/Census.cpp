// A census of an area: the dragon calls on every spawner, hazard and collectible of the area in turn, and each thing it
// meets must show that it is there for a reason. A creature must move, turn or change its mind within the time given,
// and one that walks must stand on the ground, neither above it nor in it; a hazard must hurt a dragon that waits in
// it; a collectible that the dragon may take must be taken when it touches it.

#include "drive/Driver.h"
#include "engine/base/Strings.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scenes.h"
#include "game/ai/body/IMachine.h"
#include "game/ai/body/MachineKinds.h"
#include "game/ai/brains/StateMachine.h"
#include "game/ai/machines/MachineCollectible.h"
#include "game/ai/motion/MC_Motion.h"
#include "game/ai/pilots/AIPilot.h"
#include "game/app/InstanceManager.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/motion/DragonMotion.h"
#include "game/world/collectibles/Collectible.h"
#include "game/world/entities/Entity.h"
#include "game/world/entities/EntityManager.h"
#include "game/world/hazards/AmbientHazard.h"
#include "game/world/spawners/AbstractSpawner.h"
#include "game/world/spawners/SpawnerManager.h"
#include "game/world/spawners/SpawnerStar.h"

namespace drive {
namespace {

using namespace game;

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

/// How far the ground is below a point (negative: the point is in it), within a few units; none if there is none.
std::optional<float> GroundBelow(Vec3 point) {
    constexpr float above = 1.5f;
    const auto hit = Physics::Raycast(Ray(point + Vec3::up * above, Vec3::down), above + 3.f, MC_Motion::GroundLayers(),
                                      Triggers::Ignore);
    if (!hit) return std::nullopt;
    return hit->distance - above;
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

struct Watched {
    Ref<Entity> entity;
    std::string name;
    Vec3 start;
    Quat turn;
    std::string state;
    float seen = 0.f;  // seconds watched
    bool changed = false;
    bool judged = false;
    bool walks = false;
    bool collectible = false;  // taken at a touch, and otherwise still
    bool held = false;         // holds its point of a star pattern until it is taken
    bool touched = false;
    int offGround = 0;  // frames in a row
    float worstGap = 0.f;
};

struct Tally {
    std::map<const Entity*, Watched> watched;
    std::vector<std::string> faults;
    std::map<std::string, int> kinds;
    std::set<std::string> stillSeen;
    /// The points of the star patterns: a creature laid out on one holds it until the dragon takes it.
    std::vector<Vec3> starPoints;
};

/// Keeps the dragon hovering where it was put, with its health and boost full, for the census' length.
void HoldDragon(DragonPlayer& dragon) {
    if (dragon.health() < dragon.healthMax())
        dragon.AddLife(dragon.healthMax() - dragon.health(), DamageType::NONE, nullptr);
    dragon.AddEnergy(dragon.energyMax());
}

bool Busy(const IMachine& machine) {
    if (machine.IsDead() || machine.IsDying() || machine.IsInFreeFall()) return true;
    return std::ranges::any_of(std::array{SignalType::Latched, SignalType::Chewing, SignalType::InWater,
                                          SignalType::LockedInCage, SignalType::FallDown, SignalType::Burning},
                               [&](SignalType signal) { return machine.GetSignal(signal); });
}

void Watch(Tally& tally, float delta, float length) {
    for (const Ref<Entity>& entity : EntityManager::instance()->entities()) {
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
                                    dynamic_cast<const MachineCollectibleAir*>(machine.get())};
            watch.held = std::ranges::any_of(tally.starPoints,
                                             [&](Vec3 point) { return (point - where.position()).length() < 1.f; });
            ++tally.kinds[watch.name];
            continue;
        }
        if (watch.judged) continue;
        watch.seen += delta;
        if ((where.position() - watch.start).length() > 0.1f || Quat::Angle(where.rotation(), watch.turn) > 2.f ||
            state != watch.state || Busy(*machine)) {
            watch.changed = true;
        }
        if (watch.walks && !Busy(*machine)) {
            const std::optional<float> gap = GroundBelow(where.position());
            const bool wrong = !gap || *gap > 0.6f || *gap < -0.4f;
            watch.offGround = wrong ? watch.offGround + 1 : 0;
            if (wrong) watch.worstGap = gap ? *gap : 99.f;
            // A second off the ground, which a fall or a leap does not last.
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
        if (watch.seen >= length) {
            watch.judged = true;
            // A walker wanders its spawner's area, and takes a step out of it for leaving home: one that stands
            // above or below the area can only turn back and forth.
            const Shared<AreaBounds> area = pilot ? pilot->area() : nullptr;
            if (watch.walks && area && !Busy(*machine)) {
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
            if (!watch.changed && !watch.collectible && !watch.held) {
                if (StillKinds().contains(watch.name)) {
                    tally.stillSeen.insert(watch.name);
                } else {
                    tally.faults.push_back(
                        fmt::format("{} at ({:.1f}, {:.1f}) neither moves nor changes its mind "
                                    "in {:.0f} s (in \"{}\")",
                                    watch.name, watch.start.x, watch.start.y, length, watch.state));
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
void Visit(Driver& driver, DragonPlayer& dragon, Vec3 at, Duration length, const std::function<void(float)>& each) {
    const Ptr<DragonMotion> motion = dragon.GetComponent<DragonMotion>();
    constexpr float approach = 45.f;
    constexpr int approachFrames = 45;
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

/// What is taken at a touch stands still until the dragon comes for it: the dragon touches each that is out.
int TouchCollectibles(Driver& driver, DragonPlayer& dragon, Tally& tally) {
    int touched = 0;
    for (auto& [key, watch] : tally.watched) {
        if (!watch.collectible || watch.touched || !watch.entity || !watch.entity->object().activeInHierarchy())
            continue;
        watch.touched = true;
        ++touched;
        const Ref<Entity> entity = watch.entity;
        const bool taken = driver.RunUntil(
            [&] {
                if (!entity || !entity->object().activeInHierarchy() || entity->machine()->IsDead()) return true;
                dragon.GetComponent<DragonMotion>()->MoveToSpawnPosition(entity->transform().position());
                HoldDragon(dragon);
                return false;
            },
            Duration{.seconds = 2});
        if (!taken)
            tally.faults.push_back(fmt::format("{} at ({:.1f}, {:.1f}) is not taken at a touch", watch.name,
                                               watch.start.x, watch.start.y));
    }
    return touched;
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
    std::set<const ISpawner*> worked;
    int touched = 0;
    for (const Ref<ISpawner>& spawner : spawners) {
        if (!spawner) continue;
        Visit(driver, dragon, Beside(spawner->homePosition()), length, [&](float delta) {
            Watch(tally, delta, seconds);
            for (const Ref<ISpawner>& each : spawners) {
                const auto* abstract = dynamic_cast<const AbstractSpawner*>(each.get());
                if (!abstract || abstract->entitiesSpawned() > 0 || abstract->entitiesAlive() > 0 ||
                    abstract->entitiesKilled() > 0)
                    worked.insert(each.get());
            }
        });
        touched += TouchCollectibles(driver, dragon, tally);
    }
    // Those that came out last are watched for as long as the others.
    driver.Run(length, [&] {
        HoldDragon(dragon);
        Watch(tally, 1.f / 30.f, seconds);
    });
    std::string kinds;
    for (const auto& [name, count] : tally.kinds) kinds += fmt::format(" {} x{}", name, count);
    fmt::print("census: {} spawners, {} creatures of {} kinds ({} touched):{}\n", spawners.size(), tally.watched.size(),
               tally.kinds.size(), touched, kinds);
    std::vector<std::string> idle;
    for (const Ref<ISpawner>& spawner : spawners)
        if (spawner && !worked.contains(spawner.get())) idle.push_back(spawner->object().name());
    if (!idle.empty()) fmt::print("census: nothing came out at {}\n", Strings::Join(idle, ", "));
    for (const std::string& still : tally.stillSeen)
        fmt::print("census: {} stands still, as it should: {}\n", still, StillKinds()[still]);
    if (!tally.faults.empty()) {
        std::string all;
        for (const std::string& fault : tally.faults) all += "\n    " + fault;
        Fail("{} of {} creatures are wrong:{}", tally.faults.size(), tally.watched.size(), all);
    }
    if (tally.watched.empty()) Fail("no spawner brought anything out");
}

/// `census hazards [for LENGTH]`: the dragon waits in each hazard of the area until it is hurt.
void CensusHazards(Driver& driver, Arguments& arguments) {
    const Duration length = arguments.Take("for") ? arguments.Length() : Duration{.seconds = 12};
    DragonPlayer& dragon = Dragon();
    std::vector<std::string> faults;
    int count = 0;
    for (AmbientHazard* hazard : Scenes::FindComponents<AmbientHazard>()) {
        if (!hazard->object().activeInHierarchy()) continue;
        ++count;
        bool hurt = false;
        const float before = dragon.health();
        dragon.GetComponent<DragonMotion>()->MoveToSpawnPosition(hazard->transform().position());
        const bool came = driver.RunUntil(
            [&] {
                hurt = hurt || dragon.health() < before;
                if (hurt) return true;
                dragon.GetComponent<DragonMotion>()->MoveToSpawnPosition(hazard->transform().position());
                return false;
            },
            length);
        HoldDragon(dragon);
        if (!came)
            faults.push_back(fmt::format("{} at ({:.1f}, {:.1f})", hazard->object().name(),
                                         hazard->transform().position().x, hazard->transform().position().y));
    }
    fmt::print("census: {} hazards\n", count);
    if (!faults.empty()) Fail("these hazards never hurt a dragon in them: {}", Strings::Join(faults, "; "));
}

/// `census collectibles`: the dragon touches each collectible of the area that its tier may take.
void CensusCollectibles(Driver& driver, Arguments&) {
    DragonPlayer& dragon = Dragon();
    std::vector<std::string> faults;
    int count = 0;
    for (Collectible* collectible : Scenes::FindComponents<Collectible>()) {
        if (!collectible->object().activeInHierarchy() || collectible->collected()) continue;
        if (!collectible->Admits(dragon.tier())) continue;
        ++count;
        const bool taken = driver.RunUntil(
            [&] {
                dragon.GetComponent<DragonMotion>()->MoveToSpawnPosition(collectible->transform().position());
                return collectible->collected();
            },
            Duration{.seconds = 2});
        if (!taken) faults.push_back(collectible->object().name());
    }
    fmt::print("census: {} collectibles\n", count);
    if (!faults.empty()) Fail("these were not taken: {}", Strings::Join(faults, ", "));
}

/// `census still TEMPLATE "REASON"`: a kind that may stand still through the census.
void CensusStill(Driver&, Arguments& arguments) {
    const std::string name = arguments.Word();
    StillKinds()[name] = arguments.Word();
}

}  // namespace

DRIVE_COMMAND("census creatures", "[for LENGTH]", CensusCreatures)
DRIVE_COMMAND("census hazards", "[for LENGTH]", CensusHazards)
DRIVE_COMMAND("census collectibles", "", CensusCollectibles)
DRIVE_COMMAND("census still", "TEMPLATE REASON", CensusStill)

}  // namespace drive
