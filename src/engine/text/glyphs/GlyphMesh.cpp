#include "engine/text/glyphs/GlyphMesh.h"

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/text/Font.h"
#include "engine/text/glyphs/GlyphAtlas.h"

namespace engine {
namespace {

/// As the shader numbers them.
enum class Layer { Face, Outline, Shadow };

/// Room for the smoothed edge, in ems: a pixel of the smallest legible text.
constexpr float EDGE_ROOM = 0.05f;
/// A quad stays half a texel inside its cell of the atlas.
constexpr float WIDEST_MARGIN = GlyphAtlas::REACH_EMS - 0.5f / GlyphAtlas::TEXELS_PER_EM;
/// In the order of `GlyphQuad::corners`.
constexpr Vec2 CORNERS[] = {{0.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}, {1.f, 0.f}};

Color ColorOf(const GlyphQuad& quad, Color own) {
    return quad.color ? quad.color->WithAlpha(quad.color->a * own.a) : own;
}

void AddQuad(const GlyphQuad& quad, Layer layer, float reach, Vec2 offset, Color color, std::vector<Vertex>& vertices) {
    const Typeface& typeface = *quad.font->typeface();
    const Rect ink = typeface.InkBox(quad.glyph);
    const Vec2 pen = GlyphAtlas::Shared().PenOf(typeface, quad.glyph);
    const float margin = std::clamp(reach + quad.boldness + EDGE_ROOM, 0.f, WIDEST_MARGIN);

    // An em along each side of the quad, which an effect may have turned.
    const Vec3 right = (quad.corners[3] - quad.corners[0]) / ink.width;
    const Vec3 up = (quad.corners[1] - quad.corners[0]) / ink.height;
    for (size_t i = 0; i < quad.corners.size(); ++i) {
        const Vec2 outwards = (CORNERS[i] * 2.f - Vec2::one) * margin;
        const Vec2 inGlyph = CORNERS[i] * ink.size() + outwards;
        const float heightInLine = std::lerp(quad.heightInLine.x, quad.heightInLine.y, inGlyph.y / ink.height);
        vertices.push_back({
            .position = quad.corners[i] + right * (outwards.x + offset.x) + up * (outwards.y + offset.y),
            .color = ColorOf(quad, color),
            .uv = pen + (ink.min() + inGlyph) * GlyphAtlas::TEXELS_PER_EM,
            .uv2 = {static_cast<float>(layer), quad.boldness, inGlyph.x / ink.width, heightInLine},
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
    const auto addLayer = [&](Layer layer, float reach, Vec2 offset) {
        for (const GlyphQuad& quad : quads) {
            if (quad.font) AddQuad(quad, layer, reach, offset, color, vertices);
        }
    };
    if (look.shadow) addLayer(Layer::Shadow, *look.shadow, look.shadowOffset);
    if (look.outline) addLayer(Layer::Outline, *look.outline, Vec2::zero);
    addLayer(Layer::Face, look.face, Vec2::zero);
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
