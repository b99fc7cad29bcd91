#pragma once

namespace game {

enum class Currency {
    NONE = -1,
    SOFT,  ///< Coins.
    HARD,  ///< Gems.
    REAL,  ///< Money.
    GOLDEN_FRAGMENTS,
    KEYS,
    COUNT,
};

}  // namespace game
