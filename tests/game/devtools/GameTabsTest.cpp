// The control panel's tabs that move the game, on a started game whose cheats are on: the special dragon, the bonus
// and boss tabs, the tutorial steps and the selectors.
#include "engine/scene/Scenes.h"
#include "game/StartedGameFixture.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/analytics/TrackingPersistenceSystem.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/bosses/BonusLevelChallenges.h"
#include "game/bosses/BossCampaign.h"
#include "game/bosses/boss/BossController.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/values/Prefs.h"
#include "game/devtools/DebugSettings.h"
#include "game/devtools/tabs/CPGameTabs.h"
#include "game/hud/widgets/HUDTime.h"
#include "game/meta/roster/DragonDataSpecial.h"
#include "game/meta/roster/DragonManager.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/shop/RemoveAdsFeature.h"
#include "launcher/StandIns.h"

namespace game {
namespace {

using Stat = DragonDataSpecial::Stat;

// Start::Later holds the game back in the base constructor, so that the environment can be picked
// first and StartGame called last. Each test then begins with the game already started.
class GameTabsTest : public StartedGameFixture {
protected:
    GameTabsTest() : StartedGameFixture(Start::Later) {
        launcher::StandIns::SelectEnvironment("dev");
        StartGame();
    }

    // Looks the current user up on every call, so a reference taken from it belongs to the profile
    // that was current at that moment.
    UserProfile& profile() const { return *UsersManager::currentUser(); }
    BonusLevelChallenges& challenges() const { return *profile().bonusLevelChallenges(); }
};

TEST_F(GameTabsTest, TheSpecialDragonLevelsStepByOneNeverBelowNoughtAndAreStoredOnlyWithCheatsOn) {
    using Button = void (CPSpecialDragons::*)();
    // Ties a stored setting to the two buttons that move it. The buttons are pointers to member
    // functions, so one loop can press them on any tab object.
    struct Level {
        const DebugSettings::Switch<int>& setting;
        Button increase;
        Button decrease;
    };
    // The order of the rows is the order in which they are pressed, and the check that a button
    // moves nothing else relies on it: after row 1 has been handled, rows 0 and 1 hold 2 while
    // rows 2 and 3 still hold 0.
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
        // A decrease as the very first press must show 0, not a negative level.
        EXPECT_EQ(tab.shownLevel(level.setting.key), 0);
        // Three steps up and one down from 0 give 3 - 1 = 2, so steps of any size other than one
        // would show here.
        for (int press = 0; press < 3; ++press) (tab.*level.increase)();
        (tab.*level.decrease)();
        EXPECT_EQ(tab.shownLevel(level.setting.key), 2);
        // The label and the stored value are read apart, because the label alone can move while
        // nothing is stored, as the cheats-off part below shows.
        EXPECT_EQ(level.setting(), 2);
        // Each button moves its own level alone.
        for (size_t other = 0; other < std::size(levels); ++other)
            EXPECT_EQ(levels[other].setting(), other <= index ? 2 : 0) << levels[other].setting.key;
    }

