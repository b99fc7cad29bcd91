/*
 * Checks the player's collection of dragons, with its skins, fires, pets, currencies and price
 * modifiers, against the rules. The tests work on the data that the save fixture gives the user:
 * they acquire or level a dragon, switch a season or load a piece of save, and then read the
 * states that follow. Many of them first add or edit rows in the shared DefinitionsManager, which
 * must happen before the object that reads them is created, initialised or refreshed. A lock state
 * is derived from other dragons and the rules, so one call on one dragon often changes what
 * another reports.
 */
#include "engine/base/Strings.h"
#include "engine/scene/Scenes.h"
#include "game/analytics/TrackingEnums.h"
#include "game/app/GameSettings.h"
#include "game/app/SceneController.h"
#include "game/assets/ShippedBundles.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/RosterEvents.h"
#include "game/dragon/DragonPlayer.h"
#include "game/live/seasons/SeasonManager.h"
#include "game/meta/roster/DragonDataClassic.h"
#include "game/meta/roster/DragonDataSpecial.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/FireCollection.h"
#include "game/meta/roster/PetCollection.h"
#include "game/meta/roster/Wardrobe.h"
#include "game/meta/roster/modifiers/Modifier.h"
#include "game/profile/SaveFixture.h"

namespace game {
namespace {

class RosterTest : public SaveFixture {
protected:
    // Views the user's own dragon as a classic one, the kind that has a progression of xp and
    // levels. Special dragons are fetched through DragonManager instead, since their level is kept
    // in another way. Changes made through the result are changes to the user's data.
    static Shared<DragonDataClassic> Dragon(std::string_view sku) {
        return DragonDataClassic::From(DragonManager::GetDragonData(sku));
    }

