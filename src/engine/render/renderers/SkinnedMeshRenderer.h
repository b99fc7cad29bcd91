#pragma once

#include "engine/render/renderers/MeshRenderer.h"

namespace engine {

/// Draws a mesh bent by bones. Its bounds are those of the mesh at rest, carried along by the first bone.
///
/// The bending is done here and not in a shader: a software renderer is slow at indexing an array of matrices.
class SkinnedMeshRenderer final : public MeshRenderer {
    CLASS(SkinnedMeshRenderer, MeshRenderer)

public:
    /// One for each bind pose of the mesh. A missing bone leaves its vertices at rest.
    const std::vector<Ref<Transform>>& bones() const { return m_bones; }
    void setBones(std::vector<Ref<Transform>> bones) {
        m_bones = std::move(bones);
        m_restBoundsKey = {};
    }

    /// Makes `baked` the mesh in its present pose, in this object's space.
    void BakeMesh(Mesh& baked) const;

    Vertex WorldVertex(size_t index) const override;
    Bounds bounds() const override;
    void Submit(DrawList& list) override;

private:
    std::optional<Bounds> cullingBounds() const override;
    bool holdsCullingBounds() const override { return false; }  // the bones move them
    bool skinned() const;
    /// From the mesh at rest to the world.
    Mat4 BoneMatrix(size_t bone) const;
    void Skin(std::span<Vertex> posed) const;

    std::vector<Ref<Transform>> m_bones;

    /// What the bounds at rest were last worked out from: the mesh, its version, and the version and life of the
    /// transform that carries them.
    struct RestBoundsKey {
        const Mesh* mesh = nullptr;
        uint32_t meshVersion = 0;
        LifeId carrier;
        uint32_t carrierVersion = 0;
        bool operator==(const RestBoundsKey&) const = default;
    };
    mutable RestBoundsKey m_restBoundsKey;
    mutable Bounds m_restBounds;
};

}  // namespace engine
