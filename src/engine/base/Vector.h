/*
 * Provides float vectors of two, three and four components as small values that are passed by
 * copy. Most operators build a new vector, and the compound ones assign that result back. Length,
 * equality and normalizing all rest on Dot and share one tolerance, so a vector that normalizes to
 * zero is also about equal to zero. Simple arithmetic is constexpr and stays here, while
 * operations that need angles or stepping are only declared. Vec2 and Vec3 convert through
 * explicit constructors and xy().
 */
#pragma once

#include <algorithm>

#include "engine/base/Math.h"

namespace engine {

/// Vectors closer than this are equal, and a vector no longer than this has no direction.
inline constexpr float TinyLength = 1e-5f;
// The square of TinyLength, written out so that equality needs no square root and can stay
// constexpr. Change the two together.
inline constexpr float TinyLengthSquared = 1e-10f;

// Serves for points, offsets and scales alike; nothing in the type tells them apart. A default one
// is zero.
struct Vec2 {
    float x = 0.f;
    float y = 0.f;

    // Only declared here, because a constexpr member of the class's own type needs the class to be
    // complete. The values follow at the end of the header.
    static const Vec2 zero, one, up, down, left, right;

    constexpr Vec2() = default;
    constexpr Vec2(float x, float y) : x(x), y(y) {}

    // Index 0 is x and every other index gives y, with no range check, so callers must keep to 0
    // and 1.
    constexpr float& operator[](int axis) { return axis == 0 ? x : y; }
    constexpr float operator[](int axis) const { return axis == 0 ? x : y; }

    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
    // Multiplies component by component, as for a scale: (2, 3) * (4, 5) is (8, 15). For the
    // scalar product use Dot.
    constexpr Vec2 operator*(Vec2 other) const { return {x * other.x, y * other.y}; }
    // Nothing guards against a zero component, which yields infinity or NaN as usual for floats.
    constexpr Vec2 operator/(Vec2 other) const { return {x / other.x, y / other.y}; }
    constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Vec2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    // Lets the factor stand on the left, as in `2.f * v`.
    friend constexpr Vec2 operator*(float factor, Vec2 v) { return v * factor; }
    // The compound operators take their operand by value, so `v -= v` works on a copy and is not
    // disturbed by the assignment.
    constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
    constexpr Vec2& operator-=(Vec2 other) { return *this = *this - other; }
    constexpr Vec2& operator*=(Vec2 other) { return *this = *this * other; }
    constexpr Vec2& operator*=(float factor) { return *this = *this * factor; }
    // The divisor is a copy too: for v = (2, 4), `v /= v.x` gives (1, 2), not a y divided by the
    // new x.
    constexpr Vec2& operator/=(float divisor) { return *this = *this / divisor; }
    // Equality is approximate and therefore not transitive: a may equal b and b equal c while a
    // differs from c. That makes it unfit for hashing or as a key's identity. A NaN component
    // makes even a vector unequal to itself.
    constexpr bool operator==(Vec2 other) const { return (*this - other).lengthSquared() < TinyLengthSquared; }

    // Prefer this to length() when only comparing, since it needs no root; compare it with a
    // squared limit.
    constexpr float lengthSquared() const { return Dot(*this, *this); }
    float length() const { return std::sqrt(lengthSquared()); }
    /// Zero for a vector too short to have a direction.
    Vec2 normalized() const {
        const float size = length();
        // The test comes before the division, so a zero vector gives zero rather than NaN.
        return size > TinyLength ? *this / size : Vec2();
    }
    // Changes the vector in place, whereas normalized() leaves it alone and returns the result.
    void Normalize() { *this = normalized(); }

    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).length(); }
    // Goes beyond the ends for `t` outside 0..1: from 0 to 10, a `t` of 1.5 gives 15. At `t` = 1
    // rounding may leave it a hair off `to`.
    static constexpr Vec2 LerpUnclamped(Vec2 from, Vec2 to, float t) { return from + (to - from) * t; }
    // Clamps `t` first, so the same 1.5 stops at 10.
    static constexpr Vec2 Lerp(Vec2 from, Vec2 to, float t) { return LerpUnclamped(from, to, Math::Clamp01(t)); }
    // Works on each axis alone, so the result may be neither argument: (1, 5) and (3, 2) give (1,
    // 2), the lower corner of their bounding box.
    static constexpr Vec2 Min(Vec2 a, Vec2 b) { return {std::min(a.x, b.x), std::min(a.y, b.y)}; }
    static constexpr Vec2 Max(Vec2 a, Vec2 b) { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }
    /// Positive when `b` lies anticlockwise of `a`.
    static constexpr float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
    /// A quarter turn anticlockwise.
    static constexpr Vec2 Perpendicular(Vec2 v) { return {-v.y, v.x}; }
    // The normal must have length 1. (1, -1) off (0, 1) gives (1, 1), but off (0, 2) it would give
    // (1, 7).
    static constexpr Vec2 Reflect(Vec2 v, Vec2 normal) { return v - normal * (2.f * Dot(v, normal)); }
    /// Degrees in 0..180.
    static float Angle(Vec2 from, Vec2 to);
    /// Degrees in -180..180, anticlockwise.
    static float SignedAngle(Vec2 from, Vec2 to);
    // Shortens a vector that is too long and keeps its direction; a shorter one comes back
    // unchanged.
    static Vec2 ClampLength(Vec2 v, float maxLength);
    // Lands exactly on the target once it is within reach, so callers can step until they arrive.
    static Vec2 MoveTowards(Vec2 current, Vec2 target, float maxStep);
    // `velocity` is both read and written; keep one variable per moving value and pass it again on
    // each step.
    static Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float maxSpeed,
                           float deltaTime);
};

