/*
 * Answers three questions for a spawner: whether it joins the run, may start a wave, and is
 * finished. Joining depends on the player's tier and a percent roll. The other two compare time,
 * experience and kill counts with trigger lists, where one trigger that is met is enough.
 */
#include "game/world/spawners/SpawnerConditions.h"

#include "engine/base/Random.h"
#include "engine/reflect/Describe.h"
#include "game/devtools/DebugSettings.h"
#include "game/world/CurrentRun.h"

namespace game {

DESCRIBE(SpawnerConditions::SpawnCondition, type, value)
DESCRIBE(SpawnerConditions::SkuKillCondition, sku, value)
DESCRIBE(SpawnerConditions, m_minTier, m_maxTier, m_checkMaxTier, m_activationChance, m_activationTriggers,
         m_activationKillTriggers, m_deactivationTriggers, m_deactivationKillTriggers)

float SpawnerActivationRoll(float chance) {
    float roll = Random::Range(0.f, 100.f);
    // A chance of 100 ignores the switches and passes with any roll. Below that, a forced 100
    // always fails and a forced 0 always passes.
    if (chance < 100.f) {
        if (DebugSettings::spawnChance0) {
            roll = 100.f;
        } else if (DebugSettings::spawnChance100) {
            roll = 0.f;
        }
    }
    return roll;
}

bool SpawnerConditions::IsAvailable() const {
    const std::optional<DragonTier> tier = CurrentRun::PlayerTier();
    if (!tier) return false;
    const bool tierOk = *tier >= m_minTier && (!m_checkMaxTier || *tier <= m_maxTier);
    return tierOk && SpawnerActivationRoll(m_activationChance) <= m_activationChance;
}

bool SpawnerConditions::IsReadyToSpawn(float time, float xp) const {
    // Without triggers of either kind the spawner is ready at once. A kill trigger without a count
    // changes nothing.
    bool ready = m_activationTriggers.empty() && m_activationKillTriggers.empty();
    for (const SpawnCondition& trigger : m_activationTriggers) {
        ready |= trigger.value <= (trigger.type == SpawnCondition::Type::XP ? xp : time);
    }
    for (const SkuKillCondition& trigger : m_activationKillTriggers) {
        if (const std::optional<int> count = CurrentRun::KillsOfCategory(trigger.sku))
            ready |= trigger.value <= static_cast<float>(*count);
    }
    return ready;
}

// Reaching a limit is enough: 500 experience against a trigger of 500 ends the stay. Without
// triggers it never ends.
bool SpawnerConditions::IsReadyToBeDisabled(float time, float xp) const {
    bool stay = true;
    for (const SpawnCondition& trigger : m_deactivationTriggers) {
        stay &= (trigger.type == SpawnCondition::Type::XP ? xp : time) < trigger.value;
    }
    for (const SkuKillCondition& trigger : m_deactivationKillTriggers) {
        if (const std::optional<int> count = CurrentRun::KillsOfSku(trigger.sku))
            stay &= static_cast<float>(*count) < trigger.value;
    }
    return !stay;
}

}  // namespace game
