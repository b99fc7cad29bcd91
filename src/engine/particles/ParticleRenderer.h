#pragma once

#include "engine/particles/ParticleEmitter.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class ParticleLook {
    Billboard,   // faces the camera
    Stretched,   // faces the camera, with its texture's right pointing where it goes
    Horizontal,  // lies flat in the world
    Mesh,        // tumbles about an axis of its own
};

/// Draws all the particles of the emitter on its object in one batch. Without materials it takes "Particle".
///
/// A shader gets each particle's progress through life in `a_uv2.x`, and a number of its own from 0 to 1 in `a_uv2.y`.
class ParticleRenderer final : public Renderer {
    CLASS(ParticleRenderer, Renderer)

public:
    ParticleLook look() const { return m_look; }
    void setLook(ParticleLook look) { m_look = look; }
    void setMesh(std::shared_ptr<Mesh> mesh) { m_mesh = std::move(mesh); }

    Bounds bounds() const override;
    void Submit(DrawList& list) override;

private:
    /// One particle as it is seen now, in world space.
    struct Seen {
        Vec3 position;
        Vec3 size;
        Color32 color;
        Vec4 extra;
    };

    void OnCreate() override;
    void OnAfterLoad() override;
    std::optional<Bounds> cullingBounds() const override;
    const ParticleEmitter* emitter() const;
    Seen See(const Particle& particle, const Mat4& toWorld, Vec3 scale) const;
    Rect TileOf(const Particle& particle, const Rect& sheet) const;
    void FillQuads(std::span<Vertex> quads, const DrawView& view) const;
    void FillMeshes(std::span<Vertex> vertices);

    ParticleLook m_look = ParticleLook::Billboard;
    std::shared_ptr<Sprite> m_sprite;  // in place of the material's texture
    // The texture or sprite is a sheet of tiles, read like a page. A particle runs through them, or keeps a random one.
    int m_columns = 1;
    int m_rows = 1;
    bool m_randomTile = false;
    // A stretched particle is as long as its size times the first, plus its speed times the second.
    float m_lengthScale = 1.f;
    float m_speedScale = 0.1f;
    std::shared_ptr<Mesh> m_mesh;
    MeshShape m_shape = MeshShape::None;  // stands in for a mesh that data does not give

    mutable Ref<ParticleEmitter> m_emitter;
    std::vector<uint32_t> m_indices;  // of the mesh, repeated
    uint32_t m_indicesVersion = 0;
};

}  // namespace engine
