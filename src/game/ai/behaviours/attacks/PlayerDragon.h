#pragma once

#include "engine/scene/Transform.h"

/// What the attack states need to know of the player's dragon. All are none while there is no dragon.
namespace game::PlayerDragon {

std::optional<Vec3> Position();
std::optional<Vec3> Direction();
std::optional<Vec3> Velocity();
/// Where creatures hold on to it; empty without a dragon.
std::vector<Ptr<Transform>> HoldPoints();

}  // namespace game::PlayerDragon
