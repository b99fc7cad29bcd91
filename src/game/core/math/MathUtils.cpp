/*
 * Offers stateless helpers for rounding, arc hit tests, Bezier curves and circle tests. The arc
 * tests take the full opening angle in degrees and halve it to each side of the centre line, and
 * they compare squared distances to spare a square root. Point and tangent of a curve share the
 * Bernstein weights, the tangent with a degree one lower.
 */
#include "game/core/math/MathUtils.h"

#include "game/core/math/Util.h"

namespace game {
namespace {

float Bernstein(int degree, int k, float t) {
    using MathUtils::Factorial;
    // Factorials fit a 32-bit int only up to 12, so the degree must not exceed that. The division
    // leaves no remainder: degree 3 and k 1 give 6 / (1 * 2) = 3.
    const int binomial = Factorial(degree) / (Factorial(k) * Factorial(degree - k));
    return static_cast<float>(binomial * std::pow(t, k) * std::pow(1 - t, degree - k));
}

}  // namespace

float MathUtils::NextMultiple(float value, float factor) {
    // Zero moves on to the next multiple, while other exact multiples stay: with factor 5, 0 gives
    // 5, 10 gives 10 and 12 gives 15.
    if (value == 0) return factor;
    return factor == 0 ? value : std::ceil(value / factor) * factor;
}

float MathUtils::PreviousMultiple(float value, float factor) {
    // Likewise zero steps down: with factor 5, 0 gives -5 and 12 gives 10.
    if (value == 0) return -factor;
    return factor == 0 ? value : std::floor(value / factor) * factor;
}

float MathUtils::Snap(float value, float factor) {
    return factor == 0 ? value : Math::Round(value / factor) * factor;
}

int64_t MathUtils::Snap(int64_t value, int64_t factor) {
    // Goes through float, which holds every whole number exactly only up to 2^24.
    return factor == 0 ? value : Math::ToLong(Snap(static_cast<float>(value), static_cast<float>(factor)));
}

float MathUtils::GetMagnitude(float value) {
    // Finds the first power of ten, from 1 up, that exceeds the size of the value: 0.5 gives 1, 99
    // gives 100 and 100 gives 1000. The finiteness test ends the loop for an infinite value.
    float magnitude = 1;
    while (magnitude <= std::abs(value) && std::isfinite(magnitude)) magnitude *= 10;
    return magnitude;
}

int64_t MathUtils::RoundByMagnitude(int64_t value) {
    // Negative values also return here unchanged.
    if (value <= 20) return value;
    // The step grows with the value: 47 becomes 45, 1234 becomes 1200 and 12345 becomes 10000.
    const int64_t factor = value < 100 ? 5 : value < 1000 ? 10 : value < 10000 ? 100 : 5000;
    return Snap(value, factor);
}

bool MathUtils::FuzzyEquals(float a, float b) {
    return std::abs(a - b) < Math::Epsilon;
}

int MathUtils::Factorial(int n) {
    return n <= 1 ? 1 : n * Factorial(n - 1);
}

bool MathUtils::TestArcVsCircle(Vec3 arcCentre, float arcAngle, float arcRadius, Vec3 arcCentreLine, Vec3 circleCentre,
                                float circleRadius) {
    const Vec3 toCircle = circleCentre - arcCentre;
    if (toCircle.lengthSquared() > Math::Square(arcRadius + circleRadius)) return false;
    // A sideways step of one radius, so that the test below looks at both flanks of the circle and
    // not at its centre.
    const Vec3 side(Vec2::Perpendicular(toCircle.normalized().xy() * circleRadius));
    const float limit = std::cos(arcAngle * 0.5f * Math::DegToRad);
    // The cosine falls as the angle grows, so a product at or above the limit means within half
    // the arc. This needs a centre line of unit length.
    return Vec3::Dot(arcCentreLine, (toCircle + side).normalized()) >= limit ||
           Vec3::Dot(arcCentreLine, (toCircle - side).normalized()) >= limit;
}

bool MathUtils::TestArcVsPoint(Vec3 arcCentre, float arcAngle, float arcRadius, Vec3 arcCentreLine, Vec3 point) {
    const Vec3 toPoint = point - arcCentre;
    // The distance counts all three axes, the angle only x and y.
    return toPoint.lengthSquared() <= Math::Square(arcRadius) &&
           Vec2::Angle(arcCentreLine.xy(), toPoint.xy()) <= arcAngle * 0.5f;
}

bool MathUtils::TestArcVsBounds(Vec3 arcCentre, float arcAngle, float arcRadius, Vec3 arcCentreLine,
                                const Bounds& bounds) {
    const Vec3 closest = bounds.ClosestPoint(arcCentre);
    // The closest point is the centre itself when the box contains it. There is then no direction
    // to measure an angle from, so this must come first.
    if (closest == arcCentre) return true;
    if ((closest - arcCentre).lengthSquared() > Math::Square(arcRadius)) return false;
    if (TestArcVsPoint(arcCentre, arcAngle, arcRadius, arcCentreLine, closest)) return true;
    // The closest point may lie outside the arc although the box crosses one of its straight
    // edges, so a ray along each edge looks for a hit within the radius.
    const auto edgeHits = [&](float degrees) {
        const std::optional<float> hit = bounds.Raycast({arcCentre, Util::RotateXYDegrees(arcCentreLine, degrees)});
        return hit && *hit <= arcRadius;
    };
    return edgeHits(arcAngle * 0.5f) || edgeHits(-arcAngle * 0.5f);
}

Vec3 MathUtils::GetBezierPoint(std::span<const Vec3> points, int degree, float t) {
    Vec3 sum;
    // Expects degree + 1 points. At t = 0 the first point has weight 1 and the others 0, so the
    // curve starts on it.
    for (int k = 0; k < std::ssize(points); ++k) sum += points[k] * Bernstein(degree, k, Math::Clamp01(t));
    return sum;
}

Vec3 MathUtils::GetBezierTangent(std::span<const Vec3> points, int degree, float t) {
    Vec3 sum;
    for (int k = 0; k + 1 < std::ssize(points); ++k) {
        // The derivative of the curve, not normalised: with three points and degree 2, t = 0 gives
        // twice the step from the first point to the second.
        sum += (points[k + 1] - points[k]) * (degree * Bernstein(degree - 1, k, Math::Clamp01(t)));
    }
    return sum;
}

float MathUtils::DistanceToLine(const Ray& ray, Vec3 point) {
    // The length of the cross product is the distance only for a direction of unit length. The
    // line has no ends, so points behind the origin are measured too.
    return Vec3::Cross(ray.direction, point - ray.origin).length();
}

Quat MathUtils::DragonRotation(float angleInRadians) {
    const float s = std::sin(angleInRadians / 2);
    const float c = std::cos(angleInRadians / 2);
    // Read as x, y, z, w, this is a turn about x followed by one about z, both by the same angle,
    // multiplied out. An angle of 0 gives (0, 0, 0, 1), no rotation.
    return {s * c, s * s, s * c, c * c};
}

bool MathTest::TestCircleVsCircle(Vec2 center1, float radius1, Vec2 center2, float radius2) {
    return (center1 - center2).lengthSquared() <= Math::Square(radius1 + radius2);
}

bool MathTest::TestCircleVsRect(Vec2 center, float radius, const Rect& rect) {
    // Clamping the centre gives the nearest point of the rectangle: for (5, 1) and a square from
    // (0, 0) to (3, 3) it is (3, 1), so a radius of 2 just touches. A centre inside is its own
    // nearest point and always hits.
    const Vec2 closest = Vec2::Min(Vec2::Max(center, rect.min()), rect.max());
    return (center - closest).lengthSquared() <= Math::Square(radius);
}

}  // namespace game
