/*
 * Moves a wagon by distance along a spline and takes its heading, up and right from the rails at
 * that point. Each fixed step adjusts the gained speed, advances the distance and then places the
 * wagon or lets it fall. The last velocity and m_right outlive the rails and shape the fall.
 */
#include "game/ai/motion/MC_MotionWagon.h"

#include "engine/reflect/Describe.h"
#include "game/ai/pilots/Pilot.h"
#include "game/core/splines/BSplineBezierSpline.h"

namespace game {
namespace {

constexpr float DESCENT_GAIN = 0.5f;  // per step, times the steepness
constexpr float FLAT_LOSS = 0.05f;    // per step
constexpr float MOST_GAIN = 2.f;      // times the pilot's speed
constexpr float MOST_LOSS = 0.1f;     // times the pilot's speed

}  // namespace

DESCRIBE(MC_MotionWagon)

void MC_MotionWagon::ExtendedInit() {
    m_accelerationScalar = 0.f;
    m_distanceMoved = 0.f;
}

void MC_MotionWagon::setRails(BSpline::BezierSpline* rails) {
    m_rails = rails;
    if (rails) PlaceAt(0.f);
}

// Needs rails; both callers check for them. The three directions are turned by the rails'
// rotation, while the point is used as it comes.
void MC_MotionWagon::PlaceAt(float distance) {
    Vec3 direction, up, right;
    const Vec3 point = m_rails->GetPointAtDistance(distance, direction, up, right);
    const Quat frame = m_rails->transform().rotation();
    m_direction = frame * direction;
    m_upVector = frame * up;
    m_right = frame * right;
    setPosition(point);
}

void MC_MotionWagon::ExtendedFixedUpdate() {
    const float s = pilot().speed();
    if (m_direction.y < 0.f) {
        // At a pilot speed of 4 the gain stays between -0.4 and 8, so the wagon runs at 3.6 to 12.
        // A heading with y -0.6 adds 0.3 a step.
        m_accelerationScalar = std::min(m_accelerationScalar + DESCENT_GAIN * std::abs(m_direction.y), MOST_GAIN * s);
    } else {
        m_accelerationScalar = std::max(m_accelerationScalar - FLAT_LOSS, -MOST_LOSS * s);
    }
    m_velocity = m_direction * (s + m_accelerationScalar);
    m_distanceMoved += FixedDelta() * (s + m_accelerationScalar);
    if (m_rails && m_distanceMoved < m_rails->length()) {
        PlaceAt(m_distanceMoved);
    } else {
        FreeFall();
    }
}

void MC_MotionWagon::ExtendedUpdateFreeFall() {
    if (m_velocity.lengthSquared() > 0.f) m_direction = m_velocity.normalized();
    // Keeps the last right of the rails as the axis, so the wagon tips nose down as its velocity
    // turns down.
    m_upVector = Vec3::Cross(m_direction, m_right);
    UpdateOrientation();
}

void MC_MotionWagon::UpdateOrientation() {
    m_targetRotation = LookAlong(m_direction, m_upVector);
}

}  // namespace game
