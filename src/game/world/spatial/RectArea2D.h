#pragma once

#include "engine/scene/Component.h"
#include "game/world/spatial/AreaBounds.h"

namespace game {

/// The rectangle that a spawner spawns in or a creature patrols, around its object's position.
class RectArea2D : public Component, public Area {
    CLASS(RectArea2D, Component)

public:
    Vec3 center() const { return transform().position() + Vec3(offset); }
    float width() const { return size.x; }
    float height() const { return size.y; }
    std::shared_ptr<AreaBounds> bounds() override;

    Vec2 offset;
    Vec2 size{50.f, 50.f};

private:
    std::shared_ptr<RectAreaBounds> m_bounds;
};

}  // namespace game
