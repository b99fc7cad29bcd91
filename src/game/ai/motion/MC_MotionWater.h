#pragma once

#include "game/ai/motion/MC_Motion.h"
#include "game/core/values/Range.h"

namespace game {

/// Swims at the pilot's velocity without gravity. Out of the water it falls; back in, it dives a moment before it
/// swims off to one side.
class MC_MotionWater : public MC_Motion {
    RECORD(MC_MotionWater, MC_Motion)

protected:
    void ExtendedInit() override;
    void ExtendedUpdate() override;
    void ExtendedFixedUpdate() override;
    void ExtendedUpdateFreeFall() override;
    void UpdateOrientation() override;
    void FaceDragon() override;

private:
    bool m_spawnsInsideWater = true;
    bool m_faceDirectionFreeFall = false;
    Range m_diveTimeRange{0.25f, 0.75f};  // seconds

    float m_diveTimer = 0.f;
};

}  // namespace game
