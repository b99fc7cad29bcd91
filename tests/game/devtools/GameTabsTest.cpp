// The control panel's special dragon and bonus tabs, on a started game whose cheats are on.
#include "game/StartedGameFixture.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/bosses/BonusLevelChallenges.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/values/Prefs.h"
#include "game/devtools/DebugSettings.h"
#include "game/devtools/tabs/CPGameTabs.h"
#include "game/meta/roster/DragonDataSpecial.h"
#include "game/meta/roster/DragonManager.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "launcher/StandIns.h"

namespace game {
namespace {

using Stat = DragonDataSpecial::Stat;

class GameTabsTest : public StartedGameFixture {
protected:
    GameTabsTest() : StartedGameFixture(Start::Later) {
        launcher::StandIns::SelectEnvironment("dev");
        StartGame();
    }

    UserProfile& profile() const { return *UsersManager::currentUser(); }
    BonusLevelChallenges& challenges() const { return *profile().bonusLevelChallenges(); }
};

TEST_F(GameTabsTest, TheSpecialDragonLevelsStepByOneNeverBelowNoughtAndAreStoredOnlyWithCheatsOn) {
    using Button = void (CPSpecialDragons::*)();
    struct Level {
        const DebugSettings::Switch<int>& setting;
        Button increase;
        Button decrease;
    };
    const Level levels[] = {
        {DebugSettings::specialDragonPowerLevel, &CPSpecialDragons::IncreaseSpecialDragonPower,
         &CPSpecialDragons::DecreaseSpecialDragonPower},
        {DebugSettings::specialDragonHpBoostLevel, &CPSpecialDragons::IncreaseSpecialDragonHPBoost,
         &CPSpecialDragons::DecreaseSpecialDragonHPBoost},
        {DebugSettings::specialDragonSpeedBoostLevel, &CPSpecialDragons::IncreaseSpecialDragonSpeedBoost,
         &CPSpecialDragons::DecreaseSpecialDragonSpeedBoost},
        {DebugSettings::specialDragonEnergyBoostLevel, &CPSpecialDragons::IncreaseSpecialDragonEnergyBoost,
         &CPSpecialDragons::DecreaseSpecialDragonEnergyBoost},
    };
    CPSpecialDragons tab;
    tab.OnShow();
    for (size_t index = 0; index < std::size(levels); ++index) {
        const Level& level = levels[index];
        SCOPED_TRACE(level.setting.key);
        (tab.*level.decrease)();
        EXPECT_EQ(tab.shownLevel(level.setting.key), 0);
        for (int press = 0; press < 3; ++press) (tab.*level.increase)();
        (tab.*level.decrease)();
        EXPECT_EQ(tab.shownLevel(level.setting.key), 2);
        EXPECT_EQ(level.setting(), 2);
        // Each button moves its own level alone.
        for (size_t other = 0; other < std::size(levels); ++other)
            EXPECT_EQ(levels[other].setting(), other <= index ? 2 : 0) << levels[other].setting.key;
    }

    // With cheats off the label counts on from the default, and nothing is kept.
    const bool before = FeatureSettingsManager::SetDebugEnabled(false);
    CPSpecialDragons production;
    production.IncreaseSpecialDragonPower();
    production.IncreaseSpecialDragonPower();
    EXPECT_EQ(production.shownLevel(DebugSettings::specialDragonPowerLevel.key), 1);
    EXPECT_EQ(production.shownLevel(DebugSettings::specialDragonHpBoostLevel.key), 0);
    EXPECT_EQ(Prefs::GetIntPlayer(DebugSettings::specialDragonPowerLevel.key), 2);
    FeatureSettingsManager::SetDebugEnabled(before);
}

TEST_F(GameTabsTest, TheSpecialDragonChosenIsStoredAndSelectedWhenTheTabIsShownAgain) {
    CPSpecialDragons tab;
    tab.OnShow();
    const std::vector<std::string> skus = tab.skus();
    ASSERT_GE(skus.size(), 2u);
    EXPECT_EQ(skus[tab.selected()], "dragon_helicopter") << "the default";
    const int other = skus[0] == "dragon_helicopter" ? 1 : 0;
    tab.SetSpecialDragon(other);
    tab.SetSpecialDragon(static_cast<int>(skus.size()));
    EXPECT_EQ(DebugSettings::Prefs_GetStringPlayer(DebugSettings::SPECIAL_DRAGON_SKU), skus[other]);

    CPSpecialDragons again;
    again.OnShow();
    EXPECT_EQ(again.selected(), other);
}

TEST_F(GameTabsTest, ResettingTakesBackTheSpecialDragonsAndTheLevelOfTheCurrentOneOnly) {
    const Shared<DragonDataSpecial> dino = DragonDataSpecial::From(DragonManager::GetDragonData("dragon_dino"));
    dino->Acquire(false);
    for (int step = 0; step < 3; ++step) dino->UpgradeStat(Stat::SPEED);
    ASSERT_EQ(dino->Level(), 3);
    std::vector<std::string> selected;
    Callback<const std::string&> onSelected = [&selected](const std::string& sku) { selected.push_back(sku); };
    Messenger::AddListener<MessengerEvents::MENU_DRAGON_SELECTED>(onSelected);
    CPSpecialDragons tab;

    // A classic dragon is the current one: nothing moves.
    ASSERT_FALSE(DragonDataSpecial::From(DragonManager::CurrentDragon()));
    tab.OnResetDragonLevel();
    EXPECT_EQ(dino->Level(), 3);
    EXPECT_TRUE(selected.empty());

    profile().CurrentDragon = "dragon_dino";
    tab.OnResetDragonLevel();
    EXPECT_EQ(dino->Level(), 0);
    EXPECT_EQ(dino->GetStat(Stat::SPEED).level, 0);
    EXPECT_TRUE(dino->isOwned()) << "only its progression goes";
    EXPECT_EQ(selected, std::vector<std::string>{"dragon_dino"});
    Messenger::RemoveListener<MessengerEvents::MENU_DRAGON_SELECTED>(onSelected);

    dino->UpgradeStat(Stat::SPEED);
    tab.OnResetSpecialDragons();
    EXPECT_EQ(dino->Level(), 0);
    EXPECT_FALSE(dino->isOwned());
}

TEST_F(GameTabsTest, BlueStarsStayWithinNoughtAndTheChallengesTotal) {
    CPBonus tab;
    const int total = CPBonus::TotalStars(2);
    ASSERT_GT(total, 1);
    tab.RemoveBlueStar(2);
    EXPECT_EQ(challenges().GetBonusLevelEarnedStars("challenge2"), 0);
    for (int press = 0; press <= total; ++press) tab.AddBlueStar(2);
    EXPECT_EQ(challenges().GetBonusLevelEarnedStars("challenge2"), total);
    tab.RemoveBlueStar(2);
    EXPECT_EQ(challenges().GetBonusLevelEarnedStars("challenge2"), total - 1);
    EXPECT_EQ(challenges().GetTotalEarnedStars(), total - 1) << "the other challenges are untouched";

    for (const int outside : {0, 7}) {
        tab.AddBlueStar(outside);
        tab.RemoveBlueStar(outside);
    }
    EXPECT_EQ(challenges().GetTotalEarnedStars(), total - 1);

    // Every challenge full, the one with a record of its own among them.
    tab.EarnAllStars();
    for (int n = 1; n <= CPBonus::CHALLENGES; ++n) {
        const std::string sku = fmt::format("challenge{}", n);
        SCOPED_TRACE(sku);
        EXPECT_GT(CPBonus::TotalStars(n), 0);
        EXPECT_EQ(challenges().GetBonusLevelEarnedStars(sku), CPBonus::TotalStars(n));
        EXPECT_EQ(challenges().GetBonusLevelHighscore(sku), CPBonus::TotalStars(n));
    }
    tab.Reset();
    EXPECT_EQ(challenges().GetTotalEarnedStars(), 0);
    EXPECT_EQ(challenges().GetTotalHighscoreStars(), 0);
}

}  // namespace
}  // namespace game
