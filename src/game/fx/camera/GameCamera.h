#pragma once

#include "engine/base/Curve.h"
#include "engine/render/Frustum.h"
#include "engine/scene/Component.h"
#include "game/core/events/Broadcaster.h"
#include "game/world/spatial/FastBounds2D.h"

namespace engine {
class Camera;
}

namespace game {

class BossCameraAffector;
class DragonMotion;
class TouchControlsDPad;
enum class BreathType;
enum class DamageType;
enum class ReviveReason;

/// The one camera of a run. After every frame's updates it follows its target (the player's dragon) with a lead in the
/// direction of flight, zooms with speed, fury, space, size and bosses, turns to look ahead, and then works out the
/// rectangles of the play plane (z = 0) and the background plane (z = 60) that it shows, grown into the areas in which
/// the world is switched on and off.
///
/// Zoom is a frame width: world units of the play plane across the screen. The field of view stays at 30 degrees and
/// the zoom moves the camera, unless that would bring it nearer than 10, where the field of view widens instead.
class GameCamera : public Component, public IBroadcastListener {
    CLASS(GameCamera, Component)

public:
    enum class State { INTRO, INTRO_DONE, PLAY };
    enum class TrackAheadMode { Linear, EaseIn };
    enum class BossCamMode { NoBoss, BossNoFraming, BossFramingIn, BossFramingOut };

    // After the creatures and the dragon have moved.
    static constexpr int ORDER = 100;

    static constexpr float m_maxTrackAheadScaleX = 0.15f;  // of the screen rectangle's width
    static constexpr float m_maxTrackAheadScaleY = 0.2f;   // of its height
    static constexpr float m_trackBlendRate = 1.f;
    static constexpr float m_defaultFOV = 30.f;  // vertical, degrees
    static constexpr float m_minZ = 10.f;
    static constexpr float m_frameWidthSpace = 40.f;
    static constexpr float m_standardSizeSmallest = 1.f;
    static constexpr float m_standardSizeLargest = 25.f;
    static constexpr float m_frameWidthIncrementMax = 5.f;
    static constexpr float m_maxLerpDistance = 50.f;  // beyond it the camera jumps
    static constexpr float m_maxRotationAngleX = 22.5f;
    static constexpr float m_maxRotationAngleY = 20.f;
    static constexpr int m_numFrustumPlanes = 6;
    /// Things nearer than this in z belong to the near layer; the rest to the far one.
    static constexpr float NEAR_LAYER_DEPTH = 8.f;
    static constexpr float BACKGROUND_DEPTH = 60.f;
    /// The heights of the dragon's world.
    static constexpr float FLIGHT_CEILING = 370.f;
    static constexpr float SPACE_START = 171.f;

    // Set-up and target.

    /// When the dragon is placed: the intro starts at that point.
    void Init(Vec3 introPos);
    void StartIntro(Vec3 introPos);
    /// None is ignored. Before set-up the object waits. Without `snap` a half-second move carries the camera there.
    void SetTargetObject(SceneObject* target, bool snap);
    Ptr<SceneObject> targetObject() const { return m_targetObject; }
    void Snap(bool snap) { m_snap = snap; }
    /// What a dragon of that size adds to every frame width.
    void SetFrameWidthIncrement(float size, float modifier);
    float GetFrameWidth(float size, float modifier);
    bool IsTarget(const SceneObject* object) const;
    bool IsTarget(const DragonMotion* motion) const;
    bool PlayingIntro() const { return m_introTimer > 0.f; }
    /// The camera eases towards its goal again for a while.
    void OnDirectionChange() { m_rotateLerpTimer = 0.f; }
    State state() const { return m_state; }

    // The steps of the tick, which developer tools drive too.
    void PublicAwake();
    void UpdatePixelData();
    /// A screen of another shape: the camera stands at once where the frame it keeps fills it, paused or not.
    void OnResolutionChanged();
    void UpdateZooming(float frameWidth, bool bossZoom);
    /// Hands the field of view to the engine camera.
    void UpdateFOV();
    void SetupPostProcessEffects();
    /// The frame colour effect is still to be switched on or off by the feature settings.
    bool NeedsToSetupPostProcessEffects() const { return m_needsToSetupPostProcessEffects; }
    /// Whether the camera turns to look ahead of the dragon (a developer setting).
    static bool AllowRotation();

