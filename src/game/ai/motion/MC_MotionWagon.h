#pragma once

#include "game/ai/motion/MC_Motion.h"

namespace game {

namespace BSpline {
class BezierSpline;
}

/// Runs along rails by distance, faster on descents, and falls off where they end.
class MC_MotionWagon : public MC_Motion {
    RECORD(MC_MotionWagon, MC_Motion)

public:
    /// Places the wagon at their start. May be none, and then it falls.
    void setRails(BSpline::BezierSpline* rails);
    float distanceMoved() const { return m_distanceMoved; }

protected:
    void ExtendedInit() override;
    void ExtendedFixedUpdate() override;
    void ExtendedUpdateFreeFall() override;
    void UpdateOrientation() override;

private:
    void PlaceAt(float distance);

    Ref<BSpline::BezierSpline> m_rails;
    Vec3 m_right = Vec3::right;
    float m_accelerationScalar = 0.f;  // the speed gained on descents
    float m_distanceMoved = 0.f;
};

}  // namespace game
