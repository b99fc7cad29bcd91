/*
 * Turns the pilot's impulse into a velocity for the body and a heading into a target rotation.
 * ExtendedUpdate picks m_direction, from the pilot or from the velocity that the fixed step left,
 * and UpdateOrientation builds the dragon style, the roll and the limits on it. The collision
 * callbacks keep m_groundContact, which the fixed step reads to stop flight into a surface.
 */
#include "game/ai/motion/MC_MotionAir.h"

#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/Describe.h"
#include "game/ai/pilots/Pilot.h"
#include "game/core/math/MathUtils.h"

namespace game {
namespace {

constexpr float STRAIGHT = 10.f;           // degrees from the horizontal within which it does not roll
constexpr float PITCH_LIMIT_FROM = 0.25f;  // of the heading's y

}  // namespace

DESCRIBE(MC_MotionAir, m_dragonStyleRotation, m_faceDirection, m_rollRotation, m_rollAngle, m_limitHorizontalRotation,
         m_faceLeftAngle, m_faceRightAngle, m_limitVerticalRotation, m_faceUpAngle, m_faceDownAngle)

void MC_MotionAir::ExtendedUpdate() {
    if (!m_faceDirection) {
        m_direction = pilot().direction().x >= 0.f ? Vec3::right : Vec3::left;
    } else if (pilot().IsActionPressed({PilotAction::Stop, PilotAction::Attack})) {
        m_direction = pilot().direction();
    } else if (m_velocity.lengthSquared() > 0.f) {
        // At zero velocity no branch runs and the last heading stays, so a hovering creature does
        // not snap round.
        m_direction = m_velocity.normalized();
    }
}

void MC_MotionAir::ExtendedInit() {
    m_groundContact = Vec3::zero;
}

void MC_MotionAir::ExtendedFixedUpdate() {
    const Vec3 impulse = pilot().impulse();
    if (m_mass == 1.f) {
        m_velocity = impulse;
    } else {
        // Mass slows the turning, not the speed: the velocity goes 1/mass of the way to the
        // impulse, then takes the impulse's length. With mass 4, (10, 0) and an impulse of (0, 10)
        // give (7.5, 2.5), scaled to about (9.5, 3.2).
        m_velocity = (m_velocity + (impulse - m_velocity) / m_mass).normalized() * impulse.length();
    }
    // Against the ground or rock it flies along it: a velocity set into it step after step would push the body through
    // the surface, as a bird that takes off from its perch away from a dragon above it, or one that stoops on prey.
    const float into = Vec3::Dot(m_velocity, m_groundContact);
    // The normal has unit length, so this removes just the part that points into the surface: (3,
    // -4) on a floor becomes (3, 0). With no contact the dot product is 0 and nothing changes.
    if (into < 0.f) m_velocity -= m_groundContact * into;
    if (m_rbody) m_rbody->setVelocity(m_velocity + m_externalVelocity);
}

void MC_MotionAir::OnCollisionGroundEnter(const Collision* collision) {
    if (collision) OnCollisionGroundStay(*collision);
}

void MC_MotionAir::OnCollisionGroundStay(const Collision& collision) {
    if (!collision.contacts.empty()) m_groundContact = collision.contacts.front().normal.normalized();
}

void MC_MotionAir::OnCollisionGroundExit(const Collision*) {
    m_groundContact = Vec3::zero;
}

Quat MC_MotionAir::DragonStyle() const {
    const Quat rotation = MathUtils::DragonRotation(std::atan2(m_direction.y, m_direction.x));
    if (!m_limitVerticalRotation) return rotation;
    Vec3 euler = rotation.euler();
    if (euler.z > m_faceUpAngle && euler.z < 180.f - m_faceUpAngle) {
        euler.z = m_faceUpAngle;
    } else if (euler.z > m_faceDownAngle + 180.f && euler.z < 360.f - m_faceDownAngle) {
        euler.z = -m_faceDownAngle;
    }
    return Quat::Euler(euler) * Quat::AngleAxis(90.f, Vec3::up);
}

void MC_MotionAir::UpdateOrientation() {
    Quat target = LookAlong(m_direction, m_upVector);
    if (!pilot().IsActionPressed(PilotAction::Stop)) {
        if (m_dragonStyleRotation) target = DragonStyle();
        if (m_rollRotation) {
            const float a = Vec3::Angle(Vec3::right, m_direction);
            if (a >= STRAIGHT && a <= 180.f - STRAIGHT) {
                // Grows from 0 at 10 degrees off the horizontal to m_rollAngle at the vertical,
                // alike on both sides: with 35, headings at 50 and at 130 degrees both roll by
                // 17.5.
                const float roll = ((a < 90.f ? a : 180.f - a) - STRAIGHT) / 80.f * m_rollAngle;
                target = Quat::AngleAxis(roll, m_direction) * target;
            }
        }
    }
    if (m_limitHorizontalRotation) {
        target = TurnToSide(target, m_direction, m_upVector, m_faceLeftAngle, m_faceRightAngle);
    }
    if (m_limitVerticalRotation && !m_dragonStyleRotation) {
        Vec3 euler = target.euler();
        // As Euler x, climbing lies just below 360 and diving just above 0. A climb at 296 is
        // raised to 320 and a dive at 60 lowered to 40. Near level x may fall on either side of 0,
        // where max would turn a 2 into 320, so no limit applies there.
        if (m_direction.y > PITCH_LIMIT_FROM) {
            euler.x = std::max(m_faceUpAngle, euler.x);
        } else if (m_direction.y < -PITCH_LIMIT_FROM) {
            euler.x = std::min(m_faceDownAngle, euler.x);
        }
        target = Quat::Euler(euler);
    }
    m_targetRotation = target;
}

void MC_MotionAir::FaceDragon() {
    m_direction = (DragonPosition() - position()).normalized();
}

}  // namespace game
