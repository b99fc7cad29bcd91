/*
 * Lets a dragon walk, stand and fall on the ground, and turns hard landings, steps and head-on
 * impacts into area attacks. Each physics step probes the ground below the feet and then chooses
 * between sticking to it, falling freely or handing over to the base class's flight. The probe's
 * height, normal and snap flag are shared by the movement, landing and stomp code, so it has to
 * run before them in a step. The grounded flag decides which branch the next step takes, and also
 * switches the body's constraints.
 */
#include "game/dragon/special/DragonMotionDino.h"

#include "engine/animation/Animator.h"
#include "engine/base/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/Describe.h"
#include "game/ai/body/Machine.h"
#include "game/core/constants/Layers.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/devtools/DebugSettings.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/boost/DragonBoostBehaviour.h"
#include "game/dragon/controls/DragonControlPlayer.h"
#include "game/dragon/motion/DragonMotionParams.h"
#include "game/dragon/special/DragonDinoAnimationEvents.h"
#include "game/dragon/special/SpecialDragon.h"
#include "game/world/entities/Entity.h"
#include "game/world/entities/EntityManager.h"
#include "game/world/spatial/AreaBounds.h"

namespace game {

DESCRIBE(DragonMotionDino, m_freeFallGravityMultiplier, m_freeFallFriction, m_walkSpeedByTier, m_walkBoostMultiplier,
         m_walkRotationSpeed, m_maxWalkAngle, m_maxStationaryAngle, m_speedPercentageToKill, m_killArea,
         m_level2KillArea, m_stunArea, m_level2StunArea, m_stunDuration, m_stepKillArea, m_stepStunArea,
         m_stepStunDuration, m_energyDrainReduction, m_energyRefillBonus)

namespace {

const AnimatorName GROUND_STOMP("ground_stomp");
const AnimatorName GROUNDED("grounded");
const AnimatorName IMPACT("impact");
// The height recorded when the ground probe hits nothing.
constexpr float NO_GROUND = 100.f;

/// Turned by a right angle in the plane of play: anticlockwise for a positive sign.
Vec3 Perpendicular(Vec3 v, float sign) {
    // For level ground with normal (0, 1), a positive sign gives (-1, 0), which is left, and
    // otherwise the result is (1, 0), right.
    return sign > 0.f ? Vec3(-v.y, v.x, 0.f) : Vec3(v.y, -v.x, 0.f);
}

Vec3 Flat(Vec3 v) {
    return Vec3(v.x, v.y, 0.f);
}

}  // namespace

void DragonMotionDino::OnStart() {
    DragonMotion::OnStart();
    // The three sensors are optional. Without them the probe reaches one unit down, the snap
    // distance is zero, and snapping works from the bottom of the dragon.
    m_groundSensor =
        object().Find("sensors/GroundSensor") ? &object().Find("sensors/GroundSensor")->transform() : nullptr;
    m_magnetSensor =
        object().Find("sensors/MagnetSensor") ? &object().Find("sensors/MagnetSensor")->transform() : nullptr;
    m_snapSensor = object().Find("sensors/SnapSensor") ? &object().Find("sensors/SnapSensor")->transform() : nullptr;
    const SpecialDragonSetup setup = SpecialDragonSetup::Of(m_dragon.get());
    m_powerLevel = setup.powerLevel;
    m_tier = setup.tier;

    const std::string tier = setup.data && setup.data->specialTierDef() ? setup.data->specialTierDef()->sku() : "";
    // An unknown or absent tier falls to slot 0, and a table too short for the slot leaves the
    // walk speed untouched.
    const size_t slot = tier == "dino_02" ? 1 : tier == "dino_03" ? 2 : tier == "dino_04" ? 3 : 0;
    if (slot < m_walkSpeedByTier.size()) m_walkSpeed = m_walkSpeedByTier[slot];

    const float scaleY = transform().localScale().y;
    // Radii are multiplied by the scale of this moment; a later change of scale does not alter
    // them.
    m_currentKillArea = (m_powerLevel > 1 ? m_level2KillArea : m_killArea) * scaleY;
    m_currentStunArea = (m_powerLevel > 1 ? m_level2StunArea : m_stunArea) * scaleY;
    m_currentStepKillArea = m_stepKillArea * scaleY;
    m_currentStepStunArea = m_stepStunArea * scaleY;

    const float p = m_speedPercentageToKill;
    // Stored squared to be compared with squared lengths: 50 percent of a top speed of 20 is 10,
    // kept as 100.
    m_speedToKill = std::pow(absoluteMaxSpeed() * p / 100.f, 2.f);
    // Gravity divided by friction is the speed at which drag cancels gravity in FreeFall. With
    // gravity 30 and friction 2 that is 15, so 50 percent gives 7.5, kept as 56.25.
    m_fallSpeedToKill = std::pow(p * (Gravity() / m_freeFallFriction) / 100.f, 2.f);

    m_animEvents = GetComponentInChildren<DragonDinoAnimationEvents>(true).get();
    if (m_powerLevel >= 1 && m_boost) {
        m_boost->setEnergyDrain(m_boost->energyDrain() * m_energyDrainReduction);
        m_boost->AddRefillBonus(m_energyRefillBonus);
    }
    // Gives CheckFeet a real starting point, so its first line does not run from a default
    // position through the level.
    m_lastFeetValidPosition = Flat(Bottom());
}

Vec3 DragonMotionDino::Bottom() const {
    return m_sensor.bottom ? m_sensor.bottom->position() : position();
}

// Replaces the base step for idling, flying, space and death, and leaves the other states to the
// base class. The feet check comes last, whichever branch ran, because it judges where the step
// has put the dragon.
void DragonMotionDino::OnPhysicsStep() {
    const float dt = Time::Delta();
    m_closeToGround = false;
    const bool boosting = m_boost && m_boost->IsBoostActive();
    switch (m_state) {
        case State::Idle:
            CustomIdleMovement(dt);
            AfterFixedUpdate();
            break;
        case State::Fly:
        case State::Fly_Down:
            // Flight from the base class is used just while boosting off the ground; without boost
            // this dragon walks or falls. The airborne branch probes for a landing after it moves.
            if (m_grounded || !boosting) {
                CustomUpdateMovement(dt, false);
            } else {
                ClearStomp();
                UpdateMovement(dt);
                CheckLanding();
            }
            AfterFixedUpdate();
            break;
        case State::OuterSpace:
        case State::ExitingSpace:
            if (m_grounded) {
                CustomSpaceMovement(dt);
            } else {
                ClearStomp();
                UpdateSpaceMovement(dt);
                CheckLanding();
            }
            AfterFixedUpdate();
            break;
        case State::Dead:
            if (m_previousState == State::InsideWater || m_insideWater) {
                UpdateDeadDrowning(dt);
            } else if (m_grounded) {
                GroundDead(dt);
            } else {
                UpdateDeadFalling(dt);
            }
            AfterFixedUpdate();
            break;
        default: DragonMotion::OnPhysicsStep(); break;
    }
    CheckFeet();
}

// Casts from the feet to the magnet sensor and stores the result for the rest of the step. On a
// miss, the last hit point and normal keep their old values, and the height and snap flag tell
// that there is no ground.
void DragonMotionDino::CustomCheckGround() {
    const Vec3 from = Flat(Bottom());
    const Vec3 to = m_magnetSensor ? Flat(m_magnetSensor->position()) : from + Vec3::down;
    const std::optional<RayHit> hit =
        Physics::Linecast(from, to, GameConstants::Layers::GROUND_PLAYER_COLL, Triggers::Ignore);
    if (!hit) {
        m_height = NO_GROUND;
        m_closeToGround = false;
        m_belowSnapSensor = false;
        return;
    }
    const float d = hit->distance;
    const Vec3 snap = m_snapSensor ? Flat(m_snapSensor->position()) : from;
    // True when the ground is no farther away than the snap sensor: with the sensor 0.5 below the
    // feet and a hit at 0.3, 0.25 >= 0.09 holds. Squares spare a root.
    m_belowSnapSensor = (snap - from).xy().lengthSquared() >= d * d;
    m_height = d * transform().localScale().y;
    m_closeToGround = m_height < 1.f;
    m_lastGroundHit = hit->point;
    m_lastGroundHitNormal = hit->normal;
}

bool DragonMotionDino::Walkable() const {
    if (!GroundFound()) return false;
    // Measures the normal from the x axis, so level ground gives 90 and a ceiling -90. The limit
    // is a lower bound: at 40, normals from 40 to 140 degrees are walkable, and a larger value
    // allows gentler slopes only.
    const float angle = std::atan2(m_lastGroundHitNormal.y, m_lastGroundHitNormal.x) * Math::RadToDeg;
    return angle >= m_maxWalkAngle && angle <= 180.f - m_maxWalkAngle;
}

bool DragonMotionDino::Steep() const {
    const float angle = std::atan2(m_lastGroundHitNormal.y, m_lastGroundHitNormal.x) * Math::RadToDeg;
    // Same measure as in Walkable: with a limit of 70, a normal at 60 or 120 degrees counts as
    // steep.
    return angle < m_maxStationaryAngle || angle > 180.f - m_maxStationaryAngle;
}

void DragonMotionDino::CheckLanding() {
    CustomCheckGround();
    // Near but too steep, or walkable but beyond the snap distance, does not count as landing.
    if (m_belowSnapSensor && Walkable()) SetGrounded(true);
}

// Sorts a step into lift-off, falling above walkable ground, walking, or falling with no walkable
// ground. In space the falling cases go to the base class's space movement instead.
void DragonMotionDino::CustomUpdateMovement(float dt, bool space) {
    Vec3 input = m_controls ? m_controls->GetImpulse(1.f) : Vec3::zero;
    if (input == Vec3::zero) {
        // The rest of this step still runs, using the last direction as input. Leaving a flying
        // state clears the grounded flag, and SnapToGround sets it again below if there is ground
        // to stand on.
        if (!space) ChangeState(State::Idle);
        input = m_direction;
    }
    CustomCheckGround();
    const bool boosting = m_boost && m_boost->IsBoostActive();
    const auto airborne = [&] {
        SetGrounded(false);
        space ? UpdateSpaceMovement(dt) : UpdateMovement(dt);
    };
    // A boost aimed away from the surface lifts off: normal (0, 1) and input (0.6, 0.8) give 0.8.
    // Input along or into the ground keeps the dragon walking.
    if (boosting && Vec3::Dot(m_lastGroundHitNormal, input) > 0.f) return airborne();

    const Vec3 flat = Vec3(input.x, 0.f, 0.f).normalized();
    const bool walkable = Walkable();
    if (walkable && !m_belowSnapSensor) {
        if (space) return airborne();
        FreeFall(dt, flat);
        // This branch returns early because the ClearStomp further down would at once undo a stomp
        // armed here.
        CheckGroundStomp();
        ApplyExternalForce();
        SetPhysicsVelocity(m_impulse);
        return;
    }
    if (walkable) {
        const Vec3 normal = Flat(m_lastGroundHitNormal).normalized();
        // Walks along the surface rather than along x, so speed is the same uphill and downhill.
        // An input with no x part counts as rightward.
        const Vec3 direction = Perpendicular(normal, input.x >= 0.f ? -1.f : 1.f);
        m_direction = direction;
        m_impulse = direction * (m_walkSpeed * (boosting ? m_walkBoostMultiplier : 1.f));
        m_impulse.y += -Gravity() * dt;
        RotateToGround(direction);
        SnapToGround();
    } else {
        if (space) return airborne();
        FreeFall(dt, flat);
    }
    ClearStomp();
    ApplyExternalForce();
    SetPhysicsVelocity(m_impulse);
}

void DragonMotionDino::StandStep(float dt, bool left) {
    const Vec3 normal = Flat(m_lastGroundHitNormal).normalized();
    const Vec3 direction = Perpendicular(normal, left ? 1.f : -1.f);
    m_impulse = Vec3::zero;
    // On a slope too steep to stand on, one step's worth of gravity lets the dragon slip;
    // elsewhere it stays at rest.
    if (Steep()) m_impulse.y = -Gravity() * dt;
    RotateToGround(direction);
    SnapToGround();
}

// Mirrors the walking version without input: fall and perhaps arm a stomp above walkable ground,
// stand when within snap distance, otherwise fall.
void DragonMotionDino::CustomIdleMovement(float dt) {
    CustomCheckGround();
    const bool walkable = Walkable();
    if (walkable && !m_belowSnapSensor) {
        FreeFall(dt, Vec3::zero);
        CheckGroundStomp();
        ApplyExternalForce();
        SetPhysicsVelocity(m_impulse);
        return;
    }
    if (walkable) {
        StandStep(dt, m_direction.x < 0.f);
    } else {
        FreeFall(dt, Vec3::zero);
    }
    ClearStomp();
    ApplyExternalForce();
    SetPhysicsVelocity(m_impulse);
}

void DragonMotionDino::CustomSpaceMovement(float dt) {
    m_startParabolicPosition = position();
    const Vec3 input = m_controls ? m_controls->GetImpulse(1.f) : Vec3::zero;
    if (input == Vec3::zero) {
        SetAnimatorBool(DragonMotionParams::ANIM_MOVE, false);
        CustomIdleMovement(dt);
    } else {
        SetAnimatorBool(DragonMotionParams::ANIM_MOVE, true);
        CustomUpdateMovement(dt, true);
    }
}

void DragonMotionDino::GroundDead(float dt) {
    CustomCheckGround();
    if (m_belowSnapSensor && Walkable()) {
        StandStep(dt, m_direction.x < 0.f);
    } else {
        // Losing the ground here sends the next step to the base class's falling death, as
        // OnPhysicsStep chooses by this flag.
        SetGrounded(false);
    }
    ApplyExternalForce();
    SetPhysicsVelocity(m_impulse);
}

void DragonMotionDino::FreeFall(float dt, Vec3 input) {
    if (m_grounded) SetGrounded(false);
    const Vec3 acceleration = input * m_dragonForce * 0.1f / m_dragonMass;
    // Starts from the body's real velocity, so speed lost in a collision is not brought back by an
    // old impulse.
    const Vec3 v = m_rbody ? m_rbody->velocity() : m_impulse;
    // The drag term amounts to velocity times friction. Falling at 10 with gravity 30 and friction
    // 2, the net pull is 30 - 20 = 10, and it fades to nothing at 15.
    m_impulse = v + (acceleration + Vec3(0.f, -Gravity(), 0.f) - v.normalized() * m_freeFallFriction * v.length()) * dt;
    // Without input the dragon keeps facing the way it did; the result is a plain left or right.
    const bool right = input != Vec3::zero ? input.x > 0.f : m_direction.x > 0.f;
    m_direction = right ? Vec3::right : Vec3::left;
    RotateToDirection(m_direction, false, false);
}

void DragonMotionDino::RotateToGround(Vec3 direction) {
    const Quat desired = Quat::LookRotation(direction, Vec3::up);
    setOrientation(Quat::Lerp(orientation(), desired, m_walkRotationSpeed * Time::Delta()));
    // Cleared so that spin left from flight does not work against the turn to the ground.
    m_angularVelocity = Vec3::zero;
    if (m_spinning) {
        SetAnimatorBool(DragonMotionParams::ANIM_SPIN, false);
        m_spinning = false;
    }
}

void DragonMotionDino::SnapToGround() {
    const Vec3 sensor = m_groundSensor ? m_groundSensor->position() : Bottom();
    const Vec3 offset = position() - sensor;
    // Moves the body so that the sensor, not the origin, lands on the hit point: origin at 5,
    // sensor at 3 and ground at 2.8 put the origin at 4.8.
    setPosition(Vec3(m_lastGroundHit.x, m_lastGroundHit.y, 0.f) + offset);
    if (!m_grounded) SetGrounded(true);
}

void DragonMotionDino::SetGrounded(bool value) {
    m_grounded = value;
    m_capVerticalRotation = !value;
    SetAnimatorBool(GROUNDED, value);
    if (!m_rbody) return;
    if (value) {
        // On the ground, physics may not rotate the body, since RotateToGround does that, and the
        // centre of mass moves to the feet. In the air, z alone stays frozen.
        m_rbody->setFrozen(Flags<Freeze>{Freeze::PositionZ, Freeze::Rotation});
        const Vec3 sensor = m_groundSensor ? m_groundSensor->position() : Bottom();
        m_rbody->setCenterOfMass(transform().InverseTransformPoint(sensor));
    } else {
        m_rbody->setFrozen(Flags<Freeze>{Freeze::PositionZ});
        m_rbody->setCenterOfMass(Vec3::zero);
    }
}

// Predicts the height a short time ahead and arms the stomp animation when the ground will be
// close and the fall is fast enough. The blow itself is struck in OnGroundStomp.
void DragonMotionDino::CheckGroundStomp() {
    // Takes out the scale that CustomCheckGround multiplied in, leaving the plain distance to the
    // ground.
    const float h = m_height / transform().localScale().y;
    const float vy = m_impulse.y;
    const float g = -Gravity();
    const float c = 0.5f * g * STOMP_LOOKAHEAD * STOMP_LOOKAHEAD;
    const bool armed = h + vy * STOMP_LOOKAHEAD + c <= STOMP_HEIGHT && (vy + c) * (vy + c) > m_fallSpeedToKill;
    // The animator is written on a change alone, not on each falling step.
    if (armed == m_stomping) return;
    m_stomping = armed;
    SetAnimatorBool(GROUND_STOMP, armed);
}

void DragonMotionDino::ClearStomp() {
    if (!m_stomping) return;
    m_stomping = false;
    SetAnimatorBool(GROUND_STOMP, false);
}

bool DragonMotionDino::OnGroundStomp() {
    // Strikes only if the dragon has reached the ground by now; a call that comes while it is
    // still high does nothing, yet also returns true.
    if (m_grounded || m_belowSnapSensor) {
        ClearStomp();
        StunAndKill(Bottom(), m_currentKillArea, m_currentStunArea, m_stunDuration, STOMP_SHAKE);
    }
    return true;
}

void DragonMotionDino::OnStep() {
    // Centres on the last probed ground point rather than the dragon's bottom, with the radii and
    // stun time meant for steps.
    StunAndKill(m_lastGroundHit, m_currentStepKillArea, m_currentStepStunArea, m_stepStunDuration, STEP_SHAKE);
}

void DragonMotionDino::CustomOnCollisionEnter(Collider& collider, Vec3 normal, Vec3 point) {
    DragonMotion::CustomOnCollisionEnter(collider, normal, point);
    // Both sides are squared speeds. Below level 3, or at the threshold or under it, a collision
    // has just the base class's effect.
    if (m_powerLevel < 3 || m_impulse.lengthSquared() <= m_speedToKill) return;
    if (m_animEvents) m_animEvents->OnHeadButt(point, normal);
    StunAndKill(point, m_currentKillArea, m_currentStunArea, m_stunDuration, STOMP_SHAKE);
    if (m_animator) m_animator->SetTrigger(IMPACT);
}

// Shared by stomps, steps and head butts. The camera shakes even when nobody is in range.
void DragonMotionDino::StunAndKill(Vec3 centre, float killRadius, float stunRadius, float stunDuration, float shake) {
    Messenger::Broadcast<MessengerEvents::CAMERA_SHAKE>(shake, 0.f);
    // One query with the larger radius serves both effects. With kill 2 and stun 5, a creature 3
    // away fails 9 < 4 and is stunned.
    const float radius = std::max(killRadius, stunRadius);
    m_numCheckEntities = EntityManager::instance()->GetOverlapingEntities(Flat(centre), radius, m_checkEntities);
    for (int i = 0; i < m_numCheckEntities; ++i) {
        Entity* entity = m_checkEntities[i];
        Machine* machine = entity ? dynamic_cast<Machine*>(entity->machine().get()) : nullptr;
        if (!machine) continue;
        const float distance = (machine->position() - centre).xy().lengthSquared();
        // One that is close but cannot be smashed at this tier is stunned instead. A smash that
        // returns false is neither counted nor turned into a stun.
        if (entity->CanBeSmashed(m_tier) && distance < killRadius * killRadius) {
            if (machine->Smash(EntityType::PLAYER)) ++m_smashed;
        } else {
            machine->Stun(stunDuration);
            ++m_stunned;
        }
    }
}

// Catches the feet passing through ground between two steps by casting from their last good place
// to the present one.
void DragonMotionDino::CheckFeet() {
    const Vec3 current = Flat(Bottom());
    const bool checks = m_state != State::Intro && m_state != State::Dead && m_state != State::Reviving &&
                        DebugSettings::ingameDragonMotionSafe();
    if (checks) {
        if (const std::optional<RayHit> hit = Physics::Linecast(
                m_lastFeetValidPosition, current, GameConstants::Layers::GROUND_PLAYER_COLL, Triggers::Ignore)) {
            const Vec3 v = m_lastFeetValidPosition - current;
            const float dot = Vec3::Dot(hit->normal, v.normalized());
            // Pushes out along the surface normal by the depth passed: feet going from 1 to -1
            // through a floor with normal (0, 1) give 2, times FEET_PUSH.
            if (dot > 0.f) setPosition(position() + hit->normal * (v.length() * dot * FEET_PUSH));
            // The last good place is kept on a hit, so the next step tests from the proper side of
            // the ground.
            return;
        }
    }
    m_lastFeetValidPosition = current;
}

void DragonMotionDino::ChangeState(State next) {
    if (next != m_state && (m_state == State::Idle || m_state == State::Fly || m_state == State::Fly_Down)) {
        // Death keeps the grounded flag, so that a dragon killed while standing goes through
        // GroundDead instead of the falling death.
        if (next != State::Dead && m_grounded) SetGrounded(false);
        ClearStomp();
    }
    // Comes last because the tests above need the state being left.
    DragonMotion::ChangeState(next);
}

}  // namespace game
