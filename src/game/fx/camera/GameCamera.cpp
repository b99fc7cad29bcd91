/*
 * Moves, turns and zooms the game's main view. After each frame PlayUpdate picks a point to centre
 * on (the intro's path, the target, or where it died), takes off a lead for the target's speed,
 * and moves m_position there by a timed move, a soft follow or boss framing. Zooming then sets the
 * depth and angle for the wanted frame width, and UpdateValues clamps the result to the level,
 * writes it to the transform and turns the camera. Messages only set flags, timers and lists that
 * the next PlayUpdate reads, except a change of resolution, which is applied at once.
 */
#include "game/fx/camera/GameCamera.h"

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/app/InstanceManager.h"
#include "game/app/SceneController.h"
#include "game/app/run/GameSceneControllerBase.h"
#include "game/bosses/BossCameraAffector.h"
#include "game/core/debug/Assert.h"
#include "game/core/events/AppEvents.h"
#include "game/core/events/PlayerEvents.h"
#include "game/core/math/Util.h"
#include "game/devtools/DebugSettings.h"
#include "game/devtools/editor/LevelEditor.h"
#include "game/devtools/editor/LevelEditorSceneController.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/controls/TouchControls.h"
#include "game/dragon/motion/DragonMotion.h"
#include "game/fire/DragonBreathBehaviour.h"
#include "game/fire/FuryRushToggled.h"
#include "game/fx/camera/CameraCompanions.h"
#include "game/hud/time/TimeScaleController.h"
#include "game/meta/roster/IDragonData.h"

namespace game {
namespace {

constexpr float TAN_HALF_DEFAULT_FOV = 0.2679492f;  // tan(15 degrees)
constexpr float TARGET_MOVE_RATE = 2.f;             // a move between targets takes half a second
constexpr float TRACK_AHEAD_MIN_DAMPING = 0.125f;
constexpr float FURY_LEAD_SHARE = 0.3f;  // of the breath's length, ahead of the dragon in fury
constexpr std::string_view INPUT_OBJECT = "PF_GameInput";
constexpr float MAX_LERP_DISTANCE_SQ = GameCamera::m_maxLerpDistance * GameCamera::m_maxLerpDistance;

bool IsNaN(Vec3 v) {
    return std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z);
}

/// Read back in 0..360, taken as -180..180.
float SignedAngle(float degrees) {
    return degrees > 180.f ? degrees - 360.f : degrees;
}

/// One step of a critically damped spring that starts from rest.
Vec3 SpringStep(Vec3 from, Vec3 goal, float smoothTime, float dt) {
    const float k = 2.f * dt / std::max(smoothTime, 1e-4f);
    // The divisor approximates e to the k, and no speed is kept between calls. With a smooth time
    // of 0.5 and a step of 0.1, k is 0.4 and the scale 0.938, so about 6% of the gap closes.
    const float scale = (1.f + k) / (1.f + k + 0.48f * k * k + 0.235f * k * k * k);
    return goal + (from - goal) * scale;
}

}  // namespace

DESCRIBE(GameCamera, m_frameWidthDefault, m_frameWidthBoost, m_frameWidthFury, m_zBlendRateBoss, m_zDampingRangeBoss,
         m_fovBlendRateBoss, m_fovDampingRangeBoss, m_zBlendRateNormal, m_zDampingRangeNormal, m_fovBlendRateNormal,
         m_fovDampingRangeNormal, m_useSmoothDamp, m_smoothDampValue, m_maxLookUpOffset, m_maxLookDownOffset,
         m_spaceHeightLookUpMin, m_spaceHeightLookUpMax, m_spaceHeightLookDownMin, m_spaceHeightLookDownMax,
         m_rotateLerpDuration, m_trackAheadScale, m_trackAheadMode, m_activationDistance, m_activationRange,
         m_deactivationDistance, m_introDuration, m_introMoveCurve, m_introFrameWidthMultiplier,
         m_megaFireZoomMultiplier, m_megaFireTimescaleMultiplier, m_isBossBattle, m_averageBossPositions,
         m_clampHorizontal, m_clampMaxRight, m_clampMaxLeft, m_clampScreenWorldBoundsDivisor,
         m_frameLargestBossWithPlayer)

