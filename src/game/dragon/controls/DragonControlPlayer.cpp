/*
 * Merges the input schemes into the movement and action flags, which other components read, and
 * into the impulse that GetImpulse returns. OnStart finds the schemes and SetupInputs enables
 * either touch or tilt, with pad and keys always beside them. OnFrame must run before GetImpulse
 * for the flags to be current. A spline found in test mode bypasses all of this.
 */
#include "game/dragon/controls/DragonControlPlayer.h"

#include "engine/input/Input.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/Scenes.h"
#include "game/app/ApplicationManager.h"
#include "game/app/GameSettings.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/splines/BezierSpline.h"
#include "game/core/values/Prefs.h"
#include "game/dragon/controls/PadKeyControls.h"
#include "game/dragon/controls/TiltControls.h"
#include "game/dragon/controls/TouchControls.h"

namespace game {

DESCRIBE(DragonControlPlayer)

DragonControlPlayer::~DragonControlPlayer() = default;

void DragonControlPlayer::OnStart() {
    if (const Ptr<SceneObject> input = Scenes::FindObject(INPUT_OBJECT)) {
        m_touchControls = input->GetComponent<TouchControlsDPad>();
        Apply3DTouch();
        m_tiltControls = input->GetComponent<TiltControls>();
        if (m_tiltControls) {
            m_tiltControls->Calibrate();
            m_tiltControls->SetSensitivity(GameSettings::tiltControlSensitivity());
        }
        m_joystickControls = input->GetComponent<PadKeyControls>();
    }
    // Only the test mode sets the spline, and its presence alone is what turns the autopilot on
    // elsewhere.
    if (ApplicationManager::appMode() == ApplicationManager::Mode::TEST)
        if (const Ptr<SceneObject> path = Scenes::FindObject(TEST_PATH))
            m_followingSpline = path->GetComponent<Spline::BezierSpline>();
    // A device that tells nothing of how it is held, as a desktop, offers no tilt in its settings and keeps touch.
    m_useTiltControl = GameSettings::Get(GameSettings::TILT_CONTROL_ENABLED) && Input::sensesTilt();
    // OnEnable does nothing until this is set, because the schemes are not found before; the first
    // setup is therefore made here.
    m_started = true;
    SetupInputs();
    Messenger::AddListener<MessengerEvents::GAME_SETTING_TOGGLED>({this, &DragonControlPlayer::OnGameSettingToggled});
    Messenger::AddListener<MessengerEvents::TILT_CONTROL_CALIBRATE>({this, &DragonControlPlayer::OnTiltCalibrate});
    Messenger::AddListener<MessengerEvents::TILT_CONTROL_SENSITIVITY_CHANGED>(
        {this, &DragonControlPlayer::OnTiltSensitivityChanged});
}

// The listeners last from OnStart until here, through any time spent disabled, so a setting
// changed while the controls are off still arrives.
void DragonControlPlayer::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::GAME_SETTING_TOGGLED>(
        {this, &DragonControlPlayer::OnGameSettingToggled});
    Messenger::RemoveListener<MessengerEvents::TILT_CONTROL_CALIBRATE>({this, &DragonControlPlayer::OnTiltCalibrate});
    Messenger::RemoveListener<MessengerEvents::TILT_CONTROL_SENSITIVITY_CHANGED>(
        {this, &DragonControlPlayer::OnTiltSensitivityChanged});
}

void DragonControlPlayer::OnEnable() {
    if (m_started) SetupInputs();
}

void DragonControlPlayer::SetupInputs() {
    if (m_touchControls) {
        m_touchControls->setEnabled(!m_useTiltControl);
        // The touch graphics show at once only if touch is in use and a touch is already under
        // way.
        m_touchControls->SetTouchObjRendering(!m_useTiltControl &&
                                              m_touchControls->CurrentTouchState() != TouchState::none);
    }
    if (m_tiltControls) {
        // Enabling calibrates, which restores the scheme's default sensitivity; the player's own stays in force.
        m_tiltControls->setEnabled(m_useTiltControl);
        m_tiltControls->SetSensitivity(GameSettings::tiltControlSensitivity());
    }
    if (m_joystickControls) m_joystickControls->setEnabled(true);
}

void DragonControlPlayer::OnDisable() {
    if (m_touchControls) {
        m_touchControls->SetTouchObjRendering(false);
        m_touchControls->SetTouch2ObjRendering(false, false);
        m_touchControls->setEnabled(false);
    }
    if (m_tiltControls) m_tiltControls->setEnabled(false);
    if (m_joystickControls) m_joystickControls->setEnabled(false);
    // The boost reads action directly, so a flag left set would keep it going while the controls
    // are off.
    moving = action = false;
}

