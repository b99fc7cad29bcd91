/*
 * Gathers what one fight needs from the rules and the campaign into a single value. `Load` takes
 * the level and any remaining health from the campaign, reads the rows for this level, the next
 * one and the boss, and then asks `LoadPhase` for three phases. If one of these rows is missing
 * the result is empty, so a caller never gets a half-filled fight.
 */
#include "game/bosses/BossViziruDefinition.h"

#include "engine/base/Numbers.h"
#include "engine/base/Strings.h"
#include "game/bosses/BossCampaign.h"
#include "game/bosses/BossViziruConfig.h"
#include "game/content/DefinitionsManager.h"

namespace game {

namespace {

std::optional<BossViziruPhaseDefinition> LoadPhase(std::string_view bossSku, int level, size_t phase) {
    // Phase 1 of level 2 of "boss_viziru" finds its fireball rain under "boss_viziru_f_2_1".
    const auto row = [&](std::string_view category, char attack) {
        return DefinitionsManager::SharedInstance()->GetDefinition(
            category, fmt::format("{}_{}_{}_{}", bossSku, attack, level, phase));
    };
    const Definition rain = row(DefinitionsCategory::BOSS_VIZIRU_FIREBALL_RAIN, 'f');
    const Definition homing = row(DefinitionsCategory::BOSS_VIZIRU_HOMING_PROJECTILES, 'h');
    const Definition tentacles = row(DefinitionsCategory::BOSS_VIZIRU_TENTACLES, 't');
    if (!rain || !homing || !tentacles) return std::nullopt;

    std::vector<int> patterns;
    // "1;3;2" becomes patterns 1, 3 and 2. A missing column or an unreadable entry counts as
    // pattern 1.
    for (const std::string& number : Strings::Words(rain->GetAsString("Patterns", "1"), ";"))
        patterns.push_back(Numbers::ParseInt(number).value_or(1));

    return BossViziruPhaseDefinition{
        .fireballRainTentaclesDeathToTrigger = rain->GetAsInt("TentaclesDeathToTrigger"),
        .fireballRainPatterns = std::move(patterns),
        .fireballRainProjectileDownSpeed = rain->GetAsInt("ProjectileDownSpeed", 30),
        .fireballRainProjectileDamage = rain->GetAsInt("Damage", 40),
        .homingProjectilesTentaclesDeathToTrigger = homing->GetAsInt("TentaclesDeathToTrigger"),
        .homingProjectilesSpeed = homing->GetAsInt("ProjectileSpeed", 20),
        .homingProjectilesDamage = homing->GetAsInt("Damage", 10),
        .attackDamage = tentacles->GetAsInt("AttackDamage", 100),
        .attackRate = tentacles->GetAsFloat("AttackRate", 5.f),
        .attackKnockback = tentacles->GetAsInt("AttackKnockback", 20),
        .attackDelay = tentacles->GetAsFloat("AttackDelay", 1.5f),
        .counterAttackDamage = tentacles->GetAsInt("CADamage", 20),
        .counterAttackThreshold = tentacles->GetAsInt("CADamageThreshold", 60),
        .counterAttackHiddenTime = tentacles->GetAsFloat("CAHiddenTime", 2.f),
        .counterAttackKnockback = tentacles->GetAsInt("CAKnockback", 30),
        .reduceDamageOnBoostPercentage = tentacles->GetAsFloat("ReduceDamageOnBoostPercentage")};
}

// The column lists one number for each tier, in the order of the enum's values. "10;20;30" gives
// 20 for the tier of value 1; a tier beyond the list or an unreadable number gives 1.
float DamageOfTier(const Definition& config, DragonTier tier) {
    const std::vector<std::string> values = Strings::Split(config->Get("dragonTierDamage"), ';');
    const auto index = static_cast<size_t>(tier);
    return index < values.size() ? Numbers::ParseFloat(values[index]).value_or(1.f) : 1.f;
}

}  // namespace

std::optional<BossViziruDefinition> BossViziruDefinition::Load(std::string_view bossSku, const BossCampaign& campaign,
                                                               DragonTier dragonTier) {
    BossViziruDefinition fight;
    fight.level = std::max(campaign.GetBossLevel(bossSku), 1);
    // Wraps from the last level to the first: 1 leads to 2, 2 to 3, and 3 % 3 + 1 back to 1.
    fight.nextLevel = fight.level % BossViziruConfig::MAX_DIFFICULTY_LEVEL + 1;

    const Definition current = BossCampaign::GetLevelDef(bossSku, fight.level);
    const Definition next = BossCampaign::GetLevelDef(bossSku, fight.nextLevel);
    const Definition config =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::BOSS_CONFIG, bossSku);
    if (!current || !next || !config) return std::nullopt;

    const auto settings = campaign.GetBossSettings(bossSku);
    fight.hp = current->GetAsFloat("HP", 1000.f);
    // Wounds from an earlier run carry over. A boss without a record, or stored with 0 health,
    // starts full, so a beaten one does not enter the fight with nothing left.
    fight.startingHp = settings && settings->health > 0.f ? settings->health : fight.hp;
    fight.nextLevelHp = next->GetAsFloat("HP", 1500.f);
    fight.percentagePhase2 = static_cast<float>(current->GetAsInt("PercentagePhase2", 50));
    fight.percentagePhase3 = static_cast<float>(current->GetAsInt("PercentagePhase3", 15));
    fight.increaseDragonSpeedPercentage = current->GetAsFloat("increaseDragonSpeedPercentage");
    fight.dragonDamage = DamageOfTier(config, dragonTier);
    fight.rewards = Strings::Words(current->Get("rewards"), ";");
    fight.tidName = current->Get("tidName");

    for (size_t i = 0; i < fight.phase.size(); ++i) {
        // Rows count phases from 1, the array from 0.
        const auto attacks = LoadPhase(bossSku, fight.level, i + 1);
        if (!attacks) return std::nullopt;
        fight.phase[i] = *attacks;
    }
    return fight;
}

}  // namespace game
