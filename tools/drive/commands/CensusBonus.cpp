// A census of the bonus course's items in the challenge being played: every trap, wall, power-up, goblin spawner and
// ghost path is on exactly when the challenge names it; a trap or wall stands on the ground; a trap that is on hurts a
// dragon that comes into it, with the damage the challenge gives it (arrows fly and hit, stones fall and hit, a fist
// pounds and strikes, a poison vent woken by its plate breathes, a mace spins while the dragon is near, spears shot
// from a bank strike), a thorn wall bars the way until the dragon's fire burns it down, and a power-up, taken, gives
// its effect. The dragon calls on them from west to east, as a player flies the course, and crosses only the triggers
// of the item that it calls on. It flies in through the entrance first; after the items it sets the rock ball rolling
// and waits in its way; and it ends the level as the challenge says: the ghost flies its course and the race is won or
// lost, the goal wins a dodge, and does nothing in a goblin hunt.

#include <algorithm>
#include <cmath>

#include "drive/Driver.h"
#include "drive/Steering.h"
#include "drive/commands/Census.h"
#include "engine/audio/AudioController.h"
#include "engine/base/Strings.h"
#include "engine/base/Time.h"
#include "engine/base/Trackable.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scenes.h"
#include "game/app/InstanceManager.h"
#include "game/app/run/GameSceneController.h"
#include "game/bosses/bonus/BonusConfig.h"
#include "game/bosses/bonus/BonusController.h"
#include "game/bosses/bonus/BonusHazards.h"
#include "game/bosses/bonus/BonusSetPieces.h"
#include "game/bosses/bonus/BonusTrapZones.h"
#include "game/bosses/bonus/BonusTraps.h"
#include "game/bosses/bonus/Ghost.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/events/PlayerEvents.h"
#include "game/dragon/DamageType.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/motion/DragonMotion.h"
#include "game/fire/DragonBreathBehaviour.h"
#include "game/fire/burning/InflammableDecoration.h"
#include "game/hud/widgets/HUDTime.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/world/hazards/AmbientHazard.h"
#include "game/world/hazards/HazzardTrigger.h"
#include "game/world/triggers/SmallTriggers.h"

namespace drive {
namespace {

using namespace census;

/// Seconds that the census gives the clock of a challenge against time, so that it does not run out under it.
constexpr int CLOCK_HELD = 900;

/// Whether a transform is the thing's own or one of its parts'.
bool Within(const Transform* part, const SceneObject& whole) {
    for (const SceneObject* at = part ? &part->object() : nullptr; at; at = at->parent().get())
        if (at == &whole) return true;
    return false;
}

/// The hits that the dragon takes from the item being called on: those that name it, or what it shot, as their source.
struct ItemHits : Trackable {
    ItemHits() {
        Messenger::AddListener<MessengerEvents::PLAYER_DAMAGE_RECEIVED>(
            {this, [this](float amount, DamageType type, Transform* source) {
                 if (!watched || amount <= 0.f || type == DamageType::DRAIN) return;
                 if (Within(source, *watched)) {
                     ++hits;
                     last = amount;
                     from = source ? source->object().name() : "";
                 }
             }});
    }
    void Watch(const SceneObject* item) {
        watched = item;
        hits = 0;
        last = 0.f;
        from.clear();
    }
    const SceneObject* watched = nullptr;
    int hits = 0;
    float last = 0.f;
    std::string from;
};

ItemHits& itemHits() {
    static ItemHits counted;
    return counted;
}

/// A part of an item, by its path from the item's group: "Firetrap1/trap/Nozzle1/Jet".
std::string PathOf(const Component& thing) {
    std::vector<std::string> names;
    for (const SceneObject* at = &thing.object(); at; at = at->parent().get()) {
        names.push_back(at->name());
        if (at->GetComponent<BonusTrap>()) break;
    }
    std::ranges::reverse(names);
    return Strings::Join(names, "/");
}

/// The middle of a thing's volume, or its place when it has none.
Vec3 Middle(const Component& thing) {
    if (const Ptr<Collider> collider = thing.GetComponent<Collider>()) return collider->bounds().center;
    return thing.transform().position();
}

/// Where an item lies along the course: its own place, or that of its first part when it is placed at the origin.
Vec3 Site(const BonusTrap& item) {
    const Vec3 own = item.transform().position();
    if (own.x != 0.f || own.y != 0.f || item.object().children().empty()) return own;
    return item.object().children().front()->transform().position();
}

struct Census {
    Driver& driver;
    DragonPlayer& dragon;
    std::string challenge;
    std::vector<std::string> faults;
    std::vector<std::string> done;
    /// Whether to top the dragon's health up each frame; not while a heal is being measured.
    bool heal = true;
    /// What else the census follows frame by frame while it holds the dragon.
    std::function<void()> eachFrame;

    DragonMotion& Motion() { return *dragon.GetComponent<DragonMotion>(); }

    void Hold(Vec3 at) {
        if (eachFrame) eachFrame();
        // A dragon that has reached the goal has left the course.
        if (!dragon.object().activeSelf()) return;
        Motion().MoveToSpawnPosition(at);
        if (heal) {
            HoldDragon(dragon);
        } else {
            dragon.AddEnergy(dragon.energyMax());
        }
    }

    /// Puts the dragon at a place in one step, crossing nothing on the way.
    void Leap(Vec3 at) {
        driver.Run(Duration{.frames = 2}, [&] { Hold(at); });
    }

    /// Flies the dragon from one place to another half a unit a frame, through whatever lies between.
    void Fly(Vec3 from, Vec3 to) {
        Leap(from);
        const int frames = std::max(1, static_cast<int>(std::ceil((to - from).length() / 0.5f)));
        int frame = 0;
        driver.Run(Duration{.frames = frames}, [&] {
            ++frame;
            Hold(from + (to - from) * (static_cast<float>(frame) / frames));
        });
    }

    /// Holds the dragon where `where` says, frame by frame, until the item hurts it; whether it did.
    bool WaitForHit(const SceneObject& item, const std::function<Vec3()>& where, double seconds) {
        ItemHits& hits = itemHits();
        hits.Watch(&item);
        const bool hurt = driver.RunUntil(
            [&] {
                if (hits.hits > 0) return true;
                Hold(where());
                return false;
            },
            Duration{.seconds = seconds});
        return hurt;
    }

    void Fault(const Component& thing, const std::string& what) {
        faults.push_back(fmt::format("{} at {}: {}", PathOf(thing), At(thing.transform().position()), what));
    }

