/*
 * Runs a contact strike from touch to cooldown. A lasting collision picks the target, triggers the
 * animation and switches the motion off; OnAttack then hits whatever target is still held, and
 * OnFrame waits for the animation to end before it gives the motion back and starts the delay.
 */
#include "game/dragon/attack/DragonAttackBehaviour.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Collision.h"
#include "engine/reflect/Describe.h"
#include "game/dragon/motion/DragonMotion.h"
#include "game/world/entities/EntityOld.h"

namespace game {

namespace {
constexpr AnimatorName ANIM_ATTACK = "attack";
constexpr AnimatorName ANIM_FLY = "fly";
constexpr AnimatorName STATE_IDLE = "BaseLayer.idle";
}  // namespace

DESCRIBE(DragonAttackBehaviour, m_attackDelay, OnAttack)
DESCRIBE(DragonSmashingBall)

DragonAttackBehaviour::~DragonAttackBehaviour() = default;

void DragonAttackBehaviour::OnStart() {
    if (const Ptr<Transform> view = transform().Find("view")) m_animator = view->GetComponent<Animator>();
    m_motion = GetComponent<DragonMotion>();
    m_target = nullptr;
    m_attackTimer = 0.f;
}

void DragonAttackBehaviour::OnCollisionStay(const Collision& collision) {
    // Stay is reported for as long as contact lasts, so a target still touching after the delay is
    // struck again.
    if (m_attackTimer > 0.f || m_isAttacking || !enabled()) return;
    m_target = collision.object().GetComponent<HittableBehaviour>();
    if (!m_target) return;
    if (m_animator) m_animator->SetTrigger(ANIM_ATTACK);
    m_isAttacking = true;
    if (m_motion) m_motion->setEnabled(false);
}

void DragonAttackBehaviour::OnCollisionExit(const Collision& collision) {
    // Leaving before the strike's moment drops the target, so OnAttack hits nothing.
    if (m_target && &m_target->object() == &collision.object()) m_target = nullptr;
}

void DragonAttackBehaviour::OnAttack() {
    if (m_target) m_target->OnHit(1.f);
}

void DragonAttackBehaviour::OnFrame() {
    if (!m_isAttacking) {
        m_attackTimer = std::max(0.f, m_attackTimer - Time::Delta());
        return;
    }
    // Without an animator the strike ends on the next frame, so the motion does not stay off.
    const bool over = !m_animator || m_animator->CurrentState(0).Is(STATE_IDLE) || m_animator->GetBool(ANIM_FLY);
    if (!over) return;
    m_isAttacking = false;
    if (m_motion) m_motion->setEnabled(true);
    m_attackTimer = m_attackDelay;
}

}  // namespace game
