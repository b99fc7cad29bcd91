/*
 * Turns a row of points into camera-facing quads, and supplies those points from a fixed line or
 * from the path of a moving object. Subclasses append points in `GetPoints`; `WorldPoints` gathers
 * them in one buffer shared by all ribbons, and both `bounds` and `Submit` read that.
 */
#include "engine/render/renderers/Ribbons.h"

#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"

namespace engine {

DESCRIBE(RibbonRenderer, m_widthMultiplier, m_widthCurve, m_colors)
DESCRIBE(LineRenderer, m_positions, m_worldSpace, m_loop)
DESCRIBE(TrailRenderer, m_time, m_minVertexDistance, m_emitting, Clear)

void RibbonRenderer::SetWidths(float start, float end) {
    m_widthMultiplier = 1.f;
    m_widthCurve = Curve::Linear(0.f, start, 1.f, end);
}

std::span<const Vec3> RibbonRenderer::WorldPoints() const {
    static std::vector<Vec3> points;
    points.clear();
    GetPoints(points);
    // Neighbours that are equal would make a segment without length or direction, so only one of
    // them stays.
    points.erase(std::unique(points.begin(), points.end()), points.end());
    return points;
}

Bounds RibbonRenderer::bounds() const {
    const std::span<const Vec3> points = WorldPoints();
    Bounds box{points.empty() ? transform().position() : points.front(), Vec3::zero};
    for (const Vec3& point : points) box.Encapsulate(point);
    // Starts at 1, the width without keys, so a curve that stays below 1 still counts as 1 here.
    float widest = 1.f;
    for (const Keyframe& key : m_widthCurve.keys) widest = std::max(widest, key.value);
    box.Expand(widest * m_widthMultiplier);
    return box;
}

void RibbonRenderer::Submit(DrawList& list) {
    const std::span<const Vec3> points = WorldPoints();
    // A single point has no segment, and with none at all `last` would wrap around.
    if (points.size() < 2) return;
    const size_t last = points.size() - 1;
    float length = 0.f;
    for (size_t i = 0; i < last; ++i) length += Vec3::Distance(points[i], points[i + 1]);

    const std::span<Vertex> quads = list.AllocateVertices(last * 4);
    const Vec3 facing = -list.view().forward;
    float travelled = 0.f;
    for (size_t i = 0; i <= last; ++i) {
        const Vec3 before = points[i > 0 ? i - 1 : 0];
        travelled += Vec3::Distance(before, points[i]);
        const float along = travelled / length;
        const float width = m_widthMultiplier * (m_widthCurve.keys.empty() ? 1.f : m_widthCurve.Evaluate(along));
        // The strip runs from the previous point to the next, which smooths the corners. With four
        // points, point 1 uses 2 minus 0, while the end points use their one neighbour.
        const Vec3 side = Vec3::Cross(points[std::min(i + 1, last)] - before, facing).normalized() * (width * 0.5f);
        const Color32 color = m_colors.Evaluate(along);
        const Vertex lower{points[i] - side, color, {along, 0.f}, facing};
        const Vertex upper{points[i] + side, color, {along, 1.f}, facing};
        // An inner point ends one quad and starts the next. With three points there are 8
        // vertices: point 0 writes 0 and 1, point 1 writes 2 to 5, point 2 writes 6 and 7.
        if (i > 0) std::ranges::copy(std::array{upper, lower}, &quads[i * 4 - 2]);
        if (i < last) std::ranges::copy(std::array{lower, upper}, &quads[i * 4]);
    }

    for (size_t slot = 0; slot < m_materials.size(); ++slot) {
        Draw draw = StartDraw(list, slot, points[last / 2]);
        draw.vertices = quads;
        list.Add(draw);
    }
}

void LineRenderer::GetPoints(std::vector<Vec3>& points) const {
    for (const Vec3& point : m_positions) points.push_back(m_worldSpace ? point : transform().TransformPoint(point));
    // If the positions already end where they start, `WorldPoints` drops the extra one.
    if (m_loop && !points.empty()) points.push_back(points.front());
}

void TrailRenderer::OnDisable() {
    RibbonRenderer::OnDisable();
    Clear();
}

void TrailRenderer::OnAfterFrame() {
    const double now = Time::Now();
    // Old points go first, so an object at rest whose last point has expired leaves a new one at
    // once.
    std::erase_if(m_points, [&](const Point& point) { return now - point.leftAt > m_time; });
    const Vec3 here = transform().position();
    if (m_emitting && (m_points.empty() || Vec3::Distance(here, m_points.back().position) > m_minVertexDistance))
        m_points.push_back({here, now});
}

void TrailRenderer::GetPoints(std::vector<Vec3>& points) const {
    // The live position keeps the ribbon joined to its object between dropped points. Newest first
    // means that u is 0 at this end.
    if (m_emitting) points.push_back(transform().position());
    for (auto point = m_points.rbegin(); point != m_points.rend(); ++point) points.push_back(point->position);
}

}  // namespace engine
