#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Material;
class Mesh;
class MeshRenderer;
}  // namespace engine

namespace game {

/// The visible body of a water volume: a grid for its top surface and a strip for its front face, built once from the
/// volume's box collider, and a ripple on its material wherever the dragon dives in or comes out.
class WaterMesh : public Component {
    CLASS(WaterMesh, Component)

public:
    /// Whether a grid was built: a box needs two cells each way, across and in depth.
    bool built() const { return !m_indices.empty(); }
    int numVertices() const { return m_numVertices; }
    int numTriangles() const { return m_numTriangles; }
    int numTriangles2() const { return m_numTriangles2; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void BuildGrid();
    void DrawPartsApart(MeshRenderer& renderer);
    void OnUnderwaterToggled(bool entered);

    float m_cellSize = 5.f;  // world units
    bool generateMesh = true;

    Ref<Transform> m_transform;
    int m_numVertices = 0;
    int m_numTriangles = 0;
    int m_numTriangles2 = 0;
    std::shared_ptr<Mesh> m_mesh;
    std::vector<Vec3> m_vertices;
    std::vector<Vec2> m_UV;
    std::vector<Color> m_colours;
    std::vector<uint32_t> m_indices;
    std::vector<uint32_t> m_indices2;
    Vec3 m_position;
    Vec3 m_colliderCenter;
    Vec3 m_colliderSize;
    std::shared_ptr<Material> m_overWaterMaterial;
    std::vector<std::shared_ptr<Material>> m_partMaterials;  // far pane, surface and near pane, once drawn apart
};

}  // namespace game
