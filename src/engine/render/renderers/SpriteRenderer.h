#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

/// Draws a sprite in its object's xy plane. Without materials it takes the material "Sprite".
class SpriteRenderer : public Renderer {
    CLASS(SpriteRenderer, Renderer)

public:
    const std::shared_ptr<Sprite>& sprite() const { return m_sprite; }
    void setSprite(std::shared_ptr<Sprite> sprite) { m_sprite = std::move(sprite); }
    Color color() const { return m_color; }
    void setColor(Color color) { m_color = color; }
    void setFlipX(bool flip) { m_flipX = flip; }
    void setFlipY(bool flip) { m_flipY = flip; }

    Bounds bounds() const override;
    void Submit(DrawList& list) override;

private:
    void OnCreate() override;
    Mat4 placement() const;

    std::shared_ptr<Sprite> m_sprite;
    Color m_color = Color::white;
    bool m_flipX = false;
    bool m_flipY = false;
};

}  // namespace engine
