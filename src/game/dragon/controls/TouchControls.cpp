/*
 * Runs touch steering as a small state machine per finger and draws the floating pad for it. The
 * base class reads the touch states each frame, keeps its own copy of them, and calls the derived
 * hooks for press, hold and release; the pad class fills in the direction, moves the pad after the
 * finger and fades the steering out after release. UpdateTouchControls has to run before
 * ComputeDesiredVelocity, which only scales the direction and slow-down factor found there. A
 * pause clears the touch values and hides everything, and the wish to show the pad is kept for the
 * resume.
 */
#include "game/dragon/controls/TouchControls.h"

#include "engine/device/Screen.h"
#include "engine/reflect/Describe.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/analytics/FunnelSteps.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/values/Prefs.h"
#include "game/devtools/DebugSettings.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/fx/UIColorFX.h"

namespace game {

DESCRIBE(TouchControls, m_boostWithRadiusCheck, m_boostWithSecondTouch)
DESCRIBE(TouchControlsDPad, m_dpadObj, m_dpadDotObj, m_dpadBoost, m_radiusToCheck, m_dPadBoostFollow, m_dPadMode,
         m_dPadThreshold, m_dPadSmoothFactor, m_dPadBreakTolerance, m_disableDecceleration, m_arrowDistance)

namespace {

constexpr float PAD_RADIUS_SHARE = 0.45f;  // of the pad's width
constexpr float BOOST_RADIUS = 1.2f;       // times the pad's radius
constexpr float SCREEN_MARGIN = 1.25f;     // times the pad's radius
constexpr float MAX_DECELERATION = 0.85f;

Vec3 Flat(Vec2 position) {
    return Vec3(position, 0.f);
}

/// No finger is down for the scheme: none yet, or the one it had was lifted.
bool Idle(TouchState state) {
    return state == TouchState::none || state == TouchState::released;
}

}  // namespace

// The scheme

void TouchControls::OnStart() {
    m_isTouchObjsRendering = m_isTouch2ObjsRendering = false;
    m_registerFirstTouch = true;
    Messenger::AddListener<MessengerEvents::CP_PREF_CHANGED>({this, &TouchControls::OnPrefChanged});
    Broadcaster::AddListener(BroadcastEventType::GAME_PAUSED, this);
}

void TouchControls::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::CP_PREF_CHANGED>({this, &TouchControls::OnPrefChanged});
    Broadcaster::RemoveListener(BroadcastEventType::GAME_PAUSED, this);
}

void TouchControls::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) {
    if (eventType != BroadcastEventType::GAME_PAUSED) return;
    if (Broadcaster::Payload<BroadcastEventType::GAME_PAUSED>(info).value) {
        ResetTouchValues();
        // SetRender overwrites m_render, so the wish is saved around the call. m_paused is set
        // only afterwards, because the pad's SetRender leaves the objects alone while it is true;
        // the resume branch clears it first for the same reason.
        const bool wish = m_render;
        SetRender(false);
        m_render = wish;
        object().SetActive(false);
        m_paused = true;
    } else {
        m_paused = false;
        SetRender(m_render);
        object().SetActive(true);
    }
}

// With the states back at none, a finger that is still down is ignored, since held counts only
// after an accepted press. Steering starts again with a new touch.
void TouchControls::ResetTouchValues() {
    m_currentTouchState = m_currentTouchState2 = TouchState::none;
    m_currentTouchPos = m_initialTouchPos = m_currentTouch2Pos = m_initialTouch2Pos = Vec3::zero;
    m_diffVec = m_diffVecNorm = Vec3::zero;
    m_desiredVelocity = Vec2::zero;
    m_decelerate = false;
    touchAction = false;
}

void TouchControls::Set3DTouch(bool use3DTouch, float pressure) {
    m_boostWithHardPush = use3DTouch;
    m_boostWithHardPushThreshold = pressure;
}

void TouchControls::SetTouchObjRendering(bool on) {
    // The update calls this every frame, so SetRender is reached only when the state changes.
    if (on == m_isTouchObjsRendering) return;
    m_isTouchObjsRendering = on;
    SetRender(on);
}

void TouchControls::SetTouch2ObjRendering(bool on, bool is3dTouch) {
    if (on == m_isTouch2ObjsRendering) return;
    m_isTouch2ObjsRendering = on;
    Set2Render(on, is3dTouch);
}