    // Puts a row into the live rules, replacing one of the same sku. The returned definition is
    // the very object stored there, so a later SetValue on it edits the rule itself. The sku is
    // read back from the row because the properties have been moved into it.
    static Definition AddRule(std::string_view category, DefinitionNode::Properties properties) {
        const Definition row = std::make_shared<DefinitionNode>(std::move(properties));
        DefinitionsManager::SharedInstance()->GetDefinitions(category)->insert_or_assign(row->sku(), row);
        return row;
    }
};

TEST_F(RosterTest, ALevelStartsAtItsThresholdAndXpSetBelowItTakesTheLevelDownAStepAtATime) {
    DragonProgression& progression = *Dragon("dragon_baby")->progression();
    // Levels count from 0. The range of level 2 begins at its min, so that exact xp is already
    // level 2, and 0.1 less is still level 1.
    const float second = progression.GetXpRangeForLevel(2).min;
    EXPECT_EQ(progression.GetLevelFromXp(second), 2);
    EXPECT_EQ(progression.GetLevelFromXp(second - 0.1f), 1);
    // Done before the listener is added, so the climb to level 3 is not among the steps counted.
    progression.SetLevel(3);
    int announced = 0;
    Trackable ear;
    Messenger::AddListener<MessengerEvents::DRAGON_LEVEL_UP>({&ear, [&](const auto&) { ++announced; }});
    // From 3 down to 1 is two steps, 3 to 2 and 2 to 1, and the event goes out for both, though
    // its name speaks of going up.
    progression.SetXp(progression.GetXpRangeForLevel(1).min);
    EXPECT_EQ(progression.level(), 1);
    EXPECT_EQ(announced, 2);
}

TEST_F(RosterTest, GrowingUnlocksSkinsAndTheNextDragon) {
    const auto baby = Dragon("dragon_baby");
    const float healthAtFirst = baby->maxHealth();
    // At the start the dragon after the one owned is locked, and the one after that is not
    // available at all, because the crocodile before it is not owned.
    EXPECT_EQ(Dragon("dragon_crocodile")->lockState(), DragonLockState::LOCKED);
    EXPECT_EQ(Dragon("dragon_bug")->lockState(), DragonLockState::LOCKED_UNAVAILABLE);

    // Far more levels than there are: the climb stops at the last one.
    baby->progression()->LevelUp(99);
    // The wardrobe is told by hand here, as the skin states are not worked out by LevelUp alone in
    // this test.
    user().wardrobe()->ProcessUnlockedSkins(baby);
    EXPECT_TRUE(baby->progression()->isMaxed());
    EXPECT_GT(baby->maxHealth(), healthAtFirst);
    EXPECT_EQ(user().wardrobe()->GetSkinState("dragon_baby_1"), SkinState::NEW);
    EXPECT_EQ(Dragon("dragon_crocodile")->lockState(), DragonLockState::AVAILABLE);

    // Owning the crocodile, still at level 0, is enough to move the next dragon on a state, and it
    // also makes the ice fire new.
    Dragon("dragon_crocodile")->Acquire();
    EXPECT_EQ(Dragon("dragon_bug")->lockState(), DragonLockState::LOCKED);
    EXPECT_EQ(user().fireCollection()->GetFireState("fire_ice"), FireState::NEW);
    // The start at 1, plus all of the baby's maxLevel + 1 levels, plus the crocodile's level 0.
    EXPECT_EQ(user().GetPlayerProgress(), baby->progression()->maxLevel() + 2);
}

// A dragon's progress is its place along every level of the classic dragons before it, from 1.
TEST_F(RosterTest, TheRosterCountsItsDragonsAndAPlayersProgressIsThatOfTheHighestClassicDragonOwned) {
    const auto baby = Dragon("dragon_baby"), crocodile = Dragon("dragon_crocodile"), reptile = Dragon("dragon_reptile");
    // maxLevel is the number of the last level, counted from 0, so a dragon has one level more
    // than that.
    const int babyLevels = baby->progression()->maxLevel() + 1,
              crocodileLevels = crocodile->progression()->maxLevel() + 1;
    EXPECT_EQ(user().GetNumOwnedDragons(), 1);
    EXPECT_EQ(user().GetHighestDragon(), baby);
    baby->progression()->SetLevel(3);
    // The first place is 1, so level 3 of the first dragon is place 4.
    EXPECT_EQ(user().GetPlayerProgress(), 4);

    crocodile->Acquire();
    crocodile->progression()->SetLevel(2);
    DragonManager::GetDragonData("dragon_hedgehog")->Acquire();
    EXPECT_EQ(user().GetNumOwnedDragons(), 3);
    EXPECT_EQ(user().GetNumOwnedSpecialDragons(), 1);
    EXPECT_EQ(user().GetHighestDragon(), crocodile) << "a special dragon is never the highest";
    // The baby stands at level 3, yet all its levels count once a later dragon is the highest. If
    // it had 10 of them, this would be 1 + 10 + 2 = 13.
    EXPECT_EQ(user().GetPlayerProgress(), 1 + babyLevels + 2);
    // The reptile has a place though it is not owned. A special dragon and a sku that the rules
    // lack have none, which is 0.
    const std::pair<std::string_view, int> progress[] = {
        {"dragon_baby", 4},
        {"dragon_crocodile", 1 + babyLevels + 2},
        {"dragon_reptile", 1 + babyLevels + crocodileLevels + reptile->progression()->level()},
        {"dragon_hedgehog", 0},
        {"dragon_gone", 0}};
    for (const auto& [sku, expected] : progress) EXPECT_EQ(user().GetDragonProgress(sku), expected) << sku;

    // Of two of one order, the one met first.
    const Definition twin = AddRule(DefinitionsCategory::DRAGONS, {{"sku", "dragon_twin"}, {"type", "normal"}});
    // The order is copied from the crocodile before the user's data for the twin is made, so the
    // two tie from the first moment it exists.
    twin->SetValue("order", std::to_string(crocodile->GetOrder()));
    const Shared<IDragonData> second = user().FindOrAddDragon(twin);
    ASSERT_TRUE(second);
    second->Acquire();
    EXPECT_EQ(user().GetHighestDragon(), crocodile);
}

TEST_F(RosterTest, TheLastDiscoveredDragonIsTheLastUnlessItIsPassedOver) {
    Dragon("dragon_crocodile")->Acquire();
    const DragonManager::Dragons& all = DragonManager::GetDragonsByOrder(DragonType::ALL);
    const auto last = std::ranges::find_if(
        all, [](const Shared<IDragonData>& dragon) { return DragonManager::IsLastDragon(dragon->sku()); });
    // Also makes sure there is a dragon before the last one, as std::prev on begin() would be
    // undefined.
    ASSERT_TRUE(last != all.end() && last != all.begin());
    const std::string before = (*std::prev(last))->sku();
    const std::string lastSku = (*last)->sku();
    EXPECT_FALSE(DragonManager::IsLastDragon(before));
    // With an empty function no dragon is passed over, and the answer is that of IsLastDragon.
    EXPECT_FALSE(DragonManager::IsLastDragonWW(before, {}));
    // With the real last dragon passed over, the one before it takes its place.
    EXPECT_TRUE(DragonManager::IsLastDragonWW(before, [&lastSku](const std::string& sku) { return sku == lastSku; }));
    EXPECT_FALSE(DragonManager::IsLastDragonWW("no_such_dragon", {}));
}

TEST_F(RosterTest, ALevelUpUnlocksTheSkinsAboveTheLevelItLeftUpToTheOneItReachedInTheirOrder) {
    // A dragon's skins, given out of the order of their levels; one of them is owned already.
    const std::pair<const char*, const char*> skins[] = {{"t_six", "6"},   {"t_four", "4"},      {"t_seven", "7"},
                                                         {"t_five", "5"},  {"t_owned_six", "6"}, {"t_default", "0"},
                                                         {"t_below", "-2"}};
    for (const auto& [sku, level] : skins)
        AddRule(DefinitionsCategory::DISGUISES, {{"sku", sku}, {"dragonSku", "dragon_test"}, {"unlockLevel", level}});
    Wardrobe& wardrobe = *user().wardrobe();
    // Owned before the cases run, so its level 6 falls in several of them and it must still be
    // missing from the results.
    wardrobe.SetSkinState("t_owned_six", SkinState::OWNED);
    // The span leaves out its start and takes in its end. From 4 to 6 gives the skins of 5 and 6
    // but not of 4, while from 3 to 4 gives that of 4. From -5 to 0 spans the skins of levels 0
    // and -2, and neither is given, as a skin needs a level above 0 to be unlocked by growing.
    const struct {
        int from, to;
        std::vector<std::string> unlocked;
    } cases[] = {
        {4, 6, {"t_five", "t_six"}},
        {4, 4, {}},
        {3, 4, {"t_four"}},
        {5, 6, {"t_six"}},
        {6, 7, {"t_seven"}},
        {0, 9, {"t_four", "t_five", "t_six", "t_seven"}},
        {-5, 0, {}},
        {7, 9, {}},
    };
    for (const auto& [from, to, unlocked] : cases) {
        std::vector<std::string> found;
        // The skus are kept in the order returned, so the comparison also checks that the rows
        // come sorted by level and not as they were added.
        for (const Definition& skin : wardrobe.GetUnlockedSkins("dragon_test", from, to)) found.push_back(skin->sku());
        EXPECT_EQ(found, unlocked) << "from " << from << " to " << to;
    }
    // The rows sit in the shared rules, so they are taken out again once the cases are done.
    for (const auto& [sku, level] : skins)
        DefinitionsManager::SharedInstance()->GetDefinitions(DefinitionsCategory::DISGUISES)->erase(sku);
}

TEST_F(RosterTest, ASeasonalSkinComesBackNewWithItsSeasonAndOnlySkinsOnSaleAreSaved) {
    Wardrobe& wardrobe = *user().wardrobe();
    const Definition christmas = DefinitionsManager::SharedInstance()->GetDefinition("SEASONS", "christmas");
    // Editing the rule is not enough by itself: the season manager has to look again before the
    // skins are told of the change.
    const auto season = [&](bool on) {
        christmas->SetValue("active", on ? "true" : "false");
        SeasonManager::instance()->RefreshActiveSeason();
    };
    // Maps a skin to the state number written for it, as text. The saved data is kept in a local
    // so that it lives through the loop over its items.
    const auto saved = [&] {
        std::map<std::string, std::string> states;
        const Json data = wardrobe.Save();
        for (const Json& entry : data.items()) states[entry["disguise"].text()] = entry["level"].text();
        return states;
    };
    ASSERT_EQ(wardrobe.GetSkinState("dragon_baby_2"), SkinState::LOCKED);
    EXPECT_FALSE(saved().contains("dragon_baby_2"));
    EXPECT_EQ(saved().at("dragon_baby_0"), "3") << "a default skin is owned";
    // The saved numbers seen here are 3 for an owned skin and 1 for a new one. A locked skin has
    // no entry, so a 0 must not turn up.
    for (const auto& [sku, level] : saved()) EXPECT_NE(level, "0") << sku;
    // A skin of an old save that the rules no longer have is kept, and saved again.
    wardrobe.Load(Json::Parse(R"([{"disguise": "dragon_retired_1", "level": "3"}])"));
    EXPECT_EQ(saved().at("dragon_retired_1"), "3");

    season(true);
    EXPECT_EQ(wardrobe.GetSkinState("dragon_baby_2"), SkinState::NEW);
    EXPECT_EQ(saved().at("dragon_baby_2"), "1");
    // Seen, it stays seen while its season lasts.
    wardrobe.SetSkinState("dragon_baby_2", SkinState::AVAILABLE);
    // Run again in mid-season, it must not turn a skin the player has already looked at back into
    // a new one.
    wardrobe.ProcessSeasonalSkins();
    EXPECT_EQ(wardrobe.GetSkinState("dragon_baby_2"), SkinState::AVAILABLE);
    // The end of the season locks the skin and forgets that it was seen, which is why it is new
    // again the next time.
    season(false);
    EXPECT_EQ(wardrobe.GetSkinState("dragon_baby_2"), SkinState::LOCKED);
    EXPECT_FALSE(saved().contains("dragon_baby_2"));
    season(true);
    EXPECT_EQ(wardrobe.GetSkinState("dragon_baby_2"), SkinState::NEW) << "back as new";
    // Switched off at the end, because the season's rule is shared and was off when the test
    // began.
    season(false);
}

TEST_F(RosterTest, AFireOfASeasonComesBackNewWithItAndAHiddenFireIsWonButNeverOnSale) {
    AddRule(DefinitionsCategory::FIRES, {{"sku", "fire_frost"}, {"season", "christmas"}, {"priceSC", "-"}});
    AddRule(DefinitionsCategory::FIRES, {{"sku", "fire_secret"}, {"hidden", "true"}, {"dragonRequired", "dragon_bug"}});
    FireCollection& fires = *user().fireCollection();
    // Run again because the collection was set up before the two rows above were added.
    fires.InitFromDefinitions();
    const Definition christmas = DefinitionsManager::SharedInstance()->GetDefinition("SEASONS", "christmas");
    const auto season = [&](bool on) {
        christmas->SetValue("active", on ? "true" : "false");
        SeasonManager::instance()->RefreshActiveSeason();
    };
    // Whole entries are kept here, not just the state, so the comparisons below also notice a
    // field that should not be there.
    const auto saved = [&] {
        std::map<std::string, Json> entries;
        const Json data = fires.Save();
        for (const Json& entry : data.items()) entries[entry["fire"].text()] = entry;
        return entries;
    };
    // The dash in the price column has become 0 by the time the fires are set up.
    EXPECT_EQ(DefinitionsManager::SharedInstance()->GetDefinition("FIRES", "fire_frost")->Get("priceSC"), "0");
    EXPECT_EQ(fires.GetFireState("fire_default"), FireState::OWNED);
    // The frost waits for its season and the secret for its dragon, so both begin locked, for
    // different reasons.
    EXPECT_EQ(fires.GetFireState("fire_frost"), FireState::LOCKED);
    EXPECT_EQ(fires.GetFireState("fire_secret"), FireState::LOCKED);

    season(true);
    EXPECT_EQ(fires.GetFireState("fire_frost"), FireState::NEW);
    // Moved on from new before the season ends, so that finding it new afterwards cannot be the
    // old state left standing.
    fires.SetFireState("fire_frost", FireState::AVAILABLE);
    season(false);
    EXPECT_EQ(fires.GetFireState("fire_frost"), FireState::LOCKED);
    season(true);
    EXPECT_EQ(fires.GetFireState("fire_frost"), FireState::NEW) << "back as new";
    season(false);

    Dragon("dragon_bug")->Acquire();
    // With its dragon owned a hidden fire becomes HIDDEN where another would become new. It leaves
    // the locked state, so it can be won and is saved.
    EXPECT_EQ(fires.GetFireState("fire_secret"), FireState::HIDDEN);
    const std::vector<std::string> winnable = fires.GetFiresNotOwned();
    EXPECT_NE(std::ranges::find(winnable, "fire_secret"), winnable.end());
    EXPECT_EQ(std::ranges::find(winnable, "fire_frost"), winnable.end()) << "out of its season";

    // Only what is not locked is kept, with its trial runs; a fire that the rules no longer have is kept as it was.
    fires.SetTrialRunsLeft("fire_secret", 2);
    // The frost is locked at this moment, so these five runs are not written: a locked fire has no
    // entry to carry them.
    fires.SetTrialRunsLeft("fire_frost", 5);
    // The loaded list names one fire, and the others keep what they had: the secret still has its
    // state and its two runs below. A fire with no trial runs is written without that field.
    fires.Load(TestJson("[{'fire': 'fire_gone', 'state': '2'}]"));
    EXPECT_EQ(saved()["fire_secret"], TestJson("{'fire': 'fire_secret', 'state': '4', 'trialRuns': 2}"));
    EXPECT_FALSE(saved().contains("fire_frost"));
    EXPECT_EQ(saved()["fire_gone"], TestJson("{'fire': 'fire_gone', 'state': '2'}"));
    EXPECT_EQ(saved()["fire_default"], TestJson("{'fire': 'fire_default', 'state': '3'}"));

    // What a save says is weighed against the requirements as it loads.
    fires.Load(TestJson("[{'fire': 'fire_secret', 'state': '0'}, {'fire': 'fire_frost', 'state': '1'}]"));
    // The save said 0, yet the required dragon is owned, so the fire is raised to HIDDEN. The
    // frost goes the other way: it was saved as new, and is locked because its season is off.
    EXPECT_EQ(fires.GetFireState("fire_secret"), FireState::HIDDEN);
    EXPECT_EQ(fires.GetFireState("fire_frost"), FireState::LOCKED) << "out of its season";
}

TEST_F(RosterTest, DiscoveryRunsItsCourseAndStartsAgainWithNewRules) {
    const auto devil = Dragon("dragon_devil");
    // Makes the crocodile the dragon whose purchase starts the tease. The rule is edited first,
    // then the user's data is told of it, and then this dragon drops what it had loaded.
    devil->def()->SetValue("shadowFromDragon", "dragon_crocodile");
    user().OnRulesUpdated();
    devil->ResetLoadedData();
    EXPECT_EQ(devil->lockState(), DragonLockState::HIDDEN);
    EXPECT_FALSE(devil->CanBeSelected()) << "the selector passes a hidden dragon by";
    Dragon("dragon_crocodile")->Acquire();
    EXPECT_EQ(devil->lockState(), DragonLockState::TEASE);
    EXPECT_TRUE(devil->CanBeSelected()) << "a teased one it stops on";
    // Tease and Reveal mark that the player has been shown the step. Buying a dragon makes a step
    // due, and these calls end it: TEASE becomes SHADOW, and REVEAL becomes an ordinary locked
    // dragon.
    devil->Tease();
    EXPECT_EQ(devil->lockState(), DragonLockState::SHADOW);
    // The reptile's purchase is what the reveal waits for in the rules as they stand.
    Dragon("dragon_reptile")->Acquire();
    EXPECT_EQ(devil->lockState(), DragonLockState::REVEAL);
    devil->Reveal();
    EXPECT_EQ(devil->lockState(), DragonLockState::LOCKED_UNAVAILABLE);

    // New rules set the tease and the reveal back from their lists: the reveal is due again, and with no list to
    // wait for the dragon goes straight on to its purchase.
    user().OnRulesUpdated();
    // The tease is no longer marked as done, but the reveal is due as well and comes first, so the
    // state does not fall back to TEASE.
    EXPECT_FALSE(devil->isTeased());
    EXPECT_EQ(devil->lockState(), DragonLockState::REVEAL);
    devil->Reveal();
    // After this Reveal the list is emptied, and the next update resets the reveal once more. With
    // nothing to wait for it is not asked for again.
    devil->def()->SetValue("revealFromDragon", "");
    user().OnRulesUpdated();
    EXPECT_EQ(devil->lockState(), DragonLockState::LOCKED_UNAVAILABLE);
}

// A special dragon is on sale for coins only once the dragon before it is owned and grown to its end.
TEST_F(RosterTest, ASpecialDragonIsForCoinsOnlyAfterTheOneBeforeItIsOwnedAndMaxed) {
    const Shared<IDragonData> dino = DragonManager::GetDragonData("dragon_dino");
    // The dragon before it is a classic one, which is why it can be viewed as such further down
    // and grown by xp.
    const Shared<IDragonData> before = DragonManager::GetPreviousDragonData("dragon_dino");
    ASSERT_TRUE(dino && before);
    ASSERT_EQ(dino->type(), DragonType::SPECIAL);
    // Gems buy it meanwhile.
    EXPECT_EQ(dino->lockState(), DragonLockState::LOCKED);
    before->Acquire();
    // One of the two conditions is met. Without this step, a rule that looked at ownership alone
    // would pass the test.
    EXPECT_EQ(dino->lockState(), DragonLockState::LOCKED) << "owned, not grown";
    DragonProgression& progression = *DragonDataClassic::From(before)->progression();
    // The top of the last level's range, so the dragon is at the end of its levels and not merely
    // in the last of them.
    progression.SetXp(progression.GetXpRangeForLevel(progression.maxLevel()).max);
    ASSERT_TRUE(progression.isMaxed());
    EXPECT_EQ(dino->lockState(), DragonLockState::AVAILABLE);
}

TEST_F(RosterTest, ASpecialDragonFromAnOldSaveFindsItsLevelTierAndPets) {
    // Two forms of the dragon, from level 0 and from level 20. The first has one pet slot and the
    // second two, so the pets that survive the load tell which form was found.
    for (const std::string level : {"0", "20"}) {
        AddRule(DefinitionsCategory::SPECIAL_DRAGON_TIERS, {{"sku", "form" + level},
                                                            {"specialDragon", "robot"},
                                                            {"upgradeLevelToUnlock", level},
                                                            {"tier", "tier_2"},
                                                            {"health", "100"},
                                                            {"petsSlotsAvailable", level == "0" ? "1" : "2"}});
    }
    const auto robot = DragonDataSpecial::From(IDragonData::CreateFromDef(
        AddRule(DefinitionsCategory::DRAGONS, {{"sku", "robot"}, {"type", "special"}, {"hpBonusMax", "50"}})));
    // The old form of save has no level of its own, only the steps of the three stats, so the
    // level has to be found from them.
    robot->Load(
        TestJson("{'sku': 'robot', 'pets': ['a', 'b'], 'stats': [{'level': '12'}, {'level': '3'}, {'level': '5'}]}"));
    EXPECT_EQ(robot->Level(), 22);
    EXPECT_EQ(robot->GetStat(DragonStat::SPEED).level, 4);
    // The form's health of 100 with the whole bonus of 50.
    EXPECT_FLOAT_EQ(robot->maxHealth(), 150.f);
    // Both pets are kept, because level 22 is past the 20 that opens the second slot. In the first
    // form there would be room for one.
    EXPECT_EQ(robot->pets(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(RosterTest, AnOldSaveOfThirtyStepsOrMoreMaxesEveryStat) {
    AddRule(DefinitionsCategory::SPECIAL_DRAGON_TIERS,
            {{"sku", "form0"}, {"specialDragon", "robot"}, {"upgradeLevelToUnlock", "0"}, {"tier", "tier_2"}});
    const auto robot = DragonDataSpecial::From(
        IDragonData::CreateFromDef(AddRule(DefinitionsCategory::DRAGONS, {{"sku", "robot"},
                                                                          {"type", "special"},
                                                                          {"hpBonusSteps", "12"},
                                                                          {"speedBonusSteps", "12"},
                                                                          {"boostBonusSteps", "12"}})));
    struct Case {
        std::array<int, 3> saved, loaded;
        int level;
    };
    // Steps of 10 + 10 + 10 reach 30, so each stat is raised to its 12 and the level is 36 + 3 =
    // 39. With 29 they stay as saved, and the level is 29 + 3 = 32.
    for (const auto& [saved, loaded, level] :
         {Case{{10, 10, 10}, {12, 12, 12}, 39}, Case{{9, 10, 10}, {9, 10, 10}, 32}}) {
        std::string stats;
        // Joins the steps into a list, with a comma before each but the first. The doubled braces
        // are how fmt writes a plain brace.
        for (const int step : saved) stats += (stats.empty() ? "" : ", ") + fmt::format("{{'level': '{}'}}", step);
        // The same dragon is loaded twice, so the second case also shows that a load replaces the
        // stats: the 12s of the first must not linger.
        robot->Load(TestJson("{'sku': 'robot', 'stats': [" + stats + "]}"));
        for (int stat = 0; stat < 3; ++stat)
            EXPECT_EQ(robot->GetStat(static_cast<DragonStat>(stat)).level, loaded.at(stat))
                << stats << " stat " << stat;
        EXPECT_EQ(robot->Level(), level) << stats;
    }
}

TEST_F(RosterTest, ASpecialDragonWearsTheLastSkinItsLevelHasReached) {
    AddRule(DefinitionsCategory::SPECIAL_DRAGON_TIERS,
            {{"sku", "form0"}, {"specialDragon", "robot"}, {"upgradeLevelToUnlock", "0"}, {"tier", "tier_2"}});
    // The skin of level -1 is below any level the dragon can have, yet it must not be taken for
    // one it has reached.
    for (const auto& [sku, level] : {std::pair{"robot_a", "0"}, {"robot_b", "5"}, {"robot_c", "-1"}})
        AddRule(DefinitionsCategory::DISGUISES, {{"sku", sku}, {"dragonSku", "robot"}, {"unlockLevel", level}});
    const auto robot = DragonDataSpecial::From(
        IDragonData::CreateFromDef(AddRule(DefinitionsCategory::DRAGONS, {{"sku", "robot"}, {"type", "special"}})));
    // Level 4 is the last before the second skin, level 5 the first with it, and level 6 shows
    // that it stays on.
    for (const auto& [level, skin] :
         {std::pair{"0", "robot_a"}, {"4", "robot_a"}, {"5", "robot_b"}, {"6", "robot_b"}}) {
        robot->Load(TestJson(fmt::format("{{'sku': 'robot', 'level': '{}'}}", level)));
        // The skin worn and the one that is kept are both set by the load, so neither may lag
        // behind the other.
        EXPECT_EQ(robot->disguise(), skin) << "level " << level;
        EXPECT_EQ(robot->persistentDisguise(), skin) << "level " << level;
    }
}

TEST_F(RosterTest, ASpecialDragonsBiggestPowerIsTheLastItsLevelHasReachedAndNoneBeforeTheFirst) {
    AddRule(DefinitionsCategory::SPECIAL_DRAGON_TIERS,
            {{"sku", "form0"}, {"specialDragon", "robot"}, {"upgradeLevelToUnlock", "0"}, {"tier", "tier_2"}});
    // The later power is added first, so picking by the order of the rows would give the wrong one
    // at level 20.
    for (const auto& [sku, level] : {std::pair{"robot_fly", "15"}, {"robot_zap", "5"}})
        AddRule(DefinitionsCategory::SPECIAL_DRAGON_POWERS,
                {{"sku", sku}, {"specialDragon", "robot"}, {"upgradeLevelToUnlock", level}});
    const auto robot = DragonDataSpecial::From(
        IDragonData::CreateFromDef(AddRule(DefinitionsCategory::DRAGONS, {{"sku", "robot"}, {"type", "special"}})));
    for (const auto& [level, power] : {std::pair{"0", ""}, {"4", ""}, {"5", "robot_zap"}, {"20", "robot_fly"}}) {
        robot->Load(TestJson(fmt::format("{{'sku': 'robot', 'level': '{}'}}", level)));
        const Definition biggest = robot->biggestPowerDef();
        // Below level 5 there is no power and the definition is null. It is turned into an empty
        // text so that one table covers both cases.
        EXPECT_EQ(biggest ? biggest->sku() : "", power) << "level " << level;
    }
}

TEST_F(RosterTest, TheHelicopterStaysLockedWhenItsPredecessorIsMaxed) {
    // The first special dragon after a maxed one is for sale; the helicopter is only ever given.
    for (const auto& [previous, dragon, state] :
         {std::tuple{"dragon_dino", "dragon_hedgehog", DragonLockState::AVAILABLE},
          {"dragon_hedgehog", "dragon_helicopter", DragonLockState::LOCKED}}) {
        // Both predecessors are special dragons, so they are maxed by loading a level and not by
        // xp.
        const auto maxed = DragonDataSpecial::From(DragonManager::GetDragonData(previous));
        ASSERT_TRUE(maxed) << previous;
        maxed->Load(TestJson(fmt::format("{{'sku': '{}', 'level': '{}'}}", previous, maxed->MaxLevel())));
        // The load sets the level but not the ownership, and the dragon that follows needs both
        // from its predecessor.
        maxed->Acquire(false);
        ASSERT_TRUE(maxed->IsMaxed() && maxed->isOwned()) << previous;
        EXPECT_EQ(DragonManager::GetDragonData(dragon)->lockState(), state) << dragon;
    }
}

TEST_F(RosterTest, ADragonOfATierThatTheRulesLackIsOfTheFirstTierWithNoPetSlot) {
    const Shared<IDragonData> dragon = IDragonData::CreateFromDef(
        AddRule(DefinitionsCategory::DRAGONS, {{"sku", "stray"}, {"type", "normal"}, {"tier", "tier_gone"}}));
    ASSERT_TRUE(dragon);
    // An unknown tier falls back to the first value of the enum, but not to that tier's pet slots:
    // there are none, and the pet in the save below is dropped for want of one.
    EXPECT_EQ(dragon->tier(), static_cast<DragonTier>(0));
    EXPECT_TRUE(dragon->pets().empty());
    dragon->Load(TestJson("{'sku': 'stray', 'pets': ['a']}"));
    EXPECT_TRUE(dragon->pets().empty());

    // What was saved for another dragon is not taken for its own.
    dragon->Load(TestJson("{'sku': 'dragon_baby', 'owned': 'true'}"));
    // Takes the error that the refused load has logged, which also proves that the refusal is
    // reported.
    EXPECT_TRUE(TakeError("a different dragon ID"));
    EXPECT_FALSE(dragon->isOwned());
    // The same data under the dragon's own sku is accepted, so it was the sku that stopped the
    // load before.
    dragon->Load(TestJson("{'sku': 'stray', 'owned': 'true'}"));
    EXPECT_TRUE(dragon->isOwned());
}

TEST_F(RosterTest, ADragonThatTheRulesLackIsReplacedByTheBiggestOwned) {
    // The dragon is instantiated from the shipped bundles, so they must be in place before
    // LoadDragon.
    LoadShippedBundles();
    Dragon("dragon_crocodile")->Acquire();
    user().CurrentDragon = "dragon_gone";
    // Loaded twice, to show that the second player takes the place of the first instead of
    // standing beside it. On the second round the user's current dragon has already been put
    // right.
    for (int load = 0; load < 2; ++load) {
        DragonManager::LoadDragon(DragonManager::CurrentDragon());
        // The loaded player is not active yet, so the search has to take in inactive objects.
        const std::vector<DragonPlayer*> players = Scenes::FindComponents<DragonPlayer>(true);
        ASSERT_EQ(players.size(), 1u);
        EXPECT_EQ(players[0]->object().name(), GameSettings::playerName());
        // The replacement is written back to the user, not just used for this load.
        EXPECT_EQ(user().CurrentDragon, "dragon_crocodile");
        players[0]->object().SetActive(true);  // as the run does
    }
    // Here the unknown sku is given directly, past the lookup of the current dragon, and the scene
    // must still end up with one player.
    DragonManager::LoadDragon("dragon_gone");
    EXPECT_EQ(Scenes::FindComponents<DragonPlayer>(true).size(), 1u);
}

TEST_F(RosterTest, TheDevelopersSpecialDragonPlaysAtTheLevelsGiven) {
    LoadShippedBundles();
    // After the tier come the power level, then the levels of health, speed and energy: 1, 2, 3
    // and 4. They all differ, so two arguments swapped by mistake would show in the tuple below.
    DragonManager::LoadSpecialDragon_DEBUG("dragon_helicopter", DragonTier::TIER_2, 1, 2, 3, 4);
    const std::vector<DragonPlayer*> players = Scenes::FindComponents<DragonPlayer>(true);
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players[0]->object().name(), GameSettings::playerName());
    players[0]->object().SetActive(true);  // as the run does
    ASSERT_TRUE(players[0]->data());
    EXPECT_EQ(players[0]->data()->sku(), "dragon_helicopter");
    // Read from DragonManager and not from the player, so the levels must have reached the
    // dragon's own data.
    const Shared<DragonDataSpecial> helicopter =
        DragonDataSpecial::From(DragonManager::GetDragonData("dragon_helicopter"));
    ASSERT_TRUE(helicopter);
    using Stat = DragonDataSpecial::Stat;
    EXPECT_EQ(std::tuple(helicopter->GetStat(Stat::HEALTH).level, helicopter->GetStat(Stat::SPEED).level,
                         helicopter->GetStat(Stat::ENERGY).level, helicopter->tier(), helicopter->powerLevel()),
              std::tuple(2, 3, 4, DragonTier::TIER_2, 1));
}

TEST_F(RosterTest, ABonusRunFliesTheBonusDragonAndEveryOtherTheCurrentOne) {
    user().CurrentDragon = "dragon_baby";
    user().bonusLevelDragonSku = "dragon_crocodile";
    // The bonus mode is tried first and the default one last, so the test leaves the scene
    // controller in its default mode.
    for (const auto& [mode, sku] :
         {std::pair{SceneMode::BONUS, "dragon_crocodile"}, std::pair{SceneMode::DEFAULT, "dragon_baby"}}) {
        SceneController::SetMode(mode);
        EXPECT_EQ(DragonManager::CurrentDragonConsideringTournament()->sku(), sku);
    }
}

TEST_F(RosterTest, PetsAreEquippedOnlyWhenOwnedAndThereIsRoom) {
    // The answer is 0 when the pet is put on. Otherwise it tells why not: -3 for a pet that is not
    // owned, -2 for one already worn by this dragon, and -4 when no slot is free, as the baby has
    // room for one.
    EXPECT_EQ(user().EquipPet("dragon_baby", "pet_0"), -3);
    // Each pet is told as acquired once, when it joins the collection.
    std::vector<std::string> acquired;
    Trackable ear;
    Messenger::AddListener<MessengerEvents::PET_ACQUIRED>(
        {&ear, [&](const std::string& sku) { acquired.push_back(sku); }});
    // The third call names a pet that is in the collection already. It must change neither the
    // count nor the list of events.
    for (const char* pet : {"pet_0", "pet_1", "pet_0"}) user().petCollection()->UnlockPet(pet);
    EXPECT_EQ(acquired, (std::vector<std::string>{"pet_0", "pet_1"}));
    EXPECT_EQ(user().petCollection()->unlockedPetsCount(), 2);
    EXPECT_EQ(user().EquipPet("dragon_baby", "pet_0"), 0);
    EXPECT_EQ(user().EquipPet("dragon_baby", "pet_0"), -2);
    EXPECT_EQ(user().EquipPet("dragon_baby", "pet_1"), -4);
    EXPECT_EQ(user().UnequipPet("dragon_baby", "pet_0"), 0);
}

TEST_F(RosterTest, FreeCurrencyIsCappedAndSpentFirstAndSpentGemsAreCounted) {
    user().SetCurrency(Currency::SOFT, 30, 40);
    // The 50 takes all 30 of the free coins and then 20 of the other 40, which leaves 0 and 20.
    // The serialized text has the free part first.
    user().SpendCurrency(Currency::SOFT, 50);
    EXPECT_EQ(user().GetCurrencyData(Currency::SOFT).Serialize(), "0:20");
    // Only gems count towards what the player has spent, which the server groups players by.
    EXPECT_EQ(user().gemsSpent, 0);
    user().SetCurrency(Currency::HARD, 10, 0);
    // The two purchases add up to 4 + 3 = 7, and the 50 coins spent before are not part of it.
    user().SpendCurrency(Currency::HARD, 4);
    user().SpendCurrency(Currency::HARD, 3);
    EXPECT_EQ(user().gemsSpent, 7);
    // The keys earned are 12 and 5, which is 17, yet 15 are held: the cap bites on the free ones,
    // while those earned with the flag set come on top.
    user().EarnCurrency(Currency::KEYS, 12, false, EEconomyGroup::CHEAT);
    user().EarnCurrency(Currency::KEYS, 5, true, EEconomyGroup::CHEAT);
    EXPECT_EQ(user().keys(), 15);
}

TEST_F(RosterTest, EveryModifierOfTheRulesIsKnownAndADiscountCountsOnce) {
    for (const Definition& def :
         DefinitionsManager::SharedInstance()->GetDefinitionsList(DefinitionsCategory::LIVE_EVENTS_MODIFIERS)) {
        // A placeholder still in the text means that a parameter was never filled in. The result
        // is dereferenced unchecked, so a row that makes no modifier stops the test here too.
        EXPECT_EQ(Modifier::CreateFromDefinition(def)->GetDescription().find("%U"), std::string::npos) << def->sku();
    }
    const Shared<Modifier> written = Modifier::CreateFromJson(TestJson(
        "{'type': 'economy', 'target': 'dragon_price', 'param1': 'dragon_bug', 'param2': '-25', 'param3': 'sc'}"));
    // Rebuilt from its own JSON, so the price check below also proves that type, target and
    // parameters come through the round trip.
    const Shared<Modifier> discount = Modifier::CreateFromJson(written->ToJson());
    const int64_t price = Dragon("dragon_bug")->GetPrice(Currency::SOFT);
    discount->Apply();
    // Applied a second time on purpose. At 25 percent off, a price of 100 must be 75, where
    // counting the discount twice would give less.
    discount->Apply();
    EXPECT_EQ(Dragon("dragon_bug")->GetPriceModified(Currency::SOFT), price * 3 / 4);
    // One Remove undoes both calls of Apply, so nothing may be left on the price.
    discount->Remove();
    EXPECT_FALSE(Dragon("dragon_bug")->HasPriceModifier(Currency::SOFT));
}

TEST_F(RosterTest, EachDragonsBoostReminderNamesTheActionItsBarIsLabelledWith) {
    LocalizationManager& texts = *LocalizationManager::SharedInstance();
    // The language belongs to the shared manager, so the one in use is kept here and set again at
    // the end.
    const std::string before = texts.GetCurrentLanguageSKU();
    for (const std::string_view language : {"lang_chinese", "lang_english"}) {
        texts.SetLanguage(language);
        for (const DragonType type : {DragonType::CLASSIC, DragonType::SPECIAL}) {
            for (const Shared<IDragonData>& dragon : DragonManager::GetDragonsByOrder(type)) {
                // Both texts are lowered, because a label may be in capitals while the sentence
                // that names it is not.
                const std::string action = Strings::ToLower(texts.Localize(dragon->tidBoostAction()));
                const std::string reminder = Strings::ToLower(texts.Localize(dragon->tidBoostReminder()));
                // An empty action would be found in any reminder, so it has to be ruled out before
                // the search.
                ASSERT_FALSE(action.empty()) << dragon->sku();
                EXPECT_NE(reminder.find(action), std::string::npos)
                    << language << " " << dragon->sku() << ": \"" << reminder << "\" names no \"" << action << "\"";
            }
        }
    }
    texts.SetLanguage(before);
}

}  // namespace
}  // namespace game