void GameCamera::OnCreate() {
    // Comes first, so that the camera has its position and state before others can reach it
    // through InstanceManager or a message.
    PublicAwake();
    if (FeatureSettingsManager::IsDebugEnabled())
        Messenger::AddListener<MessengerEvents::CP_QUALITY_CHANGED>(
            {this, [this] { m_needsToSetupPostProcessEffects = true; }});
    // Low detail lets creatures go sooner, but never before the ring where they come out: beyond its outer edge they
    // would go the moment they came.
    if (FeatureSettingsManager::IsReady() && FeatureSettingsManager::LevelsLOD() <= ELevel4Values::low)
        m_deactivationDistance = std::max(m_deactivationDistance * 0.5f, m_activationDistance + m_activationRange);
    InstanceManager::setGameCamera(this);

    Messenger::AddListener<MessengerEvents::PREWARM_FURY_RUSH>({this, &GameCamera::OnFuryPrewarm});
    Broadcaster::AddListener(BroadcastEventType::FURY_RUSH_TOGGLED, this);
    Messenger::AddListener<MessengerEvents::GAME_COUNTDOWN_ENDED>({this, &GameCamera::OnIntroOver});
    Messenger::AddListener<MessengerEvents::CAMERA_INTRO_DONE>({this, &GameCamera::OnIntroOver});
    Messenger::AddListener<MessengerEvents::CAMERA_SHAKE>({this, &GameCamera::OnCameraShake});
    Messenger::AddListener<MessengerEvents::PLAYER_KO>({this, &GameCamera::OnPlayerKo});
    Messenger::AddListener<MessengerEvents::PLAYER_REVIVE>({this, &GameCamera::OnPlayerRevive});
    Messenger::AddListener<MessengerEvents::DEVICE_RESOLUTION_CHANGED>({this, [this](Vec2) { OnResolutionChanged(); }});
}

void GameCamera::OnDestroy() {
    Broadcaster::RemoveListener(BroadcastEventType::FURY_RUSH_TOGGLED, this);
    // Another camera may have registered since; only its own entry is cleared.
    if (InstanceManager::gameCamera().get() == this) InstanceManager::setGameCamera(nullptr);
}

void GameCamera::OnBroadcastSignal(BroadcastEventType, const BroadcastEventInfo& info) {
    m_fury = Broadcaster::Payload<BroadcastEventType::FURY_RUSH_TOGGLED>(info).activated;
}

void GameCamera::OnIntroOver() {
    // Two messages lead here, the countdown's end and the intro's, and whichever comes second
    // changes nothing. PlayUpdate goes by m_introTimer and not by this state, so the intro's move
    // isn't cut short.
    if (m_state == State::INTRO) m_state = State::PLAY;
}

void GameCamera::OnPlayerKo(DamageType, Transform*) {
    m_targetIsDead = true;
    // The place is kept, so the view stays where the target fell even if the body moves on.
    m_targetDeadPosition = TargetPosition();
}

void GameCamera::OnPlayerRevive(ReviveReason) {
    m_targetIsDead = false;
}

void GameCamera::PublicAwake() {
    m_viewCamera = GetComponent<Camera>();
    DebugUtils::Assert(m_viewCamera, "No Camera", this);
    UpdateFrustumPlanes();
    UpdatePixelData();
    m_snap = true;
    m_position = transform().position();
    m_rotation = transform().euler();
    m_posFrom = m_posTo = m_position;
    UpdateValues(m_position);
    // Must be set before the queued target is handed over: SetTargetObject would otherwise queue
    // it again, and the line that empties the queue would then lose it.
    m_hasInitialized = true;
    if (m_queuedTargetObject) {
        SetTargetObject(m_queuedTargetObject.get(), true);
        m_queuedTargetObject = nullptr;
    }
    m_bossCamMode = BossCamMode::NoBoss;
    m_state = State::INTRO;
    m_expOne = 2.7182817f;
    m_needsToSetupPostProcessEffects = true;
}

void GameCamera::Init(Vec3 introPos) {
    if (const Ptr<SceneObject> input = Scenes::FindObject(INPUT_OBJECT))
        m_touchControls = input->GetComponent<TouchControlsDPad>();
    const bool inLevelEditor =
        dynamic_cast<LevelEditorSceneController*>(InstanceManager::gameSceneControllerBase().get());
    const LevelEditorSettings& editor = LevelEditor::settings();
    // In the level editor the intro runs only if it is asked for and the start isn't at the
    // camera's place; outside the editor it runs regardless of those settings.
    if (!inLevelEditor || (!editor.spawnAtCameraPos && editor.useIntro)) {
        StartIntro(introPos);
    } else {
        // The editor's test run starts in play: where the camera stands, or just in front of the dragon.
        if (!editor.spawnAtCameraPos) {
            m_position = {introPos.x, introPos.y, -10.f};
            transform().setPosition(m_position);
        }
        if (const Ptr<DragonPlayer> player = InstanceManager::player()) SetTargetObject(&player->object(), true);
        m_state = State::PLAY;
    }
    UpdateBounds();
}

void GameCamera::StartIntro(Vec3 introPos) {
    m_position = {introPos.x, introPos.y, -10.f};
    transform().setPosition(m_position);
    const Ptr<DragonPlayer> player = InstanceManager::player();
    if (player) SetTargetObject(&player->object(), true);
    m_state = State::INTRO;
    m_introTimer = m_introDuration;
    m_introPosition = m_position;
    // Without a player or its motion the displacement is zero: the camera then stands still
    // through the intro while the frame's width still follows its curve.
    m_introDisplacement = player && player->dragonMotion() ? player->dragonMotion()->introDisplacement() : 0.f;
    // m_introPosition keeps the undisplaced point, from which PlayUpdate works out each step. With
    // a displacement of 10 and a curve that starts at 1, the camera begins 10 to the left.
    m_position += Vec3::left * (m_introDisplacement * m_introMoveCurve.Evaluate(0.f));
    transform().setRotation(Quat::identity);
}