/// x points right, y up and z away from the camera.
struct Vec3 {
    float x = 0.f;
    float y = 0.f;
    float z = 0.f;

    // With these axes, Cross(right, up) is forward.
    static const Vec3 zero, one, up, down, left, right, forward, back;

    constexpr Vec3() = default;
    constexpr Vec3(float x, float y, float z) : x(x), y(y), z(z) {}
    // Explicit, so that a flat vector never becomes a spatial one unnoticed; z is 0 unless given.
    constexpr explicit Vec3(Vec2 v, float z = 0.f) : x(v.x), y(v.y), z(z) {}

    constexpr Vec2 xy() const { return {x, y}; }

    // Index 0 is x, 1 is y and anything else z. This lets SmoothDamp loop over the axes.
    constexpr float& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : z; }
    constexpr float operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }

    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator+(Vec3 other) const { return {x + other.x, y + other.y, z + other.z}; }
    constexpr Vec3 operator-(Vec3 other) const { return {x - other.x, y - other.y, z - other.z}; }
    // Component by component, like the Vec2 form; Dot and Cross are the vector products.
    constexpr Vec3 operator*(Vec3 other) const { return {x * other.x, y * other.y, z * other.z}; }
    constexpr Vec3 operator/(Vec3 other) const { return {x / other.x, y / other.y, z / other.z}; }
    constexpr Vec3 operator*(float factor) const { return {x * factor, y * factor, z * factor}; }
    constexpr Vec3 operator/(float divisor) const { return {x / divisor, y / divisor, z / divisor}; }
    friend constexpr Vec3 operator*(float factor, Vec3 v) { return v * factor; }
    constexpr Vec3& operator+=(Vec3 other) { return *this = *this + other; }
    constexpr Vec3& operator-=(Vec3 other) { return *this = *this - other; }
    constexpr Vec3& operator*=(Vec3 other) { return *this = *this * other; }
    constexpr Vec3& operator*=(float factor) { return *this = *this * factor; }
    constexpr Vec3& operator/=(float divisor) { return *this = *this / divisor; }
    // Compares the distance between the two, not each axis, against the tolerance.
    constexpr bool operator==(Vec3 other) const { return (*this - other).lengthSquared() < TinyLengthSquared; }

    constexpr float lengthSquared() const { return Dot(*this, *this); }
    float length() const { return std::sqrt(lengthSquared()); }
    /// Zero for a vector too short to have a direction.
    Vec3 normalized() const {
        const float size = length();
        // Callers that need a direction must handle the zero result, as it does not have length 1.
        return size > TinyLength ? *this / size : Vec3();
    }
    void Normalize() { *this = normalized(); }

    static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).length(); }
    static constexpr Vec3 LerpUnclamped(Vec3 from, Vec3 to, float t) { return from + (to - from) * t; }
    // Blends along the straight line, so the length dips between two directions; Slerp keeps to
    // the arc.
    static constexpr Vec3 Lerp(Vec3 from, Vec3 to, float t) { return LerpUnclamped(from, to, Math::Clamp01(t)); }
    static constexpr Vec3 Min(Vec3 a, Vec3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
    static constexpr Vec3 Max(Vec3 a, Vec3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }
    // Takes the larger of each component and its negative: (-2, 3, 0) gives (2, 3, 0).
    static constexpr Vec3 Abs(Vec3 v) { return Max(v, -v); }
    // The order matters, since swapping the arguments negates the result. Parallel vectors give
    // zero, and the length grows with both lengths and the sine of the angle.
    static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    // Flips the part of `v` along the normal, which must have length 1.
    static constexpr Vec3 Reflect(Vec3 v, Vec3 normal) { return v - normal * (2.f * Dot(v, normal)); }
    // The part of `v` along `onto`, whose length does not matter: (3, 4, 0) onto (2, 0, 0) gives
    // (3, 0, 0).
    static Vec3 Project(Vec3 v, Vec3 onto);
    // What remains after the part along the normal is removed. The normal need not have length 1.
    static Vec3 ProjectOnPlane(Vec3 v, Vec3 normal) { return v - Project(v, normal); }
    /// Some unit vector at a right angle to `v`.
    static Vec3 AnyPerpendicular(Vec3 v);
    /// Degrees in 0..180; 0 if either vector is zero.
    static float Angle(Vec3 from, Vec3 to);
    /// Degrees in -180..180, with the sign of the turn about `axis`.
    static float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);
    static Vec3 ClampLength(Vec3 v, float maxLength);
    static Vec3 MoveTowards(Vec3 current, Vec3 target, float maxStep);
    /// Turns by at most `maxRadians` and changes length by at most `maxLengthStep`.
    static Vec3 RotateTowards(Vec3 current, Vec3 target, float maxRadians, float maxLengthStep);
    /// Blends direction and length separately.
    static Vec3 Slerp(Vec3 from, Vec3 to, float t);
    /// See Math::SmoothDamp.
    static Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed,
                           float deltaTime);
};

