#pragma once

#include "engine/base/Curve.h"
#include "game/core/singletons/SingletonAsset.h"

namespace game {

/// What every dragon shares.
class DragonCommonSettings : public SingletonAsset<DragonCommonSettings> {
    CLASS(DragonCommonSettings, SingletonAsset<DragonCommonSettings>)

public:
    /// The model's scale factor over the seconds in which it grows back after a revive.
    const Curve& reviveScaleCurve() const { return m_reviveScaleCurve; }

private:
    Curve m_reviveScaleCurve = Curve::EaseInOut(0.f, 0.f, 1.3f, 1.f);
};

}  // namespace game
