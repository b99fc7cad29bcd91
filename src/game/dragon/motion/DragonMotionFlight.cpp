// The flight and idle steps, turning, bending and the check after every physics step.
#include <array>

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "game/core/constants/Layers.h"
#include "game/core/math/MathUtils.h"
#include "game/core/math/Util.h"
#include "game/core/objects/SceneObjectExt.h"
#include "game/devtools/DebugSettings.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/boost/DragonBoostBehaviour.h"
#include "game/dragon/controls/DragonControlPlayer.h"
#include "game/dragon/eating/DragonEatBehaviour.h"
#include "game/dragon/motion/DragonMotion.h"
#include "game/dragon/motion/DragonMotionParams.h"
#include "game/dragon/motion/FlyLoopBehaviour.h"
#include "game/world/regions/Region.h"

namespace game {

using namespace DragonMotionParams;

namespace {

Vec3 GravityVector(float modifier) {
    return Vec3(0.f, -DragonMotion::GRAVITY * modifier, 0.f);
}

}  // namespace

// The force model

void DragonMotion::ApplyDrag(Vec3 acceleration, float dt) {
    m_impulse += acceleration * dt - m_impulse.normalized() * m_dragonFricction * m_impulse.length() * dt;
}

void DragonMotion::ComputeImpulseToZero(float dt) {
    m_impulse -= m_impulse.normalized() * m_dragonFricction * m_impulse.length() * dt * IMPULSE_DECAY;
}

void DragonMotion::ApplyExternalForce() {
    m_impulse += m_externalForce;
    m_externalForce = Vec3::zero;
}

// Flight

void DragonMotion::UpdateMovement(float dt) {
    const Vec3 input = m_controls ? m_controls->GetImpulse(1.f) : Vec3::zero;
    UpdateMovementImpulse(dt, input, false);
}

void DragonMotion::UpdateMovementImpulse(float dt, Vec3 input, bool rotateSlowly) {
    CheckGround();
    if (m_boost && m_boost->IsBoostActive() && input == Vec3::zero) input = m_directionWhenBoostPressed;
    if (m_controls && m_controls->moving) m_directionWhenBoostPressed = input;

    if (input != Vec3::zero) {
        const Vec3 acceleration = GravityVector(m_dragonGravityModifier) +
                                  input * m_dragonForce * GetTargetForceMultiplier(true) / m_dragonMass;
        if (m_rbody) m_impulse = m_rbody->velocity();
        ApplyDrag(acceleration, dt);
        m_direction = m_impulse.normalized();
        const Vec3 heading = HeadingOverGround(input);
        if (heading != input) m_direction = heading;
        RotateToDirection(heading, rotateSlowly, false);
        HoldSnoutOffWalls(dt);
    } else {
        ComputeImpulseToZero(dt);
        ChangeState(State::Idle);
    }
    ApplyExternalForce();
    SetPhysicsVelocity(m_impulse);
}

Vec3 DragonMotion::HeadingOverGround(Vec3 input) const {
    // The ground holds the body, but nothing holds the head, nor the neck that bends after it: a dragon that kept
    // nosing into the ground under it would bury its face there. Steered into it, it skims along it instead, to the
    // side that the steering leans to, or else, steered about straight into it, on the side that it faces: the bumps
    // of level ground then never turn it round.
    if (!m_mainGroundCollider) return input;
    const float scale = transform().localScale().y;
    const float reach = (m_mainGroundCollider->radius() + SKIMMING_GAP) * scale;
    const std::optional<RayHit> ground =
        Physics::Raycast({m_mainGroundCollider->transform().position(), Vec3::down}, reach,
                         GameConstants::Layers::GROUND_PLAYER_COLL, Triggers::Ignore);
    if (!ground || Vec3::Dot(input, ground->normal) >= 0.f) return input;
    const Vec3 along(ground->normal.y, -ground->normal.x, 0.f);
    const float lean = Vec3::Dot(input, along);
    const float side = std::abs(lean) > SKIMMING_LEAN ? lean : Vec3::Dot(transform().forward(), along);
    return along.normalized() * (side >= 0.f ? 1.f : -1.f);
}

std::optional<RayHit> DragonMotion::RockFaceAhead(Vec3 from, Vec3 way, float reach) {
    // Only the level's own rock: what lies on its layers but moves, as a balloon's basket, is no wall to be held off.
    std::array<RayHit, SNOUT_PROBE_HITS> hits;
    const int count = Physics::RaycastAll({from, way}, hits, reach, GameConstants::Layers::GROUND, Triggers::Ignore);
    for (int i = 0; i < count; ++i) {
        if (hits[i].body()) continue;
        if (std::abs(hits[i].normal.y) >= SNOUT_WALL_SLOPE) return std::nullopt;
        return hits[i];
    }
    return std::nullopt;
}

void DragonMotion::HoldSnoutOffWalls(float dt) {
    // The snout reaches past the head's collider, which stops the body at a wall ahead only once the snout is in the
    // rock: pressed against a wall, the dragon is held off it as far as the tip of its snout, until it turns from it.
    // One that flies into it meets it first, for a head butt or a bounce; a wall that it may break is its own to ram.
    if (!m_mainGroundCollider || dt <= 0.f) return;
    if (!m_snout) m_snout = SceneObjectExt::FindTransformRecursive(object(), "Fire_Dummy");
    const Ptr<Transform> snout = m_snout;
    if (!snout) return;
    const Vec3 body = m_mainGroundCollider->transform().position();
    const Vec3 way = Vec3(snout->position().x, snout->position().y, body.z) - body;
    const float length = way.length();
    const float scale = transform().localScale().y;
    const float gap = SNOUT_GAP * scale;
    const float reach = length + gap * (m_snoutHeld ? 2.f : 1.f);
    const std::optional<RayHit> rock = length > 0.f ? RockFaceAhead(body, way / length, reach) : std::nullopt;
    // A face whose top lies within the body's height above the snout is the lip of a ledge, which a body that comes at
    // it fast rides over: held off it, the dragon would hang below the lip for as long as it was steered on.
    const Vec3 lip = Vec3::up * (2.f * m_mainGroundCollider->radius() * scale);
    if (!rock || !RockFaceAhead(body + lip, way / length, reach)) {
        m_snoutHeld = false;
        return;
    }
    const Vec3 normal = rock->normal;
    if (!m_snoutHeld && m_rbody && -Vec3::Dot(m_rbody->velocity(), normal) > SNOUT_HOLD_SPEED) return;
    m_snoutHeld = true;
    // No way on into the wall, and back out of it as far as the snout and its gap went in, gently: thrown off, the
    // dragon would come back at it flying.
    const float into = Vec3::Dot(m_impulse, normal);
    if (into < 0.f) m_impulse -= normal * into;
    const float depth = length + gap - rock->distance;
    if (depth > 0.f) m_impulse += normal * std::min(depth / dt, SNOUT_HOLD_SPEED);
}

void DragonMotion::UpdateMovementToPoint(float dt, Vec3 point) {
    UpdateMovementImpulse(dt, (point - position()).normalized(), true);
}

void DragonMotion::UpdateIdleMovement(float dt) {
    CheckGround();
    if (m_closeToGround) {
        m_impulse.x = Util::MoveTowardsWithDamping(m_impulse.x, 0.f, m_velocityBlendRate * dt, IDLE_DAMPING_RANGE);
        m_impulse.y =
            Util::MoveTowardsWithDamping(m_impulse.y, IDLE_HOVER_TARGET, m_velocityBlendRate * dt, IDLE_DAMPING_RANGE);
    } else {
        ComputeImpulseToZero(dt);
    }

    bool slowly = true;
    if (m_current) {
        m_direction = (m_impulse + m_externalForce).normalized();
        slowly = false;
    } else if (m_rotateOnIdle || m_closeToGround) {
        m_direction = m_direction.x > 0.f ? Vec3::right : Vec3::left;
    }
    RotateToDirection(m_direction, slowly, false);
    m_desiredRotation = transform().rotation();

    ApplyExternalForce();
    SetPhysicsVelocity(m_impulse);
}

void DragonMotion::Stop() {
    m_impulse = Vec3::zero;
    SetPhysicsVelocity(Vec3::zero);
    m_direction = Vec3::zero;
    m_desiredRotation = transform().rotation();
    m_angularVelocity = Vec3::zero;
}

void DragonMotion::Bounce(Vec3 normal) {
    m_impulse = Vec3::Reflect(m_impulse, normal).normalized() * (BOUNCE_SPEED * absoluteMaxSpeed());
    SetPhysicsVelocity(m_impulse);
}

// Turning

void DragonMotion::RotateToDirection(Vec3 direction, bool slowly, bool spin) {
    float speed = m_rotBlendRate;
    if (slowly) {
        speed *= ROTATE_SLOWLY;
    } else if (GetTargetForceMultiplier(true) > 1.f) {
        speed *= ROTATE_BOOSTED;
    }

    if (speed > std::numeric_limits<float>::min()) {
        const float heading = std::atan2(direction.y, direction.x);
        Vec3 euler = MathUtils::DragonRotation(heading).euler();
        if (m_capVerticalRotation) {
            if (euler.z > m_capUpRotationAngle && euler.z < 180.f - m_capUpRotationAngle) {
                euler.z = m_capUpRotationAngle;
            } else if (euler.z > 180.f + m_capDownRotationAngle && euler.z < 360.f - m_capDownRotationAngle) {
                euler.z = -m_capDownRotationAngle;
            }
        }
        m_desiredRotation = Quat::Euler(euler) * Quat::AngleAxis(90.f, Vec3::up);
        m_angularVelocity = Util::GetAngularVelocityForRotationBlend(transform().rotation(), m_desiredRotation, speed,
                                                                     ROTATION_DAMPING_RANGE);
    } else {
        m_angularVelocity = Vec3::zero;
    }

    if (spin != m_spinning) {
        SetAnimatorBool(ANIM_SPIN, spin);
        m_spinning = spin;
    }
}

// After every step

void DragonMotion::AfterFixedUpdate() {
    if (m_rbody && !m_rbody->kinematic()) {
        m_rbody->setAngularVelocity(m_angularVelocity);
        if (m_spinning) {
            const Vec3 forward = transform().forward();
            const float d = Vec3::Dot(m_direction, forward);
            if (d > 0.f) m_rbody->AddRelativeTorque(Vec3::forward * (SPIN_TORQUE * d), ForceMode::VelocityChange);
        }
    }
    const float step = Time::physicsStep();
    m_lastSpeed = step > 0.f ? Vec3::Distance(position(), m_lastPosition) / step : 0.f;

    const Vec3 sphere = m_mainGroundCollider ? m_mainGroundCollider->transform().position() : position();
    if (m_state == State::Intro) {
        m_lastPhysicsValidPos = sphere;
        m_lastValidPos = position();
    } else {
        ++m_limitsCheck;
        Vec3 place = position();
        if (m_limitsCheck >= POSITION_CHECK_FROM_STEP) {
            const Vec3 to(sphere.x, sphere.y, 0.f);
            std::optional<RayHit> hit;
            if (DebugSettings::ingameDragonMotionSafe())
                hit = Physics::Linecast(m_lastPhysicsValidPos, to, GameConstants::Layers::GROUND_PLAYER_COLL,
                                        Triggers::Ignore);
            if (hit) {
                place = m_lastValidPos;
                CustomOnCollisionEnter(*hit->collider, hit->normal, hit->point);
            } else {
                m_lastPhysicsValidPos = to;
                m_lastValidPos = Vec3(place.x, place.y, 0.f);
            }
        }
        place.z = 0.f;
        if (place != position() || position().z != 0.f) setPosition(place);
    }
    m_impulseMagnitude = m_impulse.length();
    m_lastPosition = position();
}

void DragonMotion::CheckGround() {
    const Vec3 from = m_sensor.bottom ? m_sensor.bottom->position() : position();
    const std::optional<RayHit> hit = Physics::Linecast(from, from + Vec3::down * GROUND_PROBE,
                                                        GameConstants::Layers::GROUND_PLAYER_COLL, Triggers::Ignore);
    if (!hit) {
        m_height = NO_GROUND_HEIGHT;
        m_closeToGround = false;
        return;
    }
    m_height = hit->distance * transform().localScale().y;
    m_closeToGround = m_height < CLOSE_TO_GROUND;
    m_lastGroundHit = hit->point;
    m_lastGroundHitNormal = hit->normal;
}

// Every frame

void DragonMotion::UpdateBodyBending() {
    Vec3 target = m_desiredRotation * Vec3::forward;
    float blend = GetTargetForceMultiplier(true) > 1.f ? m_backBlendMultiplier : 1.f;
    if (m_eatBehaviour && m_eatBehaviour->GetAttackTarget() && m_eatBehaviour->mouth()) {
        target = m_eatBehaviour->GetAttackTarget()->position() - m_eatBehaviour->mouth()->position();
        blend = m_backBlendMultiplier;
    }
    const Vec3 local = transform().InverseTransformDirection(target.normalized());
    const Vec2 goal(Math::Clamp(local.x * BEND_GAIN_X, -1.f, 1.f), Math::Clamp(local.y * BEND_GAIN_Y, -1.f, 1.f));
    const float step = Time::Delta() * BEND_RATE;
    const auto move = [step](float& value, float to) {
        value = Util::MoveTowardsWithDamping(value, to, step, BEND_DAMPING_RANGE);
    };
    move(m_currentFrontBend.x, goal.x);
    move(m_currentBackBend.x, goal.x * blend);
    move(m_currentFrontBend.y, goal.y);
    move(m_currentBackBend.y, goal.y * blend);
    if (!m_animator) return;
    m_animator->SetFloat(ANIM_DIRECTION_X, m_currentFrontBend.x);
    m_animator->SetFloat(ANIM_BACK_DIRECTION_X, m_currentBackBend.x);
    m_animator->SetFloat(ANIM_DIRECTION_Y, m_currentFrontBend.y);
    m_animator->SetFloat(ANIM_BACK_DIRECTION_Y, m_currentBackBend.y);
    m_animator->SetBool(ANIM_BEND,
                        std::max(std::abs(m_currentFrontBend.x), std::abs(m_currentFrontBend.y)) > BEND_THRESHOLD);
}

void DragonMotion::CheckAirCurrents() {
    // The glide in keeps to its path, and a current that it crosses takes no hold of it.
    if (m_state == State::Intro) return;
    if (m_current) {
        const Vec3 at = position();
        if (m_current->Contains(at.x, at.y)) return;
        if (m_current->splineForce) m_current->splineForce->RemoveObject(object(), false);
        m_current = nullptr;
    } else {
        m_current = RegionManager::CheckIfObjIsInCurrent(object(), 1.f + m_airCurrentModifier / 100.f);
    }
}

void DragonMotion::CheckGlide() {
    bool allow = true;
    if (m_current) {
        allow = m_current->IsInCurrentDirection(object());
        SetAnimatorBool(ANIM_AGAINST_CURRENT, !allow);
    } else {
        SetAnimatorBool(ANIM_AGAINST_CURRENT, false);
        const float angle = Util::ToAngleDegreesXY(m_direction);
        allow = !(angle > m_noGlideAngle && angle < 180.f - m_noGlideAngle);
    }
    if (!allow) SetAnimatorBool(ANIM_GLIDE, false);
    if (m_flyLoopBehaviour) m_flyLoopBehaviour->setAllowGlide(allow);
}

}  // namespace game
