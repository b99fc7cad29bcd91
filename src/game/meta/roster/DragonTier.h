#pragma once

namespace game {

/// A dragon's size class, which decides what it can eat and break.
enum class DragonTier { TIER_0, TIER_1, TIER_2, TIER_3, TIER_4, TIER_5, TIER_6, COUNT };

namespace DragonTierGlobals {

inline constexpr DragonTier LAST_TIER = DragonTier::TIER_6;

/// Rules write -1 for "no dragon is big enough".
constexpr DragonTier GetFromInt(int number) {
    return number == -1 ? DragonTier::COUNT : static_cast<DragonTier>(number);
}

}  // namespace DragonTierGlobals

}  // namespace game
