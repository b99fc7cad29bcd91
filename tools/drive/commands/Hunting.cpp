// The autopilot: steers the dragon at prey through the same thumbs that a player uses.
#include "drive/Driver.h"
#include "drive/Steering.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "engine/base/Time.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "game/ai/body/IMachine.h"
#include "game/app/InstanceManager.h"
#include "game/china/features/videochests/PopupGameVideoChest.h"
#include "game/core/constants/Layers.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/ScoreEvents.h"
#include "game/dragon/DragonPlayer.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/world/entities/Entity.h"
#include "game/world/entities/EntityManager.h"
#include "game/world/entities/IEntity.h"
#include "game/world/spatial/AreaPortal.h"

namespace drive {
namespace {

constexpr float SIGHT = 40.f;         // units about the dragon in which it looks for prey
constexpr float ABOVE_GROUND = 1.5f;  // keeps a prey's height at least this far above its feet when aiming
constexpr float GIVE_UP = 6.f;        // seconds after which a prey not caught is left, as out of reach
constexpr float FORGET = 20.f;        // seconds for which a prey left so stays ignored
constexpr float CRUISE = 5.f;         // height above the ground at which the dragon roams while it sees no prey
constexpr float STUCK_CHECK = 3.f;    // seconds of roaming after which the dragon turns round if it got nowhere
constexpr float STUCK_DISTANCE = 3.f;
constexpr float BARREN = 8.f;            // seconds of roaming without prey in sight after which it tries the other way
constexpr float HIT = 1.f;               // health lost in one frame that hunger alone never takes
constexpr float WARY = 8.f;              // seconds for which the dragon keeps away from where it was hurt
constexpr float DANGER_RADIUS = 15.f;    // units about that place in which it hunts nothing
constexpr double GOES_ON = 1.;           // seconds between two hunts within which the second goes on with the first
constexpr float HEADWAY = 4.f;           // seconds of chasing, with nothing eaten, after which a hunt like a player's
constexpr float HEADWAY_DISTANCE = 8.f;  // ... turns away from where it is, unless it got at least this far from it
constexpr float BLOCKED = 20.f;          // seconds for which it then leaves the prey on the far side of that place
constexpr float BACK_OFF = 1.5f;         // seconds for which it first backs off and up from that place
constexpr float ROOF = 25.f;             // units above a prey within which ground over it puts it in a cave
constexpr float RIM = 8.f;               // units either side of the dragon whose ground it roams above in the open

/// Counts what the player's dragon has killed, over the life of the process: a hunt that kills makes headway.
struct Kills : Trackable {
    Kills() {
        game::Messenger::AddListener<game::MessengerEvents::ENTITY_KILLED>(
            {this, [this](Transform*, game::IEntity* entity, const game::Reward&, game::KillType) {
                 if (entity && entity->onDieStatus.source == game::EntityType::PLAYER) ++count;
             }});
    }
    int count = 0;
};

Kills& kills() {
    static Kills counted;
    return counted;
}

// Registers at start-up, so that no kill is missed.
[[maybe_unused]] const bool s_counting = (kills(), true);

/// Whether the dragon sees the point: no ground lies between them. Prey in a cave below is not seen from the meadow.
bool InSight(Vec3 from, Vec3 to) {
    from.z = to.z = 0.f;
    return !Physics::Linecast(from, to, game::GameConstants::Layers::GROUND, Triggers::Ignore);
}

/// Whether open sky lies over the point: no ground hangs over it as near as a cave's roof does.
bool InTheOpen(Vec3 at) {
    at.z = 0.f;
    return !Physics::Raycast({at, Vec3::up}, ROOF, game::GameConstants::Layers::GROUND, Triggers::Ignore);
}

/// Where the mouths of the tunnels to other areas lie. They never move.
std::vector<Vec3> Portals() {
    std::vector<Vec3> places;
    for (const game::AreaPortal* portal : Scenes::FindComponents<game::AreaPortal>())
        places.push_back(portal->transform().position());
    return places;
}

/// The height of the ground below the point, if there is any within sight.
std::optional<float> GroundBelow(Vec3 at) {
    const std::optional<RayHit> ground =
        Physics::Raycast({at, Vec3::down}, SIGHT, game::GameConstants::Layers::GROUND, Triggers::Ignore);
    return ground ? std::optional(ground->point.y) : std::nullopt;
}

/// Plays as a fair player would: flies at the nearest prey in sight that the dragon can eat, leaves one that it cannot
/// catch, and roams along the level, a little above the ground, while it sees none, turning round where it gets
/// nowhere or finds nothing for a while. Hurt, it flies off the other way and hunts nothing near that place for a
/// while. Like a player, it also minds its headway while it chases: where a while of chasing neither kills nor takes it
/// anywhere (a thicket, a wall or a cliff in its way), it turns round and leaves what lies beyond that place.
class Hunter {
public:
    /// In the open, it hunts only prey under the open sky and roams above the highest ground about it, so that it
    /// passes over a shaft rather than down it, turning round short of a tunnel to the next area.
    Hunter(bool likeAPlayer, bool inTheOpen) : m_likeAPlayer(likeAPlayer), m_inTheOpen(inTheOpen) {
        if (inTheOpen) m_portals = Portals();
    }

