#include "game/ai/body/DragonSense.h"

namespace game::DragonSense {

// TODO(dragon): DragonPlayer of InstanceManager::player, with its DragonMotion, EatBehaviour and breath; until it
// exists creatures sense nothing and are never trampled.

Ptr<Transform> Body() {
    return nullptr;
}

std::optional<Enemy> AsEnemy() {
    return std::nullopt;
}

Vec3 Velocity() {
    return Vec3::zero;
}

Vec3 Direction() {
    return Vec3::zero;
}

bool IsBusyEating() {
    return false;
}

float FireReach() {
    return 0.f;
}

std::optional<DragonTier> BreakingTier() {
    return std::nullopt;
}

std::vector<Ptr<Transform>> HoldPreyPoints() {
    return {};
}

}  // namespace game::DragonSense
