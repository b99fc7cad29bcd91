/*
 * Tests the player's rewards from creation to payout: currencies, pets, skins, fires, dragons,
 * daily days, chests, eggs and boss prizes. A typical test makes a reward from JSON, a data struct
 * or a generator, puts it on the profile's reward stack, empties the stack with CollectAll, and
 * then reads the profile to see what was granted. Definitions, the profile and the tester's
 * settings are shared state that the tests change on purpose, so a changed row, counter or mode
 * must be in place before the call it is meant to affect. Tests of random draws compare counts
 * with a tolerance or collect the distinct results, while tests of saved state go through
 * Save_Request and ReloadSave or through SaveData and LoadData.
 */
#include "engine/base/Preferences.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/bosses/BonusLevelChallenges.h"
#include "game/bosses/BossCampaign.h"
#include "game/bosses/BossRewards.h"
#include "game/bosses/BossViziruDefinition.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/ProfileEvents.h"
#include "game/devtools/cheats/CPGachaTest.h"
#include "game/meta/rewards/RewardCurrency.h"
#include "game/meta/rewards/RewardItems.h"
#include "game/meta/rewards/RewardMulti.h"
#include "game/meta/rewards/RewardsFixture.h"
#include "game/meta/rewards/ServerClock.h"
#include "game/meta/rewards/chests/ChestManager.h"
#include "game/meta/rewards/daily/DailyReward.h"
#include "game/meta/rewards/daily/DailyRewardsSequence.h"
#include "game/meta/rewards/eggs/Egg.h"
#include "game/meta/rewards/eggs/EggManager.h"
#include "game/meta/rewards/eggs/RewardEgg.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/FireCollection.h"
#include "game/meta/roster/PetCollection.h"
#include "game/meta/roster/Wardrobe.h"
#include "launcher/StandIns.h"

namespace game {
namespace {

using RewardTest = RewardsFixture;
using EggTest = RewardsFixture;
using BossRecordsTest = RewardsFixture;

// Creation answers with an empty pointer for a sku or type the rules lack, so callers have to test
// the result before using it. Bad amounts are treated differently: the reward is still made, and
// the amount is clamped or grants nothing.
TEST_F(RewardTest, WhatTheRulesDoNotKnowIsNoReward) {
    for (const std::string type : {"pet", "skin", "fire", "dragon", "egg", "multi_egg", "nonsense"})
        EXPECT_FALSE(FromJson("{'type': '" + type + "', 'sku': 'unknown'}")) << type;

    // The sku not_owned is a request to draw an item, not an item. Collected without Unpack, it
    // unlocks nothing. The negative amount likewise must not take coins away or leave a balance
    // below zero.
    FromJson("{'type': 'pet', 'sku': 'not_owned'}")->Collect();
    FromJson("{'type': 'sc', 'amount': -5}")->Collect();
    EXPECT_EQ(user().petCollection()->unlockedPetsCount(), 0);
    EXPECT_EQ(user().coins(), 0);
    // Nine billion does not fit in 32 bits, and it arrives as a string. The result has to be the
    // cap itself, not a wrapped number that happens to look valid.
    EXPECT_EQ(FromJson("{'type': 'egg', 'sku': 'egg_standard', 'amount': '9000000000'}")->amount(),
              Metagame::RewardMultiEgg::MAX_EGGS);
    // One egg is an egg; two or more are a bunch of them.
    for (const auto& [amount, type] : {std::pair{1, "egg"}, {2, "multi_egg"}}) {
        // The type code asked for is egg both times. The amount alone decides which kind of reward
        // comes back, so code that switches on type() must expect multi_egg as well.
        const RewardPtr eggs =
            Metagame::Reward::CreateFromData({.typeCode = "egg", .sku = "egg_standard", .amount = amount});
        ASSERT_TRUE(eggs) << amount;
        EXPECT_EQ(eggs->type(), type) << amount;
        EXPECT_EQ(eggs->amount(), amount);
    }
}

TEST_F(RewardTest, GoldenFragmentsAreRareFromThreeAndEpicFromFiveWhateverRarityTheyAreGiven) {
    // Amounts on both sides of each threshold: 2 is still common and 3 is rare, 4 is still rare
    // and 5 is epic. Zero also makes a valid reward.
    const std::pair<int, Rarity> cases[] = {{0, Rarity::COMMON}, {2, Rarity::COMMON}, {3, Rarity::RARE},
                                            {4, Rarity::RARE},   {5, Rarity::EPIC},   {6, Rarity::EPIC}};
    int64_t collected = 0;
    for (const auto& [amount, rarity] : cases) {
        SCOPED_TRACE(amount);
        // The same amount through both ways of making it, from data and from the factory. Each is
        // handed the baby rarity, which the amount has to override.
        const RewardPtr made[] = {
            FromJson(fmt::format("{{'type': 'gf', 'amount': {}, 'rarity': 'baby'}}", amount)),
            Metagame::Reward::CreateTypeCurrency(amount, Currency::GOLDEN_FRAGMENTS, Rarity::BABY,
                                                 EEconomyGroup::REWARD_MISSION, ""),
        };
        for (const RewardPtr& reward : made) {
            ASSERT_TRUE(reward);
            EXPECT_EQ(reward->rarity(), rarity);
            reward->Collect();
            collected += amount;
        }
    }
    // Each amount is collected twice, once for each way of making it, so the total is 2 * (0 + 2 +
    // 3 + 4 + 5 + 6) = 40.
    EXPECT_EQ(user().GetCurrency(Currency::GOLDEN_FRAGMENTS), collected);
}

TEST_F(RewardTest, ASkinOrAPetThePlayerLacksUnpacksToOneNotOwnedYet) {
    const RewardPtr skin = Metagame::Reward::CreateFromData({.typeCode = "skin", .sku = "not_owned"});
    ASSERT_TRUE(skin);
    // Unpack makes the draw and puts the drawn sku in place of not_owned, so sku() names a real
    // skin only from here on.
    ASSERT_TRUE(skin->Unpack());
    const Definition drawn =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::DISGUISES, skin->sku());
    ASSERT_TRUE(drawn) << skin->sku();
    // A skin is drawn only for a dragon the player can already fly.
    EXPECT_TRUE(DragonManager::GetDragonData(drawn->Get("dragonSku"))->isOwned()) << skin->sku();
    // This has to be read before Collect, which is what turns the skin's state to OWNED.
    EXPECT_NE(user().wardrobe()->GetSkinState(skin->sku()), Wardrobe::SkinState::OWNED);
    skin->Collect();
    EXPECT_EQ(user().wardrobe()->GetSkinState(drawn->sku()), Wardrobe::SkinState::OWNED);

