// The device's copies of textures, meshes and shaders. Private to this folder.
#pragma once

#include <GLES3/gl3.h>

#include <unordered_set>

#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

/// Assets outlive contexts, so each copy remembers which context its names belong to.
class GlObject : public GpuObject {
protected:
    /// Whether the names are good. Those of a closed context went with it.
    bool current() const;
    /// True if the names have to be made, which the caller then does.
    bool Claim();

private:
    uint32_t m_context = 0;
};

class GlTexture : public GlObject {
public:
    ~GlTexture() override;

    /// Binds the texture to the active unit, after sending what has changed.
    static void Bind(const Texture& texture);
    /// Marks it drawn in this frame, as `Bind` does.
    static void MarkDrawn(const Texture& texture);
    static GLuint Framebuffer(const RenderTexture& target);
    /// The number of the pixels that the device holds of the texture, which no other pixels sent before or after
    /// had; none if some are still to be sent, or if cameras draw into it.
    static std::optional<uint64_t> SentAs(const Texture& texture);
    /// While a device is open, pictures read from files are kept on it alone; before it closes, they come back.
    static void OpenDevice();
    static void CloseDevice();

private:
    /// What the sampling is set from: the filter, the wrap, and whether there is a single texel.
    using SamplingKey = std::tuple<TextureFilter, TextureWrap, bool>;
    static SamplingKey Sampling(const Texture& texture);
    static void ReadBack(const Texture& texture, std::span<uint8_t> bytes);
    void Update(const Texture& texture);
    void SendRows(const Texture& texture, bool whole);
    void SetSampling(const Texture& texture);

    GLuint m_texture = 0;
    GLuint m_framebuffer = 0;
    GLuint m_depth = 0;
    int m_width = 0;
    int m_height = 0;
    std::optional<SamplingKey> m_sampling;
    uint64_t m_sent = 0;
    static inline uint64_t s_latestSent = 0;
};

class GlMesh : public GlObject {
public:
    ~GlMesh() override;

    /// Binds the mesh's vertices and indices, after sending them if they have changed.
    static void Bind(const Mesh& mesh);
    /// Draws a run of the indices of the mesh last bound.
    static void DrawSubmesh(const Mesh& mesh, Submesh submesh, unsigned topology);
    /// Has the next draw read vertices and indices straight from memory.
    static void BindLoose(const Vertex* vertices);
    /// While a device is open, meshes left to it are kept on it alone once drawn; before it closes, they come back.
    static void OpenDevice();
    static void CloseDevice();

private:
    static void ReadBack(const Mesh& mesh, std::span<Vertex> vertices, std::span<uint32_t> indices);

    GLuint m_array = 0;
    std::array<GLuint, 2> m_buffers{};
    uint32_t m_version = 0;
    // How the copy on the device is laid out: with or without each vertex's `uv2`, with indices of 16 or 32 bits.
    bool m_uv2 = true;
    bool m_shortIndices = false;
};

/// One compiled variant, and where its uniforms are.
struct GlProgram {
    struct Uniform {
        PropertyId id;
        GLint location;
        GLenum type;
    };

    GLuint name = 0;  // 0 if it did not compile
    GLint model = -1;
    GLint view = -1;
    GLint viewProjection = -1;
    GLint modelViewProjection = -1;
    std::vector<Uniform> vectors;
    std::vector<PropertyId> samplers;  // by texture unit
    /// The ways of drawing it that a warm-up has had the driver make code for, as `GlDevice` tells them apart.
    mutable std::unordered_set<uint64_t> warmed;
};

class GlShader : public GlObject {
public:
    ~GlShader() override;

    /// Compiles the variant on first use. A failure is logged once.
    static const GlProgram& Program(const Shader& shader, uint32_t variant, int& compiledCount);

private:
    std::unordered_map<uint32_t, GlProgram> m_programs;
};

}  // namespace engine
