#pragma once

#include "game/meta/roster/DragonTier.h"

namespace game {

/// The tier of the dragon that the player flies in this run; none while there is no dragon.
std::optional<DragonTier> PlayerTier();

}  // namespace game
