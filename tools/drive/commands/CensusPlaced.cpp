// A census of what the levels place for the dragon to meet beside their creatures, hazards and devices. A fire trap's
// crystal, rammed, breaks and turns its nozzles aside one after the other, holding their fire off while they turn
// back, and grows again after its time; the cave's boulder rolls to and fro in its hollow; a soft mushroom's cap dents
// where the dragon leaves it and springs back; the backdrop's finches come out behind the plane of play and fly; a
// windmill turns and the wisp drifts along its track. What only has to be seen is listed with the reason. On the bonus
// course the camera draws back over the hollow while the dragon is in it, and the rock ball's dust follows it as it
// rolls, bursts where it stops, and the safe area lifts the fog once. Each run may begin at any of the level's spawn
// points: the dragon must come in there, in its area.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "drive/Driver.h"
#include "drive/Steering.h"
#include "drive/commands/Census.h"
#include "engine/animation/Animator.h"
#include "engine/base/Strings.h"
#include "engine/base/Time.h"
#include "engine/base/Trackable.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scenes.h"
#include "game/app/InstanceManager.h"
#include "game/app/run/LevelManager.h"
#include "game/bosses/bonus/BonusSetPieces.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/Messenger.h"
#include "game/devtools/DebugSettings.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/motion/DragonMotion.h"
#include "game/fire/DragonBreathBehaviour.h"
#include "game/fx/camera/GameCamera.h"
#include "game/fx/rendering/LevelEffects.h"
#include "game/world/decorations/BreakableBehaviour.h"
#include "game/world/hazards/AmbientHazard.h"
#include "game/world/hazards/FireTrap.h"
#include "game/world/hazards/HazzardTrigger.h"
#include "game/world/motion/MotionComponents.h"
#include "game/world/spatial/Patrol.h"
#include "game/world/spawners/SpawnerBg.h"
#include "game/world/spawners/SpawnerManager.h"
#include "game/world/triggers/SmallTriggers.h"

