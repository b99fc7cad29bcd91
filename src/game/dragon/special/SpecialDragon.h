#pragma once

#include "game/meta/roster/DragonDataSpecial.h"

namespace game {

class DragonPlayer;

/// What a special dragon's motions and powers read of its data when a run starts.
struct SpecialDragonSetup {
    /// The dragon's data when it is a special dragon; powers and tier come out as for power level 0 and TIER_4 without.
    static SpecialDragonSetup Of(const DragonPlayer* player);

    Shared<DragonDataSpecial> data;
    int powerLevel = 0;
    DragonTier tier = DragonTier::TIER_4;
    float scale = 1.f;
};

}  // namespace game
