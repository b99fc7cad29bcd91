#pragma once

#include "engine/scene/Component.h"
#include "game/meta/roster/DragonTier.h"
#include "game/world/entities/EntityEnums.h"

namespace game {

class CircleArea2D;
class CircleAreaBounds;
class Entity;

/// A burning circle that pets and hazards carry: every 0.3 s it burns the creatures inside that pass its tag and tier
/// filters and, when asked, sets inflammable decorations in it on fire.
class FireArea : public Component {
    CLASS(FireArea, Component)

public:
    static constexpr float ENTITY_CHECK_TIME = 0.3f;     // seconds
    static constexpr float FIRE_NODE_CHECK_TIME = 0.3f;  // seconds
    static constexpr int BUFFER_SIZE = 50;

    /// The check handed to fire propagation.
    bool Overlaps(const CircleAreaBounds& nodeBounds) const;
    DragonTier tier() const { return m_tier; }

private:
    void OnStart() override;
    void OnFrame() override;
    void BurnEntities();
    bool Passes(const Entity& entity) const;

    bool m_usePlayerTier = false;
    DragonTier m_tier = DragonTier::TIER_4;
    bool m_megaFireIgnoresTier = false;
    EntityTags m_entityTags;
    EntityTags m_ignoreEntityTags;
    bool m_burnDecorations = false;
    EntityType m_type = EntityType::PET;
    std::string m_onBurnAudio;

    bool m_burnAudioAvailable = false;
    Ref<CircleArea2D> m_circle;
    Rect m_rect;
    std::array<Entity*, BUFFER_SIZE> m_checkEntities{};
    float m_entityCheckTimer = 0.f;
    float m_fireNodeCheckTimer = 0.f;
};

}  // namespace game
