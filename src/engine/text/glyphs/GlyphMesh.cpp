#include "engine/text/glyphs/GlyphMesh.h"

#include <limits>

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/text/Font.h"
#include "engine/text/glyphs/GlyphAtlas.h"

namespace engine {
namespace {

/// Room for the smoothed edge, in ems: a pixel of the smallest legible text.
constexpr float EDGE_ROOM = 0.05f;
/// A layer stays half a texel inside its glyph's cell of the atlas.
constexpr float WIDEST_MARGIN = GlyphAtlas::REACH_EMS - 0.5f / GlyphAtlas::TEXELS_PER_EM;
/// In the order of `GlyphQuad::corners`.
constexpr Vec2 CORNERS[] = {{0.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}, {1.f, 0.f}};

Color ColorOf(const GlyphQuad& quad, Color own) {
    return quad.color ? quad.color->WithAlpha(quad.color->a * own.a) : own;
}

/// How far a layer that reaches so far is drawn beyond the glyph's ink, in ems. The shader works it out alike.
float MarginOf(float reach, float boldness) {
    return std::clamp(reach + boldness + EDGE_ROOM, 0.f, WIDEST_MARGIN);
}

/// As the shader tells them apart.
enum class Layer { Face, Behind };

/// The quad of a glyph's face, or the one around its shadow and outline together.
void AddQuad(const GlyphQuad& quad, Layer layer, const GlyphLook& look, Color color, std::vector<Vertex>& vertices) {
    const Typeface& typeface = *quad.font->typeface();
    const Rect ink = typeface.InkBox(quad.glyph);
    const Vec2 pen = GlyphAtlas::Shared().PenOf(typeface, quad.glyph);

    // The quad takes in the rectangle of each of its layers about the ink; the shader keeps each layer to its own.
    Vec2 low = Vec2::one * std::numeric_limits<float>::max();
    Vec2 high = -low;
    const auto takeIn = [&](float reach, Vec2 offset) {
        const float margin = MarginOf(reach, quad.boldness);
        low = Vec2::Min(low, offset - Vec2::one * margin);
        high = Vec2::Max(high, offset + ink.size() + Vec2::one * margin);
    };
    if (layer == Layer::Face) takeIn(look.face, Vec2::zero);
    if (layer == Layer::Behind && look.outline) takeIn(*look.outline, Vec2::zero);
    if (layer == Layer::Behind && look.shadow) takeIn(*look.shadow, look.shadowOffset);

    // An em along each side of the quad, which an effect may have turned.
    const Vec3 right = (quad.corners[3] - quad.corners[0]) / ink.width;
    const Vec3 up = (quad.corners[1] - quad.corners[0]) / ink.height;
    const Vec2 half = ink.size() / 2.f * GlyphAtlas::TEXELS_PER_EM;
    for (size_t i = 0; i < quad.corners.size(); ++i) {
        const Vec2 inGlyph = low + CORNERS[i] * (high - low);
        const Vec2 outwards = inGlyph - CORNERS[i] * ink.size();
        const float heightInLine = std::lerp(quad.heightInLine.x, quad.heightInLine.y, inGlyph.y / ink.height);
        const Vec2 fromMiddle = inGlyph * GlyphAtlas::TEXELS_PER_EM - half;
        vertices.push_back({
            .position = quad.corners[i] + right * outwards.x + up * outwards.y,
            .color = ColorOf(quad, color),
            .uv = pen + (ink.min() + inGlyph) * GlyphAtlas::TEXELS_PER_EM,
            .normal = {fromMiddle.x, fromMiddle.y, quad.boldness},
            // Behind the face, the first is below zero, by one more than it would be.
            .uv2 = {layer == Layer::Face ? half.x : -half.x - 1.f, half.y, inGlyph.x / ink.width, heightInLine},
        });
    }
}

}  // namespace

GlyphLook GlyphLook::Of(const Material* material) {
    static const PropertyId FACE_DILATE("_FaceDilate"), SOFTNESS("_OutlineSoftness"), OUTLINE_WIDTH("_OutlineWidth"),
        SHADOW_COLOR("_UnderlayColor"), SHADOW_X("_UnderlayOffsetX"), SHADOW_Y("_UnderlayOffsetY"),
        SHADOW_DILATE("_UnderlayDilate"), SHADOW_SOFTNESS("_UnderlaySoftness");

    GlyphLook look{.atlasGeneration = GlyphAtlas::Shared().generation()};
    if (!material) return look;

    const float dilate = material->GetFloat(FACE_DILATE);
    const float outline = material->GetFloat(OUTLINE_WIDTH);
    look.face = dilate + material->GetFloat(SOFTNESS) / 2.f;
    if (outline > 0.f) look.outline = look.face + outline;
    if (material->GetColor(SHADOW_COLOR).a > 0.f) {
        look.shadow = dilate + outline + material->GetFloat(SHADOW_DILATE) + material->GetFloat(SHADOW_SOFTNESS) / 2.f;
        look.shadowOffset = {material->GetFloat(SHADOW_X), material->GetFloat(SHADOW_Y)};
    }
    return look;
}

void AddGlyphVertices(std::span<const GlyphQuad> quads, const GlyphLook& look, Color color,
                      std::vector<Vertex>& vertices) {
    const auto addLayer = [&](Layer layer) {
        for (const GlyphQuad& quad : quads) {
            if (quad.font) AddQuad(quad, layer, look, color, vertices);
        }
    };
    if (look.outline || look.shadow) addLayer(Layer::Behind);
    addLayer(Layer::Face);
}

std::array<Vertex, 4> SpriteVertices(const GlyphQuad& quad, Color color) {
    const Rect uv = quad.sprite->uvRect();
    std::array<Vertex, 4> vertices;
    for (size_t i = 0; i < vertices.size(); ++i) {
        vertices[i] = {.position = quad.corners[i],
                       .color = Color::white.WithAlpha(ColorOf(quad, color).a),
                       .uv = uv.min() + CORNERS[i] * uv.size()};
    }
    return vertices;
}

}  // namespace engine