    Vec3 position() const { return m_position; }
    Vec3 rotation() const { return m_rotation; }
    float fov() const { return m_fov; }
    bool hasInitialized() const { return m_hasInitialized; }
    float lastSize() const { return m_lastSize; }
    float lastFrameWidthModifier() const { return m_lastFrameWidthModifier; }
    float frameWidthIncrement() const { return m_frameWidthIncrement; }
    Vec3 trackAheadVector() const { return m_trackAheadVector; }

    // Bosses, slow motion, fury and shake.

    /// Listing one twice changes nothing.
    void NotifyBoss(BossCameraAffector* affector);
    void RemoveBoss(BossCameraAffector* affector);
    bool HasBoss() const;
    BossCamMode bossCamMode() const { return m_bossCamMode; }
    void NotifySlowmoActivation(bool active, float frameWidthDecrement);
    /// Whether a slow motion has the camera zoomed in.
    bool hasSlowmo() const { return m_hasSlowmo; }
    /// A new shake only lengthens the one under way; the intensity is not used.
    void OnCameraShake(float duration, float intensity);
    void SetCameraShake(float value) { m_cameraShake = std::max(m_cameraShake, value); }
    /// Seconds of shake left, which is also its amplitude in world units.
    float cameraShake() const { return m_cameraShake; }
    void UpdateCameraShake();

    // The areas of the world. Edges belong to them; z is ignored unless said.

    const FastBounds2D& screenWorldBounds() const { return m_screenWorldBounds; }
    const FastBounds2D& backgroundWorldBounds() const { return m_backgroundWorldBounds; }
    const FastBounds2D& activationMinRectNear() const { return m_activationMinNear; }
    const FastBounds2D& activationMaxRectNear() const { return m_activationMaxNear; }
    const FastBounds2D& activationMinRectFar() const { return m_activationMinFar; }
    const FastBounds2D& activationMaxRectFar() const { return m_activationMaxFar; }
    const FastBounds2D& activationMinRectBG() const { return m_activationMinBG; }
    const FastBounds2D& activationMaxRectBG() const { return m_activationMaxBG; }
    const FastBounds2D& deactivationRectNear() const { return m_deactivationNear; }
    const FastBounds2D& deactivationRectFar() const { return m_deactivationFar; }
    const FastBounds2D& deactivationRectBG() const { return m_deactivationBG; }
    int pixelWidth() const { return m_pixelWidth; }
    int pixelHeight() const { return m_pixelHeight; }
    float pixelAspectX() const { return m_pixelAspectX; }  // width over height
    float pixelAspectY() const { return m_pixelAspectY; }  // height over width
    float deactivationDistance() const { return m_deactivationDistance; }

