/*
 * Drives a creature's animator straight from its body's calls, a lighter counterpart of
 * ViewControl without its sounds, materials or effects. Most calls write to the animator at once;
 * the navigation direction is stored as a wish that CustomUpdate moves towards. While a panic
 * lasts, movement, fear and attack calls are ignored.
 */
#include "game/world/views/ViewControlBg.h"

#include "engine/animation/Animator.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "game/core/constants/AnimParams.h"

namespace game {

namespace {

namespace AnimParams = GameConstants::AnimParams;

constexpr float MIN_RATE = 0.5f;
constexpr float MAX_RATE = 1.5f;
constexpr float LEAN_SPEED = 3.f;

}  // namespace

DESCRIBE(ViewControlBg, m_walkSpeed, m_runSpeed, m_hasNavigationLayer, m_hasRotationLayer, m_animA, m_animB, m_animC)

void ViewControlBg::OnCreate() {
    // The methods below use the animator without a null test, so the model must carry one.
    m_animator = GetComponentInChildren<Animator>(true);
}

void ViewControlBg::Spawn(ISpawner*) {
    m_scared = m_panic = m_attack = false;
    m_animator->setSpeed(1.f);
}

void ViewControlBg::CustomUpdate() {
    // Time is scaled up to speed the lean: a frame of 0.02 seconds counts as 0.06.
    if (m_hasNavigationLayer) m_direction.Advance(*m_animator, LEAN_SPEED * Time::Delta());
}

void ViewControlBg::NavigationLayer(Vec3 direction) {
    if (!m_hasNavigationLayer) return;
    const Vec3 local = transform().InverseTransformDirection(direction);
    // The sideways part comes from the local z axis, negated, where ViewControl takes it from x.
    m_direction.Want(-local.z, local.y);
}

void ViewControlBg::RotationLayer(Quat current, Quat target) {
    if (m_hasRotationLayer) ShowTurn(*m_animator, current, target);
}

void ViewControlBg::Aim(float blend) {
    m_animator->SetFloat(AnimParams::AIM, blend);
}

void ViewControlBg::Move(float speed) {
    if (m_panic) return;
    const bool moving = speed > Gait::STANDING_SPEED;
    const Gait gait = moving ? Gait::For(speed, m_walkSpeed, m_runSpeed, MIN_RATE, MAX_RATE) : Gait();
    if (moving) m_animator->SetFloat(AnimParams::SPEED, gait.blend);
    m_animator->SetBool(AnimParams::MOVE, moving);
    // The rate takes effect at once, with no easing; standing still uses that of a default Gait.
    m_animator->setSpeed(gait.rate);
}

void ViewControlBg::Scared(bool scared) {
    // The panic test comes first, so during a panic the exchange does not run and m_scared still
    // matches the animator.
    if (!m_panic && std::exchange(m_scared, scared) != scared) m_animator->SetBool(AnimParams::SCARED, scared);
}

void ViewControlBg::Panic(bool panic, bool burning) {
    if (std::exchange(m_panic, panic) == panic) return;
    if (burning) {
        // Speed 0 holds the current pose, and HOLDED is not touched.
        m_animator->setSpeed(0.f);
    } else {
        m_animator->SetBool(AnimParams::HOLDED, panic);
    }
}

void ViewControlBg::SetAttacking(bool attacking) {
    if (!m_panic && std::exchange(m_attack, attacking) != attacking) m_animator->SetBool(AnimParams::ATTACK, attacking);
}

void ViewControlBg::SpecialAnimation(SpecialAnims anim, bool value) {
    m_animator->SetBool(anim == SpecialAnims::A ? m_animA : anim == SpecialAnims::B ? m_animB : m_animC, value);
}

void ViewControlBg::Burn() {
    m_animator->setEnabled(false);
}

}  // namespace game
