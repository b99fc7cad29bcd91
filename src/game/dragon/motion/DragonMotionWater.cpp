// Swimming, outer space, and the movement of a dead body.
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/dragon/boost/DragonBoostBehaviour.h"
#include "game/dragon/controls/DragonControlPlayer.h"
#include "game/dragon/fx/DragonAnimationEvents.h"
#include "game/dragon/fx/DragonParticleController.h"
#include "game/dragon/fx/DragonTint.h"
#include "game/dragon/motion/DragonMotion.h"
#include "game/dragon/motion/DragonMotionParams.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"

namespace game {

using namespace DragonMotionParams;

// Water

void DragonMotion::StartWaterMovement(Collider& water) {
    // Until EndWaterMovement clears the flag, further calls do nothing, so one entry doubles the
    // impulse and broadcasts the toggle once.
    if (m_waterMovement) return;
    m_waterDeepLimit = false;
    m_waterMovement = true;
    const bool splash = m_particleController && m_particleController->OnEnterWater(&water);
    if (m_animationEventController) m_animationEventController->OnInsideWater(splash);
    if (CanChangeStateToInsideWater()) {
        // A falling entry doubles the whole impulse, sideways speed included: (4, -3) becomes (8,
        // -6). It goes to the body at once because UpdateWaterMovement starts from the body's
        // velocity.
        if (m_impulse.y < 0.f) {
            m_impulse *= 2.f;
            SetPhysicsVelocity(m_impulse);
        }
        ChangeState(State::InsideWater);
    }
    Messenger::Broadcast<MessengerEvents::UNDERWATER_TOGGLED>(true);
    if (m_dragonMaterials) m_dragonMaterials->SetScaleZ(true);
}

void DragonMotion::EndWaterMovement(Collider& water) {
    if (!m_waterMovement) return;
    m_waterMovement = false;
    SetAnimatorBool(ANIM_BOOST, m_boost && m_boost->IsBoostActive());
    const bool splash = m_particleController && m_particleController->OnExitWater(&water);
    if (m_animationEventController) m_animationEventController->OnExitWater(splash);
    if (CanChangeStateToExitWater()) ChangeState(State::ExitingWater);
    Messenger::Broadcast<MessengerEvents::UNDERWATER_TOGGLED>(false);
    if (m_dragonMaterials) m_dragonMaterials->SetScaleZ(false);
}

void DragonMotion::UpdateWaterMovement(float dt) {
    Vec3 input = m_controls ? m_controls->GetImpulse(1.f) : Vec3::zero;
    if (input.y < 0.f) input.y *= m_inverseGravityWater;

    const float buoyancy = GRAVITY * m_dragonWaterGravityModifier * WATER_BUOYANCY;
    const float thrust = m_dragonForce * GetTargetForceMultiplier(true) / m_dragonMass;
    const Vec3 acceleration = Vec3(0.f, buoyancy, 0.f) + input * thrust * m_accWaterFactor;
    if (m_rbody) m_impulse = m_rbody->velocity();
    ApplyDrag(acceleration, dt);

    m_direction = Vec3::Lerp(m_direction, m_impulse.normalized(), dt * WATER_DIRECTION_BLEND);
    RotateToDirection(m_direction, false, false);

    if (!m_canMoveInsideWater) {
        // Weakens downward steering only. At 0.28 a second, a power of 1 takes about 3.4 seconds
        // to reach the floor of 0.05.
        m_inverseGravityWater = std::max(DIVING_POWER_FLOOR, m_inverseGravityWater - DIVING_POWER_DECAY * dt);
        // True once the weakened dive no longer beats buoyancy plus vertical speed: with buoyancy
        // 30 and a speed of -5, it must drop below 25. The flag is set before the checks that
        // follow, so the trigger gets one chance until StartWaterMovement clears it.
        if (!m_waterDeepLimit && m_accWaterFactor * m_inverseGravityWater * thrust < buoyancy + m_impulse.y) {
            m_waterDeepLimit = true;
            if (m_particleController && m_particleController->ShouldShowDeepLimitParticles() && m_animator)
                m_animator->SetTrigger(ANIM_NO_AIR);
        }
    }
    ApplyExternalForce();
    SetPhysicsVelocity(m_impulse);
}

// Outer space

void DragonMotion::StartSpaceMovement() {
    if (m_animationEventController) m_animationEventController->OnEnterOuterSpace();
    if (m_state != State::Latching) {
        const float top = absoluteMaxSpeed();
        // Keeps the heading but resets the speed of a slow entry: with a top speed of 20, anything
        // under 15 becomes 20 times the enter multiplier.
        if (m_impulse.length() < SPACE_ENTRY_MIN_SPEED * top)
            m_impulse = m_impulse.normalized() * (top * m_dragonAirEnterSpeedMultiplier);
        ChangeState(State::OuterSpace);
    }
    if (const Ptr<UserProfile> profile = UsersManager::currentUser()) {
        if (profile->IsTutorialStepCompleted(TutorialStep::BOOST) &&
            !profile->IsTutorialStepCompleted(TutorialStep::BOOST_SPACE)) {
            Messenger::Broadcast<MessengerEvents::BOOST_SPACE>();
            profile->SetTutorialStepCompleted(TutorialStep::BOOST_SPACE);
        }
    }
}

void DragonMotion::EndSpaceMovement() {
    if (m_animationEventController) m_animationEventController->OnExitOuterSpace();
    if (m_state != State::Latching) ChangeState(State::ExitingSpace);
}

// Unlike in water, the velocity is not read back from the body: m_impulse carries over between
// steps, and SpaceCollision bends it on contact.
void DragonMotion::UpdateSpaceMovement(float dt) {
    Vec3 input = m_controls ? m_controls->GetImpulse(1.f) : Vec3::zero;
    const bool boosting = m_boost && m_boost->IsBoostActive();
    // Records where the boost began, since the push below fades with the height gained from there.
    if (boosting && !m_startingParabolic) {
        m_startingParabolic = true;
        m_startParabolicPosition = position();
    } else if (!boosting) {
        m_startingParabolic = false;
    }
    // Refreshed on steps with steering, boosting or not, so after release the last steered
    // direction still drives the thrust and the boost.
    if (m_controls && m_controls->moving) {
        m_directionWhenBoostPressed = input;
    } else {
        input = m_directionWhenBoostPressed;
    }

    const float y = position().y;
    const float top = absoluteMaxSpeed();
    // Past this speed a dragon that is not boosting loses gravity altogether, so the fall stops
    // gaining from it. m_direction is still the previous step's here.
    const bool freeFalling = m_lastSpeed > top * m_dragonAirFreeFallMultiplier && m_direction.y < 0.f;
    Vec3 gravity(0.f, -GRAVITY * m_dragonAirGravityModifier, 0.f);
    if (!boosting) {
        // The pull grows with height: 10 units above SpaceStart, a multiplier of 0.1 adds one more
        // GRAVITY.
        if (y > SpaceStart) gravity.y -= GRAVITY * (y - SpaceStart) * m_dragonAirExpMultiplier;
        if (freeFalling) gravity = Vec3::zero;
    }
    // Flattened only after m_directionWhenBoostPressed has taken the full input, so vertical
    // steering acts through the boost push alone.
    input.y = 0.f;
    const Vec3 acceleration = gravity + input * m_dragonForce * GetTargetForceMultiplier(true) / m_dragonMass;
    // Friction is proportional to horizontal speed and leaves the vertical alone: at speed 6,
    // friction 0.5 and dt 0.02 it takes off 0.06.
    const Vec3 horizontal(m_impulse.x, 0.f, m_impulse.z);
    m_impulse += acceleration * dt - horizontal.normalized() * m_dragonFricction * horizontal.length() * dt;

    if (boosting) {
        const float rise = y - m_startParabolicPosition.y;
        const Vec3 push = m_directionWhenBoostPressed * m_dragonAirBoostForce;
        // The push fades with the climb, to a quarter at a rise of 4. Dividing by a rise under 1
        // would magnify the push, and a negative one would reverse it.
        if (rise >= 1.f) {
            m_impulse += push / rise;
        } else if (m_directionWhenBoostPressed.y > 0.f) {
            m_impulse += push;
        } else {
            m_impulse += push * m_dragonAirBoostFallMultiplier * dt;
        }
    }

    m_direction = m_impulse.normalized();
    RotateToDirection(m_direction, false, freeFalling && m_canSpin);
    ApplyExternalForce();

    const float ceilingStart = FlightCeiling - CEILING_ZONE;
    if (y > ceilingStart) {
        // The allowed climb shrinks evenly over the last 10 units: 30 at 5 below the ceiling, 0 at
        // or above it. Descent is untouched.
        const float maxClimb =
            Math::Lerp(CEILING_MAX_CLIMB, 0.f, 1.f - Math::Clamp01((FlightCeiling - y) / CEILING_ZONE));
        m_impulse.y = std::min(m_impulse.y, maxClimb);
    }
    SetPhysicsVelocity(m_impulse);
}

void DragonMotion::SpaceCollision(Vec3 normal) {
    // Landing removes the part of the impulse going into the surface, and z, then restores the
    // speed so that the dragon slides on: (3, -4, 0) on a flat floor becomes (5, 0, 0), then 4.75
    // after the contact loss.
    if (m_impulse.y <= 0.f && normal.y >= SPACE_FLOOR_NORMAL_Y) {
        const float speed = m_impulse.length();
        m_impulse -= normal * Vec3::Dot(m_impulse, normal);
        m_impulse.z = 0.f;
        m_impulse = m_impulse.normalized() * speed;
    } else if (m_impulse.y > 0.f && normal.y <= SPACE_CEILING_NORMAL_Y) {
        m_impulse.y = 0.f;
    }
    m_impulse -= m_impulse * SPACE_CONTACT_LOSS;
    SetPhysicsVelocity(m_impulse);
}

// A dead body

void DragonMotion::UpdateDeadFalling(float dt) {
    CheckGround();
    if (!m_closeToGround) {
        m_deadTimer += dt;
        if (m_rbody) m_impulse = m_rbody->velocity();
        // The fall lasts 1.5 seconds times the time scale, so 0.75 at half speed, and then the
        // body is braked. The timer stands still while the ground is close.
        if (m_deadTimer < DEAD_MOVEMENT_TIME * Time::scale() && m_isCorpseAllowed && !m_disableDeadFalling) {
            ApplyDrag(Vec3(0.f, -GRAVITY * m_dragonGravityModifier * DEAD_GRAVITY_MULTIPLIER * m_dragonMass, 0.f), dt);
        } else {
            ComputeImpulseToZero(dt);
        }
    }
    m_direction = m_direction.x > 0.f ? Vec3::right : Vec3::left;
    RotateToDirection(m_direction, false, false);
    m_desiredRotation = transform().rotation();
    ApplyExternalForce();
    SetPhysicsVelocity(m_impulse);
}

// Lift pulls the body up until it reaches DrowningSurface or the time runs out. The last limit on
// the rise depends on the gap left: 0.1 below the surface with dt 0.02 allows at most 5 upward,
// and above the surface none.
void DragonMotion::UpdateDeadDrowning(float dt) {
    m_deadTimer += dt;
    if (m_rbody) m_impulse = m_rbody->velocity();
    if (m_deadTimer < DEAD_MOVEMENT_TIME * Time::scale()) {
        const float lift = position().y > DrowningSurface()
                               ? 0.f
                               : GRAVITY * m_dragonGravityModifier * WATER_GRAVITY_MULTIPLIER * DEAD_GRAVITY_MULTIPLIER;
        ApplyDrag(Vec3(0.f, lift, 0.f), dt);
    } else {
        ComputeImpulseToZero(dt);
    }
    // The body floats up to the surface and stops there: the speed it rose with would carry it out of the water.
    if (dt > 0.f) m_impulse.y = std::min(m_impulse.y, std::max(DrowningSurface() - position().y, 0.f) / dt);
    m_direction = m_direction.x > 0.f ? Vec3::right : Vec3::left;
    RotateToDirection(m_direction, false, false);
    m_desiredRotation = transform().rotation();
    ApplyExternalForce();
    SetPhysicsVelocity(m_impulse);
}

// One collider radius under the height of entry, so the body rests just submerged: entering at 10
// with a radius of 1 gives 9.
float DragonMotion::DrowningSurface() const {
    return m_waterEnterPosition.y - (m_mainGroundCollider ? m_mainGroundCollider->radius() : 0.f);
}

}  // namespace game
