#pragma once

#include "engine/scene/Transform.h"
#include "game/meta/roster/DragonTier.h"

namespace game {

class RectAreaBounds;

/// What creatures perceive of the player's dragon. Everything is none or false while there is no dragon.
namespace DragonSense {

struct Enemy {
    Ptr<Transform> mouth;
    float eatDistanceSqr = 0.f;
    const RectAreaBounds* hitBounds = nullptr;  // may be none; it lives as long as the dragon
};

/// The dragon's root, or none.
Ptr<Transform> Body();
std::optional<Enemy> AsEnemy();
Vec3 Velocity();
/// Where it is heading, of unit length; zero without a dragon.
Vec3 Direction();
/// Eating, latching on or grabbing at this moment.
bool IsBusyEating();
/// The breath's present length while the fury is on, else 0.
float FireReach();
/// The tier at which the dragon breaks things: its own, raised by its bonus for breaking, at most the last.
std::optional<DragonTier> BreakingTier();
/// The points by which a creature may hold on to the dragon.
std::vector<Ptr<Transform>> HoldPreyPoints();

}  // namespace DragonSense

}  // namespace game
