/*
 * Turns what a creature's body reports into animator parameters, playback speed and sounds. Some
 * calls write to the animator at once; others, such as Move and the swimming flags, leave state
 * behind that UpdateAnimator passes on with the next CustomUpdate. Many setters compare with a
 * stored flag and act on a change alone, so the flags and the animator must be reset together, as
 * Spawn does through ResetAnimation. Attack sounds run the other way: the animation relay and the
 * animator's states call hooks that subclasses may override.
 */
#include "game/world/views/ViewControl.h"

#include "engine/animation/Animator.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "game/core/constants/AnimParams.h"
#include "game/fx/animation/StateSignals.h"
#include "game/world/entities/Entity.h"
#include "game/world/views/PreyAnimationEvents.h"

namespace game {

namespace {

namespace AnimParams = GameConstants::AnimParams;

constexpr int ATTACK_HASH = Animator::Hash("Attack");
// A floor on the slowing by frost, so that even a fully frozen creature keeps a quarter of its
// playback speed.
constexpr float SLOWEST_FROZEN_RATE = 0.25f;
constexpr float RATE_EASING = 2.f;  // per second

}  // namespace

DESCRIBE(IViewControl)
DESCRIBE(ViewControl, m_isPlaceHolder, m_walkSpeed, m_runSpeed, m_minPlaybakSpeed, m_maxPlaybakSpeed,
         m_onBoostMaxPlaybackSpeed, m_hasNavigationLayer, m_hasRotationLayer, m_useMoveAnimInLove, m_animA, m_animB,
         m_animC, m_materialChangeExceptions, m_skins, m_showDamageFeedback, m_damageColor, m_damageTime,
         m_useFreezeParticle, m_freezeParticleScale, m_exclamationTransform, m_speedToWaterSplash,
         m_waterSplashParticle, m_corpseAsset, m_onEatenParticle, m_onEatenFrozenParticle, m_firePoints, m_burnParticle,
         m_explosionParticles, m_explodeWhenBurned, m_stunParticle, m_stunAnchor, m_inLoveParticle, m_onEatenAudio,
         m_onBurnAudio, m_onExplosionAudio, m_onAttackAudio, m_onAttackDealDamageAudio, m_onScaredAudio, m_onPanicAudio,
         m_idleAudio)

void ViewControl::GetReferences() {
    m_entity = GetComponent<Entity>();
    m_animEvents = GetComponentInChildren<PreyAnimationEvents>(true);
    // The component may sit on the view itself or above it. Without a view, or without an animator
    // on it, m_animator stays null, and the methods that use it test for that.
    const SceneObject* view = name() == "view" ? &object() : object().FindDescendant("view").get();
    m_animator = view ? view->GetComponent<Animator>() : nullptr;
}

void ViewControl::OnCreate() {
    GetReferences();
    if (m_animEvents) {
        m_animEvents->onAttackStart.Add({this, &ViewControl::animEventsOnAttackStart});
        m_animEvents->onAttackEnd.Add({this, &ViewControl::animEventsOnAttackEnd});
        m_animEvents->onAttackDealDamage.Add({this, &ViewControl::animEventsOnAttackDealDamage});
        m_animEvents->onHitEnd.Add({this, &ViewControl::OnHitAnimEnd});
    }
    TakeMaterials();
    CreateEffectPools();
    // The handler ignores the event's type and data and just calls RefreshMaterialType.
    Broadcaster::AddListener(BroadcastEventType::FURY_RUSH_TOGGLED, this);
}

void ViewControl::OnStart() {
    if (!m_animator) return;
    // The attack hooks can be reached from here as well as from the relay in OnCreate, so an
    // override must cope with either source.
    for (StartEndMachineBehaviour* behaviour : m_animator->FindBehaviours<StartEndMachineBehaviour>()) {
        behaviour->onStart.Add({this, [this](int state) {
                                    if (state == ATTACK_HASH) animEventsOnAttackStart();
                                }});
        behaviour->onEnd.Add({this, [this](int state) {
                                  if (state == ATTACK_HASH) animEventsOnAttackEnd();
                              }});
    }
}

void ViewControl::Spawn(ISpawner* spawner) {
    ResetAnimation();
    m_isExclamationMarkOn = false;
    m_freezingLevel = 0.f;
    if (m_entity) {
        m_idleSound.Play(m_idleAudio, transform());
        // Kinds that are always golden are so whatever their spawner rolled.
        if (spawner && !m_entity->isGolden() && m_entity->goldenChance() >= 1.f)
            m_entity->SetGolden(EntityGoldMode::Gold);
    }
    // This comes after the golden roll above, so that the look is worked out from the entity's
    // final state.
    SetMaterialType(WantedLook());
    EndDamageFlash();
}

// Clears the flags and the animator's parameters as a pair. If a flag alone were cleared, a later
// Scared(false) would see no change and return, leaving the animator scared.
void ViewControl::ResetAnimation() {
    m_scared = m_panic = m_upsideDown = m_falling = m_jumping = m_attack = m_swim = m_inSpace = m_moving = false;
    m_boost = m_attackingTarget = m_hitAnimOn = m_inLove = m_bubbled = false;
    m_specialAnimations = {};
    m_aim = 0.f;
    m_disableAnimatorTimer = 0.f;
    m_animatorSpeed = 1.f;
    if (!m_animator) return;

    using namespace AnimParams;
    for (const int parameter :
         {SCARED, HOLDED, UPSIDE_DOWN, FALLING, JUMP, ATTACK, MELEE, RANGED, SWIM, FLY_DOWN, MOVE, EAT}) {
        m_animator->SetBool(parameter, false);
    }
    for (const std::string* parameter : {&m_animA, &m_animB, &m_animC}) m_animator->SetBool(*parameter, false);
    m_animator->setEnabled(true);
    m_animator->setSpeed(1.f);
}

void ViewControl::CustomUpdate() {
    if (m_animator) UpdateAnimator();
    UpdateDamageFlash();
}

void ViewControl::UpdateAnimator() {
    Animator& animator = *m_animator;
    // A running timer lets the animator play on until it elapses and then switches it off; zero
    // means no switch-off is pending. ResetAnimation enables the animator again.
    if (m_disableAnimatorTimer > 0.f) {
        m_disableAnimatorTimer -= Time::Delta();
        if (m_disableAnimatorTimer <= 0.f) animator.setEnabled(false);
    }
    // A bubbled creature gets no new speed or parameters, so its animator carries on with the last
    // ones.
    if (!animator.enabled() || m_bubbled) return;

    // At freezing level 0.5 the speed is halved; at 0.9 the remaining 0.1 is below the floor, so
    // 0.25 is used.
    animator.setSpeed(m_animatorSpeed * std::max(SLOWEST_FROZEN_RATE, 1.f - m_freezingLevel));
    if (m_hasNavigationLayer) m_direction.Advance(animator, Time::Delta());
    if (m_inLove && m_useMoveAnimInLove) m_moving = true;
    animator.SetBool(AnimParams::SWIM, m_swim);
    animator.SetBool(AnimParams::FLY_DOWN, m_inSpace);
    // Swimming wins over moving: a creature that swims forward has SWIM set and MOVE cleared.
    animator.SetBool(AnimParams::MOVE, m_moving && !m_swim);
}

void ViewControl::SetParameter(AnimatorName name, bool value) {
    if (m_animator) m_animator->SetBool(name, value);
}

// Sets the gait blend at once but eases the playback speed, which UpdateAnimator applies. The
// moving flag also waits for UpdateAnimator.
void ViewControl::Move(float speed) {
    if (!m_animator) return;
    if (m_panic || m_falling) {
        m_animatorSpeed = 1.f;
        return;
    }
    float rate = 1.f;
    m_moving = speed > Gait::STANDING_SPEED;
    if (m_moving) {
        const Gait gait = Gait::For(speed, m_walkSpeed, m_runSpeed, m_minPlaybakSpeed, m_maxPlaybakSpeed);
        // A boosted creature of this kind plays at the top rate whatever its real speed; the blend
        // still follows the gait.
        rate = m_boost && m_onBoostMaxPlaybackSpeed ? m_maxPlaybakSpeed : gait.rate;
        m_animator->SetFloat(AnimParams::SPEED, gait.blend);
    }
    // In a frame of 0.02 seconds this closes 4 percent of the gap, so going from 1 towards 1.5
    // gives 1.02.
    m_animatorSpeed = Math::Lerp(m_animatorSpeed, rate, RATE_EASING * Time::Delta());
}

void ViewControl::Boost(bool boost) {
    // A request made during a panic is dropped, not kept for later.
    if (!m_panic) m_boost = boost;
}

void ViewControl::NavigationLayer(Vec3 direction) {
    if (!m_hasNavigationLayer) return;
    const Vec3 local = transform().InverseTransformDirection(direction);
    m_direction.Want(local.x, local.y);
}

void ViewControl::RotationLayer(Quat current, Quat target) {
    if (m_hasRotationLayer && m_animator) ShowTurn(*m_animator, current, target);
}

void ViewControl::Aim(float blend) {
    m_aim = blend;
    if (m_animator) m_animator->SetFloat(AnimParams::AIM, blend);
}

void ViewControl::Height(float height) {
    if (m_animator) m_animator->SetFloat(AnimParams::HEIGHT, height);
}

void ViewControl::Scared(bool scared) {
    if (m_panic || m_scared == scared) return;
    m_scared = scared;
    if (scared) {
        m_scaredSound.Play(m_onScaredAudio, transform());
    } else {
        m_scaredSound.Release();
    }
    SetParameter(AnimParams::SCARED, scared);
}

// A burning creature is stopped in its pose: playback speed goes to 0, while the panic sound and
// the HOLDED parameter are left alone.
void ViewControl::Panic(bool panic, bool burning) {
    if (m_panic == panic) return;
    m_panic = panic;
    if (burning) {
        m_animatorSpeed = 0.f;
        return;
    }
    if (panic) {
        m_panicSound.Play(m_onPanicAudio, transform());
    } else {
        m_panicSound.Release();
    }
    SetParameter(AnimParams::HOLDED, panic);
}

void ViewControl::UpsideDown(bool value) {
    // The exchange stores the new value and yields the old one, so the animator is written on a
    // change only.
    if (std::exchange(m_upsideDown, value) != value) SetParameter(AnimParams::UPSIDE_DOWN, value);
}

void ViewControl::Falling(bool value) {
    if (std::exchange(m_falling, value) == value) return;
    m_animatorSpeed = 1.f;
    SetParameter(AnimParams::FALLING, value);
}

void ViewControl::Jumping(bool value) {
    if (std::exchange(m_jumping, value) == value) return;
    m_animatorSpeed = 1.f;
    SetParameter(AnimParams::JUMP, value);
}

void ViewControl::JumpDown(bool value) {
    SetParameter("jump_down", value);
}

void ViewControl::Attack(bool melee, bool ranged) {
    // An attack in progress must be ended by StopAttack before another can start; until then
    // canAttack is false and a new choice of melee or ranged is ignored.
    if (m_panic || m_attack) return;
    m_attack = true;
    SetParameter(AnimParams::ATTACK, true);
    SetParameter(AnimParams::MELEE, melee);
    SetParameter(AnimParams::RANGED, ranged);
}

void ViewControl::StopAttack() {
    if (m_panic || !m_attack) return;
    m_attack = false;
    for (const int parameter : {AnimParams::ATTACK, AnimParams::MELEE, AnimParams::RANGED})
        SetParameter(parameter, false);
}

void ViewControl::Hit() {
    m_hitAnimOn = true;
    if (m_animator) m_animator->SetTrigger(AnimParams::HIT);
    StartDamageFlash();
}

void ViewControl::Impact() {
    if (m_animator) m_animator->SetTrigger(AnimParams::IMPACT);
    StartDamageFlash();
}

void ViewControl::StartAttackTarget() {
    m_attackingTarget = true;
    StartEating();
}

void ViewControl::StopAttackTarget() {
    // The flag has to drop first, because StopEating leaves the EAT parameter on while a target is
    // under attack.
    m_attackingTarget = false;
    StopEating();
}

void ViewControl::StartEating() {
    SetParameter(AnimParams::EAT, true);
}

void ViewControl::StopEating() {
    if (!m_attackingTarget) SetParameter(AnimParams::EAT, false);
}

const std::string& ViewControl::SpecialParameter(SpecialAnims anim) const {
    return anim == SpecialAnims::A ? m_animA : anim == SpecialAnims::B ? m_animB : m_animC;
}

void ViewControl::SpecialAnimation(SpecialAnims anim, bool value) {
    // The flag array has three entries, and at() throws for a value outside them before any
    // parameter is touched. Repeating the current value does nothing, so each enter or exit hook
    // runs once per change.
    if (std::exchange(m_specialAnimations.at(static_cast<size_t>(anim)), value) == value) return;
    SetParameter(SpecialParameter(anim), value);
    if (value) {
        OnSpecialAnimationEnter(anim);
    } else {
        OnSpecialAnimationExit(anim);
    }
}

// Runs on destruction through OnDestroy. A subclass with sounds of its own extends it and calls
// this version too.
void ViewControl::RemoveAudios() {
    m_idleSound.Stop();
    for (AttachedSound* sound : {&m_attackSound, &m_dealDamageSound, &m_eatenSound, &m_scaredSound, &m_panicSound})
        sound->Release();
}

}  // namespace game