namespace drive {
namespace {

using namespace census;

bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f;
}

// ---- Fire traps ----

/// What the HUD is told of the traps: the seconds for which a broken switch holds its fire off.
struct TrapNews : Trackable {
    TrapNews() {
        Messenger::AddListener<MessengerEvents::BONUS_LASER_TRAP>(
            {this, [this](int seconds) { told.push_back(seconds); }});
    }
    std::vector<int> told;
};

/// A fire trap's crystal, rammed, breaks and goes; the HUD is told for how long; its nozzles turn aside one after the
/// other at its delay, their fire held off while they turn back; its glow fades to green. Once its respawn time has
/// passed since the last nozzle opened it stands again, glowing red, and every nozzle is armed again.
void TryFireTrap(Driver& driver, DragonPlayer& dragon, fireTrapDeactivation& trap, Findings& findings) {
    const Ref<fireTrapDeactivation> held = &trap;
    const std::string name = Placed(trap);
    const Vec3 at = trap.transform().position();
    const size_t before = findings.faults.size();
    BreakableBehaviour* crystal = trap.breakableTrigger();
    if (!crystal) return findings.Fault(name, at, "it has no crystal for the dragon to break");
    if (trap.emitters().empty()) return findings.Fault(name, at, "it has no nozzles to turn aside");
    const Ref<BreakableBehaviour> switchHeld = crystal;
    const Vec3 crystalAt = crystal->transform().position() + Vec3{0.f, 0.6f, 0.f};
    const Vec3 runUp = crystalAt + Vec3{-9.f, 0.3f, 0.f};
    HoldAt(driver, dragon, runUp, Duration{.seconds = 1});
    if (trap.state() != fireTrapDeactivation::State::IDLE || !crystal->object().activeInHierarchy())
        return findings.Fault(name, at, "its crystal was broken before the dragon came");
    if (!Near(trap.glow(), trap.colorRed())) findings.Fault(name, at, "its armed crystal does not glow red");
    std::vector<Ref<fireTrap>> nozzles = trap.emitters();
    for (const Ref<fireTrap>& nozzle : nozzles)
        if (!nozzle || nozzle->state() != fireTrap::State::IDLE)
            return findings.Fault(name, at, "a nozzle was turned aside before the dragon came");

    TrapNews news;
    std::vector<double> opened(nozzles.size(), -1.0);
    double brokenAt = -1.0;
    // The frame in which a nozzle turns aside its fire may still be out; from the next on it is held off.
    std::vector<int> burning(nozzles.size(), 0);
    const auto watch = [&] {
        if (!held) return;
        if (brokenAt < 0.0 && switchHeld && !switchHeld->object().activeSelf()) brokenAt = Time::Now();
        for (size_t i = 0; i < nozzles.size(); ++i) {
            if (!nozzles[i]) continue;
            if (opened[i] < 0.0 && nozzles[i]->state() != fireTrap::State::IDLE) opened[i] = Time::Now();
            if (nozzles[i]->state() == fireTrap::State::OPENING && nozzles[i]->hazard() &&
                nozzles[i]->hazard()->GetState() != AmbientHazard::State::IDLE)
                ++burning[i];
        }
    };
    // Up to three rams, as a player tries again when the first glances off.
    for (int ram = 0; ram < 3 && brokenAt < 0.0; ++ram) {
        Steer(driver, dragon, runUp, crystalAt, Duration{.seconds = 1.2}, true, [&] {
            watch();
            return brokenAt >= 0.0;
        });
        HoldAt(driver, dragon, runUp, Duration{.seconds = 0.2}, watch);
    }
    if (!held || !switchHeld) return findings.Fault(name, at, "it was gone after the rams");
    if (brokenAt < 0.0)
        return findings.Fault(name, at,
                              fmt::format("three boosted rams into its crystal at {} never broke it ({} hits left)",
                                          At(crystalAt), switchHeld->remainingHits()));
    const float last = trap.delay() * static_cast<float>(nozzles.size() - 1);
    (void)HoldUntil(
        driver, dragon, runUp,
        [&] {
            watch();
            return held && held->state() == fireTrapDeactivation::State::DISABLED;
        },
        Duration{.seconds = last + nozzles.front()->time() + 2.0});
    if (!held) return findings.Fault(name, at, "it was gone while its nozzles turned");
    for (size_t i = 0; i < nozzles.size(); ++i) {
        if (opened[i] < 0.0)
            return findings.Fault(name, at,
                                  fmt::format("its crystal broke, yet its nozzle {} never turned aside", i + 1));
        const double after = opened[i] - opened.front();
        if (std::abs(after - trap.delay() * static_cast<float>(i)) > 0.1)
            findings.Fault(name, at,
                           fmt::format("its nozzle {} turned aside {:.2f} s after the first, not {:.2f}", i + 1, after,
                                       trap.delay() * static_cast<float>(i)));
    }
    for (size_t i = 0; i < nozzles.size(); ++i)
        if (burning[i] > 1)
            findings.Fault(
                name, at,
                fmt::format("its nozzle {} threw its fire for {} frames while it turned back", i + 1, burning[i]));
    const int seconds = static_cast<int>(std::nearbyint(nozzles.front()->time()));
    if (news.told != std::vector<int>{seconds})
        findings.Fault(name, at,
                       fmt::format("the HUD was told {} times of it, not once of its {} s", news.told.size(), seconds));
    if (held->state() != fireTrapDeactivation::State::DISABLED)
        findings.Fault(name, at, "its first nozzle is open again, yet the trap is still at work");
    if (!Near(held->glow(), held->colorGreen()))
        findings.Fault(name, at, "its crystal's glow did not fade to green as it broke");
    if (switchHeld->object().activeSelf()) findings.Fault(name, at, "its crystal stands again at once");
    // Its respawn time runs from the last nozzle's turn.
    const double due = opened.back() + trap.delay() + held->respawnTime();
    const bool back = HoldUntil(
        driver, dragon, runUp, [&] { return !held || !switchHeld || switchHeld->object().activeSelf(); },
        Duration{.seconds = due - Time::Now() + 1.0});
    if (!held || !switchHeld) return findings.Fault(name, at, "it was gone while its crystal grew again");
    if (!back)
        return findings.Fault(
            name, at,
            fmt::format("its crystal never stood again in the {:.0f} s of its respawn time", held->respawnTime()));
    if (std::abs(Time::Now() - due) > 0.2)
        findings.Fault(name, at,
                       fmt::format("its crystal stood again {:.1f} s after its last nozzle turned, not {:.1f}",
                                   Time::Now() - opened.back(), trap.delay() + held->respawnTime()));
    HoldAt(driver, dragon, runUp, Duration{.seconds = held->fadeDuration() + 0.2});
    if (held->state() != fireTrapDeactivation::State::IDLE) findings.Fault(name, at, "its crystal stands, not armed");
    for (const Ref<fireTrap>& nozzle : nozzles)
        if (nozzle && nozzle->state() != fireTrap::State::IDLE)
            findings.Fault(name, at, "its crystal stands again, yet a nozzle is still turned aside");
    if (!Near(held->glow(), held->colorRed())) findings.Fault(name, at, "its crystal stands again, not glowing red");
    if (findings.faults.size() == before)
        findings.done.push_back(fmt::format(
            "{}'s crystal broke at a ram: its {} nozzles turned aside {:.1f} s apart, the HUD was told of {} s, and it "
            "stood again {:.1f} s later",
            name, nozzles.size(), trap.delay(), seconds, held->respawnTime()));
}

// ---- Boulders ----

/// Lifted clear of the ground and let go, a boulder is turned by its roll torque alone: its spin about z gains the
/// torque every second, the way that it is set, whatever its mass. In its hollow the pull of its weight hides that, as
/// it rolls to and fro much the same without it. It is put back as it was, rolling on.
/// The spin that it gained each second.
float TrySpin(Driver& driver, DragonPlayer& dragon, RollingRock& rock, RigidBody& body, Findings& findings) {
    const Ref<RollingRock> held = &rock;
    const Ref<RigidBody> heldBody = &body;
    const std::string name = Placed(rock);
    const Vec3 was = rock.transform().position();
    const Quat turned = rock.transform().rotation();
    const Vec3 going = body.velocity();
    const Vec3 spinning = body.angularVelocity();
    // Out of the way of the dragon, which hovers beside it, and of the ground below.
    HoldAt(driver, dragon, Beside(was) + Vec3{-6.f, 2.f, 0.f}, Duration{.frames = 1});
    if (!held || !heldBody) {
        findings.Fault(name, was, "it went as the dragon stepped aside");
        return 0.f;
    }
    rock.transform().setPosition(was + Vec3{0.f, 1.2f, 0.f});
    body.setVelocity(Vec3::zero);
    body.setAngularVelocity(Vec3::zero);
    const double from = Time::Now();
    float spin = 0.f;
    double after = 0.0;
    // Two frames of its fall, before it comes down onto the ground again.
    HoldAt(driver, dragon, Beside(was) + Vec3{-6.f, 2.f, 0.f}, Duration{.frames = 2}, [&] {
        if (!heldBody) return;
        spin = heldBody->angularVelocity().z;
        after = Time::Now() - from;
    });
    if (!held || !heldBody) {
        findings.Fault(name, was, "it went while it fell");
        return 0.f;
    }
    rock.transform().setPosition(was);
    rock.transform().setRotation(turned);
    body.setVelocity(going);
    body.setAngularVelocity(spinning);
    const float rate = after > 0.0 ? spin / static_cast<float>(after) : 0.f;
    if (std::abs(rate - rock.torque()) > 0.1f * std::abs(rock.torque()) + 0.05f)
        findings.Fault(name, was,
                       fmt::format("let go in the air, its spin about z gained {:.2f} each second, not its roll "
                                   "torque of {:.2f}",
                                   rate, rock.torque()));
    return rate;
}

/// A boulder rolls for ever one way: down into its hollow, up the far side and back, never leaving the hollow.
void TryBoulder(Driver& driver, DragonPlayer& dragon, RollingRock& rock, Findings& findings) {
    const Ref<RollingRock> held = &rock;
    const std::string name = Placed(rock);
    const Vec3 start = rock.transform().position();
    const Ptr<RigidBody> body = rock.GetComponent<RigidBody>();
    if (!body) return findings.Fault(name, start, "it has no body for its torque to roll");
    const size_t before = findings.faults.size();
    HoldAt(driver, dragon, Beside(start) + Vec3{0.f, 2.f, 0.f}, Duration{.frames = 2});
    float west = start.x;
    float east = start.x;
    float low = start.y;
    float high = start.y;
    int turns = 0;
    float lastX = start.x;
    int heading = 0;
    float rolled = 0.f;
    const Quat turn = rock.transform().rotation();
    HoldAt(driver, dragon, Beside(start) + Vec3{0.f, 2.f, 0.f}, Duration{.seconds = 12}, [&] {
        if (!held) return;
        const Vec3 at = held->transform().position();
        west = std::min(west, at.x);
        east = std::max(east, at.x);
        low = std::min(low, at.y);
        high = std::max(high, at.y);
        const float step = at.x - lastX;
        if (std::abs(step) > 0.01f) {
            const int way = step > 0.f ? 1 : -1;
            if (heading != 0 && way != heading) ++turns;
            heading = way;
        }
        rolled = std::max(rolled, Quat::Angle(turn, held->transform().rotation()));
        lastX = at.x;
    });
    if (!held) return findings.Fault(name, start, "it went out of the level");
    if (east - west < 3.f)
        return findings.Fault(name, start,
                              fmt::format("it moved only {:.1f} units in 12 s: it does not roll", east - west));
    if (turns == 0) findings.Fault(name, start, "it ran off one way in 12 s and never came back through its hollow");
    if (rolled < 30.f) findings.Fault(name, start, "it slides, never turning as it rolls");
    if (east - west > 60.f || high - low > 15.f)
        findings.Fault(name, start,
                       fmt::format("it left its hollow: it went from x {:.1f} to {:.1f} and y {:.1f} to {:.1f}", west,
                                   east, low, high));
    const float spin = TrySpin(driver, dragon, rock, *body, findings);
    if (findings.faults.size() == before)
        findings.done.push_back(fmt::format(
            "{} rolled to and fro between x {:.1f} and {:.1f}, turning back {} times, and let go in the air its "
            "torque spun it up by {:.2f} each second",
            name, west, east, turns, spin));
}

// ---- Soft mushrooms ----

/// The dragon flies up through a soft mushroom's cap: where it leaves the cap a dent comes, swells and goes, leaving
/// the cap as it was.
void TryMushroom(Driver& driver, DragonPlayer& dragon, DeformableMesh& cap, Findings& findings) {
    const Ref<DeformableMesh> held = &cap;
    const std::string name = Placed(cap);
    const Vec3 at = cap.transform().position();
    const Ptr<Collider> volume = cap.GetComponent<Collider>();
    if (!volume) return findings.Fault(name, at, "it has no cap for the dragon to fly through");
    const size_t before = findings.faults.size();
    const Bounds bounds = volume->bounds();
    HoldAt(driver, dragon, {bounds.min().x - 6.f, bounds.center.y, 0.f}, Duration{.frames = 3});
    if (!held) return findings.Fault(name, at, "it went as the dragon came");
    // What else leaves its cap, such as the mine's wagons, dents it too: a dent is judged against its rest shape.
    const std::vector<Vec3> rest = cap.restVertices();
    if (rest.empty()) return findings.Fault(name, at, "its cap has no mesh to dent");
    float deepest = 0.f;
    const auto dent = [&] {
        if (!held) return;
        const std::vector<Vec3>& now = held->vertices();
        for (size_t i = 0; i < now.size() && i < rest.size(); ++i)
            deepest = std::max(deepest, (now[i] - rest[i]).length());
    };
    // Through the cap from the west, as a player flies along the cave floor.
    const Vec3 west{bounds.min().x - 4.f, bounds.center.y, 0.f};
    const Vec3 east{bounds.max().x + 4.f, bounds.center.y, 0.f};
    Steer(driver, dragon, west, east + Vec3{4.f, 0.f, 0.f}, Duration{.seconds = 2}, false, [&] {
        dent();
        return dragon.transform().position().x > east.x;
    });
    HoldAt(driver, dragon, east, Duration{.seconds = 0.4}, dent);
    if (!held) return findings.Fault(name, at, "it went as the dragon flew through it");
    if (deepest < 0.02f)
        return findings.Fault(name, at,
                              fmt::format("its cap never dented as the dragon flew through it from {} to {}", At(west),
                                          At(dragon.transform().position())));
    // Back to its rest shape, the dragon gone on out of its reach.
    float left = 0.f;
    const bool sprang = HoldUntil(
        driver, dragon, east + Vec3{16.f, 0.f, 0.f},
        [&] {
            left = 0.f;
            for (size_t i = 0; held && i < rest.size() && i < held->vertices().size(); ++i)
                left = std::max(left, (held->vertices()[i] - rest[i]).length());
            return !held || left <= 0.001f;
        },
        Duration{.seconds = 4});
    if (!held) return findings.Fault(name, at, "it went after the dragon flew through it");
    if (!sprang)
        return findings.Fault(name, at,
                              fmt::format("its cap never sprang back in 4 s: a dent of {:.3f} is left", left));
    if (findings.faults.size() == before)
        findings.done.push_back(
            fmt::format("{}'s cap dented {:.2f} as the dragon flew through it, and sprang back", name, deepest));
}

// ---- Backdrop flocks ----

/// A backdrop spawner brings out a flock of its size behind the plane of play once the camera comes near it; each
/// of them flies.
void TryBackdrop(Driver& driver, DragonPlayer& dragon, SpawnerBg& spawner, Findings& findings) {
    const Ref<SpawnerBg> held = &spawner;
    const std::string name = spawner.object().name();
    const Vec3 at = spawner.transform().position();
    const std::string kind = spawner.GetTemplateList().front();
    const size_t before = findings.faults.size();
    // Its flock: those of its kind about it, in the camera's sight, while it has some out.
    const auto flock = [&] {
        std::vector<Ref<EntityBg>> out;
        if (!held || held->entitiesAlive() == 0) return out;
        for (EntityBg* entity : Scenes::FindComponents<EntityBg>())
            if (entity->object().activeInHierarchy() && TemplateOf(entity->object()) == kind &&
                std::abs(entity->transform().position().x - at.x) < 45.f)
                out.emplace_back(entity);
        return out;
    };
    Visit(driver, dragon, {at.x, at.y, 0.f}, Duration{.seconds = 0.5}, [](float) {});
    std::vector<Ref<EntityBg>> birds;
    (void)HoldUntil(
        driver, dragon, {at.x, at.y, 0.f},
        [&] {
            birds = flock();
            return !birds.empty();
        },
        Duration{.seconds = 8});
    if (!held) return findings.Fault(name, at, "it went as the dragon came");
    if (birds.empty())
        return findings.Fault(
            name, at,
            fmt::format("no {} came out as the dragon came by ({} out, {} brought out, {} killed, {})", kind,
                        held->entitiesAlive(), held->entitiesSpawned(), held->entitiesKilled(),
                        held->CanRespawn() ? "free to bring more" : "waiting"));
    std::map<const EntityBg*, Vec3> from;
    for (const Ref<EntityBg>& bird : birds) from[bird.get()] = bird->transform().position();
    HoldAt(driver, dragon, {at.x, at.y, 0.f}, Duration{.seconds = 2});
    int still = 0;
    float nearest = 1e9f;
    for (const Ref<EntityBg>& bird : birds) {
        if (!bird || !bird->object().activeInHierarchy()) continue;
        if ((bird->transform().position() - from[bird.get()]).length() < 0.5f) ++still;
        nearest = std::min(nearest, bird->transform().position().z);
    }
    // One may hover a moment, or be out of sight, and so not be moved on; a flock that hangs in the air is a fault.
    if (still * 2 > static_cast<int>(birds.size()))
        findings.Fault(name, at, fmt::format("{} of its {} {} hang still in the air", still, birds.size(), kind));
    if (nearest < 5.f)
        findings.Fault(name, at,
                       fmt::format("a {} flies at depth {:.1f}, in the plane of play, not behind it", kind, nearest));
    if (findings.faults.size() == before)
        findings.done.push_back(fmt::format("{} has {} out, and the {} of its kind behind the plane of play each fly",
                                            name, held->entitiesAlive(), birds.size()));
}

// ---- Decoration ----

bool Named(const SceneObject& object, std::string_view name, bool numbered = false) {
    const std::string& own = object.name();
    if (own == name) return true;
    if (!numbered || !own.starts_with(name) || own.size() == name.size()) return false;
    return std::all_of(own.begin() + static_cast<long>(name.size()), own.end(), [](char c) { return std::isdigit(c); });
}

/// Whether the object is the one of that name that the level places under its parent of that name.
bool NamedUnder(const SceneObject& object, std::string_view name, std::string_view parent) {
    const Ptr<SceneObject> above = object.parent();
    return object.name() == name && above && above->name() == parent;
}

/// The scenery that only has to be seen, by what it is placed as, and why.
struct Shown {
    const char* kind;
    const char* reason;
    std::function<bool(const SceneObject&)> is;
};

const std::vector<Shown>& Scenery() {
    static const std::vector<Shown> shown = {
        {"crystal glint", "a crystal of the cave only glints", [](const SceneObject& o) { return Named(o, "Glint"); }},
        {"eyebloom", "an eyebloom is rooted; its bulb only follows the wisp",
         [](const SceneObject& o) { return Named(o, "Eyebloom", true); }},
        {"petal gust", "the petal gust blows once, as the run begins, whoever is near",
         [](const SceneObject& o) { return Named(o, "PetalGust"); }},
        {"lava pool", "a lava pool only bubbles and bursts; it hurts nothing",
         [](const SceneObject& o) { return o.GetComponent<LavaFXController>() != nullptr; }},
        {"New Year lanterns", "the New Year lanterns hang only in their season",
         [](const SceneObject& o) { return Named(o, "NewYear"); }},
    };
    return shown;
}

/// Whether something of the object turns within the time, the dragon looking on from beside it.
float Turning(Driver& driver, DragonPlayer& dragon, SceneObject& object, Duration length) {
    std::map<const Transform*, Quat> before;
    for (Transform* part : object.GetComponentsInChildren<Transform>(true)) before[part] = part->localRotation();
    const Vec3 at = object.transform().position();
    HoldAt(driver, dragon, Beside({at.x, at.y, 0.f}) + Vec3{0.f, 4.f, 0.f}, length);
    float most = 0.f;
    for (Transform* part : object.GetComponentsInChildren<Transform>(true))
        if (const auto found = before.find(part); found != before.end())
            most = std::max(most, Quat::Angle(found->second, part->localRotation()));
    return most;
}

/// How far the object goes within the time, the dragon looking on from beside it.
float Going(Driver& driver, DragonPlayer& dragon, const Transform& moving, Duration length) {
    const Vec3 at = moving.position();
    float most = 0.f;
    HoldAt(driver, dragon, Beside({at.x, at.y, 0.f}) + Vec3{0.f, 3.f, 0.f}, length,
           [&] { most = std::max(most, (moving.position() - at).length()); });
    return most;
}

void TryWindmill(Driver& driver, DragonPlayer& dragon, SceneObject& mill, Findings& findings) {
    const float turned = Turning(driver, dragon, mill, Duration{.seconds = 1.5});
    if (turned < 5.f)
        return findings.Fault(mill.name(), mill.transform().position(),
                              "its sails stand still while the dragon looks on for 1.5 s");
    findings.done.push_back(fmt::format("{} turned its sails {:.0f} degrees in 1.5 s", mill.name(), turned));
}

void TryRunningWisp(Driver& driver, DragonPlayer& dragon, SceneObject& wisp, Findings& findings) {
    const float went = Going(driver, dragon, wisp.transform(), Duration{.seconds = 3});
    if (went < 1.f)
        return findings.Fault(wisp.name(), wisp.transform().position(),
                              "it hangs where it is and never drifts along its track");
    findings.done.push_back(fmt::format("the wisp drifted {:.1f} along its track in 3 s", went));
}

void TryFarmhand(Driver& driver, DragonPlayer& dragon, SceneObject& farmhand, Findings& findings) {
    const float went = Going(driver, dragon, farmhand.transform(), Duration{.seconds = 10});
    if (went < 0.5f)
        return findings.Fault(farmhand.name(), farmhand.transform().position(),
                              "he stands where he is for 10 s and never walks his round");
    findings.done.push_back(fmt::format("the farmhand walked {:.1f} of his round in 10 s", went));
}

// ---- The wonders of the caves and the sky, and the grass ----

/// The highest and lowest that a value reached while it was watched, and when.
struct Extremes {
    float top = -std::numeric_limits<float>::infinity();
    float bottom = std::numeric_limits<float>::infinity();
    double topAt = 0.0;
    double bottomAt = 0.0;
    void Add(float value) {
        if (value > top) {
            top = value;
            topAt = Time::Now();
        }
        if (value < bottom) {
            bottom = value;
            bottomAt = Time::Now();
        }
    }
    /// The time from one end to the other: half the period of a swing watched for a little more than its period.
    double half() const { return std::abs(topAt - bottomAt); }
};

/// Holds the dragon beside the thing for so long, calling `each` every frame.
void LookOn(Driver& driver, DragonPlayer& dragon, const SceneObject& thing, Duration length,
            const std::function<void()>& each) {
    const Vec3 at = thing.transform().position();
    HoldAt(driver, dragon, Beside({at.x, at.y, 0.f}) + Vec3{0.f, 3.f, 0.f}, length, each);
}

/// The spinning crystal turns about the axis of its speed, by its speed every second.
void TrySpinningCrystal(Driver& driver, DragonPlayer& dragon, SceneObject& crystal, Findings& findings) {
    const Ptr<RotationMotion> spin = crystal.GetComponent<RotationMotion>();
    const Vec3 at = crystal.transform().position();
    const float rate = spin->rotationSpeed().length();
    if (rate <= 0.f) return findings.Fault(crystal.name(), at, "it is set to spin at no speed");
    const Vec3 axis = spin->rotationSpeed() / rate;
    const Transform& turning = crystal.transform();
    Quat last = turning.localRotation();
    float turned = 0.f;
    float offAxis = 0.f;
    const double from = Time::Now();
    LookOn(driver, dragon, crystal, Duration{.seconds = 2}, [&] {
        const Quat now = turning.localRotation();
        float degrees = 0.f;
        Vec3 about;
        (now * last.inverse()).ToAngleAxis(degrees, about);
        if (degrees > 180.f) degrees -= 360.f;
        if (std::abs(degrees) > 0.1f) {
            const float along = Vec3::Dot(about, axis);
            offAxis = std::max(offAxis, 1.f - std::abs(along));
            turned += along < 0.f ? -degrees : degrees;
        }
        last = now;
    });
    const float due = rate * static_cast<float>(Time::Now() - from);
    if (std::abs(turned - due) > 0.02f * due + 1.f)
        return findings.Fault(crystal.name(), at,
                              fmt::format("it turned {:.0f} degrees in {:.1f} s, not {:.0f} at its {:.0f} a second",
                                          turned, Time::Now() - from, due, rate));
    if (offAxis > 0.01f) return findings.Fault(crystal.name(), at, "it tumbles off the axis of its spin");
    findings.done.push_back(fmt::format("{} spun {:.0f} degrees in {:.1f} s about its axis, at its {:.0f} a second",
                                        crystal.name(), turned, Time::Now() - from, rate));
}

/// The pendant swings about z alone, as far to either side as its limit, once every 2 pi over its speed seconds.
void TryPendant(Driver& driver, DragonPlayer& dragon, SceneObject& pendant, Findings& findings) {
    const Ptr<Swinging> swing = pendant.GetComponent<Swinging>();
    const Vec3 at = pendant.transform().position();
    if (swing->speed() <= 0.f) return findings.Fault(pendant.name(), at, "it is set to swing at no speed");
    const double period = 2.0 * std::numbers::pi / swing->speed();
    Extremes angle;
    float tilted = 0.f;
    LookOn(driver, dragon, pendant, Duration{.seconds = period + 0.3}, [&] {
        Quat q = pendant.transform().rotation();
        if (q.w < 0.f) q = Quat{-q.x, -q.y, -q.z, -q.w};
        tilted = std::max({tilted, std::abs(q.x), std::abs(q.y)});
        angle.Add(2.f * std::atan2(q.z, q.w) * 180.f / std::numbers::pi_v<float>);
    });
    const float limit = swing->rotationLimit();
    if (tilted > 0.01f) return findings.Fault(pendant.name(), at, "it swings out of the plane of play, not about z");
    if (std::abs(angle.top - limit) > 0.5f || std::abs(angle.bottom + limit) > 0.5f)
        return findings.Fault(pendant.name(), at,
                              fmt::format("it swung from {:.1f} to {:.1f} degrees, not {:.0f} to either side",
                                          angle.bottom, angle.top, limit));
    if (std::abs(angle.half() - period / 2.0) > 0.1)
        return findings.Fault(
            pendant.name(), at,
            fmt::format("it swung from one side to the other in {:.2f} s, not {:.2f}", angle.half(), period / 2.0));
    findings.done.push_back(fmt::format("{} swung {:.1f} degrees to either side, once every {:.2f} s", pendant.name(),
                                        limit, 2.0 * angle.half()));
}

/// The wisp traces its figure of eight about where it started: 1.1414 times its size to either side, turning on its
/// right loop as its clock runs on, and round it all once every 2 pi over its time scale seconds.
void TryFigureOfEight(Driver& driver, DragonPlayer& dragon, SceneObject& wisp, Findings& findings) {
    const Ptr<InfiniteCurveMotion> curve = wisp.GetComponent<InfiniteCurveMotion>();
    const Vec3 at = wisp.transform().position();
    if (curve->timeScale() <= 0.f) return findings.Fault(wisp.name(), at, "its clock is set to run at no speed");
    const float c = curve->a() * 1.1414f;
    const double period = 2.0 * std::numbers::pi / curve->timeScale();
    const Vec3 origin = curve->origin();
    Extremes across;
    float off = 0.f;
    float strayed = 0.f;
    float swept = 0.f;  // twice the area that it sweeps on its right loop, anticlockwise above 0
    Vec3 last = wisp.transform().localPosition() - origin;
    LookOn(driver, dragon, wisp, Duration{.seconds = period + 0.3}, [&] {
        const Vec3 p = wisp.transform().localPosition() - origin;
        const float r2 = p.x * p.x + p.y * p.y;
        off = std::max(off, std::abs(r2 * r2 - c * c * (p.x * p.x - p.y * p.y)) / (c * c * c * c));
        strayed = std::max(strayed, std::abs(p.z));
        if (p.x > 0.f && last.x > 0.f) swept += last.x * p.y - last.y * p.x;
        across.Add(p.x);
        last = p;
    });
    if (off > 0.02f || strayed > 0.01f)
        return findings.Fault(wisp.name(), at,
                              fmt::format("it strays {:.3f} off its figure of eight of {:.2f} to either side", off, c));
    if (std::abs(across.top - c) > 0.02f * c || std::abs(across.bottom + c) > 0.02f * c)
        return findings.Fault(wisp.name(), at,
                              fmt::format("it went from {:.2f} to {:.2f} across, not {:.2f} to either side",
                                          across.bottom, across.top, c));
    if (std::abs(across.half() - period / 2.0) > 0.1)
        return findings.Fault(
            wisp.name(), at,
            fmt::format("it went from one end to the other in {:.2f} s, not {:.2f}", across.half(), period / 2.0));
    if (swept <= 0.f) return findings.Fault(wisp.name(), at, "it goes round its figure of eight backwards");
    findings.done.push_back(
        fmt::format("{} traced its figure of eight {:.2f} to either side, round once every {:.2f} s", wisp.name(), c,
                    2.0 * across.half()));
}

/// A thing that sways along one axis about where it started, by the sine of its clock over its frequency: as far to
/// either side as its amplitude, once every 2 pi times its frequency seconds, the other axes as they are.
void TrySine(Driver& driver, DragonPlayer& dragon, SceneObject& thing, int axis, Vec3 origin, float amplitude,
             float frequency, Findings& findings) {
    const Vec3 at = thing.transform().position();
    if (frequency <= 0.f) return findings.Fault(thing.name(), at, "it is set to stand still");
    const double period = 2.0 * std::numbers::pi * frequency;
    Extremes along;
    float strayed = 0.f;
    LookOn(driver, dragon, thing, Duration{.seconds = period + 0.3}, [&] {
        Vec3 off = thing.transform().position() - origin;
        along.Add(off[axis]);
        off[axis] = 0.f;
        strayed = std::max(strayed, off.length());
    });
    const char* way = axis == 0 ? "from side to side" : "up and down";
    const float slack = std::max(0.02f * amplitude, 0.01f);
    if (strayed > 0.01f)
        return findings.Fault(thing.name(), at,
                              fmt::format("it strays {:.2f} off the line that it goes {} on", strayed, way));
    if (std::abs(along.top - amplitude) > slack || std::abs(along.bottom + amplitude) > slack)
        return findings.Fault(thing.name(), at,
                              fmt::format("it went {} from {:.2f} to {:.2f} about where it started, not {:.2f} to "
                                          "either side",
                                          way, along.bottom, along.top, amplitude));
    if (std::abs(along.half() - period / 2.0) > 0.1)
        return findings.Fault(thing.name(), at,
                              fmt::format("it went {} from one end to the other in {:.2f} s, not {:.2f}", way,
                                          along.half(), period / 2.0));
    findings.done.push_back(fmt::format("{} went {} {:.2f} to either side, once every {:.2f} s", thing.name(), way,
                                        amplitude, 2.0 * along.half()));
}

void TrySkyShard(Driver& driver, DragonPlayer& dragon, SceneObject& shard, Findings& findings) {
    const Ptr<VerticalMotion> bob = shard.GetComponent<VerticalMotion>();
    TrySine(driver, dragon, shard, 1, bob->originalPostion(), bob->amplitude(), bob->frequency(), findings);
}

void TryDriftingCloud(Driver& driver, DragonPlayer& dragon, SceneObject& cloud, Findings& findings) {
    const Ptr<HorizontalMotion_v2> drift = cloud.GetComponent<HorizontalMotion_v2>();
    TrySine(driver, dragon, cloud, 0, drift->originalPostion(), drift->amplitude(), drift->frequency(), findings);
}

/// The lean that a tuft of grass gives its shader.
std::vector<std::shared_ptr<Material>> Leaning(const SceneObject& tuft) {
    std::vector<std::shared_ptr<Material>> found;
    for (Renderer* renderer : tuft.GetComponentsInChildren<Renderer>())
        for (const std::shared_ptr<Material>& material : renderer->sharedMaterials())
            if (material && material->shader() &&
                material->shader()->displayName().ends_with(VegetationMovement::SHADER_SUFFIX))
                found.push_back(material);
    return found;
}

/// A tuft of grass that a boosting dragon has passed within its reach leans after it, and not before it has passed;
/// as the dragon goes on, the lean falls by a twentieth each frame. Its shader is given its own lean, and a tuft far
/// off stands.
void TryGrass(Driver& driver, DragonPlayer& dragon, SceneObject& tuft, Findings& findings) {
    const Ref<VegetationMovement> grass = tuft.GetComponent<VegetationMovement>().get();
    const Vec3 at = tuft.transform().position();
    const std::vector<std::shared_ptr<Material>> shaded = Leaning(tuft);
    if (shaded.empty()) return findings.Fault(tuft.name(), at, "it has no grass for its lean to bend");
    Ref<VegetationMovement> distant;
    for (VegetationMovement* other : Scenes::FindComponents<VegetationMovement>())
        if (!distant ||
            std::abs(other->transform().position().x - at.x) > std::abs(distant->transform().position().x - at.x))
            distant = other;
    const float y = at.y + 1.6f;
    // A lean left by an earlier pass only falls; what grows is the dragon's doing.
    float ahead = 0.f;
    float peak = 0.f;
    float unshaded = 0.f;
    float farLean = 0.f;
    float last = grass->displacement();
    float lastFar = distant ? distant->displacement() : 0.f;
    Steer(driver, dragon, {at.x - 7.f, y, 0.f}, {at.x + 8.f, y, 0.f}, Duration{.seconds = 2}, true, [&] {
        if (!grass) return true;
        const float lean = grass->displacement();
        if (dragon.transform().position().x < at.x - 0.1f) ahead = std::max(ahead, std::abs(lean) - std::abs(last));
        last = lean;
        peak = std::max(peak, lean);
        for (const std::shared_ptr<Material>& material : shaded)
            unshaded = std::max(unshaded, std::abs(material->GetFloat("_WindDiplacement") - lean));
        if (distant && distant != grass) {
            farLean = std::max(farLean, std::abs(distant->displacement()) - std::abs(lastFar));
            lastFar = distant->displacement();
        }
        return dragon.transform().position().x > at.x + 6.f;
    });
    if (!grass) return findings.Fault(tuft.name(), at, "it went as the dragon flew past it");
    // Out of its reach, and the thumbs lifted.
    const Vec3 beyond{at.x + 14.f, y, 0.f};
    HoldAt(driver, dragon, beyond, Duration{.frames = 1});
    const float left = grass->displacement();
    HoldAt(driver, dragon, beyond, Duration{.frames = 14});
    const float later = grass->displacement();
    if (ahead > 0.001f)
        return findings.Fault(
            tuft.name(), at,
            fmt::format("it leant {:.2f} more towards a boosting dragon that had not yet passed it", ahead));
    if (peak < 0.5f)
        return findings.Fault(tuft.name(), at,
                              fmt::format("a boosting dragon flew past it, yet it leant only {:.2f} after it", peak));
    if (unshaded > 0.001f)
        return findings.Fault(tuft.name(), at, fmt::format("its shader was told a lean {:.2f} off its own", unshaded));
    if (farLean > 0.001f)
        return findings.Fault(
            distant->object().name(), distant->transform().position(),
            fmt::format("it leant {:.2f} more as a dragon rushed past {}, far off", farLean, tuft.name()));
    const float due = left * std::pow(0.95f, 14.f);
    if (left < 0.05f || std::abs(later - due) > 0.02f)
        return findings.Fault(tuft.name(), at,
                              fmt::format("the dragon gone on, its lean fell from {:.2f} to {:.2f} in 14 frames, not "
                                          "to {:.2f}",
                                          left, later, due));
    findings.done.push_back(
        fmt::format("{} leant {:.2f} after a boosting dragon, not before, and halved its lean in 14 frames as it went "
                    "on",
                    tuft.name(), peak));
}

/// Scenery that moves by a behaviour of its own, found by the name that the level gives it: one that lacks the
/// behaviour has lost what its template or its place gives it.
struct Moving {
    const char* one;
    const char* many;
    std::function<bool(const SceneObject&)> named;
    std::function<bool(const SceneObject&)> moves;
    const char* lacking;
    void (*attempt)(Driver&, DragonPlayer&, SceneObject&, Findings&);
};

const std::vector<Moving>& MovingScenery() {
    static const std::vector<Moving> moving = {
        {"windmill", "windmills", [](const SceneObject& o) { return o.name().ends_with("Windmill"); },
         [](const SceneObject& o) { return o.GetComponent<Animator>() != nullptr; },
         "it has no animator to turn its sails", TryWindmill},
        {"wisp along a track", "wisps along a track",
         [](const SceneObject& o) { return NamedUnder(o, "Wisp", "Runner"); },
         [](const SceneObject& o) { return o.GetComponent<SplineMotion>() != nullptr; },
         "it has nothing to run it along its track", TryRunningWisp},
        {"farmhand", "farmhands", [](const SceneObject& o) { return Named(o, "Farmhand"); },
         [](const SceneObject& o) { return o.GetComponent<Patrol>() != nullptr; }, "he has no round to walk",
         TryFarmhand},
        {"tuft of tall grass", "tufts of tall grass", [](const SceneObject& o) { return Named(o, "Grass", true); },
         [](const SceneObject& o) { return o.GetComponent<VegetationMovement>() != nullptr; },
         "it has nothing to lean it after a boosting dragon", TryGrass},
        {"spinning crystal", "spinning crystals",
         [](const SceneObject& o) { return NamedUnder(o, "SpinningCrystal", "Wonders"); },
         [](const SceneObject& o) { return o.GetComponent<RotationMotion>() != nullptr; }, "it has nothing to spin it",
         TrySpinningCrystal},
        {"swinging pendant", "swinging pendants",
         [](const SceneObject& o) { return NamedUnder(o, "Pendant", "Wonders"); },
         [](const SceneObject& o) { return o.GetComponent<Swinging>() != nullptr; }, "it has nothing to swing it",
         TryPendant},
        {"figure-of-eight wisp", "figure-of-eight wisps",
         [](const SceneObject& o) { return NamedUnder(o, "Wisp", "Wonders"); },
         [](const SceneObject& o) { return o.GetComponent<InfiniteCurveMotion>() != nullptr; },
         "it has nothing to trace its figure of eight", TryFigureOfEight},
        {"bobbing sky shard", "bobbing sky shards",
         [](const SceneObject& o) { return NamedUnder(o, "SkyShard", "Wonders"); },
         [](const SceneObject& o) { return o.GetComponent<VerticalMotion>() != nullptr; }, "it has nothing to bob it",
         TrySkyShard},
        {"drifting cloud", "drifting clouds",
         [](const SceneObject& o) { return NamedUnder(o, "DriftingCloud", "Wonders"); },
         [](const SceneObject& o) { return o.GetComponent<HorizontalMotion_v2>() != nullptr; },
         "it has nothing to drift it", TryDriftingCloud},
    };
    return moving;
}

/// Every piece of moving scenery must move as it is there to; the rest of the scenery is listed as what only has to
/// be seen.
void LookAtScenery(Driver& driver, DragonPlayer& dragon, Findings& findings, std::vector<std::string>& counts) {
    for (const Moving& kind : MovingScenery()) {
        std::vector<Ref<SceneObject>> found;
        Scenes::Walk(false, [&](SceneObject& object) {
            if (!kind.named(object)) return false;
            if (kind.moves(object))
                found.emplace_back(&object);
            else
                findings.Fault(object.name(), object.transform().position(), kind.lacking);
            return false;
        });
        std::ranges::sort(found, {}, [](const Ref<SceneObject>& o) { return o->transform().position().x; });
        if (!found.empty())
            counts.push_back(fmt::format("{} {}", found.size(), found.size() == 1 ? kind.one : kind.many));
        for (const Ref<SceneObject>& thing : found)
            if (thing) kind.attempt(driver, dragon, *thing, findings);
    }
    for (const Shown& shown : Scenery()) {
        int found = 0;
        Scenes::Walk(false, [&](SceneObject& object) {
            if (shown.is(object)) ++found;
            return false;
        });
        if (found > 0) fmt::print("census: {} {} only to be seen: {}\n", found, shown.kind, shown.reason);
    }
}

template <typename Thing, typename Attempt>
void TryEach(std::vector<Thing*> things, const Attempt& attempt, bool activeOnly = true) {
    if (activeOnly) std::erase_if(things, [](const Thing* t) { return !t->object().activeInHierarchy(); });
    std::ranges::sort(things, {}, [](const Thing* t) { return t->transform().position().x; });
    const std::vector<Ref<Component>> kept(things.begin(), things.end());
    for (const Ref<Component>& thing : kept)
        if (thing) attempt(static_cast<Thing&>(*thing));
}

/// What the level places of a kind: each thing with the kind's behaviour, whatever its name, and each object that
/// the level names as one of the kind. One so named that lacks the behaviour has lost what its template gives it.
template <typename Behaviour>
std::vector<Behaviour*> PlacedAs(const std::function<bool(const SceneObject&)>& named, const char* lacking,
                                 Findings& findings, bool inactiveToo = false) {
    Scenes::Walk(inactiveToo, [&](SceneObject& object) {
        if (named(object) && !object.GetComponent<Behaviour>())
            findings.Fault(object.name(), object.transform().position(), lacking);
        return false;
    });
    return Scenes::FindComponents<Behaviour>(inactiveToo);
}

/// `census placed`: the dragon meets every fire trap's crystal, boulder, soft mushroom, backdrop flock and piece of
/// scenery that moves in the area, and each must do what it is there for.
void CensusPlaced(Driver& driver, Arguments&) {
    DragonPlayer& dragon = Dragon();
    Findings findings;
    // A backdrop spawner turns its own object off as it starts. The art's group of that name holds the backdrop.
    const std::vector<SpawnerBg*> flocks = PlacedAs<SpawnerBg>(
        [](const SceneObject& o) { return o.name().starts_with("Backdrop") && o.name() != "Backdrop"; },
        "it has no spawner to bring out its flock", findings, true);
    const std::vector<fireTrapDeactivation*> traps = PlacedAs<fireTrapDeactivation>(
        [](const SceneObject& o) { return o.name().ends_with("FireTrap"); }, "it has no crystal to break", findings);
    const std::vector<RollingRock*> rocks = PlacedAs<RollingRock>(
        [](const SceneObject& o) { return Named(o, "Boulder", true); }, "it has nothing to roll it", findings);
    const std::vector<DeformableMesh*> caps =
        PlacedAs<DeformableMesh>([](const SceneObject& o) { return o.name().starts_with("SoftMushroom"); },
                                 "its cap has nothing to dent it", findings);
    const std::vector<Ref<ISpawner>>& managed = SpawnerManager::instance()->spawners();
    for (SpawnerBg* flock : flocks)
        if (flock->activationChance() >= 100.f &&
            std::ranges::none_of(managed, [&](const Ref<ISpawner>& s) { return s.get() == flock; }))
            findings.Fault(flock->object().name(), flock->transform().position(),
                           "it never joined the spawners' manager, which wakes it as the camera comes near");
    TryEach(traps, [&](fireTrapDeactivation& trap) { TryFireTrap(driver, dragon, trap, findings); });
    TryEach(rocks, [&](RollingRock& rock) { TryBoulder(driver, dragon, rock, findings); });
    TryEach(caps, [&](DeformableMesh& cap) { TryMushroom(driver, dragon, cap, findings); });
    // A spawner is woken by the spawners' manager as the camera comes near it.
    TryEach(flocks, [&](SpawnerBg& flock) { TryBackdrop(driver, dragon, flock, findings); }, false);
    std::vector<std::string> counts{
        fmt::format("{} fire traps", traps.size()), fmt::format("{} boulders", rocks.size()),
        fmt::format("{} soft mushrooms", caps.size()), fmt::format("{} backdrop flocks", flocks.size())};
    LookAtScenery(driver, dragon, findings, counts);
    fmt::print("census: {}\n", Strings::Join(counts, ", "));
    findings.Report("what the area places");
}

// ---- The bonus course ----

/// What the course tells while the dragon is in it: the camera's zooms and the fog's changes.
struct CourseHeard : Trackable {
    CourseHeard() {
        Messenger::AddListener<MessengerEvents::FOG_AREA_CHANGE>({this, [this](int area) { fog.push_back(area); }});
        Messenger::AddListener<MessengerEvents::BONUS_ROCKBALL_START>({this, [this] { ++starts; }});
        Messenger::AddListener<MessengerEvents::BONUS_ROCKBALL_END>({this, [this] { ++ends; }});
    }
    std::vector<int> fog;
    int starts = 0;
    int ends = 0;
};

/// A zoom area draws the camera back by its distance while the dragon is inside it, and lets it in again as it
/// leaves.
void TryZoom(Driver& driver, DragonPlayer& dragon, BonusAreaCameraZoom& zoom, Findings& findings) {
    const std::string name = zoom.object().name();
    const Vec3 at = zoom.transform().position();
    const Ptr<GameCamera> camera = InstanceManager::gameCamera();
    const Ptr<Collider> volume = zoom.GetComponent<Collider>();
    if (!camera || !volume) return findings.Fault(name, at, "there is no camera, or it has no volume to fly into");
    const Bounds bounds = volume->bounds();
    const float d = zoom.zoomOutDistance();
    const float wide = d + GameCamera::m_frameWidthIncrementMax * std::clamp((d - 1.f) / 24.f, 0.f, 1.f);
    const float y = dragon.transform().position().y > bounds.min().y && dragon.transform().position().y < bounds.max().y
                        ? dragon.transform().position().y
                        : bounds.center.y;
    HoldAt(driver, dragon, {bounds.min().x - 4.f, y, 0.f}, Duration{.seconds = 0.5});
    const float before = camera->frameWidthIncrement();
    Steer(driver, dragon, {bounds.min().x - 4.f, y, 0.f}, {bounds.center.x, y, 0.f}, Duration{.seconds = 3}, false,
          [&] { return dragon.transform().position().x > bounds.center.x; });
    HoldAt(driver, dragon, {bounds.center.x, y, 0.f}, Duration{.seconds = 0.3});
    const float inside = camera->frameWidthIncrement();
    Steer(driver, dragon, {bounds.center.x, y, 0.f}, {bounds.max().x + 6.f, y, 0.f}, Duration{.seconds = 3}, false,
          [&] { return dragon.transform().position().x > bounds.max().x + 4.f; });
    HoldAt(driver, dragon, {bounds.max().x + 5.f, y, 0.f}, Duration{.seconds = 0.3});
    const float after = camera->frameWidthIncrement();
    if (std::abs(inside - wide) > 0.05f)
        findings.Fault(
            name, at,
            fmt::format("with the dragon inside it the camera's frame widened by {:.2f}, not {:.2f}", inside, wide));
    if (after != 0.f)
        findings.Fault(name, at, fmt::format("the dragon out of it, the camera's frame is still {:.2f} wider", after));
    findings.done.push_back(
        fmt::format("{} widened the camera's frame by {:.2f} (from {:.2f}) while the dragon was in it, and not after",
                    name, inside, before));
}

/// `census zoom`: the dragon flies through each zoom area of the course.
void CensusZoom(Driver& driver, Arguments&) {
    DragonPlayer& dragon = Dragon();
    Findings findings;
    const std::vector<BonusAreaCameraZoom*> zooms = Scenes::FindComponents<BonusAreaCameraZoom>();
    if (zooms.empty()) Fail("the course draws the camera back nowhere");
    TryEach(zooms, [&](BonusAreaCameraZoom& zoom) { TryZoom(driver, dragon, zoom, findings); });
    findings.Report("the camera's zoom areas");
}

/// `census rock ball`: as the ball drops its dust plays and follows it along the ground; the dragon waits in the safe
/// area, which lifts the fog once, so the ball's stop leaves it; at the stop the impact bursts.
void CensusRockBall(Driver& driver, Arguments&) {
    DragonPlayer& dragon = Dragon();
    Findings findings;
    const Ptr<BonusRockBallVFX> effects = Scenes::FindComponent<BonusRockBallVFX>();
    if (!effects || !effects->rockBall() || !effects->rollingVFX())
        Fail("the course's rock ball has no dust to follow it");
    RockBallMovement& ball = *effects->rockBall();
    const std::string name = ball.object().name();
    if (!ball.triggerStart() || !ball.safeAreaEvent() || !ball.triggerStop()) Fail("the rock ball lacks its zones");
    if (ball.positioned()) Fail("the rock ball came down before the census");
    const Ptr<Collider> shelter = ball.safeAreaEvent()->GetComponent<Collider>();
    if (!shelter) Fail("the rock ball's safe area has no volume");
    const Vec3 start = ball.triggerStart()->transform().position();
    const Vec3 safe = shelter->bounds().center;
    std::vector<ParticleEmitter*> dust = effects->rollingVFX()->GetComponentsInChildren<ParticleEmitter>(true);
    CourseHeard heard;
    // Past the start, as a player flies on.
    Steer(driver, dragon, {start.x - 5.f, start.y, 0.f}, {start.x + 4.f, start.y, 0.f}, Duration{.seconds = 2}, false,
          [&] { return ball.positioned(); });
    if (!ball.positioned()) {
        findings.Fault(name, start, "it never came down as the dragon passed its start");
        return findings.Report("the rock ball");
    }
    HoldAt(driver, dragon, {start.x + 4.f, start.y, 0.f}, Duration{.frames = 2});
    if (std::ranges::none_of(dust, [](const ParticleEmitter* e) { return e->playing(); }))
        findings.Fault(name, start, "its dust does not play as it comes down");
    // On to the safe area; the fog lifts there.
    Steer(driver, dragon, {start.x + 4.f, start.y, 0.f}, safe, Duration{.seconds = 4}, false,
          [&] { return ball.safeAreaEvent()->IsExecuted(); });
    if (!ball.safeAreaEvent()->IsExecuted())
        findings.Fault(name, safe, "the dragon flew into its safe area, which never lifted the fog");
    float strayed = 0.f;
    bool followed = false;
    const bool stopped = HoldUntil(
        driver, dragon, safe,
        [&] {
            if (ball.rolling() && ball.isGrounded()) {
                followed = true;
                strayed = std::max(strayed, (effects->rollingVFX()->transform().position() -
                                             (ball.transform().position() + effects->offset()))
                                                .length());
            }
            return !ball.enabled();
        },
        Duration{.seconds = 15});
    if (!stopped) {
        findings.Fault(name, start, "it never reached its stop");
        return findings.Report("the rock ball");
    }
    if (!followed) findings.Fault(name, start, "it never rolled along the ground");
    // The dust is set under the ball before the ball's own step in the frame: a frame's roll behind it at most.
    const float behind = ball.speed() * Time::Delta() + 0.05f;
    if (strayed > behind)
        findings.Fault(
            name, start,
            fmt::format("its dust strayed {:.2f} from under it as it rolled, more than {:.2f}", strayed, behind));
    HoldAt(driver, dragon, safe, Duration{.frames = 3});
    if (!effects->impactVFX() || !effects->impactVFX()->playing())
        findings.Fault(name, ball.triggerStop()->transform().position(), "no burst came where it stopped");
    if (heard.fog != std::vector<int>{1, 0})
        findings.Fault(name, safe,
                       fmt::format("the fog changed {} times with the dragon in the safe area, not to its second "
                                   "area as the ball came down and back once in the safe area",
                                   heard.fog.size()));
    if (heard.starts != 1 || heard.ends != 1)
        findings.Fault(name, start,
                       fmt::format("its start was told {} times and its end {}", heard.starts, heard.ends));
    findings.done.push_back(fmt::format(
        "{}'s dust played and followed it along the ground, its safe area lifted the fog once and its burst came at "
        "its stop",
        name));
    findings.Report("the rock ball");
}

// ---- Where a run begins ----

/// `census start at POINT`: the next run begins at that spawn point of the level, as the developer's choice.
void StartAt(Driver&, Arguments& arguments) {
    const std::string sku = arguments.Word();
    const Definition point =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::LEVEL_SPAWN_POINTS, sku);
    if (!point) Fail("the level has no spawn point {}", sku);
    DebugSettings::overrideSpawnPoint = true;
    DebugSettings::spawnArea = point->Get("area");
    DebugSettings::spawnPoint = sku;
}

