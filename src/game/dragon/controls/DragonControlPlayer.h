#pragma once

#include "engine/scene/Component.h"

namespace game {

namespace Spline {
class BezierSpline;
}
class PadKeyControls;
class TiltControls;
class TouchControlsDPad;

/// The dragon's input hub: turns the schemes on the scene object "PF_GameInput" (touch pad, tilt, pad and keys) into
/// four flags and, on request, a steering impulse. In the test mode an autopilot flies the path "TestPath" instead.
class DragonControlPlayer : public Component {
    CLASS(DragonControlPlayer, Component)

public:
    static constexpr std::string_view INPUT_OBJECT = "PF_GameInput";
    static constexpr std::string_view TEST_PATH = "TestPath";
    static constexpr float BOOST_WITH_HARD_PUSH_DEFAULT_THRESHOLD = 0.85f;
    static constexpr float TAP_TIME = 0.25f;  // seconds

    ~DragonControlPlayer() override;

    /// The steering for this step, `desiredVelocity` long at full strength; zero while disabled.
    Vec3 GetImpulse(float desiredVelocity);
    void SetArrowDistance(float distance);
    bool useTiltControl() const { return m_useTiltControl; }

    Ptr<TouchControlsDPad> touchControls() const { return m_touchControls; }
    Ptr<PadKeyControls> joystickControls() const { return m_joystickControls; }
    Ptr<TiltControls> tiltControls() const { return m_tiltControls; }

    bool moving = false;
    bool movingTap = false;
    bool action = false;
    bool actionTap = false;
    bool joystickMoving = false;
    bool tiltMoving = false;

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnFrame() override;
    void SetupInputs();
    void OnGameSettingToggled(const std::string& settingId, bool value);
    void OnTiltCalibrate();
    void OnTiltSensitivityChanged(float sensitivity);
    void Apply3DTouch();
    Vec3 TestPathImpulse(float desiredVelocity);

    Ref<TouchControlsDPad> m_touchControls;
    Ref<PadKeyControls> m_joystickControls;
    Ref<TiltControls> m_tiltControls;
    bool m_useTiltControl = false;
    Ref<Spline::BezierSpline> m_followingSpline;
    int m_testDirecton = 1;
    float m_lastActionTime = -1.f;
    float m_lastMovingTime = -1.f;
    bool m_started = false;
};

}  // namespace game
