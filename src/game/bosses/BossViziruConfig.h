#pragma once

#include "engine/base/Color.h"
#include "engine/reflect/Object.h"

namespace game {

struct BossViziruPhaseDefinition;

/// The boss's settings. The fight writes its level, its live health and each phase's values into them.
class BossViziruConfig : public Asset {
    CLASS(BossViziruConfig, Asset)

public:
    static constexpr int MAX_DIFFICULTY_LEVEL = 3;

    void ApplyPhase(const BossViziruPhaseDefinition& phase);

    std::string sku = "boss_viziru";
    int currentDifficultyLevel = 1;
    float health = 1000.f;
    /// How often a tentacle must be beaten back to start each special attack; 0 for never.
    int triggerFireballRainCounter = 4;
    int triggerHomingProjectilesCounter = 3;

    // In seconds.
    float phase0Duration = 3.f;
    float delayShowTentaclesFirstTime = 2.f;
    float delayShowTentaclesSecondPhase = 3.f;
    float delayShowtentaclesThirdPhase = 3.f;
    float m_fireRushTentaclesMsgStartTime = 30.f;
    float m_fireRushTentaclesMsgRepeatRate = 45.f;

    std::string m_damageSFX = "boss_damage";
};

/// The settings that all tentacles share. Times are in seconds.
class BossTentacleConfig : public Asset {
    CLASS(BossTentacleConfig, Asset)

public:
    void ApplyPhase(const BossViziruPhaseDefinition& phase);

    // Each phase replaces these.
    float damage = 10.f;
    float attackRate = 3.f;
    float attackKnockback = 10.f;
    float attackDelay = 3.f;
    float counterAttackDamage = 40.f;
    float counterAttackDamageThreshold = 20.f;
    float counterAttackHiddenTime = 2.f;
    float counterAttackKnockback = 25.f;

    float attackRange = 100.f;
    float recoverFromDamageTime = 1.f;
    Color damageColor{1.f, 0.f, 0.f, 1.f};
    float damageTime = 1.5f;
};

}  // namespace game
