// A census of the places of a level that change what happens in them rather than what stands there. A frightened
// walker that runs onto one of the points where it may hide stops there to cower, counted among the point's members
// and, where the point only lets it hide, safe from harm; and after its while it runs on, leaving the point. One that
// is taken out of play as it cowers leaves the point as well.

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "drive/Driver.h"
#include "drive/commands/Census.h"
#include "engine/base/Strings.h"
#include "engine/base/Time.h"
#include "engine/base/Trackable.h"
#include "engine/physics/Collider.h"
#include "engine/render/Shader.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Text.h"
#include "game/ai/behaviours/movement/Flee.h"
#include "game/ai/body/IMachine.h"
#include "game/ai/body/Machine.h"
#include "game/ai/body/MachineKinds.h"
#include "game/ai/brains/StateMachine.h"
#include "game/ai/pilots/AIPilot.h"
#include "game/app/InstanceManager.h"
#include "game/bosses/BossCameraAffector.h"
#include "game/bosses/bonus/BonusSetPieces.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/WorldEvents.h"
#include "game/core/pools/Pool.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/motion/DragonMotion.h"
#include "game/fire/DragonBreathBehaviour.h"
#include "game/fx/ambience/FogArea.h"
#include "game/fx/camera/GameCamera.h"
#include "game/fx/sky/SkyComponents.h"
#include "game/hud/root/HUDMessage.h"
#include "game/live/seasons/SeasonManager.h"
#include "game/meta/rewards/trackers/CountTrackers.h"
#include "game/meta/rewards/trackers/TimeTrackers.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/world/entities/EntityManager.h"
#include "game/world/hazards/HazzardTrigger.h"
#include "game/world/spatial/ActionPoint.h"
#include "game/world/spatial/ZoneTrigger.h"
#include "game/world/spawners/SpawnerManager.h"
#include "game/world/spawners/SpawnerVariants.h"