void DragonControlPlayer::OnFrame() {
    // The autopilot holds both flags on, so the dragon also wishes to boost along the path.
    if (m_followingSpline) {
        moving = action = true;
        return;
    }
    // Last frame's flags must be saved before the reset, since the presses below are found by
    // comparing the two.
    const bool wasAction = action;
    const bool wasMoving = moving;
    moving = movingTap = action = actionTap = false;

    if (m_useTiltControl && m_tiltControls) {
        m_tiltControls->UpdateTiltControls();
        tiltMoving = m_tiltControls->IsMoving();
        moving = tiltMoving;
        action = m_tiltControls->getAction();
    } else if (!m_useTiltControl && m_touchControls) {
        m_touchControls->UpdateTouchControls();
        moving = m_touchControls->CurrentTouchState() != TouchState::none;
        action = m_touchControls->touchAction;
    }
    // Pad and keys add to the chosen scheme instead of replacing it: either one is enough to set a
    // flag.
    if (m_joystickControls) {
        m_joystickControls->UpdateJoystickControls();
        joystickMoving = m_joystickControls->isMoving();
        moving = moving || joystickMoving;
        action = action || m_joystickControls->getAction();
    }

    const float now = static_cast<float>(Time::Now());
    if (action && !wasAction) m_lastActionTime = now;
    // A tap is known only on release: pressed at 10.0 and let go at 10.2 it counts, let go at 10.3
    // it does not.
    if (!action && now - m_lastActionTime < TAP_TIME) {
        actionTap = true;
        // Forgetting the press keeps the following frames from reporting the same tap again.
        m_lastActionTime = 0.f;
    }
    // Tilt has no movement tap, so movingTap keeps the false set above.
    if (m_useTiltControl) return;
    if (moving && !wasMoving) m_lastMovingTime = now;
    if (!moving && now - m_lastMovingTime < TAP_TIME) {
        movingTap = true;
        m_lastMovingTime = 0.f;
    }
}

Vec3 DragonControlPlayer::GetImpulse(float desiredVelocity) {
    if (!enabled()) return Vec3::zero;
    if (m_followingSpline) return TestPathImpulse(desiredVelocity);
    // Pad and keys win over tilt and touch when several steer at once. Past this line, moving can
    // only come from touch or tilt.
    if (m_joystickControls && joystickMoving) return m_joystickControls->direction() * desiredVelocity;
    if (m_useTiltControl) {
        if (m_tiltControls && tiltMoving) return Vec3(m_tiltControls->ComputeDesiredVelocity(desiredVelocity));
        return Vec3::zero;
    }
    if (m_touchControls && moving) return Vec3(m_touchControls->ComputeDesiredVelocity(desiredVelocity));
    return Vec3::zero;
}

// Steers towards a point slightly ahead of the nearest one on the path, so a dragon pushed off it
// finds its way back.
Vec3 DragonControlPlayer::TestPathImpulse(float desiredVelocity) {
    float t = 0.f;
    int step = 0;
    const Vec3 from = transform().position();
    m_followingSpline->GetClosestPointToPoint(from, 100, t, step);
    // Turns round at either end: at t = 1 going forward the direction becomes -1 and the next
    // target lies at 0.99. Testing the direction too keeps it from flipping again while the dragon
    // is still at that end.
    if ((t >= 1.f && m_testDirecton > 0) || (t <= 0.f && m_testDirecton < 0)) m_testDirecton = -m_testDirecton;
    t += m_testDirecton * 0.01f;
    Vec3 target = m_followingSpline->GetPoint(t);
    // Both points are flattened to z = 0, so the impulse has no depth, and normalizing makes its
    // length independent of the distance to the target.
    target.z = 0.f;
    return (target - Vec3(from.x, from.y, 0.f)).normalized() * desiredVelocity;
}

void DragonControlPlayer::SetArrowDistance(float distance) {
    if (m_touchControls) m_touchControls->setArrowDistance(distance);
}

// Hard push is off until the player's preference says otherwise; the threshold is handed over in
// both cases.
void DragonControlPlayer::Apply3DTouch() {
    if (m_touchControls)
        m_touchControls->Set3DTouch(Prefs::GetBoolPlayer(GameSettings::TOUCH_3D_ENABLED, false),
                                    BOOST_WITH_HARD_PUSH_DEFAULT_THRESHOLD);
}

void DragonControlPlayer::OnGameSettingToggled(const std::string& settingId, bool value) {
    if (settingId == GameSettings::TILT_CONTROL_ENABLED) {
        // Switching the setting on is not enough: a device that cannot sense tilt stays with
        // touch.
        m_useTiltControl = value && Input::sensesTilt();
        if (m_tiltControls && value) {
            m_tiltControls->Calibrate();
            m_tiltControls->SetSensitivity(GameSettings::tiltControlSensitivity());
        }
    } else if (settingId == GameSettings::TOUCH_3D_ENABLED) {
        Apply3DTouch();
    }
}

void DragonControlPlayer::OnTiltCalibrate() {
    if (!m_tiltControls) return;
    m_tiltControls->Calibrate();
    m_tiltControls->SetSensitivity(GameSettings::tiltControlSensitivity());
}

// Uses the value from the event and does not calibrate, so the player's neutral position is not
// taken anew.
void DragonControlPlayer::OnTiltSensitivityChanged(float sensitivity) {
    if (m_tiltControls) m_tiltControls->SetSensitivity(sensitivity);
}

}  // namespace game
