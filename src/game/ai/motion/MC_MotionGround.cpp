/*
 * Runs a walker's cycle of idling, moving and jumping, and gathers gravity for it while nothing
 * supports it. ExtendedUpdate chooses m_nextSubState, and ChangeSubState carries the change out at
 * the start of the next update, so fixed steps in between still run the old state. Collisions set
 * m_onGround and the ground's normal and clear the gravity; the update and the free fall read
 * m_onGround to decide when to fall and when a fall or jump is over.
 */
#include "game/ai/motion/MC_MotionGround.h"

#include "engine/base/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/Describe.h"
#include "game/ai/body/IMachine.h"
#include "game/ai/pilots/Pilot.h"
#include "game/world/views/ViewControl.h"

namespace game {
namespace {

// Stands for a height when the probe misses or contact ends; it lies beyond what the probe can
// measure.
constexpr float NO_GROUND = 100.f;
constexpr float ON_GROUND_HEIGHT = 0.3f;
constexpr float PROBE_LIFT = 3.f;
constexpr float PROBE_LENGTH = 6.f;
constexpr float MOVING_SPEED = 0.01f;
constexpr float JUMP_FALL_SHARE = 1.25f;  // of the height gained, that it may drop before it falls
constexpr float STEEP_SLOPE = 0.25f;      // of the ground direction's y
constexpr float SLOPE_PRESS = 25.f;
constexpr float GROUND_NORMAL_Y = 0.5f;

}  // namespace

DESCRIBE(MC_MotionGround, m_faceDirection, m_limitHorizontalRotation, m_faceLeftAngle, m_faceRightAngle)

void MC_MotionGround::SetHeight(float height) {
    m_heightFromGround = height;
    if (m_viewControl) m_viewControl->Height(height);
}

// Probes along -m_upVector from 3 above the feet, so that ground slightly above them is still
// found, and reaches 3 below. The lift is taken off again: a hit at 3.2 means a height of 0.2, and
// ground above the feet gives a negative one. A miss leaves an upright normal, NO_GROUND and the
// creature's own position.
Vec3 MC_MotionGround::GetGroundNormal(float onGroundHeight) {
    const Vec3 from = position() + m_upVector * PROBE_LIFT;
    float height = NO_GROUND;
    Vec3 normal = Vec3::up;
    Vec3 point = position();
    if (const std::optional<RayHit> hit =
            Physics::Raycast({from, -m_upVector}, PROBE_LENGTH, GroundLayers(), Triggers::Ignore)) {
        normal = hit->normal;
        point = hit->point;
        height = hit->distance - PROBE_LIFT;
    }
    if (height < ON_GROUND_HEIGHT) m_gravity = Vec3::zero;
    m_groundNormal = normal;
    m_onGround = height < onGroundHeight;
    // The normal turned a quarter, which gives the surface's direction towards the right: flat
    // ground gives (1, 0, 0) and a normal of (0.6, 0.8, 0) gives (0.8, -0.6, 0), falling to the
    // right.
    m_groundDirection = Vec3::Cross(Vec3::back, normal);
    SetHeight(height);
    return point;
}

void MC_MotionGround::ExtendedInit() {
    m_onGround = false;
    GetGroundNormal(ON_GROUND_HEIGHT);
    // The second ray runs against the normal just found, so on a slope it meets the surface
    // squarely; a hit puts the feet on it.
    if (const std::optional<RayHit> hit = Physics::Raycast({position() + m_upVector * 0.1f, -m_groundNormal}, 5.f,
                                                           GroundLayers(), Triggers::Ignore)) {
        setPosition(hit->point);
        SetHeight(0.f);
        m_onGround = true;
    }
    m_gravity = Vec3::zero;
    m_fallTimer = FREE_FALL_THRESHOLD;
    // Both are set together so that the first update sees no change and runs none of the steps for
    // leaving a state.
    m_subState = m_nextSubState = SubState::Idle;
}

// Leaves the old state first, then enters the new one; the exits may call Stop, which must not
// undo what an entry sets up.
void MC_MotionGround::ChangeSubState() {
    switch (m_subState) {
        case SubState::Jump_Down:
            SetHeight(0.f);
            m_onGround = true;
            if (m_viewControl) {
                m_viewControl->Jumping(false);
                m_viewControl->JumpDown(false);
            }
            Stop();
            break;
        case SubState::Move: Stop(); break;
        default: break;
    }
    m_subState = m_nextSubState;
    switch (m_subState) {
        case SubState::Jump_Down:
            if (m_viewControl) m_viewControl->JumpDown(true);
            // From here on m_jumpStartY holds the top of the jump. Starting at 2 and turning at 6
            // gives a distance of 4 and a new start of 6, so the free fall begins once it is more
            // than 5 below the top, under 1.
            m_jumpUpDistance = position().y - m_jumpStartY;
            m_jumpStartY = position().y;
            break;
        case SubState::Jump_Start:
            m_jumpStartY = position().y;
            m_jumpUpDistance = 0.f;
            SetHeight(0.f);
            m_onGround = true;
            if (m_viewControl) m_viewControl->Jumping(true);
            Stop();
            // Must follow Stop, which would lose the take-off, and the change of m_subState, since
            // OnSetVelocity moves on to Jump_Up only from Jump_Start. The exchange empties the
            // pending value before it is used, so it launches once.
            if (m_pendingTakeOff) SetVelocity(*std::exchange(m_pendingTakeOff, std::nullopt));
            break;
        // Entering any state but the two above drops a take-off that never got its jump, so that
        // it cannot launch a later one.
        default: m_pendingTakeOff.reset(); break;
    }
}

void MC_MotionGround::ExtendedUpdate() {
    if (m_nextSubState != m_subState) ChangeSubState();
    Pilot& driver = pilot();
    if (m_faceDirection) {
        if (m_velocity.lengthSquared() > 0.f) m_direction = m_velocity.normalized();
    } else {
        m_direction = driver.direction();
        if (!driver.IsActionPressed(PilotAction::Stop)) m_direction = m_direction.x >= 0.f ? Vec3::right : Vec3::left;
    }
    const bool jump = driver.IsActionPressed(PilotAction::Jump);
    const bool moving = driver.speed() > MOVING_SPEED;
    switch (m_subState) {
        case SubState::Idle:
            if (jump) {
                m_nextSubState = SubState::Jump_Start;
            } else if (moving) {
                m_nextSubState = SubState::Move;
            }
            break;
        case SubState::Move:
            if (jump) {
                m_nextSubState = SubState::Jump_Start;
            } else if (!moving) {
                m_nextSubState = SubState::Idle;
            }
            break;
        // Waits here until OnSetVelocity supplies the take-off.
        case SubState::Jump_Start: break;
        case SubState::Jump_Up:
            if (m_velocity.y < 0.f) m_nextSubState = SubState::Jump_Down;
            return;
        case SubState::Jump_Down:
            if (m_onGround) {
                // Released on landing, or Idle would find Jump still pressed and start another
                // jump.
                driver.ReleaseAction(PilotAction::Jump);
                m_nextSubState = SubState::Idle;
            } else if (m_jumpStartY - position().y > JUMP_FALL_SHARE * m_jumpUpDistance) {
                FreeFall();
            }
            break;
    }
    // Short gaps, such as a bump or the edge of a step, do not count as falls: TouchGround refills
    // the timer. At 0.1 s a frame, the fourth frame off the ground brings the fall.
    if ((m_subState == SubState::Idle || m_subState == SubState::Move) && !m_onGround) {
        m_fallTimer -= Time::Delta();
        if (m_fallTimer <= 0.f) {
            FreeFall();
            m_fallTimer = FREE_FALL_THRESHOLD;
        }
    }
}

void MC_MotionGround::OnSetVelocity() {
    if (m_subState == SubState::Jump_Start) {
        // A velocity set while the jump waits is its take-off. In Idle or Move one counts as such
        // only if it points up and Jump is pressed.
        m_nextSubState = SubState::Jump_Up;
    } else if ((m_subState == SubState::Idle || m_subState == SubState::Move) &&
               pilot().IsActionPressed(PilotAction::Jump) && m_velocity.y > 0.f) {
        // A jump behaviour presses Jump and sets the take-off at once, a frame before the cycle reaches Jump_Start,
        // whose stop would lose it and leave the creature waiting there for good.
        m_pendingTakeOff = m_velocity;
    }
}

void MC_MotionGround::ExtendedFixedUpdate() {
    Vec3 g = Vec3::down * GRAVITY * FixedDelta();
    if (m_subState == SubState::Jump_Start || m_subState == SubState::Jump_Up || m_subState == SubState::Jump_Down) {
        // In a jump gravity goes straight into m_velocity, as ExtendedUpdate needs its y to turn
        // negative to see the top.
        m_velocity += g;
        if (m_rbody) m_rbody->setVelocity(m_velocity);
        return;
    }
    // Walking downhill, it is pressed to the slope so as not to run off it; one that stands is not walking, and a
    // press would only slide it down the slope that it faces.
    const float slope = m_groundDirection.y;
    const bool downhill = (slope < -STEEP_SLOPE && m_direction.x > 0.f) || (slope > STEEP_SLOPE && m_direction.x < 0.f);
    if (downhill && m_subState == SubState::Move) {
        // A slope of 0.6 presses with 15 times the usual gravity. Contact clears m_gravity again,
        // so the press does not build up while it touches the ground.
        g = g * (SLOPE_PRESS * std::abs(slope));
    }
    m_gravity += g;
    if (m_subState == SubState::Idle) {
        // Standing, it gets gravity alone: neither the pilot's impulse nor m_externalVelocity
        // moves it.
        if (m_rbody) m_rbody->setVelocity(Vec3::ClampLength(m_gravity, m_terminalVelocity));
        return;
    }
    m_velocity = FollowImpulse();
    if (m_rbody) {
        m_rbody->setAngularVelocity(Vec3::zero);
        m_rbody->setVelocity(Vec3::ClampLength(m_velocity + m_externalVelocity + m_gravity, m_terminalVelocity));
    }
}

void MC_MotionGround::TouchGround(Vec3 normal) {
    m_groundNormal = normal;
    m_groundDirection = Vec3::Cross(Vec3::back, normal);
    m_gravity = Vec3::zero;
    m_fallTimer = FREE_FALL_THRESHOLD;
    SetHeight(0.f);
    m_onGround = true;
}

void MC_MotionGround::OnCollisionGroundEnter(const Collision* collision) {
    if (collision) OnCollisionGroundStay(*collision);
}

void MC_MotionGround::OnCollisionGroundStay(const Collision& collision) {
    for (const ContactPoint& contact : collision.contacts) {
        // Accepts surfaces tilted less than 60 degrees and takes the first one; touching just a
        // wall or a ceiling leaves the ground state as it was.
        if (contact.normal.y > GROUND_NORMAL_Y) return TouchGround(contact.normal);
    }
}

void MC_MotionGround::OnCollisionGroundExit(const Collision*) {
    m_onGround = false;
    SetHeight(NO_GROUND);
}

void MC_MotionGround::ExtendedUpdateFreeFall() {
    if (m_faceDirection && m_velocity.lengthSquared() > 0.f) {
        m_direction = m_velocity.normalized();
        UpdateOrientation();
    }
    if (!m_onGround) return;
    m_fallTimer = FREE_FALL_THRESHOLD;
    pilot().ReleaseAction(PilotAction::Jump);
    m_machine->SetSignal(SignalType::FallDown, false);
    if (m_viewControl) m_viewControl->Height(0.f);
    // A fall may have begun in Jump_Down. Asking for Idle through m_nextSubState lets
    // ChangeSubState leave that state properly and clear the view's jump flags.
    m_nextSubState = SubState::Idle;
}

void MC_MotionGround::UpdateOrientation() {
    m_targetRotation = LookAlong(m_direction, m_upVector);
    if (m_limitHorizontalRotation) {
        m_targetRotation = TurnToSide(m_targetRotation, m_direction, m_upVector, m_faceLeftAngle, m_faceRightAngle);
    }
}

void MC_MotionGround::FaceDragon() {
    const Vec3 toDragon = DragonPosition() - position();
    // The height is dropped so that a dragon above or below does not tilt the walker.
    m_direction = Vec3(toDragon.x, 0.f, toDragon.z).normalized();
}

}  // namespace game
