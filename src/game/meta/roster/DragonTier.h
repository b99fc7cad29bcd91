#pragma once

namespace game {

/// A dragon's size class. As a threshold, COUNT is one that no dragon reaches.
enum class DragonTier { TIER_0, TIER_1, TIER_2, TIER_3, TIER_4, TIER_5, TIER_6, COUNT };

}  // namespace game
