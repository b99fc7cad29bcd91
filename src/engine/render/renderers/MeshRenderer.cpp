/*
 * Draws a mesh at its object's transform and keeps its world bounds between frames. While enabled
 * it listens for moves, which mark the bounds stale; `bounds` then works them out again on demand.
 */
#include "engine/render/renderers/MeshRenderer.h"

#include "engine/reflect/Describe.h"

namespace engine {

DESCRIBE(MeshRenderer, m_mesh, m_shape)

void MeshRenderer::OnAfterLoad() {
    // A mesh from the data wins over the shape.
    if (!m_mesh) m_mesh = Mesh::Of(m_shape);
}

Vertex MeshRenderer::WorldVertex(size_t index) const {
    Vertex vertex = m_mesh->vertices()[index];
    vertex.position = transform().TransformPoint(vertex.position);
    vertex.normal = transform().TransformDirection(vertex.normal);
    return vertex;
}

void MeshRenderer::OnEnable() {
    Renderer::OnEnable();
    // A move is heard only if the transform was read since the last one, and working the bounds out reads it.
    m_boundsStale = true;
    m_hearsMoves = true;
    transform().onMoved().Add({this, &MeshRenderer::OnMoved});
}

void MeshRenderer::OnDisable() {
    transform().onMoved().Remove({this, &MeshRenderer::OnMoved});
    m_hearsMoves = false;
    Renderer::OnDisable();
}

Bounds MeshRenderer::bounds() const {
    if (!m_mesh) return {transform().position(), Vec3::zero};
    const uint32_t latest = Mesh::latestVersion();
    // The cheapest way out: if no mesh anywhere has changed version since the last check, this one
    // has not either, and it need not be looked at.
    if (m_hearsMoves && !m_boundsStale && m_boundsMeshesLatest == latest) return m_bounds;
    m_boundsMeshesLatest = latest;
    const std::pair mesh(static_cast<const Mesh*>(m_mesh.get()), m_mesh->version());
    // Some other mesh may have caused the new version, so the bounds are redone only if this mesh
    // or its version differs. While disabled no move is heard, so they are redone every time.
    if (m_boundsStale || !m_hearsMoves || mesh != m_boundsMesh) {
        m_boundsMesh = mesh;
        m_bounds = m_mesh->bounds().Transformed(transform().localToWorld());
        m_boundsStale = false;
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
