/*
 * Runs the ball as two extra states on top of DragonMotion. OnFrame decides when to charge, launch
 * or stop, and ChangeState does the setting up and undoing around each switch. A charge builds an
 * aim in m_direction and records its starting energy, from which the launch derives
 * m_sonicImpulse. From then on each physics step feeds m_sonicImpulse to the body, while steering
 * and CustomBounce turn it together with m_direction. Charging must therefore come before rolling,
 * or the launch speed rests on an old energy level.
 */
#include "game/dragon/special/DragonMotionHedgehog.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioController.h"
#include "engine/base/Time.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/Layers.h"
#include "game/app/InstanceManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/time/RoutineRunner.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/boost/DragonBoostBehaviour.h"
#include "game/dragon/controls/DragonControlPlayer.h"
#include "game/dragon/fx/DragonAnimationEvents.h"
#include "game/dragon/motion/DragonMotionParams.h"
#include "game/dragon/special/DragonHedgehogPowers.h"
#include "game/dragon/special/SpecialDragon.h"
#include "game/fire/DragonBreathBehaviour.h"
#include "game/fx/particles/ParticleManager.h"
#include "game/hud/time/TimeScaleController.h"
#include "game/world/decorations/BreakableBehaviour.h"
#include "game/world/entities/IEntity.h"
#include "game/world/spatial/AreaBounds.h"