    Vec2 Heading(const game::DragonPlayer& dragon) {
        const double now = Time::Now();
        const Vec3 from = dragon.transform().position();
        if (m_health && *m_health - dragon.health() > HIT) {
            m_danger = from.xy();
            m_warySince = now;
            m_way = from.x < m_danger->x ? -1.f : 1.f;
            m_roamingSince = now;
            m_roamedFrom = from.x;
        }
        m_health = dragon.health();
        if (m_danger && now - m_warySince > WARY) m_danger.reset();
        if (m_blocked && now - m_blockedSince > BLOCKED) m_blocked.reset();
        if (game::Entity* prey = NearestPrey(dragon, now)) {
            if (prey != m_chased) {
                m_chased = prey;
                m_chasedSince = now;
            } else if (now - m_chasedSince > GIVE_UP) {
                m_leftUntil[prey] = now + FORGET;
                m_chased = nullptr;
            }
            Vec3 target = prey->transform().position();
            target.y += ABOVE_GROUND * 0.5f;
            const Vec2 towards = (target - from).xy();
            if (towards.lengthSquared() > 0.01f) m_heading = towards.normalized();
            m_roamingSince.reset();
            m_barrenSince.reset();
            if (m_likeAPlayer) MindHeadway(from, now);
            return m_heading;
        }
        m_chased = nullptr;
        m_headwaySince.reset();
        if (!m_barrenSince) m_barrenSince = now;
        if (now - *m_barrenSince > BARREN) {
            // Like a player, it does not go back the way that got it nowhere while it remembers it.
            if (!m_likeAPlayer || !m_blocked || Vec2::Dot(Vec2(-m_way, 0.f), m_blocked->towards) <= 0.f) m_way = -m_way;
            m_barrenSince = now;
        }
        if (!m_roamingSince || now - *m_roamingSince > STUCK_CHECK) {
            if (m_roamingSince && std::abs(from.x - m_roamedFrom) < STUCK_DISTANCE) {
                // Like a player, it does not let prey beyond the place lure it back there.
                if (m_likeAPlayer) {
                    m_blocked = Blocked{.place = from.xy(), .towards = Vec2(m_way, 0.f)};
                    m_blockedSince = now;
                    m_barrenSince = now;
                }
                m_way = -m_way;
            }
            m_roamingSince = now;
            m_roamedFrom = from.x;
        }
        // Like a player, it first backs off and up from where it got nowhere, out of a shaft or a hollow.
        if (m_blocked && now - m_blockedSince < BACK_OFF) {
            m_heading = (Vec2::up - m_blocked->towards).normalized();
            return m_heading;
        }
        // In the open, it turns round short of a tunnel's mouth rather than pass on to the next area.
        if (m_inTheOpen && PortalAhead(from)) {
            m_way = -m_way;
            m_roamingSince = now;
            m_roamedFrom = from.x;
        }
        std::optional<float> ground = GroundBelow(from);
        if (m_inTheOpen)
            for (const float side : {-RIM, RIM}) {
                const std::optional<float> beside = GroundBelow(from + Vec3(side, 0.f, 0.f));
                if (beside && (!ground || *beside > *ground)) ground = beside;
            }
        float climb = 0.f;
        if (ground) climb = std::clamp((*ground + CRUISE - from.y) / CRUISE, -0.7f, 0.7f);
        m_heading = Vec2(m_way, climb).normalized();
        return m_heading;
    }

