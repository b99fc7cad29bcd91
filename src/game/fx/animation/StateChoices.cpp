/*
 * Small behaviours that vary animation by chance and by time, mostly by counting a timer down in
 * the state update and then setting an animator parameter or replaying the state.
 * AltAnimationBehaviour and NumLoopsBehaviour work as a pair through one integer parameter: the
 * first writes the chosen index, the second writes -1 when enough loops have played. The
 * components at the end act on start or on enable instead, setting rotation, glide timing or
 * speed.
 */
#include "game/fx/animation/StateChoices.h"

#include "engine/animation/Animator.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "game/dragon/motion/FlyLoopBehaviour.h"

namespace game {
namespace {

constexpr std::string_view SPEED_PARAMETER = "speed";
constexpr int VERSION_A_SHARE = 51;  // in 100

/// Counts a timer down by the frame; true when it has run out.
bool RunOut(float& timer) {
    timer -= Time::Delta();
    // The timer is not refilled here. A caller that wants to fire again must set it, or this stays
    // true on every later frame.
    return timer <= 0.f;
}

}  // namespace

DESCRIBE(SMBTemplate)
DESCRIBE(AnimFlyDownBehaviour)
DESCRIBE(RandomResetAnimStateMachine, m_resetTime)
DESCRIBE(RandomizeAnimStartFrame, m_randomizeFrame)
DESCRIBE(AltAnimationBehaviour, m_altAnimationTimer, m_numAlternativeAnim)
DESCRIBE(NumLoopsBehaviour, m_minLoops, m_maxLoops, m_optionalId, m_offset)
DESCRIBE(AnimAlternateIdle, m_idleTriggerKey, m_idleTriggerTime)
DESCRIBE(AnimAlternateIdleBlendTree, m_idleTriggerKey, m_idleTriggerTime)
DESCRIBE(AnimRandom, m_versionATriggerKey, m_versionBTriggerKey)
DESCRIBE(TriggerWithDelayBehaviour, m_delay, m_trigger)
DESCRIBE(RandomRotationOnEnable, m_fromAngles, m_toAngles, m_local)
DESCRIBE(AnimStateSetups, m_timeToGlide, m_allowToGlide, m_glidingTime)
DESCRIBE(AnimatorSpeed, m_animator, speed)

void RandomResetAnimStateMachine::OnStateUpdate(Animator& animator, const StateInfo& state, int layer) {
    if (!RunOut(m_timer)) return;
    animator.Play(state.fullHash, layer, 0.f);
    m_timer = m_resetTime.GetRandom();
}

void RandomizeAnimStartFrame::OnStateEnter(Animator& animator, const StateInfo& state, int layer) {
    if (!m_randomizeFrame) return;
    // Cleared before Play, so that if the replay enters this state again it does not draw another
    // starting point.
    m_randomizeFrame = false;
    animator.Play(state.fullHash, layer, Random::Range(0.f, 1.f));
}

void RandomizeAnimStartFrame::OnStateExit(Animator& animator, const StateInfo& state, int layer) {
    const StateInfo next = animator.NextState(layer);
    // A next state of zero length counts as none. Only a move to a different state arms the random
    // start for the next visit.
    m_randomizeFrame = next.length > 0.f && next.fullHash != state.fullHash;
}

void AltAnimationBehaviour::OnStateEnter(Animator&, const StateInfo&, int) {
    m_timer = m_altAnimationTimer.GetRandom();
    m_currentAnimIndex = -1;
}

void AltAnimationBehaviour::OnStateUpdate(Animator& animator, const StateInfo&, int) {
    // An index of 0 or more means that this visit has made its choice; the timer then stops
    // counting until the state is entered again.
    if (m_currentAnimIndex >= 0 || !RunOut(m_timer)) return;
    // The upper bound is exclusive. A count of 3 gives 0, 1 or 2, and a count of 0 still gives
    // index 0.
    m_currentAnimIndex = Random::Range(0, std::max(1, m_numAlternativeAnim));
    animator.SetInt(ALT_ANIMATION_PARAMETER, m_currentAnimIndex);
}

void NumLoopsBehaviour::OnStateEnter(Animator&, const StateInfo&, int) {
    // The added 1 makes the maximum itself a possible draw.
    m_missingLoops = static_cast<float>(Random::Range(m_minLoops, m_maxLoops + 1));
}

void NumLoopsBehaviour::OnStateUpdate(Animator& animator, const StateInfo& state, int) {
    // Normalized time counts whole loops, so 2 loops with an offset of 0.25 end at 1.75. From then
    // on, -1 is written on every update until the state is left.
    if (state.normalizedTime >= m_missingLoops - m_offset) animator.SetInt(ALT_ANIMATION_PARAMETER, -1);
}

void AnimAlternateIdle::OnStateUpdate(Animator& animator, const StateInfo&, int) {
    if (!RunOut(m_timer)) return;
    animator.SetTrigger(m_idleTriggerKey);
    m_timer = m_idleTriggerTime.GetRandom();
}

void AnimAlternateIdleBlendTree::OnStateUpdate(Animator& animator, const StateInfo&, int) {
    if (!RunOut(m_timer)) return;
    // The blend starts at 1 and the timer at 0, so the first update already swaps it to 0.
    m_blend = m_blend > 0.f ? 0.f : 1.f;
    animator.SetFloat(m_idleTriggerKey, m_blend);
    m_timer = m_idleTriggerTime.GetRandom();
}

void AnimRandom::Choose(Animator& animator) {
    Choose(animator, Random::Range(0, 100));
}

void AnimRandom::Choose(Animator& animator, int draw) {
    // Draws 0 to 50 choose A and 51 to 99 choose B. Both flags are written each time, so the
    // earlier choice does not linger.
    animator.SetBool(m_versionATriggerKey, draw < VERSION_A_SHARE);
    animator.SetBool(m_versionBTriggerKey, draw >= VERSION_A_SHARE);
}

void TriggerWithDelayBehaviour::OnStateUpdate(Animator& animator, const StateInfo&, int) {
    if (!RunOut(m_timer)) return;
    animator.SetTrigger(m_trigger);
    m_timer = m_delay.GetRandom();
}

void RandomRotationOnEnable::OnEnable() {
    // Each axis is drawn on its own; equal bounds on an axis fix its angle.
    const Vec3 angles{Random::Range(m_fromAngles.x, m_toAngles.x), Random::Range(m_fromAngles.y, m_toAngles.y),
                      Random::Range(m_fromAngles.z, m_toAngles.z)};
    m_local ? transform().setLocalEuler(angles) : transform().setEuler(angles);
}

void AnimStateSetups::OnStart() {
    const Ptr<Animator> animator = GetComponent<Animator>();
    if (!animator) return;
    for (FlyLoopBehaviour* flying : animator->FindBehaviours<FlyLoopBehaviour>()) {
        flying->setTimeToGlide(m_timeToGlide);
        flying->ResetTimer();
        flying->setAllowGlide(m_allowToGlide);
    }
    for (GlideBehaviour* gliding : animator->FindBehaviours<GlideBehaviour>()) {
        gliding->setGlidingTime(m_glidingTime);
        gliding->ResetTimer();
    }
}

void AnimatorSpeed::OnEnable() {
    // The field is read only here, so a speed changed later reaches the animator at the next
    // enabling.
    if (m_animator) m_animator->SetFloat(SPEED_PARAMETER, speed);
}

}  // namespace game
