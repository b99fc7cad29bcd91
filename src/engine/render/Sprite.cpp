#include "engine/render/Sprite.h"

#include "engine/reflect/Describe.h"

namespace engine {

DESCRIBE(Sprite, m_texture, m_rect, m_pivot, m_border, m_pixelsPerUnit)

Sprite::Sprite(std::shared_ptr<Texture> texture) : m_texture(std::move(texture)) {
    if (m_texture) m_rect = {Vec2::zero, m_texture->size()};
}

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, Vec4 border, float pixelsPerUnit)
    : m_texture(std::move(texture)), m_rect(rect), m_pivot(pivot), m_border(border), m_pixelsPerUnit(pixelsPerUnit) {}

Rect Sprite::uvRect() const {
    if (!m_texture) return {Vec2::zero, Vec2::one};
    return {m_rect.position() / m_texture->size(), m_rect.size() / m_texture->size()};
}

Bounds Sprite::bounds() const {
    const Vec2 units = size() / m_pixelsPerUnit;
    return Bounds::FromSize(Vec3(units * (Vec2(0.5f, 0.5f) - m_pivot)), Vec3(units));
}

}  // namespace engine
