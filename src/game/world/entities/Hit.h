#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/reflect/Object.h"
#include "game/meta/roster/DragonTier.h"

namespace game {

/// What it takes for a dragon of one tier to break a thing. In data, `[count, needBoost]`.
struct Hit {
    RECORD(Hit)

    int count = 0;  // rams; with 0 or less this tier cannot break it
    bool needBoost = false;
};

struct HitsPerDragonTier : OrderedMap<DragonTier, Hit> {
    /// The smallest tier that can break the thing; COUNT when none can.
    DragonTier GetMinTier() const;
};

}  // namespace game
