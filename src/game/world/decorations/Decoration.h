#pragma once

#include "game/world/entities/IEntity.h"

namespace game {

/// The entity of a thing that stands in the level to be broken or burnt. It is never pooled: its `AutoSpawnBehaviour`
/// switches it on and off where it is.
class Decoration : public IEntity {
    CLASS(Decoration, IEntity)

public:
    const std::string& sku() const override { return m_sku; }
    DragonTier tier() const { return m_tier; }
    /// Whether burning leaves nothing of it.
    bool isDisintegrable() const { return m_disintegrable; }
    /// Only a score.
    const Reward& reward() const { return m_reward; }

private:
    void OnCreate() override;

    std::string m_sku;  // of DECORATIONS
    DragonTier m_tier = DragonTier::TIER_0;
    bool m_disintegrable = true;
    bool m_forceSameDragonTier = false;

    Reward m_reward;
};

}  // namespace game