void GameCamera::SetTargetObject(SceneObject* target, bool snap) {
    if (!target) return;
    if (!m_hasInitialized) {
        // A target given this early waits for PublicAwake, the last one winning, and is then taken
        // with a snap whatever was asked for here.
        m_queuedTargetObject = target;
        return;
    }
    const Ptr<DragonPlayer> dragon = target->GetComponent<DragonPlayer>();
    if (dragon && dragon->data())
        SetFrameWidthIncrement(dragon->data()->defaultSize(), dragon->data()->cameraFrameWidthModifier());
    else
        m_frameWidthIncrement = 0.f;
    if (snap) {
        // A snap only ends a running move and doesn't jump by itself. The follow takes over, and
        // PlayUpdate makes the jump if the gap is beyond m_maxLerpDistance.
        m_isLerpingBetweenTargets = false;
    } else {
        // The move starts from the transform and not from m_position, so it sets out from what is
        // on the screen.
        m_posFrom = transform().position();
        m_positionLerp = 0.f;
        m_isLerpingBetweenTargets = true;
    }
    m_targetObject = target;
    m_targetTransform = &target->transform();
    m_targetMachine = target->GetComponent<DragonMotion>();
    // Before the first full update there is no earlier view to ease from, so the transform is
    // brought up to date at once.
    if (m_firstTime) UpdateValues(TargetPosition());
}

Vec3 GameCamera::TargetPosition() const {
    return m_targetTransform ? m_targetTransform->position() : m_position;
}

void GameCamera::SetFrameWidthIncrement(float size, float modifier) {
    m_lastSize = size;
    m_lastFrameWidthModifier = modifier;
    // A size halfway between the smallest and the largest gives half of the greatest increment.
    // Sizes outside that range are clamped, but the modifier is added whole.
    const float t = Math::Clamp01((size - m_standardSizeSmallest) / (m_standardSizeLargest - m_standardSizeSmallest));
    m_frameWidthIncrement = Math::Lerp(0.f, m_frameWidthIncrementMax, t) + modifier;
}

float GameCamera::GetFrameWidth(float size, float modifier) {
    // Asking for the width also stores the increment, and so changes the frame that the following
    // updates aim for.
    SetFrameWidthIncrement(size, modifier);
    return m_frameWidthDefault + m_frameWidthIncrement;
}

bool GameCamera::IsTarget(const SceneObject* object) const {
    // The null test matters when there is no target: a null object would otherwise equal the empty
    // reference and pass for the target.
    return object && m_targetObject.get() == object;
}

bool GameCamera::IsTarget(const DragonMotion* motion) const {
    return motion && m_targetMachine.get() == motion;
}

bool GameCamera::AllowRotation() {
    return DebugSettings::allowCameraRotation();
}

void GameCamera::SetupPostProcessEffects() {
    m_needsToSetupPostProcessEffects = false;
    SetupFrameColorEffect();
}

void GameCamera::SetupFrameColorEffect() {
    if (const Ptr<FrameColoring> coloring = GetComponent<FrameColoring>())
        coloring->setEnabled(FeatureSettingsManager::IsFrameColorEffectEnabled());
}

void GameCamera::OnAfterFrame() {
    PlayUpdate();
    // The request stays pending until the settings can be read, and is then served once.
    if (m_needsToSetupPostProcessEffects && FeatureSettingsManager::IsReady()) {
        m_needsToSetupPostProcessEffects = false;
        SetupFrameColorEffect();
    }
    UpdateFrustumPlanes();
}

