#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Quat.h"

namespace game {

namespace MathUtils {

/// A value of 0 gives one whole `factor` up or down; a factor of 0 gives the value.
float NextMultiple(float value, float factor);
float PreviousMultiple(float value, float factor);
/// The nearest multiple of `factor`; a half goes to the even one.
float Snap(float value, float factor);
/// Passes through a float, so it is exact only below 2^24.
int64_t Snap(int64_t value, int64_t factor);
/// The smallest power of ten, from 1 on, above the value's size.
float GetMagnitude(float value);
/// Rounds a goal to a number that looks chosen: the larger, the coarser.
int64_t RoundByMagnitude(int64_t value);
bool FuzzyEquals(float a, float b);
int Factorial(int n);

// An arc is a sector of a circle: its full opening in degrees, around a centre line of length 1.

/// Tests the two sides of the circle, so it misses one straight ahead that is wider than the opening.
bool TestArcVsCircle(Vec3 arcCentre, float arcAngle, float arcRadius, Vec3 arcCentreLine, Vec3 circleCentre,
                     float circleRadius);
/// Depth counts for the distance, and not for the angle.
bool TestArcVsPoint(Vec3 arcCentre, float arcAngle, float arcRadius, Vec3 arcCentreLine, Vec3 point);
bool TestArcVsBounds(Vec3 arcCentre, float arcAngle, float arcRadius, Vec3 arcCentreLine, const Bounds& bounds);

/// A Bezier curve through `degree + 1` points, with `t` clamped to 0..1.
Vec3 GetBezierPoint(std::span<const Vec3> points, int degree, float t);
Vec3 GetBezierTangent(std::span<const Vec3> points, int degree, float t);

/// To the whole line, also behind the ray's origin.
float DistanceToLine(const Ray& ray, Vec3 point);
/// How a flyer's model stands for a heading: turned to it, and rolled as far, so that it never flies upside down.
Quat DragonRotation(float angleInRadians);

}  // namespace MathUtils

/// Overlaps in the plane. Touching counts.
namespace MathTest {

bool TestCircleVsCircle(Vec2 center1, float radius1, Vec2 center2, float radius2);
bool TestCircleVsRect(Vec2 center, float radius, const Rect& rect);

}  // namespace MathTest

}  // namespace game
