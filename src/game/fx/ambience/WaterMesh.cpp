#include "game/fx/ambience/WaterMesh.h"
#include "game/dragon/DragonPlayer.h"

#include "engine/base/Time.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "game/app/InstanceManager.h"
#include "game/core/constants/Materials.h"
#include "game/core/events/Messenger.h"

namespace game {
namespace {

const Color GREY{0.5f, 0.5f, 0.5f, 1.f};

/// The parts of the unit of water, in the order in which they are drawn, and the keyword that draws each alone.
enum class Part { Far, Surface, Near };
constexpr std::array<std::string_view, 3> PART_KEYWORDS{"FAR_PANE", "SURFACE", "NEAR_PANE"};

/// Which part a vertex belongs to, as the shader tells them apart.
Part PartOf(const Vertex& vertex) {
    if (std::abs(vertex.normal.y) >= 0.5f) return Part::Surface;
    return vertex.position.z >= 0.5f ? Part::Far : Part::Near;
}

/// The model's mesh again, with its triangles in a run for each part, far to near; none if a triangle spans two.
std::shared_ptr<Mesh> SplitIntoParts(const Mesh& mesh) {
    const std::vector<Vertex>& vertices = mesh.vertices();
    const std::vector<uint32_t>& indices = mesh.indices();
    std::array<std::vector<uint32_t>, PART_KEYWORDS.size()> runs;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Part part = PartOf(vertices[indices[i]]);
        if (PartOf(vertices[indices[i + 1]]) != part || PartOf(vertices[indices[i + 2]]) != part) return nullptr;
        runs[static_cast<size_t>(part)].insert(runs[static_cast<size_t>(part)].end(), indices.begin() + i,
                                               indices.begin() + i + 3);
    }
    std::vector<uint32_t> ordered;
    std::vector<Submesh> submeshes;
    for (const std::vector<uint32_t>& run : runs) {
        submeshes.push_back({static_cast<uint32_t>(ordered.size()), static_cast<uint32_t>(run.size())});
        ordered.insert(ordered.end(), run.begin(), run.end());
    }
    auto split = std::make_shared<Mesh>(vertices, std::move(ordered));
    split->setName(mesh.name());
    split->setSubmeshes(std::move(submeshes));
    split->LeaveToDevice();
    return split;
}

}  // namespace

DESCRIBE(WaterMesh, m_cellSize, generateMesh)

void WaterMesh::OnCreate() {
    // A model's renderer lies on a node below the volume.
    const Ptr<MeshRenderer> renderer = GetComponentInChildren<MeshRenderer>();
    if (renderer) m_overWaterMaterial = renderer->material();
    if (generateMesh) {
        BuildGrid();
    } else if (renderer) {
        DrawPartsApart(*renderer);
    }
}

// Most of the water's pixels lie in its two panes, and each part needs only its own share of the shading. The parts
// stay in one renderer, so that the body is still sorted as one among the other see-through things, far to near.
void WaterMesh::DrawPartsApart(MeshRenderer& renderer) {
    if (!renderer.mesh() || !m_overWaterMaterial || renderer.sharedMaterials().size() != 1) return;
    std::shared_ptr<Mesh> split = SplitIntoParts(*renderer.mesh());
    if (!split) return;
    std::vector<std::shared_ptr<Material>> parts;
    for (const std::string_view keyword : PART_KEYWORDS) {
        std::shared_ptr<Material> part = m_overWaterMaterial->Copy();
        part->EnableKeyword(keyword);
        parts.push_back(std::move(part));
    }
    renderer.setMesh(std::move(split));
    renderer.setMaterials(parts);
    m_partMaterials = std::move(parts);
}

