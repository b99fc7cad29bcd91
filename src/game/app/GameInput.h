#pragma once

#include <optional>

#include "engine/base/Vector.h"
#include "engine/scene/Component.h"

namespace engine {
struct Touch;
}

namespace game {

enum class ControlMethod { tilt, touch, joystick, mouse, keyboard };
enum class TouchControlsType { leash, dpad };
enum class TouchState { none, pressed, held, released };

/// Its static part follows the two fingers that steer and boost. As a component it also turns the device's tilt, or by
/// the control method a stick or the mouse, into a steering value.
class GameInput : public Component {
    CLASS(GameInput, Component)

public:
    static constexpr int m_maxTouches = 2;
    static inline ControlMethod m_controlMethod = ControlMethod::touch;

    /// For finger 0 or 1, whose position it notes. A touch that begins on a control of the interface gives `none`, and
    /// steers nothing while the control is there; if the control goes while the finger stays down, as a guide's page
    /// that goes at the first touch, the finger gives `pressed` there and then, as though it had just landed.
    static TouchState CheckTouchState(int fingerId);
    static bool WasJustADamnedButton(int pointerId);
    /// Whether a touch began in this frame. It notes the last one's position as that of finger 0.
    static bool GetTapPosition();
    /// Whether the finger is down. It notes its position.
    static bool GetTouchPositionForID(int fingerId);

    /// As last noted, in screen pixels.
    static const std::array<Vec2, m_maxTouches>& touchPosition() { return m_touchPosition; }
    /// 0..1; always 0 on a device that feels no pressure.
    static const std::array<float, m_maxTouches>& touchPressure() { return m_touchPressure; }
    /// The finger that was last noted.
    static int touchID() { return m_touchID; }

    /// Takes the way the device is held for its rest position, unless that is too upright, or face down.
    void CalibrateTilt();
    bool isDodgyCalibratePosition() const { return m_isDodgyCalibratePosition; }
    // Together they are at most 1 long.
    float tiltX() const { return m_tilt.x; }
    float tiltY() const { return m_tilt.y; }
    float tiltSensitivity() const { return m_tiltSensitivity; }
    /// Ignores a value outside 0..1.
    void setTiltSensitivity(float sensitivity);
    /// 0 with the mouse in the middle of the screen, and 1 a little way out.
    float mouseSpeedDampen() const { return m_mouseSpeedDampen; }

private:
    /// The rows of a rotation: side, up and forward.
    using Attitude = std::array<Vec3, 3>;

    static bool SteersByTouch() { return m_controlMethod <= ControlMethod::touch; }
    static bool IsActionButtonHeld();
    static void Note(const Touch& touch);

    void OnCreate() override;
    void OnFrame() override;
    void UpdateRawTilt();
    Vec2 SteeringByTilt() const;
    Vec2 SteeringByMouse();

    float m_defaultTiltSensitivity = 0.5f;
    float m_tiltSensitivityScaleMin = 8.f;
    float m_tiltSensitivityScaleMax = 16.f;
    float m_dodgyCalibratePosition = 0.475f;
    float m_tiltFilter = 0.1f;  // the weight of a new sample

    Vec2 m_tilt;
    float m_tiltSensitivity = 0.f;
    float m_mouseSpeedDampen = 0.f;
    bool m_isDodgyCalibratePosition = false;
    Vec3 m_gravity{0.f, 0.f, -1.f};  // filtered
    Attitude m_tiltRaw{Vec3::right, Vec3::up, Vec3::forward};
    Attitude m_tiltCalibrated = m_tiltRaw;

    static inline std::array<Vec2, m_maxTouches> m_touchPosition;
    static inline std::array<float, m_maxTouches> m_touchPressure;
    static inline int m_touchID = 0;
    /// For each finger that landed on a control of the interface and is still down: that control.
    static inline std::array<std::optional<Ref<SceneObject>>, m_maxTouches> m_takenBy;
    /// The frame in which each finger last landed so, once its control had gone.
    static inline std::array<int64_t, m_maxTouches> m_landedLate{-1, -1};
};

}  // namespace game