    /// Goes on with what an earlier hunt chased and left, with its roaming (the way, and how long it has got nowhere
    /// or seen nothing) and with where it was hurt; the health that tells a new hurt it reads afresh.
    void GoOnFrom(const Hunter& earlier) {
        m_heading = earlier.m_heading;
        m_way = earlier.m_way;
        m_chased = earlier.m_chased;
        m_chasedSince = earlier.m_chasedSince;
        m_leftUntil = earlier.m_leftUntil;
        m_roamingSince = earlier.m_roamingSince;
        m_barrenSince = earlier.m_barrenSince;
        m_roamedFrom = earlier.m_roamedFrom;
        m_danger = earlier.m_danger;
        m_warySince = earlier.m_warySince;
        m_headwaySince = earlier.m_headwaySince;
        m_headwayFrom = earlier.m_headwayFrom;
        m_headwayKills = earlier.m_headwayKills;
        m_blocked = earlier.m_blocked;
        m_blockedSince = earlier.m_blockedSince;
    }

private:
    /// Each while of chasing that neither killed nor took the dragon far from where it began, it stops: the prey beyond
    /// that place, the way it was pushing, are left for a while, and it roams the other way.
    void MindHeadway(Vec3 from, double now) {
        if (!m_headwaySince || kills().count != m_headwayKills) {
            m_headwaySince = now;
            m_headwayFrom = from.xy();
            m_headwayKills = kills().count;
            return;
        }
        if (now - *m_headwaySince < HEADWAY) return;
        if ((from.xy() - m_headwayFrom).lengthSquared() < HEADWAY_DISTANCE * HEADWAY_DISTANCE) {
            m_blocked = Blocked{.place = from.xy(), .towards = m_heading};
            m_blockedSince = now;
            if (m_chased) m_leftUntil[m_chased] = now + FORGET;
            m_chased = nullptr;
            m_way = m_heading.x < 0.f ? 1.f : -1.f;
            m_barrenSince = now;
            m_roamingSince = now;
            m_roamedFrom = from.x;
        }
        m_headwaySince = now;
        m_headwayFrom = from.xy();
    }

    /// Whether the mouth of a tunnel to another area lies just ahead of the dragon, the way it roams.
    bool PortalAhead(Vec3 from) const {
        return std::ranges::any_of(m_portals, [&](Vec3 portal) {
            const Vec3 offset = portal - from;
            return offset.x * m_way > 0.f && std::abs(offset.x) < 2.f * RIM && std::abs(offset.y) < SIGHT;
        });
    }

    /// The nearest prey in sight that the dragon can eat now and has not left, or none. Only the nearest are looked
    /// at, nearest first, up to the first in sight, as each look casts a line through the level.
    game::Entity* NearestPrey(const game::DragonPlayer& dragon, double now) {
        const Vec3 from = dragon.transform().position();
        m_candidates.clear();
        for (const Ref<game::Entity>& entity : game::EntityManager::instance()->entities()) {
            if (!entity || !entity->object().activeInHierarchy() || !entity->IsEdible(dragon.tier())) continue;
            const Vec3 position = entity->transform().position();
            const float distance = (position - from).xy().lengthSquared();
            if (distance >= SIGHT * SIGHT) continue;
            // One in a cage, already in a mouth or held by another waits.
            if (entity->machine() && !entity->machine()->CanBeBitten()) continue;
            if (const auto left = m_leftUntil.find(entity.get()); left != m_leftUntil.end() && left->second > now)
                continue;
            if (m_danger && (position.xy() - *m_danger).lengthSquared() < DANGER_RADIUS * DANGER_RADIUS) continue;
            if (m_blocked && Vec2::Dot(position.xy() - m_blocked->place, m_blocked->towards) > 0.f) continue;
            m_candidates.push_back({distance, m_candidates.size(), entity.get(), position});
        }
        // Of two as near, the one met first wins.
        std::ranges::sort(m_candidates, {}, [](const Candidate& c) { return std::pair(c.distance, c.order); });
        for (const Candidate& candidate : m_candidates) {
            if (!InSight(from, candidate.position + Vec3(0.f, ABOVE_GROUND * 0.5f, 0.f))) continue;
            if (m_inTheOpen && !InTheOpen(candidate.position + Vec3(0.f, ABOVE_GROUND, 0.f))) continue;
            return candidate.entity;
        }
        return nullptr;
    }

    struct Candidate {
        float distance;
        size_t order;
        game::Entity* entity;
        Vec3 position;
    };
    /// Kept from one frame to the next, so that a look allocates nothing.
    std::vector<Candidate> m_candidates;