void TouchControls::UpdateTouchControls() {
    if (GameInput::m_controlMethod != ControlMethod::touch) return;
    // Boost is worked out afresh each frame, so it lasts only as long as some cause for it is
    // seen.
    touchAction = false;
    bool hardPush = false;

    switch (GameInput::CheckTouchState(0)) {
        case TouchState::none:
            m_currentTouchState = TouchState::none;
            SetTouchObjRendering(false);
            break;
        case TouchState::pressed:
            if (m_registerFirstTouch) {
                // Cleared at the first press whatever the profile says, so the funnel step is sent
                // at most once per start of the component.
                m_registerFirstTouch = false;
                const Ptr<UserProfile> profile = UsersManager::currentUser();
                if (profile && !profile->IsTutorialStepCompleted(TutorialStep::FIRST_RUN))
                    GVTrackingManager::Instance()->Notify_Funnel_FirstUX(FirstUXFunnelStep::game_started);
            }
            // A finger may land in the frame right after the last one lifted, with no frame of none between.
            if (Idle(m_currentTouchState) && OnTouchPress()) {
                // A new touch cancels the slow-down that the last release began.
                m_decelerate = false;
                m_currentTouchState = TouchState::pressed;
                SetTouchObjRendering(true);
            }
            break;
        case TouchState::held:
            if (m_currentTouchState == TouchState::pressed || m_currentTouchState == TouchState::held) {
                if (OnTouchHeld()) {
                    m_decelerate = false;
                    m_currentTouchState = TouchState::held;
                    SetTouchObjRendering(true);
                }
                // Pressure counts only once the touch is held, so the frame of the press cannot
                // boost this way.
                if (m_currentTouchState == TouchState::held && m_boostWithHardPush &&
                    GameInput::touchPressure()[0] > m_boostWithHardPushThreshold) {
                    touchAction = true;
                    hardPush = true;
                }
            }
            break;
        case TouchState::released:
            if (m_currentTouchState == TouchState::pressed || m_currentTouchState == TouchState::held) {
                m_currentTouchState = TouchState::released;
                SetTouchObjRendering(false);
                // The direction stays in m_diffVecNorm here; the pad's update scales it down and
                // clears it when the slow-down ends.
                if (OnTouchRelease()) m_decelerate = true;
            }
            break;
    }

    if (m_boostWithSecondTouch) {
        switch (GameInput::CheckTouchState(1)) {
            case TouchState::none: m_currentTouchState2 = TouchState::none; break;
            case TouchState::pressed:
                if (Idle(m_currentTouchState2)) {
                    m_currentTouchState2 = TouchState::pressed;
                    m_initialTouch2Pos = m_currentTouch2Pos = Flat(GameInput::touchPosition()[1]);
                }
                // Boost runs from the press to the last held frame of the second finger; the
                // release frame no longer counts.
                if (m_currentTouchState2 == TouchState::pressed) touchAction = true;
                break;
            case TouchState::held:
                if (m_currentTouchState2 == TouchState::pressed || m_currentTouchState2 == TouchState::held) {
                    m_currentTouch2Pos = Flat(GameInput::touchPosition()[1]);
                    m_currentTouchState2 = TouchState::held;
                    touchAction = true;
                }
                break;
            case TouchState::released:
                if (m_currentTouchState2 == TouchState::pressed || m_currentTouchState2 == TouchState::held)
                    m_currentTouchState2 = TouchState::released;
                break;
        }
    }
    // The boost pad shows for any cause of boost, not just the second finger. The hard push flag
    // tells the pad class where to put it.
    SetTouch2ObjRendering(touchAction, hardPush);
}

// The pad

