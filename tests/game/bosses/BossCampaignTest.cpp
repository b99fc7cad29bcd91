/*
 * Checks the campaign record held by the test user's profile: the settings kept for bosses, the
 * current boss with its portal, and the hit points of wounded dragons. The tests change it through
 * OpenPortal, the setters, ClosePortal and Load, then hold the getters against values read from
 * the rule definitions. Opening and closing also send messages, which the fixture gathers in order
 * in one list. Remaining times are checked with a tolerance, as the clock is read again after the
 * call that set them.
 */
#include "game/bosses/BossCampaign.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/meta/rewards/RewardsFixture.h"
#include "game/meta/rewards/ServerClock.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/IDragonData.h"
#include "game/profile/PersistenceUtils.h"

namespace game {
namespace {

constexpr std::string_view BOSS = "boss_viziru";

/// The profile's record of the bosses, over the real rules.
class BossCampaignTest : public RewardsFixture, public Trackable {
protected:
    BossCampaignTest() {
        Messenger::AddListener<MessengerEvents::MENU_BOSS_PORTAL_OPEN>({this, [this] { events.push_back("open"); }});
        Messenger::AddListener<MessengerEvents::MENU_BOSS_PORTAL_CLOSED>(
            {this, [this] { events.push_back("closed"); }});
    }

    static BossCampaign& campaign() { return *user().bossCampaign(); }
    static Definition Config() {
        return DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::BOSS_CONFIG, BOSS);
    }
    // Levels count from 1, and a boss without an entry reads as level 1.
    static Definition Level(int level) { return BossCampaign::GetLevelDef(BOSS, level); }
    /// Seconds from now until `time`.
    static double FromNow(DateTime time) { return (time - ServerClock::Now()).totalSeconds(); }

