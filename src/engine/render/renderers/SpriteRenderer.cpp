/*
 * Builds a sprite's quad in its own space, coloured at each vertex, and leaves the flips and the
 * object's transform to one matrix, which the bounds share so that they match what is drawn.
 */
#include "engine/render/renderers/SpriteRenderer.h"

#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"

namespace engine {

DESCRIBE(SpriteRenderer, m_sprite, m_color, m_flipX, m_flipY)

void SpriteRenderer::OnCreate() {
    if (m_materials.empty()) setSharedMaterial(Resources::Load<Material>("Sprite"));
}

Mat4 SpriteRenderer::placement() const {
    // The flip is applied first, about the sprite's origin and not its middle: a box from -1 to 3
    // in x becomes one from -3 to 1.
    return transform().localToWorld() * Mat4::Scale({m_flipX ? -1.f : 1.f, m_flipY ? -1.f : 1.f, 1.f});
}

Bounds SpriteRenderer::bounds() const {
    return (m_sprite ? m_sprite->bounds() : Bounds{}).Transformed(placement());
}

void SpriteRenderer::Submit(DrawList& list) {
    if (!m_sprite || m_color.a <= 0.f) return;
    const Bounds box = m_sprite->bounds();
    const Rect uv = m_sprite->uvRect();
    const std::span<Vertex> quad = list.AllocateVertices(QUAD_CORNERS.size());
    for (size_t i = 0; i < quad.size(); ++i) {
        const Vec2 corner = QUAD_CORNERS[i];
        quad[i] = {box.min() + box.size() * Vec3(corner), m_color, uv.position() + uv.size() * corner};
    }

    Draw draw = StartDraw(list, 0, transform().position());
    draw.vertices = quad;
    draw.transform = placement();
    draw.texture = m_sprite->texture().get();
    list.Add(draw);
}

}  // namespace engine
