/*
 * Blends solids, each known by a distance function, into one skin and turns that into a painted
 * mesh bound to bones. Field::DistanceTo folds the solids together in list order, and the grid,
 * the normals and the projection all sample it. Mesh has Net build a fine mesh, lets meshoptimizer
 * thin it out, then asks CornerAt for the paint and bones of the vertices that remain. The field
 * needs at least one solid, since Net and CornerAt start from the first.
 */
#include "bake/model/shapes/Field.h"

#include <meshoptimizer.h>

namespace bake {

namespace {

constexpr float CellsPerTriangle = 110.f;
constexpr float MinimumCells = 30000.f;
/// A solid that is this much further than the nearest has about a third of its say.
constexpr float BindingFalloff = 0.018f;

// Lowers the minimum where both values are close, by a quarter of the width at most: two zeros
// with a width of 0.2 give -0.05. Values at least a width apart give the plain minimum.
float SmoothMin(float a, float b, float width) {
    if (width <= 0.f) return std::min(a, b);
    return std::min(a, b) - Math::Square(std::max(1.f - std::abs(a - b) / width, 0.f)) * width / 4.f;
}

/// A fine mesh of a field: one vertex in each cell of a grid that the skin passes through.
class Net {
public:
    Net(const Field& field, float cellCount) {
        Bounds bounds = field.solids[0].bounds();
        for (const Solid& solid : field.solids) {
            // A cutting solid only takes away, so it adds no skin that the grid would have to
            // reach.
            if (!solid.cuts) bounds.Encapsulate(solid.bounds());
        }
        cell = std::cbrt(bounds.size().x * bounds.size().y * bounds.size().z / cellCount);
        for (int axis = 0; axis < 3; ++axis) {
            // Leaves at least two cells free on either side: 10 cells of content get 15 points,
            // which span 14 cells. The skin thus stays off the grid's border, where an index step
            // would wrap into the next row.
            m_size[axis] = Math::CeilToInt(bounds.size()[axis] / cell) + 5;
            m_origin[axis] = bounds.center[axis] - (m_size[axis] - 1) * cell / 2.f;
        }
        m_stride = {1, m_size[0], m_size[0] * m_size[1]};
        const int count = m_stride[2] * m_size[2];
        for (int i = 0; i < count; ++i) m_distances.push_back(field.DistanceTo(PositionOf(i)));
        m_vertexOfCell.assign(count, -1);
        // The start leaves room to step back by a row and a layer in CrossEdge, and the end to
        // step forward by a layer.
        for (int i = m_stride[1] + m_stride[2]; i < count - m_stride[2]; ++i) {
            for (int axis = 0; axis < 3; ++axis) CrossEdge(i, axis);
        }
        // Positions hold sums of crossings until now. Their mean lies near the skin, and Project
        // moves it on.
        for (size_t i = 0; i < positions.size(); ++i) positions[i] = field.Project(positions[i] / m_crossings[i]);
    }

    float cell = 0.f;
    std::vector<Vec3> positions;
    std::vector<uint32_t> indices;

private:
    Vec3 PositionOf(int i) const {
        return m_origin + Vec3(i % m_size[0], i / m_stride[1] % m_size[1], i / m_stride[2]) * cell;
    }

    /// Where the skin crosses an edge of the grid, joins the four cells around that edge.
    void CrossEdge(int from, int axis) {
        const float here = m_distances[from], there = m_distances[from + m_stride[axis]];
        if ((here < 0.f) == (there < 0.f)) return;
        // The signs differ, so the divisor is not zero. Distances of 0.3 and -0.1 put the crossing
        // at 0.75 of the edge.
        const Vec3 crossing = Vec3::Lerp(PositionOf(from), PositionOf(from + m_stride[axis]), here / (here - there));
        const int u = m_stride[(axis + 1) % 3], v = m_stride[(axis + 2) % 3];
        std::array quad{VertexOf(from - u - v), VertexOf(from - v), VertexOf(from), VertexOf(from - u)};
        for (uint32_t vertex : quad) {
            positions[vertex] += crossing;
            ++m_crossings[vertex];
        }
        // Turns the quad round when the edge runs into the solid, so that all faces are wound the
        // same way as seen from outside.
        if (there < 0.f) std::swap(quad[1], quad[3]);
        indices.insert(indices.end(), {quad[0], quad[1], quad[2], quad[0], quad[2], quad[3]});
    }