void GameCamera::PlayUpdate() {
    const Ptr<GameSceneControllerBase> controller = InstanceManager::gameSceneControllerBase();
    // A pause holds back the shake and the prewarm too, although the latter counts real time. The
    // frustum planes are still refreshed by the caller.
    if (controller && controller->paused()) return;
    const float dt = Time::Delta();

    // Where the camera is to centre, before the lead is taken off.
    Vec3 point;
    if (m_introTimer > 0.f) {
        m_introTimer -= dt;
        m_trackAheadVector = Vec3::zero;
        // Runs from 0 to 1: with 0.75 of 3 seconds left it is 0.75. The last step can take the
        // timer slightly below zero, and the curve is then read just past 1.
        const float progress = 1.f - m_introTimer / m_introDuration;
        point = m_introPosition + Vec3::left * (m_introMoveCurve.Evaluate(progress) * m_introDisplacement);
        if (m_introTimer <= 0.f) {
            // The intro hands over to a timed move from where the camera stands. The look point
            // wasn't updated on the way, so it is put straight ahead here; the camera would
            // otherwise start turning from an old one.
            m_posFrom = transform().position();
            m_positionLerp = 0.f;
            m_isLerpingBetweenTargets = true;
            m_trackAheadPos = {m_position.x, m_position.y, 0.f};
        }
    } else if (!m_targetTransform) {
        point = m_position;
    } else if (m_targetIsDead) {
        point = m_targetDeadPosition;
    } else {
        Vec3 goal = Vec3::zero;
        const Ptr<DragonPlayer> player = InstanceManager::player();
        if (m_fury && m_targetMachine && player && player->breathBehaviour())
            goal = m_targetMachine->direction() * (player->breathBehaviour()->actualLength() * FURY_LEAD_SHARE);
        // Outside fury the goal is zero, so the extra lead eases away again. In fury a breath of
        // length 20 puts the goal 6 ahead along the flight direction.
        m_extraTargetDisplacement = m_useSmoothDamp ? SpringStep(m_extraTargetDisplacement, goal, m_smoothDampValue, dt)
                                                    : Vec3::Lerp(m_extraTargetDisplacement, goal, 2.f * dt);
        point = TargetPosition() + m_extraTargetDisplacement;
        if (AllowRotation())
            UpdateTrackAheadVector();
        else
            m_trackAheadVector = Vec3::zero;
    }

    // The camera hangs back by the lead while UpdateValues looks ahead by it, and this turns the
    // view into the flight. With a target at 100, a lead of 4 and a scale of 1, it stands at 96
    // and looks at 104.
    Vec3 desired = point - m_trackAheadVector;
    if (m_targetTransform) {
        UpdateSpaceLineOffset(TargetPosition().y);
        desired += m_spaceLineOffset;
    }

    bool bossModeEvaluated = false;
    if (m_isLerpingBetweenTargets) {
        // The start is fixed while the goal goes on moving with the target. The share is used
        // before it is advanced, so the first frame stays at the start.
        m_position = Vec3::Lerp(m_posFrom, desired, m_positionLerp);
        m_positionLerp += TARGET_MOVE_RATE * dt;
        if (m_positionLerp >= 1.f) {
            m_isLerpingBetweenTargets = false;
            m_bossCamMode = BossCamMode::NoBoss;
            // Bosses still about are taken as come anew, or a boss framed before the move (as at the end of the
            // intro, in an arena that the dragon starts in) would never be framed again.
            m_prevNumBosses = 0;
        }
    } else {
        UpdatePosition(desired);
        bossModeEvaluated = m_introTimer <= 0.f;
        // Left out in a boss battle, where framing may rightly hold the camera far from the
        // target. The depth that this jump copies is replaced in UpdateZooming.
        if (!m_isBossBattle && (m_position - desired).lengthSquared() > MAX_LERP_DISTANCE_SQ) m_position = desired;
        // A new direction restarts the follow factor at zero, so the camera lets go gently after a
        // turn.
        if (m_touchControls && m_touchControls->directionChanged()) m_rotateLerpTimer = 0.f;
    }

    float width = 0.f;
    bool bossZoom = false;
    if (m_introTimer > 0.f) {
        const float progress = 1.f - m_introTimer / m_introDuration;
        width = (m_frameWidthDefault + m_frameWidthIncrement) * m_introFrameWidthMultiplier.Evaluate(progress);
        // Makes the zoom match the intro's curve exactly instead of easing after it. It is set
        // again in each intro frame, since the flag is cleared further down.
        m_snap = true;
    } else {
        bossZoom = HasBoss();
        width = FrameWidthOfPlay(point, bossZoom);
    }
    // The order counts: zooming reads the old depth from the transform and puts the new one in
    // m_position, which UpdateValues then writes out.
    UpdateZooming(width, bossZoom);
    UpdateCameraShake();
    UpdateValues(point);

    m_snap = false;
    m_firstTime = false;
    // The count is the boss mode's record of what it has seen: a boss that came while the intro or a move between
    // targets ran, when the mode is not looked at, is still news once the camera follows again, and is framed then.
    if (bossModeEvaluated) m_prevNumBosses = static_cast<int>(m_bossCamAffectors.size());
}

float GameCamera::FrameWidthOfPlay(Vec3 targetPoint, bool bossZoom) const {
    // The prewarm overrides the space, boost, slow motion and boss widths below.
    if (m_megaFirePrewarmTimer > 0.f) {
        const float base = DebugSettings::allowCameraZoomOnFire() ? m_frameWidthFury : m_frameWidthDefault;
        return base * m_megaFireZoomMultiplier.Evaluate(1.f - m_megaFirePrewarmTimer / m_megaFirePrewarmDuration);
    }
    float width = m_frameWidthDefault;
    // Space goes before fury and fury before boost, and a kind of zoom that is switched off falls
    // through to the next. While a boss widens the frame, none of the three applies.
    if (m_targetMachine && !bossZoom) {
        if (targetPoint.y > SPACE_START && DebugSettings::allowCameraZoomOnSpace()) {
            width = m_frameWidthSpace;
        } else if (m_fury && DebugSettings::allowCameraZoomOnFire()) {
            width = m_frameWidthFury;
        } else if (DebugSettings::allowCameraZoomOnBoost()) {
            const float howFast = m_targetMachine->howFast();
            // The cube keeps the frame calm until the dragon is nearly at full boost: at half,
            // only an eighth of the widening shows, so 20 towards 30 gives 21.25.
            width = m_frameWidthDefault + (m_frameWidthBoost - m_frameWidthDefault) * howFast * howFast * howFast;
        }
    }
    width += m_frameWidthIncrement;
    // Slow motion goes before the boss's widening: the frame narrows, and the increment isn't
    // added.
    if (m_hasSlowmo)
        width -= m_frameWidthDecrement;
    else if (bossZoom)
        width += m_largestBossFrameIncrement;
    return width;
}

