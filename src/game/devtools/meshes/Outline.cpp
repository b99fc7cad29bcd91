/*
 * Samples closed outlines into points, raises walls on them and tests turns and crossings in xy.
 * `Sample` gets the control point of each bend from `Bezier::Control`, and `BuildWalls` takes a
 * list of points like the one it returns. Nothing is kept between calls, and an outline's last
 * point joins its first.
 */
#include "game/devtools/meshes/Outline.h"

namespace game {

Vec3 Bezier::Control(Vec3 from, Vec3 to, Vec3 curve) {
    // The middle of a quadratic curve lies halfway between its chord and its control point, hence
    // the doubling. From (0,0) to (4,0) through (2,1), the foot is (2,0) and the control point
    // (2,2).
    const Vec3 direction = (to - from).normalized();
    const Vec3 foot = from + direction * Vec3::Dot(direction, curve - from);
    return foot + (curve - foot) * 2.f;
}

std::vector<Vec3> Outline::Sample(std::span<const Vec3> keyPoints, std::span<const Vec3> curvePoints,
                                  const std::vector<bool>& isCurve, float curveDetail) {
    const int steps = curveDetail > 0.f ? Math::CeilToInt(1.f / curveDetail) : 0;
    std::vector<Vec3> points;
    for (size_t i = 0; i < keyPoints.size(); ++i) {
        if (i >= isCurve.size() || i >= curvePoints.size() || !isCurve[i]) {
            points.push_back(keyPoints[i]);
            continue;
        }
        const Vec3 from = keyPoints[i], to = keyPoints[(i + 1) % keyPoints.size()];
        const Vec3 control = Bezier::Control(from, to, curvePoints[i]);
        // Stops short of `to`, which the next key point's stretch adds. A detail of 0.3 gives 4
        // steps, at 0, 0.25, 0.5 and 0.75.
        for (int step = 0; step < steps; ++step) {
            points.push_back(Bezier::Curve(from, control, to, static_cast<float>(step) / steps));
        }
    }
    return points;
}

Outline::Walls Outline::BuildWalls(std::span<const Vec3> points, float depth) {
    const Vec3 half(0.f, 0.f, depth * 0.5f);
    Walls walls;
    for (Vec3 point : points) walls.positions.insert(walls.positions.end(), {point + half, point - half});
    const auto count = static_cast<uint32_t>(walls.positions.size());
    for (uint32_t i = 0; i < count; i += 2) {
        // The remainder closes the ring: with 8 vertices, the last quad joins 6 and 7 to 0 and 1.
        walls.indices.insert(walls.indices.end(), {i, (i + 2) % count, i + 1, (i + 2) % count, (i + 3) % count, i + 1});
    }
    return walls;
}

bool Outline::IsRightTurn(std::span<const Vec3> points, size_t a, size_t b, size_t c) {
    return Vec2::Cross((points[b] - points[a]).xy(), (points[c] - points[b]).xy()) < 0.f;
}

bool Outline::IntersectsExistingLines(std::span<const Vec3> points, Vec3 a, Vec3 b) {
    for (size_t i = 0; i < points.size(); ++i) {
        if (LinesIntersect(a, b, points[i], points[(i + 1) % points.size()])) return true;
    }
    return false;
}

bool Outline::LinesIntersect(Vec3 p1, Vec3 p2, Vec3 p3, Vec3 p4) {
    constexpr float Tolerance = 0.00001f;
    if (p1 == p3 || p1 == p4 || p2 == p3 || p2 == p4) return false;

    // Finds the share of each line at which they cross: (0,0)-(2,2) and (0,2)-(2,0) give a turn of
    // -8 and -4 along both, so 0.5 each.
    const Vec2 first = (p2 - p1).xy(), second = (p4 - p3).xy(), apart = (p1 - p3).xy();
    const float turn = Vec2::Cross(first, second);
    const float alongFirst = Vec2::Cross(second, apart), alongSecond = Vec2::Cross(first, apart);
    if (std::abs(turn) <= Tolerance) return std::abs(alongFirst) <= Tolerance && std::abs(alongSecond) <= Tolerance;
    const auto within = [turn](float along) { return along / turn >= 0.f && along / turn <= 1.f; };
    return within(alongFirst) && within(alongSecond);
}

}  // namespace game
