#pragma once

#include "engine/base/Vector.h"

/// What the splines that are chains of cubic curves have in common. A chain of n curves has 3n + 1 points: joint k is
/// point 3k, and the two tangent points of curve k follow it.
namespace game::CubicChain {

/// A place on one curve of a chain.
struct Place {
    std::span<const Vec3, 4> curve;
    float t = 0.f;
};

/// One straight curve along x.
std::vector<Vec3> DefaultPoints();
int CurveCount(std::span<const Vec3> points);
/// Throws when the chain has no such curve.
std::span<const Vec3, 4> Curve(std::span<const Vec3> points, int index);
/// Every curve takes an equal share of `t`, which is clamped to 0..1.
Place Locate(std::span<const Vec3> points, float t);

/// The joint that a point is, or is a tangent of.
constexpr int JointOf(int index) {
    return (index + 1) / 3;
}
constexpr bool IsJoint(int index) {
    return index % 3 == 0;
}

/// Moves a point. A joint takes its tangent points along.
void MovePoint(std::vector<Vec3>& points, int index, Vec3 to);
/// Puts the other tangent of the joint of point `index` opposite, at its own length or at the same length. The first
/// and the last joint are left alone.
void OpposeTangent(std::vector<Vec3>& points, int index, bool keepLength);
/// Adds a straight curve whose three points lie `step` apart, starting from `from`.
void AppendCurve(std::vector<Vec3>& points, Vec3 from, Vec3 step);

}  // namespace game::CubicChain
