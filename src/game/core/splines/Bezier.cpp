/*
 * Evaluates curves as sums of their points weighted by powers of t and 1 - t. The clamped cubic
 * derivative forwards to the unclamped one, which length measuring also samples slightly below 0.
 */
#include "game/core/splines/Bezier.h"

namespace game::BSpline::Bezier {

Vec3 GetPoint(Vec3 p0, Vec3 p1, Vec3 p2, float t) {
    t = Math::Clamp01(t);
    const float u = 1 - t;
    return u * u * p0 + 2 * u * t * p1 + t * t * p2;
}

Vec3 GetFirstDerivative(Vec3 p0, Vec3 p1, Vec3 p2, float t) {
    return 2 * (1 - t) * (p1 - p0) + 2 * t * (p2 - p1);
}

Vec3 GetPoint(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    t = Math::Clamp01(t);
    const float u = 1 - t;
    // The weights sum to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
    return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

Vec3 GetFirstDerivative(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    return GetDeCasteljausDerivatie(p0, p1, p2, p3, Math::Clamp01(t));
}

Vec3 GetDeCasteljausDerivatie(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    const float u = 1 - t;
    return 3 * u * u * (p1 - p0) + 6 * u * t * (p2 - p1) + 3 * t * t * (p3 - p2);
}

}  // namespace game::BSpline::Bezier