    std::vector<std::string> events;
};

TEST_F(BossCampaignTest, ANewPlayerHasMetNoBossAndSavesNothing) {
    const BossCampaign& fresh = campaign();
    // Defaults are not written out, so an untouched campaign saves as an empty object; Reset is
    // later held to the same result.
    EXPECT_EQ(fresh.Save().ToString(), Json::Object().ToString());
    EXPECT_EQ(fresh.GetPortalState(), BossPortalState::CLOSED);
    EXPECT_EQ(fresh.GetPortalRemainingSecs(), 0.);
    EXPECT_FALSE(fresh.GetBossSettings(BOSS));
    EXPECT_FALSE(fresh.currentBoss());
    EXPECT_EQ(fresh.GetBossLevel(BOSS), 1);
    // With no entry for the boss the getters fall back on the level 1 definition, and its health
    // reads as full rather than as 0.
    EXPECT_EQ(fresh.GetBossMaxHP(BOSS), Level(1)->GetAsFloat("HP"));
    EXPECT_EQ(fresh.GetBossHP(BOSS), fresh.GetBossMaxHP(BOSS));
    EXPECT_TRUE(fresh.IsBossAvailable(BOSS));
    EXPECT_EQ(fresh.GetOpenPortalPriceInSC(BOSS), Level(1)->GetAsInt("openPortalCoins"));
    // DateTime::min is the answer for a dragon with no recovery under way.
    EXPECT_EQ(fresh.GetRecoveryTime("dragon_baby"), DateTime::min);
    EXPECT_FALSE(fresh.IsDragonDamaged("dragon_baby"));
    // A boss the rules do not know.
    EXPECT_EQ(std::tuple(fresh.GetBossMaxHP("boss_unknown"), fresh.GetBossHP("boss_unknown"),
                         fresh.GetOpenPortalPriceInSC("boss_unknown")),
              std::tuple(0.f, 0.f, 0));
}

TEST_F(BossCampaignTest, OpeningAPortalStartsTheBossAfreshAtItsLevelForTheLevelsHours) {
    // The arguments after the sku are level, health, the two attack counters and the defeat flag.
    // Apart from the level, each is chosen to differ from what opening the portal must leave
    // behind.
    campaign().SetBossSettings(BOSS, 2, 10.f, 3, 4, true);
    // The setters replace the 3 and 4 given above. An entry now exists, yet currentBoss() stays
    // null, because that needs a boss chosen by OpenPortal.
    campaign().SetBossFireballRainCounter(BOSS, 5);
    campaign().SetBossProjectilesCounter(BOSS, 6);
    EXPECT_EQ(std::tuple(campaign().currentBoss(), campaign().GetBossSettings(BOSS)->specialAttack1Counter,
                         campaign().GetBossSettings(BOSS)->specialAttack2Counter),
              std::tuple(nullptr, 5, 6));
    EXPECT_EQ(campaign().GetOpenPortalPriceInSC(BOSS), Level(2)->GetAsInt("openPortalCoins"));
    // Guards the check before it: if both levels cost the same, a price taken from the wrong level
    // would go unnoticed.
    EXPECT_NE(campaign().GetOpenPortalPriceInSC(BOSS), Level(1)->GetAsInt("openPortalCoins"));

    campaign().OpenPortal(BOSS);
    EXPECT_EQ(events, std::vector<std::string>{"open"});
    EXPECT_EQ(campaign().currentBossSku(), BOSS);
    EXPECT_EQ(campaign().GetPortalState(), BossPortalState::OPEN);
    // The rule gives the duration in hours, the getter answers in seconds.
    EXPECT_NEAR(campaign().GetPortalRemainingSecs(), Level(2)->GetAsInt("portalDuration") * 3600., 5.);
    // Of the old entry only the level survives: health goes from 10 to the full HP of level 2, the
    // counters from 5 and 6 to 0, and the defeat flag is cleared.
    const BossSettings& boss = *campaign().currentBoss();
    EXPECT_EQ(std::tuple(boss.sku, boss.level, boss.health, boss.specialAttack1Counter, boss.specialAttack2Counter,
                         boss.bossDefeatedAtMaxLevel, boss.unlockTime),
              std::tuple(std::string(BOSS), 2, Level(2)->GetAsFloat("HP"), 0, 0, false, DateTime::min));
    EXPECT_EQ(campaign().GetBossMaxHP(BOSS), Level(2)->GetAsFloat("HP"));

    campaign().OpenPortal("boss_unknown");
    EXPECT_EQ(campaign().currentBossSku(), "boss_unknown") << "the boss is chosen even where the rules lack it";
    EXPECT_FALSE(campaign().GetBossSettings("boss_unknown"));
    // An unknown boss sends no second "open" message and gets no settings entry.
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(BossCampaignTest, ClosingAPortalHealsTheBossAndEveryDragonAndOnlyACooldownLocksTheBoss) {
    for (const bool cooldown : {false, true}) {
        // Opening undoes what the previous pass left, a boss at level 3, so both passes start with
        // full health and no lock.
        campaign().OpenPortal(BOSS);
        campaign().SetBossHealth(BOSS, 12.f);
        campaign().SetDragonHealth("dragon_baby", 5.f);
        campaign().SetDragonHealth("dragon_crocodile", 7.f);
        // Drops the "open" just recorded, leaving only what ClosePortal sends.
        events.clear();
        campaign().ClosePortal(cooldown);

        EXPECT_EQ(events, std::vector<std::string>{"closed"});
        EXPECT_EQ(campaign().GetPortalState(), BossPortalState::CLOSED);
        EXPECT_EQ(campaign().currentBossSku(), "");
        EXPECT_TRUE(campaign().dragonHitPoints().empty());
        // Compared with the boss's own maximum and not with level 1, since the second pass runs at
        // level 3.
        EXPECT_EQ(campaign().GetBossHP(BOSS), campaign().GetBossMaxHP(BOSS));
        EXPECT_EQ(campaign().IsBossAvailable(BOSS), !cooldown) << cooldown;
        // The cooldown comes from the boss's config, in hours, and not from its level.
        EXPECT_NEAR(campaign().GetCooldownRemainingSecs(BOSS),
                    cooldown ? Config()->GetAsInt("coolDownDurationHours") * 3600. : 0., 5.);
        // Setting an existing entry rewrites the level, health, counters and flag but leaves the
        // unlock time alone; otherwise a level change would end the cooldown.
        campaign().SetBossSettings(BOSS, 1, 0.f, 0, 0, false);
        EXPECT_EQ(campaign().IsBossAvailable(BOSS), !cooldown) << "new settings keep the boss's cooldown";
        // A new level's health, where the boss has moved on.
        campaign().SetBossSettings(BOSS, 3, 50.f, 0, 0, false);
        // Healing goes by the level the entry has now, here from 50 to the HP of level 3.
        campaign().HealBoss(BOSS);
        EXPECT_EQ(campaign().GetBossHP(BOSS), Level(3)->GetAsFloat("HP"));
    }
}

TEST_F(BossCampaignTest, AWoundedBossAndItsCountersAreKeptOnlyWhereItHasAnEntry) {
    // The counter setters, an empty sku and HealBoss create no entry. SetBossHealth does, at level
    // 1 with counters at 0, so the 3s passed here are lost and not applied later.
    campaign().SetBossFireballRainCounter(BOSS, 3);
    campaign().SetBossProjectilesCounter(BOSS, 3);
    campaign().SetBossSettings("", 2, 1.f, 1, 1, false);
    EXPECT_TRUE(campaign().GetSettings().empty());
    campaign().HealBoss(BOSS);
    EXPECT_TRUE(campaign().GetSettings().empty());

    campaign().SetBossHealth(BOSS, 75.f);
    const BossSettings& boss = *campaign().GetBossSettings(BOSS);
    EXPECT_EQ(std::tuple(boss.sku, boss.level, boss.health, boss.specialAttack1Counter),
              std::tuple(std::string(BOSS), 1, 75.f, 0));
    EXPECT_EQ(campaign().GetBossHP(BOSS), 75.f);

    campaign().OpenPortal(BOSS);
    campaign().SetBossSettings(BOSS, 3, 20.f, 1, 2, false);
    // Notes the current boss's sku and level, so it depends on a portal having been opened first.
    campaign().OnPreGameStart();
    EXPECT_EQ(std::tuple(campaign().lastBossSku, campaign().lastBossLevel), std::tuple(std::string(BOSS), 3));
}

TEST_F(BossCampaignTest, WhatItSavesItLoadsAgainAndALoadForgetsWhatCameBefore) {
    campaign().OpenPortal(BOSS);
    // The defeat flag set here and the cooldown started by the next call give the second
    // OpenPortal something to clear; without them the checks for "False" and an empty unlock time
    // would prove nothing.
    campaign().SetBossSettings(BOSS, 3, 321.5f, 2, 1, true);
    campaign().ClosePortal(true);
    campaign().OpenPortal(BOSS);
    campaign().SetBossHealth(BOSS, 99.25f);
    campaign().SetBossFireballRainCounter(BOSS, 4);
    campaign().SetBossProjectilesCounter(BOSS, 2);
    // Below zero on purpose: the record stores 0.
    campaign().SetDragonHealth("dragon_baby", -4.f);
    campaign().SetDragonHealth("dragon_crocodile", 30.f);
    campaign().openPortalCounter = 2;
    const Json saved = campaign().Save();

    EXPECT_EQ(saved["currentBoss"].AsString(), BOSS);
    EXPECT_EQ(saved["portalCount"].AsString(), "2");
    const Json bosses = saved["bosses"];
    const Json& boss = bosses.items()[0];
    // Numbers are saved as text. 99.25 has an exact binary form, so it is written without rounding
    // digits.
    EXPECT_EQ(std::tuple(boss["sku"].AsString(), boss["level"].AsString(), boss["hp"].AsString(),
                         boss["atck1counter"].AsString(), boss["atck2counter"].AsString(), boss["defeated"].AsString()),
              std::tuple(std::string(BOSS), std::string("3"), std::string("99.25"), std::string("4"), std::string("2"),
                         std::string("False")))
        << "opening the portal again cleared its defeat";
    EXPECT_TRUE(boss["unlockTime"].AsString().empty()) << "and its cooldown";
    EXPECT_EQ(saved["dragonHP"].items().size(), 2u);
    EXPECT_EQ(saved["dragonHP"].items()[0]["hp"].AsString(), "0") << "a dragon's health is never below 0";

    BossCampaign loaded;
    // Fills the target with a foreign boss, a foreign dragon and a counter of 9, so that a Load
    // that merged instead of replacing would show.
    loaded.SetBossHealth("boss_other", 1.f);
    loaded.SetDragonHealth("dragon_reptile", 1.f);
    loaded.openPortalCounter = 9;
    loaded.Load(saved);
    EXPECT_EQ(loaded.Save().ToString(), saved.ToString());
    EXPECT_FALSE(loaded.GetBossSettings("boss_other"));
    EXPECT_FALSE(loaded.dragonHitPoints().contains("dragon_reptile"));
    EXPECT_EQ(loaded.currentBossSku(), BOSS);
    EXPECT_EQ(loaded.GetPortalState(), BossPortalState::OPEN);
    EXPECT_EQ(loaded.GetBossHP(BOSS), 99.25f);
    EXPECT_EQ(loaded.openPortalCounter, 2);
    EXPECT_EQ(loaded.dragonHitPoints().at("dragon_crocodile").hp, 30.f);
    // The timestamp must come back equal, as a dragon's recovery is counted from it.
    EXPECT_EQ(loaded.dragonHitPoints().at("dragon_crocodile").timestamp,
              campaign().dragonHitPoints().at("dragon_crocodile").timestamp);

    // A boss beaten at the top level: defeated, and locked for its cooldown.
    campaign().SetBossSettings(BOSS, 1, 1000.f, 0, 0, true);
    // This time the portal is not opened again, so the defeat flag and the unlock time stay in the
    // save, while the current boss, the end time and the dragons are emptied.
    campaign().ClosePortal(true);
    const Json locked = campaign().Save();
    EXPECT_EQ(locked["bosses"].items()[0]["defeated"].AsString(), "True");
    EXPECT_FALSE(locked["bosses"].items()[0]["unlockTime"].AsString().empty());
    EXPECT_TRUE(locked["currentBoss"].AsString().empty());
    EXPECT_TRUE(locked["endTime"].AsString().empty());
    EXPECT_TRUE(locked["dragonHP"].items().empty());
    loaded.Load(locked);
    EXPECT_FALSE(loaded.IsBossAvailable(BOSS));
    EXPECT_TRUE(loaded.GetBossSettings(BOSS)->bossDefeatedAtMaxLevel);
    EXPECT_NEAR(loaded.GetCooldownRemainingSecs(BOSS), campaign().GetCooldownRemainingSecs(BOSS), 1.);

    // An entry without a sku is dropped; one with unreadable numbers reads as nothing.
    loaded.Load(TestJson("{'bosses': [{'level': '2'}, {'sku': 'boss_viziru', 'level': 'x', 'hp': 'y'}]}"));
    EXPECT_EQ(loaded.GetSettings().size(), 1u);
    // Level "x" comes out as 1 and health "y" as 0. The health does not fall back to full, because
    // the entry itself exists.
    EXPECT_EQ(std::tuple(loaded.GetBossLevel(BOSS), loaded.GetBossHP(BOSS)), std::tuple(1, 0.f));
    loaded.Reset();
    EXPECT_EQ(loaded.Save().ToString(), Json::Object().ToString());
}

TEST_F(BossCampaignTest, RecoveryTakesTheHoursOfTwoLinesAndNoMoreThanAtTheSecondThreshold) {
    const Definition rules = Config();
    const float t1 = rules->GetAsFloat("threshold1"), t2 = rules->GetAsFloat("threshold2");
    // Hours as a straight line over the damage: the first coefficient times the damage, plus the
    // second.
    const auto line = [&](float damage, const char* a, const char* b) {
        return rules->GetAsFloat(a) * damage + rules->GetAsFloat(b);
    };
    ASSERT_LT(t1, t2);
    // The edges matter: damage equal to the first threshold already uses the second line, and
    // damage above the second threshold gets the hours of that threshold, however great it is.
    const std::vector<std::pair<float, float>> cases = {
        {0.f, line(0.f, "healCoefA1", "healCoefB1")},
        {t1 / 2, line(t1 / 2, "healCoefA1", "healCoefB1")},
        {t1 - 1, line(t1 - 1, "healCoefA1", "healCoefB1")},
        {t1, line(t1, "healCoefA2", "healCoefB2")},
        {(t1 + t2) / 2, line((t1 + t2) / 2, "healCoefA2", "healCoefB2")},
        {t2, line(t2, "healCoefA2", "healCoefB2")},
        {t2 + 1, line(t2, "healCoefA2", "healCoefB2")},
        {t2 * 10, line(t2, "healCoefA2", "healCoefB2")}};
    for (const auto& [damage, hours] : cases)
        EXPECT_NEAR(BossCampaign::GetRecoveryDurationHours(damage), hours, 1e-4) << damage;
    // The two lines differ, so that each damage is held to its own.
    EXPECT_GT(std::abs(line(t1 / 2, "healCoefA1", "healCoefB1") - line(t1 / 2, "healCoefA2", "healCoefB2")), 0.01f);
    EXPECT_GT(BossCampaign::GetRecoveryDurationHours(t2), BossCampaign::GetRecoveryDurationHours(t1));

    // A dragon heals from the moment its fight ended, for the hours of the damage it took.
    const Shared<IDragonData> dragon = DragonManager::GetDragonData("dragon_crocodile");
    // Health is set to the maximum less half the first threshold, so the damage is that half and
    // falls on the first line.
    const float hp = dragon->maxHealth() - t1 / 2;
    campaign().SetDragonHealth("dragon_crocodile", hp);
    EXPECT_NEAR(FromNow(campaign().GetRecoveryTime("dragon_crocodile")),
                BossCampaign::GetRecoveryDurationHours(t1 / 2) * 3600., 5.);
    EXPECT_TRUE(campaign().IsDragonDamaged("dragon_crocodile"));
    EXPECT_FALSE(campaign().IsDragonDamaged("dragon_baby"));
    campaign().HealDragon("dragon_crocodile");
    EXPECT_FALSE(campaign().IsDragonDamaged("dragon_crocodile"));
    // After healing the dragon reads like one that was never hurt.
    EXPECT_EQ(campaign().GetRecoveryTime("dragon_crocodile"), DateTime::min);
}

}  // namespace
}  // namespace game