void WaterMesh::BuildGrid() {
    const Ptr<BoxCollider> collider = GetComponent<BoxCollider>();
    if (!collider || m_cellSize <= 0.f) return;
    const Vec3 center = collider->center();
    const Vec3 size = collider->size();
    const Bounds world = collider->bounds();
    const Vec3 scale = transform().localScale();
    transform().setLocalScale(Vec3::one);

    const int columns = static_cast<int>(world.size().x / m_cellSize);
    const int rows = static_cast<int>(world.size().z / m_cellSize);
    // A grid needs two lines of vertices each way; with fewer there is nothing to join, and the collider stays as it
    // was given (the scale is put back too, so that the volume keeps its place in the world).
    if (columns < 2 || rows < 2) {
        transform().setLocalScale(scale);
        return;
    }

    m_numTriangles = 2 * (columns - 1) * (rows - 1);
    m_numTriangles2 = 2 * (columns - 1);
    m_numVertices = columns * (rows + 2);
    m_vertices.assign(m_numVertices, Vec3::zero);
    m_UV.assign(m_numVertices, Vec2{});
    m_colours.assign(m_numVertices, Color::clear);
    m_indices.clear();
    m_indices2.clear();
    m_indices.reserve(3 * m_numTriangles);
    m_indices2.reserve(3 * m_numTriangles2);

    const float f = 2.f / m_cellSize;
    const Vec3 min = world.min();
    const Vec3 max = world.max();
    for (int g = rows; g >= 1; --g) {
        const int k = rows - g;
        for (int j = 0; j < columns; ++j) {
            const int v = k * columns + j;
            m_vertices[v] = transform().InverseTransformPoint({min.x + m_cellSize * j, max.y, min.z + m_cellSize * g});
            m_UV[v] = {-g * f, j * f};
            m_colours[v] = GREY;
        }
    }
    for (int i = 0; i < columns; ++i) {
        const int v = rows * columns + i;
        m_vertices[v] = transform().InverseTransformPoint({min.x + m_cellSize * i, min.y, min.z + m_cellSize});
        m_UV[v] = {1.f, i * f};
        m_colours[v] = GREY;
    }
    const auto add = [](std::vector<uint32_t>& list, int a, int b, int c) {
        list.insert(list.end(), {static_cast<uint32_t>(a), static_cast<uint32_t>(b), static_cast<uint32_t>(c)});
    };
    for (int k = 0; k + 1 < rows; ++k) {
        for (int j = 0; j + 1 < columns; ++j) {
            const int a = k * columns + j;
            const int b = (k + 1) * columns + j;
            add(m_indices, a, b, b + 1);
            add(m_indices, a, b + 1, a + 1);
        }
    }
    for (int j = 0; j + 1 < columns; ++j) {
        const int t = (rows - 1) * columns + j;
        const int u = rows * columns + j;
        add(m_indices2, t, t + 1, u);
        add(m_indices2, t + 1, u + 1, u);
    }

    m_colliderCenter = center * scale;
    m_colliderSize = size * scale;
    collider->setCenter(m_colliderCenter);
    collider->setSize(m_colliderSize);
}

void WaterMesh::OnStart() {
    m_transform = &transform();
    m_position = transform().position();
    if (generateMesh && built()) {
        std::vector<Vertex> vertices(m_numVertices);
        for (int i = 0; i < m_numVertices; ++i) {
            vertices[i].position = m_vertices[i];
            vertices[i].color = Color32(m_colours[i]);
            vertices[i].uv = m_UV[i];
            vertices[i].normal = Vec3::up;
            vertices[i].uv2 = {m_UV[i].x, m_UV[i].y, 0.f, 0.f};
        }
        std::vector<uint32_t> indices = m_indices;
        indices.insert(indices.end(), m_indices2.begin(), m_indices2.end());
        m_mesh = std::make_shared<Mesh>(std::move(vertices), std::move(indices));
        m_mesh->setSubmeshes({{0, static_cast<uint32_t>(m_indices.size())},
                              {static_cast<uint32_t>(m_indices.size()), static_cast<uint32_t>(m_indices2.size())}});
        if (const Ptr<MeshRenderer> renderer = GetComponent<MeshRenderer>()) renderer->setMesh(m_mesh);
    }
    Messenger::AddListener<MessengerEvents::UNDERWATER_TOGGLED>({this, &WaterMesh::OnUnderwaterToggled});
}

void WaterMesh::OnDestroy() {
    if (m_transform)
        Messenger::RemoveListener<MessengerEvents::UNDERWATER_TOGGLED>({this, &WaterMesh::OnUnderwaterToggled});
}

void WaterMesh::OnUnderwaterToggled(bool) {
    if (!m_overWaterMaterial) return;
    const Ptr<DragonPlayer> player = InstanceManager::player();
    const Vec3 crossing = player ? transform().InverseTransformPoint(player->transform().position()) : Vec3::zero;
    const auto ripple = [&](Material& material) {
        material.SetFloat(GameConstants::Materials::Property::START_TIME, static_cast<float>(Time::SinceLevelLoad()));
        material.SetVector(GameConstants::Materials::Property::START_POSITION, Vec4(crossing, 0.f));
    };
    ripple(*m_overWaterMaterial);
    for (const std::shared_ptr<Material>& part : m_partMaterials) ripple(*part);
}

}  // namespace game
