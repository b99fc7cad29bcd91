/*
 * Checks how BossViziruDefinition::Load puts one fight together from two sources: the state the
 * campaign keeps for the boss, and the definition rows for its level and phases. A test first
 * moves the campaign with SetBossSettings or alters a row with Change, then loads a fight through
 * Fight. Where it can, it compares the result with the rows themselves, so the expectations follow
 * the content when its numbers are tuned. The rows belong to the shared DefinitionsManager, so the
 * fixture puts the altered ones back when it is destroyed. The last test carries a loaded phase on
 * into the two configs.
 */
#include "game/bosses/BossCampaign.h"
#include "game/bosses/BossViziruConfig.h"
#include "game/bosses/BossViziruDefinition.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/meta/rewards/RewardsFixture.h"
#include "game/meta/roster/DragonTier.h"

namespace game {
namespace {

constexpr std::string_view BOSS = "boss_viziru";

/// What the rules hold for the boss at each level, read into one fight's numbers.
class BossLevelRulesTest : public RewardsFixture {
protected:
    // Undoes the changes newest first, because one property may be changed twice in a test. With
    // "2;4;6" and then "2;x;6" set on the same row, the second entry holds "2;4;6" and the first
    // the original. Walking forwards would end on "2;4;6" and leak it into later tests.
    ~BossLevelRulesTest() override {
        for (auto kept = m_kept.rbegin(); kept != m_kept.rend(); ++kept)
            std::get<0>(*kept)->SetValue(std::get<1>(*kept), std::get<2>(*kept));
    }

