/*
 * Ranks the rarities so that their values from COMMON up index `RARITY_SKUS` in Reward.cpp.
 */
#pragma once

namespace game {

enum class Rarity { UNKNOWN = -1, COMMON, RARE, EPIC, BABY, COUNT };

}  // namespace game