void GameCamera::UpdateTrackAheadVector() {
    if (!m_targetMachine) {
        m_trackAheadVector = Vec3::zero;
        return;
    }
    const Vec3 v = m_targetMachine->velocity();
    const float vmax = std::max(m_targetMachine->absoluteMaxSpeed(), 1e-4f);
    // The lead reaches its most at the dragon's top speed, and no further when the dragon goes faster than it can fly,
    // as a dino that falls heavily off its jetpack does: the camera would turn down past the ground onto the backdrop.
    const auto share = [vmax](float speed) { return std::clamp(speed / vmax, -1.f, 1.f); };
    const Vec3 goal{m_maxTrackAheadScaleX * m_screenWorldBounds.w() * share(v.x),
                    m_maxTrackAheadScaleY * m_screenWorldBounds.h() * share(v.y), share(v.z)};
    if (m_snap) {
        m_trackAheadVector = goal;
        return;
    }
    // Undamped, a full sideways lead would build up in a second. Both axes use this step, so they
    // change at the same pace; z is set only by a snap.
    const float step = Time::Delta() * m_maxTrackAheadScaleX * m_screenWorldBounds.w();
    m_trackAheadVector.x =
        Util::MoveTowardsWithDamping(m_trackAheadVector.x, goal.x, step, m_trackBlendRate, TRACK_AHEAD_MIN_DAMPING);
    m_trackAheadVector.y =
        Util::MoveTowardsWithDamping(m_trackAheadVector.y, goal.y, step, m_trackBlendRate, TRACK_AHEAD_MIN_DAMPING);
}

void GameCamera::UpdateSpaceLineOffset(float targetY) {
    const float h = targetY - SPACE_START;
    const float upMin = m_spaceHeightLookUpMin;
    const float upMax = m_spaceHeightLookUpMax;
    const float downMin = m_spaceHeightLookDownMin;
    const float downMax = m_spaceHeightLookDownMax;
    const float mid = (upMax + downMin) / 2.f;
    float& offset = m_spaceLineOffset.y;
    // A chain of ramps that meet at their ends. With limits 0, 10, 20 and 30, 4 for up and 6 for
    // down, the offset is -2 at height 5, -4 at 10, 0 at 15, 6 at 20 and 3 at 25. The look point
    // doesn't take the offset, so a lowered camera looks up and a raised one looks down. The
    // limits must ascend.
    if (h < upMin)
        offset = 0.f;
    else if (h < upMax)
        offset = -(h - upMin) / (upMax - upMin) * m_maxLookUpOffset;
    else if (h < mid)
        offset = -(1.f - (h - upMax) / (mid - upMax)) * m_maxLookUpOffset;
    else if (h < downMin)
        offset = (h - mid) / (downMin - mid) * m_maxLookDownOffset;
    else if (h < downMax)
        offset = (1.f - (h - downMin) / (downMax - downMin)) * m_maxLookDownOffset;
    else if (h > downMax)
        offset = 0.f;
}

void GameCamera::UpdatePosition(Vec3 desired) {
    // The intro keeps to its own path; a boss met on the way is framed once the camera has come onto the dragon.
    if (m_introTimer > 0.f) {
        AdvanceFollowFactor();
        m_position = Vec3::Lerp(m_position, desired, m_camDelayLerpT);
        return;
    }
    UpdateBossCamMode();
    switch (m_bossCamMode) {
        // A boss that isn't framed leaves the follow as it is; its widening comes from HasBoss and
        // not from this mode.
        case BossCamMode::NoBoss:
        case BossCamMode::BossNoFraming:
            AdvanceFollowFactor();
            m_position = Vec3::Lerp(m_position, desired, m_camDelayLerpT);
            break;
        case BossCamMode::BossFramingIn: UpdateBossFramingIn(); break;
        case BossCamMode::BossFramingOut: UpdateBossFramingOut(); break;
    }
}

void GameCamera::AdvanceFollowFactor() {
    m_rotateLerpTimer += Time::Delta();
    m_camDelayLerpT = Math::Clamp01(m_rotateLerpTimer / m_rotateLerpDuration);
    // Scaled so that 0 and 1 stay put while the middle lags: halfway through, the factor is 0.38
    // instead of 0.5.
    if (m_trackAheadMode == TrackAheadMode::EaseIn)
        m_camDelayLerpT = Math::Clamp01((std::exp(m_camDelayLerpT) - 1.f) / (m_expOne - 1.f));
}

