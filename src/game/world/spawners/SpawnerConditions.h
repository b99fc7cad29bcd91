#pragma once

#include "engine/scene/Component.h"
#include "game/meta/roster/DragonTier.h"

namespace game {

/// Whether a spawner that is no `Spawner` takes part in the run, may start a wave, and is done, by the rules that a
/// `Spawner` applies to itself. It sits beside the spawner.
class SpawnerConditions : public Component {
    CLASS(SpawnerConditions, Component)

public:
    struct SpawnCondition {
        RECORD(SpawnCondition)
        enum class Type { XP, TIME };

        Type type = Type::XP;
        float value = 0.f;
    };

    struct SkuKillCondition {
        RECORD(SkuKillCondition)

        std::string sku;
        float value = 0.f;
    };

    /// Asked once, when its spawner starts. False without a dragon.
    bool IsAvailable() const;
    /// `time` and `xp` include the run's progression offsets.
    bool IsReadyToSpawn(float time, float xp) const;
    bool IsReadyToBeDisabled(float time, float xp) const;

    const std::vector<SpawnCondition>& activationTriggers() const { return m_activationTriggers; }
    const std::vector<SkuKillCondition>& activationKillTriggers() const { return m_activationKillTriggers; }
    const std::vector<SpawnCondition>& deactivationTriggers() const { return m_deactivationTriggers; }
    const std::vector<SkuKillCondition>& deactivationKillTriggers() const { return m_deactivationKillTriggers; }

private:
    DragonTier m_minTier = DragonTier::TIER_0;
    DragonTier m_maxTier = DragonTier::TIER_4;
    bool m_checkMaxTier = false;
    float m_activationChance = 100.f;
    std::vector<SpawnCondition> m_activationTriggers;
    /// Counted by category: their `sku` names one.
    std::vector<SkuKillCondition> m_activationKillTriggers;
    std::vector<SpawnCondition> m_deactivationTriggers;
    std::vector<SkuKillCondition> m_deactivationKillTriggers;
};

/// A roll from 0 to 100 against a chance in percent, which the developer switches may force.
float SpawnerActivationRoll(float chance);

}  // namespace game