void TouchControlsDPad::OnStart() {
    if (m_dpadObj) {
        m_dPadRect = RectTransform::Of(*m_dpadObj);
        if (m_dpadObj->parent()) m_dPadContainerRect = RectTransform::Of(*m_dpadObj->parent());
    }
    if (m_dpadDotObj) m_dPadDotRect = RectTransform::Of(*m_dpadDotObj);
    if (m_dpadBoost) {
        m_dPadBoostRect = RectTransform::Of(*m_dpadBoost);
        if (m_dpadBoost->parent()) m_dPadBoostContainerRect = RectTransform::Of(*m_dpadBoost->parent());
    }
    // The containers are what gets moved, not the pads themselves: later both anchors are set to
    // one point, given as a share of the screen from 0 to 1.
    for (const Ref<RectTransform>& container : {m_dPadContainerRect, m_dPadBoostContainerRect})
        if (container) container->SetAnchors(Vec2::zero, Vec2::zero);
    SetBoostPadSaturation(-1.f);

    TouchControls::OnStart();
    m_type = TouchControlsType::dpad;

    const Ptr<CanvasScaler> scaler = m_dpadObj ? m_dpadObj->GetComponentInParents<CanvasScaler>() : nullptr;
    if (scaler && m_dPadRect) {
        // The pad's width is in canvas units, and the ratio of screen width to reference width
        // turns it into pixels. A pad 200 wide with a reference width of 1000 on a screen 2000
        // wide gives 200 * 0.45 * 2 = 180. Without a scaler the configured radius stays.
        m_radiusToCheck = m_dPadRect->size().x * PAD_RADIUS_SHARE * Screen::Width() / scaler->referenceResolution().x;
    }
    // Has to follow the line above, as it builds on the final radius: 180 gives 216.
    m_boostRadiusToCheck = BOOST_RADIUS * m_radiusToCheck;

    if (FeatureSettingsManager::AreCheatsEnabled()) {
        m_dPadMode = static_cast<Mode>(
            DebugSettings::Prefs_GetIntPlayer(DebugSettings::DPAD_MODE, static_cast<int>(m_dPadMode)));
        m_dPadThreshold = DebugSettings::Prefs_GetFloatPlayer(DebugSettings::DPAD_THRESHOLD, m_dPadThreshold);
        m_dPadSmoothFactor = DebugSettings::Prefs_GetFloatPlayer(DebugSettings::DPAD_SMOOTH_FACTOR, m_dPadSmoothFactor);
        m_dPadBoostFollow = DebugSettings::Prefs_GetBoolPlayer(DebugSettings::BOOST_PAD_FOLLOW, m_dPadBoostFollow);
    }
    // The base's OnStart marked both pads as not shown, and the objects must agree with that.
    // Otherwise the first request to hide them would count as no change and leave them visible.
    for (const Ref<SceneObject>& shown : {m_dpadObj, m_dpadDotObj, m_dpadBoost})
        if (shown) shown->SetActive(false);
    m_lastArrowAngle = 0.f;
    Broadcaster::AddListener(BroadcastEventType::BOOST_TOGGLED, this);
}

void TouchControlsDPad::OnDestroy() {
    TouchControls::OnDestroy();
    Broadcaster::RemoveListener(BroadcastEventType::BOOST_TOGGLED, this);
}

void TouchControlsDPad::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) {
    if (eventType == BroadcastEventType::BOOST_TOGGLED) {
        SetBoostPadSaturation(Broadcaster::Payload<BroadcastEventType::BOOST_TOGGLED>(info).value ? 0.f : -1.f);
        return;
    }
    // The base handles the pause, so every event except the boost toggle must be passed on.
    TouchControls::OnBroadcastSignal(eventType, info);
}

void TouchControlsDPad::SetBoostPadSaturation(float saturation) {
    if (!m_dpadBoost) return;
    if (const Ptr<UIColorFX> fx = m_dpadBoost->GetComponentInChildren<UIColorFX>(true)) fx->setSaturation(saturation);
}

void TouchControlsDPad::OnPrefChangedExtended(const std::string& id) {
    if (id == DebugSettings::DPAD_MODE) {
        m_dPadMode = static_cast<Mode>(Prefs::GetIntPlayer(DebugSettings::DPAD_MODE, static_cast<int>(m_dPadMode)));
    } else if (id == DebugSettings::DPAD_THRESHOLD) {
        m_dPadThreshold = DebugSettings::Prefs_GetFloatPlayer(id, m_dPadThreshold);
    } else if (id == DebugSettings::DPAD_SMOOTH_FACTOR) {
        m_dPadSmoothFactor = DebugSettings::Prefs_GetFloatPlayer(id, m_dPadSmoothFactor);
    } else if (id == DebugSettings::DPAD_BREAK_TOLERANCE) {
        m_dPadBreakTolerance = DebugSettings::Prefs_GetFloatPlayer(id, m_dPadBreakTolerance);
    }
}

