/*
 * Alternates flapping and gliding through one animator flag: FlyLoopBehaviour raises it when its
 * countdown ends, and GlideBehaviour lowers it after its own, restarting the loop's countdown
 * first.
 */
#include "game/dragon/motion/FlyLoopBehaviour.h"

#include "engine/animation/Animator.h"
#include "engine/reflect/Describe.h"

namespace game {

namespace {
constexpr AnimatorName ANIM_GLIDE = "glide";
}

DESCRIBE(FlyLoopBehaviour, m_timeToGlide, m_allowGlide)
DESCRIBE(GlideBehaviour, m_glidingTime)

void FlyLoopBehaviour::OnStateUpdate(Animator& animator, const StateInfo&, int) {
    // While gliding is forbidden the countdown stands still, and it resumes from there once
    // allowed.
    if (!m_allowGlide) return;
    m_timer -= Time::Delta();
    if (m_timer > 0.f) return;
    animator.SetBool(ANIM_GLIDE, true);
    ResetTimer();
}

void GlideBehaviour::OnStateEnter(Animator& animator, const StateInfo&, int) {
    if (!m_flyLoopBehaviour) m_flyLoopBehaviour = animator.FindBehaviour<FlyLoopBehaviour>();
    ResetTimer();
}

void GlideBehaviour::OnStateUpdate(Animator& animator, const StateInfo&, int) {
    m_timer -= Time::Delta();
    if (m_timer > 0.f) return;
    if (m_flyLoopBehaviour) m_flyLoopBehaviour->ResetTimer();
    animator.SetBool(ANIM_GLIDE, false);
}

}  // namespace game
