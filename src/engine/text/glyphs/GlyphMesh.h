#pragma once

#include "engine/render/Vertex.h"
#include "engine/text/layout/TextLayout.h"

namespace engine {

class Material;

/// What the shape of a text's mesh depends on, besides its layout.
///
/// A glyph is two quads: its face, and behind every face one quad in which the shader lays the outline over the shadow.
/// Each layer keeps to its own rectangle about the ink, as large as it needs to be. That keeps every outline behind
/// every face, with two blends a pixel in place of three.
struct GlyphLook {
    /// `material` may be none.
    static GlyphLook Of(const Material* material);

    // How far each layer reaches beyond a glyph's edge, in ems; none if it is not drawn.
    float face = 0.f;
    std::optional<float> outline;
    std::optional<float> shadow;
    Vec2 shadowOffset;
    uint32_t atlasGeneration = 0;

    bool operator==(const GlyphLook&) const = default;
};

/// Adds four vertices for the face of each glyph and four for its outline and shadow, if it has either, for the text
/// shader and the glyph atlas. Sprites are left out.
void AddGlyphVertices(std::span<const GlyphQuad> quads, const GlyphLook& look, Color color,
                      std::vector<Vertex>& vertices);
/// The corners of a quad that is a sprite. It keeps its own colours, and takes only the alpha of `color`.
std::array<Vertex, 4> SpriteVertices(const GlyphQuad& quad, Color color);

}  // namespace engine
