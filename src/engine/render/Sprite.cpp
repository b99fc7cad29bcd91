/*
 * Turns a sprite's pixel rectangle into texture coordinates and world-space bounds, worked out
 * from the stored fields at each call.
 */
#include "engine/render/Sprite.h"

#include "engine/reflect/Describe.h"

namespace engine {

DESCRIBE(Sprite, m_texture, m_rect, m_pivot, m_border, m_pixelsPerUnit, m_clearEdges, m_solidRect)

Sprite::Sprite(std::shared_ptr<Texture> texture) : m_texture(std::move(texture)) {
    if (m_texture) m_rect = {Vec2::zero, m_texture->size()};
}

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, Vec4 border, float pixelsPerUnit,
               Vec4 clearEdges, Rect solidRect)
    : m_texture(std::move(texture)),
      m_rect(rect),
      m_pivot(pivot),
      m_border(border),
      m_pixelsPerUnit(pixelsPerUnit),
      m_clearEdges(clearEdges),
      m_solidRect(solidRect) {}

Rect Sprite::uvRect() const {
    // Without a texture there is no size to divide by.
    if (!m_texture) return {Vec2::zero, Vec2::one};
    return {m_rect.position() / m_texture->size(), m_rect.size() / m_texture->size()};
}

std::optional<Rect> Sprite::visibleUvRect() const {
    if (!m_texture || m_clearEdges == Vec4()) return std::nullopt;
    const Vec2 low = m_rect.min() + Vec2(m_clearEdges.x, m_clearEdges.y);
    const Vec2 high = m_rect.max() - Vec2(m_clearEdges.z, m_clearEdges.w);
    // Clear edges that cross give an empty rectangle, not a negative one: 6 clear on both sides of
    // 10 pixels gives low 6, high 4, raised to 6.
    return Rect::FromMinMax(low / m_texture->size(), Vec2::Max(low, high) / m_texture->size());
}

Bounds Sprite::bounds() const {
    const Vec2 units = size() / m_pixelsPerUnit;
    // The centre's offset from the pivot: 200x100 pixels at 100 per unit, pivot (0, 0), gives
    // centre (1, 0.5).
    return Bounds::FromSize(Vec3(units * (Vec2(0.5f, 0.5f) - m_pivot)), Vec3(units));
}

}  // namespace engine