    bool IsPointOnScreen2D(Vec3 point) const { return m_screenWorldBounds.Contains(point); }
    bool IsPointOnScreen2D(float x, float y) const { return m_screenWorldBounds.Contains(x, y); }
    bool IsInside2dFrustrum(Vec3 point) const { return m_screenWorldBounds.Contains(point); }
    bool IsInside2dFrustrum(const Bounds& box) const { return m_screenWorldBounds.Intersects(box); }
    bool IsInsideActivationMinArea(Vec3 point) const { return m_activationMinNear.Contains(point); }
    bool IsInsideActivationMinArea(const Bounds& box) const { return m_activationMinNear.Intersects(box); }
    bool IsInsideActivationMaxArea(Vec3 point) const { return m_activationMaxNear.Contains(point); }
    bool IsInsideActivationMaxArea(const Bounds& box) const { return m_activationMaxNear.Intersects(box); }
    bool IsInsideActivationMaxArea(const Rect& rect) const { return m_activationMaxNear.Intersects(rect); }
    /// In the ring between the two near activation areas: neither on screen nor too far.
    bool IsInsideActivationArea(Vec3 point) const;
    bool IsInsideActivationArea(const Bounds& box) const;
    bool IsInsideBackgroundActivationArea(Vec3 point) const;
    bool IsInsideBackgroundActivationArea(const Bounds& box) const;
    /// True when the thing has left the deactivation rectangle of its layer (by z), and so may be switched off.
    bool IsInsideDeactivationArea(Vec3 point) const;
    bool IsInsideDeactivationArea(const Bounds& box) const;
    /// Against the near rectangle only.
    bool IsInsideDeactivationArea(const Rect& rect) const { return !m_deactivationNear.Intersects(rect); }
    bool IsInsideDeactivationAreaFar(const Rect& rect) const { return !m_deactivationFar.Intersects(rect); }
    bool IsInsideBackgroundDeactivationArea(Vec3 point) const { return !m_deactivationBG.Contains(point); }
    bool IsInsideBackgroundDeactivationArea(const Bounds& box) const { return !m_deactivationBG.Intersects(box); }
    bool IsInsideBackgroundDeactivationArea(const Rect& rect) const { return !m_deactivationBG.Intersects(rect); }
    /// A box of one unit about the point.
    bool IsInsideCameraFrustrum(Vec3 point) const;
    bool IsInsideCameraFrustrum(const Bounds& box) const { return m_frustumPlanes.Intersects(box); }
    /// Works out the rectangles from where the engine camera stands now.
    void UpdateBounds();
    void UpdateFrustumPlanes();

    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

private:
    void OnCreate() override;
    void OnAfterFrame() override;
    void OnDestroy() override;

    void PlayUpdate();
    void UpdateTrackAheadVector();
    void UpdateSpaceLineOffset(float targetY);
    void UpdatePosition(Vec3 desired);
    void AdvanceFollowFactor();
    void UpdateBossCamMode();
    void UpdateBossFramingIn();
    void UpdateBossFramingOut();
    float FrameWidthOfPlay(Vec3 targetPoint, bool bossZoom) const;
    void UpdateValues(Vec3 targetPoint);
    Vec3 ClampToLevel(Vec3 point, bool ceilingToo) const;
    void SetupFrameColorEffect();
    void OnFuryPrewarm(BreathType type, float duration);
    void OnPlayerKo(DamageType type, Transform* source);
    void OnPlayerRevive(ReviveReason reason);
    void OnIntroOver();
    Vec3 TargetPosition() const;

    // Tuning set in the scene.
    float m_frameWidthDefault = 20.f;
    float m_frameWidthBoost = 32.5f;
    float m_frameWidthFury = 30.f;
    float m_zBlendRateBoss = 20.f;  // units per second
    float m_zDampingRangeBoss = 2.f;
    float m_fovBlendRateBoss = 40.f;  // degrees per second
    float m_fovDampingRangeBoss = 5.f;
    float m_zBlendRateNormal = 5.f;
    float m_zDampingRangeNormal = 2.f;
    float m_fovBlendRateNormal = 20.f;
    float m_fovDampingRangeNormal = 5.f;
    bool m_useSmoothDamp = true;
    float m_smoothDampValue = 0.25f;  // seconds
    float m_maxLookUpOffset = 3.f;
    float m_maxLookDownOffset = 3.f;
    float m_spaceHeightLookUpMin = -10.f;  // relative to the space line
    float m_spaceHeightLookUpMax = -5.f;
    float m_spaceHeightLookDownMin = -5.f;
    float m_spaceHeightLookDownMax = 5.f;
    float m_rotateLerpDuration = 2.f;  // seconds
    float m_trackAheadScale = 1.5f;
    TrackAheadMode m_trackAheadMode = TrackAheadMode::Linear;
    float m_activationDistance = 10.f;
    float m_activationRange = 5.f;
    float m_deactivationDistance = 20.f;
    float m_introDuration = 10.f;  // seconds
    Curve m_introMoveCurve = Curve::EaseInOut(0.f, 1.f, 1.f, 0.f);
    Curve m_introFrameWidthMultiplier = Curve::EaseInOut(0.f, 1.6f, 1.f, 1.f);
    Curve m_megaFireZoomMultiplier = Curve::EaseInOut(0.f, 1.f, 1.f, 1.25f);
    Curve m_megaFireTimescaleMultiplier = Curve::EaseInOut(0.f, 0.25f, 1.f, 1.f);
    bool m_isBossBattle = false;
    bool m_averageBossPositions = false;
    bool m_clampHorizontal = false;
    float m_clampMaxRight = 400.f;
    float m_clampMaxLeft = 270.f;
    float m_clampScreenWorldBoundsDivisor = 3.f;
    bool m_frameLargestBossWithPlayer = true;  // taken from the largest boss once one registers

