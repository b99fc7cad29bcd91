#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Component.h"

namespace engine {

/// A rectangle, `size` across its object's x and y, that lies inside solid ground: in the rock that the renderers of
/// its parent and of the parent's other children draw as opaque surfaces closed towards every camera outside them. As
/// every line of sight to it then meets that rock first, cameras outside the rock draw nothing that lies wholly behind
/// it, nor the part that it hides of what lies behind it and reaches out past one side, nor the sky there.
class Occluder : public Component {
    CLASS(Occluder, Component)

public:
    /// The enabled ones, in no order.
    static std::span<Occluder* const> All();

    Vec2 size() const { return m_size; }
    void setSize(Vec2 size) { m_size = size; }

    /// In the world, round about it.
    std::array<Vec3, 4> Corners() const;
    /// The rock that it lies in: where it is in the world, and the layers of what draws it.
    struct Rock {
        Bounds bounds;
        std::vector<int> layers;
    };
    /// None if nothing draws it. Worked out once, as the rock never moves.
    const std::optional<Rock>& rock() const;

private:
    void OnEnable() override;
    void OnDisable() override;

    Vec2 m_size = Vec2::one;
    mutable std::optional<std::optional<Rock>> m_rock;
};

}  // namespace engine