void GameCamera::OnResolutionChanged() {
    UpdatePixelData();
    // Before the first zoom there is no width to keep, and the new pixel data is enough.
    if (!m_hasInitialized || m_frameWidth <= 0.f) return;
    // The frame's width stays as it was; only the distance and the angle that show it on the new shape change.
    const bool snap = std::exchange(m_snap, true);
    UpdateZooming(m_frameWidth, false);
    m_snap = snap;
    // Read before UpdateBounds replaces them, as the lead is rescaled by new size over old.
    const float oldWidth = m_screenWorldBounds.w();
    const float oldHeight = m_screenWorldBounds.h();
    const Vec3 at = transform().position();
    transform().setPosition({at.x, at.y, m_position.z});
    UpdateBounds();
    // The lead is a share of the frame, and so is taken as it would be on this shape, as is where it has the camera
    // stand and look; else a camera come nearer would look down at a lead meant for a taller frame.
    if (oldWidth > 0.f && oldHeight > 0.f) {
        const Vec3 lead{m_trackAheadVector.x * m_screenWorldBounds.w() / oldWidth,
                        m_trackAheadVector.y * m_screenWorldBounds.h() / oldHeight, m_trackAheadVector.z};
        const Vec3 change{lead.x - m_trackAheadVector.x, lead.y - m_trackAheadVector.y, 0.f};
        m_trackAheadVector = lead;
        // The look point runs ahead by the scaled lead and the camera hangs back by the plain one,
        // so they shift in opposite directions. If the frame's height grows from 10 to 15, an
        // upward lead of 2 becomes 3 and the camera drops by 1.
        m_trackAheadPos += change * m_trackAheadScale;
        m_position -= change;
        transform().setPosition(transform().position() - change);
        UpdateBounds();
    }
    UpdateFrustumPlanes();
}

void GameCamera::UpdateZooming(float frameWidth, bool bossZoom) {
    m_frameWidth = frameWidth;
    const float halfHeight = m_pixelAspectY * frameWidth * 0.5f;
    // A width of 40 at a height-to-width ratio of 0.5625 gives a half height of 11.25 and a
    // distance of about 42. The constant belongs to a 30 degree lens, so the frame comes out as
    // wide as asked only while m_defaultFOV is 30.
    float distance = halfHeight / TAN_HALF_DEFAULT_FOV;
    float fov = m_defaultFOV;
    // Closer than the limit, the lens narrows instead of the camera coming nearer: the same frame
    // with a limit of 45 gives an angle of about 28 degrees.
    if (distance < m_minZ) {
        distance = m_minZ;
        fov = 2.f * std::atan(halfHeight / m_minZ) * Math::RadToDeg;
    }
    if (m_snap) {
        m_position.z = -distance;
        m_fov = fov;
        return;
    }
    const float dt = Time::Delta();
    const float zRate = bossZoom ? m_zBlendRateBoss : m_zBlendRateNormal;
    const float zRange = bossZoom ? m_zDampingRangeBoss : m_zDampingRangeNormal;
    const float fovRate = bossZoom ? m_fovBlendRateBoss : m_fovBlendRateNormal;
    const float fovRange = bossZoom ? m_fovDampingRangeBoss : m_fovDampingRangeNormal;
    // Starts from the transform's depth, because the follow has already pulled the z of m_position
    // towards the target's own.
    m_position.z = Util::MoveTowardsWithDamping(transform().position().z, -distance, dt * zRate, zRange, 0.125f);
    m_fov = Util::MoveTowardsWithDamping(m_fov, fov, dt * fovRate, fovRange, 0.125f);
}

void GameCamera::UpdateFOV() {
    // UpdateZooming only stores the angle; the view camera gets it here.
    if (m_viewCamera) m_viewCamera->setFieldOfView(m_fov);
}

Vec3 GameCamera::ClampToLevel(Vec3 point, bool ceilingToo) const {
    const float h = m_screenWorldBounds.h();
    if (ceilingToo && point.y > FLIGHT_CEILING - h) {
        const float low = FLIGHT_CEILING - h;
        // Squeezes the last frame height below the ceiling into half of it, so the camera slows
        // down instead of stopping dead. With a ceiling of 100 and a height of 20, 80 stays 80, 90
        // becomes 85, and 100 or more becomes 90, where the frame's top touches the ceiling.
        point.y = Math::Lerp(low, FLIGHT_CEILING - h / 2.f, Math::Clamp01((point.y - low) / h));
    }
    const float w = m_screenWorldBounds.w();
    if (m_clampHorizontal && m_clampScreenWorldBoundsDivisor > 0.f && w > 0.f) {
        const float right = m_clampMaxRight - w;
        // The right side eases in like the ceiling, with the divisor deciding how far; the left
        // side is a plain stop for the camera's centre.
        if (point.x > right)
            point.x = Math::Lerp(right, m_clampMaxRight - w / m_clampScreenWorldBoundsDivisor,
                                 Math::Clamp01((point.x - right) / w));
        else if (point.x < m_clampMaxLeft)
            point.x = m_clampMaxLeft;
    }
    return point;
}