    // The tick.
    Ref<Camera> m_viewCamera;
    Vec3 m_position;
    Vec3 m_lastPosition;
    Vec3 m_rotation;
    float m_fov = m_defaultFOV;
    Vec3 m_trackAheadPos;
    Vec3 m_lastTrackAheadPos;
    float m_rotateLerpTimer = 0.f;
    float m_camDelayLerpT = 0.f;
    Ref<SceneObject> m_targetObject;
    Ref<Transform> m_targetTransform;
    Ref<DragonMotion> m_targetMachine;
    Ref<SceneObject> m_queuedTargetObject;
    Ref<TouchControlsDPad> m_touchControls;
    Vec3 m_extraTargetDisplacement;
    Vec3 m_trackAheadVector;
    Vec3 m_spaceLineOffset;
    Vec3 m_posFrom;
    Vec3 m_posTo;
    bool m_isLerpingBetweenTargets = false;
    float m_positionLerp = 0.f;
    float m_expOne = 2.7182817f;
    bool m_snap = false;
    float m_frameWidth = 0.f;  // the width of the world that the camera was last set to frame
    bool m_hasInitialized = false;
    bool m_firstTime = true;
    float m_frameWidthIncrement = 0.f;
    float m_lastSize = 0.f;
    float m_lastFrameWidthModifier = 0.f;
    bool m_fury = false;
    float m_introTimer = 0.f;
    float m_introDisplacement = 0.f;
    Vec3 m_introPosition;
    State m_state = State::INTRO;
    bool m_targetIsDead = false;
    Vec3 m_targetDeadPosition;
    bool m_needsToSetupPostProcessEffects = false;

    // Bosses, slow motion, fury and shake.
    std::vector<Ref<BossCameraAffector>> m_bossCamAffectors;
    Ref<BossCameraAffector> m_largestBoss;
    float m_largestBossFrameIncrement = 0.f;
    bool m_haveBoss = false;
    int m_prevNumBosses = 0;
    BossCamMode m_bossCamMode = BossCamMode::NoBoss;
    bool m_isFramed = false;
    float m_bossInLerp = 0.f;
    float m_bossInAngleLerp = 0.f;
    float m_bossLerpRate = 0.5f;  // per second
    bool m_hasSlowmo = false;
    float m_frameWidthDecrement = 0.f;
    float m_megaFirePrewarmTimer = 0.f;
    float m_megaFirePrewarmDuration = 0.f;
    float m_cameraShake = 0.f;

    // The areas.
    FastBounds2D m_screenWorldBounds;
    FastBounds2D m_backgroundWorldBounds;
    FastBounds2D m_activationMinNear;
    FastBounds2D m_activationMaxNear;
    FastBounds2D m_activationMinFar;
    FastBounds2D m_activationMaxFar;
    FastBounds2D m_activationMinBG;
    FastBounds2D m_activationMaxBG;
    FastBounds2D m_deactivationNear;
    FastBounds2D m_deactivationFar;
    FastBounds2D m_deactivationBG;
    Frustum m_frustumPlanes;
    int m_pixelWidth = 640;
    int m_pixelHeight = 480;
    float m_pixelAspectX = 640.f / 480.f;
    float m_pixelAspectY = 480.f / 640.f;
};

}  // namespace game
