/*
 * Turns the shape of a decoration into burn spots. An Init gathers the origin, the box and the
 * vertices, all in world space; Build then sorts the vertices into a grid of cubes, empties the
 * enclosed ones and returns a node for each cube that still holds vertices. A box that is flat
 * along one axis gives no nodes.
 */
#include "game/fire/burning/FireNodeSetup.h"

#include "engine/render/Mesh.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/scene/Transform.h"

namespace game {

void FireNodeSetup::Init(Transform& root) {
    m_origin = root.position();
    // The box grows from a point at the root's position, so it includes that position even when
    // the meshes lie away from it.
    m_box = Bounds{m_origin, Vec3()};
    m_vertices.clear();
    const Ptr<Transform> view = root.Find("view");
    if (!view) return;
    for (Renderer* renderer : view->object().GetComponentsInChildren<Renderer>(true)) {
        const Bounds bounds = renderer->bounds();
        m_box.Encapsulate(bounds.min());
        m_box.Encapsulate(bounds.max());
        const auto* meshRenderer = dynamic_cast<const MeshRenderer*>(renderer);
        // Other renderers have widened the box above but give no vertices, so they can shape the
        // grid without producing nodes.
        if (!meshRenderer || !meshRenderer->mesh()) continue;
        const Transform& at = renderer->transform();
        for (const Vertex& vertex : meshRenderer->mesh()->vertices())
            m_vertices.push_back(at.TransformPoint(vertex.position));
    }
}

void FireNodeSetup::Init(Vec3 origin, const Bounds& box, std::vector<Vec3> vertices) {
    m_origin = origin;
    m_box = box;
    m_vertices = std::move(vertices);
}

std::vector<FireNodeData> FireNodeSetup::Build(float boxelSize) const {
    const Vec3 size = m_box.size();
    const float longest = std::max({size.x, size.y, size.z});
    if (boxelSize <= 0.f) boxelSize = 1.f;
    // The coarser size is rounded up to a whole unit. A longest side of 50 with boxels of 1 would
    // need 50, so the size becomes ceil(2.5) = 3 and the side takes 17.
    if (std::ceil(longest / boxelSize) > MAX_BOXELS) boxelSize = std::ceil(longest / MAX_BOXELS);
    const std::array<int, 3> counts{static_cast<int>(std::ceil(size.x / boxelSize)),
                                    static_cast<int>(std::ceil(size.y / boxelSize)),
                                    static_cast<int>(std::ceil(size.z / boxelSize))};
    if (counts[0] <= 0 || counts[1] <= 0 || counts[2] <= 0) return {};
    // The grid is centred on the box, so what the rounding up adds is shared by both sides: a
    // width of 5 with boxels of 2 takes 3 of them, reaching 0.5 beyond the box at each end.
    const Vec3 origin = m_box.center - Vec3(static_cast<float>(counts[0]), static_cast<float>(counts[1]),
                                            static_cast<float>(counts[2])) *
                                           (boxelSize / 2);

    struct Boxel {
        Vec3 sum;
        int count = 0;
    };
    std::vector<Boxel> grid(static_cast<size_t>(counts[0]) * counts[1] * counts[2]);
    const auto index = [&](int x, int y, int z) { return (static_cast<size_t>(x) * counts[1] + y) * counts[2] + z; };
    for (const Vec3& v : m_vertices) {
        const Vec3 cell = (v - origin) / boxelSize;
        const int x = static_cast<int>(std::floor(cell.x));
        const int y = static_cast<int>(std::floor(cell.y));
        const int z = static_cast<int>(std::floor(cell.z));
        if (x < 0 || y < 0 || z < 0 || x >= counts[0] || y >= counts[1] || z >= counts[2]) continue;
        Boxel& boxel = grid[index(x, y, z)];
        boxel.sum += v;
        ++boxel.count;
    }

    // Fire shows on the surface: boxels with full neighbours on all six faces are dropped.
    std::vector<size_t> inner;
    // Outermost boxels lack a neighbour on one side and are never enclosed, so the loops leave
    // them out. With fewer than three boxels along an axis nothing is dropped.
    for (int x = 1; x + 1 < counts[0]; ++x) {
        for (int y = 1; y + 1 < counts[1]; ++y) {
            for (int z = 1; z + 1 < counts[2]; ++z) {
                if (grid[index(x, y, z)].count == 0) continue;
                const bool enclosed = grid[index(x - 1, y, z)].count && grid[index(x + 1, y, z)].count &&
                                      grid[index(x, y - 1, z)].count && grid[index(x, y + 1, z)].count &&
                                      grid[index(x, y, z - 1)].count && grid[index(x, y, z + 1)].count;
                if (enclosed) inner.push_back(index(x, y, z));
            }
        }
    }
    // Emptied only after the whole scan: doing it during the scan would make the boxels next to a
    // dropped one look exposed and keep them.
    for (const size_t i : inner) grid[i] = {};

    std::vector<FireNodeData> nodes;
    for (const Boxel& boxel : grid) {
        if (boxel.count == 0) continue;
        // Vertices at x 1, 2 and 6 have their mean at 3; with the origin at 1 the node is stored
        // at 2.
        nodes.push_back({boxel.sum / static_cast<float>(boxel.count) - m_origin, 1.f});
    }
    return nodes;
}

}  // namespace game
