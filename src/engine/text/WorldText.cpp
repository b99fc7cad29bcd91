/*
 * Draws text in the world by adding its own draws to the list. Letter vertices are kept between
 * frames and rebuilt in Submit when `m_drawnLook` is empty or differs from the material's present
 * look, so whatever alters the vertices has to reset it. Sprite vertices are made anew on each
 * Submit.
 */
#include "engine/text/WorldText.h"

#include "engine/reflect/Describe.h"
#include "engine/render/Sprite.h"
#include "engine/text/TextSettings.h"
#include "engine/text/glyphs/GlyphAtlas.h"

namespace engine {

DESCRIBE(WorldText, m_text, m_font, m_fontSize, m_autoSize, m_minFontSize, m_alignment, m_wrap, m_overflow, m_bold,
         m_richText, m_lineSpacing, m_characterSpacing, m_color, m_boxSize, setText)

void WorldText::OnCreate() {
    if (!sharedMaterial() && font()) setSharedMaterial(font()->material());
}

void WorldText::OnValuesAnimated() {
    NoticeChanges();
    // NoticeChanges does not compare the colour, which may have been animated too, so the vertices
    // are dropped regardless.
    m_drawnLook.reset();
}

void WorldText::setColor(Color color) {
    if (std::exchange(m_color, color) != color) m_drawnLook.reset();
}

Bounds WorldText::bounds() const {
    const TextLayout& placed = layout();
    // The reach is added on both sides, hence the 2: were it 0.1 em at size 2, each axis would
    // grow by 0.4.
    const Vec2 size = placed.bounds().size() + Vec2::one * (2.f * GlyphAtlas::REACH_EMS * placed.size());
    const Bounds local = Bounds::FromSize(Vec3(placed.bounds().center()), Vec3(size));
    const uint32_t moves = transform().version();
    if (local != m_localBounds || moves != m_boundsVersion) {
        m_localBounds = local;
        m_boundsVersion = moves;
        m_bounds = local.Transformed(transform().localToWorld());
    }
    return m_bounds;
}

void WorldText::Submit(DrawList& list) {
    const GlyphLook look = GlyphLook::Of(sharedMaterial().get());
    if (m_drawnLook != look) {
        m_drawnLook = look;
        // The vector is reused, so the old letters have to go before the new ones are added.
        m_vertices.clear();
        AddGlyphVertices(layout().quads(), look, m_color, m_vertices);
        GlyphAtlas::Shared().RasterisePending();
    }

    Draw draw = StartDraw(list, 0, transform().position());
    draw.transform = transform().localToWorld();
    draw.texture = GlyphAtlas::Shared().texture().get();
    draw.vertices = m_vertices;
    list.Add(draw);

    // Reuses the letters' draw with its transform, replacing the material, texture and vertices
    // for each sprite.
    for (const GlyphQuad& quad : layout().quads()) {
        if (!quad.sprite) continue;
        draw.material = TextSettings::Shared().worldSpriteMaterial().get();
        const std::span<Vertex> corners = list.AllocateVertices(4);
        std::ranges::copy(SpriteVertices(quad, m_color), corners.begin());
        draw.texture = quad.sprite->texture().get();
        draw.vertices = corners;
        list.Add(draw);
    }
}

}  // namespace engine