    // With cheats off the label counts on from the default, and nothing is kept.
    const bool before = FeatureSettingsManager::SetDebugEnabled(false);
    // A new tab that is not told OnShow, so it has not taken up the level 2 stored above.
    CPSpecialDragons production;
    production.IncreaseSpecialDragonPower();
    production.IncreaseSpecialDragonPower();
    // Two presses show 1 and not 2, which fits steps of one from a default one below nought: -1,
    // 0, 1.
    EXPECT_EQ(production.shownLevel(DebugSettings::specialDragonPowerLevel.key), 1);
    EXPECT_EQ(production.shownLevel(DebugSettings::specialDragonHpBoostLevel.key), 0);
    // Read straight from the player's preferences under the setting's key, past the switch itself:
    // the 2 left by the loop above is still there.
    EXPECT_EQ(Prefs::GetIntPlayer(DebugSettings::specialDragonPowerLevel.key), 2);
    // The flag is static and would outlast this test, so the value that the first call returned is
    // put back.
    FeatureSettingsManager::SetDebugEnabled(before);
}

TEST_F(GameTabsTest, TheSpecialDragonChosenIsStoredAndSelectedWhenTheTabIsShownAgain) {
    CPSpecialDragons tab;
    tab.OnShow();
    const std::vector<std::string> skus = tab.skus();
    // There must be a second dragon, or there would be no choice other than the default to make.
    ASSERT_GE(skus.size(), 2u);
    EXPECT_EQ(skus[tab.selected()], "dragon_helicopter") << "the default";
    // Picks an index that is not the default's: 1 when the helicopter heads the list, 0 when it
    // stands elsewhere.
    const int other = skus[0] == "dragon_helicopter" ? 1 : 0;
    tab.SetSpecialDragon(other);
    // One past the last index, such as 3 in a list of three. The choice is dropped, so the stored
    // sku stays that of the valid choice before it.
    tab.SetSpecialDragon(static_cast<int>(skus.size()));
    EXPECT_EQ(DebugSettings::Prefs_GetStringPlayer(DebugSettings::SPECIAL_DRAGON_SKU), skus[other]);

    // A second tab object has no memory of the first, so it can find the index only by looking the
    // stored sku up in its list.
    CPSpecialDragons again;
    again.OnShow();
    EXPECT_EQ(again.selected(), other);
}

TEST_F(GameTabsTest, ResettingTakesBackTheSpecialDragonsAndTheLevelOfTheCurrentOneOnly) {
    // From gives an empty pointer for a dragon that is not special, which the check on the current
    // dragon below makes use of.
    const Shared<DragonDataSpecial> dino = DragonDataSpecial::From(DragonManager::GetDragonData("dragon_dino"));
    dino->Acquire(false);
    // The dragon's level counts the upgrades of its stats, so three upgrades of one stat bring it
    // from 0 to 3.
    for (int step = 0; step < 3; ++step) dino->UpgradeStat(Stat::SPEED);
    ASSERT_EQ(dino->Level(), 3);
    std::vector<std::string> selected;
    // The callback keeps a reference to the local list, so it has to be removed before the test
    // returns. The same object is passed to AddListener and RemoveListener.
    Callback<const std::string&> onSelected = [&selected](const std::string& sku) { selected.push_back(sku); };
    Messenger::AddListener<MessengerEvents::MENU_DRAGON_SELECTED>(onSelected);
    CPSpecialDragons tab;

    // A classic dragon is the current one: nothing moves.
    ASSERT_FALSE(DragonDataSpecial::From(DragonManager::CurrentDragon()));
    // With a classic dragon current, the button must neither touch a special dragon that is not in
    // use nor announce a selection.
    tab.OnResetDragonLevel();
    EXPECT_EQ(dino->Level(), 3);
    EXPECT_TRUE(selected.empty());

    // Making the special dragon current is all that changes between the two presses, so the
    // different result comes from that alone.
    profile().CurrentDragon = "dragon_dino";
    tab.OnResetDragonLevel();
    EXPECT_EQ(dino->Level(), 0);
    EXPECT_EQ(dino->GetStat(Stat::SPEED).level, 0);
    EXPECT_TRUE(dino->isOwned()) << "only its progression goes";
    // Exactly one announcement, with the current dragon's sku, lets listeners refresh what they
    // show of the level that was reset.
    EXPECT_EQ(selected, std::vector<std::string>{"dragon_dino"});
    Messenger::RemoveListener<MessengerEvents::MENU_DRAGON_SELECTED>(onSelected);

    // Gives the dragon a level again, since the reset above left 0 and the next check would
    // otherwise pass without any work done. This wider reset takes the ownership too.
    dino->UpgradeStat(Stat::SPEED);
    tab.OnResetSpecialDragons();
    EXPECT_EQ(dino->Level(), 0);
    EXPECT_FALSE(dino->isOwned());
}

TEST_F(GameTabsTest, BlueStarsStayWithinNoughtAndTheChallengesTotal) {
    CPBonus tab;
    const int total = CPBonus::TotalStars(2);
    // At least two stars are needed, so that one star fewer than the total still differs from
    // none.
    ASSERT_GT(total, 1);
    // Taking a star from an empty challenge must leave it at 0.
    tab.RemoveBlueStar(2);
    EXPECT_EQ(challenges().GetBonusLevelEarnedStars("challenge2"), 0);
    // The loop runs up to and including total, one press more than there are stars. With a total
    // of 3 it presses four times, and the fourth must change nothing.
    for (int press = 0; press <= total; ++press) tab.AddBlueStar(2);
    EXPECT_EQ(challenges().GetBonusLevelEarnedStars("challenge2"), total);
    tab.RemoveBlueStar(2);
    EXPECT_EQ(challenges().GetBonusLevelEarnedStars("challenge2"), total - 1);
    // The sum over the challenges equals what the second one holds, so no star went to a
    // neighbour.
    EXPECT_EQ(challenges().GetTotalEarnedStars(), total - 1) << "the other challenges are untouched";

    // Numbers that stand for no challenge, one below the first and one above the range, leave the
    // total as it was.
    for (const int outside : {0, 7}) {
        tab.AddBlueStar(outside);
        tab.RemoveBlueStar(outside);
    }
    EXPECT_EQ(challenges().GetTotalEarnedStars(), total - 1);

    // Every challenge full, the one with a record of its own among them.
    tab.EarnAllStars();
    // Challenges are numbered from 1, and the number is part of the sku. The second starts at
    // total - 1 and the others at nought, yet each must end at its own total.
    for (int n = 1; n <= CPBonus::CHALLENGES; ++n) {
        const std::string sku = fmt::format("challenge{}", n);
        SCOPED_TRACE(sku);
        EXPECT_GT(CPBonus::TotalStars(n), 0);
        EXPECT_EQ(challenges().GetBonusLevelEarnedStars(sku), CPBonus::TotalStars(n));
        // The highscore is kept apart from the earned stars and has to be raised with them; Reset
        // below must clear both.
        EXPECT_EQ(challenges().GetBonusLevelHighscore(sku), CPBonus::TotalStars(n));
    }
    tab.Reset();
    EXPECT_EQ(challenges().GetTotalEarnedStars(), 0);
    EXPECT_EQ(challenges().GetTotalHighscoreStars(), 0);
}

TEST_F(GameTabsTest, TheBonusTabEndsTheLevelEitherWayStopsItsClockAndOpensItsWalls) {
    std::vector<std::pair<bool, std::string>> ends;
    Callback<bool, const std::string&> onEnd = [&ends](bool success, const std::string& reason) {
        ends.emplace_back(success, reason);
    };
    // The messages are recorded in the order they come, so one list proves both the results and
    // that each press sends a single message.
    Messenger::AddListener<MessengerEvents::BONUS_LEVEL_END>(onEnd);
    CPBonus tab;
    tab.Victory();
    tab.Defeat();
    Messenger::RemoveListener<MessengerEvents::BONUS_LEVEL_END>(onEnd);
    EXPECT_EQ(ends, (std::vector<std::pair<bool, std::string>>{{true, ""}, {false, "died"}}));

    // No bonus level is running here, so the test makes the two things that the tab acts on. The
    // walls are a bare object, with nothing but the name to tell them by.
    const Ptr<HUDTime> clock = Make<HUDTime>("time");
    SceneObject& walls = *SceneObject::Create("Walls");
    // One frame passes before the buttons are pressed, so that the new objects have been through
    // the scene's update.
    RunFrames(1);
    tab.StopTimer();
    tab.OpenWallBlockers();
    EXPECT_FALSE(clock->enabled());
    EXPECT_FALSE(walls.activeSelf());
}

/// A boss's special attack, which counts its starts.
class CountedAttack : public BossState {
    CLASS(CountedAttack, BossState)

public:
    // Counts entries rather than frames, so an attack that merely goes on running does not raise
    // the number.
    void OnEnterState() override { ++entered; }
    void OnUpdateState() override {}
    void OnExitState() override {}
    void Execute() override {}

