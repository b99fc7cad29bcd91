/*
 * Joins the boss's fight logic to its animator in both directions. The fight sets parameters
 * through BossViziruAnimator, and the clips answer by calling BossViziruAnimationEvents, which
 * shakes the camera, spawns effects, plays sounds and tells BossViziru when waking, appearing or
 * raising the tentacles may go on. The two share no state of their own; they meet in the boss
 * found among their parents. Apart from that exchange, BossEyesLookAt turns an eye after the
 * frame, and BossBlinking fires a trigger on a random timer.
 */
#include "game/bosses/boss/BossViziruAnimator.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioController.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "game/bosses/boss/BossViziru.h"
#include "game/core/events/BossEvents.h"
#include "game/core/events/Messenger.h"
#include "game/fx/particles/ParticleControl.h"

namespace game {

namespace {

// These must match the parameters of the animator in name and kind: idle and difficulty are
// floats, fireball_end, open_eyes and blink_enabled are bools that hold until set again, and the
// rest are triggers.
const AnimatorName IDLE{"idle"};
const AnimatorName WAKEUP{"wakeup"};
const AnimatorName DAMAGE{"damage"};
const AnimatorName FIREBALL{"fireball"};
const AnimatorName FIREBALL_END{"fireball_end"};
const AnimatorName PROJECTILES{"projectiles"};
const AnimatorName OPEN_EYES{"open_eyes"};
const AnimatorName BLINK_ENABLED{"blink_enabled"};
const AnimatorName DEAD{"dead"};
const AnimatorName HIDE{"hide"};
const AnimatorName SHOW{"show"};
const AnimatorName DIFFICULTY{"difficulty"};
constexpr std::string_view EYE_LAYER = "Eye Layer";

}  // namespace

DESCRIBE(BossViziruAnimator, m_eyeLayerIndex)
DESCRIBE(BossViziruAnimationEvents, m_camShakeWakeupDuration, m_camShakeWakeupIntensity, m_camShakeFireballRainDuration,
         m_camShakeFireballRainIntensity, m_camShakeAppearDuration, m_camShakeAppearIntensity, m_particleData,
         m_particleAnchor, m_fireballRainSound, m_wakeUpParticle, m_wakeUpAnchor, m_soundHitGround, m_awakeSound,
         m_riseSound, CamShakeAppear, CameraShakeWakeup, WakeUpVFX, CameraShakeFireballRain, WakeupFinished, EnableEyes,
         DisableEyes, ShowTentacles, PlaySound, PlayAwakeSound, PlayRiseSound, FireballRainVFXStart, FireballRainVFXEnd,
         OnBossAppear, OnBossDeathAnimationEnd, DelayAnimationEnd)
DESCRIBE(BossEyesLookAt, m_eyes, m_offset, minX, maxX, minYDown, maxYDown, minYUp, maxYUp, m_target)
DESCRIBE(BossBlinking, m_delay, m_trigger, m_blinkingExceptions)
DESCRIBE(BossBlinking::BlinkingExceptions, layer, animationClipPlaying)

float ClampLowerFirst(float value, float lower, float upper) {
    // The lower bound is tested first, so the result is defined even when lower is above upper,
    // which std::clamp does not allow. With bounds 360 and 340, 200 gives 360 and 365 gives 340.
    if (value < lower) return lower;
    if (value > upper) return upper;
    return value;
}

// The animator

void BossViziruAnimator::OnCreate() {
    m_bossViziru = GetComponentInParents<BossViziru>();
    m_anim = GetComponentInChildren<Animator>(true);
    if (m_anim) {
        // The layer is looked up by name; when it is not found, the described index stays in
        // force.
        const int layer = m_anim->FindLayer(EYE_LAYER);
        if (layer >= 0) m_eyeLayerIndex = layer;
    }
}

void BossViziruAnimator::SetIdle(IdleState idleState) {
    if (!m_anim) return;
    // The last phase overrides the request, so a caller asking for Idle or Angry there still gets
    // Damaged, sent as 2.
    const bool lastPhase = m_bossViziru && m_bossViziru->IsOnPhase(BossPhaseId::PHASE_3);
    m_anim->SetFloat(IDLE, static_cast<float>(lastPhase ? IdleState::Damaged : idleState));
}

void BossViziruAnimator::Wakeup() {
    if (m_anim) m_anim->SetTrigger(WAKEUP);
}

void BossViziruAnimator::TriggerDamage() {
    if (m_anim) m_anim->SetTrigger(DAMAGE);
}

void BossViziruAnimator::TriggerFireballRain() {
    if (m_anim) m_anim->SetTrigger(FIREBALL);
}

void BossViziruAnimator::SetFireballLoopEnd(bool enabled) {
    if (m_anim) m_anim->SetBool(FIREBALL_END, enabled);
}

void BossViziruAnimator::TriggerProjectilesHoming() {
    if (m_anim) m_anim->SetTrigger(PROJECTILES);
}

void BossViziruAnimator::SetOpenEyes(bool opened) {
    if (m_anim) m_anim->SetBool(OPEN_EYES, opened);
}

void BossViziruAnimator::SetBlinkEnabled(bool enabled) {
    if (m_anim) m_anim->SetBool(BLINK_ENABLED, enabled);
}

void BossViziruAnimator::TriggerDead() {
    if (m_anim) m_anim->SetTrigger(DEAD);
}

void BossViziruAnimator::TriggerHide() {
    if (m_anim) m_anim->SetTrigger(HIDE);
}

void BossViziruAnimator::TriggerShow() {
    if (m_anim) m_anim->SetTrigger(SHOW);
}

void BossViziruAnimator::SetDifficulty(int level) {
    if (m_anim) m_anim->SetFloat(DIFFICULTY, static_cast<float>(level));
}

void BossViziruAnimator::EnableEyeLayer(bool enabled) {
    // The index may come from the default rather than from the lookup, so it is checked against
    // the layer count: index 2 on an animator with two layers does nothing.
    if (m_anim && m_eyeLayerIndex < m_anim->layerCount()) m_anim->SetLayerWeight(m_eyeLayerIndex, enabled ? 1.f : 0.f);
}

// The clips' events

void BossViziruAnimationEvents::OnCreate() {
    m_bossViziru = GetComponentInParents<BossViziru>();
    if (m_particleData.IsValid()) m_particleData.CreatePool();
    if (m_wakeUpParticle.IsValid()) m_wakeUpParticle.CreatePool();
}

void BossViziruAnimationEvents::CamShakeAppear() {
    Messenger::Broadcast<MessengerEvents::CAMERA_SHAKE>(m_camShakeAppearDuration, m_camShakeAppearIntensity);
}

void BossViziruAnimationEvents::CameraShakeWakeup() {
    Messenger::Broadcast<MessengerEvents::CAMERA_SHAKE>(m_camShakeWakeupDuration, m_camShakeWakeupIntensity);
    WakeUpVFX();
}

void BossViziruAnimationEvents::WakeUpVFX() {
    // Without an anchor the effect appears at this object's own position. The sound does not
    // depend on the particle and plays even when none is set.
    if (m_wakeUpParticle.IsValid())
        m_wakeUpParticle.Spawn(m_wakeUpAnchor ? m_wakeUpAnchor->position() : transform().position());
    PlaySound(m_soundHitGround);
}

void BossViziruAnimationEvents::CameraShakeFireballRain() {
    Messenger::Broadcast<MessengerEvents::CAMERA_SHAKE>(m_camShakeFireballRainDuration,
                                                        m_camShakeFireballRainIntensity);
}

void BossViziruAnimationEvents::WakeupFinished() {
    if (m_bossViziru) m_bossViziru->OnBossWakeupFinished();
}

void BossViziruAnimationEvents::EnableEyes() {
    if (m_bossViziru) m_bossViziru->EnableEyes(true);
}

void BossViziruAnimationEvents::DisableEyes() {
    if (m_bossViziru) m_bossViziru->EnableEyes(false);
}

void BossViziruAnimationEvents::ShowTentacles() {
    if (m_bossViziru) m_bossViziru->DelayShowTentacles();
}

void BossViziruAnimationEvents::PlaySound(const std::string& audioId) {
    if (!audioId.empty()) AudioController::Play(audioId, transform().position());
}

void BossViziruAnimationEvents::PlayAwakeSound() {
    PlaySound(m_awakeSound);
}

void BossViziruAnimationEvents::PlayRiseSound() {
    PlaySound(m_riseSound);
}

void BossViziruAnimationEvents::FireballRainVFXStart() {
    if (m_particleData.IsValid()) {
        // The instance is kept so that FireballRainVFXEnd can stop this very one later.
        m_particleFireballRain =
            m_particleData.Spawn(m_particleAnchor ? m_particleAnchor->position() : transform().position());
        if (const Ptr<SceneObject> rain = m_particleFireballRain)
            rain->transform().setRotation(Quat::Euler(-90.f, 0, 0));
    }
    PlaySound(m_fireballRainSound);
}

void BossViziruAnimationEvents::FireballRainVFXEnd() {
    const Ptr<SceneObject> rain = m_particleFireballRain;
    // The clip may report an end with no rain in the air; there is nothing to stop then.
    if (!rain) return;
    const Ptr<ParticleControl> control = rain->GetComponent<ParticleControl>();
    if (!control) return;
    control->Stop();
    // It fades for a while before it goes back.
    m_returningFireballRain = rain;
    // Moving the instance to the second field frees the first, so a rain that starts during the
    // three seconds of fading is not the one handed back.
    m_particleFireballRain = nullptr;
    CallAfter("ReturnFireballRainVFX", 3.f, {this, &BossViziruAnimationEvents::ReturnFireballRainVFX});
}

void BossViziruAnimationEvents::ReturnFireballRainVFX() {
    if (const Ptr<SceneObject> rain = m_returningFireballRain) m_particleData.ReturnInstance(rain.get());
    m_returningFireballRain = nullptr;
}

void BossViziruAnimationEvents::OnBossAppear() {
    if (!m_bossViziru) return;
    // The boss handles its appearance before the broadcast, so listeners hear of the end of the
    // phase change after the boss has reacted to it.
    m_bossViziru->OnBossAppear();
    Messenger::Broadcast<MessengerEvents::BOSS_PHASE_CHANGED_END>(m_bossViziru->GetCurrentPhase());
}

void BossViziruAnimationEvents::OnBossDeathAnimationEnd() {
    // The exchange reads the flag and clears it in one step: the first call finds true and goes
    // on, later calls find false and stop, so the end of the death is scheduled once.
    if (!std::exchange(m_deathFlag, false)) return;
    CallAfter("DelayAnimationEnd", 2.f, {this, &BossViziruAnimationEvents::DelayAnimationEnd});
}

void BossViziruAnimationEvents::DelayAnimationEnd() {
    Messenger::Broadcast<MessengerEvents::BOSS_DEATH_ANIMATION_END>();
}

// The eyes

void BossEyesLookAt::OnCreate() {
    if (!m_eyes) m_eyes = &transform();
    // Starts disabled, so the eye does not turn until something enables the component.
    setEnabled(false);
}

// The parent is what turns, not this transform, so an eye without a parent stays as it is. With no
// target the parent takes the negated offset, by default -90 degrees about y.
void BossEyesLookAt::OnAfterFrame() {
    Transform* parent = transform().parent();
    if (!parent) return;
    const Ptr<Transform> target = m_target;
    if (!target) {
        parent->setRotation(Quat::Euler(-m_offset));
        return;
    }
    const Vec3 from = m_eyes ? m_eyes->position() : transform().position();
    const Quat look = Quat::LookRotation(target->position() - from, Vec3::up) * Quat::Euler(m_offset);
    const Vec3 e = look.euler();
    // Despite their names, minX and maxX bound the angle about y: by default 200 becomes 250 and
    // 300 is kept.
    const float y = ClampLowerFirst(e.y, minX, maxX);
    // An angle within the down range is kept, and anything else goes through the up bounds. By
    // default 30 stays 30, while 200 is below minYUp and becomes 360, which is level.
    const float z = minYDown <= e.z && e.z <= maxYDown ? e.z : ClampLowerFirst(e.z, minYUp, maxYUp);
    parent->setRotation(Quat::Euler(0.f, y, z));
}

// Blinking

void BossBlinking::OnStateEnter(Animator&, const StateInfo&, int) {
    m_timer = m_delay.GetRandom();
}

void BossBlinking::OnStateUpdate(Animator& animator, const StateInfo&, int) {
    m_timer -= Time::Delta();
    if (m_timer > 0.f) return;
    const bool excepted = std::ranges::any_of(m_blinkingExceptions, [&](const BlinkingExceptions& exception) {
        // An exception that names a layer the animator lacks is passed over before its state is
        // asked for.
        return exception.layer < animator.layerCount() &&
               animator.CurrentState(exception.layer).Is(AnimatorName(exception.animationClipPlaying));
    });
    if (!excepted) animator.SetTrigger(AnimatorName(m_trigger));
    // A new delay is drawn even when an exception held the blink back, so that blink is skipped,
    // not put off until the other clip ends.
    m_timer = m_delay.GetRandom();
}

}  // namespace game