// Keeps the whole pad on the screen by holding its centre 1.25 radii from each edge. With a radius
// of 180 the margin is 225, so a touch at x = 10 puts the centre at x = 225.
Vec3 TouchControlsDPad::FitInScreen(Vec3 position) const {
    const float margin = SCREEN_MARGIN * m_radiusToCheck;
    const float width = static_cast<float>(Screen::Width());
    const float height = static_cast<float>(Screen::Height());
    return {Math::Clamp(position.x, margin, width - margin), Math::Clamp(position.y, margin, height - margin), 0.f};
}

bool TouchControlsDPad::OnTouchPress() {
    m_initialTouchPos = FitInScreen(Flat(GameInput::touchPosition()[0]));
    m_currentTouchPos = m_initialTouchPos;
    // Near an edge the centre is not under the finger, yet the press itself does not steer. The
    // offset takes effect with the first held frame.
    m_diffVec = m_diffVecNorm = Vec3::zero;
    return true;
}

bool TouchControlsDPad::OnTouchHeld() {
    m_currentTouchPos = Flat(GameInput::touchPosition()[0]);
    m_currentTouch2Pos = Flat(GameInput::touchPosition()[1]);
    m_diffVec = m_currentTouchPos - m_initialTouchPos;
    // Steering has full strength at any distance from the centre. The distance itself stays in
    // m_diffVec, which the boost check below and the following of the pad use.
    m_diffVecNorm = m_diffVec.normalized();
    if (m_boostWithRadiusCheck && m_diffVec.length() >= m_boostRadiusToCheck) touchAction = true;
    return true;
}

bool TouchControlsDPad::OnTouchRelease() {
    // Uses the position of the last held frame instead of reading the lifted finger, so the
    // slow-down goes on in the direction last steered.
    m_diffVec = m_currentTouchPos - m_initialTouchPos;
    m_diffVecNorm = m_diffVec.normalized();
    return true;
}

void TouchControlsDPad::SetTouchObjRendering(bool on) {
    // The base acts on changes only, while the rest runs in each frame with an accepted touch, so
    // that the pad can follow the finger.
    TouchControls::SetTouchObjRendering(on);
    if (!on) return;

    // The finger's distance from the centre in radii; a radius of zero counts as no distance.
    const float r = m_radiusToCheck > 0.f ? m_diffVec.length() / m_radiusToCheck : 0.f;
    float smoothing = m_dPadSmoothFactor;
    float threshold = m_dPadThreshold;
    switch (m_dPadMode) {
        case Mode::FIXED: smoothing = threshold = 0.f; break;
        case Mode::FOLLOW_TOUCH:
            smoothing = 1.f;
            threshold = 0.f;
            break;
        case Mode::FOLLOW_TOUCH_SMOOTH:
            smoothing = 0.15f;
            threshold = 0.f;
            break;
        default: break;
    }
    // Starting to follow takes more distance than going on. With the default fields the pad rests
    // until the finger is over 5.5 radii away, then follows until it is within 1.5. FIXED passes
    // through here too, but its smoothing of 0 makes the pull zero.
    if (m_dPadMoving) threshold = m_dPadBreakTolerance;
    m_dPadMoving = r > threshold + 1.f;
    if (m_dPadMoving) {
        // Only the part beyond one radius is pulled in, by a share per frame. With a radius of
        // 100, a smoothing of 0.5 and a finger at rest 600 away, the distance goes to 350 and then
        // 225.
        const Vec3 pull = (m_diffVec - m_diffVecNorm * m_radiusToCheck) * smoothing;
        m_initialTouchPos += Vec3(pull.x, pull.y, 0.f);
    }
    PlacePad();
}