namespace game {

DESCRIBE(DragonMotionHedgehog, m_sonicMaxSpeed, m_sonicMinSpeed, m_maxRotationSpeed, m_minRotationSpeed,
         m_cheskStateForResume, m_rotationPivot, m_spinAxis, m_dpadDistance, m_rollUpSound, m_shootSound, m_bounceSound,
         m_fireParticleImpact, m_megaFireParticleImpact, m_sonicControlSpeed)

namespace {

const AnimatorName HEDGEHOG_FORM("HedgehogForm");

void IgnoreHitStops(bool ignore) {
    if (const Ptr<TimeScaleController> time = InstanceManager::timeScaleController()) time->setIgnoreHitStops(ignore);
}

}  // namespace

void DragonMotionHedgehog::OnStart() {
    DragonMotion::OnStart();
    if (m_boost) m_boost->setAlwaysDrain(true);
    // Both rotations start at the pivot's resting pose, which OnAfterFrame returns to once the
    // ball uncurls.
    if (m_rotationPivot) m_idleQuaternion = m_currentQuaternion = m_rotationPivot->localRotation();
    m_powers = GetComponentInChildren<DragonHedgehogPowers>(true).get();
    m_powerLevel = SpecialDragonSetup::Of(m_dragon.get()).powerLevel;
    m_canSpin = false;
    // Once the run has settled, a charge may begin with any energy at all.
    RoutineRunner::DelayedCall({this,
                                [this] {
                                    if (m_boost) m_boost->setEnergyRequiredToBoost(0.f);
                                }},
                               REQUIRED_ENERGY_DELAY, false);
    m_breath = GetComponent<DragonBreathBehaviour>().get();
    // The impact effects become siblings of the dragon, not children, so its own movement does not
    // carry them away from the point of a bounce.
    Transform* parent = transform().parent();
    for (auto [name, instance] : {std::pair{&m_fireParticleImpact, &m_fireParticleImpactInstance},
                                  std::pair{&m_megaFireParticleImpact, &m_megaFireParticleImpactInstance}}) {
        if (const Ptr<ParticleEmitter> particle = ParticleManager::InitLeveledParticle(*name, parent)) {
            if (Scene* scene = object().scene()) particle->object().MoveToScene(*scene);
            *instance = particle.get();
        }
    }
}

float DragonMotionHedgehog::absoluteMaxSpeed() const {
    return std::max(DragonMotion::absoluteMaxSpeed(), m_sonicMaxSpeed);
}

// Refuses while curled up, except during the moment in ChangeState when the flag is lowered.
bool DragonMotionHedgehog::CanIResumeEating() const {
    return !m_cheskStateForResume || (!Charging() && !Rolling());
}

// The base check is skipped for the ball, which handles the space border itself: OnFrame picks the
// state when a roll ends, and OnPhysicsStep applies gravity up there.
void DragonMotionHedgehog::CheckOutterSpace() {
    if (Charging() || Rolling()) return;
    DragonMotion::CheckOutterSpace();
}

// A ball takes the push without a hit animation or a stun. While rolling, the next physics step
// overwrites m_impulse with m_sonicImpulse, so the push does not alter its course.
void DragonMotionHedgehog::AddForce(Vec3 force, bool isDamage) {
    if (m_dragon && m_dragon->IsInvulnerable()) return;
    if (isDamage && !Charging() && !Rolling() && m_animator) m_animator->SetTrigger(DragonMotionParams::ANIM_DAMAGE);
    m_impulse = force;
    if (IsAliveState()) ChangeState(State::Stunned);
}

// With a maximum of 100, a charge begun at 80 and released at 50 gives 0.3. A maximum of zero
// gives 0 instead of a division by zero.
float DragonMotionHedgehog::ChargeFraction() const {
    const float max = m_dragon ? m_dragon->energyMax() : 0.f;
    return max > 0.f ? (m_boostLevelStart - m_dragon->energy()) / max : 0.f;
}

void DragonMotionHedgehog::OnFrame() {
    const float dt = Time::Delta();
    if (Rolling()) {
        const bool tapped = m_controls && (m_controls->actionTap || m_controls->movingTap);
        if (m_dragon && m_dragon->energy() < m_dragon->energyMax() && !tapped) {
            ModifyImpulse();
            // Only a rising ball bounces here. Without the second test, a ball still above the
            // ceiling in the next frame would be reflected upwards again.
            if (position().y > FlightCeiling && m_sonicImpulse.y > 0.f) CustomBounce(position(), Vec3::down);
        } else if (m_insideWater) {
            ChangeState(State::InsideWater);
        } else if (position().y > SpaceStart) {
            StartSpaceMovement();
        } else {
            ChangeState(State::Idle);
        }
    } else if (Charging()) {
        if (m_boost && m_boost->IsBoostActive()) {
            const Vec3 input = m_controls ? m_controls->GetImpulse(1.f) : Vec3::zero;
            if (input != Vec3::zero) m_direction = input;
        } else {
            // ChangeState multiplies this by the launch speed, so it needs unit length first.
            m_direction = m_direction.normalized();
            ChangeState(State::Extra_2);
        }
    }

    const float rate = Charging() ? ARROW_GROWTH : ARROW_SHRINK;
    // At the default length of 500 the arrow grows by 1000 a second and is full after half a
    // second; it shrinks by 5000 a second and is gone in a tenth.
    m_currentDpadDistance = std::clamp(m_currentDpadDistance + m_dpadDistance * dt * rate, 0.f, m_dpadDistance);
    if (m_controls) m_controls->SetArrowDistance(m_currentDpadDistance);

    switch (m_state) {
        case State::Idle:
        case State::Fly:
        case State::Fly_Down:
        case State::InsideWater:
        case State::ExitingWater:
        case State::OuterSpace:
        case State::ExitingSpace:
            if (m_boost && m_boost->IsBoostActive()) ChangeState(State::Extra_1);
            break;
        default: break;
    }
    DragonMotion::OnFrame();
}

void DragonMotionHedgehog::ModifyImpulse() {
    const Vec3 input = m_controls ? m_controls->GetImpulse(1.f) : Vec3::zero;
    if (input == Vec3::zero) return;
    const float t = Time::Delta() * m_sonicControlSpeed;
    m_direction = Vec3::Slerp(m_direction, input, t);
    // The input is scaled to the current speed, so a unit input turns the roll without speeding it
    // up or slowing it down. With no input the function has already returned and the course stays
    // as it was.
    m_sonicImpulse = Vec3::Slerp(m_sonicImpulse, input * m_sonicImpulse.length(), t);
}

void DragonMotionHedgehog::OnPhysicsStep() {
    const float dt = Time::Delta();
    if (Rolling()) {
        // Added to m_sonicImpulse and not to m_impulse, which the next line replaces in each step.
        if (position().y > SpaceStart) m_sonicImpulse += Vec3(0.f, -GRAVITY, 0.f) * m_dragonAirGravityModifier * dt;
        m_impulse = m_sonicImpulse;
        m_externalForce = Vec3::zero;
        SetPhysicsVelocity(m_impulse);
        RotateToDirection(m_direction, false, false);
    } else if (Charging()) {
        // Direction times length is the impulse itself, so this removes a fixed share per step:
        // friction 2 and a step of 0.02 take off 0.4 percent.
        m_impulse -= m_impulse.normalized() * m_dragonFricction * m_impulse.length() * dt * 0.1f;
        ApplyExternalForce();
        if (m_impulse.length() > m_sonicMaxSpeed) m_impulse = m_impulse.normalized() * m_sonicMaxSpeed;
        SetPhysicsVelocity(m_impulse);
        RotateToDirection(m_direction, false, false);
    }
    DragonMotion::OnPhysicsStep();
}

void DragonMotionHedgehog::OnAfterFrame() {
    DragonMotion::OnAfterFrame();
    const float dt = Time::Delta();
    // The spin speed follows the energy spent only while charging; a roll keeps the last value
    // reached. Between 360 and 1080, half the energy spent gives 720.
    if (Charging()) {
        const float max = m_dragon ? m_dragon->energyMax() : 0.f;
        // Clamped because energy above the starting level would make the share negative.
        const float spent = max > 0.f ? Math::Clamp01((m_boostLevelStart - m_dragon->energy()) / max) : 0.f;
        m_currentRotationSpeed = Math::Lerp(m_minRotationSpeed, m_maxRotationSpeed, spent);
    }
    if (Charging() || Rolling()) {
        m_currentQuaternion = m_currentQuaternion * Quat::AngleAxis(m_currentRotationSpeed * dt, m_spinAxis);
    } else {
        m_currentRotationSpeed = 0.f;
        m_currentQuaternion = Quat::Lerp(m_currentQuaternion, m_idleQuaternion, dt * PIVOT_RETURN_RATE);
    }
    if (m_rotationPivot) m_rotationPivot->setLocalRotation(m_currentQuaternion);
}

// Work for leaving a ball state comes before the base call, while m_state still holds the old
// state, and work for entering comes after it. Asking for the current state does nothing, so a
// charge's starting energy is not recorded twice.
void DragonMotionHedgehog::ChangeState(State next) {
    if (next == m_state) return;
    const bool ball = Charging() || Rolling();
    if (next == State::Stunned && ball) return;

    // Going from charge to roll also passes through here; the Extra_2 branch below then sets the
    // form, eating, hit animation and hit stops for the ball again.
    if (ball) {
        // Replaces the full-energy requirement set on entering the ball with the dragon's own
        // share: a maximum of 200 and a share of 0.1 give 20.
        if (m_boost && m_dragon && m_dragon->data())
            m_boost->setEnergyRequiredToBoost(m_dragon->energyMax() * m_dragon->data()->energyRequiredToBoost());
        if (m_animationEventController) m_animationEventController->setAllowHitAnimation(true);
        // m_state is still a ball state here, so CanIResumeEating would refuse; the flag lifts
        // that for this one call.
        m_cheskStateForResume = false;
        if (m_dragon) m_dragon->TryResumeEating();
        m_cheskStateForResume = true;
        SetAnimatorBool(HEDGEHOG_FORM, false);
        // From level 2 the dragon drops its rolling speed on uncurling; below that the impulse is
        // left as it is here.
        if (Rolling() && m_powerLevel >= 2) m_impulse = Vec3::zero;
        IgnoreHitStops(false);
    }

    DragonMotion::ChangeState(next);

    const std::string* sound = nullptr;
    if (next == State::Extra_2) {
        if (m_boost && m_dragon) m_boost->setEnergyRequiredToBoost(m_dragon->energyMax());
        const float charge = ChargeFraction();
        if (charge > SPIKES_MIN_CHARGE && m_powerLevel > 1 && m_powers) m_powers->setShootLevel2Spikes(true);
        // With speeds of 10 and 20, a charge of 0.3 launches at 13.
        m_sonicImpulse = m_direction * Math::Lerp(m_sonicMinSpeed, m_sonicMaxSpeed, charge);
        if (m_animationEventController) m_animationEventController->setAllowHitAnimation(false);
        SetAnimatorBool(HEDGEHOG_FORM, true);
        if (m_dragon) m_dragon->PauseEating();
        sound = &m_shootSound;
    } else if (next == State::Extra_1) {
        if (m_boost && m_dragon) m_boost->setEnergyRequiredToBoost(m_dragon->energyMax());
        m_boostLevelStart = m_dragon ? m_dragon->energy() : 0.f;
        if (m_animationEventController) m_animationEventController->setAllowHitAnimation(false);
        if (m_dragon) m_dragon->PauseEating();
        SetAnimatorBool(HEDGEHOG_FORM, true);
        sound = &m_rollUpSound;
    }
    if (sound) {
        PlaySound(*sound);
        IgnoreHitStops(true);
    }
}

void DragonMotionHedgehog::PlaySound(const std::string& sound) {
    if (!sound.empty()) AudioController::Play(sound, transform());
}

void DragonMotionHedgehog::CustomBounce(Vec3 at, Vec3 normal) {
    if (m_breath && m_breath->IsFuryOn()) {
        const bool mega = m_breath->type() == BreathType::Mega;
        if (m_breath->type() == BreathType::Standard || mega) {
            if (const Ref<ParticleEmitter>& impact =
                    mega ? m_megaFireParticleImpactInstance : m_fireParticleImpactInstance) {
                impact->object().SetActive(true);
                impact->transform().setPosition(at);
                impact->Play();
            }
        }
    }
    PlaySound(m_bounceSound);
    m_direction = Vec3::Reflect(m_direction, normal).normalized();
    // The speed survives the bounce up to the maximum, which trims what gravity above SpaceStart
    // may have added.
    m_sonicImpulse = m_direction * std::min(m_sonicImpulse.length(), m_sonicMaxSpeed);
    // Updated at once so that OnHedgehogCollision, which tests m_impulse, sees the ball already
    // leaving when another contact arrives before the next physics step.
    m_impulse = m_sonicImpulse;
    Messenger::Broadcast<MessengerEvents::SCORE_MULTIPLIER_FORCE_UP>();
}

void DragonMotionHedgehog::OnHedgehogCollision(Collider& collider, Vec3 normal, Vec3 point) {
    // Only motion into the surface counts. Falling at (0, -5, 0) onto an upward normal gives -5
    // and bounces; afterwards (0, 5, 0) gives 5 and is ignored, so a lasting contact does not flip
    // the ball back.
    if (!Rolling() || Vec3::Dot(normal, m_impulse) >= 0.f) return;
    static const int obstacle = Layers::Find("Obstacle");
    if (collider.object().layer() == obstacle) {
        const Ptr<BreakableBehaviour> breakable = collider.object().GetComponentInParents<BreakableBehaviour>();
        // An obstacle the dragon's tier can break does not deflect the ball; one without a
        // BreakableBehaviour, or marked as an unbreakable blocker, does.
        const bool breaks = breakable && !breakable->unbreakableBlocker() && m_dragon &&
                            m_dragon->GetTierWhenBreaking() >= breakable->tierWithTurboBreak();
        if (!breaks) CustomBounce(point, normal);
        return;
    }
    // Entities do not deflect the ball here; mines get their bounce in OnTriggerEnter.
    if (collider.object().GetComponentInParents<IEntity>()) return;
    CustomBounce(point, normal);
}

void DragonMotionHedgehog::CustomOnCollisionEnter(Collider& collider, Vec3 normal, Vec3 point) {
    DragonMotion::CustomOnCollisionEnter(collider, normal, point);
    OnHedgehogCollision(collider, normal, point);
}

// Catches a ball steered back into a wall it is still touching, where no new enter event comes.
// Only the first contact is used.
void DragonMotionHedgehog::OnCollisionStay(const Collision& collision) {
    DragonMotion::OnCollisionStay(collision);
    if (!collision.collider || collision.contacts.empty()) return;
    OnHedgehogCollision(*collision.collider, collision.contacts[0].normal, collision.contacts[0].point);
}

void DragonMotionHedgehog::OnTriggerEnter(Collider& other) {
    static const int mines = Layers::Find("Mines");
    if (Rolling() && m_powerLevel >= 1 && other.object().layer() == mines) {
        const Ptr<RigidBody> body = other.body();
        const Ptr<IEntity> entity = body ? body->GetComponent<IEntity>() : nullptr;
        if (entity && entity->HasTag(EntityTag::Mine)) {
            // A trigger supplies no contact normal, so the line from the mine to the ball serves
            // as one: ball at (4, 0, 0) and mine at (2, 0, 0) give (1, 0, 0).
            const Vec3 d = position() - body->transform().position();
            CustomBounce(position() + d * 0.5f, d.normalized());
        }
    }
    DragonMotion::OnTriggerEnter(other);
}

}  // namespace game
