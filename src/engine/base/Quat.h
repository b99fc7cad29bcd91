#pragma once

#include "engine/base/Vector.h"

namespace engine {

/// A rotation. Angles are in degrees, clockwise when the axis points at the viewer.
struct Quat {
    float x = 0.f;
    float y = 0.f;
    float z = 0.f;
    float w = 1.f;

    static const Quat identity;

    /// Turns about z, then x, then y, all fixed axes.
    static Quat Euler(Vec3 degrees);
    static Quat Euler(float x, float y, float z) { return Euler({x, y, z}); }
    /// The identity for a zero axis.
    static Quat AngleAxis(float degrees, Vec3 axis);
    /// Turns +z to `forward` and +y as near to `up` as it can. The identity for a zero `forward`.
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::up);
    /// The shortest turn between two directions.
    static Quat FromTo(Vec3 from, Vec3 to);
    /// The rotation that turns x, y and z to three orthogonal unit vectors.
    static Quat FromAxes(Vec3 right, Vec3 up, Vec3 forward);

    /// Each angle in 0..360, with x in 0..90 or 270..360.
    Vec3 euler() const;
    constexpr Quat inverse() const { return {-x, -y, -z, w}; }
    Quat normalized() const;
    void ToAngleAxis(float& degrees, Vec3& axis) const;

    /// Applies `first`, then this.
    constexpr Quat operator*(Quat first) const {
        return {w * first.x + x * first.w + y * first.z - z * first.y,
                w * first.y + y * first.w + z * first.x - x * first.z,
                w * first.z + z * first.w + x * first.y - y * first.x,
                w * first.w - x * first.x - y * first.y - z * first.z};
    }
    constexpr Quat& operator*=(Quat first) { return *this = *this * first; }
    constexpr Vec3 operator*(Vec3 v) const {
        const Vec3 axis(x, y, z);
        const Vec3 side = Vec3::Cross(axis, v) * 2.f;
        return v + side * w + Vec3::Cross(axis, side);
    }
    /// True within about a sixth of a degree.
    constexpr bool operator==(Quat other) const { return Dot(*this, other) > 0.999999f; }

    static constexpr float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    /// Degrees in 0..180.
    static float Angle(Quat a, Quat b);
    static Quat Lerp(Quat from, Quat to, float t) { return LerpUnclamped(from, to, Math::Clamp01(t)); }
    static Quat LerpUnclamped(Quat from, Quat to, float t);
    static Quat Slerp(Quat from, Quat to, float t) { return SlerpUnclamped(from, to, Math::Clamp01(t)); }
    static Quat SlerpUnclamped(Quat from, Quat to, float t);
    static Quat RotateTowards(Quat from, Quat to, float maxDegrees);
};

inline constexpr Quat Quat::identity{0, 0, 0, 1};

}  // namespace engine
