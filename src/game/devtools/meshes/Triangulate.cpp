/*
 * Cuts an outline into triangles by taking off one corner at a time until two points remain.
 * `Points` walks a shrinking list of indices, put in anticlockwise order by the sign of `Area`,
 * because `Snip` and `InsideTriangle` rely on that order. The points themselves are not changed.
 */
#include "game/devtools/meshes/Triangulate.h"

namespace game {

std::vector<uint32_t> Triangulate::Points(std::span<const Vec3> points) {
    std::vector<uint32_t> indices;
    if (points.size() < 3) return indices;

    std::vector<uint32_t> remaining(points.size());
    std::iota(remaining.begin(), remaining.end(), 0);
    if (Area(points) <= 0.f) std::ranges::reverse(remaining);

    // Two rounds without a cut end the search; each cut starts the count again.
    size_t attempts = 2 * remaining.size();
    for (size_t v = remaining.size() - 1; remaining.size() > 2;) {
        if (attempts-- == 0) return indices;
        const size_t u = v < remaining.size() ? v : 0;
        v = (u + 1) % remaining.size();
        const size_t w = (v + 1) % remaining.size();
        if (!Snip(points, u, v, w, remaining)) continue;
        indices.insert(indices.end(), {remaining[u], remaining[v], remaining[w]});
        remaining.erase(remaining.begin() + v);
        attempts = 2 * remaining.size();
    }
    // Turns each triangle clockwise: an anticlockwise square gives 3,0,1, 1,2,3 and ends as 3,2,1,
    // 1,0,3.
    std::ranges::reverse(indices);
    return indices;
}

float Triangulate::Area(std::span<const Vec3> points) {
    float sum = 0.f;
    // `p` trails `q` and starts at the last point, so the closing edge counts too.
    for (size_t p = points.size() - 1, q = 0; q < points.size(); p = q++) {
        sum += Vec2::Cross(points[p].xy(), points[q].xy());
    }
    return sum * 0.5f;
}

bool Triangulate::Snip(std::span<const Vec3> points, size_t u, size_t v, size_t w,
                       std::span<const uint32_t> remaining) {
    const Vec2 a = points[remaining[u]].xy(), b = points[remaining[v]].xy(), c = points[remaining[w]].xy();
    // Refuses corners that bend inwards or are nearly straight.
    if (Vec2::Cross(b - a, c - a) < Math::Epsilon) return false;
    for (size_t p = 0; p < remaining.size(); ++p) {
        if (p != u && p != v && p != w && InsideTriangle(a, b, c, points[remaining[p]].xy())) return false;
    }
    return true;
}

bool Triangulate::InsideTriangle(Vec2 a, Vec2 b, Vec2 c, Vec2 point) {
    return Vec2::Cross(c - b, point - b) >= 0.f && Vec2::Cross(b - a, point - a) >= 0.f &&
           Vec2::Cross(a - c, point - c) >= 0.f;
}

}  // namespace game