void GameCamera::UpdateValues(Vec3 targetPoint) {
    m_position = ClampToLevel(m_position, SceneController::mode() != SceneMode::BOSS);
    // The next frame builds on this position, so a single NaN would otherwise stay for good.
    if (IsNaN(m_position)) m_position = m_lastPosition;
    m_lastPosition = m_position;
    transform().setPosition(m_position);
    // The shake moves only the transform and not m_position, so the jolts don't add up. The
    // seconds left also serve as the radius, so the shake dies away by itself; with time stopped
    // there is none.
    if (Time::scale() > 0.f && m_cameraShake > 0.f)
        transform().setPosition(m_position + Random::InsideUnitSphere() * m_cameraShake);

    if (m_targetTransform && m_introTimer <= 0.f) {
        const Vec3 lookGoal = ClampToLevel(targetPoint + m_trackAheadVector * m_trackAheadScale, true);
        const Vec3 flatGoal{lookGoal.x, lookGoal.y, 0.f};
        // The look point moves in step with the position: by the same share during a move between
        // targets, with a jump beyond the same distance, and otherwise by the same follow factor.
        if (m_isLerpingBetweenTargets)
            m_trackAheadPos = Vec3::Lerp(m_trackAheadPos, flatGoal, m_positionLerp);
        else if ((m_trackAheadPos - flatGoal).lengthSquared() > MAX_LERP_DISTANCE_SQ)
            m_trackAheadPos = flatGoal;
        else
            m_trackAheadPos = Vec3::Lerp(m_trackAheadPos, flatGoal, m_camDelayLerpT);
        if (IsNaN(m_trackAheadPos)) m_trackAheadPos = m_lastTrackAheadPos;
        m_lastTrackAheadPos = m_trackAheadPos;

        const Vec3 straightAhead{m_position.x, m_position.y, m_trackAheadPos.z};
        // As a boss is framed, the look point slides from the lead to straight in front of the
        // camera, so the midpoint between boss and dragon stays centred.
        transform().LookAt(Vec3::Lerp(m_trackAheadPos, straightAhead, m_bossInAngleLerp), Vec3::up);
        const Vec3 angles = transform().euler();
        // The sign matters for the clamp: 350 degrees is taken as -10 and is kept under a limit of
        // 15, whereas unsigned it would be cut to 15 and tip the view the other way.
        const float pitch = std::clamp(SignedAngle(angles.x), -m_maxRotationAngleX, m_maxRotationAngleX);
        const float yaw = std::clamp(SignedAngle(angles.y), -m_maxRotationAngleY, m_maxRotationAngleY);
        transform().setEuler({pitch, yaw, angles.z});
    }
    UpdateBounds();
}

// Bosses, slow motion, fury and shake.

void GameCamera::NotifyBoss(BossCameraAffector* affector) {
    if (!affector || std::ranges::find(m_bossCamAffectors, Ref(affector)) != m_bossCamAffectors.end()) return;
    if (!m_largestBoss || affector->frameWidthIncrement > m_largestBossFrameIncrement) {
        m_largestBoss = affector;
        m_largestBossFrameIncrement = affector->frameWidthIncrement;
        m_frameLargestBossWithPlayer = affector->frameMeAndPlayer;
    }
    // Counted before the boss is added, so that UpdateBossCamMode finds more bosses than before
    // and takes this one as news. RemoveBoss counts before erasing for the same reason.
    m_prevNumBosses = static_cast<int>(m_bossCamAffectors.size());
    m_haveBoss = true;
    m_bossCamAffectors.emplace_back(affector);
}

void GameCamera::RemoveBoss(BossCameraAffector* affector) {
    const auto found = std::ranges::find(m_bossCamAffectors, Ref(affector));
    if (!affector || found == m_bossCamAffectors.end()) return;
    m_prevNumBosses = static_cast<int>(m_bossCamAffectors.size());
    m_bossCamAffectors.erase(found);
    if (m_largestBoss.get() == affector) {
        m_largestBoss = nullptr;
        m_largestBossFrameIncrement = 0.f;
        m_frameLargestBossWithPlayer = false;
        for (BossCameraAffector* other : m_bossCamAffectors) {
            // Finds the widest of those left, passing over empty references. Of two equal ones the
            // earlier stays.
            if (!other || (m_largestBoss && other->frameWidthIncrement <= m_largestBossFrameIncrement)) continue;
            m_largestBoss = other;
            m_largestBossFrameIncrement = other->frameWidthIncrement;
            m_frameLargestBossWithPlayer = other->frameMeAndPlayer;
        }
    }
    if (m_bossCamAffectors.empty()) m_haveBoss = false;
}