    Vec2 m_heading = Vec2::right;
    float m_way = 1.f;
    game::Entity* m_chased = nullptr;
    double m_chasedSince = 0.;
    std::map<const game::Entity*, double> m_leftUntil;
    std::optional<double> m_roamingSince;
    std::optional<double> m_barrenSince;
    float m_roamedFrom = 0.f;
    std::optional<float> m_health;
    std::optional<Vec2> m_danger;
    double m_warySince = 0.;
    /// Where a chase got nowhere, and the way that the dragon pushed in vain: what lies beyond it that way is left.
    struct Blocked {
        Vec2 place;
        Vec2 towards;
    };
    bool m_likeAPlayer = false;
    bool m_inTheOpen = false;
    std::vector<Vec3> m_portals;
    std::optional<double> m_headwaySince;
    Vec2 m_headwayFrom;
    int m_headwayKills = 0;
    std::optional<Blocked> m_blocked;
    double m_blockedSince = 0.;
};

/// A video chest that the dragon found pauses the run under its board: once the board has opened, and any light on it
/// has run, it is left by its back button, once, as a player who will not watch the video leaves it. A hunt asks every
/// frame, so the board is looked for among the open popups rather than through the whole scene. Says whether it left
/// one.
bool LeaveVideoChest() {
    if (!game::PopupManager::isInstanceCreated() || game::PopupManager::openPopupsCount() == 0) return false;
    for (const Ref<game::PopupController>& popup : game::PopupManager::openedPopups()) {
        if (!popup || !popup->isReady() || !popup->object().activeInHierarchy()) continue;
        const Ptr<game::PopupGameVideoChest> board = popup->GetComponent<game::PopupGameVideoChest>();
        if (board && !board->lightRuns()) {
            board->OnBackButtonClick();
            return true;
        }
    }
    return false;
}

/// Flies as a fair player would for so long, or, "until knocked out", only until the dragon is; "like a player", it
/// also minds its headway and leaves a video chest's board; "in the open", it keeps out of the caves.
void Hunt(Driver& driver, Arguments& arguments) {
    arguments.Require("for");
    const Duration length = arguments.Length();
    const bool boost = arguments.Take("boosting");
    const bool untilKnockedOut = arguments.Take("until knocked out");
    const bool likeAPlayer = arguments.Take("like a player");
    const bool inTheOpen = arguments.Take("in the open");
    // Hunts that follow one another at once, as the rounds of a repeat, chase as one: a prey left as out of reach
    // stays left, and one chased for a while is given up, however short each of them is.
    struct Going {
        std::optional<Hunter> hunter;
        const game::DragonPlayer* dragon = nullptr;
        double lastSteered = 0.;
    };
    static Going going;
    Hunter hunter(likeAPlayer, inTheOpen);
    {
        const Ptr<game::DragonPlayer> dragon = game::InstanceManager::player();
        const double now = Time::Now();
        if (going.hunter && going.dragon == dragon.get() && now >= going.lastSteered &&
            now - going.lastSteered <= GOES_ON)
            hunter.GoOnFrom(*going.hunter);
        going.dragon = dragon.get();
    }
    Vec2 heading = Vec2::right;
    {
        Steering steering;
        steering.Hold(Vec2::zero, false);
        driver.Step();
        const auto steer = [&] {
            // The thumbs that tap the back button are those that steered and boosted: they land again once the run
            // goes on, as the pause forgot the touches that they held.
            if (likeAPlayer && LeaveVideoChest()) return steering.Lift();
            if (const Ptr<game::DragonPlayer> dragon = game::InstanceManager::player()) {
                heading = hunter.Heading(*dragon);
                going.lastSteered = Time::Now();
            }
            steering.Hold(heading, boost);
        };
        Steering::Fly(driver, length, untilKnockedOut, steer);
    }
    going.hunter = hunter;
    Steering::Settle(driver);
}

constexpr std::pair<std::string_view, float> HEADINGS[] = {
    {"right", 0},  {"up-right", 45},   {"up", 90},    {"up-left", 135},
    {"left", 180}, {"down-left", 225}, {"down", 270}, {"down-right", 315},
};

Vec2 TakeHeading(Arguments& arguments) {
    float degrees = 0.f;
    bool named = false;
    for (const auto& [name, angle] : HEADINGS) {
        if (arguments.Take(name)) {
            degrees = angle;
            named = true;
            break;
        }
    }
    if (!named) degrees = static_cast<float>(arguments.Number());
    return {std::cos(degrees * Math::DegToRad), std::sin(degrees * Math::DegToRad)};
}

/// The mouse as a thumb: the left button held where it was pressed and dragged towards the heading, the right one
/// held for boost.
void MouseSteer(Driver& driver, Arguments& arguments) {
    const Vec2 heading = TakeHeading(arguments);
    arguments.Require("for");
    const Duration length = arguments.Length();
    const bool boost = arguments.Take("boosting");
    const std::string picture = arguments.Take("and screenshot") ? arguments.Word() : std::string();
    const Vec2 start = Screen::Size() * Vec2(0.3f, 0.4f);
    Input::Inject(input::MouseMove{start});
    Input::Inject(input::MouseChange{MouseButton::Left, true});
    if (boost) Input::Inject(input::MouseChange{MouseButton::Right, true});
    driver.Step();
    Input::Inject(input::MouseMove{start + heading * (0.15f * Screen::Size().y)});
    driver.Run(length);
    if (!picture.empty()) driver.Execute("screenshot " + picture);
    Input::Inject(input::MouseChange{MouseButton::Left, false});
    if (boost) Input::Inject(input::MouseChange{MouseButton::Right, false});
    driver.Step();
}

/// A game pad's left stick pushed towards the heading, with its first action button held for boost.
void PadSteer(Driver& driver, Arguments& arguments) {
    const Vec2 heading = TakeHeading(arguments);
    arguments.Require("for");
    const Duration length = arguments.Length();
    const bool boost = arguments.Take("boosting");
    const auto push = [&](float scale) {
        Input::Inject(input::PadChange{0, PadControl::LeftStickRight, std::max(0.f, heading.x) * scale});
        Input::Inject(input::PadChange{0, PadControl::LeftStickLeft, std::max(0.f, -heading.x) * scale});
        Input::Inject(input::PadChange{0, PadControl::LeftStickUp, std::max(0.f, heading.y) * scale});
        Input::Inject(input::PadChange{0, PadControl::LeftStickDown, std::max(0.f, -heading.y) * scale});
        Input::Inject(input::PadChange{0, PadControl::Action1, boost ? scale : 0.f});
    };
    Input::Inject(input::PadPlug{0, true});
    push(1.f);
    driver.Run(length);
    push(0.f);
    driver.Step();
}

/// Where a creature would stand so far ahead of the dragon: on the ground below that place, if there is any, and of
/// several floors there (a ledge high over the dragon, the ground under it), on the one nearest the
/// dragon's own height, where the dragon can reach it.
Vec3 AheadOfDragon(float distance) {
    const Ptr<game::DragonPlayer> dragon = game::InstanceManager::player();
    if (!dragon) Fail("there is no dragon");
    Vec3 place = dragon->transform().position() + Vec3(distance, 0.f, 0.f);
    place.z = 0.f;
    const float height = place.y;
    const float bottom = height - 50.f;
    std::optional<float> nearest;
    // A ray passes through the rock that it starts in, so each cast from just under a floor finds the next one down.
    Vec3 from = place + Vec3(0.f, 30.f, 0.f);
    for (int floor = 0; floor < 8 && from.y > bottom; ++floor) {
        const std::optional<RayHit> ground = Physics::Raycast({from, Vec3::down}, from.y - bottom,
                                                              game::GameConstants::Layers::GROUND, Triggers::Ignore);
        if (!ground) break;
        if (!nearest || std::abs(ground->point.y - height) < std::abs(*nearest - height)) nearest = ground->point.y;
        if (ground->point.y < height) break;
        from = ground->point + Vec3(0.f, -0.05f, 0.f);
    }
    if (nearest) place.y = *nearest;
    return place;
}

/// A creature as a spawner would bring it out: placed, and with every part spawned.
void PlaceCreature(Driver&, Arguments& arguments) {
    const Ptr<SceneObject> source = Resources::LoadTemplate(arguments.Word());
    if (!source) Fail("there is no such template");
    Vec3 place;
    if (arguments.Take("ahead")) {
        place = AheadOfDragon(static_cast<float>(arguments.Number()));
    } else {
        arguments.Require("at");
        place.x = static_cast<float>(arguments.Number());
        place.y = static_cast<float>(arguments.Number());
    }
    const float x = place.x;
    const float y = place.y;
    const Ptr<SceneObject> creature = source->Instantiate(Vec3(x, y, 0.f), source->transform().rotation());
    for (game::ISpawnable* part : creature->GetComponents<game::ISpawnable>()) part->Spawn(nullptr);
    if (const Ptr<game::Entity> entity = creature->GetComponent<game::Entity>())
        game::EntityManager::instance()->RegisterEntity(entity);
}

}  // namespace

DRIVE_COMMAND("hunt", "for LENGTH [boosting] [until knocked out] [like a player] [in the open]", Hunt)
DRIVE_COMMAND("place creature", "TEMPLATE (at X Y | ahead DISTANCE)", PlaceCreature)
DRIVE_COMMAND("mouse steer", "(left | up-right | ... | DEGREES) for LENGTH [boosting] [and screenshot NAME]",
              MouseSteer)
DRIVE_COMMAND("pad steer", "(left | up-right | ... | DEGREES) for LENGTH [boosting]", PadSteer)

}  // namespace drive
