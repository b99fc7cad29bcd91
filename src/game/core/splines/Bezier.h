#pragma once

#include "engine/base/Vector.h"

/// Quadratic and cubic Bezier curves. `t` is clamped to 0..1 unless said otherwise.
namespace game::BSpline::Bezier {

Vec3 GetPoint(Vec3 p0, Vec3 p1, Vec3 p2, float t);
/// Does not clamp.
Vec3 GetFirstDerivative(Vec3 p0, Vec3 p1, Vec3 p2, float t);

Vec3 GetPoint(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t);
Vec3 GetFirstDerivative(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t);
/// The cubic's first derivative, which does not clamp.
Vec3 GetDeCasteljausDerivatie(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t);

inline Vec3 GetPoint(std::span<const Vec3, 4> p, float t) {
    return GetPoint(p[0], p[1], p[2], p[3], t);
}
inline Vec3 GetFirstDerivative(std::span<const Vec3, 4> p, float t) {
    return GetFirstDerivative(p[0], p[1], p[2], p[3], t);
}

}  // namespace game::BSpline::Bezier
