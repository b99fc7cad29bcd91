#pragma once

#include "engine/base/Math.h"
#include "game/analytics/TrackingEnums.h"

namespace game {

/// What a run adds to a shared score, and how it was multiplied.
struct Contribution {
    Contribution(float runScore, float keysMultiplier, bool spentHC, bool viewAD)
        : amount(Math::ToInt(std::trunc(runScore) * keysMultiplier)) {
        if (keysMultiplier > 1.f)
            multiplier = spentHC  ? EEventMultiplier::hc_payment
                         : viewAD ? EEventMultiplier::ad
                                  : EEventMultiplier::golden_key;
    }

    int amount;
    EEventMultiplier multiplier = EEventMultiplier::none;
};

}  // namespace game
