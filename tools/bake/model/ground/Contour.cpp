/*
 * Turns a recipe's outline into a closed ring of evenly spaced stations with outward normals.
 * ReadOutline samples the curves and settles the direction, which the normals and the sign of
 * DepthOf depend on. The constructor then resamples, smooths and resamples again before it works
 * out normals and room. The queries read the finished stations and change nothing.
 */
#include "bake/model/ground/Contour.h"

#include "game/devtools/meshes/Outline.h"
#include "game/devtools/meshes/Triangulate.h"

namespace bake {

namespace {

constexpr float CurveDetail = 0.1f;
constexpr int CoarseStride = 64;

std::vector<Vec3> ReadOutline(Recipe& recipe, const Json& points) {
    if (points.size() < 3) recipe.job().Fail(points, "an outline needs three points or more");
    std::vector<Vec3> keys, curves;
    std::vector<bool> isCurve;
    for (const Json& point : points.items()) {
        if (point.size() != 2 && point.size() != 4) recipe.job().Fail(point, "expected [x, y] or [x, y, cx, cy]");
        keys.push_back({recipe.Number(point[0]), recipe.Number(point[1]), 0.f});
        curves.push_back({recipe.Number(point[2]), recipe.Number(point[3]), 0.f});
        isCurve.push_back(point.size() == 4);
    }
    std::vector<Vec3> outline = game::Outline::Sample(keys, curves, isCurve, CurveDetail);
    // The recipe may list its points either way round; from here on there is one direction.
    if (game::Triangulate::Area(outline) > 0.f) std::ranges::reverse(outline);
    for (size_t i = 0; i < outline.size(); ++i) {
        // Segment i + 1 shares a point with segment i, so the search starts one further on. That
        // also keeps outline[i + 1] within the list.
        for (size_t j = i + 2; j < outline.size(); ++j) {
            const Vec3 a = outline[i], b = outline[i + 1], c = outline[j], d = outline[(j + 1) % outline.size()];
            const bool parallel = std::abs(Vec2::Cross((b - a).xy(), (d - c).xy())) < 1e-3f;
            if (!parallel && game::Outline::LinesIntersect(a, b, c, d)) {
                recipe.job().Fail(points, "the outline crosses itself after ({}, {})", a.x, a.y);
            }
        }
    }
    return outline;
}

std::vector<Vec2> Resample(std::span<const Vec2> line, float spacing) {
    std::vector<Vec2> points;
    float next = 0.f;
    for (size_t i = 0; i < line.size(); ++i) {
        const Vec2 to = line[(i + 1) % line.size()];
        const float length = Vec2::Distance(line[i], to);
        // `next` carries what is left of a step over to the next segment, so corners do not
        // disturb the spacing. A segment without length adds no point and is not divided by.
        for (; next < length; next += spacing) points.push_back(Vec2::Lerp(line[i], to, next / length));
        next -= length;
    }
    // The last point is spacing - next away from the first. A length of 10.3 in steps of 1 ends
    // with a point at 10 and next = 0.7, so that point goes and the closing gap is 1.3 instead of
    // 0.3.
    if (next > spacing / 2.f) points.pop_back();
    return points;
}

float DistanceToLine(Vec2 point, Vec2 from, Vec2 to) {
    // The quotient is the share of the way along the line: (3, 1) against (0, 0) to (4, 0) gives
    // 12 / 16 = 0.75, so the foot is (3, 0) and the distance 1.
    return Vec2::Distance(point,
                          Vec2::Lerp(from, to, Vec2::Dot(point - from, to - from) / (to - from).lengthSquared()));
}

}  // namespace

Contour::Contour(Recipe& recipe, const Json& points, float spacing, float rounding) : m_spacing(spacing) {
    std::vector<Vec2> line;
    for (Vec3 point : ReadOutline(recipe, points)) line.push_back(point.xy());
    line = Resample(line, spacing);
    if (line.size() < 8) recipe.job().Fail(points, "the outline is too small for its grain");
    // The reach of repeated averaging grows with the square root of the passes, hence the square.
    // Rounding 2 at spacing 0.5 takes 16 / 2 = 8 passes.
    for (int pass = Math::RoundToInt(Math::Square(rounding / spacing) / 2.f); pass > 0; --pass) {
        // Each pass reads from a copy, or a point would be averaged with a neighbour that has
        // already moved.
        const std::vector<Vec2> rough = line;
        for (size_t i = 0; i < line.size(); ++i) {
            line[i] =
                rough[i] / 2.f + (rough[(i + 1) % line.size()] + rough[(i + line.size() - 1) % line.size()]) / 4.f;
        }
    }
    // Smoothing draws points together at corners, so the steps are made even again.
    line = Resample(line, spacing);
    for (size_t i = 0; i < line.size(); ++i) {
        const Vec2 along = line[(i + 1) % line.size()] - line[(i + line.size() - 1) % line.size()];
        m_stations.push_back({line[i], Vec2::Perpendicular(along).normalized()});
    }
    for (Station& station : m_stations) {
        for (Vec2 other : line) {
            const Vec2 across = station.position - other;
            const float inwards = Vec2::Dot(across, station.normal);
            // This is the radius of the circle that touches the outline here and passes through
            // the other station. One straight across a strip 4 wide gives 16 / 8 = 2, half the
            // width. The station itself has inwards = 0 and is left out.
            if (inwards > TinyLength) station.room = std::min(station.room, across.lengthSquared() / (2.f * inwards));
        }
    }
}

const Contour::Station& Contour::operator[](int index) const {
    // The remainder of a negative index is negative, so the size is added: with 10 stations, -1
    // gives 9.
    return m_stations[(index % size() + size()) % size()];
}

float Contour::DepthOf(Vec2 point) const {
    // A station that is so much further than the nearest so far rules out its next few neighbours too.
    const Station* nearest = &m_stations[0];
    float least = Math::MaxFloat;
    // The coarse round finds a fairly near station first, so that the fine round can take long
    // leaps. At distance 12 with a least of 2 and a spacing of 0.5 it skips 20 stations ahead.
    for (const int stride : {CoarseStride, 1}) {
        for (size_t i = 0; i < m_stations.size();) {
            const float distance = Vec2::Distance(m_stations[i].position, point);
            if (distance < least) {
                least = distance;
                nearest = &m_stations[i];
            }
            i += std::max(stride, static_cast<int>((distance - least) / m_spacing));
        }
    }
    // The normal points outwards, so a point on its side is outside and gets a negative depth.
    return least * -Math::Sign(Vec2::Dot(point - nearest->position, nearest->normal));
}

Rect Contour::bounds() const {
    Vec2 min = m_stations[0].position, max = min;
    for (const Station& station : m_stations) {
        min = Vec2::Min(min, station.position);
        max = Vec2::Max(max, station.position);
    }
    return Rect::FromMinMax(min, max);
}

std::vector<int> Contour::Essentials(float tolerance, int longest) const {
    std::vector<int> kept{0};
    // Each stretch is extended until it no longer fits, and the station before that is kept. Ten
    // stations with `longest` 4 and no bend above the tolerance give 0, 4 and 8. `next` runs up to
    // size(), which wraps to station 0, so the closing stretch is checked too.
    for (int next = 2; next <= size(); ++next) {
        bool fits = next - kept.back() <= longest;
        for (int between = kept.back() + 1; fits && between < next; ++between) {
            fits = DistanceToLine((*this)[between].position, (*this)[kept.back()].position, (*this)[next].position) <
                   tolerance;
        }
        if (!fits) kept.push_back(next - 1);
    }
    return kept;
}

}  // namespace bake