    uint32_t VertexOf(int cellIndex) {
        int& vertex = m_vertexOfCell[cellIndex];
        if (vertex < 0) {
            vertex = static_cast<int>(positions.size());
            positions.emplace_back();
            m_crossings.push_back(0.f);
        }
        return vertex;
    }

    Vec3 m_origin;
    std::array<int, 3> m_size{}, m_stride{};
    std::vector<float> m_distances;
    std::vector<int> m_vertexOfCell;
    std::vector<float> m_crossings;
};

}  // namespace

void Solid::Place(const Mat4& frame) {
    m_frame = frame;
    m_toLocal = frame.inverse();
    // The smallest scale keeps a stretched solid from overstating its distance, which would make
    // Project step too far.
    m_scale = std::min({frame.column(0).length(), frame.column(1).length(), frame.column(2).length()});
}

Bounds Solid::bounds() const {
    Bounds local{kind == Kind::Tube ? knots[0].position : Vec3::zero, extents};
    for (const Knot& knot : knots) local.Encapsulate(Bounds{knot.position, Vec3::one * knot.radius});
    Bounds placed = local.Transformed(m_frame);
    // The fillet swells the skin beyond the solid itself.
    placed.Expand(smooth);
    return placed;
}

float Solid::DistanceTo(Vec3 point) const {
    const Vec3 local = m_toLocal.TransformPoint(point);
    float nearest = Math::MaxFloat;
    for (size_t piece = 0; piece < pieceCount(); ++piece) nearest = std::min(nearest, LocalDistance(local, piece));
    return nearest * m_scale;
}

float Solid::DistanceToPiece(Vec3 point, size_t piece) const {
    return LocalDistance(m_toLocal.TransformPoint(point), piece) * m_scale;
}

float Solid::LocalDistance(Vec3 point, size_t piece) const {
    if (kind == Kind::Ball) {
        const float radii = (point / extents).length();
        // At the centre the formula below would divide zero by zero.
        if (radii < 1e-4f) return -std::min({extents.x, extents.y, extents.z});
        // Exact for a sphere, an estimate for other ellipsoids. Radius 2 at distance 3 gives 1.5 *
        // 0.5 / 0.75 = 1.
        return radii * (radii - 1.f) / (point / (extents * extents)).length();
    }
    if (kind == Kind::Box) {
        // Shrinks the box by the rounding, which is taken off the distance again below, so the
        // outer size stays at `extents`. With extent 1 and rounding 0.2, a point at x = 1.5 gives
        // 0.7 - 0.2 = 0.5.
        const Vec3 beyond = Vec3::Abs(point) - extents + Vec3::one * rounding;
        return Vec3::Max(beyond, {}).length() + std::min(std::max({beyond.x, beyond.y, beyond.z}), 0.f) - rounding;
    }
    const Knot &from = knots[piece], &to = knots[piece + 1];
    const Vec3 run = to.position - from.position;
    // The lower bound avoids dividing by zero when two knots coincide.
    const float t = Vec3::Dot(point - from.position, run) / std::max(run.lengthSquared(), TinyLengthSquared);
    return Vec3::Distance(point, Vec3::Lerp(from.position, to.position, t)) - Math::Lerp(from.radius, to.radius, t);
}

float Field::DistanceTo(Vec3 point) const {
    float distance = 1e6f;
    for (const Solid& solid : solids) {
        const float own = solid.DistanceTo(point);
        // A cut carves only the solids listed before it; later ones can fill the hole. Without
        // smoothing, a point at -0.5 that is 0.2 deep in the cutter becomes 0.2, which is outside.
        distance = solid.cuts ? -SmoothMin(-distance, own, solid.smooth) : SmoothMin(distance, own, solid.smooth);
    }
    return distance;
}

Vec3 Field::NormalAt(Vec3 point, float spread) const {
    Vec3 slope;
    for (int axis = 0; axis < 3; ++axis) {
        Vec3 step;
        step[axis] = spread;
        // The missing factor of two does not matter, as the slope is normalised.
        slope[axis] = (DistanceTo(point + step) - DistanceTo(point - step)) / spread;
    }
    return slope.normalized();
}

Vec3 Field::Project(Vec3 point) const {
    // Takes several steps because blended and stretched distances are not exact.
    for (int step = 0; step < 8; ++step) {
        const float distance = DistanceTo(point);
        if (std::abs(distance) < 5e-4f) break;
        point -= NormalAt(point, 0.005f) * distance;
    }
    return point;
}

Corner Field::CornerAt(Vec3 point) const {
    const Solid* nearest = &solids[0];
    float least = Math::MaxFloat;
    for (const Solid& solid : solids) {
        const float distance = solid.DistanceTo(point);
        if (solid.cuts || distance >= least) continue;
        least = distance;
        nearest = &solid;
    }
    Corner corner{.position = point, .paint = nearest->paint};
    Vec3 color;
    float total = 0.f;
    for (const Solid& solid : solids) {
        for (size_t piece = 0; piece < solid.pieceCount() && !solid.cuts; ++piece) {
            // The nearest piece has a say of 1. One 0.018 further has 0.37, and beyond about 0.07
            // it is dropped. Colours use the cube, 0.05 in that case, so they change over a
            // narrower band than the bones.
            const float say = std::exp((least - solid.DistanceToPiece(point, piece)) / BindingFalloff);
            if (say < 0.02f) continue;
            corner.binding.Add(solid.knots.empty() ? solid.bone : solid.knots[piece].bone, say);
            color += solid.paint.color * (say * say * say);
            total += say * say * say;
        }
    }
    corner.paint.color = color / total;
    corner.binding = corner.binding.normalized();
    return corner;
}

Surface Field::Mesh(int triangles) const {
    Net net(*this, std::max(MinimumCells, triangles * CellsPerTriangle));
    // Must precede the simplifying, which takes the address of the first vertex.
    if (net.indices.empty()) return {};

    // Simplified as if it were fatter, or thin limbs would be the first to go.
    std::vector<Vec3> normals, fattened;
    for (Vec3 position : net.positions) {
        normals.push_back(NormalAt(position, net.cell));
        fattened.push_back(position + normals.back() * net.cell);
    }
    std::vector<uint32_t> kept(net.indices.size());
    // The high error limit of 1 lets the triangle count decide. The result indexes existing
    // vertices, so it fits the unfattened positions and normals too.
    kept.resize(meshopt_simplify(kept.data(), net.indices.data(), net.indices.size(), &fattened[0].x, fattened.size(),
                                 sizeof(Vec3), static_cast<size_t>(triangles) * 3, 1.f, 0, nullptr));

    Surface surface;
    std::map<uint32_t, uint32_t> corners;
    for (uint32_t& index : kept) {
        // Only vertices still in use become corners, and CornerAt runs once for each.
        if (!corners.contains(index)) {
            Corner corner = CornerAt(net.positions[index]);
            corner.normal = normals[index];
            corners[index] = surface.Add(corner);
        }
        index = corners[index];
    }
    for (size_t i = 0; i < kept.size(); i += 3) surface.AddTriangle(kept[i], kept[i + 1], kept[i + 2]);
    return surface;
}

}  // namespace bake
