/*
 * Describes the fields of the two fight assets and lets a phase overwrite part of them in place.
 * Each `ApplyPhase` replaces the values of the phase before and does not keep the old ones, so
 * going back to an earlier phase means applying it again.
 */
#include "game/bosses/BossViziruConfig.h"

#include "engine/reflect/Describe.h"
#include "game/bosses/BossViziruDefinition.h"

namespace game {

DESCRIBE(BossViziruConfig, sku, currentDifficultyLevel, health, triggerFireballRainCounter,
         triggerHomingProjectilesCounter, phase0Duration, delayShowTentaclesFirstTime, delayShowTentaclesSecondPhase,
         delayShowtentaclesThirdPhase, m_fireRushTentaclesMsgStartTime, m_fireRushTentaclesMsgRepeatRate, m_damageSFX)

DESCRIBE(BossTentacleConfig, damage, attackRate, attackKnockback, attackDelay, counterAttackDamage,
         counterAttackDamageThreshold, counterAttackHiddenTime, counterAttackKnockback, attackRange,
         recoverFromDamageTime, damageColor, damageTime)

void BossViziruConfig::ApplyPhase(const BossViziruPhaseDefinition& phase) {
    // The other fields, live health among them, are left alone.
    triggerFireballRainCounter = phase.fireballRainTentaclesDeathToTrigger;
    triggerHomingProjectilesCounter = phase.homingProjectilesTentaclesDeathToTrigger;
}

void BossTentacleConfig::ApplyPhase(const BossViziruPhaseDefinition& phase) {
    // The phase holds whole numbers here, the asset floats; range, recovery time and hit colour
    // stay as set.
    damage = static_cast<float>(phase.attackDamage);
    attackRate = phase.attackRate;
    attackKnockback = static_cast<float>(phase.attackKnockback);
    attackDelay = phase.attackDelay;
    counterAttackDamage = static_cast<float>(phase.counterAttackDamage);
    counterAttackDamageThreshold = static_cast<float>(phase.counterAttackThreshold);
    counterAttackHiddenTime = phase.counterAttackHiddenTime;
    counterAttackKnockback = static_cast<float>(phase.counterAttackKnockback);
}

}  // namespace game
