/*
 * Turns touches, tilt, mouse, keys and pad into finger states and a steering vector. The static
 * functions share one record of positions, pressures and the last finger, so a call for one finger
 * can change what the accessors return. The component filters gravity each frame, takes one
 * steering source by the control method and limits the result to length 1. Tilt is measured
 * against the attitude that `CalibrateTilt` keeps.
 */
#include "game/app/GameInput.h"

#include "engine/base/Time.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/reflect/Describe.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/events/EventSystem.h"
#include "game/platform/native/PlatformUtils.h"

namespace game {
namespace {

/// In half turns. A smaller tilt is softened, in place of a dead zone.
constexpr float SOFT_TILT = 0.01f;
/// The part of the screen's height within which the mouse slows the dragon.
constexpr float MOUSE_SLOW_RADIUS = 0.09f;
constexpr float MOUSE_GAIN = 90.f;

// Opposite keys cancel out. Keys and stick add up, so Right with the stick fully right gives 2,
// which `OnFrame` cuts to 1.
Vec2 SteeringByStick() {
    const auto axis = [](Key less, Key more) { return static_cast<float>(Input::IsHeld(more) - Input::IsHeld(less)); };
    const Vec2 keys(axis(Key::Left, Key::Right), axis(Key::Down, Key::Up));
    return Input::activePad() ? keys + Input::activePad()->leftStick() : keys;
}

}  // namespace

DESCRIBE(GameInput, m_defaultTiltSensitivity, m_tiltSensitivityScaleMin, m_tiltSensitivityScaleMax,
         m_dodgyCalibratePosition, m_tiltFilter)

TouchState GameInput::CheckTouchState(int fingerId) {
    std::optional<Ref<SceneObject>>& takenBy = m_takenBy.at(fingerId);
    const Touch* touch = Input::FindTouch(fingerId);
    if (!touch || touch->phase == TouchPhase::Canceled) {
        takenBy.reset();
        return TouchState::none;
    }
    if (touch->phase == TouchPhase::Began) {
        takenBy.reset();
        if (WasJustADamnedButton(fingerId)) {
            // `WasJustADamnedButton` has just found a selected object, so there is one to keep.
            // While it stays active, later frames give `held` with no `pressed` before it, which
            // sets such a finger apart from a steering one.
            takenBy = EventSystem::selected().get();
            return TouchState::none;
        }
    }
    Note(*touch);
    if (touch->phase == TouchPhase::Began) return TouchState::pressed;
    if (!touch->isDown()) {
        takenBy.reset();
        return TouchState::released;
    }
    // The control that took the finger has gone from under it, hidden or destroyed: from here the finger steers, and
    // for every caller of this frame it lands now.
    int64_t& landed = m_landedLate.at(fingerId);
    if (takenBy && !(*takenBy && (*takenBy)->activeInHierarchy())) {
        takenBy.reset();
        landed = Time::FrameCount();
    }
    // If a control goes in frame 500, later calls in that frame still give `pressed`, though
    // `takenBy` is empty by then; frame 501 gives `held`.
    return landed == Time::FrameCount() ? TouchState::pressed : TouchState::held;
}

void GameInput::Note(const Touch& touch) {
    m_touchID = touch.fingerId;
    m_touchPosition.at(m_touchID) = touch.position;
    if (PlatformUtils::Instance()->InputPressureSupprted())
        m_touchPressure.at(m_touchID) = touch.isDown() ? touch.pressure : 0.f;
}

bool GameInput::WasJustADamnedButton(int pointerId) {
    const Ptr<SceneObject> selected = EventSystem::selected();
    return EventSystem::IsPointerOverUi(pointerId) && selected && selected->GetComponent<RectTransform>();
}

bool GameInput::IsActionButtonHeld() {
    return Input::IsHeld(Key::Space) || (Input::activePad() && Input::activePad()->IsHeld(PadControl::Action1));
}

bool GameInput::GetTapPosition() {
    if (!SteersByTouch()) {
        m_touchID = 0;
        return GetTouchPositionForID(0);
    }
    bool tapped = false;
    for (const Touch& touch : Input::touches()) {
        if (touch.phase != TouchPhase::Began) continue;
        m_touchPosition[0] = touch.position;
        m_touchID = touch.fingerId;
        tapped = true;
    }
    return tapped;
}

bool GameInput::GetTouchPositionForID(int fingerId) {
    if (!SteersByTouch()) {
        // Without touch steering the action button stands in for the finger, whatever its id, and
        // both noted positions become zero.
        m_touchPosition = {};
        return IsActionButtonHeld();
    }
    const Touch* touch = Input::FindTouch(fingerId);
    if (!touch || !touch->isDown()) return false;
    m_touchPosition.at(fingerId) = touch->position;
    return true;
}

void GameInput::OnCreate() {
    m_tiltSensitivity = m_defaultTiltSensitivity;
    m_touchPressure = {};
    CalibrateTilt();
}

void GameInput::setTiltSensitivity(float sensitivity) {
    if (sensitivity >= 0.f && sensitivity <= 1.f) m_tiltSensitivity = sensitivity;
}

void GameInput::CalibrateTilt() {
    UpdateRawTilt();
    if (!m_isDodgyCalibratePosition) m_tiltCalibrated = m_tiltRaw;
}

void GameInput::UpdateRawTilt() {
    const Vec3 acceleration = Input::acceleration();
    // With a weight of 0.1, a sudden change is about 65% through after ten samples, as 0.9 to the
    // tenth is 0.35.
    m_gravity = Vec3::Lerp(m_gravity, {acceleration.y, -acceleration.x, acceleration.z}, m_tiltFilter);
    const Vec3 down = m_gravity == Vec3::zero ? -Vec3::forward : m_gravity.normalized();
    // Lying flat, face up, gives -1, which passes; upright gives 0, which does not. The limit of
    // 0.475 lies about 62 degrees from flat.
    m_isDodgyCalibratePosition = down.z > -m_dodgyCalibratePosition;

    const Vec3 up(down.y, -down.z, -down.x);
    const Vec3 side = Vec3::Cross(up, Vec3::forward).normalized();
    m_tiltRaw = {side, up, Vec3::Cross(side, up)};
}

void GameInput::OnFrame() {
    UpdateRawTilt();
    // `SteersByTouch` compares by enum order, so `tilt` and `touch` must stay first in
    // `ControlMethod`; both steer by tilt here.
    const Vec2 steering = SteersByTouch()                           ? SteeringByTilt()
                          : m_controlMethod == ControlMethod::mouse ? SteeringByMouse()
                                                                    : SteeringByStick();
    m_tilt = Vec2::ClampLength(steering, 1.f);
}

Vec2 GameInput::SteeringByTilt() const {
    // The second row of the rest position's inverse, which is its transpose, times the present attitude.
    Vec3 up;
    for (size_t row = 0; row < m_tiltRaw.size(); ++row) up += m_tiltRaw[row] * m_tiltCalibrated[row].y;
    Vec2 tilt = Vec2(std::atan2(-up.x, up.y), std::atan2(-up.z, up.y)) / Math::Pi;
    // A tilt of 0.005 is halved to 0.0025; from 0.01, or 1.8 degrees, it passes whole.
    tilt *= std::min(tilt.length() / SOFT_TILT, 1.f);
    // At sensitivity 0.5 the scale is 12, so a twelfth of a half turn, 15 degrees, already steers
    // fully.
    return tilt * Math::Lerp(m_tiltSensitivityScaleMin, m_tiltSensitivityScaleMax, m_tiltSensitivity);
}

Vec2 GameInput::SteeringByMouse() {
    const Vec2 middle = Screen::Size() / 2.f;
    const Vec2 offset = Input::mousePosition() - middle;
    m_mouseSpeedDampen = Math::Clamp01(offset.length() / (Screen::Size().y * MOUSE_SLOW_RADIUS));
    // On a 1920 by 1080 screen, steering is full about 11 pixels right of the middle (960 / 90),
    // while the damping reaches 1 only at 97 pixels (1080 * 0.09). Between the two, the vector
    // tells just the direction.
    return Vec2(offset.x / middle.x, offset.y / middle.y) * MOUSE_GAIN;
}

}  // namespace game
