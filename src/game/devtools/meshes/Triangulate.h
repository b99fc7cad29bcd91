#pragma once

#include "engine/base/Vector.h"

namespace game {

/// Ear clipping in the xy plane; z is ignored.
struct Triangulate {
    /// Three indices for each triangle, clockwise whichever way the outline runs. An outline that crosses itself gives
    /// the triangles that could be found, anticlockwise.
    static std::vector<uint32_t> Points(std::span<const Vec3> points);
    /// Positive for an anticlockwise outline.
    static float Area(std::span<const Vec3> points);
    /// Whether the corner `v`, between `u` and `w`, can be cut off. All three index `remaining`, which indexes
    /// `points`.
    static bool Snip(std::span<const Vec3> points, size_t u, size_t v, size_t w, std::span<const uint32_t> remaining);
    /// For an anticlockwise triangle. Its edges count as inside.
    static bool InsideTriangle(Vec2 a, Vec2 b, Vec2 c, Vec2 point);
};

}  // namespace game