    int entered = 0;
};
DESCRIBE(CountedAttack)

/// A boss with two special attacks and no phases.
class TwoAttackBoss : public BossController {
    CLASS(TwoAttackBoss, BossController)

public:
    const std::string& GetSku() const override { return m_sku; }
    float GetMaxHealth() const override { return 1.f; }
    float GetHealth() const override { return 1.f; }
    float GetPercentagePhase(BossPhaseId) const override { return 0.f; }
    std::array<float, 3> GetHpRatePerPhase() const override { return {}; }
    int GetDifficultyLevel() const override { return 0; }
    Ptr<BossPhase> GetPhase(BossPhaseId) const override { return nullptr; }
    // NONE has no state, the first special attack is the first CountedAttack on the object, and
    // any other id gives the second. The call to at throws if the object has fewer attacks than
    // the id asks for.
    Ptr<BossState> GetState(BossStateId id) const override {
        if (id == BossStateId::NONE) return nullptr;
        return object().GetComponents<CountedAttack>().at(id == BossStateId::SPECIAL_ATTACK1 ? 0 : 1);
    }
    void ReceiveDamageByRock(float) override {}
    bool IsDamageableByRock() const override { return false; }
    bool IsTutorialCompleted(TutorialType) const override { return true; }
    void SetTutorialCompleted(TutorialType) override {}

private:
    // A member, because GetSku returns a reference, which must not point to a temporary.
    std::string m_sku = "boss_test";
};
DESCRIBE(TwoAttackBoss)

TEST_F(GameTabsTest, TheBossTabStartsEitherSpecialAttackAndEndsEveryCooldown) {
    CPBoss tab;
    tab.SpecialAttack1();  // no boss in the scene: nothing to do

    SceneObject& made = *SceneObject::Create("boss");
    // The order of adding matters: GetState finds the attacks by their position among the
    // components, so the first one added answers to SPECIAL_ATTACK1.
    const Ptr<CountedAttack> first = made.AddComponent<CountedAttack>();
    const Ptr<CountedAttack> second = made.AddComponent<CountedAttack>();
    const Ptr<TwoAttackBoss> boss = made.AddComponent<TwoAttackBoss>();
    // The second attack goes first, so each press has to change the current state and neither
    // check can pass on what was there before.
    tab.SpecialAttack2();
    EXPECT_EQ(boss->currentState(), second);
    tab.SpecialAttack1();
    EXPECT_EQ(boss->currentState(), first);
    // Two presses, two starts in all: neither button enters an attack twice.
    EXPECT_EQ(first->entered + second->entered, 2);

    BossCampaign& campaign = *profile().bossCampaign();
    // Gives the campaign a record to work on. The assertion after it matters, since the loops
    // below would pass without checking anything if there were none.
    campaign.SetBossSettings("boss_viziru", 2, 0, 0, 0, false);
    ASSERT_FALSE(campaign.GetSettings().empty());
    // A day ahead means that the cooldown is running. The settings are reached through a pointer,
    // so the new time lands in the campaign's own record.
    for (const auto& [sku, settings] : campaign.GetSettings()) settings->unlockTime = DateTime::UtcNow().AddDays(1);
    tab.EndBossCooldown();
    for (const auto& [sku, settings] : campaign.GetSettings()) EXPECT_EQ(settings->unlockTime, DateTime::min) << sku;
}

TEST_F(GameTabsTest, SwitchingEveryStepMakesAPlayerOfFiveGamesAtLeastAndGamesPlayedStayAtNoughtOrMore) {
    CPTutorialSteps tab;
    // A row stands for either an extended step or a plain one. INIT in the extended field means
    // that the plain step is the one to ask about.
    const auto completed = [&](const CPTutorialSteps::StepToggle& row) {
        return row.stepExtended != TutorialStepExtended::INIT
                   ? profile().IsTutorialStepExtendedCompleted(row.stepExtended)
                   : profile().IsTutorialStepCompleted(row.step);
    };
    // Two games are fewer than five, so switching everything on must raise the count to 5.
    profile().setGamesPlayed(2);
    tab.OnToggleAll(true);
    for (const CPTutorialSteps::StepToggle& row : tab.rows()) EXPECT_TRUE(completed(row)) << row.name;
    EXPECT_EQ(profile().gamesPlayed(), 5);

    // Seven is above the five, and switching the steps off neither lowers the count to 5 nor
    // clears it.
    profile().setGamesPlayed(7);
    tab.OnToggleAll(false);
    EXPECT_EQ(profile().gamesPlayed(), 7);
    // Every step is undone, but those that the profile keeps in step with its games played and its missions.
    for (const CPTutorialSteps::StepToggle& row : tab.rows()) {
        using enum TutorialStep;
        if (row.step != FIRST_RUN && row.step != SECOND_RUN && row.step != FIRST_MISSIONS_GENERATED)
            EXPECT_FALSE(completed(row)) << row.name;
    }

    profile().setGamesPlayed(3);
    // 3 - 10 would be -7, and the count is held at 0.
    tab.OnAddGamesPlayed(-10);
    EXPECT_EQ(profile().gamesPlayed(), 0);
    // Adding goes on from the held 0 and gives 2. Had -7 been remembered, the result would still
    // be below nought.
    tab.OnAddGamesPlayed(2);
    EXPECT_EQ(profile().gamesPlayed(), 2);
}

TEST_F(GameTabsTest, TheSelectorsSetTheLevelPlayedAndRemoveAds) {
    CPLevelSelector levels;
    levels.Load();
    // Copied into a vector so that the skus can be reached by index, as the selector's choices
    // are.
    const std::vector<std::string> skus(levels.skus().begin(), levels.skus().end());
    ASSERT_GE(skus.size(), 2u);
    EXPECT_EQ(skus[levels.selected()], profile().currentLevel);
    const int other = skus[0] == profile().currentLevel ? 1 : 0;
    levels.OnValueChanged(other);
    EXPECT_EQ(profile().currentLevel, skus[other]);
    // Here a choice too high falls back to the end of the list, whereas the special dragon's
    // selector drops it.
    levels.OnValueChanged(99);
    EXPECT_EQ(profile().currentLevel, skus.back()) << "the last level, for a choice beyond the list";

    // The channel says whether ads show; the switch sets what the save keeps of the feature.
    const auto kept = [&] { return profile().removeAds()->Save()["isActive"].AsString(); };
    CPRemoveAds removeAds;
    removeAds.OnShow();
    ASSERT_FALSE(profile().removeAds()->IsActive());
    // Each call saves the feature anew, so it reads the state after the latest click. Saved flags
    // are the words True and False.
    EXPECT_EQ(kept(), "False");
    removeAds.OnClick();
    EXPECT_EQ(kept(), "True");
    removeAds.OnClick();
    EXPECT_EQ(kept(), "False");
}

// The analytics, which keep the player's source, run in production.
using PlayerSourceTest = StartedGameFixture;

// Uses the plain fixture without choosing the dev environment, because analytics have to be
// running for there to be a stored source.
TEST_F(PlayerSourceTest, TheSelectorShowsAndSetsTheSourceThatAnalyticsReport) {
    // They keep it once their session has begun.
    ASSERT_TRUE(RunUntil([] { return GVTrackingManager::Instance()->trackingPersistenceSystem() != nullptr; }));
    const auto tracking = GVTrackingManager::Instance()->trackingPersistenceSystem();
    // A source that is not in the selector's list: the tab must fall back to its first entry
    // instead of failing the lookup.
    tracking->PlayerSource.Set("from nowhere known");
    CPPlayerSource source;
    source.OnShow();
    EXPECT_EQ(source.selected(), 0) << "the undefined source";
    source.OnPlayerSourceChanged(3);
    EXPECT_EQ(tracking->PlayerSource(), "paid");
    // One beyond the last index, 5, so the stored source stays as the choice before it left it.
    source.OnPlayerSourceChanged(6);
    EXPECT_EQ(tracking->PlayerSource(), "paid");
    CPPlayerSource again;
    again.OnShow();
    EXPECT_EQ(again.selected(), 3);
    // The first and the last of the list are choices like the others; none beyond them is.
    for (const auto& [index, stored] : {std::pair{5, "xpromoPLK"}, {0, ""}, {-1, ""}, {1, "unknown"}}) {
        // The rows build on one another. Index -1 is refused, so its row expects what index 0
        // stored just before, and a change of their order would break that.
        again.OnPlayerSourceChanged(index);
        EXPECT_EQ(tracking->PlayerSource(), stored) << index;
    }
    // The selection follows the last choice that was taken, index 1.
    EXPECT_EQ(again.selected(), 1);
}

}  // namespace
}  // namespace game
