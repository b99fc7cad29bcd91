#pragma once

namespace game {

class BossCampaign;
enum class DragonTier;

/// The attacks of one phase at one difficulty level.
struct BossViziruPhaseDefinition {
    int fireballRainTentaclesDeathToTrigger = 0;
    /// Pattern numbers, from 1.
    std::vector<int> fireballRainPatterns;
    int fireballRainProjectileDownSpeed = 0;
    int fireballRainProjectileDamage = 0;

    int homingProjectilesTentaclesDeathToTrigger = 0;
    int homingProjectilesSpeed = 0;
    int homingProjectilesDamage = 0;

    int attackDamage = 0;
    float attackRate = 0.f;
    int attackKnockback = 0;
    float attackDelay = 0.f;
    int counterAttackDamage = 0;
    int counterAttackThreshold = 0;
    float counterAttackHiddenTime = 0.f;
    int counterAttackKnockback = 0;
    float reduceDamageOnBoostPercentage = 0.f;
};

/// The numbers of one fight: the rules for the level that the campaign has reached.
struct BossViziruDefinition {
    /// None when the rules lack one of its rows.
    static std::optional<BossViziruDefinition> Load(std::string_view bossSku, const BossCampaign& campaign,
                                                    DragonTier dragonTier);

    int level = 1;
    /// After the last comes the first again.
    int nextLevel = 2;
    float hp = 0.f;
    /// Less than `hp` when earlier runs through this portal have wounded it.
    float startingHp = 0.f;
    float nextLevelHp = 0.f;
    /// The health, in percent, at which each phase begins.
    float percentagePhase2 = 0.f;
    float percentagePhase3 = 0.f;
    float increaseDragonSpeedPercentage = 0.f;
    /// What one burn by this dragon does.
    float dragonDamage = 1.f;
    /// Skus of BOSS_REWARDS.
    std::vector<std::string> rewards;
    std::string tidName;
    std::array<BossViziruPhaseDefinition, 3> phase;
};

}  // namespace game
