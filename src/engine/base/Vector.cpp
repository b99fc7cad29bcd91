/*
 * Holds the vector operations that need more than a line. The Vec2 forms mostly lift their
 * arguments to z = 0, run the Vec3 form and drop z again. Turning is built from an angle, an axis
 * and a quaternion, with separate paths for vectors too short to have a direction.
 */
#include "engine/base/Vector.h"

#include "engine/base/Quat.h"

namespace engine {

float Vec2::Angle(Vec2 from, Vec2 to) {
    return Vec3::Angle(Vec3(from), Vec3(to));
}

float Vec2::SignedAngle(Vec2 from, Vec2 to) {
    return Angle(from, to) * Math::Sign(Cross(from, to));
}

Vec2 Vec2::ClampLength(Vec2 v, float maxLength) {
    return Vec3::ClampLength(Vec3(v), maxLength).xy();
}

Vec2 Vec2::MoveTowards(Vec2 current, Vec2 target, float maxStep) {
    return Vec3::MoveTowards(Vec3(current), Vec3(target), maxStep).xy();
}

Vec2 Vec2::SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    Vec3 spatial(velocity);
    const Vec3 next = Vec3::SmoothDamp(Vec3(current), Vec3(target), spatial, smoothTime, maxSpeed, deltaTime);
    // The caller's velocity carries the motion from one step to the next, so it must be copied
    // back.
    velocity = spatial.xy();
    return next.xy();
}

Vec3 Vec3::Project(Vec3 v, Vec3 onto) {
    const float lengthSquared = onto.lengthSquared();
    // A zero `onto` gives zero, which makes ProjectOnPlane return its vector unchanged.
    return lengthSquared > 0.f ? onto * (Dot(v, onto) / lengthSquared) : zero;
}

Vec3 Vec3::AnyPerpendicular(Vec3 v) {
    const Vec3 side = ProjectOnPlane(up, v);
    // When `v` is within about half a degree of `up`, the remainder is too short to trust, so
    // `forward` takes over.
    return side.lengthSquared() > 1e-4f ? side.normalized() : ProjectOnPlane(forward, v).normalized();
}

float Vec3::Angle(Vec3 from, Vec3 to) {
    if (from.lengthSquared() * to.lengthSquared() < 1e-30f) return 0.f;
    // atan2 needs no unit vectors and stays precise near 0 and 180 degrees, where acos loses
    // digits.
    return std::atan2(Cross(from, to).length(), Dot(from, to)) * Math::RadToDeg;
}

float Vec3::SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    return Angle(from, to) * Math::Sign(Dot(axis, Cross(from, to)));
}

Vec3 Vec3::ClampLength(Vec3 v, float maxLength) {
    // Comparing squares saves a root for short vectors. (3, 4, 0) clamped to 1 is scaled by 0.2 to
    // (0.6, 0.8, 0).
    return v.lengthSquared() > maxLength * maxLength ? v * (maxLength / v.length()) : v;
}

Vec3 Vec3::MoveTowards(Vec3 current, Vec3 target, float maxStep) {
    const float distance = Distance(current, target);
    // The zero test matters for a negative step, which would otherwise divide by zero.
    if (distance == 0.f || distance <= maxStep) return target;
    return current + (target - current) * (maxStep / distance);
}

/// The direction of `from`, turned by some degrees in the plane that it shares with `to`.
static Vec3 Turn(Vec3 from, Vec3 to, float degrees) {
    const Vec3 direction = from.normalized();
    const Vec3 axis = Vec3::Cross(direction, to.normalized());
    // Parallel or opposite vectors have no cross product to turn about, so any perpendicular axis
    // serves.
    return Quat::AngleAxis(degrees, axis.length() > TinyLength ? axis : Vec3::AnyPerpendicular(direction)) * direction;
}

Vec3 Vec3::RotateTowards(Vec3 current, Vec3 target, float maxRadians, float maxLengthStep) {
    if (current.length() <= TinyLength || target.length() <= TinyLength) {
        return MoveTowards(current, target, maxLengthStep);
    }
    // Capping at the angle between them keeps the turn from passing the target.
    const float degrees = std::min(maxRadians * Math::RadToDeg, Angle(current, target));
    return Turn(current, target, degrees) * Math::MoveTowards(current.length(), target.length(), maxLengthStep);
}

Vec3 Vec3::Slerp(Vec3 from, Vec3 to, float t) {
    if (from.length() <= TinyLength || to.length() <= TinyLength) return Lerp(from, to, t);
    // Halfway between lengths 1 and 3 that are 90 degrees apart lies a vector of length 2, turned
    // by 45.
    return Turn(from, to, Angle(from, to) * Math::Clamp01(t)) * Math::Lerp(from.length(), to.length(), t);
}

Vec3 Vec3::SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    // The speed limit applies to the whole offset, hence no limit per axis below. With speed 10
    // and time 0.5 the goal is at most 5 away.
    const Vec3 reachable = current + ClampLength(target - current, maxSpeed * std::max(smoothTime, 1e-4f));
    Vec3 next;
    for (int axis = 0; axis < 3; ++axis) {
        next[axis] =
            Math::SmoothDamp(current[axis], reachable[axis], velocity[axis], smoothTime, Math::Infinity, deltaTime);
    }
    return next;
}

}  // namespace engine