/// `census started`: the run began where it was asked to, in the area of its spawn point, and the dragon flies there.
void Started(Driver& driver, Arguments&) {
    const std::string sku = DebugSettings::spawnPoint;
    const std::string area = DebugSettings::spawnArea;
    DebugSettings::overrideSpawnPoint = false;
    if (sku.empty()) Fail("no spawn point was asked for");
    if (LevelManager::currentArea() != area)
        Fail("the run for the spawn point {} began in \"{}\", not in its area \"{}\"", sku, LevelManager::currentArea(),
             area);
    const Ptr<SceneObject> point = Scenes::FindObject(fmt::format("DragonSpawn_{}", sku));
    if (!point) Fail("the area \"{}\" has no spawn point DragonSpawn_{}", area, sku);
    const Vec3 at = point->transform().position();
    DragonPlayer& dragon = Dragon();
    (void)driver.RunUntil([&] { return dragon.playable(); }, Duration{.seconds = 5});
    const Vec3 came = dragon.transform().position();
    if ((came - at).length() > 8.f)
        Fail("the run for the spawn point {} began with the dragon at {}, not at the point at {}", sku, At(came),
             At(at));
    if (std::optional<std::string> closed = OutOfReach(at)) Fail("the spawn point {} at {}: {}", sku, At(at), *closed);
    if (const Ptr<GameCamera> camera = InstanceManager::gameCamera();
        camera && std::abs(camera->transform().position().x - at.x) > 20.f)
        Fail("the run for the spawn point {} began with the camera at x {:.1f}, far from it", sku,
             camera->transform().position().x);
    fmt::print("census: the run began at DragonSpawn_{} {} in \"{}\", the dragon at {}\n", sku, At(at), area, At(came));
}

}  // namespace

DRIVE_COMMAND("census placed", "", CensusPlaced)
DRIVE_COMMAND("census zoom", "", CensusZoom)
DRIVE_COMMAND("census rock ball", "", CensusRockBall)
DRIVE_COMMAND("census start at", "POINT", StartAt)
DRIVE_COMMAND("census started", "", Started)

}  // namespace drive
