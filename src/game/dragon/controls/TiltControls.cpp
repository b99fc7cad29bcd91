/*
 * Turns the accelerometer reading into a steering vector at most 1 long. ReadAttitude builds a
 * rotation from the direction of the acceleration, Calibrate keeps the inverse of one such
 * rotation as neutral, and UpdateTiltControls multiplies that inverse by the current attitude and
 * reads two angles from the product. Both share the filter's memory, so a calibration also
 * restarts the smoothing.
 */
#include "game/dragon/controls/TiltControls.h"

#include "engine/input/Input.h"
#include "engine/reflect/Describe.h"

namespace game {

DESCRIBE(TiltControls, m_defaultTiltSensitivity, m_tiltSensitivityScaleMin, m_tiltSensitivityScaleMax,
         m_dodgyCalibratePosition, m_tiltFilter)

namespace {

float WrapAngle(float radians) {
    while (radians >= Math::Pi) radians -= 2.f * Math::Pi;
    while (radians < -Math::Pi) radians += 2.f * Math::Pi;
    return radians;
}

}  // namespace

void TiltControls::OnStart() {
    m_tiltSensitivity = m_defaultTiltSensitivity;
    m_tiltRaw = m_tiltCalibrated = m_tiltInverseCalibrated = m_tiltCorrected = Mat4::identity;
    Calibrate();
    m_started = true;
}

void TiltControls::OnEnable() {
    // OnStart calibrates by itself, so an enable that comes before it is skipped.
    if (m_started) Calibrate();
}

void TiltControls::ReadAttitude(bool filtered) {
    const Vec3 acceleration = Input::acceleration();
    Vec3 v(-acceleration.x, acceleration.y, acceleration.z);
    if (filtered) {
        // Exponential smoothing, weighted per call and not per second: with a filter of 0.1 a jump
        // from 0 to 1 reads 0.1, then 0.19.
        v.x = m_lastAccX = v.x * m_tiltFilter + m_lastAccX * (1.f - m_tiltFilter);
        v.y = m_lastAccY = v.y * m_tiltFilter + m_lastAccY * (1.f - m_tiltFilter);
        v.z = m_lastAccZ = v.z * m_tiltFilter + m_lastAccZ * (1.f - m_tiltFilter);
    } else {
        m_lastAccX = v.x;
        m_lastAccY = v.y;
        m_lastAccZ = v.z;
    }
    Vec3 d = v.normalized();
    if (d == Vec3::zero) d = Vec3(0.f, 0.f, -1.f);
    m_isDodgyCalibratePosition = d.z > 0.f || std::abs(d.z) < m_dodgyCalibratePosition;

    const float r = std::sqrt(d.x * d.x + d.z * d.z);
    // Along the device's own y the attitude is undefined: keep the last one.
    if (r <= 0.f) return;
    // Both rows have length 1 and a dot product of zero, so with their cross product they form a
    // pure rotation. For d = (0, 0, -1) it is the identity.
    const Vec3 row0(-d.z / r, -d.x / r, 0.f);
    const Vec3 row1(d.x, -d.z, -d.y);
    const Vec3 row2 = Vec3::Cross(row0, row1);
    m_tiltRaw = Mat4::identity;
    for (int column = 0; column < 3; ++column) {
        m_tiltRaw(0, column) = row0[column];
        m_tiltRaw(1, column) = row1[column];
        m_tiltRaw(2, column) = row2[column];
    }
}

bool TiltControls::Calibrate() {
    ReadAttitude(false);
    if (!m_isDodgyCalibratePosition) {
        m_tiltCalibrated = m_tiltRaw;
        m_tiltInverseCalibrated = m_tiltCalibrated.inverse();
        m_tiltCorrected = Mat4::identity;
    }
    if (m_defaultTiltSensitivity >= 0.f && m_defaultTiltSensitivity <= 1.f)
        m_tiltSensitivity = m_defaultTiltSensitivity;
    return m_isDodgyCalibratePosition;
}

void TiltControls::SetSensitivity(float sensitivity) {
    if (sensitivity >= 0.f && sensitivity <= 1.f) m_tiltSensitivity = sensitivity;
}

void TiltControls::UpdateTiltControls() {
    ReadAttitude(true);
    m_tiltCorrected = m_tiltInverseCalibrated * m_tiltRaw;
    const Mat4& m = m_tiltCorrected;
    float x = WrapAngle(std::atan2(-m(1, 0), m(1, 1))) / Math::Pi;
    float y = WrapAngle(std::atan2(-m(1, 2), m(1, 1))) / Math::Pi;

    const float length = std::sqrt(x * x + y * y);
    // What rounding leaves of an unmoved device is no tilt.
    if (length < ROUNDING) x = y = 0.f;
    // Within the dead zone the tilt shrinks in proportion to its length: 0.005 becomes 0.0025,
    // while 0.01 would stay, so there is no jump at the edge.
    if (length < DEAD_ZONE) {
        x *= length / DEAD_ZONE;
        y *= length / DEAD_ZONE;
    }
    // With the default scales and a sensitivity of 0.5 the gain is 52.5, so about 3.4 degrees of
    // tilt already reach full strength.
    const float gain = Math::Lerp(m_tiltSensitivityScaleMin, m_tiltSensitivityScaleMax, m_tiltSensitivity);
    Vec2 tilt = Vec2(x, y) * gain;
    if (tilt.length() > 1.f) tilt = tilt.normalized();
    m_tiltX = tilt.x;
    m_tiltY = tilt.y;
    m_diffVecNorm = tilt;

    m_touchAction = std::ranges::any_of(Input::touches(), [](const Touch& touch) { return touch.isDown(); });
}

Vec2 TiltControls::ComputeDesiredVelocity(float speed) {
    m_desiredVelocity = m_diffVecNorm * speed;
    return m_desiredVelocity;
}

}  // namespace game
