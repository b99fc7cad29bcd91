#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

/// Draws a mesh, each submesh with the material of its slot. Slots beyond the last submesh draw that one again.
class MeshRenderer : public Renderer {
    CLASS(MeshRenderer, Renderer)

public:
    /// May be none.
    const std::shared_ptr<Mesh>& mesh() const { return m_mesh; }
    void setMesh(std::shared_ptr<Mesh> mesh) {
        m_mesh = std::move(mesh);
        m_boundsStale = true;
        ForgetCullingBounds();
    }

    /// Where one vertex is now, in world space. The index must be one of the mesh's.
    virtual Vertex WorldVertex(size_t index) const;

    Bounds bounds() const override;
    void Submit(DrawList& list) override;

protected:
    int SubmeshOf(size_t slot) const { return std::min(static_cast<int>(slot), m_mesh->submeshCount() - 1); }

    void OnEnable() override;
    void OnDisable() override;
    bool holdsCullingBounds() const override { return m_mesh && m_hearsMoves && !m_boundsStale; }

private:
    void OnAfterLoad() override;
    void OnMoved() {
        m_boundsStale = true;
        ForgetCullingBounds();
    }

    std::shared_ptr<Mesh> m_mesh;
    MeshShape m_shape = MeshShape::None;  // stands in for a mesh that data does not give

    // The bounds are kept until the transform moves, the mesh is replaced or a mesh changes to another version than
    // theirs; so a renderer that stays where it is need not look at its transform or its mesh.
    mutable Bounds m_bounds;
    mutable std::pair<const Mesh*, uint32_t> m_boundsMesh{};  // the mesh and its version
    mutable uint32_t m_boundsMeshesLatest = 0;                // `Mesh::latestVersion` when they were last checked
    mutable bool m_boundsStale = true;
    bool m_hearsMoves = false;  // of its transform, while enabled
};

}  // namespace engine