namespace drive {
namespace {

using namespace census;

// ---- The points where a frightened walker may stop ----

std::string_view BrainState(const Entity& entity) {
    return entity.pilot() && entity.pilot()->brain() ? entity.pilot()->brain()->current() : std::string_view{};
}

/// Whether a walker's brain lets it stop at a point to cower: it has a state for that.
bool MayCower(const Entity& entity) {
    const Ptr<StateMachine> brain = entity.pilot() ? entity.pilot()->brain() : nullptr;
    return brain && brain->FindBehaviour("Cower", OnActionPoint::StaticClass());
}

/// The walkers about a point, out and alive, that may stop there to cower; the nearest first.
std::vector<Ref<Entity>> WalkersNear(Vec3 at, float within) {
    std::vector<Ref<Entity>> out;
    for (const Ref<Entity>& entity : EntityManager::instance()->entities())
        if (entity && entity->object().activeInHierarchy() && entity->machine() &&
            dynamic_cast<const MachineGround*>(entity->machine().get()) && !entity->machine()->IsDead() &&
            !entity->machine()->IsDying() && MayCower(*entity) &&
            std::abs(entity->transform().position().x - at.x) < within &&
            std::abs(entity->transform().position().y - at.y) < 6.f)
            out.push_back(entity);
    std::ranges::stable_sort(out, {},
                             [&](const Ref<Entity>& e) { return std::abs(e->transform().position().x - at.x); });
    return out;
}

/// Whether the dragon can neither eat nor burn a creature.
bool SafeFromHarm(const Entity& entity) {
    const auto* machine = dynamic_cast<const Machine*>(entity.machine().get());
    return machine && !machine->allowEdible() && !machine->allowBurnable();
}

/// The walkers cowering on a point.
int CoweringAt(const ActionPoint& point) {
    int count = 0;
    const Vec3 at = point.transform().position();
    for (const Ref<Entity>& walker : WalkersNear(at, point.radius() + 0.5f))
        if (BrainState(*walker) == "Cower") ++count;
    return count;
}

/// A walker that cowers at a point, as the dragon found it there.
struct Hider {
    Ref<Entity> walker;
    std::string name;
    bool hidden = false;  // safe from harm
    int members = 0;      // that the point counted
};

/// The dragon comes down on the walkers about a point one after the other, nearest first, from the side away from
/// the point, and keeps behind each as it runs, turning it back each time it has run past, so that it crosses the point
/// again and again, until one stops there to cower. Why none did, if none did.
std::variant<Hider, std::string> DriveToCower(Driver& driver, DragonPlayer& dragon, const Ref<ActionPoint>& point) {
    const Vec3 at = point->transform().position();
    // Over the point, so that its spawners wake and send their walkers out.
    Visit(driver, dragon, Beside(at) + Vec3{0.f, 6.f, 0.f}, Duration{.seconds = 1.5}, [](float) {});
    std::optional<Hider> found;
    const auto cowering = [&] {
        if (!point) return true;
        for (const Ref<Entity>& walker : WalkersNear(at, point->radius() + 0.5f))
            if (BrainState(*walker) == "Cower") {
                found = Hider{.walker = walker,
                              .name = TemplateOf(walker->object()),
                              .hidden = SafeFromHarm(*walker),
                              .members = point->members()};
                return true;
            }
        return false;
    };
    // A walker draws what to do at each look that it takes at the point under it as it flees, going on as likely as
    // stopping where the point offers one thing, and it looks only now and then: a crossing may see no look or a
    // going on.
    constexpr int ROUNDS = 36;
    int crossings = 0;
    std::vector<std::string> driven;
    for (int round = 0; round < ROUNDS && !found && point; ++round) {
        // Those that cower at another point stay there for their while.
        std::vector<Ref<Entity>> near = WalkersNear(at, 22.f);
        std::erase_if(near, [](const Ref<Entity>& walker) { return BrainState(*walker) == "Cower"; });
        if (near.empty()) {
            HoldAt(driver, dragon, Beside(at) + Vec3{0.f, 6.f, 0.f}, Duration{.seconds = 1});
            continue;
        }
        // Each of the nearest for three crossings, in turn.
        const Ref<Entity> walker = near[static_cast<size_t>(round / 3) % near.size()];
        driven.push_back(TemplateOf(walker->object()));
        // Behind it, away from the point, and a little above it, in its sight; from the west on even rounds when it
        // stands on the point.
        const float offset = walker->transform().position().x - at.x;
        const float side = std::abs(offset) > 0.5f ? (offset < 0.f ? -1.f : 1.f) : round % 2 == 0 ? -1.f : 1.f;
        float chase = walker->transform().position().x + side * 6.f;
        float height = walker->transform().position().y + 1.5f;
        bool crossed = false;
        (void)driver.RunUntil(
            [&] {
                if (walker) {
                    const float want = walker->transform().position().x + side * 4.5f;
                    chase += std::clamp(want - chase, -0.35f, 0.35f);
                    height = walker->transform().position().y + 1.5f;
                }
                dragon.GetComponent<DragonMotion>()->MoveToSpawnPosition({chase, height, 0.f});
                HoldDragon(dragon);
                // A fury that the birds eaten on the way filled would burn the walkers that it drives.
                if (const Ptr<DragonBreathBehaviour> breath = dragon.breathBehaviour(); breath && breath->IsFuryOn())
                    breath->CancelFury();
                if (cowering()) return true;
                if (!walker || !walker->object().activeInHierarchy() || walker->machine()->IsDead() ||
                    BrainState(*walker) == "Cower")
                    return true;
                // Past the point by a few units: this one went on.
                crossed = (walker->transform().position().x - at.x) * side < -(point->radius() + 3.f);
                return crossed;
            },
            Duration{.seconds = 5});
        if (crossed) ++crossings;
    }
    if (!point) return std::string("it went while the dragon drove the walkers about it");
    if (found) return *found;
    return fmt::format(
        "no walker stopped at it as the dragon drove them across it {} times ({} crossed it; driven: "
        "{}; {} about it)",
        ROUNDS, crossings, Strings::Join(driven, ", "), WalkersNear(at, 22.f).size());
}

/// One that stops at a point must cower there, counted among its members, hidden from harm where the point offers
/// nothing but hiding, and run on after its while, leaving the point and its safety.
void TryActionPoint(Driver& driver, DragonPlayer& dragon, ActionPoint& point, Findings& findings) {
    const Ref<ActionPoint> held = &point;
    const std::string name = point.object().name();
    const Vec3 at = point.transform().position();
    const Actions& offered = point.actions();
    const bool hidesOnly = offered.m_hide.active && !offered.m_panic.active && !offered.m_jump.active;
    std::variant<Hider, std::string> drove = DriveToCower(driver, dragon, held);
    if (const std::string* why = std::get_if<std::string>(&drove)) return findings.Fault(name, at, *why);
    const Hider hider = std::get<Hider>(drove);
    if (hider.members < 1)
        findings.Fault(name, at, fmt::format("a {} cowers at it, not counted among its members", hider.name));
    if (hidesOnly && !hider.hidden)
        findings.Fault(name, at, fmt::format("a {} stopped at it to hide, yet it is not hidden from harm", hider.name));
    // What the point and the walker show on the frame that it leaves the point: from there on it may flee onto the
    // point again and stop anew.
    const Vec3 away = dragon.transform().position();
    bool stillHidden = false;
    int members = 0;
    int still = 0;
    const Ref<Entity> walker = hider.walker;
    const bool ranOn = HoldUntil(
        driver, dragon, away,
        [&] {
            if (walker && BrainState(*walker) == "Cower") return false;
            stillHidden = walker && SafeFromHarm(*walker);
            if (held) {
                members = held->members();
                still = CoweringAt(*held);
            }
            return true;
        },
        Duration{.seconds = 6});
    if (!held) return findings.Fault(name, at, "it went while a walker cowered at it");
    if (!ranOn) return findings.Fault(name, at, fmt::format("a {} cowers at it for good", hider.name));
    if (members != still)
        findings.Fault(name, at,
                       fmt::format("a {} {} it, yet it counts {} members with {} cowering there", hider.name,
                                   walker ? "ran on from" : "was taken out at", members, still));
    if (stillHidden) findings.Fault(name, at, fmt::format("a {} ran on from it still hidden from harm", hider.name));
    findings.done.push_back(fmt::format("a {} {} at {} and ran on after its while", hider.name,
                                        hider.hidden ? "hid, safe from harm," : "cowered", name));
}

/// A walker that cowers at a point as the dragon flies off, so far that the walker's spawner takes it out of play,
/// is no longer at the point: the point must no longer count it, or it would turn away the next that runs there.
void TryLeftBehind(Driver& driver, DragonPlayer& dragon, ActionPoint& point, Findings& findings) {
    const Ref<ActionPoint> held = &point;
    const std::string name = point.object().name();
    const Vec3 at = point.transform().position();
    std::variant<Hider, std::string> drove = DriveToCower(driver, dragon, held);
    if (const std::string* why = std::get_if<std::string>(&drove)) return findings.Fault(name, at, *why);
    const Ref<Entity> walker = std::get<Hider>(drove).walker;
    const std::string hider = std::get<Hider>(drove).name;
    const Vec3 far = at + Vec3{120.f, 10.f, 0.f};
    const bool out = HoldUntil(
        driver, dragon, far, [&] { return !walker || !walker->object().activeInHierarchy(); }, Duration{.seconds = 4});
    if (!held) return findings.Fault(name, at, "it went as the dragon flew off");
    if (!out) return findings.Fault(name, at, fmt::format("a {} cowering at it stayed in play 120 units off", hider));
    if (const int still = CoweringAt(*held); held->members() != still)
        return findings.Fault(name, at,
                              fmt::format("a {} cowering at it was taken out of play as the dragon flew off, yet "
                                          "it counts {} members with {} cowering there",
                                          hider, held->members(), still));
    findings.done.push_back(
        fmt::format("a {} cowering at {} was taken out of play as the dragon flew off, and it counts {} members", hider,
                    name, held->members()));
}

/// `census hiding`: the dragon drives the walkers of the area across each point where they may stop to cower; and at
/// the first it leaves one cowering there to be taken out of play.
void CensusHiding(Driver& driver, Arguments&) {
    DragonPlayer& dragon = Dragon();
    Findings findings;
    std::vector<Ref<ActionPoint>> points;
    if (ActionPointManager::isInstanceCreated())
        for (const Ref<ActionPoint>& point : ActionPointManager::instance()->actionPoints())
            if (point && point->object().activeInHierarchy()) points.push_back(point);
    if (points.empty()) Fail("the area has no point where a frightened walker may stop");
    std::ranges::sort(points, {}, [](const Ref<ActionPoint>& p) { return p->transform().position().x; });
    for (const Ref<ActionPoint>& point : std::vector(points))
        if (point) TryActionPoint(driver, dragon, *point, findings);
    if (points.front()) TryLeftBehind(driver, dragon, *points.front(), findings);
    fmt::print("census: {} points where a walker may stop\n", points.size());
    findings.Report("the points where a walker may stop");
}

// ---- The named zones ----

/// What the zones tell as the dragon goes in and out of them: whether it entered, and the zone's id.
struct ZonesHeard : Trackable {
    ZonesHeard() {
        Messenger::AddListener<MessengerEvents::MISSION_ZONE>(
            {this,
             [this](bool entered, ZoneTrigger* zone) { heard.emplace_back(entered, zone ? zone->zoneId() : ""); }});
    }
    std::vector<std::pair<bool, std::string>> heard;
    /// What was heard since the last time asked, as "+id" for an entry and "-id" for a leaving.
    std::string Since() {
        std::vector<std::string> told;
        for (const auto& [entered, id] : heard) told.push_back((entered ? "+" : "-") + id);
        heard.clear();
        return told.empty() ? std::string("nothing") : Strings::Join(told, " ");
    }
};

/// The HUD's message of a zone by the name that the HUD gives it, as it stands in the scene.
Ptr<HUDMessage> ZoneMessage(std::string_view name) {
    for (HUDMessage* message : Scenes::FindComponents<HUDMessage>(true))
        if (message->type() == HUDMessage::Type::MISSION_ZONE && message->object().name() == name) return message;
    return nullptr;
}

/// The message that holds the HUD's screen and would not give it up to another, as the HUD shows one message at a
/// time by priority: the word that a creature is too big to eat, as the dragon bumps into one, outranks a zone's
/// welcome. None when the screen would take the message.
Ptr<HUDMessage> Outranking(const HUDMessage& message) {
    for (HUDMessageSystem* system : Scenes::FindComponents<HUDMessageSystem>(true))
        if (const Ptr<HUDMessage> current = system->currentMessage();
            current && current.get() != &message && current->priority() > message.priority())
            return current;
    return nullptr;
}

std::string TextOf(const Ptr<HUDMessage>& message) {
    const Ptr<Text> text = message ? message->MainText() : nullptr;
    return text ? text->text() : std::string();
}

/// Where the dragon may hover inside a zone and in no other: open air, clear of the zone's faces, nearest its middle.
std::optional<Vec3> InsideOnly(const Bounds& zone, const std::vector<Bounds>& others) {
    std::optional<Vec3> best;
    const float margin = 2.5f;
    for (float x = zone.min().x + margin; x <= zone.max().x - margin; x += 2.f)
        for (float y = zone.min().y + margin; y <= zone.max().y - margin; y += 2.f) {
            const Vec3 at{x, y, 0.f};
            if (best && (at - zone.center).xy().lengthSquared() >= (*best - zone.center).xy().lengthSquared()) continue;
            Bounds clear{at, Vec3::one * margin};
            if (std::ranges::any_of(others, [&](const Bounds& other) { return other.Intersects(clear); })) continue;
            if (InsideRock(at)) continue;
            best = at;
        }
    return best;
}

struct Zone {
    std::string id;
    std::string tid;
    Ref<ZoneTrigger> trigger;
    Vec3 at;  // where the dragon hovers in it
};

/// `census zones`: the dragon flies into each named zone of the area in turn, from the one before. Entering one tells
/// of leaving the one before and then of entering this one; on its first visit the HUD welcomes the dragon to it by its
/// name, and the zone counts as visited once the welcome has gone; a mission that counts the zones seen counts it, and
/// one that counts the time spent in it counts while the dragon is there and not after. Last the dragon comes back to
/// the first: the HUD shows its name alone, until the dragon leaves it again.
void CensusZones(Driver& driver, Arguments&) {
    DragonPlayer& dragon = Dragon();
    Findings findings;
    std::vector<ZoneTrigger*> triggers = Scenes::FindComponents<ZoneTrigger>();
    std::erase_if(triggers, [](const ZoneTrigger* t) { return !t->object().activeInHierarchy(); });
    if (triggers.empty()) Fail("the area names no zone");
    std::vector<Bounds> volumes;
    for (const ZoneTrigger* trigger : triggers) {
        const Ptr<Collider> volume = trigger->GetComponent<Collider>();
        if (!volume) Fail("the zone {} has no volume to enter", trigger->zoneId());
        volumes.push_back(volume->bounds());
    }
    std::vector<Zone> zones;
    for (size_t i = 0; i < triggers.size(); ++i) {
        std::vector<Bounds> others;
        for (size_t j = 0; j < triggers.size(); ++j)
            if (triggers[j]->zoneId() != triggers[i]->zoneId()) others.push_back(volumes[j]);
        const std::optional<Vec3> at = InsideOnly(volumes[i], others);
        if (!at) {
            findings.Fault(triggers[i]->zoneId(), volumes[i].center,
                           "no open air lies in it, clear of every other zone, for the dragon to fly into");
            continue;
        }
        zones.push_back({triggers[i]->zoneId(), triggers[i]->zoneTid(), triggers[i], *at});
    }
    std::ranges::sort(zones, {}, [](const Zone& zone) { return zone.at.x; });
    // The zone that the dragon is in already tells nothing as it flies to its middle: the dragon begins with the one
    // after it, and comes into it last.
    const Vec3 now = dragon.transform().position();
    std::string begunIn;
    for (size_t i = 0; i < triggers.size(); ++i)
        if (volumes[i].Contains({now.x, now.y, volumes[i].center.z}))
            if (const auto in = std::ranges::find(zones, triggers[i]->zoneId(), &Zone::id); in != zones.end()) {
                begunIn = in->id;
                std::ranges::rotate(zones, in + 1 == zones.end() ? zones.begin() : in + 1);
            }
    const Ptr<HUDMessage> welcome = ZoneMessage("ZoneWelcome");
    const Ptr<HUDMessage> named = ZoneMessage("ZoneName");
    if (!welcome || !named) Fail("the HUD has no message to welcome the dragon to a zone or to name it");
    UserProfile& user = *UsersManager::currentUser();
    // As a mission would count them: the zones seen, and the time spent in each.
    TrackerVisitedZones seen;
    seen.setMode(TrackerMode::MISSION);
    seen.setEnabled(true);
    seen.InitValue(0);
    std::vector<std::unique_ptr<TrackerZoneSurvive>> stays;
    for (const Zone& zone : zones) {
        stays.push_back(std::make_unique<TrackerZoneSurvive>(TrackerBase::Params{zone.id}));
        stays.back()->setMode(TrackerMode::MISSION);
        stays.back()->setEnabled(true);
        stays.back()->InitValue(0);
    }
    ZonesHeard heard;
    std::set<std::string> met;
    const auto arrive = [&](const Zone& zone) {
        heard.heard.clear();
        HoldAt(driver, dragon, zone.at, Duration{.frames = 3});
        (void)HoldUntil(driver, dragon, zone.at, [&] { return !heard.heard.empty(); }, Duration{.seconds = 1});
        HoldAt(driver, dragon, zone.at, Duration{.frames = 2});
    };
    for (size_t i = 0; i < zones.size(); ++i) {
        const Zone& zone = zones[i];
        if (!zone.trigger) continue;
        const size_t faultsBefore = findings.faults.size();
        // The HUD welcomed the dragon to the zone that it began in as it came there.
        const bool visitedBefore = std::ranges::count(user.visitedZones, zone.id) > 0 || zone.id == begunIn;
        // A welcome that comes while a message of more weight holds the screen is not shown, and the zone is welcomed
        // on a later visit: the dragon waits where it is for the screen to be free before it flies into a zone new to
        // it.
        if (!visitedBefore) {
            const Vec3 here = dragon.transform().position();
            if (!HoldUntil(driver, dragon, here, [&] { return !Outranking(*welcome); }, Duration{.seconds = 10}))
                if (const Ptr<HUDMessage> holding = Outranking(*welcome))
                    findings.Fault(zone.id, zone.at,
                                   fmt::format("the HUD's message {} held the screen for 10 s before the dragon came",
                                               holding->object().name()));
        }
        const int64_t stayedBefore = i > 0 ? stays[i - 1]->currentValue() : 0;
        arrive(zone);
        const std::vector<std::pair<bool, std::string>> told = heard.heard;
        for (const auto& [in, id] : told) met.insert(id);
        const std::string tells = heard.Since();
        const bool entered = !told.empty() && told.back() == std::pair<bool, std::string>{true, zone.id};
        if (!entered) findings.Fault(zone.id, zone.at, fmt::format("the dragon flew into it, and it told {}", tells));
        if (i > 0 && std::ranges::find(told, std::pair<bool, std::string>{false, zones[i - 1].id}) == told.end())
            findings.Fault(zone.id, zone.at,
                           fmt::format("the dragon flew into it from {}, which never told that it left: {}",
                                       zones[i - 1].id, tells));
        const std::string name = LocalizationManager::SharedInstance()->Localize(zone.tid);
        if (name.empty() || name == zone.tid)
            findings.Fault(zone.id, zone.at, fmt::format("its name {} says nothing", zone.tid));
        const std::string greeting = LocalizationManager::SharedInstance()->Localize("TID_LEVEL_AREA_WELCOME", {name});
        if (!visitedBefore) {
            const bool shown =
                HoldUntil(driver, dragon, zone.at, [&] { return welcome->visible(); }, Duration{.seconds = 3});
            if (!shown) {
                const Ptr<HUDMessage> holding = Outranking(*welcome);
                findings.Fault(
                    zone.id, zone.at,
                    fmt::format("on its first visit the HUD never welcomed the dragon to it{}",
                                holding ? fmt::format(", its message {} holding the screen", holding->object().name())
                                        : std::string()));
            } else if (TextOf(welcome) != greeting)
                findings.Fault(
                    zone.id, zone.at,
                    fmt::format("on its first visit the HUD said \"{}\", not \"{}\"", TextOf(welcome), greeting));
            if (named->visible() && TextOf(named) == name)
                findings.Fault(zone.id, zone.at, "on its first visit the HUD named it as a zone already seen");
            const bool gone =
                HoldUntil(driver, dragon, zone.at, [&] { return !welcome->visible(); }, Duration{.seconds = 10});
            if (!gone) findings.Fault(zone.id, zone.at, "the HUD's welcome to it stays for good");
            HoldAt(driver, dragon, zone.at, Duration{.frames = 2});
            if (std::ranges::count(user.visitedZones, zone.id) == 0)
                findings.Fault(zone.id, zone.at, "its welcome has gone, yet it is not among the zones visited");
        }
        const int64_t stayedAtEntry = stays[i]->currentValue();
        HoldAt(driver, dragon, zone.at, Duration{.seconds = 2.5});
        // Any zone that tells of the dragon's coming or going counts as seen.
        if (seen.currentValue() != std::ssize(met))
            findings.Fault(
                zone.id, zone.at,
                fmt::format("a mission that counts the zones seen counted {} zones as the dragon came into "
                            "it, with {} told of: {}",
                            seen.currentValue(), met.size(), Strings::Join(std::vector(met.begin(), met.end()), ", ")));
        const int64_t stayed = stays[i]->currentValue() - stayedAtEntry;
        if (stayed < 2)
            findings.Fault(
                zone.id, zone.at,
                fmt::format("a mission that counts the time in it counted {} s of the dragon's 2.5 s there", stayed));
        // The one before, left, no longer counts the time.
        if (i > 0 && stays[i - 1]->currentValue() != stayedBefore)
            findings.Fault(zones[i - 1].id, zones[i - 1].at,
                           fmt::format("a mission that counts the time in it counted {} s more with the dragon gone "
                                       "from it",
                                       stays[i - 1]->currentValue() - stayedBefore));
        if (findings.faults.size() == faultsBefore)
            findings.done.push_back(fmt::format(
                "{} told of the dragon's coming{}, {}, and its missions counted it seen and {} s of 2.5 s spent there",
                zone.id, i > 0 ? fmt::format(" from {}", zones[i - 1].id) : "",
                visitedBefore ? "seen before" : "welcomed it by its name", stayed));
    }
    // Back in the first, which has been seen: the HUD names it, and takes the name away as the dragon leaves.
    if (zones.size() > 1 && zones.front().trigger) {
        const Zone& first = zones.front();
        const Zone& second = zones[1];
        arrive(first);
        const std::string name = LocalizationManager::SharedInstance()->Localize(first.tid);
        const bool shown = HoldUntil(
            driver, dragon, first.at, [&] { return named->visible() && TextOf(named) == name; },
            Duration{.seconds = 3});
        if (!shown)
            findings.Fault(first.id, first.at,
                           fmt::format("the dragon came back into it, and the HUD showed \"{}\" rather than its name",
                                       named->visible() ? TextOf(named) : std::string()));
        if (welcome->visible() && TextOf(welcome).find(name) != std::string::npos)
            findings.Fault(first.id, first.at, "the dragon came back into it, and the HUD welcomed it again");
        arrive(second);
        const bool hidden = HoldUntil(
            driver, dragon, second.at, [&] { return !named->visible() || TextOf(named) != name; },
            Duration{.seconds = 2});
        if (shown && !hidden)
            findings.Fault(first.id, first.at, "the dragon left it, and the HUD still shows its name");
        if (shown && hidden)
            findings.done.push_back(fmt::format(
                "{}, seen before, had the HUD show its name as the dragon came back, and not as it left", first.id));
    }
    fmt::print("census: {} zones\n", zones.size());
    findings.Report("the zones");
}

// ---- The fog ----

/// The fog that the level's shaders draw with: where it begins and where it is whole.
struct Fog {
    float start = 0.f;
    float end = 0.f;
    bool operator==(const Fog& other) const {
        return std::abs(start - other.start) < 0.01f && std::abs(end - other.end) < 0.01f;
    }
};

Fog ShownFog() {
    const Vec4* start = Shader::globals().FindVector("_FogStart");
    const Vec4* end = Shader::globals().FindVector("_FogEnd");
    return {start ? start->x : -1.f, end ? end->x : -1.f};
}

std::string Told(Fog fog) {
    return fmt::format("{:.1f} to {:.1f}", fog.start, fog.end);
}

/// A volume that changes the fog as the dragon comes into it: a fog area's own, or a trigger that switches one on.
struct FogVolume {
    std::string name;
    Ref<Component> owner;
    Bounds bounds;
    float grows = 1.f;  // as the dragon is inside
};

/// The fog volumes that hold a point, by their places in the list.
std::vector<size_t> Holding(const std::vector<FogVolume>& volumes, Vec3 at) {
    std::vector<size_t> out;
    for (size_t i = 0; i < volumes.size(); ++i)
        if (volumes[i].bounds.Contains(at)) out.push_back(i);
    return out;
}

/// Where the dragon may hover inside a volume, and just outside it, so that it is in the same other volumes at both:
/// open air, nearest the middle of the volume, and beside it past the reach of its growth.
std::optional<std::pair<Vec3, Vec3>> InAndOut(const std::vector<FogVolume>& volumes, size_t which) {
    const Bounds& box = volumes[which].bounds;
    const Vec3 grown = box.extents * volumes[which].grows;
    std::optional<std::pair<Vec3, Vec3>> best;
    for (float x = box.min().x + 3.f; x <= box.max().x - 3.f; x += 2.f)
        for (float y = box.min().y + 3.f; y <= box.max().y - 3.f; y += 2.f) {
            const Vec3 in{x, y, 0.f};
            if (best && (in - box.center).xy().lengthSquared() >= (best->first - box.center).xy().lengthSquared())
                continue;
            std::vector<size_t> holding = Holding(volumes, in);
            if (InsideRock(in)) continue;
            std::erase(holding, which);
            for (const Vec3 out :
                 {Vec3{box.center.x - grown.x - 4.f, y, 0.f}, Vec3{box.center.x + grown.x + 4.f, y, 0.f},
                  Vec3{x, box.center.y + grown.y + 4.f, 0.f}, Vec3{x, box.center.y - grown.y - 4.f, 0.f}}) {
                if (Holding(volumes, out) != holding || InsideRock(out)) continue;
                best = {in, out};
                break;
            }
        }
    return best;
}

/// The dragon waits beside a volume, flies into it and out again. In it, the fog eases to the fog that it brings over
/// that fog's time to come, and out of it back to the fog it found.
void TryFog(Driver& driver, DragonPlayer& dragon, const std::vector<FogVolume>& volumes, size_t which, Fog brought,
            float comes, float leaves, Findings& findings) {
    const FogVolume& volume = volumes[which];
    const std::optional<std::pair<Vec3, Vec3>> places = InAndOut(volumes, which);
    if (!places)
        return findings.Fault(volume.name, volume.bounds.center,
                              "no open air lies in it and beside it, in the same other fogs, for the dragon to fly "
                              "into and out of");
    const auto [in, out] = *places;
    // Out of it the fog goes back to that of the fog area that holds the dragon there, over that one's time to come;
    // to the level's own fog, over this one's time to go.
    float back = 0.f;
    for (const size_t other : Holding(volumes, out))
        if (const auto* area = dynamic_cast<const FogArea*>(volumes[other].owner.get()))
            back = std::max(back, area->enterTransitionDuration());
    const float goes = back > 0.f ? back : leaves;
    HoldAt(driver, dragon, out, Duration{.seconds = 4});
    const Fog found = ShownFog();
    HoldAt(driver, dragon, in, Duration{.seconds = comes * 0.5f});
    const Fog midway = ShownFog();
    HoldAt(driver, dragon, in, Duration{.seconds = comes * 0.5f + 0.5f});
    const Fog inside = ShownFog();
    HoldAt(driver, dragon, out, Duration{.seconds = goes * 0.5f});
    const Fog leaving = ShownFog();
    HoldAt(driver, dragon, out, Duration{.seconds = goes * 0.5f + 0.5f});
    const Fog after = ShownFog();
    if (!volume.owner) return findings.Fault(volume.name, in, "it went as the dragon flew through it");
    if (!(inside == brought))
        findings.Fault(volume.name, in,
                       fmt::format("with the dragon inside it for {:.1f} s the fog is {}, not its own {}", comes + 0.5f,
                                   Told(inside), Told(brought)));
    if (!(found == brought) && (midway == found || midway == brought))
        findings.Fault(volume.name, in,
                       fmt::format("halfway through its {:.1f} s the fog was {}, not on its way from {} to {}", comes,
                                   Told(midway), Told(found), Told(brought)));
    if (!(after == found))
        findings.Fault(volume.name, out,
                       fmt::format("{:.1f} s after the dragon left it the fog is {}, not {} as it found it",
                                   goes + 0.5f, Told(after), Told(found)));
    if (!(found == brought) && (leaving == found || leaving == brought))
        findings.Fault(
            volume.name, out,
            fmt::format("halfway through its {:.1f} s to go the fog was {}, not on its way back", goes, Told(leaving)));
    findings.done.push_back(fmt::format("{} brought the fog {} from {} in {:.1f} s, and it went in {:.1f} s",
                                        volume.name, Told(brought), Told(found), comes, goes));
}

/// `census fog`: the dragon flies into and out of each fog area of the area that has a volume, and each trigger that
/// switches a fog area on from afar.
void CensusFog(Driver& driver, Arguments&) {
    DragonPlayer& dragon = Dragon();
    Findings findings;
    std::vector<FogVolume> volumes;
    std::vector<FogArea*> remote;
    for (FogArea* area : Scenes::FindComponents<FogArea>()) {
        if (!area->object().activeInHierarchy() || area->isFireFog()) continue;
        if (const Ptr<Collider> box = area->GetComponent<Collider>())
            volumes.push_back({area->object().name(), area, box->bounds(), area->insideScale()});
        else if (area->remoteId())
            remote.push_back(area);
    }
    for (FogAreaTrigger* trigger : Scenes::FindComponents<FogAreaTrigger>()) {
        if (!trigger->object().activeInHierarchy()) continue;
        const Ptr<Collider> box = trigger->GetComponent<Collider>();
        if (!box) Fail("the fog trigger {} has no volume to enter", trigger->object().name());
        volumes.push_back({trigger->object().name(), trigger, box->bounds(), trigger->insideScaleMultiplier()});
    }
    if (volumes.empty()) Fail("the area has no fog to fly into");
    for (size_t i = 0; i < volumes.size(); ++i) {
        if (!volumes[i].owner) continue;
        if (auto* area = dynamic_cast<FogArea*>(volumes[i].owner.get())) {
            TryFog(driver, dragon, volumes, i, {area->attributes().m_fogStart, area->attributes().m_fogEnd},
                   area->enterTransitionDuration(), area->exitTransitionDuration(), findings);
            continue;
        }
        const auto* trigger = static_cast<FogAreaTrigger*>(volumes[i].owner.get());
        const auto switched =
            std::ranges::find_if(remote, [&](const FogArea* a) { return a->remoteId() == trigger->fogAreaId(); });
        if (switched == remote.end()) {
            findings.Fault(volumes[i].name, volumes[i].bounds.center,
                           fmt::format("it switches on the fog {}, which no fog area of the area answers to",
                                       trigger->fogAreaId()));
            continue;
        }
        const FogArea& area = **switched;
        TryFog(driver, dragon, volumes, i, {area.attributes().m_fogStart, area.attributes().m_fogEnd},
               area.enterTransitionDuration(), area.exitTransitionDuration(), findings);
    }
    fmt::print("census: {} fog volumes, {} fogs switched from afar\n", volumes.size(), remote.size());
    findings.Report("the fog");
}

// ---- The things set adrift in the sky ----

/// The name of what a group was made of: the template of the spawnable that it copies.
std::string MadeOf(const SceneObject& group, const SkySpawnerController& spawner) {
    for (const Ref<SceneObject>& spawnable : spawner.spawnables())
        if (spawnable && TemplateOf(group) == TemplateOf(*spawnable)) return TemplateOf(group);
    return {};
}

/// How far the pieces of a group turned, the most of any, in degrees, and how far one moved.
std::pair<float, float> Drift(Driver& driver, DragonPlayer& dragon, const SceneObject& group, Vec3 hold) {
    std::vector<std::pair<Ref<Transform>, std::pair<Quat, Vec3>>> pieces;
    for (SceneObject* child : group.children())
        if (child)
            pieces.push_back({&child->transform(), {child->transform().rotation(), child->transform().position()}});
    HoldAt(driver, dragon, hold, Duration{.seconds = 1});
    float turned = 0.f;
    float moved = 0.f;
    for (const auto& [piece, was] : pieces)
        if (piece) {
            turned = std::max(turned, Quat::Angle(was.first, piece->rotation()));
            moved = std::max(moved, (piece->position() - was.second).length());
        }
    return {turned, moved};
}

/// Flies the dragon as a player steers it, from `from` along a heading, for so long or until `done`, calling `each`
/// every frame; then the thumbs lift.
void Fly(Driver& driver, DragonPlayer& dragon, Vec3 from, Vec2 heading, Duration length,
         const std::function<bool()>& done, const std::function<void()>& each = {}) {
    SteerBy(driver, dragon, from, length, [&]() -> std::optional<Thumb> {
        if (each) each();
        if (done && done()) return std::nullopt;
        return Thumb{.heading = heading};
    });
}

/// `census sky`: for each spawner of things adrift in the sky, the dragon waits below its area, where nothing comes;
/// drifts across it, and each group comes ahead of it by the spawner's distance along the way it faces, no sooner than
/// the spawner's time after the last, never near another and never outside the area, made of one of the spawner's
/// things, whose pieces turn or bob; by the edge that it faces nothing more comes; and each group stays after the
/// dragon has gone.
void CensusSky(Driver& driver, Arguments&) {
    DragonPlayer& dragon = Dragon();
    Findings findings;
    const std::vector<SkySpawnerController*> spawners = Scenes::FindComponents<SkySpawnerController>();
    if (spawners.empty()) Fail("the area sets nothing adrift in its sky");
    const Ptr<DragonMotion> motion = dragon.GetComponent<DragonMotion>();
    for (SkySpawnerController* each : spawners) {
        const Ref<SkySpawnerController> spawner = each;
        const std::string name = spawner->object().name();
        const Rect area = spawner->area();
        const Vec3 middle{area.x + area.width / 2.f, area.y + area.height / 2.f, 0.f};
        const float distance = spawner->spawnDistance();
        // Below the area, for twice the spawner's time.
        const size_t before = spawner->spawned().size();
        HoldAt(driver, dragon, {middle.x, area.yMin() - 10.f, 0.f}, Duration{.seconds = spawner->spawnTime() * 2.f});
        if (spawner->spawned().size() != before)
            findings.Fault(
                name, middle,
                fmt::format("{} groups came with the dragon outside its area", spawner->spawned().size() - before));
        // Across it from the west.
        std::vector<float> times;
        float clock = 0.f;
        size_t seen = spawner->spawned().size();
        const auto watch = [&] {
            clock += Time::Delta();
            if (!spawner) return;
            for (; seen < spawner->spawned().size(); ++seen) {
                const SkySpawnerController::SpawnedGroup& group = spawner->spawned()[seen];
                times.push_back(clock);
                // Ahead of where the dragon was at the spawner's step, along the way it faced: a frame's drift off at
                // most.
                const Vec3 ahead = motion->position() + motion->direction() * distance;
                const float off = (group.position - ahead).length();
                const float slack = 12.f * Time::Delta() * 2.f + 0.5f;
                if (off > slack)
                    findings.Fault(name, group.position,
                                   fmt::format("a group came {:.1f} from the point {:.0f} ahead of the dragon at {}",
                                               off, distance, At(ahead)));
                if (!group.group || group.group->parent() != &spawner->object())
                    findings.Fault(name, group.position, "a group came that is not the spawner's own");
                else if (MadeOf(*group.group, *spawner).empty())
                    findings.Fault(
                        name, group.position,
                        fmt::format("a group came made of {}, none of its things", TemplateOf(*group.group)));
            }
        };
        // The dragon drifts through space as it can, without flying there: the census carries it along.
        const float westEnd = area.xMin() + 30.f;
        const float speed = 12.f;
        float x = westEnd;
        HoldAt(driver, dragon, {x, middle.y, 0.f}, Duration{.frames = 1});
        driver.Run(Duration{.seconds = 12}, [&] {
            // Where the last frame left the dragon, as the spawner saw it.
            watch();
            x += speed * Time::Delta();
            motion->MoveToSpawnPosition({x, middle.y, 0.f});
            HoldDragon(dragon);
        });
        const size_t across = seen - before;
        if (across < 4)
            findings.Fault(
                name, middle,
                fmt::format("the dragon went {:.0f} across its area in 12 s, and {} groups came", x - westEnd, across));
        for (size_t i = 1; i < times.size(); ++i)
            if (times[i] - times[i - 1] < spawner->spawnTime() - 0.05f)
                findings.Fault(name, middle,
                               fmt::format("a group came {:.2f} s after the one before, sooner than its {:.1f} s",
                                           times[i] - times[i - 1], spawner->spawnTime()));
        // By the edge that the dragon faces: what would come ahead of it lies outside, and nothing comes.
        const Vec3 facing = motion->direction();
        Vec3 edge = middle;
        if (std::abs(facing.x) > std::abs(facing.y))
            edge.x = facing.x > 0.f ? area.xMax() - distance / 2.f : area.xMin() + distance / 2.f;
        else
            edge.y = facing.y > 0.f ? area.yMax() - distance / 2.f : area.yMin() + distance / 2.f;
        const size_t beforeEdge = spawner->spawned().size();
        HoldAt(driver, dragon, edge, Duration{.seconds = spawner->spawnTime() * 2.f}, watch);
        if (spawner->spawned().size() != beforeEdge)
            findings.Fault(name, edge,
                           fmt::format("with the dragon {:.0f} inside its edge, facing out, {} groups came",
                                       distance / 2.f, spawner->spawned().size() - beforeEdge));
        const std::vector<SkySpawnerController::SpawnedGroup>& groups = spawner->spawned();
        for (size_t i = before; i < groups.size(); ++i) {
            if (!area.Contains({groups[i].position.x, groups[i].position.y}))
                findings.Fault(name, groups[i].position, "a group came outside its area");
            for (size_t j = 0; j < i; ++j)
                if ((groups[i].position - groups[j].position).length() < distance)
                    findings.Fault(name, groups[i].position,
                                   fmt::format("a group came {:.1f} from another, nearer than its {:.0f}",
                                               (groups[i].position - groups[j].position).length(), distance));
        }
        if (groups.size() == before) {
            findings.Fault(name, middle, "nothing came as the dragon flew across its area");
            continue;
        }
        // The first that came, seen from beside it: its pieces turn, or bob.
        const SkySpawnerController::SpawnedGroup first = groups[before];
        const auto [turned, moved] = Drift(driver, dragon, *first.group, first.position + Vec3{0.f, -8.f, 0.f});
        if (turned < 1.f && moved < 0.05f)
            findings.Fault(name, first.position,
                           fmt::format("the pieces of its {} hang still", TemplateOf(*first.group)));
        // Gone from the area, every group stays where it came.
        HoldAt(driver, dragon, {middle.x, area.yMin() - 10.f, 0.f}, Duration{.seconds = 2});
        int stayed = 0;
        for (size_t i = before; i < spawner->spawned().size(); ++i) {
            const Ref<SceneObject>& group = spawner->spawned()[i].group;
            if (group && group->activeInHierarchy() &&
                (group->transform().position() - spawner->spawned()[i].position).length() < 0.01f)
                ++stayed;
        }
        if (stayed != static_cast<int>(spawner->spawned().size() - before))
            findings.Fault(name, middle,
                           fmt::format("{} of the {} groups that came stayed after the dragon left", stayed,
                                       spawner->spawned().size() - before));
        findings.done.push_back(fmt::format(
            "{} set {} groups ahead of the dragon, {:.0f} on along its way and never nearer another, none outside its "
            "area nor with the dragon outside it; their pieces turned {:.0f} degrees in 1 s, and they stayed",
            name, spawner->spawned().size() - before, distance, turned));
    }
    findings.Report("what comes adrift in the sky");
}

// ---- The rock ball's hold on the camera ----

/// `census rock ball camera`: as the rock ball drops behind the dragon the camera takes it into its frame with the
/// dragon, swinging back towards it, for the ball's wait before it rolls and its time on the camera after; then lets it
/// go and comes back to the dragon alone.
void CensusRockBallCamera(Driver& driver, Arguments&) {
    DragonPlayer& dragon = Dragon();
    Findings findings;
    const Ptr<RockBallMovement> found = Scenes::FindComponent<RockBallMovement>();
    if (!found) Fail("the course has no rock ball");
    const Ref<RockBallMovement> ball = found.get();
    const std::string name = ball->object().name();
    const Ptr<BossCameraAffector> affector = ball->GetComponent<BossCameraAffector>();
    const Ptr<GameCamera> camera = InstanceManager::gameCamera();
    if (!affector || !camera) Fail("the rock ball has nothing to tell the camera by, or there is no camera");
    if (!ball->triggerStart()) Fail("the rock ball has no start");
    if (ball->positioned()) Fail("the rock ball came down before the census");
    if (camera->HasBoss()) Fail("the camera frames something before the rock ball comes down");
    const Vec3 start = ball->triggerStart()->transform().position();
    Fly(driver, dragon, {start.x - 5.f, start.y, 0.f}, {1.f, 0.f}, Duration{.seconds = 2},
        [&] { return ball->positioned(); });
    if (!ball->positioned()) {
        findings.Fault(name, start, "it never came down as the dragon passed its start");
        return findings.Report("the rock ball's camera");
    }
    // Held still past the start, the dragon alone would have the camera over it: framed with the ball, the camera
    // stands between them.
    const Vec3 wait{start.x + 6.f, start.y, 0.f};
    float held = 0.f;
    bool framed = false;
    float nearest = 1e9f;  // of the camera to the middle between dragon and ball, over the hold
    const float due = ball->delayStartMovement() + ball->bossCameraDuration();
    const bool released = HoldUntil(
        driver, dragon, wait,
        [&] {
            if (!camera->HasBoss()) return true;
            held += Time::Delta();
            framed = framed || camera->bossCamMode() == GameCamera::BossCamMode::BossFramingIn;
            if (!ball->rolling() && ball) {
                const float middle = (dragon.transform().position().x + ball->transform().position().x) / 2.f;
                nearest = std::min(nearest, std::abs(camera->transform().position().x - middle));
            }
            return false;
        },
        Duration{.seconds = due + 3.f});
    if (!released)
        findings.Fault(
            name, start,
            fmt::format("the camera still frames it {:.1f} s after it came down, past its {:.1f} s", held, due));
    else if (std::abs(held - due) > 0.1f)
        findings.Fault(name, start,
                       fmt::format("the camera framed it for {:.2f} s from its coming down, not for its wait and its "
                                   "time on the camera, {:.2f} s",
                                   held, due));
    if (!framed)
        findings.Fault(name, start, "the camera never swung to frame it with the dragon");
    else if (nearest > 3.f)
        findings.Fault(name, start,
                       fmt::format("framing it with the dragon, the camera came no nearer than {:.1f} to the middle "
                                   "between them",
                                   nearest));
    // Let go, the camera comes back over the dragon alone.
    const Vec3 after = dragon.transform().position();
    const bool back = HoldUntil(
        driver, dragon, after,
        [&] {
            return camera->bossCamMode() == GameCamera::BossCamMode::NoBoss &&
                   std::abs(camera->transform().position().x - dragon.transform().position().x) < 3.f;
        },
        Duration{.seconds = 4});
    if (released && !back)
        findings.Fault(name, start,
                       fmt::format("let go, the camera stays {:.1f} off the dragon",
                                   camera->transform().position().x - dragon.transform().position().x));
    findings.done.push_back(
        fmt::format("the camera framed {} with the dragon for {:.2f} s from its coming down, came "
                    "within {:.1f} of the middle between them, and then came back to the dragon",
                    name, held, nearest));
    findings.Report("the rock ball's camera");
}

// ---- What comes only in its season ----

/// `census out of season NAME`: the seasonal spawner NAME is gone from the level out of its season.
void CensusOutOfSeason(Driver&, Arguments& arguments) {
    const std::string name = arguments.Word();
    const std::string season = SeasonManager::activeSeason();
    bool listed = false;
    for (const Ref<ISpawner>& each : SpawnerManager::instance()->spawners())
        if (auto* seasonal = dynamic_cast<SeasonalSpawner*>(each.get()); seasonal && seasonal->object().name() == name)
            listed = true;
    if (Scenes::FindObject(name) || listed)
        Fail("out of its season, in the season \"{}\", {} is still there{}", season, name,
             listed ? ", among the spawners" : "");
    fmt::print("census: {} is gone in the season \"{}\"\n", name, season);
}

/// `census in season NAME [for LENGTH]`: the seasonal spawner NAME, in its season, brings out its creatures as the
/// dragon comes, and each is watched for the length (3 s), as the census of creatures watches them: it must move by its
/// own motion, keep out of the rock, and come to rest and take off again as its kind does.
void CensusInSeason(Driver& driver, Arguments& arguments) {
    const std::string name = arguments.Word();
    const Duration length = arguments.Take("for") ? arguments.Length() : Duration{.seconds = 3};
    const auto seconds = static_cast<float>(length.seconds);
    const std::string season = SeasonManager::activeSeason();
    Ref<SeasonalSpawner> spawner;
    for (const Ref<ISpawner>& each : SpawnerManager::instance()->spawners())
        if (auto* seasonal = dynamic_cast<SeasonalSpawner*>(each.get()); seasonal && seasonal->object().name() == name)
            spawner = seasonal;
    if (!spawner) Fail("in the season \"{}\", {} is not among the spawners", season, name);
    const std::vector<std::string> templates = spawner->GetTemplateList();
    DragonPlayer& dragon = Dragon();
    Tally tally;
    const Vec3 home = spawner->homePosition();
    Visit(driver, dragon, Beside(home), length, [&](float delta) { Watch(tally, delta, seconds); });
    LetLand(driver, dragon, tally, home, seconds);
    const int startled = Startle(driver, dragon, tally, seconds);
    // Those that came out last are watched for as long as the others.
    HoldAt(driver, dragon, Beside(home), length, [&] { Watch(tally, 1.f / 30.f, seconds); });
    std::vector<std::string> kinds;
    int out = 0;
    for (const auto& [kind, count] : tally.kinds) {
        if (std::ranges::find(templates, kind) == templates.end()) continue;
        kinds.push_back(fmt::format("{} x{}", kind, count));
        out += count;
    }
    const auto ours = [&](const std::string& line) {
        return std::ranges::any_of(templates, [&](const std::string& kind) { return line.starts_with(kind + " "); });
    };
    // Others that the dragon met on its way are the census of creatures' to judge.
    std::erase_if(tally.faults, [&](const std::string& line) { return !ours(line); });
    if (out == 0) tally.faults.push_back(fmt::format("{} brought none of its creatures out", name));
    const int least = spawner->quantityMin();
    if (out > 0 && out < least)
        tally.faults.push_back(fmt::format("{} brought out {} of its creatures, fewer than its {}", name, out, least));
    int judged = 0, perchers = 0, rested = 0;
    for (const auto& [entity, watch] : tally.watched) {
        if (std::ranges::find(templates, watch.name) == templates.end()) continue;
        judged += watch.judged ? 1 : 0;
        perchers += watch.perches ? 1 : 0;
        rested += watch.rested ? 1 : 0;
        // One watched on, as a flyer is until its pilot has sent it on its way, that never went: a walker may only
        // have turned or changed its mind.
        if (!watch.judged && watch.seen >= seconds && !watch.changed && !(watch.minded && watch.walks) &&
            !watch.collectible && !watch.held && !StillKinds().contains(watch.name))
            tally.faults.push_back(fmt::format("{} at {} never went in {:.0f} s (in \"{}\")", watch.name,
                                               At(watch.start), watch.seen, watch.state));
    }
    fmt::print("census: {} brought out {} in the season \"{}\", {} of them watched for {:.0f} s{}\n", name,
               Strings::Join(kinds, ", "), season, judged, seconds,
               perchers > 0 ? fmt::format("; {} of {} that land came to rest, and the dragon came beside {}", rested,
                                          perchers, startled)
                            : "");
    if (!tally.faults.empty())
        Fail("{} faults of {} in its season:\n    {}", tally.faults.size(), name,
             Strings::Join(tally.faults, "\n    "));
}

}  // namespace

DRIVE_COMMAND("census hiding", "", CensusHiding)
DRIVE_COMMAND("census zones", "", CensusZones)
DRIVE_COMMAND("census fog", "", CensusFog)
DRIVE_COMMAND("census sky", "", CensusSky)
DRIVE_COMMAND("census rock ball camera", "", CensusRockBallCamera)
DRIVE_COMMAND("census out of season", "NAME", CensusOutOfSeason)
DRIVE_COMMAND("census in season", "NAME [for LENGTH]", CensusInSeason)

}  // namespace drive