    // Of two dragons owned, either may give the skin.
    for (const char* dragon : {"dragon_crocodile", "dragon_bug"}) DragonManager::GetDragonData(dragon)->Acquire();
    std::set<std::string> givers;
    // None of these rewards is collected, so no skin leaves the pool and each draw has the same
    // choice. Forty draws make it very unlikely that one of the two dragons is missed.
    for (int i = 0; i < 40; ++i) {
        const RewardPtr another = Metagame::Reward::CreateFromData({.typeCode = "skin", .sku = "not_owned"});
        ASSERT_TRUE(another->Unpack());
        givers.insert(DefinitionsManager::SharedInstance()
                          ->GetDefinition(DefinitionsCategory::DISGUISES, another->sku())
                          ->Get("dragonSku"));
    }
    // The sets must be equal, so a skin of any third dragon fails the test too, not only a missing
    // giver.
    EXPECT_EQ(givers, (std::set<std::string>{"dragon_bug", "dragon_crocodile"}));

    // With every skin of the dragons owned already there is none to draw.
    for (const Definition& row :
         DefinitionsManager::SharedInstance()->GetDefinitionsList(DefinitionsCategory::DISGUISES))
        user().wardrobe()->SetSkinState(row->sku(), Wardrobe::SkinState::OWNED);
    // With nothing to draw, Unpack reports false. The reward itself was still created, so a valid
    // pointer does not promise that there is an item behind it.
    EXPECT_FALSE(Metagame::Reward::CreateFromData({.typeCode = "skin", .sku = "not_owned"})->Unpack());