void TouchControlsDPad::PlacePad() {
    // The pull may have carried the centre past the margin, so it is clamped again before it
    // becomes an anchor.
    m_initialTouchPos = FitInScreen(m_initialTouchPos);
    const Vec2 anchor(m_initialTouchPos.x / Screen::Width(), m_initialTouchPos.y / Screen::Height());
    if (m_dPadContainerRect) m_dPadContainerRect->SetAnchors(anchor, anchor);

    // The angle is measured from pointing left, and its sign is flipped for upward directions.
    // Steering straight up gives -90, which places the dot at (-cos, -sin) = (0, 1) times the
    // arrow distance. Without a direction the last angle stays.
    if (m_diffVecNorm != Vec3::zero) {
        float angle = Vec2::Angle(Vec2(-1.f, 0.f), m_diffVecNorm.xy());
        if (m_diffVecNorm.y > 0.f) angle = -angle;
        m_lastArrowAngle = angle;
    }
    if (!m_dPadDotRect) return;
    m_dPadDotRect->setLocalRotation(Quat::AngleAxis(m_lastArrowAngle, Vec3::forward));
    const float a = m_lastArrowAngle * Math::DegToRad;
    m_dPadDotRect->setAnchoredPosition(
        m_arrowDistance <= 0.f ? Vec2::zero : Vec2(-std::cos(a) * m_arrowDistance, -std::sin(a) * m_arrowDistance));
}

void TouchControlsDPad::SetRender(bool enable) {
    // During a pause only the wish is recorded; the resume applies it.
    m_render = enable;
    if (m_paused) return;
    if (m_dpadObj) m_dpadObj->SetActive(enable);
    if (m_dpadDotObj) m_dpadDotObj->SetActive(enable);
}

void TouchControlsDPad::SetTouch2ObjRendering(bool on, bool is3dTouch) {
    TouchControls::SetTouch2ObjRendering(on, is3dTouch);
    // Placing runs on every call, even when visibility has not changed, so the boost pad can
    // follow its finger. On a hard push there is no second finger to go by, and the steering pad's
    // anchor is used.
    if (!m_dPadBoostContainerRect) return;
    Vec2 anchor;
    if (is3dTouch && m_dPadContainerRect) {
        anchor = m_dPadContainerRect->anchorMin();
    } else {
        const Vec3 place = FitInScreen(m_dPadBoostFollow ? m_currentTouch2Pos : m_initialTouch2Pos);
        anchor = Vec2(place.x / Screen::Width(), place.y / Screen::Height());
    }
    m_dPadBoostContainerRect->SetAnchors(anchor, anchor);
}

void TouchControlsDPad::Set2Render(bool enable, bool is3dTouch) {
    if (is3dTouch && m_dpadObj) m_dpadObj->SetActive(!enable);
    if (m_dpadBoost) m_dpadBoost->SetActive(enable);
}

void TouchControlsDPad::UpdateTouchControls() {
    TouchControls::UpdateTouchControls();
    // Back to full strength first, so that a slow-down cut short by a new touch leaves no reduced
    // factor behind.
    m_decelerationMult = 1.f;
    if (m_decelerate) {
        m_decelerationTimer += Time::Delta();
        if (m_decelerationTimer >= DECELERATION_TIME_LIMIT || m_disableDecceleration) {
            m_diffVecNorm.x = m_diffVecNorm.y = 0.f;
            m_decelerate = false;
            m_decelerationTimer = 0.f;
        } else {
            // The factor holds at 0.85 for the first 0.0375 seconds, then falls in a line: 0.5 at
            // 0.125 seconds and zero at 0.25, where the branch above clears the direction.
            m_decelerationMult =
                Math::Clamp((DECELERATION_TIME_LIMIT - m_decelerationTimer) * 4.f, 0.f, MAX_DECELERATION);
        }
    }
    // Compares with the frame before. For two unit directions a difference of 0.4 is a turn of
    // about 23 degrees. The flag lasts one frame, and the counter must reach ten again before the
    // next report, so a jump in between goes unreported.
    if ((m_diffVecNorm - m_prevDiffVector).lengthSquared() > m_tolerance * m_tolerance &&
        m_frameCounter > NUM_FRAMES_FOR_DIR_CHANGE - 1) {
        m_directionChanged = true;
        m_frameCounter = 0;
    } else {
        m_directionChanged = false;
        ++m_frameCounter;
    }
    m_prevDiffVector = m_diffVecNorm;
}

Vec2 TouchControlsDPad::ComputeDesiredVelocity(float speed) {
    m_desiredVelocity = m_diffVecNorm.xy() * speed * m_decelerationMult;
    return m_desiredVelocity;
}

}  // namespace game