    static BossCampaign& campaign() { return *user().bossCampaign(); }
    static Definition Rule(std::string_view category, std::string_view sku) {
        return DefinitionsManager::SharedInstance()->GetDefinition(category, sku);
    }
    /// Until the end of the test.
    void Change(const Definition& row, const std::string& property, std::string value) {
        // A fatal assertion leaves only this method. The calling test is marked as failed but goes
        // on with the row unchanged.
        ASSERT_TRUE(row);
        // The old value has to be read before SetValue replaces it.
        m_kept.emplace_back(row, property, row->Get(property));
        row->SetValue(property, std::move(value));
    }
    // A failed load is reported here and answered with a default definition, so the caller can go
    // on comparing fields without touching an empty result.
    static BossViziruDefinition Fight(DragonTier tier = DragonTier::TIER_1) {
        const auto fight = BossViziruDefinition::Load(BOSS, campaign(), tier);
        EXPECT_TRUE(fight);
        return fight.value_or(BossViziruDefinition{});
    }

private:
    // Row, property and the value before the change, in the order the changes were made.
    std::vector<std::tuple<Definition, std::string, std::string>> m_kept;
};

// The levels run in a ring: after level 3 the next is 1 again, so there nextLevelHp must equal the
// HP of level 1's row.
TEST_F(BossLevelRulesTest, EachLevelReadsItsOwnRowsAndTheNextLevelsHealth) {
    for (const auto& [level, next] : {std::pair(1, 2), {2, 3}, {3, 1}}) {
        campaign().SetBossSettings(BOSS, level, 0.f, 0, 0, false);
        const BossViziruDefinition fight = Fight();
        const Definition row = BossCampaign::GetLevelDef(BOSS, level);
        ASSERT_TRUE(row) << level;
        EXPECT_EQ(std::tuple(fight.level, fight.nextLevel), std::tuple(level, next));
        EXPECT_EQ(fight.hp, row->GetAsFloat("HP"));
        EXPECT_EQ(fight.startingHp, fight.hp) << "a health of 0 starts the fight at full health";
        EXPECT_EQ(fight.nextLevelHp, BossCampaign::GetLevelDef(BOSS, next)->GetAsFloat("HP"));
        // The row's whole number is cast because the fight keeps the percentage as a float.
        EXPECT_EQ(fight.percentagePhase2, static_cast<float>(row->GetAsInt("PercentagePhase2")));
        EXPECT_EQ(fight.percentagePhase3, static_cast<float>(row->GetAsInt("PercentagePhase3")));
        EXPECT_EQ(fight.increaseDragonSpeedPercentage, row->GetAsFloat("increaseDragonSpeedPercentage"));
        EXPECT_EQ(fight.rewards, Strings::Words(row->Get("rewards"), ";"));
        // Two empty lists would also pass the comparison above, so the row must really list
        // something.
        EXPECT_FALSE(fight.rewards.empty());
        EXPECT_EQ(fight.tidName, row->Get("tidName"));

        // Phases count from 1 in the row names but from 0 in the array. At level 3, phase 2 is
        // read from the rows ending in "3_2" and lands in fight.phase[1].
        for (size_t phase = 1; phase <= 3; ++phase) {
            const std::string at = fmt::format("{}_{}", level, phase);
            const Definition rain =
                Rule(DefinitionsCategory::BOSS_VIZIRU_FIREBALL_RAIN, fmt::format("{}_f_{}", BOSS, at));
            const Definition homing =
                Rule(DefinitionsCategory::BOSS_VIZIRU_HOMING_PROJECTILES, fmt::format("{}_h_{}", BOSS, at));
            const Definition tentacles =
                Rule(DefinitionsCategory::BOSS_VIZIRU_TENTACLES, fmt::format("{}_t_{}", BOSS, at));
            // All three rows must be there before they are dereferenced below; the printed suffix
            // tells which level and phase lacks one.
            ASSERT_TRUE(rain && homing && tentacles) << at;
            const BossViziruPhaseDefinition& read = fight.phase[phase - 1];
            EXPECT_EQ(std::tuple(read.fireballRainTentaclesDeathToTrigger, read.fireballRainProjectileDownSpeed,
                                 read.fireballRainProjectileDamage),
                      std::tuple(rain->GetAsInt("TentaclesDeathToTrigger"), rain->GetAsInt("ProjectileDownSpeed"),
                                 rain->GetAsInt("Damage")))
                << at;
            // Only asks that there are patterns; PatternsAreTheNumbersThatARowLists checks how
            // they are parsed.
            EXPECT_FALSE(read.fireballRainPatterns.empty()) << at;
            EXPECT_EQ(std::tuple(read.homingProjectilesTentaclesDeathToTrigger, read.homingProjectilesSpeed,
                                 read.homingProjectilesDamage),
                      std::tuple(homing->GetAsInt("TentaclesDeathToTrigger"), homing->GetAsInt("ProjectileSpeed"),
                                 homing->GetAsInt("Damage")))
                << at;
            EXPECT_EQ(std::tuple(read.attackDamage, read.attackRate, read.attackKnockback, read.attackDelay),
                      std::tuple(tentacles->GetAsInt("AttackDamage"), tentacles->GetAsFloat("AttackRate"),
                                 tentacles->GetAsInt("AttackKnockback"), tentacles->GetAsFloat("AttackDelay")))
                << at;
            // The columns that begin with CA feed the counterAttack fields.
            // ReduceDamageOnBoostPercentage sits in the same tentacles row and is checked along
            // with them.
            EXPECT_EQ(std::tuple(read.counterAttackDamage, read.counterAttackThreshold, read.counterAttackHiddenTime,
                                 read.counterAttackKnockback, read.reduceDamageOnBoostPercentage),
                      std::tuple(tentacles->GetAsInt("CADamage"), tentacles->GetAsInt("CADamageThreshold"),
                                 tentacles->GetAsFloat("CAHiddenTime"), tentacles->GetAsInt("CAKnockback"),
                                 tentacles->GetAsFloat("ReduceDamageOnBoostPercentage")))
                << at;
        }
        // The phases grow harder, so that none of them is read from another's row.
        EXPECT_LT(fight.phase[0].attackDamage, fight.phase[1].attackDamage) << level;
        EXPECT_LT(fight.phase[1].attackDamage, fight.phase[2].attackDamage) << level;
    }
}

TEST_F(BossLevelRulesTest, ABossNeverMetIsAtLevelOneAndAWoundedOneStartsWhereItWasLeft) {
    // Loaded before any SetBossSettings call in this test, so level 1 and full health are what a
    // boss without saved progress gets.
    BossViziruDefinition fight = Fight();
    EXPECT_EQ(std::tuple(fight.level, fight.nextLevel), std::tuple(1, 2));
    EXPECT_EQ(fight.hp, BossCampaign::GetLevelDef(BOSS, 1)->GetAsFloat("HP"));
    EXPECT_EQ(fight.startingHp, fight.hp);

    // 321.5 has an exact float representation, so the health can be compared for equality after
    // the round trip.
    campaign().SetBossSettings(BOSS, 2, 321.5f, 0, 0, false);
    fight = Fight();
    EXPECT_EQ(fight.startingHp, 321.5f);
    EXPECT_EQ(fight.hp, BossCampaign::GetLevelDef(BOSS, 2)->GetAsFloat("HP"));
    // A health below zero is treated like 0: the fight starts at full health. The boss is still at
    // level 2, so fight.hp from the load above is the right number to expect.
    campaign().SetBossHealth(BOSS, -5.f);
    EXPECT_EQ(Fight().startingHp, fight.hp);
}

// The tier's number picks the entry in the list: with "2;4;6" tier 0 gets 2, tier 1 gets 4 and
// tier 2 gets 6. Tiers 3 and 5 lie past the end and fall back to 1.
TEST_F(BossLevelRulesTest, EachTierOfDragonBurnsTheBossByItsOwnShare) {
    Change(Rule(DefinitionsCategory::BOSS_CONFIG, BOSS), "dragonTierDamage", "2;4;6");
    const std::vector<std::pair<DragonTier, float>> cases = {{DragonTier::TIER_0, 2.f},
                                                             {DragonTier::TIER_1, 4.f},
                                                             {DragonTier::TIER_2, 6.f},
                                                             {DragonTier::TIER_3, 1.f},
                                                             {DragonTier::TIER_5, 1.f}};
    for (const auto& [tier, damage] : cases) EXPECT_EQ(Fight(tier).dragonDamage, damage) << EnumName(tier);
    // A share that is no number counts as a whole one.
    Change(Rule(DefinitionsCategory::BOSS_CONFIG, BOSS), "dragonTierDamage", "2;x;6");
    EXPECT_EQ(Fight(DragonTier::TIER_1).dragonDamage, 1.f);
    // The bad entry spoils only itself; the one after it keeps its place and is still read as 6.
    EXPECT_EQ(Fight(DragonTier::TIER_2).dragonDamage, 6.f);
}

TEST_F(BossLevelRulesTest, PatternsAreTheNumbersThatARowLists) {
    // Taken before the change, to show afterwards that phase 1 was not touched.
    const std::vector<int> first = Fight().phase[0].fireballRainPatterns;
    // The suffix 1_2 means level 1, phase 2, hence phase[1] below. It relies on a fresh campaign
    // standing at level 1. The order 3, 2, 4 is unsorted on purpose of the check: the list must
    // come back as written.
    Change(Rule(DefinitionsCategory::BOSS_VIZIRU_FIREBALL_RAIN, "boss_viziru_f_1_2"), "Patterns", "3;2;4");
    const BossViziruDefinition fight = Fight();
    EXPECT_EQ(fight.phase[1].fireballRainPatterns, (std::vector<int>{3, 2, 4}));
    EXPECT_EQ(fight.phase[0].fireballRainPatterns, first) << "the phase beside it keeps its own";
}

TEST_F(BossLevelRulesTest, AFightIsOnlyReadWhenEveryRowItNeedsIsThere) {
    EXPECT_TRUE(BossViziruDefinition::Load(BOSS, campaign(), DragonTier::TIER_1));
    // A boss without rows gives an empty result, not a fight full of zeros, which is what lets
    // Fight detect the failure.
    EXPECT_FALSE(BossViziruDefinition::Load("boss_unknown", campaign(), DragonTier::TIER_1));
    campaign().SetBossSettings(BOSS, 4, 0.f, 0, 0, false);
    EXPECT_FALSE(BossViziruDefinition::Load(BOSS, campaign(), DragonTier::TIER_1)) << "no level 4";
}

TEST_F(BossLevelRulesTest, APhaseEntryCopiesItsValuesIntoTheSettingsThatTheFightReads) {
    campaign().SetBossSettings(BOSS, 2, 0.f, 0, 0, false);
    const BossViziruDefinition fight = Fight();
    // Index 2 at level 2 is the phase built from the rows ending in "2_3".
    const BossViziruPhaseDefinition& phase = fight.phase[2];
    BossViziruConfig boss;
    BossTentacleConfig tentacles;
    boss.ApplyPhase(phase);
    tentacles.ApplyPhase(phase);
    EXPECT_EQ(std::tuple(boss.triggerFireballRainCounter, boss.triggerHomingProjectilesCounter),
              std::tuple(phase.fireballRainTentaclesDeathToTrigger, phase.homingProjectilesTentaclesDeathToTrigger));
    // The phase keeps damage and knockback as whole numbers and the tentacle config as floats,
    // hence the casts; rate and delay are floats on both sides.
    EXPECT_EQ(std::tuple(tentacles.damage, tentacles.attackRate, tentacles.attackKnockback, tentacles.attackDelay),
              std::tuple(static_cast<float>(phase.attackDamage), phase.attackRate,
                         static_cast<float>(phase.attackKnockback), phase.attackDelay));
    EXPECT_EQ(
        std::tuple(tentacles.counterAttackDamage, tentacles.counterAttackDamageThreshold,
                   tentacles.counterAttackHiddenTime, tentacles.counterAttackKnockback),
        std::tuple(static_cast<float>(phase.counterAttackDamage), static_cast<float>(phase.counterAttackThreshold),
                   phase.counterAttackHiddenTime, static_cast<float>(phase.counterAttackKnockback)));
}

}  // namespace
}  // namespace game
