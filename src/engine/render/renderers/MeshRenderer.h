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
    void setMesh(std::shared_ptr<Mesh> mesh) { m_mesh = std::move(mesh); }

    /// Where one vertex is now, in world space. The index must be one of the mesh's.
    virtual Vertex WorldVertex(size_t index) const;

    Bounds bounds() const override;
    void Submit(DrawList& list) override;

protected:
    int SubmeshOf(size_t slot) const { return std::min(static_cast<int>(slot), m_mesh->submeshCount() - 1); }

private:
    void OnAfterLoad() override;

    std::shared_ptr<Mesh> m_mesh;
    MeshShape m_shape = MeshShape::None;  // stands in for a mesh that data does not give

    mutable Bounds m_bounds;
    mutable std::tuple<const Mesh*, uint32_t, uint32_t> m_boundsVersions{};  // the mesh, its version, the transform's
};

}  // namespace engine
