/*
 * Builds a slice as one mesh from three groups of vertices: the two caps, the curved wall and the
 * two flat cuts. The groups repeat positions so that each surface has its own normals and texture
 * coordinates. The caps must come first, since the wall and the cuts copy their positions by
 * index. The finished mesh is shared by the renderer, the collider and the caller.
 */
#include "game/devtools/meshes/ProceduralMeshGenerator.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/Describe.h"
#include "engine/render/renderers/MeshRenderer.h"

namespace game {

DESCRIBE(ProceduralMeshGenerator, m_showDebugDrawing, m_sides, m_angle)

namespace {

// Zero opens by one degree, while other whole turns stay a full circle: 720 gives 360, 370 gives
// 10 and -90 gives 90.
float OpeningOf(float degrees) {
    if (degrees == 0.f) return 1.f;
    const float rest = std::fmod(std::abs(degrees), 360.f);
    return rest == 0.f ? 360.f : rest;
}

/// The rim in pairs of back and front, then the two centres.
void AddCapVertices(Mesh& mesh, int sides, float angle) {
    const auto addPair = [&mesh](Vec2 point) {
        for (float z : {-0.5f, 0.5f}) {
            mesh.EditVertices().push_back(
                {.position = Vec3(point, z), .uv = point + Vec2(0.5f, 0.5f), .normal = {0.f, 0.f, Math::Sign(z)}});
        }
    };
    // One more point than sides, as the first and the last stay separate even where a full turn
    // puts them in one place.
    for (int i = 0; i <= sides; ++i)
        addPair((Quat::AngleAxis(angle * i / sides, Vec3::forward) * Vec3(0.5f, 0.f, 0.f)).xy());
    addPair(Vec2::zero);
}

void AddWallVertices(Mesh& mesh, int sides) {
    for (int i = 0; i < 2 * (sides + 1); ++i) {
        // Copied out before the push, which may move the vertices in memory.
        const Vec3 position = mesh.vertices()[i].position;
        const float u = static_cast<float>(i / 2 * 2) / sides;
        mesh.EditVertices().push_back({.position = position,
                                       .uv = {u > 1.f ? u - 1.f : u, position.z + 0.5f},
                                       .normal = Vec3(position.xy().normalized())});
    }
}

/// One of the two flat faces, from copies of four vertices.
void AddCut(Mesh& mesh, std::array<uint32_t, 4> corners, std::array<float, 4> us) {
    const auto at = [&](size_t i) { return mesh.vertices()[corners[i]].position; };
    // Three corners are enough, as all four lie in one plane. Their order decides which way the
    // face looks.
    const Vec3 normal = Plane(at(0), at(1), at(2)).normal;
    const auto first = static_cast<uint32_t>(mesh.vertices().size());
    for (size_t i = 0; i < corners.size(); ++i) {
        const Vec3 position = at(i);
        mesh.EditVertices().push_back({.position = position, .uv = {us[i], position.z + 0.5f}, .normal = normal});
    }
    std::vector<uint32_t>& indices = mesh.EditIndices();
    indices.insert(indices.end(), {first, first + 1, first + 3, first + 2, first, first + 3});
}

}  // namespace

std::shared_ptr<Mesh> ProceduralMeshGenerator::GenerateMesh(int sides, float angle) {
    m_sides = std::max(sides, 1);
    m_angle = OpeningOf(angle);
    // With 5 sides the rim takes 0 to 11, the centres 12 and 13, and the wall 14 to 25, so `wall +
    // back` is the wall's copy of `back`.
    const auto centre = static_cast<uint32_t>(2 * (m_sides + 1));
    const uint32_t wall = centre + 2;

    const auto mesh = std::make_shared<Mesh>();
    mesh->setName("procedural_mesh");
    AddCapVertices(*mesh, m_sides, m_angle);
    AddWallVertices(*mesh, m_sides);
    std::vector<uint32_t>& indices = mesh->EditIndices();
    for (uint32_t back = 0, front = 1; back + 2 < centre; back += 2, front += 2) {
        indices.insert(indices.end(), {back, centre, back + 2, wall + back, wall + back + 2, wall + front});
        indices.insert(indices.end(), {front, front + 2, centre + 1, wall + front, wall + front + 1, wall + front + 2});
    }
    // Both cuts are made even for a full turn, where they lie on each other.
    AddCut(*mesh, {0, 1, centre, centre + 1}, {1.f, 1.f, 0.5f, 0.5f});
    AddCut(*mesh, {centre + 1, centre - 1, centre, centre - 2}, {0.5f, 0.f, 0.5f, 0.f});

    // The object must have a renderer; only the collider may be missing.
    GetComponent<MeshRenderer>()->setMesh(mesh);
    if (const Ptr<MeshCollider> collider = GetComponent<MeshCollider>()) {
        collider->setMesh(mesh);
        collider->setConvex(true);
    }
    return mesh;
}

}  // namespace game
