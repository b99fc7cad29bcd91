#pragma once

#include "engine/scene/Component.h"
#include "game/meta/roster/DragonTier.h"

namespace game {

class CircleArea2D;
class Entity;

/// Draws the creatures in its circle that a dragon of its tier could eat towards its centre. The pull is at most
/// `m_magnetForce`, and falls with the square of the distance near the centre, so that they settle there.
class MagnetArea : public Component {
    CLASS(MagnetArea, Component)

public:
    static constexpr size_t MAX_ENTITIES = 50;  // those beyond wait for a later frame

private:
    void OnCreate() override;
    void OnFrame() override;

    float m_magnetForce = 10.f;
    DragonTier m_magnetTier = DragonTier::TIER_3;
    Ref<CircleArea2D> m_circle;
    std::array<Entity*, MAX_ENTITIES> m_checkEntities{};
    int m_numCheckEntities = 0;
};

}  // namespace game
