#pragma once

#include "game/world/views/ViewControl.h"

namespace game {

/// A war boat whose cabin turns its goblin towards the target and whose cannon, driven by two gears, aims at it.
class GoblinWarBoatViewControl : public ViewControl {
    CLASS(GoblinWarBoatViewControl, ViewControl)

public:
    static constexpr float START_CABIN_ANGLE = 40.f;
    static constexpr float MIN_CABIN_ANGLE = 40.f;
    static constexpr float MAX_CABIN_ANGLE = 140.f;

    float cabinAngle() const { return m_cabinAngle; }

protected:
    void OnCreate() override;

private:
    void OnAfterFrame() override;

    Ref<Transform> m_targetDummy;
    Ref<Transform> m_goblinEye;
    Ref<Transform> m_cannonEye;
    float m_cabinOrientationSpeed = 1.f;
    Ref<Transform> m_cabin;
    Ref<Transform> m_cannon;
    Ref<Transform> m_gearBig;
    Ref<Transform> m_gearSmall;

    float m_cabinAngle = START_CABIN_ANGLE;
};

}  // namespace game
