/*
 * Splits touch steering into a base that follows the fingers and a derived pad that decides what
 * they mean. The base's update calls the press, hold and release hooks, and their results move its
 * state on; the rendering hooks are called from there as well. The two share the protected fields:
 * the pad writes the direction and the base decides when the slow-down starts. Overrides of the
 * start, destroy and broadcast methods have to call the base, which registers and handles the
 * pause.
 */
#pragma once

#include "engine/scene/Component.h"
#include "game/app/GameInput.h"
#include "game/core/events/Broadcaster.h"

namespace engine {
class RectTransform;
}

namespace game {

/// The touch scheme: the first finger steers, and a second one (or a hard press, or a drag past the boost radius)
/// boosts. It acts only while the control method is touch. Positions are screen pixels from the bottom left.
class TouchControls : public Component, public IBroadcastListener {
    CLASS(TouchControls, Component)

public:
    static constexpr float DEFAULT_HARD_PUSH_THRESHOLD = 0.85f;

    virtual void UpdateTouchControls();
    TouchState CurrentTouchState() const { return m_currentTouchState; }
    TouchState CurrentTouchState2() const { return m_currentTouchState2; }
    Vec3 CurrentTouchPos() const { return m_currentTouchPos; }
    TouchControlsType TouchType() const { return m_type; }
    /// The steering for `speed`, which `desiredVelocity` then holds.
    virtual Vec2 ComputeDesiredVelocity(float speed) = 0;
    Vec2 desiredVelocity() const { return m_desiredVelocity; }
    void Set3DTouch(bool use3DTouch, float pressure);
    virtual void SetTouchObjRendering(bool on);
    virtual void SetTouch2ObjRendering(bool on, bool is3dTouch);
    virtual void ClearBoost(bool forceDecceleration) {}
    bool paused() const { return m_paused; }

    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

    // Boost is wanted in this frame. Besides the base, a hook may set it, as the pad does for a
    // long drag.
    bool touchAction = false;

protected:
    void OnStart() override;
    void OnDestroy() override;
    virtual void SetRender(bool enable) { m_render = enable; }
    virtual void Set2Render(bool enable, bool is3dTouch) {}
    // For a press or a hold, true accepts the touch and moves the state on; for a release, true
    // starts the slow-down.
    virtual bool OnTouchPress() = 0;
    virtual bool OnTouchHeld() = 0;
    virtual bool OnTouchRelease() = 0;
    virtual void OnPrefChangedExtended(const std::string& id) {}
    void ResetTouchValues();

    bool m_boostWithRadiusCheck = false;
    bool m_boostWithSecondTouch = true;
    bool m_boostWithHardPush = false;
    float m_boostWithHardPushThreshold = DEFAULT_HARD_PUSH_THRESHOLD;
    TouchControlsType m_type = TouchControlsType::leash;
    TouchState m_currentTouchState = TouchState::none;
    Vec3 m_currentTouchPos;
    // For the pad this is its centre, which differs from where the finger landed once it is
    // clamped to the screen or has followed.
    Vec3 m_initialTouchPos;
    // Kept after the release until the slow-down is over.
    Vec3 m_diffVecNorm;
    Vec3 m_diffVec;
    Vec2 m_desiredVelocity;
    bool m_decelerate = false;
    Vec3 m_currentTouch2Pos;
    Vec3 m_initialTouch2Pos;
    TouchState m_currentTouchState2 = TouchState::none;
    bool m_isTouchObjsRendering = false;
    bool m_isTouch2ObjsRendering = false;
    bool m_registerFirstTouch = true;
    bool m_paused = false;
    // Whether the pad is wanted, which outlives a pause even though the objects are hidden.
    bool m_render = false;

private:
    void OnPrefChanged(const std::string& id) { OnPrefChangedExtended(id); }
};

/// The floating pad that the game uses: it appears under the first finger, steers towards the finger, and follows it
/// when it is dragged far; a boost pad shows under the second finger.
class TouchControlsDPad : public TouchControls {
    CLASS(TouchControlsDPad, TouchControls)

public:
    // The numbers are stored in preferences and cast back, so the order must stay. FIXED never
    // pulls the centre, FOLLOW_TOUCH closes the whole excess over one radius in a frame,
    // FOLLOW_TOUCH_SMOOTH closes 15 percent of it, and FOLLOW_CUSTOM uses the threshold and
    // smoothing fields.
    enum class Mode { FIXED, FOLLOW_TOUCH, FOLLOW_TOUCH_SMOOTH, FOLLOW_CUSTOM };

    static constexpr float DECELERATION_TIME_LIMIT = 0.25f;
    static constexpr int NUM_FRAMES_FOR_DIR_CHANGE = 10;

    void UpdateTouchControls() override;
    Vec2 ComputeDesiredVelocity(float speed) override;
    void SetTouchObjRendering(bool on) override;
    void SetTouch2ObjRendering(bool on, bool is3dTouch) override;
    // Starts or cancels the slow-down; touchAction keeps its value until the next update.
    void ClearBoost(bool forceDecceleration) override { m_decelerate = forceDecceleration; }
    bool directionChanged() const { return m_directionChanged; }
    float arrowDistance() const { return m_arrowDistance; }
    // Zero or less puts the dot in the middle of the pad.
    void setArrowDistance(float distance) { m_arrowDistance = distance; }
    float radius() const { return m_radiusToCheck; }
    Vec3 padCentre() const { return m_initialTouchPos; }

    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

private:
    void OnStart() override;
    void OnDestroy() override;
    void SetRender(bool enable) override;
    void Set2Render(bool enable, bool is3dTouch) override;
    bool OnTouchPress() override;
    bool OnTouchHeld() override;
    bool OnTouchRelease() override;
    void OnPrefChangedExtended(const std::string& id) override;
    Vec3 FitInScreen(Vec3 position) const;
    void PlacePad();
    void SetBoostPadSaturation(float saturation);

    Ref<SceneObject> m_dpadObj;
    Ref<SceneObject> m_dpadDotObj;
    Ref<SceneObject> m_dpadBoost;
    float m_radiusToCheck = 40.f;
    float m_boostRadiusToCheck = 50.f;
    float m_decelerationTimer = 0.f;
    Ref<RectTransform> m_dPadContainerRect;
    Ref<RectTransform> m_dPadRect;
    Ref<RectTransform> m_dPadDotRect;
    Ref<RectTransform> m_dPadBoostContainerRect;
    Ref<RectTransform> m_dPadBoostRect;
    bool m_dPadBoostFollow = true;
    Mode m_dPadMode = Mode::FOLLOW_CUSTOM;
    // Counted in radii on top of the first: 4.5 means 5.5 radii from the centre.
    float m_dPadThreshold = 4.5f;
    float m_dPadSmoothFactor = 0.5f;
    float m_dPadBreakTolerance = 0.5f;
    bool m_dPadMoving = false;
    bool m_disableDecceleration = false;
    // Below 1 only during the slow-down.
    float m_decelerationMult = 1.f;
    // Frames since the last reported change of direction, or since the start.
    int m_frameCounter = 0;
    Vec3 m_prevDiffVector;
    float m_tolerance = 0.4f;
    bool m_directionChanged = false;
    float m_lastArrowAngle = 0.f;
    float m_arrowDistance = 0.f;
};

}  // namespace game