// All four components count alike in lengths, products and equality; w gets no special treatment.
struct Vec4 {
    float x = 0.f;
    float y = 0.f;
    float z = 0.f;
    float w = 0.f;

    static const Vec4 zero, one;

    constexpr Vec4() = default;
    constexpr Vec4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    // w has no default, so the caller must choose it.
    constexpr Vec4(Vec3 v, float w) : x(v.x), y(v.y), z(v.z), w(w) {}

    constexpr Vec2 xy() const { return {x, y}; }
    // Drops w without dividing by it.
    constexpr Vec3 xyz() const { return {x, y, z}; }

    // Any index other than 0, 1 and 2 gives w.
    constexpr float& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : axis == 2 ? z : w; }
    constexpr float operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : axis == 2 ? z : w; }

    constexpr Vec4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vec4 operator+(Vec4 other) const { return {x + other.x, y + other.y, z + other.z, w + other.w}; }
    constexpr Vec4 operator-(Vec4 other) const { return {x - other.x, y - other.y, z - other.z, w - other.w}; }
    constexpr Vec4 operator*(Vec4 other) const { return {x * other.x, y * other.y, z * other.z, w * other.w}; }
    constexpr Vec4 operator/(Vec4 other) const { return {x / other.x, y / other.y, z / other.z, w / other.w}; }
    constexpr Vec4 operator*(float factor) const { return {x * factor, y * factor, z * factor, w * factor}; }
    constexpr Vec4 operator/(float divisor) const { return {x / divisor, y / divisor, z / divisor, w / divisor}; }
    friend constexpr Vec4 operator*(float factor, Vec4 v) { return v * factor; }
    constexpr Vec4& operator+=(Vec4 other) { return *this = *this + other; }
    constexpr Vec4& operator-=(Vec4 other) { return *this = *this - other; }
    constexpr Vec4& operator*=(Vec4 other) { return *this = *this * other; }
    constexpr Vec4& operator*=(float factor) { return *this = *this * factor; }
    constexpr Vec4& operator/=(float divisor) { return *this = *this / divisor; }
    constexpr bool operator==(Vec4 other) const { return (*this - other).lengthSquared() < TinyLengthSquared; }

    // Includes w, so (3, 4, 0, 1) gives 26 and not 25.
    constexpr float lengthSquared() const { return Dot(*this, *this); }
    float length() const { return std::sqrt(lengthSquared()); }
    /// Zero for a vector too short to have a direction.
    Vec4 normalized() const {
        const float size = length();
        return size > TinyLength ? *this / size : Vec4();
    }
    void Normalize() { *this = normalized(); }

    static constexpr float Dot(Vec4 a, Vec4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Distance(Vec4 a, Vec4 b) { return (a - b).length(); }
    static constexpr Vec4 LerpUnclamped(Vec4 from, Vec4 to, float t) { return from + (to - from) * t; }
    static constexpr Vec4 Lerp(Vec4 from, Vec4 to, float t) { return LerpUnclamped(from, to, Math::Clamp01(t)); }
    static constexpr Vec4 Min(Vec4 a, Vec4 b) {
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w)};
    }
    static constexpr Vec4 Max(Vec4 a, Vec4 b) {
        return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z), std::max(a.w, b.w)};
    }
};

// Defined after the class is complete; `inline` lets every file that includes this header share
// one definition.
inline constexpr Vec2 Vec2::zero{0, 0};
inline constexpr Vec2 Vec2::one{1, 1};
inline constexpr Vec2 Vec2::up{0, 1};
inline constexpr Vec2 Vec2::down{0, -1};
inline constexpr Vec2 Vec2::left{-1, 0};
inline constexpr Vec2 Vec2::right{1, 0};

inline constexpr Vec3 Vec3::zero{0, 0, 0};
inline constexpr Vec3 Vec3::one{1, 1, 1};
inline constexpr Vec3 Vec3::up{0, 1, 0};
inline constexpr Vec3 Vec3::down{0, -1, 0};
inline constexpr Vec3 Vec3::left{-1, 0, 0};
inline constexpr Vec3 Vec3::right{1, 0, 0};
inline constexpr Vec3 Vec3::forward{0, 0, 1};
inline constexpr Vec3 Vec3::back{0, 0, -1};

inline constexpr Vec4 Vec4::zero{0, 0, 0, 0};
inline constexpr Vec4 Vec4::one{1, 1, 1, 1};

}  // namespace engine
