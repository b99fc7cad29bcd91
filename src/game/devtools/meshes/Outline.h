#pragma once

#include "engine/base/Vector.h"

namespace game {

/// Quadratic curves.
struct Bezier {
    /// The control point that bends the curve through `curve`, if that lies abreast of the middle.
    static Vec3 Control(Vec3 from, Vec3 to, Vec3 curve);

    template <class T>
    static T Curve(T from, T control, T to, float t) {
        return from * ((1.f - t) * (1.f - t)) + control * (2.f * (1.f - t) * t) + to * (t * t);
    }
};

/// The geometry of closed outlines, which `PolyMesh` and the bake's ground share.
struct Outline {
    struct Walls {
        std::vector<Vec3> positions;
        std::vector<uint32_t> indices;
    };

    /// Where `isCurve` is set, the stretch from that key point to the next bends through its curve point and is sampled
    /// in steps of `curveDetail`, a share of its length.
    static std::vector<Vec3> Sample(std::span<const Vec3> keyPoints, std::span<const Vec3> curvePoints,
                                    const std::vector<bool>& isCurve, float curveDetail);
    /// A quad for each edge, `depth` deep around the outline's plane. They face outwards if it runs clockwise.
    static Walls BuildWalls(std::span<const Vec3> points, float depth);

    static bool IsRightTurn(std::span<const Vec3> points, size_t a, size_t b, size_t c);
    /// Whether the line from `a` to `b` meets an edge of the outline.
    static bool IntersectsExistingLines(std::span<const Vec3> points, Vec3 a, Vec3 b);
    /// In the xy plane. A shared end does not count; lying on one line does.
    static bool LinesIntersect(Vec3 p1, Vec3 p2, Vec3 p3, Vec3 p4);
};

}  // namespace game
