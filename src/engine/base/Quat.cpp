/*
 * Makes rotations from angles, axes and directions, takes them apart again and blends between
 * them. Angles are degrees outside and radians inside, and a quaternion holds half the angle it
 * turns by. The blends end in Mix(), which picks the shorter way round and restores unit length.
 */
#include "engine/base/Quat.h"

#include <glm/gtc/quaternion.hpp>

namespace engine {
namespace {

/// Rounding can leave an angle a hair below zero; that reads as 0 rather than as 360.
float ToPositiveDegrees(double radians) {
    const double degrees = glm::degrees(radians);
    return static_cast<float>(degrees < -1e-4 ? degrees + 360.0 : std::max(0.0, degrees));
}

Quat Mix(Quat a, float weightA, Quat b, float weightB) {
    // A quaternion and its negative are the same rotation; flipping one weight blends along the
    // shorter arc.
    if (Quat::Dot(a, b) < 0.f) weightB = -weightB;
    const Vec4 sum = Vec4(a.x, a.y, a.z, a.w) * weightA + Vec4(b.x, b.y, b.z, b.w) * weightB;
    return Quat{sum.x, sum.y, sum.z, sum.w}.normalized();
}

}  // namespace

Quat Quat::Euler(Vec3 degrees) {
    const Vec3 half = degrees * (Math::DegToRad * 0.5f);
    // euler() undoes this product of y, x and z, so the order must change in both or neither.
    return Quat{0, std::sin(half.y), 0, std::cos(half.y)} * Quat{std::sin(half.x), 0, 0, std::cos(half.x)} *
           Quat{0, 0, std::sin(half.z), std::cos(half.z)};
}

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    const float length = axis.length();
    if (length < 1e-6f) return identity;
    const float half = degrees * Math::DegToRad * 0.5f;
    // Dividing by the length here lets callers pass an axis of another length, as FromTo() does
    // with its cross product.
    axis *= std::sin(half) / length;
    return {axis.x, axis.y, axis.z, std::cos(half)};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    forward.Normalize();
    if (forward == Vec3::zero) return identity;
    const Vec3 right = Vec3::Cross(up.normalized(), forward).normalized();
    // With `up` along `forward` or zero there is no sideways direction, so the shortest turn is
    // taken.
    if (right == Vec3::zero) return FromTo(Vec3::forward, forward);
    return FromAxes(right, Vec3::Cross(forward, right), forward);
}

Quat Quat::FromTo(Vec3 from, Vec3 to) {
    from.Normalize();
    to.Normalize();
    const Vec3 axis = Vec3::Cross(from, to);
    if (axis.length() > TinyLength) return AngleAxis(Vec3::Angle(from, to), axis);
    // Without a usable axis the two point the same way or opposite ways; the opposite needs a half
    // turn about some perpendicular.
    return Vec3::Dot(from, to) < 0.f ? AngleAxis(180.f, Vec3::AnyPerpendicular(from)) : identity;
}

Quat Quat::FromAxes(Vec3 right, Vec3 up, Vec3 forward) {
    const glm::quat q =
        glm::quat_cast(glm::mat3(right.x, right.y, right.z, up.x, up.y, up.z, forward.x, forward.y, forward.z));
    return Quat{q.x, q.y, q.z, q.w}.normalized();
}

Vec3 Quat::euler() const {
    // The glm constructor takes w first.
    const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(w, x, y, z)));
    // The cosine of the pitch, never negative, so pitch stays within 90 degrees of level: Euler
    // angles (100, 0, 0) read back as (80, 180, 180), the same rotation.
    const double level = std::hypot(m[2].x, m[2].z);
    const float pitch = ToPositiveDegrees(std::atan2(-m[2].y, level));
    // Looking straight up or down, y and z turn about the same line; y takes all of it.
    if (level < 1e-5) return {pitch, ToPositiveDegrees(std::atan2(-m[0].z, m[0].x)), 0.f};
    return {pitch, ToPositiveDegrees(std::atan2(m[2].x, m[2].z)), ToPositiveDegrees(std::atan2(m[0].y, m[1].y))};
}

Quat Quat::normalized() const {
    const float length = std::sqrt(Dot(*this, *this));
    return length > 0.f ? Quat{x / length, y / length, z / length, w / length} : identity;
}

void Quat::ToAngleAxis(float& degrees, Vec3& axis) const {
    const float sine = Vec3(x, y, z).length();
    degrees = 2.f * std::atan2(sine, w) * Math::RadToDeg;
    axis = sine > 1e-7f ? Vec3(x, y, z) / sine : Vec3::right;
}

float Quat::Angle(Quat a, Quat b) {
    const float cosine = std::abs(Dot(a, b));
    // Also keeps a cosine rounded above 1 from `std::acos`. Turns under about 0.16 degrees count
    // as 0, and RotateTowards() then lands on `to`.
    return cosine > 0.999999f ? 0.f : 2.f * std::acos(cosine) * Math::RadToDeg;
}

Quat Quat::LerpUnclamped(Quat from, Quat to, float t) {
    return Mix(from, 1.f - t, to, t);
}

Quat Quat::SlerpUnclamped(Quat from, Quat to, float t) {
    const float cosine = std::abs(Dot(from, to));
    if (cosine > 0.9995f) return LerpUnclamped(from, to, t);
    const float angle = std::acos(cosine);
    // The usual division by the sine of the angle is left out, as Mix() normalises the sum.
    return Mix(from, std::sin((1.f - t) * angle), to, std::sin(t * angle));
}

Quat Quat::RotateTowards(Quat from, Quat to, float maxDegrees) {
    const float angle = Angle(from, to);
    // At 90 degrees apart, a limit of 30 gives t = 1/3; a negative limit turns away from `to`.
    return angle == 0.f ? to : SlerpUnclamped(from, to, std::min(1.f, maxDegrees / angle));
}

}  // namespace engine