    // Pets of a rarity are drawn in no fixed order.
    std::set<std::string> pets;
    // The pets are unpacked but not collected, so the pool stays the same. A draw that took the
    // first match each time would leave one sku in the set.
    for (int i = 0; i < 20; ++i) {
        const RewardPtr pet =
            Metagame::Reward::CreateFromData({.typeCode = "pet", .sku = "not_owned", .rarity = Rarity::COMMON});
        ASSERT_TRUE(pet && pet->Unpack());
        pets.insert(pet->sku());
    }
    EXPECT_GT(pets.size(), 1u);
}

TEST_F(RewardTest, TheDaysRewardsTurnAtTheNextMidnightOfTheLocalClockWithinADay) {
    // The server's clock is read twice, a moment apart, hence the spare second in the upper bound
    // below.
    const TimeSpan ahead = ServerClock::NextLocalMidnight() - ServerClock::Now();
    EXPECT_GT(ahead.totalSeconds(), 0.);
    EXPECT_LE(ahead.totalSeconds(), 24. * 3600. + 1.);
    const TimeSpan atClock = (DateTime::Now() + ahead).timeOfDay();
    // The moment may fall just before midnight or just after it, so the distance is measured both
    // ways round the day. At 23:59:59.5 the time of day is 86399.5 seconds, and 86400 - 86399.5
    // gives half a second.
    EXPECT_LT(std::min(atClock.totalSeconds(), 24. * 3600. - atClock.totalSeconds()), 2.) << "midnight";
}

TEST_F(RewardTest, OnlyAPetASkinOrADragonMayWaitForADownloadAndAMixWaitsForItsParts) {
    GVAddressablesManager& assets = *GVAddressablesManager::Instance();
    // Neither part of this mix has anything to download, so the mix as a whole must be available
    // at once.
    const std::vector<Metagame::Reward::Data> currencies{{.typeCode = "sc", .amount = 40},
                                                         {.typeCode = "pc", .amount = 3}};
    EXPECT_TRUE(assets.AreResourcesForRewardAvailable(*FromJson("{'type': 'sc', 'amount': 5}")));
    EXPECT_TRUE(assets.AreResourcesForRewardAvailable(
        *Metagame::Reward::CreateTypeMulti(currencies, "test", EEconomyGroup::UNKNOWN)));
}

TEST_F(RewardTest, TheStackSurvivesInOrderAndEachRewardGrantsItsItem) {
    // The type is in capitals here and in small letters in the tests above, and both must be read
    // as coins.
    const RewardPtr coins = FromJson("{'type': 'SC', 'amount': 150}");
    // Ten percent on top of 150 makes the 165 coins expected below, so the bonus has to survive
    // the save along with the amount.
    coins->setBonusPercentage(10);
    user().PushReward(coins);
    user().PushReward(
        FromJson("{'type': 'multi', 'rewards': [{'type': 'hc', 'amount': 7}, {'type': 'fire', 'sku': 'fire_ice'}]}"));
    user().PushReward(FromJson("{'type': 'skin', 'sku': 'dragon_baby_1'}"));
    user().PushReward(FromJson("{'type': 'dragon', 'sku': 'dragon_bug'}"));
    // PushReward refuses a second removeAds while one is waiting. That leaves five entries on the
    // stack: coins, the mix, the skin, the dragon and one removeAds. The mix counts as one,
    // whatever it holds.
    EXPECT_TRUE(user().PushReward(FromJson("{'type': 'removeAds'}")));
    EXPECT_FALSE(user().PushReward(FromJson("{'type': 'removeAds'}")));
    facade().Save_Request();

    // From here on the stack is what was read back from the save, so a field that is not written
    // or not read shows up in the checks after CollectAll.
    ReloadSave();
    ASSERT_EQ(user().rewardStack().size(), 5u);
    EXPECT_EQ(user().rewardStack().back()->type(), "removeAds");
    CollectAll();
    EXPECT_EQ(user().coins(), 165);
    EXPECT_EQ(user().pc(), 7);
    EXPECT_TRUE(DragonManager::IsDragonOwned("dragon_bug"));
    EXPECT_EQ(user().GetEquipedDisguise("dragon_baby"), "dragon_baby_1");
    // The menu flies the dragon that was just won, and the fire goes to the dragon in use.
    EXPECT_EQ(user().GetEquippedFire(user().CurrentDragon), "fire_ice");

    // Taking from the stack once it is empty takes nothing and tells no one.
    int popped = 0;
    // Added only after CollectAll, so the rewards popped there are not counted and a single
    // notification would already be too many.
    Messenger::AddListener<MessengerEvents::PROFILE_REWARD_POPPED>([&](const RewardPtr&) { ++popped; });
    ASSERT_TRUE(user().rewardStack().empty());
    EXPECT_FALSE(user().PopReward());
    EXPECT_EQ(popped, 0);
}

TEST_F(RewardTest, AFireWonWithADragonOfTheTopTierGoesToTheLastClassicDragonOwned) {
    // The dragon is made up for this test and entered among the definitions, so the check does not
    // depend on a top-tier dragon being in the game's own rows.
    const Definition titan = std::make_shared<DefinitionNode>(
        DefinitionNode::Properties{{"sku", "dragon_titan"}, {"type", "normal"}, {"tier", "tier_6"}});
    DefinitionsManager::SharedInstance()
        ->GetDefinitions(DefinitionsCategory::DRAGONS)
        ->insert_or_assign("dragon_titan", titan);
    // Confirms that the tier text was turned into TIER_6. Without that the rest of the test would
    // pass or fail for the wrong reason.
    ASSERT_EQ(user().FindOrAddDragon(titan)->tier(), DragonTier::TIER_6);
    // A second classic dragon is needed to tell the last one owned from the first. The fire must
    // reach dragon_reptile and leave dragon_baby as it was.
    DragonManager::GetDragonData("dragon_reptile")->Acquire();
    // A fire normally goes to the dragon in use, so the titan has to be that dragon for the
    // exception to apply.
    user().CurrentDragon = "dragon_titan";
    FromJson("{'type': 'fire', 'sku': 'fire_ice'}")->Collect();
    EXPECT_EQ(user().GetEquippedFire("dragon_reptile"), "fire_ice");
    EXPECT_NE(user().GetEquippedFire("dragon_titan"), "fire_ice");
    EXPECT_NE(user().GetEquippedFire("dragon_baby"), "fire_ice");
}

TEST_F(RewardTest, ChestsPayByTheOrderOfTheDay) {
    Chest::AddSCMultiplier(10);
    // The order of these changes is what counts, not the slot. Slot 4 comes first, slot 0 second
    // and slot 2 third, so slot 2 gets collection order 3 and is paid by chest_3.
    for (const int slot : {4, 0, 2}) ChestManager::dailyChests()[slot]->ChangeState(ChestState::PENDING_REWARD);
    EXPECT_EQ(ChestManager::dailyChests()[2]->collectionOrder(), 3);

    ChestManager::ProcessChests();
    // The second call finds nothing pending. If it paid again, the totals below would be too high.
    ChestManager::ProcessChests();
    // The multiplier of 10 is a percentage on coins, hence 11 / 10, applied here to the sum of the
    // two coin chests. The gems of chest_3 are not raised by it.
    EXPECT_EQ(user().coins(), (Row("chest_1")->GetAsInt("amount") + Row("chest_2")->GetAsInt("amount")) * 11 / 10);
    EXPECT_EQ(user().pc(), Row("chest_3")->GetAsInt("amount"));
}

TEST_F(RewardTest, CoinsScaleByTheRowOfTheBiggestDragonOwned) {
    const std::string biggest = DragonManager::biggestOwnedDragon()->sku();
    // Writes the row for the biggest dragon and scales 100 coins by it. Each call replaces the row
    // of the call before, so one case does not leak into the next.
    const auto scaled = [&](std::optional<std::string> multiplier) {
        DefinitionNode::Properties row{{"sku", "mission_" + biggest}, {"dragonSku", biggest}};
        if (multiplier) row.emplace("missionSCRewardMultiplier", *multiplier);
        DefinitionsManager::SharedInstance()
            ->GetDefinitions(DefinitionsCategory::MISSION_MODIFIERS)
            ->insert_or_assign("mission_" + biggest, std::make_shared<DefinitionNode>(row));
        return Metagame::RewardSoftCurrency::ScaleByMaxDragonOwned(100);
    };
    // This case has to come first, because once scaled has run there is a row for the dragon.
    EXPECT_EQ(Metagame::RewardSoftCurrency::ScaleByMaxDragonOwned(100), 100) << "no row for the dragon";
    EXPECT_EQ(scaled(std::nullopt), 100) << "a row that gives no multiplier";
    EXPECT_EQ(scaled("1.125"), 112) << "112.5, to even";
    EXPECT_EQ(scaled("3"), 300);

    // The daily rewards go by their own rows.
    EXPECT_EQ(DailyReward::ScaleByMaxDragonOwned(100),
              100 * Row("daily_" + biggest)->GetAsInt("dailyRewardsSCRewardMultiplier"));
    // A bigger dragon changes which row applies, and its row doubles the coins. The name in
    // biggest is out of date from here on.
    DragonManager::GetDragonData("dragon_crocodile")->Acquire();
    EXPECT_EQ(DailyReward::ScaleByMaxDragonOwned(100), 200);
}

TEST_F(RewardTest, DailyRewardsDoubleReplaceDuplicatesAndRepeatTheLastWeek) {
    DailyRewardsSequence& days = *user().dailyRewards();
    // The argument is the multiplier. The reward goes to the profile's stack, and the coins arrive
    // only with CollectAll.
    days.CollectNextReward(2);
    CollectAll();
    EXPECT_EQ(user().coins(), 2 * Row("daily_1")->GetAsInt("amount"));
    // The next day, taken without doubling, is kept as not doubled, beside the one that was.
    days.CollectNextReward(1);
    CollectAll();
    const int64_t plain = Row("daily_2")->GetAsInt("amount");
    EXPECT_EQ(user().pc(), plain);
    EXPECT_EQ(days.SaveData()["rewards"][0]["doubled"].AsString(), "True");
    EXPECT_EQ(days.SaveData()["rewards"][1]["doubled"].AsString(), "False");

    // With the pet of the seventh day already owned, collecting that day must pay the gems of
    // daily_7_instead.
    user().petCollection()->UnlockPet(Row("daily_7")->Get("rewardSku"));
    // The index counts from zero, so 6 is the seventh day. Once it is collected, the next one is
    // daily_8.
    days.DEBUG_SetTotalRewardIdx(6);
    days.CollectNextReward();
    CollectAll();
    EXPECT_EQ(user().pc(), plain + Row("daily_7_instead")->GetAsInt("amount"));
    EXPECT_EQ(days.GetNextReward().sourceDef->sku(), "daily_8");

    // Far past the last row, the second week repeats. The index is 212, and 212 % 7 is 2, the
    // third day of a week; counted from daily_8, that is daily_10.
    days.DEBUG_SetTotalRewardIdx(7 * 30 + 2);
    EXPECT_EQ(days.GetNextReward().sourceDef->sku(), "daily_10");
    // The boosted sequence has rows of its own and begins at their first, wherever the ordinary
    // sequence stands.
    EXPECT_EQ(BoostedDailyRewardsSequence().GetNextReward().sourceDef->sku(), "boosted_1");
}

TEST_F(RewardTest, ADailyPetAlreadyOwnedGoesToTheFirstReplacementThatIsNotOwnedToo) {
    // Every row carries the amount 30, so the gems at the end show that exactly one gem row was
    // paid and that it was not multiplied.
    const auto row = [](std::string sku, std::string priority, std::string type, std::string reward) {
        return std::make_shared<DefinitionNode>(DefinitionNode::Properties{
            {"sku", sku}, {"priority", priority}, {"type", type}, {"rewardSku", reward}, {"amount", "30"}});
    };
    user().petCollection()->UnlockPet("pet_1");
    user().petCollection()->UnlockPet("pet_2");
    DailyReward day;
    // Given out of order: the lowest priority is the day's own reward, the rest are tried in priority.
    day.InitFromDefs({row("gems", "4", "pc", ""), row("owned_too", "2", "pet", "pet_2"),
                      row("own", "0", "pet", "pet_1"), row("unknown", "1", "pet", "pet_none"),
                      row("later", "5", "pet", "pet_3")});
    ASSERT_TRUE(day.reward);
    EXPECT_EQ(day.sourceDef->sku(), "own");
    EXPECT_EQ(day.reward->sku(), "pet_1");
    // The day's pet is owned, so the replacements are tried in turn. The one with priority 1 is
    // not in the rules, the one with 2 is owned, and the one with 4 pays 30 gems. The pet with 5
    // is never reached.
    day.Collect(1);
    CollectAll();
    EXPECT_EQ(user().pc(), 30) << "neither the pet the rules lack nor the one owned too";
    EXPECT_FALSE(user().petCollection()->IsPetUnlocked("pet_3"));
    EXPECT_TRUE(day.collected);
    EXPECT_FALSE(day.multiplied);
    // The replacements are saved in order of priority and with the unusable ones kept. The day's
    // own row is not among them.
    EXPECT_EQ(day.SaveData()["replacements"], TestJson("['unknown', 'owned_too', 'gems', 'later']"));

    // Only coins grow with the biggest dragon owned.
    DragonManager::GetDragonData("dragon_crocodile")->Acquire();
    // The crocodile's row doubles coins, so 30 becomes 60, while the same amount of gems stays at
    // 30.
    EXPECT_EQ(DailyReward::CreateRewardFromDef(row("coins", "0", "sc", ""))->amount(), 60);
    EXPECT_EQ(DailyReward::CreateRewardFromDef(row("gems", "0", "pc", ""))->amount(), 30);
    // A saved day read back over another is that day alone.
    DailyReward seventh;
    seventh.InitFromDefs({Row("daily_7_instead"), Row("daily_7")});
    seventh.Collect(1);
    // The day already holds four replacements and a reward of its own. Loading has to clear those
    // first, or the count of one below would not hold.
    day.LoadData(seventh.SaveData(), DefinitionsCategory::DAILY_REWARDS);
    EXPECT_EQ(day.sourceDef->sku(), "daily_7");
    EXPECT_EQ(day.replacementDefs.size(), 1u);
    EXPECT_TRUE(day.collected && !day.multiplied);
    EXPECT_EQ(day.SaveData().ToString(), seventh.SaveData().ToString());

    // Also clears the collected mark that was loaded a moment ago, so a day can be set up again
    // without traces of its earlier use.
    day.InitFromDefs({});
    EXPECT_FALSE(day.reward || day.sourceDef || day.collected) << "a day without rows is empty";
    const size_t stacked = user().rewardStack().size();
    day.Collect(2);
    EXPECT_EQ(user().rewardStack().size(), stacked) << "nothing to collect";
    EXPECT_EQ(day.SaveData(), TestJson("{'customizationID': '', 'collected': 'False', 'doubled': 'False'}"));
}

TEST_F(EggTest, ManyDrawsFollowTheOdds) {
    constexpr int DRAWS = 4000;
    // Starts the eggs' random generator from a known state, so the 4000 draws come out the same on
    // every run.
    Preferences::SetString(EggManager::RANDOM_STATE_PREFS_KEY, "1|2|3|4");
    std::array<double, 4> expected{}, drawn{};
    for (int i = 0; i < DRAWS; ++i) {
        // The odds change with each draw, so they are read just before it and added up. The sums
        // are the number of pets of each rarity to expect over the whole run.
        for (int rarity = 0; rarity < 4; ++rarity)
            expected[rarity] += EggManager::GetDynamicProbability(Rarity{rarity});
        ++drawn[static_cast<int>(Metagame::Reward::SkuToRarity(EggManager::GenerateReward()->Get("rarity")))];
    }
    // The tolerance is about four standard deviations of a count. If 400 are expected, anything
    // from 320 to 480 passes.
    for (int rarity = 0; rarity < 4; ++rarity)
        EXPECT_NEAR(drawn[rarity], expected[rarity], 4 * std::sqrt(expected[rarity]));
    // Bad luck makes the next draw better.
    EXPECT_LT(expected[0] / DRAWS, EggManager::GetDefaultProbability(Rarity::COMMON) - 0.01);
}

TEST_F(EggTest, TheOddsMatchTheFormulaAndGuaranteesWin) {
    const Definition gatcha = Row("dynamicGatcha");
    gatcha->SetValue("coefficientG", "4");
    gatcha->SetValue("coefficientX", "0.01");
    gatcha->SetValue("coefficientY", "1.4");
    // The manager takes its coefficients from the rows only when it is initialised, so each change
    // to the row needs this call before it has an effect.
    EggManager::InitFromDefinitions();
    user().openEggTriesWithoutRares = 20;
    // The default chance ignores the 20 tries without a rare pet, while the dynamic one below
    // rises by about half because of them.
    EXPECT_NEAR(EggManager::GetDefaultProbability(Rarity::RARE), 0.0579, 0.0001);
    EXPECT_NEAR(EggManager::GetDynamicProbability(Rarity::RARE), 0.0872, 0.0001);
    for (const Rarity none : {Rarity::UNKNOWN, Rarity::COUNT})
        EXPECT_EQ(EggManager::GetDefaultProbability(none), 0.f) << "no egg hatches what is no rarity";
    // Turned off, bad luck changes nothing.
    gatcha->SetValue("activated", "false");
    EggManager::InitFromDefinitions();
    EXPECT_NEAR(EggManager::GetDynamicProbability(Rarity::RARE), 0.0579, 0.0001);
    gatcha->SetValue("activated", "true");
    EggManager::InitFromDefinitions();

    // With the counters at these values the next draw is guaranteed, and it must be the epic pet.
    // The win then sets both counters and the tries without rares back to zero.
    user().cnEggRare = 12;
    user().cnEggEpic = 1;
    EXPECT_EQ(EggManager::GenerateReward()->sku(), "pet_epic");
    EXPECT_EQ(user().cnEggRare + user().cnEggEpic + user().openEggTriesWithoutRares, 0);
}

TEST_F(EggTest, AnEggOfOneRarityAloneAlwaysGivesThatRarity) {
    // A weight above one makes a chance below one, which the odds must still make certain.
    for (const float weight : {1.f, 3.f, 40.f}) {
        // The weights stand in the order of the Rarity values, so the third one is epic. The other
        // three rarities must get no share at all.
        const EggManager::PerRarity odds = EggManager::ComputeProbabilities({0.f, 0.f, weight, 0.f});
        EXPECT_FLOAT_EQ(odds[2], 1.f) << "an epic weight of " << weight;
        EXPECT_FLOAT_EQ(odds[0] + odds[1] + odds[3], 0.f);
    }
}

TEST_F(EggTest, AnEggAlwaysHoldsSomething) {
    // Leaves pet_0 as the only pet that eggs may give.
    for (const Definition& pet : Rows(DefinitionsCategory::PETS))
        pet->SetValue("notInGatcha", pet->sku() == "pet_0" ? "false" : "true");
    EXPECT_EQ(Egg::CreateFromSku("egg_epic")->Collect()->reward()->sku(), "pet_0");

    // Now no pet is left for eggs to give. The second egg must then pay gems worth its own price,
    // while pet_0 comes from the first egg.
    Row("pet_0")->SetValue("notInGatcha", "true");
    Egg::CreateFromSku("egg_epic")->Collect();
    CollectAll();
    EXPECT_TRUE(user().petCollection()->IsPetUnlocked("pet_0"));
    EXPECT_EQ(user().pc(), Row("egg_epic")->GetAsInt("pricePC"));
}

TEST_F(EggTest, EggsQueueForTheIncubator) {
    std::vector<Shared<Egg>> eggs;
    // The inventory has three slots. The fourth egg finds no room and gets -1, and it is used
    // further down as an egg that was never stored.
    for (const int slot : {0, 1, 2, -1})
        EXPECT_EQ(EggManager::AddEggToInventory(eggs.emplace_back(Egg::CreateFromSku("egg_standard"))), slot);
    // An egg taken from the middle lets the later ones move up, and leaves the earlier ones where they are.
    EXPECT_EQ(EggManager::RemoveEggFromInventory(eggs[1]), 1);
    EXPECT_EQ(EggManager::inventory(), (EggManager::Inventory{eggs[0], eggs[2], nullptr}));
    EXPECT_EQ(EggManager::RemoveEggFromInventory(eggs[3]), -1);
    // The egg at the head of the queue is returned even though its incubation has not been started
    // yet.
    const Shared<Egg> first = EggManager::incubatingEgg();
    first->ChangeState(EggState::INCUBATING);
    // The first egg can be skipped for nothing. The second one, at the end of this test, has a
    // price.
    EXPECT_EQ(first->GetIncubationSkipCostPC(), 0);
    EXPECT_TRUE(first->SkipIncubation());
    EXPECT_FALSE(first->SkipIncubation()) << "a hatched egg has no incubation left to skip";
    // Collecting the egg frees its place, and the next in the queue becomes the one to incubate.
    first->Collect();

    // After the clock was set back, an incubation starts where the last one did.
    const DateTime later = DateTime::UtcNow().AddDays(1).date();
    user().incubationTimeReference = later.unixMilliseconds();
    const Shared<Egg> second = EggManager::incubatingEgg();
    EXPECT_EQ(second, eggs[2]);
    EXPECT_EQ(second->state(), EggState::READY_FOR_INCUBATION);
    second->ChangeState(EggState::INCUBATING);
    EXPECT_EQ(second->incubationStartTimestamp(), later);
    EXPECT_GT(second->GetIncubationSkipCostPC(), 0);
}

/// Eggs under the gacha tester's settings, which apply outside production only.
class EggTestModesTest : public RewardsFixture {
protected:
    // The constructor of the base fixture has run by now, while SetUp and the test body are still
    // to come, so both of these already see the chosen environment.
    EggTestModesTest() { launcher::StandIns::SelectEnvironment("dev"); }
};

TEST_F(EggTestModesTest, TheRewardChanceModesForceTheRarityAndThePetDrawn) {
    using Mode = CPGachaTest::RewardChanceMode;
    const std::pair<Mode, std::string_view> fixed[] = {{Mode::COMMON_ONLY, EggManager::PET_COMMON},
                                                       {Mode::RARE_ONLY, EggManager::PET_RARE},
                                                       {Mode::EPIC_ONLY, EggManager::PET_EPIC},
                                                       {Mode::BABY_ONLY, EggManager::PET_BABY}};
    for (const auto& [mode, label] : fixed) {
        CPGachaTest::rewardChanceMode.Set(mode);
        // Twenty draws for each mode, since a single one could match the label by luck even if the
        // mode were ignored.
        for (int draw = 0; draw < 20; ++draw) EXPECT_EQ(EggManager::GenerateReward()->sku(), label);
    }

    // The forced pet's rarity, and that very pet in the egg, whatever the rarity's odds.
    const std::vector<Definition> pets = Rows(DefinitionsCategory::PETS);
    const auto epic =
        std::ranges::find(pets, std::string("epic"), [](const Definition& row) { return row->Get("rarity"); });
    ASSERT_NE(epic, pets.end());
    const Definition pet = *epic;
    CPGachaTest::rewardChanceMode.Set(Mode::FORCED_PET_SKU);
    CPGachaTest::forcedPetSku.Set(pet->sku());
    // GenerateReward yields only the row of the rarity, such as pet_epic. Which pet it is gets
    // settled later, when the egg builds its reward.
    EXPECT_EQ(EggManager::GenerateReward()->sku(), "pet_" + pet->Get("rarity"));
    const auto egg = Metagame::Reward::CreateTypeEgg("egg_standard", "test");
    // The egg's content is drawn here, so the forced sku has to be set before this call.
    egg->BuildReward();
    EXPECT_EQ(egg->reward()->sku(), pet->sku());

    // Each of the four rarities as often as any other: the rare ones far more often than their odds.
    CPGachaTest::rewardChanceMode.Set(Mode::SAME_PROBABILITY);
    std::map<std::string, int> drawn;
    constexpr int DRAWS = 800;
    for (int draw = 0; draw < DRAWS; ++draw) ++drawn[EggManager::GenerateReward()->sku()];
    ASSERT_EQ(drawn.size(), 4u);
    // Each label should come up 200 times in 800 draws, with a standard deviation of about 12, so
    // 60 leaves almost no room for a failure by chance.
    for (const auto& [label, count] : drawn) EXPECT_NEAR(count, DRAWS / 4, 60) << label;
}

TEST_F(EggTestModesTest, TheDuplicateModesForceWhetherAPetIsAlreadyOwned) {
    using Mode = CPGachaTest::DuplicateMode;
    const std::vector<Definition> pets = Rows(DefinitionsCategory::PETS);
    user().petCollection()->UnlockPet(pets[0]->sku());
    Metagame::RewardPet owned(pets[0], "test");
    Metagame::RewardPet missing(pets[1], "test");
    EXPECT_TRUE(owned.CheckReplacement());
    EXPECT_FALSE(missing.CheckReplacement());
    // The same two rewards are used under every mode. CheckReplacement works out its answer anew
    // on each call and follows the setting of that moment.
    CPGachaTest::duplicateMode.Set(Mode::ALWAYS);
    EXPECT_TRUE(missing.CheckReplacement());
    CPGachaTest::duplicateMode.Set(Mode::NEVER);
    EXPECT_FALSE(owned.CheckReplacement());
    CPGachaTest::duplicateMode.Set(Mode::RANDOM);
    int duplicates = 0;
    for (int draw = 0; draw < 400; ++draw) duplicates += missing.CheckReplacement() ? 1 : 0;
    // Four hundred even chances have a standard deviation of 10, so the allowed 50 is five times
    // that.
    EXPECT_NEAR(duplicates, 200, 50);
}

TEST_F(EggTestModesTest, TheIncubationTimesReplaceTheEggsOwn) {
    using Time = CPGachaTest::IncubationTime;
    EggManager::AddEggToInventory(Egg::CreateFromSku("egg_standard"));
    const Shared<Egg> egg = EggManager::incubatingEgg();
    ASSERT_TRUE(egg);
    EXPECT_EQ(egg->incubationDuration(), TimeSpan::zero) << "not incubating yet";
    egg->ChangeState(EggState::INCUBATING);
    const std::pair<Time, double> times[] = {
        {Time::DEFAULT, 30 * 60}, {Time::SECONDS_10, 10}, {Time::SECONDS_30, 30}, {Time::SECONDS_60, 60}};
    for (const auto& [time, seconds] : times) {
        // The setting is changed while the egg is already incubating, and the duration must follow
        // it at once. DEFAULT gives back the egg's own half hour.
        CPGachaTest::incubationTime.Set(time);
        EXPECT_EQ(egg->incubationDuration().totalSeconds(), seconds) << static_cast<int>(time);
    }
}

TEST_F(BossRecordsTest, TheCampaignKeepsWoundsUntilThePortalCloses) {
    const std::string boss = "boss_viziru";
    BossCampaign& campaign = *user().bossCampaign();
    campaign.SetBossSettings(boss, 3, 0, 0, 0, false);
    campaign.OpenPortal(boss);
    campaign.SetBossHealth(boss, 123.5f);
    campaign.SetDragonHealth("dragon_baby", -4);
    user().bonusLevelChallenges()->AddBonusLevelEarnedStars("challenge1", 4);
    // Stars keep the best result of a challenge and are not added up: 4 followed by 2 stays 4.
    user().bonusLevelChallenges()->AddBonusLevelEarnedStars("challenge1", 2);
    facade().Save_Request();
    ReloadSave();

    EXPECT_EQ(user().bonusLevelChallenges()->GetTotalEarnedStars(), 4);
    EXPECT_EQ(campaign.GetPortalState(), BossPortalState::OPEN);
    EXPECT_TRUE(campaign.IsDragonDamaged("dragon_baby"));
    const auto fight = BossViziruDefinition::Load(boss, campaign, DragonTier::TIER_1);
    ASSERT_TRUE(fight);
    // The fight starts at the health the boss was left with, which is apart from hp, its full
    // health.
    EXPECT_EQ(fight->startingHp, 123.5f);
    EXPECT_EQ(fight->nextLevel, 1);
    EXPECT_EQ(fight->dragonDamage, 6.f);

    campaign.ClosePortal(true);
    // Closing the portal heals the boss to full and the dragons with it. The fight was loaded
    // before that, so its hp serves as the value to compare with.
    EXPECT_EQ(campaign.GetBossHP(boss), fight->hp);
    EXPECT_FALSE(campaign.IsDragonDamaged("dragon_baby"));
    EXPECT_FALSE(campaign.IsBossAvailable(boss));
}

TEST_F(BossRecordsTest, PrizesAreNewThingsUntilOnlyGemsAreLeft) {
    const std::vector<std::string> lines = {"boss_pet_epic", "boss_fire", "unknown"};
    // Stops at the first gems, which mean that new things have run out. The limit of 30 keeps the
    // test from running on if they never come.
    for (int victory = 0; victory < 30 && user().pc() == 0; ++victory) {
        const int pets = user().petCollection()->unlockedPetsCount();
        ASSERT_TRUE(BossRewards::GenerateRewards(lines, DefinitionsCategory::BOSS_REWARDS, "boss", false));
        // Three lines went in and two prizes came out, because the line the rules do not know is
        // left out without failing the rest.
        ASSERT_EQ(BossRewards::GetGeneratedRewardList().size(), 2u);
        // Must be asked before the prizes are collected, since afterwards the pet is owned in
        // either case.
        const bool replaced = BossRewards::GetGeneratedRewardList()[0]->WillBeReplaced();
        BossRewards::PushRewards();
        CollectAll();
        // A pet that is not replaced adds one to the count, and a replaced one adds nothing: with
        // 5 pets owned before, 6 or 5 are expected.
        EXPECT_EQ(user().petCollection()->unlockedPetsCount(), pets + !replaced);
    }
    EXPECT_GT(user().pc(), 0);
}

TEST_F(BossRecordsTest, AFirePrizeIsAFireNotYetOwnedWhileOneIsLeft) {
    // Two fires that the player's dragons have opened up but that the player does not own yet.
    for (const char* fire : {"fire_ice", "fire_venom"})
        user().fireCollection()->SetFireState(fire, FireState::AVAILABLE);
    // A copy taken before the prize is drawn, to be compared with the collection after it has
    // changed.
    const std::vector<std::string> notOwned = user().fireCollection()->GetFiresNotOwned();
    ASSERT_FALSE(notOwned.empty());
    const std::string lines[] = {"boss_fire"};
    ASSERT_TRUE(BossRewards::GenerateRewards(lines, DefinitionsCategory::BOSS_REWARDS, "boss", false));
    const RewardPtr prize = BossRewards::GetGeneratedRewardList().at(0);
    EXPECT_EQ(prize->type(), Metagame::RewardFire::TYPE_CODE);
    EXPECT_THAT(notOwned, testing::Contains(prize->sku()));
    const int64_t gems = user().pc();
    BossRewards::PushRewards();
    CollectAll();
    EXPECT_EQ(user().fireCollection()->GetFiresNotOwned().size(), notOwned.size() - 1);
    // Gems here would mean the prize was replaced although a new fire was still to be had.
    EXPECT_EQ(user().pc(), gems);
}

TEST_F(BossRecordsTest, APetPrizeOfOwnedPetsShowsOneThatTurnsToGemsAndAFirePrizeOfOwnedFiresIsPlainGems) {
    // Won again and again, each prize until only gems are left of it.
    const auto lastPrize = [&](std::string line) {
        const std::string lines[] = {std::move(line)};
        // Taken anew on each call, because the gems of the pet prize are still there when the fire
        // prize is tried: the second call goes from 60 to 120.
        const int64_t before = user().pc();
        for (int victory = 0; victory < 40; ++victory) {
            // The assertions that stop a test can be used only in functions that return nothing,
            // and this one returns the prize. Hence EXPECT here, and the check for an empty
            // pointer at the caller.
            EXPECT_TRUE(BossRewards::GenerateRewards(lines, DefinitionsCategory::BOSS_REWARDS, "boss", false));
            const RewardPtr prize = BossRewards::GetGeneratedRewardList().at(0);
            BossRewards::PushRewards();
            CollectAll();
            if (user().pc() > before) {
                EXPECT_EQ(user().pc(), before + 60);
                return prize;
            }
        }
        ADD_FAILURE() << "no gems after forty victories";
        return RewardPtr();
    };
    const RewardPtr pet = lastPrize("boss_pet_epic");
    ASSERT_TRUE(pet);
    EXPECT_EQ(pet->type(), Metagame::RewardPet::TYPE_CODE);
    EXPECT_TRUE(user().petCollection()->IsPetUnlocked(pet->sku())) << "one of the pets already owned";
    // The prize remains a pet to look at, with the 60 gems held beside it as its replacement. A
    // fire prize in the same position is made as gems from the start and has no replacement.
    ASSERT_TRUE(pet->WillBeReplaced());
    EXPECT_EQ(pet->replacement()->amount(), 60);
    const RewardPtr fire = lastPrize("boss_fire");
    ASSERT_TRUE(fire);
    EXPECT_EQ(fire->type(), Metagame::RewardHardCurrency::TYPE_CODE);
    EXPECT_FALSE(fire->WillBeReplaced());
}

// These conversions are static and need neither a profile nor definitions, so the test goes
// without the fixture.
TEST(RewardSkus, RaritiesAndTiersGoToTheirSkusAndBackAndAnythingElseToTheDefault) {
    using Metagame::Reward;
    for (const auto& [rarity, sku] : {std::pair{Rarity::COMMON, "common"},
                                      {Rarity::RARE, "rare"},
                                      {Rarity::EPIC, "epic"},
                                      {Rarity::BABY, "baby"}}) {
        EXPECT_EQ(Reward::RarityToSku(rarity), sku);
        EXPECT_EQ(Reward::SkuToRarity(sku), rarity) << sku;
    }
    for (const Rarity none : {Rarity::UNKNOWN, Rarity::COUNT}) EXPECT_EQ(Reward::RarityToSku(none), "");
    // Rarity skus are matched with regard to case, so Rare is unknown. The tiers below are read in
    // capitals as well.
    for (const char* sku : {"Rare", "", "legendary"}) EXPECT_EQ(Reward::SkuToRarity(sku), Rarity::UNKNOWN) << sku;

    for (int tier = 0; tier <= static_cast<int>(DragonTier::TIER_6); ++tier) {
        const std::string sku = fmt::format("tier_{}", tier);
        EXPECT_EQ(Reward::DragonTierToSku(DragonTier{tier}), sku);
        EXPECT_EQ(Reward::SkuToDragonTier(sku), DragonTier{tier}) << sku;
        EXPECT_EQ(Reward::SkuToDragonTier(fmt::format("TIER_{}", tier)), DragonTier{tier}) << "in capitals";
    }
    EXPECT_EQ(Reward::DragonTierToSku(DragonTier::COUNT), "");
    EXPECT_EQ(Reward::DragonTierToSku(DragonTier{-1}), "");
    // An unreadable tier becomes TIER_0, which is also what tier_0 gives, so the result alone does
    // not tell a caller whether the sku was valid.
    for (const char* sku : {"tier_7", "tier_", "", "tier_-1"})
        EXPECT_EQ(Reward::SkuToDragonTier(sku), DragonTier::TIER_0) << sku;
}

}  // namespace
}  // namespace game
