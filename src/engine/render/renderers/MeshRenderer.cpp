#include "engine/render/renderers/MeshRenderer.h"

#include "engine/reflect/Describe.h"

namespace engine {

DESCRIBE(MeshRenderer, m_mesh, m_shape)

void MeshRenderer::OnAfterLoad() {
    if (!m_mesh) m_mesh = Mesh::Of(m_shape);
}

Vertex MeshRenderer::WorldVertex(size_t index) const {
    Vertex vertex = m_mesh->vertices()[index];
    vertex.position = transform().TransformPoint(vertex.position);
    vertex.normal = transform().TransformDirection(vertex.normal);
    return vertex;
}

Bounds MeshRenderer::bounds() const {
    if (!m_mesh) return {transform().position(), Vec3::zero};
    const std::tuple versions(static_cast<const Mesh*>(m_mesh.get()), m_mesh->version(), transform().version());
    if (versions != m_boundsVersions) {
        m_boundsVersions = versions;
        m_bounds = m_mesh->bounds().Transformed(transform().localToWorld());
    }
    return m_bounds;
}

void MeshRenderer::Submit(DrawList& list) {
    if (!m_mesh) return;
    const Vec3 center = bounds().center;
    for (size_t slot = 0; slot < m_materials.size(); ++slot) {
        Draw draw = StartDraw(list, slot, center);
        draw.mesh = m_mesh.get();
        draw.submesh = SubmeshOf(slot);
        draw.transform = transform().localToWorld();
        list.Add(draw);
    }
}

}  // namespace engine
