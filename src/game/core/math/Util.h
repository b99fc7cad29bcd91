#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Quat.h"

namespace game {

/// Angles, damped movement and chance. The "XY" operations work in the plane of play. More of `Util` is in
/// objects/ObjectUtil.h and values/DataUtil.h.
namespace Util {

inline constexpr float TwoPi = 6.2831855f;
inline constexpr float m_defaultMaxDampingScale = 0.125f;

/// Into [0, 360) and [0, 2 pi).
float FixAngleDegrees(float angle);
float FixAngleRadians(float angle);
/// Into [-180, 180) and [-pi, pi).
float FixAnglePlusMinusDegrees(float angle);
float FixAnglePlusMinusRadians(float angle);

inline float ToAngleRadians(Vec2 v) {
    return std::atan2(v.y, v.x);
}
inline float ToAngleRadiansXY(Vec3 v) {
    return ToAngleRadians(v.xy());
}
inline float ToAngleDegrees(Vec2 v) {
    return ToAngleRadians(v) * Math::RadToDeg;
}
inline float ToAngleDegrees(Vec3 v) {
    return ToAngleDegrees(v.xy());
}
inline float ToAngleDegreesXY(Vec3 v) {
    return ToAngleDegrees(v.xy());
}

Vec2 RotateRadians(Vec2 v, float angle);
inline Vec2 RotateDegrees(Vec2 v, float angle) {
    return RotateRadians(v, angle * Math::DegToRad);
}
/// The result's z is 0.
[[nodiscard]] inline Vec3 RotateXYRadians(Vec3 v, float angle) {
    return Vec3(RotateRadians(v.xy(), angle));
}
[[nodiscard]] inline Vec3 RotateXYDegrees(Vec3 v, float angle) {
    return Vec3(RotateDegrees(v.xy(), angle));
}
/// These keep z.
inline void RotateXYRadiansInPlace(Vec3& v, float angle) {
    v = Vec3(RotateRadians(v.xy(), angle), v.z);
}
inline void RotateXYDegreesInPlace(Vec3& v, float angle) {
    v = Vec3(RotateDegrees(v.xy(), angle), v.z);
}

/// Moves by `step` and never past `to`. Within `dampingRange` the step shrinks with the distance left, down to
/// `maxDampingScale` of itself.
float MoveTowardsWithDamping(float from, float to, float step, float dampingRange,
                             float maxDampingScale = m_defaultMaxDampingScale);
/// The shorter way round; the result lies within one turn from 0.
float MoveTowardsAngleRadiansWithDamping(float from, float to, float step, float dampingRange,
                                         float maxDampingScale = m_defaultMaxDampingScale);
float MoveTowardsAngleDegreesWithDamping(float from, float to, float step, float dampingRange,
                                         float maxDampingScale = m_defaultMaxDampingScale);
/// Each axis moves by itself, so a diagonal move is longer than `step`.
void MoveTowardsVector2WithDamping(Vec2& v, Vec2 target, float step, float dampingRange,
                                   float maxDampingScale = m_defaultMaxDampingScale);
void MoveTowardsVector3WithDamping(Vec3& v, Vec3 target, float step, float dampingRange,
                                   float maxDampingScale = m_defaultMaxDampingScale);
void MoveTowardsVector3XYWithDamping(Vec3& v, Vec3 target, float step, float dampingRange,
                                     float maxDampingScale = m_defaultMaxDampingScale);
void MoveTowardsVector3(Vec3& v, Vec3 target, float step);
void MoveTowardsVector3XY(Vec3& v, Vec3 target, float step);

/// A low-pass filter, where `filter` is the share of the new value. Both arguments end up as the result.
void FilterValue(float& value, float& oldValue, float filter);
void FilterVector3(Vec3& value, Vec3& oldValue, float filter);
void FilterVector3XY(Vec3& value, Vec3& oldValue, float filter);

/// Clamped to the output range.
float Remap(float value, float in0, float in1, float out0, float out1);
Vec3 RemapToVector3(float value, float in0, float in1, Vec3 out0, Vec3 out1);
Vec3 RemapToVector3XY(float value, float in0, float in1, Vec3 out0, Vec3 out1);

/// In radians per second, for a speed in degrees per second that falls off within `dampingRange` degrees.
Vec3 GetAngularVelocityForRotationBlend(Quat from, Quat to, float rotSpeed = 500.f, float dampingRange = 20.f);
/// The parabola through three points that passes the second at 0.5.
Vec3 GetSimpleSplinePoint(Vec3 p0, Vec3 p1, Vec3 p2, float t);

/// Both ends included, for integers too.
int RandRange(int min, int max);
float RandRange(float min, float max);
float Rand01();
float RandAngleDegrees();
float RandAngleRadians();
bool RandBool();
Vec3 RandInsideUnitCircle();
Vec3 RandOnUnitCircle();

constexpr float KiloBytesToBytes(float kiloBytes) {
    return kiloBytes * 1024;
}
constexpr float MegaBytesToBytes(float megaBytes) {
    return megaBytes * 1024 * 1024;
}
constexpr float BytesToKiloBytes(int64_t bytes) {
    return bytes / 1024.f;
}
constexpr float BytesToMegaBytes(int64_t bytes) {
    return bytes / 1024.f / 1024.f;
}

/// True when the value has reached the limit.
bool SubClamp(float& value, float amount, float limit = 0.f);
bool AddClamp(float& value, float amount, float limit = 1.f);
/// A bonus in percent as a factor.
constexpr float ScaleFromPerc(float percent) {
    return 1 + percent * 0.01f;
}
constexpr float ScaleFromPercClamped(float percent) {
    return 1 + Math::Clamp(percent * 0.01f, -1, 1);
}

inline Vec3 NormalizedXY(Vec3 v) {
    return Vec3(v.xy().normalized());
}
/// Gives up for a zero vector.
Vec3 NormalizedXYSafe(Vec3 v);
/// 1 when moving straight at the target, -1 straight away from it.
float DotFacingPoint(Vec3 position, Vec3 velocity, Vec3 target);
/// Where the target will be after the time that a shot needs to reach its present place.
Vec3 GetInterceptPositionXY(Vec3 from, float speed, Vec3 targetPosition, Vec3 targetVelocity);
Vec3 GetInterceptDirectionXY(Vec3 from, float speed, Vec3 targetPosition, Vec3 targetVelocity);
/// None when the plane lies behind the ray or along it.
std::optional<Vec3> RayPlaneIntersect(const Ray& ray, const Plane& plane);

}  // namespace Util

namespace VectorExt {

/// Degrees in -180..180, with the sign of the turn about `axis`.
inline float Angle360(Vec3 from, Vec3 to, Vec3 axis) {
    return Vec3::SignedAngle(from, to, axis);
}
inline float Distance(Vec3 a, Vec3 b) {
    return Vec3::Distance(a, b);
}
/// Reads "(1.5, -2, 0.25)" or "3,4". Throws `std::invalid_argument` for a piece that is no number.
Vec3 ParseVector3(std::string_view text);

}  // namespace VectorExt

}  // namespace game
