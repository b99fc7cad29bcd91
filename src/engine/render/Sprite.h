#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/Texture.h"

namespace engine {

/// A rectangle of a texture, usually of an atlas.
class Sprite : public Asset {
    CLASS(Sprite, Asset)

public:
    Sprite() = default;
    /// The whole of `texture`.
    explicit Sprite(std::shared_ptr<Texture> texture);
    Sprite(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot = {0.5f, 0.5f}, Vec4 border = {},
           float pixelsPerUnit = 100.f, Vec4 clearEdges = {}, Rect solidRect = {});

    const std::shared_ptr<Texture>& texture() const { return m_texture; }
    /// In pixels, from the texture's bottom left.
    const Rect& rect() const { return m_rect; }
    Vec2 size() const { return {m_rect.width, m_rect.height}; }
    /// `rect` in texture coordinates.
    Rect uvRect() const;
    /// From (0, 0) at the bottom left to (1, 1).
    Vec2 pivot() const { return m_pivot; }
    /// The pixels that slicing does not stretch: left, bottom, right, top.
    Vec4 border() const { return m_border; }
    float pixelsPerUnit() const { return m_pixelsPerUnit; }
    /// How many pixels along each edge, left, bottom, right and top, are clear and beside no pixel that is not, so that
    /// filtering finds nothing there to show.
    Vec4 clearEdges() const { return m_clearEdges; }
    /// In pixels from the sprite's bottom left, a rectangle where every pixel is opaque, and so is a filtered sample;
    /// empty if there is none. Slicing stretches none of it but the middle, which it holds whole.
    const Rect& solidRect() const { return m_solidRect; }
    /// In texture coordinates, the part of `rect` that can show anything; none if all of it can.
    std::optional<Rect> visibleUvRect() const;
    /// In world units, around the pivot.
    Bounds bounds() const;

private:
    std::shared_ptr<Texture> m_texture;
    Rect m_rect;
    Vec2 m_pivot{0.5f, 0.5f};
    Vec4 m_border;
    float m_pixelsPerUnit = 100.f;
    Vec4 m_clearEdges;
    Rect m_solidRect;
};

}  // namespace engine
