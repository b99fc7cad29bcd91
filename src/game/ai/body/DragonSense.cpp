/*
 * Answers what creatures ask about the player's dragon by looking the player up on every call.
 * Nothing is kept between calls, so the answers follow the dragon as it comes and goes.
 */
#include "game/ai/body/DragonSense.h"

#include "game/app/InstanceManager.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/eating/DragonEatBehaviour.h"
#include "game/dragon/eating/HoldPreyPoint.h"
#include "game/dragon/motion/DragonMotion.h"
#include "game/fire/DragonBreathBehaviour.h"

namespace game::DragonSense {

Ptr<Transform> Body() {
    const Ptr<DragonPlayer> player = InstanceManager::player();
    return player ? &player->transform() : nullptr;
}

// A dragon without an eater still counts as an enemy: its root stands in for the mouth and the
// eating distance stays 0.
std::optional<Enemy> AsEnemy() {
    const Ptr<DragonPlayer> player = InstanceManager::player();
    if (!player) return std::nullopt;
    Enemy enemy;
    const Ptr<DragonEatBehaviour> eater = player->dragonEatBehaviour();
    enemy.mouth = eater && eater->mouth() ? eater->mouth() : Ptr<Transform>(&player->transform());
    if (eater) enemy.eatDistanceSqr = eater->eatDistanceSqr();
    if (const Ptr<DragonMotion> motion = player->dragonMotion()) enemy.hitBounds = &motion->hitBounds();
    return enemy;
}

Vec3 Velocity() {
    const Ptr<DragonPlayer> player = InstanceManager::player();
    return player && player->dragonMotion() ? player->dragonMotion()->velocity() : Vec3::zero;
}

// The fallback is zero here, not a default heading, so a caller must not divide by its length.
Vec3 Direction() {
    const Ptr<DragonPlayer> player = InstanceManager::player();
    return player && player->dragonMotion() ? player->dragonMotion()->direction() : Vec3::zero;
}

bool IsBusyEating() {
    const Ptr<DragonPlayer> player = InstanceManager::player();
    const Ptr<DragonEatBehaviour> eater = player ? player->dragonEatBehaviour() : nullptr;
    return eater && (eater->IsEating() || eater->IsLatching() || eater->IsGrabbing());
}

float FireReach() {
    const Ptr<DragonPlayer> player = InstanceManager::player();
    // Reach 0 covers a missing dragon, no fury and no breath alike, so a caller can compare
    // distances without asking about the fury itself.
    if (!player || !player->IsFuryOn()) return 0.f;
    const Ptr<DragonBreathBehaviour> breath = player->breathBehaviour();
    return breath ? breath->actualLength() : 0.f;
}

std::optional<DragonTier> BreakingTier() {
    const Ptr<DragonPlayer> player = InstanceManager::player();
    if (!player) return std::nullopt;
    return player->GetTierWhenBreaking();
}

// Points already held are left out, so the list can be empty even while the dragon is there.
std::vector<Ptr<Transform>> HoldPreyPoints() {
    std::vector<Ptr<Transform>> free;
    if (const Ptr<DragonPlayer> player = InstanceManager::player()) {
        for (const Ref<HoldPreyPoint>& point : player->holdPreyPoints()) {
            if (point && !point->holded()) free.emplace_back(&point->transform());
        }
    }
    return free;
}

}  // namespace game::DragonSense
