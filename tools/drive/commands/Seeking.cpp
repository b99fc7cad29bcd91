// Flying to what the map shows, as a player who has looked at it does: through the same thumbs that steer by hand.
#include "drive/Driver.h"
#include "drive/Steering.h"

#include <limits>

#include "engine/base/Time.h"
#include "engine/physics/Physics.h"
#include "game/app/InstanceManager.h"
#include "game/china/features/videochests/KPXAdsManager.h"
#include "game/core/constants/Layers.h"
#include "game/dragon/DragonPlayer.h"
#include "game/meta/rewards/chests/Chest.h"
#include "game/world/collectibles/Collectible.h"
#include "game/world/collectibles/CollectiblesManager.h"

namespace drive {
namespace {

constexpr float LOOK_AHEAD = 6.f;   // units ahead of the dragon in which ground in the way makes it go round
constexpr float STUCK_CHECK = 2.f;  // seconds after which a dragon that got no nearer goes round the other way
constexpr float STUCK_DISTANCE = 1.5f;

/// Steers at one chest, going over ground that lies in the way, or under it once over got no nearer.
class Seeker {
public:
    explicit Seeker(const game::CollectibleChest& chest) : m_chest(chest) {}

    Vec2 Heading(const game::DragonPlayer& dragon) {
        const Vec3 from = dragon.transform().position();
        const Vec2 towards = (m_chest.transform().position() - from).xy();
        if (towards.lengthSquared() > 0.01f) m_heading = towards.normalized();
        // Ground beyond the chest, such as the floor that it rests on, is not in the way.
        const Vec3 ahead = from + Vec3(m_heading.x, m_heading.y, 0.f) * std::min(LOOK_AHEAD, towards.length());
        if (Physics::Linecast(from, ahead, game::GameConstants::Layers::GROUND, Triggers::Ignore))
            m_heading = Vec2(m_heading.x * 0.3f, m_over ? 1.f : -1.f).normalized();
        const double now = Time::Now();
        if (now - m_checkedAt > STUCK_CHECK) {
            if (m_distanceThen - towards.length() < STUCK_DISTANCE) m_over = !m_over;
            m_distanceThen = towards.length();
            m_checkedAt = now;
        }
        return m_heading;
    }

private:
    const game::CollectibleChest& m_chest;
    Vec2 m_heading = Vec2::right;
    bool m_over = true;
    double m_checkedAt = Time::Now();
    float m_distanceThen = std::numeric_limits<float>::max();
};

/// Whether a chest lies under the open sky: no ground hangs over it as near as a cave's roof does.
bool InTheOpen(const game::CollectibleChest& chest) {
    constexpr float ROOF = 25.f;  // units above the chest within which ground over it makes it a cave's
    const Vec3 at = chest.transform().position() + Vec3(0.f, 1.f, 0.f);
    return !Physics::Raycast({at, Vec3::up}, ROOF, game::GameConstants::Layers::GROUND, Triggers::Ignore);
}

/// The nearest chest still to be found, leaving out those that pay only for watching an advertisement, and, if so
/// asked, those that are not in the open.
game::CollectibleChest* NearestChest(Vec3 from, bool inTheOpen) {
    game::CollectibleChest* nearest = nullptr;
    float nearestSquared = 0.f;
    for (game::CollectibleChest* chest : game::CollectiblesManager::chests()) {
        if (!chest || !chest->chestData() || chest->chestData()->collected()) continue;
        if (game::KPXAdsManager::instance()->IsCNVideoChest(chest->chestData())) continue;
        if (inTheOpen && !InTheOpen(*chest)) continue;
        const float squared = (chest->transform().position() - from).lengthSquared();
        if (!nearest || squared < nearestSquared) std::tie(nearest, nearestSquared) = std::pair(chest, squared);
    }
    return nearest;
}

/// Flies at the nearest of the day's chests still to be found in the level, other than a video chest, for so long or
/// until it is found; "in the open", at the nearest of those with open sky over them, which need no way through the
/// caves; "until knocked out", only while the dragon is alive.
void SeekChest(Driver& driver, Arguments& arguments) {
    const bool inTheOpen = arguments.Take("in the open");
    arguments.Require("for");
    const Duration length = arguments.Length();
    const bool boost = arguments.Take("boosting");
    const bool untilKnockedOut = arguments.Take("until knocked out");
    const Ptr<game::DragonPlayer> start = game::InstanceManager::player();
    if (!start) Fail("there is no dragon");
    const Ptr<game::CollectibleChest> chest = NearestChest(start->transform().position(), inTheOpen);
    if (!chest) Fail("this run has no chest left to find{}", inTheOpen ? " in the open" : "");
    Seeker seeker(*chest);
    {
        Steering steering;
        steering.Hold(Vec2::zero, false);
        driver.Step();
        Vec2 heading = Vec2::right;
        (void)driver.RunUntil(
            [&] {
                if (chest->chestData() && chest->chestData()->collected()) return true;
                const Ptr<game::DragonPlayer> dragon = game::InstanceManager::player();
                if (!dragon || (untilKnockedOut && !dragon->IsAlive())) return true;
                heading = seeker.Heading(*dragon);
                steering.Hold(heading, boost);
                return false;
            },
            length);
    }
    Steering::Settle(driver);
}

}  // namespace

DRIVE_COMMAND("seek chest", "[in the open] for LENGTH [boosting] [until knocked out]", SeekChest)

}  // namespace drive
