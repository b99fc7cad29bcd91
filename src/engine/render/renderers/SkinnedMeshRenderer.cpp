/*
 * Poses a mesh by its bones on the CPU and hands the posed vertices to the draw list. `BoneMatrix`
 * gives a bone's matrix from mesh space to the world; `Skin` applies these to the whole mesh in
 * the object's own space, and `WorldVertex` to one vertex in world space. Without a usable skin,
 * drawing, bounds and vertex lookups fall back to `MeshRenderer`.
 */
#include "engine/render/renderers/SkinnedMeshRenderer.h"

#include "engine/reflect/Describe.h"

namespace engine {
namespace {

/// How far a pose may reach beyond the mesh at rest and still be culled rightly, as a share of its longest side.
constexpr float POSE_MARGIN = 0.4f;

using Float4 = float __attribute__((vector_size(16)));
using Columns = std::array<Float4, 4>;

// Blends the bones' matrices by weight, then applies the result once. With weights 0.75 and 0.25,
// bones that shift x by 4 and by 0 shift the vertex by 3.
Vertex Bend(Vertex vertex, const BoneWeights& influence, const Columns* bones) {
    Columns blend{};
    // Stops at the first weight of zero, so the weights in use must come first.
    for (size_t i = 0; i < influence.bones.size() && influence.weights[i] > 0.f; ++i) {
        const Columns& bone = bones[influence.bones[i]];
        for (size_t column = 0; column < blend.size(); ++column) blend[column] += bone[column] * influence.weights[i];
    }
    const auto turn = [&](Vec3 v) { return blend[0] * v.x + blend[1] * v.y + blend[2] * v.z; };
    const Float4 position = turn(vertex.position) + blend[3];
    // Without the fourth column, since a normal must turn with the bones but not shift.
    const Float4 normal = turn(vertex.normal);
    vertex.position = {position[0], position[1], position[2]};
    vertex.normal = {normal[0], normal[1], normal[2]};
    return vertex;
}

}  // namespace

DESCRIBE(SkinnedMeshRenderer, m_bones)

bool SkinnedMeshRenderer::skinned() const {
    return mesh() && !mesh()->boneWeights().empty() && mesh()->valid();
}

Mat4 SkinnedMeshRenderer::BoneMatrix(size_t bone) const {
    // A bone that is not there is replaced by the object itself, so its vertices stay as they are
    // at rest.
    if (bone >= m_bones.size() || !m_bones[bone]) return transform().localToWorld();
    return m_bones[bone]->localToWorld() * mesh()->bindPoses()[bone];
}

Bounds SkinnedMeshRenderer::bounds() const {
    if (!skinned()) return MeshRenderer::bounds();
    // Worked out again only when the mesh or the first bone, or what stands in for it, has moved on.
    const Transform& carrier = !m_bones.empty() && m_bones.front() ? *m_bones.front() : transform();
    const RestBoundsKey key{mesh().get(), mesh()->version(), carrier.lifeId(), carrier.version()};
    if (key != m_restBoundsKey) {
        m_restBoundsKey = key;
        // Carries the box of the resting mesh along with the first bone. The pose of the other
        // bones is not seen here; `cullingBounds` leaves room for it.
        m_restBounds = mesh()->bounds().Transformed(BoneMatrix(0));
    }
    return m_restBounds;
}

std::optional<Bounds> SkinnedMeshRenderer::cullingBounds() const {
    Bounds box = bounds();
    // Extents are half sizes, hence the 2. With extents of 1, 0.5 and 0.25 the margin is 0.8,
    // which gives 1.8, 1.3 and 1.05.
    box.extents += Vec3::one * (2.f * POSE_MARGIN * std::max({box.extents.x, box.extents.y, box.extents.z}));
    return box;
}

void SkinnedMeshRenderer::Skin(std::span<Vertex> posed) const {
    static std::vector<Columns> matrices;
    matrices.resize(mesh()->bindPoses().size());
    // Brings the pose back into the object's space, because `Submit` draws it with `localToWorld`
    // again.
    const Mat4 worldToLocal = transform().worldToLocal();
    for (size_t bone = 0; bone < matrices.size(); ++bone)
        matrices[bone] = std::bit_cast<Columns>(worldToLocal * BoneMatrix(bone));

    const Vertex* rest = mesh()->vertices().data();
    const BoneWeights* weights = mesh()->boneWeights().data();
    // `posed` may not be longer than the mesh's vertices and weights.
    for (size_t i = 0; i < posed.size(); ++i) posed[i] = Bend(rest[i], weights[i], matrices.data());
}

void SkinnedMeshRenderer::BakeMesh(Mesh& baked) const {
    baked = mesh() ? *mesh() : Mesh();
    // The result is already posed, so it must not be bent again. `baked` has to be another mesh
    // than the renderer's own, whose skin is still needed below.
    baked.SetSkin({}, {});
    if (skinned()) Skin(baked.EditVertices());
}

Vertex SkinnedMeshRenderer::WorldVertex(size_t index) const {
    if (!skinned()) return MeshRenderer::WorldVertex(index);
    BoneWeights influence = mesh()->boneWeights()[index];
    std::array<Columns, 4> matrices{};
    for (uint16_t i = 0; i < matrices.size() && influence.weights[i] > 0.f; ++i) {
        // Only this vertex's bones are worked out, so its indices are changed to match the small
        // array: bones 7 and 3 become 0 and 1.
        const uint16_t bone = std::exchange(influence.bones[i], i);
        matrices[i] = std::bit_cast<Columns>(BoneMatrix(bone));
    }
    return Bend(mesh()->vertices()[index], influence, matrices.data());
}

void SkinnedMeshRenderer::Submit(DrawList& list) {
    if (!skinned()) return MeshRenderer::Submit(list);

    const std::span<Vertex> posed = list.AllocateVertices(mesh()->vertices().size());
    // Posed once, and then shared by the draws of all slots.
    Skin(posed);
    const Vec3 center = bounds().center;
    for (size_t slot = 0; slot < m_materials.size(); ++slot) {
        const Submesh submesh = mesh()->submesh(SubmeshOf(slot));
        if (submesh.indexCount == 0) continue;
        Draw draw = StartDraw(list, slot, center);
        draw.vertices = posed;
        draw.indices = std::span(mesh()->indices()).subspan(submesh.firstIndex, submesh.indexCount);
        draw.transform = transform().localToWorld();
        list.Add(draw);
    }
}

}  // namespace engine
