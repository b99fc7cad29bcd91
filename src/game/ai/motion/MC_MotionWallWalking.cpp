/*
 * Walks on whatever surface it touches by pulling the body against m_groundNormal instead of down.
 * FindUpVector settles it on a surface at the start and after a fall; in between, contacts blend
 * the normal, which steers the pull and the orientation. Setting the collision check off swaps
 * that surface for an upright one and keeps it aside until the check is on again.
 */
#include "game/ai/motion/MC_MotionWallWalking.h"

#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/Describe.h"
#include "game/ai/body/IMachine.h"
#include "game/ai/pilots/Pilot.h"
#include "game/world/views/ViewControl.h"

namespace game {
namespace {

constexpr float NO_GROUND = 100.f;
constexpr float PROBE_LENGTH = 10.f;
constexpr float MOVING_SPEED = 0.01f;
constexpr float NORMAL_FOLLOW = 0.75f;  // share of a new contact's normal
constexpr float CEILING_Y = -0.5f;

}  // namespace

DESCRIBE(MC_MotionWallWalking, m_limitHorizontalRotation, m_faceLeftAngle, m_faceRightAngle)

void MC_MotionWallWalking::SetHeight(float height) {
    m_heightFromGround = height;
    if (m_viewControl) m_viewControl->Height(height);
}

// Casts along the world's axes, not the creature's own, and takes the closest hit; on a tie the
// earlier probe wins, so the floor comes first. Finding nothing changes nothing, and ExtendedInit
// then stands it upright and lets it fall.
bool MC_MotionWallWalking::FindUpVector() {
    std::optional<RayHit> nearest;
    for (const Vec3 probe : {Vec3::down, Vec3::up, Vec3::right, Vec3::left}) {
        const std::optional<RayHit> hit =
            Physics::Raycast({position(), probe}, PROBE_LENGTH, GroundLayers(), Triggers::Ignore);
        if (hit && (!nearest || hit->distance < nearest->distance)) nearest = hit;
    }
    if (!nearest) return false;
    m_upVector = m_groundNormal = nearest->normal;
    setPosition(nearest->point);
    m_heightFromGround = 0.f;
    m_onGround = true;
    return true;
}

void MC_MotionWallWalking::ExtendedInit() {
    m_onGround = false;
    // Set directly, since setCheckCollisions would bring back the surface saved before.
    m_checkCollisions = true;
    if (!FindUpVector()) {
        m_upVector = m_groundNormal = Vec3::up;
        FreeFall();
    }
    m_groundDirection = Vec3::Cross(Vec3::back, m_upVector);
    m_gravity = Vec3::zero;
    m_subState = m_nextSubState = SubState::Idle;
}

void MC_MotionWallWalking::setCheckCollisions(bool check) {
    if (check == m_checkCollisions) return;
    m_checkCollisions = check;
    if (!check) {
        m_groundNormalSave = m_groundNormal;
        m_upVectorSave = m_upVector;
        m_groundDirectionSave = m_groundDirection;
        m_groundNormal = m_upVector = Vec3::up;
        m_groundDirection = Vec3::Cross(Vec3::back, Vec3::up);
    } else {
        m_groundNormal = m_groundNormalSave;
        m_upVector = m_upVectorSave;
        m_groundDirection = m_groundDirectionSave;
    }
}

void MC_MotionWallWalking::ExtendedUpdate() {
    if (m_nextSubState != m_subState) {
        // The change asked for below takes effect one update later, and leaving Move stops the
        // body first.
        if (m_subState == SubState::Move) Stop();
        m_subState = m_nextSubState;
    }
    m_direction = pilot().direction();
    const bool moving = pilot().speed() > MOVING_SPEED;
    if (m_subState == SubState::Move && !moving) m_nextSubState = SubState::Idle;
    if (m_subState == SubState::Idle && moving) m_nextSubState = SubState::Move;
}

void MC_MotionWallWalking::ExtendedFixedUpdate() {
    // The pull grows with each step without contact, and a contact clears it. Under a ceiling,
    // with a normal of (0, -1, 0), it points up.
    m_gravity = m_checkCollisions ? m_gravity - m_groundNormal * GRAVITY * FixedDelta() : Vec3::zero;
    if (m_subState == SubState::Idle) {
        if (m_rbody) m_rbody->setVelocity(m_gravity);
        return;
    }
    m_velocity = FollowImpulse();
    if (m_rbody) m_rbody->setVelocity(m_velocity + m_externalVelocity + m_gravity);
}

void MC_MotionWallWalking::OnCollisionGroundEnter(const Collision* collision) {
    if (collision) OnCollisionGroundStay(*collision);
}

void MC_MotionWallWalking::OnCollisionGroundStay(const Collision& collision) {
    if (collision.contacts.empty()) return;
    Vec3 sum;
    for (const ContactPoint& contact : collision.contacts) sum += contact.normal;
    // In a corner the contacts average out: floor (0, 1) and wall (-1, 0) give about (-0.71,
    // 0.71).
    const Vec3 n = sum.normalized();
    // Blending softens the turn from one surface to the next: from a floor (0, 1) to a wall (-1,
    // 0) the first contact gives about (-0.95, 0.32), the second nearly the wall's own normal.
    m_groundNormal = (m_groundNormal * (1.f - NORMAL_FOLLOW) + n * NORMAL_FOLLOW).normalized();
    m_groundDirection = Vec3::Cross(Vec3::back, m_groundNormal);
    m_gravity = Vec3::zero;
    SetHeight(0.f);
    if (m_viewControl) m_viewControl->UpsideDown(m_groundNormal.y < CEILING_Y);
    m_onGround = true;
}

void MC_MotionWallWalking::OnCollisionGroundExit(const Collision*) {
    // The normal is kept, so the pull goes on towards the surface just left and can bring the
    // creature back to it.
    m_onGround = false;
    SetHeight(NO_GROUND);
}

void MC_MotionWallWalking::ExtendedUpdateFreeFall() {
    if (!m_onGround) return;
    m_machine->SetSignal(SignalType::FallDown, false);
    // Replaces the blended normal with that of the nearest surface and sets the creature down on
    // it.
    FindUpVector();
    m_nextSubState = SubState::Idle;
}

void MC_MotionWallWalking::UpdateOrientation() {
    // Uses the blended normal as up, not m_upVector, which contacts do not change, so the body
    // turns with the surface as it walks.
    m_targetRotation = LookAlong(m_direction, m_groundNormal);
    if (m_limitHorizontalRotation) {
        m_targetRotation = TurnToSide(m_targetRotation, m_direction, m_groundNormal, m_faceLeftAngle, m_faceRightAngle);
    }
}

void MC_MotionWallWalking::FaceDragon() {
    const Vec3 toDragon = (DragonPosition() - position()).normalized();
    // Projected so that the heading stays within the surface, even when the dragon is far off it.
    m_direction = Vec3::ProjectOnPlane(toDragon, m_groundNormal).normalized();
}

}  // namespace game
