#pragma once

#include "engine/scene/Layers.h"
#include "engine/ui/events/PointerEvent.h"

namespace engine {

/// Lets pointers hit the canvas on its object, and the canvases below it that have no raycaster of their own.
class CanvasRaycaster : public Component {
    CLASS(CanvasRaycaster, Component)

public:
    /// Whether keys and pads can select its controls. Turn it off where they steer the game instead.
    bool navigable() const { return m_navigable; }
    void setNavigable(bool navigable) { m_navigable = navigable; }

private:
    bool m_navigable = true;
};

/// Lets pointers hit the colliders that the camera on its object sees.
class ColliderRaycaster : public Component {
    CLASS(ColliderRaycaster, Component)

public:
    static std::span<ColliderRaycaster* const> All();

    LayerMask layers() const { return m_layers; }
    void setLayers(LayerMask layers) { m_layers = layers; }
    void Raycast(Vec2 screenPoint, std::vector<PointerHit>& hits) const;

private:
    void OnEnable() override;
    void OnDisable() override;

    LayerMask m_layers = ~LayerMask::Of(Layers::IGNORE_RAYCAST);
};

}  // namespace engine
