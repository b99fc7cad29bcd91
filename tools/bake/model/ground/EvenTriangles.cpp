#include "bake/model/ground/EvenTriangles.h"

#include "game/devtools/meshes/Triangulate.h"

namespace bake {

namespace {

/// A Delaunay triangulation within an outline, kept as the third corner of the triangle on each directed edge.
class Triangulation {
public:
    explicit Triangulation(std::span<const Vec3> points) : m_points(points) {}

    void Add(uint32_t a, uint32_t b, uint32_t c) {
        for (const auto& [edge, apex] : {std::pair(Edge(a, b), c), {Edge(b, c), a}, {Edge(c, a), b}}) {
            m_apexes[edge] = apex;
            m_unchecked.push_back(edge);
        }
    }

    void Insert(uint32_t point) {
        std::optional<Edge> holder = WalkTo(point);
        for (auto entry = m_apexes.begin(); !holder && entry != m_apexes.end(); ++entry) {
            if (!FacingEdge(entry->first, point)) holder = entry->first;
        }
        if (!holder) return;
        const uint32_t a = holder->first, b = holder->second, c = m_apexes[*holder];
        Add(a, b, point);
        Add(b, c, point);
        Add(c, a, point);
    }

    /// Flips every inner edge whose two opposite angles add up to more than a half turn.
    void Relax() {
        while (!m_unchecked.empty()) {
            const auto [a, b] = m_unchecked.back();
            m_unchecked.pop_back();
            if (!m_apexes.contains({a, b}) || !m_apexes.contains({b, a})) continue;
            const uint32_t c = m_apexes[{a, b}], d = m_apexes[{b, a}];
            if (AngleAt(c, a, b) + AngleAt(d, a, b) < std::numbers::pi + 1e-4) continue;
            m_apexes.erase({a, b});
            m_apexes.erase({b, a});
            Add(c, a, d);
            Add(d, b, c);
        }
    }

    std::vector<Surface::Triangle> triangles() const {
        std::vector<Surface::Triangle> all;
        for (const auto& [edge, apex] : m_apexes) {
            if (edge.first < edge.second && edge.first < apex) all.push_back({edge.first, edge.second, apex});
        }
        return all;
    }

private:
    using Edge = std::pair<uint32_t, uint32_t>;

    Vec2 At(uint32_t index) const { return m_points[index].xy(); }

    /// An edge of the triangle on `edge` that has the point outside it; none if the triangle holds the point.
    std::optional<Edge> FacingEdge(Edge edge, uint32_t point) const {
        const uint32_t apex = m_apexes.at(edge);
        for (const auto& [from, to] : {edge, Edge(edge.second, apex), Edge(apex, edge.first)}) {
            if (Vec2::Cross(At(to) - At(from), At(point) - At(from)) > 0.f) return Edge(from, to);
        }
        return std::nullopt;
    }

    /// Finds the point's triangle from that of the newest point, unless the outline is in the way.
    std::optional<Edge> WalkTo(uint32_t point) const {
        Edge edge = m_apexes.rbegin()->first;
        for (size_t step = 0; step < m_apexes.size() && m_apexes.contains(edge); ++step) {
            const std::optional<Edge> facing = FacingEdge(edge, point);
            if (!facing) return edge;
            edge = {facing->second, facing->first};
        }
        return std::nullopt;
    }

    float AngleAt(uint32_t corner, uint32_t a, uint32_t b) const {
        const Vec2 u = At(a) - At(corner), v = At(b) - At(corner);
        return std::atan2(std::abs(Vec2::Cross(u, v)), Vec2::Dot(u, v));
    }

    std::span<const Vec3> m_points;
    std::map<Edge, uint32_t> m_apexes;
    std::vector<Edge> m_unchecked;
};

}  // namespace

std::vector<Surface::Triangle> EvenTriangles(std::span<const Vec3> points, size_t outlineCount) {
    const std::vector<uint32_t> ears = game::Triangulate::Points(points.first(outlineCount));
    if (ears.size() != (outlineCount - 2) * 3) return {};

    Triangulation triangulation(points);
    for (size_t i = 0; i < ears.size(); i += 3) triangulation.Add(ears[i], ears[i + 1], ears[i + 2]);
    triangulation.Relax();
    for (auto point = static_cast<uint32_t>(outlineCount); point < points.size(); ++point) {
        triangulation.Insert(point);
        triangulation.Relax();
    }
    return triangulation.triangles();
}

}  // namespace bake