    void Hurt(const Component& thing, const std::string& how) {
        done.push_back(fmt::format("{} {} ({:.1f} damage)", PathOf(thing), how, itemHits().last));
    }
};

/// A shooter's shots must fly and hit a dragon in their way once its triggers have switched it on: the dragon flies in
/// from the west of the triggers to where the middle shot of the volley passes.
void CheckShooter(Census& census, const BonusTrap& item, const HazzardShooter& shooter) {
    const auto& data = shooter.spawnData();
    if (data.empty()) return census.Fault(shooter, "it has no shots to fire");
    const HazzardShooter::SpawnData& shot = data[data.size() / 2];
    const Vec3 start = shooter.ShotStart(shot);
    const Vec3 way = shooter.ShotDirection();
    float west = start.x;
    float firstTrigger = std::numeric_limits<float>::max();
    for (const Ref<HazzardTrigger>& trigger : shooter.triggers()) {
        if (!trigger) continue;
        west = std::min(west, trigger->transform().position().x);
        firstTrigger = std::min(firstTrigger, trigger->transform().position().x);
    }
    if (firstTrigger == std::numeric_limits<float>::max()) return census.Fault(shooter, "no trigger switches it on");
    // Arrows fly along the way, past the first trigger; stones fall across it, onto the ground under the shot.
    Vec3 target;
    if (std::abs(way.y) > 0.5f) {
        const std::optional<float> ground = GroundBelow({start.x, 6.f, 0.f});
        target = {start.x, ground ? 6.f - *ground + 2.5f : start.y - 20.f, 0.f};
    } else {
        target = {std::max(firstTrigger + 4.f, start.x + 4.f), start.y, 0.f};
    }
    census.Fly({west - 4.f, target.y, 0.f}, target);
    if (!shooter.enabled() && shooter.spawnCount() == 0)
        return census.Fault(
            shooter, fmt::format("its triggers never switched it on as the dragon passed them to {}", At(target)));
    const float flight = (start - target).length() / std::max(shot.speed, 0.1f);
    const double wait = shot.seconds + flight + 3.0;
    if (census.WaitForHit(item.object(), [&] { return target; }, wait))
        return census.Hurt(shooter, fmt::format("shot the dragon at {}", At(target)));
    census.Fault(shooter,
                 fmt::format("its shots never hit the dragon at {} in its way in {:.0f} s ({}, its damage {})",
                             At(target), wait, shooter.enabled() ? "it is on" : "it is off", shooter.damage()));
}

/// A fist must pound: its fist comes down its whole travel and back, and strikes a dragon beneath it as it lands, and
/// only then.
void CheckFist(Census& census, const BonusTrap& item, const HazardFistMotion& fist) {
    const Ref<Transform> body = fist.fistTransform();
    if (!body) return census.Fault(fist, "it has no fist");
    if (fist.speed() <= 0.f) return census.Fault(fist, "its fist is still: it has no speed");
    const float period = 2.f * std::numbers::pi_v<float> / fist.speed();
    const Vec3 top = fist.transform().position();
    const Vec3 beside{top.x - 8.f, top.y, 0.f};
    census.Leap(beside);
    const Ptr<Renderer> look = body->GetComponent<Renderer>();
    float low = body->position().y;
    float high = low;
    float bottom = look ? look->bounds().min().y : low;
    bool down = false;
    bool up = false;
    census.driver.Run(Duration{.seconds = period * 1.2}, [&] {
        census.Hold(beside);
        low = std::min(low, body->position().y);
        high = std::max(high, body->position().y);
        bottom = std::min(bottom, look ? look->bounds().min().y : low);
        down = down || fist.state() == HazardFistMotion::State::DOWN;
        up = up || fist.state() == HazardFistMotion::State::UP;
    });
    if (high - low < 0.8f * fist.travel() || !down || !up)
        return census.Fault(fist, fmt::format("its fist does not pound: it moved {:.1f} of its {:.1f} of travel",
                                              high - low, fist.travel()));
    // The ground under the fist, found from above where the fist comes down to.
    const std::optional<float> gap = GroundBelow({top.x, low + 3.f, 0.f});
    if (!gap)
        return census.Fault(fist, fmt::format("there is no ground beneath its fist, which comes down to {:.1f}", low));
    const float ground = low + 3.f - *gap;
    if (bottom > ground + 0.5f)
        return census.Fault(fist, fmt::format("its fist comes down to {:.1f}, {:.1f} above the ground: it never "
                                              "reaches it",
                                              bottom, bottom - ground));
    // The dragon waits beneath the fist while it is up, then holds there as it comes down.
    const Vec3 beneath{top.x, ground + 1.f, 0.f};
    const bool topped = census.driver.RunUntil(
        [&] {
            census.Hold(beside);
            return body->position().y > high - 0.05f * fist.travel();
        },
        Duration{.seconds = period * 1.2});
    if (!topped) return census.Fault(fist, "its fist never rose again");
    float struck = 0.f;
    const bool hurt = census.WaitForHit(
        item.object(),
        [&] {
            struck = body->position().y;
            return beneath;
        },
        period * 1.5);
    if (!hurt) return census.Fault(fist, fmt::format("its fist never struck the dragon beneath it at {}", At(beneath)));
    if (struck > low + 0.5f * (high - low))
        return census.Fault(fist, fmt::format("it hurt the dragon beneath it at {} while the fist was up at {:.1f}, "
                                              "not as it landed at {:.1f}",
                                              At(beneath), struck, low));
    census.Hurt(fist, fmt::format("pounded from {:.1f} down to the ground at {:.1f} and struck the dragon beneath it",
                                  high, ground));
}

/// A zone's group sleeps while the dragon is away and wakes while it is in: whatever turns in the group turns only
/// then.
void CheckZone(Census& census, const BonusTrapActivation& zone) {
    std::vector<Transform*> turning;
    for (const Ref<Component>& part : zone.traps())
        if (part && dynamic_cast<const BonusTrapRotation*>(part.get())) turning.push_back(&part->transform());
    if (turning.empty()) return;
    const Ptr<Collider> volume = zone.GetComponent<Collider>();
    if (!volume) return census.Fault(zone, "it has no volume for the dragon to enter");
    const Bounds bounds = volume->bounds();
    const Vec3 away{bounds.min().x - 6.f, bounds.center.y, 0.f};
    const auto turns = [&](Vec3 at) {
        census.Leap(at);
        std::vector<Quat> before;
        for (const Transform* t : turning) before.push_back(t->rotation());
        census.driver.Run(Duration{.seconds = 1}, [&] { census.Hold(at); });
        for (size_t i = 0; i < turning.size(); ++i)
            if (Quat::Angle(turning[i]->rotation(), before[i]) > 2.f) return true;
        return false;
    };
    if (turns(away)) census.Fault(zone, fmt::format("its group turns while the dragon is away at {}", At(away)));
    census.Fly(away, bounds.center);
    if (!turns(bounds.center)) return census.Fault(zone, "its group never woke while the dragon was in the zone");
    census.done.push_back(fmt::format("{} woke its group while the dragon was in it", PathOf(zone)));
}

/// A trigger sets its trap off once the dragon passes it: spears shoot out to where they go.
void CheckTrigger(Census& census, const BonusTrapTrigger& trigger) {
    const Ptr<BonusTrapBehaviour> behaviour = trigger.trapBehaviour();
    if (!behaviour) return census.Fault(trigger, "it sets nothing off");
    const auto* spikes = dynamic_cast<const BonusTrapHorizontalSpikes*>(behaviour.get());
    const Vec3 at = trigger.transform().position();
    const Vec3 before = behaviour->transform().position();
    census.Fly({at.x - 5.f, at.y, 0.f}, {at.x + 2.f, at.y, 0.f});
    if (!spikes) return;
    const bool out = census.driver.RunUntil(
        [&] {
            census.Hold({at.x + 2.f, at.y, 0.f});
            return (spikes->transform().position() - spikes->destination()).length() < 1.f;
        },
        Duration{.seconds = 6});
    if (!out)
        return census.Fault(*spikes, fmt::format("they never shot out from {} to {} as the dragon passed {}",
                                                 At(before), At(spikes->destination()), PathOf(trigger)));
    census.done.push_back(fmt::format("{} shot out to {} as the dragon passed {}", PathOf(*spikes),
                                      At(spikes->transform().position()), PathOf(trigger)));
}

/// A plate wakes its vent when the dragon flies over it: the vent leaves its sleep.
void CheckPoison(Census& census, const BonusTrapPoison& plate) {
    if (plate.hazards().empty() || !plate.hazards().front()) return census.Fault(plate, "it switches no hazard");
    const AmbientHazard& first = *plate.hazards().front();
    const bool enable = plate.onTriggerEnter() == BonusTrapPoison::TrapBehaviour::Enable;
    const Vec3 at = Middle(plate);
    census.Leap({at.x - 5.f, at.y, 0.f});
    if (enable && first.GetState() != AmbientHazard::State::IDLE)
        census.Fault(plate, fmt::format("{} breathes before the dragon has come over it", PathOf(first)));
    census.Fly({at.x - 5.f, at.y, 0.f}, at);
    const bool switched = census.driver.RunUntil(
        [&] {
            census.Hold(at);
            return (first.GetState() == AmbientHazard::State::IDLE) != enable;
        },
        Duration{.seconds = 1});
    if (!switched)
        return census.Fault(plate, fmt::format("{} did not {} as the dragon came over it", PathOf(first),
                                               enable ? "wake" : "go to sleep"));
    census.done.push_back(fmt::format("{} {} {}", PathOf(plate), enable ? "woke" : "put to sleep", PathOf(first)));
}

/// A hazard of the trap hurts a dragon that waits in it.
void CheckAmbient(Census& census, const BonusTrap& item, const AmbientHazard& hazard, Duration length) {
    const Vec3 at = Middle(hazard);
    census.Leap({at.x - 3.f, at.y, 0.f});
    if (census.WaitForHit(item.object(), [&] { return Middle(hazard); }, length.seconds))
        return census.Hurt(hazard, "hurt the dragon in it");
    census.Fault(hazard, fmt::format("it never hurt the dragon in it in {:.0f} s (its damage is {})", length.seconds,
                                     hazard.damage()));
}

/// A volume of harm hurts a dragon that comes into it, wherever it has moved to. As anything that enters it starts its
/// pause, the dragon leaves it and comes in again now and then, as a player flying by would.
void CheckHarm(Census& census, const BonusTrap& item, const HazardPassiveDamage& harm) {
    const Vec3 at = Middle(harm);
    census.Leap({at.x - 4.f, at.y, 0.f});
    int frame = 0;
    const auto comes = [&] {
        const Vec3 in = Middle(harm);
        return ++frame % 40 < 6 ? Vec3{in.x - 4.f, in.y, 0.f} : in;
    };
    if (census.WaitForHit(item.object(), comes, 5.0)) return census.Hurt(harm, "hurt the dragon that came into it");
    census.Fault(harm, fmt::format("it never hurt the dragon that came into it (its damage is {})", harm.damage()));
}

/// A trap that is on: each part does what it is there for, and every part that hurts hurts with the challenge's damage.
void CheckTrap(Census& census, const BonusTrap& item, float damage, Duration length) {
    const auto wrongDamage = [&](const Component& part, float has) {
        if (std::abs(has - damage) > 0.001f)
            census.Fault(
                part, fmt::format("its damage is {}, but {} gives {} {}", has, census.challenge, item.sku(), damage));
    };
    std::set<const HazardPassiveDamage*> covered;
    for (HazardPassiveDamage* harm : item.GetComponentsInChildren<HazardPassiveDamage>())
        wrongDamage(*harm, harm->damage());
    for (AmbientHazard* hazard : item.GetComponentsInChildren<AmbientHazard>()) wrongDamage(*hazard, hazard->damage());
    for (HazzardShooter* shooter : item.GetComponentsInChildren<HazzardShooter>()) {
        wrongDamage(*shooter, shooter->damage());
        CheckShooter(census, item, *shooter);
    }
    for (BonusTrapPoison* plate : item.GetComponentsInChildren<BonusTrapPoison>()) CheckPoison(census, *plate);
    for (AmbientHazard* hazard : item.GetComponentsInChildren<AmbientHazard>())
        CheckAmbient(census, item, *hazard, length);
    for (BonusTrapActivation* zone : item.GetComponentsInChildren<BonusTrapActivation>()) CheckZone(census, *zone);
    for (BonusTrapTrigger* trigger : item.GetComponentsInChildren<BonusTrapTrigger>()) CheckTrigger(census, *trigger);
    for (HazardFistMotion* fist : item.GetComponentsInChildren<HazardFistMotion>()) {
        CheckFist(census, item, *fist);
        for (HazardPassiveDamage* harm : item.GetComponentsInChildren<HazardPassiveDamage>()) covered.insert(harm);
    }
    for (HazardPassiveDamage* harm : item.GetComponentsInChildren<HazardPassiveDamage>())
        if (!covered.contains(harm)) CheckHarm(census, item, *harm);
}

/// A power-up, taken, gives its effect: a boost speeds the dragon up for its seconds, gems heal a wounded dragon by
/// their share, a cog adds its seconds to the clock; and it vanishes.
void CheckPowerup(Census& census, const BonusPowerup& pickup) {
    if (!pickup.available()) return census.Fault(pickup, "it was taken before the dragon came for it");
    // The dragon comes to it in one leap, from above, so as to cross no trigger of another item on the way.
    const Vec3 at = Middle(pickup);
    const Vec3 before{at.x, at.y + 5.f, 0.f};
    census.Leap(before);
    const Ptr<HUDTime> clock = Scenes::FindComponent<HUDTime>();
    const int64_t limit = clock ? clock->timeLimit() : 0;
    const float speed = census.Motion().bonusSpeedMultiplier();
    const auto* heal = dynamic_cast<const BonusPowerupHeal*>(&pickup);
    if (heal) {
        census.heal = false;
        census.dragon.AddLife(-census.dragon.healthMax() / 2.f, DamageType::NONE, nullptr);
    }
    const float wounded = census.dragon.health();
    census.Leap(at);
    const bool taken = census.driver.RunUntil(
        [&] {
            census.Hold(at);
            return !pickup.available();
        },
        Duration{.seconds = 1});
    census.heal = true;
    if (!taken) return census.Fault(pickup, "the dragon flew into it and did not take it");
    if (pickup.view() && pickup.view()->object().activeSelf())
        census.Fault(pickup, fmt::format("{} is still shown once it is taken", pickup.view()->object().name()));
    if (const auto* boost = dynamic_cast<const BonusPowerupBoost*>(&pickup)) {
        const float now = census.Motion().bonusSpeedMultiplier();
        if (std::abs(now - boost->multiplier()) > 0.001f)
            return census.Fault(pickup,
                                fmt::format("the dragon flies {} times as fast, not {}", now, boost->multiplier()));
        if (speed == 1.f) {
            const bool over = census.driver.RunUntil(
                [&] {
                    census.Hold(at);
                    return census.Motion().bonusSpeedMultiplier() == 1.f;
                },
                Duration{.seconds = boost->countDown() + 1.0});
            if (!over) return census.Fault(pickup, fmt::format("its speed outlasts its {} s", boost->countDown()));
        }
        census.done.push_back(fmt::format("{} sped the dragon up {} times for {} s", PathOf(pickup),
                                          boost->multiplier(), boost->countDown()));
        return;
    }
    if (heal) {
        const float share = census.dragon.healthMax() / heal->maxHealDivisor();
        const float gained = census.dragon.health() - wounded;
        HoldDragon(census.dragon);
        if (gained < 0.9f * share || gained > 1.1f * share)
            return census.Fault(pickup,
                                fmt::format("it gave back {:.1f} health, not a share of {:.1f}", gained, share));
    }
    if (const auto* time = dynamic_cast<const BonusPowerupTime*>(&pickup)) {
        const int64_t now = clock ? clock->timeLimit() : 0;
        if (now - limit != time->extraTime())
            return census.Fault(pickup, fmt::format("the clock gained {} s, not {}", now - limit, time->extraTime()));
    }
    // Gems and cogs go from the course a little after they are taken.
    const Ptr<Transform> whole = pickup.transform().parent();
    const bool gone =
        census.driver.RunUntil([&] { return !whole || !whole->object().activeSelf(); }, Duration{.seconds = 3});
    if (!gone) return census.Fault(pickup, "it stays on the course once taken");
    census.done.push_back(heal ? fmt::format("{} healed the dragon", PathOf(pickup))
                               : fmt::format("{} added to the clock", PathOf(pickup)));
}

/// A trap or wall stands on the ground where the level sets it down, neither above it nor deep in it: a vent or a bed
/// of spears is set a little into the ground, that its rim be hidden. One placed at the origin is set down by its
/// parts: each hazard of it stands, or else its first part does. All but those that hang in the air by their making, a
/// fist or a mace, and those that shoot from afar or out of a bank.
void CheckFooting(Census& census, const BonusTrap& item) {
    if (!item.GetComponentsInChildren<HazardFistMotion>().empty() ||
        !item.GetComponentsInChildren<BonusTrapRotation>().empty() ||
        !item.GetComponentsInChildren<HazzardShooter>().empty() ||
        !item.GetComponentsInChildren<BonusTrapHorizontalSpikes>().empty())
        return;
    std::vector<Vec3> footing{Site(item)};
    if (const Vec3 own = item.transform().position(); own.x == 0.f && own.y == 0.f) {
        const std::vector<AmbientHazard*> hazards = item.GetComponentsInChildren<AmbientHazard>(true);
        if (!hazards.empty()) footing.clear();
        for (const AmbientHazard* hazard : hazards) footing.push_back(hazard->transform().position());
    }
    for (const Vec3 at : footing) {
        const std::optional<float> gap = GroundBelow(at);
        if (!gap)
            census.Fault(item, fmt::format("at ({:.1f}, {:.1f}) it is inside the ground, or far above it", at.x, at.y));
        else if (*gap > 0.6f)
            census.Fault(item, fmt::format("at ({:.1f}, {:.1f}) it floats {:.2f} above the ground", at.x, at.y, *gap));
        else if (*gap < -1.f)
            census.Fault(item, fmt::format("at ({:.1f}, {:.1f}) it sinks {:.2f} into the ground", at.x, at.y, -*gap));
    }
}

/// What the course tells of itself while the census runs: the rock ball's start and end, the fog's changes and the
/// ends of the level.
struct CourseNews : Trackable {
    CourseNews() {
        Messenger::AddListener<MessengerEvents::BONUS_ROCKBALL_START>({this, [this] { ++ballStarts; }});
        Messenger::AddListener<MessengerEvents::BONUS_ROCKBALL_END>({this, [this] { ++ballEnds; }});
        Messenger::AddListener<MessengerEvents::FOG_AREA_CHANGE>({this, [this](int area) { fog.push_back(area); }});
        Messenger::AddListener<MessengerEvents::BONUS_LEVEL_END>(
            {this, [this](bool victory, const std::string& reason) { ends.emplace_back(victory, reason); }});
    }
    void Clear() {
        ballStarts = ballEnds = 0;
        fog.clear();
        ends.clear();
    }
    int ballStarts = 0;
    int ballEnds = 0;
    std::vector<int> fog;
    std::vector<std::pair<bool, std::string>> ends;
};

CourseNews& courseNews() {
    static CourseNews heard;
    return heard;
}

std::string Ends(const std::vector<std::pair<bool, std::string>>& ends) {
    std::vector<std::string> lines;
    for (const auto& [victory, reason] : ends)
        lines.push_back(fmt::format("{} \"{}\"", victory ? "a victory" : "a defeat", reason));
    return lines.empty() ? "no end" : Strings::Join(lines, ", then ");
}

/// The entrance: the dragon flying in through it sets off its burst, and it goes.
void CheckEntrance(Census& census) {
    const Ptr<BonusEntrance> entrance = Scenes::FindComponent<BonusEntrance>();
    if (!entrance) return census.faults.push_back("the course has no entrance for the dragon to fly in through");
    const Ptr<Collider> volume = entrance->GetComponent<Collider>();
    if (!volume) return census.Fault(*entrance, "it has no volume for the dragon to pass");
    const Bounds bounds = volume->bounds();
    const Vec3 from{bounds.min().x - 3.f, bounds.center.y, 0.f};
    const Vec3 to{bounds.max().x + 2.f, bounds.center.y, 0.f};
    const Vec3 at = entrance->transform().position();
    const std::string sound = entrance->audio();
    // The burst's objects are named after its template, the last part of its name.
    const std::string burst = entrance->particleData().name.substr(entrance->particleData().name.rfind('/') + 1);
    bool heard = false;
    bool burstSeen = false;
    census.eachFrame = [&] {
        for (const AudioObject* playing : AudioController::Sounding(sound))
            heard = heard || (playing && (playing->transform().position() - at).length() < 1.f);
        if (burst.empty() || burstSeen) return;
        Scenes::Walk(false, [&](SceneObject& object) {
            if (object.activeInHierarchy() && TemplateOf(object) == burst &&
                (object.transform().position() - at).length() < 1.f)
                burstSeen = true;
            return burstSeen;
        });
    };
    census.Fly(from, to);
    census.eachFrame = nullptr;
    if (entrance->object().activeSelf())
        return census.Fault(*entrance,
                            fmt::format("it is still there once the dragon flew in through it to {}", At(to)));
    if (!burst.empty() && !burstSeen)
        census.Fault(*entrance, fmt::format("the dragon flew in through it, and no {} burst out at it", burst));
    if (!sound.empty() && !heard)
        census.Fault(*entrance, fmt::format("the dragon flew in through it, and \"{}\" never sounded there", sound));
    census.done.push_back(
        fmt::format("the entrance went as the dragon flew in through it to {}, with its {} and "
                    "\"{}\"",
                    At(to), burst.empty() ? "no burst" : burst, sound));
}

/// A thorn wall bars the way of a dragon flying at it, burns when the dragon's fire reaches it, and once burnt down
/// lets the dragon by.
void CheckWall(Census& census, const BonusTrap& item) {
    const auto solids = item.GetComponentsInChildren<Collider>();
    const auto solid = std::ranges::find_if(solids, [](const Collider* c) { return !c->isTrigger(); });
    if (solid == solids.end()) return census.Fault(item, "the wall bars nothing: it has no solid part");
    Collider& body = **solid;
    const Ptr<InflammableDecoration> thicket = item.GetComponentInChildren<InflammableDecoration>();
    if (!thicket) return census.Fault(item, "nothing of the wall burns: the dragon's fire cannot open the way");
    const Bounds bounds = body.bounds();
    const Vec3 west{bounds.min().x - 4.f, bounds.center.y + 0.3f, 0.f};
    // The dragon flies right at it, as a player would, for a while or until it is done.
    const auto flyAt = [&](double seconds, const std::function<bool()>& done) {
        census.Leap(west);
        Steering steering;
        const bool met = census.driver.RunUntil(
            [&] {
                if (done && done()) return true;
                steering.Hold(Vec2{1.f, 0.f}, false);
                return false;
            },
            Duration{.seconds = seconds});
        Steering::Settle(census.driver);
        return met;
    };
    flyAt(1.5, nullptr);
    const float east = census.dragon.transform().position().x;
    if (east > bounds.max().x)
        return census.Fault(item, fmt::format("the dragon flew through it to x {:.1f} before it burnt", east));
    DragonBreathBehaviour* breath = census.dragon.breathBehaviour().get();
    if (!breath) return census.Fault(item, "the dragon has no fire to burn it with");
    breath->AddFury(breath->furyMax());
    const bool fury = census.driver.RunUntil(
        [&] {
            if (breath->IsFuryOn()) return true;
            if (breath->state() == DragonBreathBehaviour::State::NORMAL && breath->currentFury() >= breath->furyMax())
                breath->TriggerFire();
            census.Hold(west);
            return false;
        },
        Duration{.seconds = 3});
    if (!fury) return census.Fault(item, "the dragon's fury never came on to burn it");
    const bool lit = flyAt(3.0, [&] { return thicket->state() != InflammableDecoration::State::Idle; });
    breath->CancelFury();
    if (!lit)
        return census.Fault(
            item, fmt::format("the dragon's fire never set it burning as the dragon flew at it from {}", At(west)));
    const auto burnt = [&] {
        const Ptr<Transform> remains = thicket->transform().Find("view_burned");
        return remains ? remains->object().activeSelf() : thicket->state() == InflammableDecoration::State::Extinguish;
    };
    const bool down = census.driver.RunUntil(
        [&] {
            census.Hold(west);
            return burnt();
        },
        Duration{.seconds = 6});
    if (!down) return census.Fault(item, "it never burnt down to its remains");
    if (!body.isTrigger()) return census.Fault(item, "it burnt down, but its solid part still bars the way");
    flyAt(1.5, [&] { return census.dragon.transform().position().x > bounds.max().x + 1.f; });
    const float past = census.dragon.transform().position().x;
    if (past < bounds.max().x)
        return census.Fault(item, fmt::format("burnt down, it still stops the dragon at x {:.1f}", past));
    census.done.push_back(
        fmt::format("{} barred the dragon at x {:.1f}, burnt down in its fire and let it by to x "
                    "{:.1f}",
                    PathOf(item), east, past));
}

/// The rock ball: it waits out of sight until the dragon passes its start, drops at its start point, waits its delay,
/// rolls right at its speed and hurts a dragon in its way, and stops at its stop, where the fall is left to physics.
void CheckRockBall(Census& census) {
    const Ptr<RockBallMovement> ball = Scenes::FindComponent<RockBallMovement>();
    if (!ball) return census.faults.push_back("the course has no rock ball");
    const auto fault = [&](const std::string& what) { census.Fault(*ball, what); };
    if (ball->positioned() || ball->rolling()) return fault("it came down before the dragon passed its start");
    if (!ball->triggerStart() || !ball->triggerStop() || !ball->startPoint() || !ball->damage())
        return fault("it lacks its start, its stop, its start point or its harm");
    CourseNews& news = courseNews();
    news.Clear();
    const Vec3 start = ball->triggerStart()->transform().position();
    const Vec3 drop = ball->startPoint()->position();
    // Its moments are followed frame by frame, from the dragon's first step towards its start.
    double droppedAt = -1.0;
    double rolledAt = -1.0;
    Vec3 rollFrom;
    census.eachFrame = [&] {
        if (droppedAt < 0.0 && ball->positioned()) droppedAt = Time::Now();
        if (rolledAt < 0.0 && ball->rolling()) {
            rolledAt = Time::Now();
            rollFrom = ball->transform().position();
        }
    };
    census.Fly({start.x - 4.f, start.y, 0.f}, {start.x + 3.f, start.y, 0.f});
    const Vec3 safe{start.x + 3.f, start.y, 0.f};
    const bool dropped = census.driver.RunUntil(
        [&] {
            census.Hold(safe);
            return ball->positioned();
        },
        Duration{.seconds = 1});
    if (!dropped) {
        census.eachFrame = nullptr;
        return fault(fmt::format("it never came down as the dragon passed its start at {}", At(start)));
    }
    if ((ball->transform().position() - drop).length() > 0.5f && !ball->rolling())
        fault(fmt::format("it came down at {}, not at its start point {}", At(ball->transform().position()), At(drop)));
    if (!ball->damage()->activeSelf()) fault("its harm is off as it comes down");
    if (news.ballStarts != 1) fault(fmt::format("its start was told {} times, not once", news.ballStarts));
    if (news.fog != std::vector<int>{1}) fault("the fog did not change to its second area as it came down");
    const bool rolls = census.driver.RunUntil(
        [&] {
            census.Hold(safe);
            return ball->rolling();
        },
        Duration{.seconds = ball->delayStartMovement() + 2.0});
    if (!rolls) {
        census.eachFrame = nullptr;
        return fault(
            fmt::format("it never rolled in the {:.1f} s after it came down", ball->delayStartMovement() + 2.0));
    }
    if (std::abs(rolledAt - droppedAt - ball->delayStartMovement()) > 0.1)
        fault(fmt::format("it rolled {:.2f} s after it came down, not {:.1f}", rolledAt - droppedAt,
                          ball->delayStartMovement()));
    // The dragon waits in its way, at its height, until it is run over.
    const Vec3 inWay{rollFrom.x + 12.f, rollFrom.y, 0.f};
    double struckAt = rolledAt;
    Vec3 struck = rollFrom;
    itemHits().Watch(&ball->object());
    const bool hurt = census.driver.RunUntil(
        [&] {
            if (itemHits().hits > 0) return true;
            struck = ball->transform().position();
            struckAt = Time::Now();
            census.Hold(inWay);
            return false;
        },
        Duration{.seconds = 3});
    census.eachFrame = nullptr;
    if (!hurt) return fault(fmt::format("it never hurt the dragon in its way at {}", At(inWay)));
    const float speed = struckAt > rolledAt ? (struck.x - rollFrom.x) / static_cast<float>(struckAt - rolledAt) : 0.f;
    if (std::abs(speed - ball->speed()) > 0.05f * ball->speed())
        fault(fmt::format("it rolled at {:.1f} units a second, not {:.1f}", speed, ball->speed()));
    if (std::abs(struck.y - rollFrom.y) > 0.5f && ball->isGrounded())
        fault(fmt::format("it rolled from height {:.1f} to {:.1f} on the ground", rollFrom.y, struck.y));
    census.Hurt(*ball, fmt::format("came down, rolled {:.1f} s later at {:.1f} units a second and ran the dragon over "
                                   "at {}",
                                   rolledAt - droppedAt, speed, At(inWay)));
    // Then on to its stop.
    const Vec3 stop = ball->triggerStop()->transform().position();
    const bool stopped = census.driver.RunUntil(
        [&] {
            census.Hold(safe);
            return !ball->enabled();
        },
        Duration{.seconds = (stop.x - struck.x) / std::max(ball->speed(), 1.f) + 3.0});
    if (!stopped)
        return fault(
            fmt::format("it never stopped at its stop at {}: it is at {}", At(stop), At(ball->transform().position())));
    census.driver.Run(Duration{.frames = 2}, [&] { census.Hold(safe); });
    if (ball->damage()->activeSelf()) fault("its harm is still on once it stopped");
    if (const Ptr<RigidBody> body = ball->GetComponent<RigidBody>(); body && body->kinematic())
        fault("it is still driven once it stopped: its fall is not left to physics");
    if (news.ballEnds != 1) fault(fmt::format("its end was told {} times, not once", news.ballEnds));
    // The fog goes back as it stops, unless the dragon has come to the safe area, which sent it back already.
    const bool sheltered = ball->safeAreaEvent() && ball->safeAreaEvent()->IsExecuted();
    const std::vector<int> fog = sheltered ? std::vector<int>{1} : std::vector<int>{1, 0};
    const auto areas = [](const std::vector<int>& list) {
        std::vector<std::string> names;
        for (const int area : list) names.push_back(std::to_string(area));
        return names.empty() ? std::string("none") : Strings::Join(names, ", ");
    };
    if (news.fog != fog)
        fault(
            fmt::format("the fog went to the areas {} as it came down and stopped, not {}, the dragon {} the safe area",
                        areas(news.fog), areas(fog), sheltered ? "having reached" : "never in"));
    // Left to physics it falls until it lies on the ground: its body neither hangs over it nor sinks into it.
    const Vec3 stoppedAt = ball->transform().position();
    census.driver.Run(Duration{.seconds = 1}, [&] { census.Hold(safe); });
    const Ptr<SphereCollider> body = ball->GetComponent<SphereCollider>();
    const Vec3 settled = ball->transform().position();
    const std::optional<float> gap =
        body ? GroundBelow(settled + Vec3::down * body->radius() * ball->transform().worldScale().y) : std::nullopt;
    if (!gap || *gap > 0.3f)
        fault(fmt::format("it hangs in the air at {} once it stopped: it does not fall to the ground", At(settled)));
    else if (*gap < -0.3f)
        fault(fmt::format("it sinks {:.1f} into the ground at {} once it stopped", -*gap, At(settled)));
    census.done.push_back(
        fmt::format("{} stopped at {} and fell to {}", PathOf(*ball), At(stoppedAt), At(ball->transform().position())));
}

/// How the census ends a race: the dragon reaches the goal just before the ghost's last waypoint, or it waits until
/// the ghost has flown its whole course.
enum class RaceEnd { Won, Lost };

/// The speed that a ghost flies on at from a waypoint of its path.
float SpeedFrom(const GhostPath& path, const GhostWaypoint& waypoint, float before) {
    if (waypoint.useWindSpeed()) return path.m_windSpeed;
    switch (waypoint.ghostAction()) {
        case GhostController::GhostAction::NOTHING:
        case GhostController::GhostAction::DEATH: return 0.f;
        case GhostController::GhostAction::FLYING: return path.m_flyingSpeed;
        case GhostController::GhostAction::TURBO_BOOST: return path.m_turboBoostSpeed;
        default: return before;
    }
}

/// The dragon flies in through the goal from the west.
void ReachGoal(Census& census, const BonusAvoidDamageGoal& goal) {
    const Ptr<Collider> line = goal.GetComponent<Collider>();
    const Vec3 at = line ? line->bounds().center : goal.transform().position();
    const float half = line ? line->bounds().extents.x : 1.f;
    census.Fly({at.x - half - 4.f, at.y, 0.f}, {at.x + half + 1.f, at.y, 0.f});
}

/// The ghost flies its path, waypoint by waypoint, at the speed that each waypoint names, and the race ends as its
/// rules say: the dragon that reaches the goal first wins, and the ghost flies on without a word; a ghost that
/// reaches its last waypoint first wins it.
void CheckRace(Census& census, const BonusConfig& config, const BonusAvoidDamageGoal& goal, RaceEnd end) {
    const Ptr<GhostTrigger> spawner = Scenes::FindComponent<GhostTrigger>();
    const Ptr<GhostController> ghost = spawner ? spawner->ghost() : nullptr;
    if (!ghost) return census.faults.push_back("the race has no ghost");
    const Ptr<GhostPath> path = ghost->ghostPath();
    if (!path) return census.Fault(*ghost, "it has no path to fly");
    if (std::ranges::none_of(config.m_paths, [&](const auto& record) { return record.ghostPath == path; }))
        return census.Fault(
            *ghost, fmt::format("it flies {}, which {} does not switch on", path->object().name(), census.challenge));
    std::vector<GhostWaypoint*> points;
    for (const Ref<GhostWaypoint>& point : path->GetWaypoints()) points.push_back(point.get());
    if (points.size() < 2) return census.Fault(*path, "it has fewer than two waypoints");
    const int last = static_cast<int>(points.size()) - 1;
    CourseNews& news = courseNews();
    news.Clear();
    const Vec3 aside{6.f, 14.f, 0.f};
    census.Leap(aside);
    ghost->setEnabled(true);
    int at = ghost->currentWaypoint();
    const int first = at;
    double seconds = 0.0;
    double lastAt = -1.0;
    float flown = 0.f;
    Vec3 was = ghost->transform().position();
    float speed = SpeedFrom(*path, *points[std::max(0, at)], 0.f);
    bool reached = false;
    std::vector<std::string> legs;
    const float course = [&] {
        float length = 0.f;
        for (int i = std::max(0, at); i < last; ++i)
            length += (points[i + 1]->transform().position() - points[i]->transform().position()).length();
        return length;
    }();
    // Each frame the census holds the dragon, the ghost's flight is followed.
    census.eachFrame = [&] {
        const Vec3 now = ghost->transform().position();
        flown += (now - was).length();
        was = now;
        seconds += Time::Delta();
        if (ghost->currentWaypoint() == at) return;
        const int next = ghost->currentWaypoint();
        if (next != at + 1)
            census.Fault(*ghost, fmt::format("it went from waypoint {} to {}, past those between", at, next));
        else if ((now - points[next]->transform().position()).length() > 1.5f)
            census.Fault(*ghost, fmt::format("it counted waypoint {} at {} reached from {} away", next,
                                             At(points[next]->transform().position()), At(now)));
        // A leg flown whole is timed: it must be flown at the speed of the waypoint that it starts from.
        if (at != first && seconds > 0.0) {
            const float measured = flown / static_cast<float>(seconds);
            if (std::abs(measured - speed) > 0.08f * std::max(speed, 1.f))
                census.Fault(*ghost, fmt::format("it flew from waypoint {} to {} at {:.1f} units a second, not the "
                                                 "{:.1f} that waypoint {} names",
                                                 at, next, measured, speed, at));
            legs.push_back(fmt::format("{:.1f}", measured));
        }
        if (next <= last) speed = SpeedFrom(*path, *points[std::min(next, last)], speed);
        if (next == last) lastAt = Time::Now();
        at = next;
        seconds = 0.0;
        flown = 0.f;
    };
    const auto lastIn = [&](float distance) {
        return at == last ||
               (at == last - 1 &&
                (ghost->transform().position() - points[last]->transform().position()).length() < distance);
    };
    const Duration allowed{.seconds = course / 5.f + 10.0};
    bool over = census.driver.RunUntil(
        [&] {
            census.Hold(aside);
            return !news.ends.empty() || lastIn(end == RaceEnd::Won ? std::max(speed, 2.f) : 0.f);
        },
        allowed);
    // The dragon that is to win comes to the goal a moment before the ghost reaches its last waypoint.
    if (over && end == RaceEnd::Won && news.ends.empty() && at != last) ReachGoal(census, goal);
    over = over && census.driver.RunUntil(
                       [&] {
                           census.Hold(aside);
                           return at == last || (end == RaceEnd::Lost && !news.ends.empty());
                       },
                       allowed);
    reached = at == last;
    census.eachFrame = nullptr;
    if (!over)
        return census.Fault(*ghost, fmt::format("it never reached its last waypoint: it is at {} by waypoint {}",
                                                At(ghost->transform().position()), at));
    // The end comes as the last waypoint is reached: the ghost's defeat, or nothing more after the dragon's victory.
    census.driver.Run(Duration{.frames = 2});
    const Ptr<BonusController> level = BonusController::Find();
    const std::vector<std::pair<bool, std::string>> wanted =
        end == RaceEnd::Won ? std::vector<std::pair<bool, std::string>>{{true, ""}}
                            : std::vector<std::pair<bool, std::string>>{{false, "ghost"}};
    if (!reached)
        census.Fault(*ghost, fmt::format("the race ended before it reached its last waypoint: {}", Ends(news.ends)));
    if (news.ends != wanted)
        census.Fault(*ghost, fmt::format("the race, {}, ended with {}, not {}",
                                         end == RaceEnd::Won ? "the dragon at the lastPoint first" : "the ghost first",
                                         Ends(news.ends), Ends(wanted)));
    if (level && level->IsVictory() != (end == RaceEnd::Won))
        census.Fault(*ghost, fmt::format("the level holds the race {}", level->IsVictory() ? "won" : "lost"));
    // At its last waypoint the ghost stays for the waypoint's delay before it fades out, and the race's end stops the
    // game's time under the results popup first, a moment after a defeat and two seconds after a victory: it stands
    // there still, whole, as long as the popup does.
    const float stay = points[last]->destroyDelay();
    const Ref<GhostController> flier = ghost.get();
    const Vec3 lastPoint = points[last]->transform().position();
    const Ptr<GameSceneController> run = InstanceManager::gameSceneController();
    const auto ended = [&] {
        return run && (run->state() == RunState::BONUS_DEFEATED || run->state() == RunState::BONUS_VICTORY);
    };
    bool faded = false;
    const bool stopped = census.driver.RunUntil(
        [&] {
            census.Hold(aside);
            faded = faded || !flier || !flier->object().activeInHierarchy() || !flier->IsShown();
            return ended();
        },
        Duration{.seconds = 4});
    const double standing = Time::Now() - lastAt;
    if (!stopped)
        census.Fault(*flier, fmt::format("the race ended, and the run had not stopped {:.1f} s after its last "
                                         "waypoint",
                                         standing));
    else if (faded)
        census.faults.push_back(
            fmt::format("the ghost faded or went {:.1f} s after its last waypoint, before the "
                        "{:.0f} s that it holds it and before the run stopped",
                        standing, stay));
    if (stopped && !faded) {
        const double stoppedAt = Time::Now();
        census.driver.Run(Duration{.seconds = stay + 2.0});
        if (Time::Now() - stoppedAt > 0.001)
            census.faults.push_back(
                fmt::format("the game's time went on {:.1f} s under the results popup", Time::Now() - stoppedAt));
        if (!flier || !flier->object().activeInHierarchy() || !flier->IsShown())
            census.faults.push_back("the ghost faded or went under the results popup, while the game's time stood");
        else if ((flier->transform().position() - lastPoint).length() > 1.5f)
            census.Fault(*flier, fmt::format("it stands at {} under the results popup, away from its last waypoint {}",
                                             At(flier->transform().position()), At(lastPoint)));
    }
    census.done.push_back(
        fmt::format("the ghost flew {} from waypoint {} to its last, its legs at {} units a second, "
                    "and the race ended with {}; it stood at its last waypoint, whole, as the run stopped {:.1f} s "
                    "after and under the results popup",
                    path->object().name(), first, Strings::Join(legs, ", "), Ends(news.ends), standing));
}

/// The goal ends an avoid-damage level with victory, and does nothing in a goblin hunt.
void CheckGoal(Census& census, const BonusConfig& config, const BonusAvoidDamageGoal& goal) {
    CourseNews& news = courseNews();
    news.Clear();
    const bool hunt = config.GetChallengeType() == BonusConfig::ChallengeType::KillGoblins;
    ReachGoal(census, goal);
    census.driver.Run(Duration{.seconds = 0.5});
    const Ptr<BonusController> level = BonusController::Find();
    if (hunt) {
        if (!news.ends.empty())
            return census.Fault(goal, fmt::format("it ended the goblin hunt with {}", Ends(news.ends)));
        if (!goal.object().activeSelf() || !census.dragon.object().activeSelf())
            return census.Fault(goal, "it took the dragon, or went, in a goblin hunt");
        census.done.push_back("the goal did nothing as the dragon flew through it in a goblin hunt");
        return;
    }
    const std::vector<std::pair<bool, std::string>> wanted{{true, ""}};
    if (news.ends != wanted)
        return census.Fault(goal, fmt::format("the dragon reached it and it ended the level with {}, not {}",
                                              Ends(news.ends), Ends(wanted)));
    if (goal.object().activeSelf()) census.Fault(goal, "it is still there once the dragon reached it");
    if (census.dragon.object().activeSelf()) census.Fault(goal, "it left the dragon on the course once reached");
    if (level && !level->IsVictory()) census.Fault(goal, "the level does not hold the run won");
    census.done.push_back("the goal won the level as the dragon flew into it");
}

std::string_view KindName(BonusTrap::BonusTrapType type) {
    switch (type) {
        case BonusTrap::BonusTrapType::Trap: return "trap";
        case BonusTrap::BonusTrapType::Wall: return "wall";
        case BonusTrap::BonusTrapType::Powerup: return "power-up";
        case BonusTrap::BonusTrapType::Spawner: return "spawner";
        case BonusTrap::BonusTrapType::Path: return "ghost path";
    }
    return "";
}

/// `census traps [for LENGTH] [losing the race]`: every item of the bonus course, in the challenge being played; a race
/// is won unless the script says it is to be lost.
void CensusTraps(Driver& driver, Arguments& arguments) {
    const Duration length = arguments.Take("for") ? arguments.Length() : Duration{.seconds = 10};
    const RaceEnd race = arguments.Take("losing the race") ? RaceEnd::Lost : RaceEnd::Won;
    const Ptr<BonusController> level = BonusController::Find();
    if (!level) Fail("there is no bonus level");
    const BonusConfig& config = level->GetConfig();
    Census census{.driver = driver, .dragon = Dragon(), .challenge = UsersManager::currentUser()->bonusLevelChallenge};
    // The census takes longer than a challenge lasts: the race's ghost waits, and the clock is given time.
    for (GhostController* ghost : Scenes::FindComponents<GhostController>()) ghost->setEnabled(false);
    if (config.GetChallengeType() != BonusConfig::ChallengeType::Race)
        Messenger::Broadcast<MessengerEvents::BONUS_ADD_TIME>(CLOCK_HELD);
    CheckEntrance(census);
    std::vector<BonusTrap*> items = Scenes::FindComponents<BonusTrap>(true);
    if (items.empty()) Fail("the level has no items to switch");
    std::ranges::sort(items, {}, [](const BonusTrap* item) { return Site(*item).x; });
    std::vector<std::string> off;
    std::map<std::string, std::vector<std::string>> still;
    int on = 0;
    for (BonusTrap* item : items) {
        const std::string& sku = item->sku();
        const auto named = [&](const auto& list) {
            return std::ranges::find_if(list, [&](const auto& record) { return record.sku == sku; }) != list.end();
        };
        const BonusConfig::Trap* trap = nullptr;
        bool wanted = false;
        switch (item->type()) {
            case BonusTrap::BonusTrapType::Trap:
                for (const BonusConfig::Trap& record : config.m_traps)
                    if (record.sku == sku) trap = &record;
                wanted = trap != nullptr;
                break;
            case BonusTrap::BonusTrapType::Wall: wanted = named(config.m_walls); break;
            case BonusTrap::BonusTrapType::Powerup: wanted = named(config.m_powerups); break;
            case BonusTrap::BonusTrapType::Spawner: wanted = named(config.m_enemies); break;
            case BonusTrap::BonusTrapType::Path: wanted = named(config.m_paths); break;
        }
        const std::string name = fmt::format("{} {} ({})", KindName(item->type()), item->object().name(), sku);
        const bool active = item->object().activeSelf();
        if (active != wanted) {
            census.faults.push_back(fmt::format("{} at {} is {}, but {} switches it {}", name, At(Site(*item)),
                                                active ? "on" : "off", census.challenge, wanted ? "on" : "off"));
            continue;
        }
        if (!active) {
            off.push_back(fmt::format("{}", item->object().name()));
            continue;
        }
        ++on;
        if (item->type() == BonusTrap::BonusTrapType::Trap || item->type() == BonusTrap::BonusTrapType::Wall)
            CheckFooting(census, *item);
        switch (item->type()) {
            case BonusTrap::BonusTrapType::Trap: CheckTrap(census, *item, trap->damage, length); break;
            case BonusTrap::BonusTrapType::Powerup:
                for (BonusPowerup* pickup : item->GetComponentsInChildren<BonusPowerup>())
                    CheckPowerup(census, *pickup);
                break;
            case BonusTrap::BonusTrapType::Wall: CheckWall(census, *item); break;
            case BonusTrap::BonusTrapType::Spawner:
                still["a goblin spawner's creatures are the census of creatures'"].push_back(item->object().name());
                break;
            case BonusTrap::BonusTrapType::Path: {
                const auto record = std::ranges::find_if(config.m_paths, [&](const auto& p) { return p.sku == sku; });
                if (!record->ghostPath) census.Fault(*item, "the race's record of it has no path to fly");
                still["a ghost path only guides the race's ghost"].push_back(item->object().name());
                break;
            }
        }
    }
    CheckRockBall(census);
    if (const Ptr<BonusAvoidDamageGoal> goal = Scenes::FindComponent<BonusAvoidDamageGoal>(); !goal) {
        census.faults.push_back("the course has no goal");
    } else if (config.GetChallengeType() == BonusConfig::ChallengeType::Race) {
        CheckRace(census, config, *goal, race);
    } else {
        CheckGoal(census, config, *goal);
    }
    fmt::print("census: {} items of the course, {} on in {}\n", items.size(), on, census.challenge);
    for (const std::string& line : census.done) fmt::print("census: {}\n", line);
    for (const auto& [reason, names] : still)
        fmt::print("census: {} stand still, as they should: {}\n", Strings::Join(names, ", "), reason);
    if (!off.empty()) fmt::print("census: off in {}: {}\n", census.challenge, Strings::Join(off, ", "));
    if (census.dragon.object().activeSelf()) HoldDragon(census.dragon);
    if (!census.faults.empty())
        Fail("{} faults among the course's items in {}:\n    {}", census.faults.size(), census.challenge,
             Strings::Join(census.faults, "\n    "));
}

}  // namespace

DRIVE_COMMAND("census traps", "[for LENGTH] [losing the race]", CensusTraps)

}  // namespace drive
