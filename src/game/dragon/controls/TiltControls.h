#pragma once

#include "engine/base/Mat4.h"
#include "engine/scene/Component.h"

namespace game {

/// Steering by tilting the device against the attitude taken at calibration; any finger on the screen boosts.
class TiltControls : public Component {
    CLASS(TiltControls, Component)

public:
    static constexpr float DEAD_ZONE = 0.01f;
    static constexpr float ROUNDING = 1e-5f;  // of a half turn

    void UpdateTiltControls();
    bool IsMoving() const { return m_diffVecNorm.x != 0.f || m_diffVecNorm.y != 0.f; }
    bool getAction() const { return m_touchAction; }
    /// The steering, `speed` long at full strength.
    Vec2 ComputeDesiredVelocity(float speed);
    Vec2 desiredVelocity() const { return m_desiredVelocity; }
    /// Takes the device's attitude as neutral. Says whether it was unusable, in which case the old one stays.
    bool Calibrate();
    /// 0..1; other values are ignored.
    void SetSensitivity(float sensitivity);
    float sensitivity() const { return m_tiltSensitivity; }
    bool isDodgyCalibratePosition() const { return m_isDodgyCalibratePosition; }

private:
    void OnStart() override;
    void OnEnable() override;
    void ReadAttitude(bool filtered);

    float m_defaultTiltSensitivity = 0.5f;
    float m_tiltSensitivityScaleMin = 5.f;
    float m_tiltSensitivityScaleMax = 100.f;
    float m_dodgyCalibratePosition = 0.475f;
    float m_tiltFilter = 0.1f;

    bool m_isDodgyCalibratePosition = false;
    float m_tiltSensitivity = 0.5f;
    float m_tiltX = 0.f;
    float m_tiltY = 0.f;
    Mat4 m_tiltRaw = Mat4::identity;
    Mat4 m_tiltCalibrated = Mat4::identity;
    Mat4 m_tiltInverseCalibrated = Mat4::identity;
    Mat4 m_tiltCorrected = Mat4::identity;
    float m_lastAccX = 0.f;
    float m_lastAccY = 0.f;
    float m_lastAccZ = -1.f;
    bool m_touchAction = false;
    Vec2 m_diffVecNorm;
    Vec2 m_desiredVelocity;
    bool m_started = false;
};

}  // namespace game