bool GameCamera::HasBoss() const {
    return m_haveBoss && (m_isBossBattle || FeatureSettingsManager::IsBossZoomOutEnabled());
}

void GameCamera::UpdateBossCamMode() {
    const int count = static_cast<int>(m_bossCamAffectors.size());
    if (HasBoss()) {
        // Without a newcomer the mode stands, so when one of two bosses leaves, the framing
        // doesn't change.
        if (count <= m_prevNumBosses) return;
        // Only a lone boss that asks for it is framed together with the dragon. When a second one
        // comes, the camera goes back to following, with the follow factor restarted so that it
        // doesn't jerk.
        if (m_frameLargestBossWithPlayer && count < 2) {
            m_bossCamMode = BossCamMode::BossFramingIn;
            m_isFramed = true;
            m_bossInLerp = 0.f;
        } else {
            m_bossCamMode = BossCamMode::BossNoFraming;
            m_camDelayLerpT = 0.f;
            m_rotateLerpTimer = 0.f;
        }
    } else if (count < m_prevNumBosses && (m_bossCamMode == BossCamMode::BossFramingIn || m_isFramed)) {
        m_bossCamMode = BossCamMode::BossFramingOut;
        m_bossInLerp = 1.f;
        m_isFramed = false;
    } else if (m_bossCamMode != BossCamMode::BossFramingOut) {
        m_bossCamMode = BossCamMode::NoBoss;
    }
}

void GameCamera::UpdateBossFramingIn() {
    Vec3 bossPoint;
    int counted = 0;
    if (m_averageBossPositions) {
        for (const BossCameraAffector* affector : m_bossCamAffectors) {
            if (!affector) continue;
            bossPoint += affector->transform().position();
            ++counted;
        }
        if (counted > 0) bossPoint = bossPoint / static_cast<float>(counted);
    } else if (m_largestBoss) {
        bossPoint = m_largestBoss->transform().position();
        counted = 1;
    }
    if (counted == 0) {
        // With no boss left to point at, the position stays as it is, and the cleared flag lets
        // the next look at the mode leave the framing.
        m_haveBoss = false;
        return;
    }
    const Vec3 lead = TargetPosition() + m_trackAheadVector * m_trackAheadScale;
    m_posFrom = transform().position();
    // Halfway between the dragon's lead and the boss: with the lead at 0 and the boss at 30, the
    // camera heads for 15.
    m_posTo = (lead + bossPoint) * 0.5f;
    const float step = m_bossLerpRate * Time::Delta();
    m_bossInLerp = Math::Clamp01(m_bossInLerp + step);
    m_bossInAngleLerp = Math::Clamp01(m_bossInAngleLerp + step);
    // The start is the present place in each frame while the share grows to 1, so the camera
    // closes in ever faster and then sits on the midpoint.
    m_position = Vec3::Lerp(m_posFrom, m_posTo, m_bossInLerp);
}

void GameCamera::UpdateBossFramingOut() {
    m_posTo = TargetPosition();
    m_posFrom = transform().position();
    const float step = m_bossLerpRate * Time::Delta();
    m_bossInLerp = Math::Clamp01(m_bossInLerp - step);
    m_bossInAngleLerp = Math::Clamp01(m_bossInAngleLerp - step);
    if (m_bossInLerp <= 0.f) {
        // The follow starts again from zero, so handing the camera back to it causes no jump.
        m_camDelayLerpT = 0.f;
        m_rotateLerpTimer = 0.f;
        m_bossCamMode = BossCamMode::NoBoss;
        return;
    }
    m_position = Vec3::Lerp(m_posFrom, m_posTo, 1.f - m_bossInLerp);
}

void GameCamera::NotifySlowmoActivation(bool active, float frameWidthDecrement) {
    m_frameWidthDecrement = active ? frameWidthDecrement : 0.f;
    m_hasSlowmo = active;
}

void GameCamera::OnCameraShake(float duration, float) {
    // The longer of the running and the new shake holds; they aren't added up. The strength isn't
    // used, as the time left sets the size.
    m_cameraShake = std::max(m_cameraShake, duration);
}

void GameCamera::UpdateCameraShake() {
    if (m_cameraShake > 0.f) m_cameraShake = std::max(0.f, m_cameraShake - Time::Delta());
    // The prewarm follows real time, so that its zoom keeps pace while the game runs slowly.
    if (m_megaFirePrewarmTimer > 0.f) m_megaFirePrewarmTimer -= Time::UnscaledDelta();
}

void GameCamera::OnFuryPrewarm(BreathType, float duration) {
    // Lasts twice the duration given, in real time. The total is set along with the timer, so a
    // timer above zero guarantees a divisor above zero in FrameWidthOfPlay.
    m_megaFirePrewarmTimer = m_megaFirePrewarmDuration = 2.f * duration;
    if (const Ptr<TimeScaleController> timeScale = InstanceManager::timeScaleController())
        timeScale->StartSlowMotion(m_megaFirePrewarmDuration, m_megaFireTimescaleMultiplier);
}

}  // namespace game
