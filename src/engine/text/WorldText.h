#pragma once

#include "engine/render/Renderer.h"
#include "engine/text/TextBlock.h"
#include "engine/text/glyphs/GlyphMesh.h"

namespace engine {

/// Text in the 3D world, in its object's x-y plane. Sizes are in world units.
///
/// It is aligned in a box around the object's origin. Without a `boxSize` that is a point, and lines do not wrap.
class WorldText : public Renderer, public TextBlock {
    CLASS(WorldText, Renderer)

public:
    WorldText() { m_fontSize = 1.f; }

    Color color() const { return m_color; }
    void setColor(Color color);

    Bounds bounds() const override;
    void Submit(DrawList& list) override;

private:
    void OnCreate() override;
    void OnValuesAnimated() override;
    Rect area() const override { return {m_boxSize * -0.5f, m_boxSize}; }
    void OnTextChanged(bool resized) override { m_drawnLook.reset(); }

    Color m_color = Color::white;
    Vec2 m_boxSize;

    std::vector<Vertex> m_vertices;
    std::optional<GlyphLook> m_drawnLook;  // none while `m_vertices` is out of date

    // The world bounds, and the local ones and the transform's version they were worked out from.
    mutable Bounds m_bounds;
    mutable Bounds m_localBounds;
    mutable uint32_t m_boundsVersion = 0;
};

}  // namespace engine
