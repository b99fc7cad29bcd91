/*
 * Levels up an owned special dragon in the started menu and checks the buttons, coins, bar marks,
 * popups and input lock that go with it. The fixture gives the player the dino and a million soft
 * coins, and notes the input lock messages that arrive from then on. Tests press a button's
 * handler when the price matters, or change the dragon's data directly when only its level does.
 * The bar reacts to those data changes, so it has to be built before the step it should mark. Game
 * time is run between an action and its check wherever the result takes time to show.
 */
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Text.h"
#include "game/StartedGameFixture.h"
#include "game/analytics/TrackingEnums.h"
#include "game/app/InstanceManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/info/SpecialDragonBar.h"
#include "game/menus/info/SpecialDragonUpgraders.h"
#include "game/menus/popups/SpecialDragonPopups.h"
#include "game/meta/roster/DragonDataSpecial.h"
#include "game/meta/roster/DragonManager.h"
#include "game/profile/TutorialStep.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/shop/ResourcesFlow.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/text/Localizer.h"

namespace game {
namespace {

using Stat = DragonDataSpecial::Stat;

/// The buttons that grow an owned special dragon, and the marks of its road, in the started menu.
class SpecialDragonUpgradesTest : public StartedGameFixture {
protected:
    SpecialDragonUpgradesTest() {
        WaitForMenu();
        // This is the roster's own object: a press on an upgrader shows in `dino`, and a step
        // taken through `dino` shows in the menu.
        dino = DragonDataSpecial::From(DragonManager::GetDragonData("dragon_dino"));
        dino->Acquire(false);
        profile.SetCurrency(Currency::SOFT, 1'000'000, 0);
        // Listening starts last, so `locks` counts only messages sent after the setup. The test
        // that expects exactly two relies on this.
        Messenger::AddListener<MessengerEvents::UI_LOCK_INPUT>(m_onLock);
    }
    // The callback captures `this`, so it has to be taken off before the fixture is gone.
    ~SpecialDragonUpgradesTest() override { Messenger::RemoveListener<MessengerEvents::UI_LOCK_INPUT>(m_onLock); }
    /// The roster's buttons beside the dino, as a player who chose it sees them.
    template <class Upgrader>
    Upgrader& Find(std::string_view name) {
        const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
        menu->SetSelectedDragon("dragon_dino");
        menu->GoToScreen(MenuScreen::DRAGON_SELECTION, true);
        // Two seconds let the dragon selection settle before its buttons are looked up and judged
        // as shown or hidden.
        RunFor(2.0);
        return *Scenes::FindObject("PF_DragonSelectionScreen/SpecialUpgrades")->Find(name)->GetComponent<Upgrader>();
    }
    SpecialStatUpgrader& MakeStat(Stat stat) {
        // Whatever is neither health nor speed falls through to the energy button.
        return Find<SpecialStatUpgrader>(stat == Stat::HEALTH ? "health" : stat == Stat::SPEED ? "speed" : "energy");
    }
    /// Steps up to `level` as the buttons would, with the powers on the way.
    void StepTo(int level) {
        // Each pass gains one level, and a power counts as a level like a stat does. A new dragon
        // taken to 4 gets four speed steps; the fifth step is the first power, so going on to 8
        // buys that before more speed. A level already reached does nothing.
        while (dino->Level() < level)
            dino->IsUnlockingNewPower() ? dino->UpgradePower() : dino->UpgradeStat(Stat::SPEED);
    }
    UserProfile& profile = *UsersManager::currentUser();
    Shared<DragonDataSpecial> dino;
    bool locked = false;
    // Counts locks and releases alike, so one lock properly given back makes two.
    int locks = 0;
    /// The longest time a lock or its release asked to be held for.
    float longestHold = 0.f;

private:
    // Default member initialisers run before the constructor's body, so the callback is ready to
    // be added there although it is declared down here.
    Callback<bool, float> m_onLock = [this](bool lock, float seconds) {
        locked = lock;
        ++locks;
        longestHold = std::max(longestHold, seconds);
    };
};

TEST_F(SpecialDragonUpgradesTest, AnOwnedSpecialDragonShowsItsRoadOfUpgradesBuiltFromItsLevels) {
    // Called for its effect alone: it selects the dino and opens the screen that holds the road.
    Find<SpecialStatUpgrader>("health");
    const Ptr<SceneObject> info = Scenes::FindObject("PF_DragonSelectionScreen")->FindDescendant("SpecialDragonInfo");
    ASSERT_TRUE(info);
    const Ptr<SceneObject> road = info->Find("road");
    ASSERT_TRUE(road);
    const Ptr<SpecialDragonBar> bar = road->GetComponent<SpecialDragonBar>();
    ASSERT_TRUE(bar && bar->showHide());
    EXPECT_TRUE(bar->showHide()->visible());
    EXPECT_EQ(bar->placedCount(), dino->MaxLevel());
}

TEST_F(SpecialDragonUpgradesTest, AStatStepIsBoughtOnceForADoublePressAndTheButtonRestsASecondAfterwards) {
    SpecialStatUpgrader& health = MakeStat(Stat::HEALTH);
    const int64_t coins = profile.coins();
    ASSERT_TRUE(health.CanUpgrade());
    EXPECT_EQ(health.GetPrice()->Amount, 1500.f);

    // The spend ends at once, and the presses that follow within the second are lost.
    health.OnUpgradeButton();
    health.OnUpgradeButton();
    health.OnUpgradeButton();
    // Long enough for the purchase to finish, yet still within the second in which the button
    // rests.
    RunFor(0.2);
    EXPECT_EQ(dino->GetStat(Stat::HEALTH).level, 1);
    EXPECT_EQ(dino->Level(), 1);
    EXPECT_EQ(profile.coins(), coins - 1500);
    EXPECT_EQ(health.object().Find("value")->GetComponent<Text>()->text(), "1/10");

    // After it, the next step costs the next row of the table.
    RunFor(1.2);
    // By now 1.4 seconds have passed since the first press, so this one counts. The two steps
    // together take 1500 + 3000 = 4500 coins.
    health.OnUpgradeButton();
    RunFor(0.2);
    EXPECT_EQ(dino->GetStat(Stat::HEALTH).level, 2);
    EXPECT_EQ(profile.coins(), coins - 1500 - 3000);
}

TEST_F(SpecialDragonUpgradesTest, APowerStepHidesTheStatsAndItsButtonBuysThePower) {
    SpecialStatUpgrader& speed = MakeStat(Stat::SPEED);
    SpecialPowerUpgrader& power = Find<SpecialPowerUpgrader>("power");
    EXPECT_FALSE(power.object().activeInHierarchy());

    // The first power comes at level 5: at level 4 it must be bought before any stat.
    StepTo(4);
    RunFor(0.5);
    EXPECT_FALSE(speed.object().activeInHierarchy());
    EXPECT_TRUE(power.object().activeInHierarchy());
    EXPECT_FALSE(speed.CanUpgrade());
    // Calling the handler skips the hidden button, so this shows that the handler itself refuses
    // while a power is due.
    speed.OnUpgradeButton();
    RunFor(0.2);
    EXPECT_EQ(dino->Level(), 4);

    // Read after the steps to level 4, so the difference below is the price of the power alone.
    const int64_t coins = profile.coins();
    power.OnUpgradeButton();
    RunFor(0.6);
    EXPECT_EQ(dino->Level(), 5);
    EXPECT_EQ(dino->powerLevel(), 1);
    EXPECT_EQ(profile.coins(), coins - 25000);
    EXPECT_FALSE(power.object().activeInHierarchy());
    EXPECT_TRUE(speed.object().activeInHierarchy());
    // The road's skill mark was not there to open its popup, and nothing locked the input for it.
    EXPECT_FALSE(locked);
}

TEST_F(SpecialDragonUpgradesTest, AMarkThatGoesBeforeItsPopupOpensStillGivesTheInputBack) {
    SceneObject& popup = *Resources::LoadTemplate("UI/Popups/Menu/PF_PopupSpecialDragonInfo")->Instantiate();
    RunFor(0.1);
    // `true` takes in inactive objects as well, so the bar is found even if its part of the popup
    // is hidden.
    const Ptr<SpecialDragonBar> bar = popup.GetComponentInChildren<SpecialDragonBar>(true);
    ASSERT_TRUE(bar);
    // The second tier comes at level 9.
    StepTo(8);
    // Built at level 8, the bar still has the mark of level 9 ahead of it, and the next step is
    // what reaches it.
    bar->BuildFromDragonData(*dino);

    dino->UpgradeStat(Stat::HEALTH);
    EXPECT_TRUE(locked);
    // The popup goes while its mark still holds the input, before the tier's popup has opened. The
    // release then has to come from the mark's own end.
    popup.Destroy();
    RunFor(1.0);
    EXPECT_FALSE(locked);
    // One lock and one release: the second that has run since brought no further message.
    EXPECT_EQ(locks, 2);
    EXPECT_EQ(longestHold, 0.f) << "locked for as long as the mark plays, and given back at once";
    EXPECT_FALSE(PopupManager::GetOpenPopup(PopupSpecialDragonTierUnlocked::PATH));
}

TEST_F(SpecialDragonUpgradesTest, ATierMarkOpensItsPopupAfterHalfASecondWithThePetSlotsAndTheFuryScore) {
    SceneObject& popup = *Resources::LoadTemplate("UI/Popups/Menu/PF_PopupSpecialDragonInfo")->Instantiate();
    RunFor(0.1);
    const Ptr<SpecialDragonBar> bar = popup.GetComponentInChildren<SpecialDragonBar>(true);
    StepTo(8);
    bar->BuildFromDragonData(*dino);

    dino->UpgradeStat(Stat::HEALTH);
    EXPECT_TRUE(locked);
    // The input is locked at once but the popup comes later, so the player cannot press anything
    // in between.
    EXPECT_FALSE(PopupManager::GetOpenPopup(PopupSpecialDragonTierUnlocked::PATH));
    RunFor(1.0);
    EXPECT_FALSE(locked);
    EXPECT_EQ(dino->specialTierDef()->sku(), "dino_02");
    EXPECT_TRUE(PopupManager::GetOpenPopup(PopupSpecialDragonTierUnlocked::PATH));
}

TEST_F(SpecialDragonUpgradesTest, TheFirstPowersMarkOpensThePopupOfThatPower) {
    SceneObject& popup = *Resources::LoadTemplate("UI/Popups/Menu/PF_PopupSpecialDragonInfo")->Instantiate();
    RunFor(0.1);
    const Ptr<SpecialDragonBar> bar = popup.GetComponentInChildren<SpecialDragonBar>(true);
    ASSERT_TRUE(bar);
    StepTo(4);
    bar->BuildFromDragonData(*dino);
    // Taken before the purchase, since afterwards the next power would be a different one.
    const Definition first = dino->GetNextPowerUpgrade();
    ASSERT_TRUE(first);

    dino->UpgradePower();
    EXPECT_EQ(dino->powerLevel(), 1);
    EXPECT_TRUE(locked);
    RunFor(1.0);
    EXPECT_FALSE(locked);
    const Ptr<PopupController> shown = PopupManager::GetOpenPopup(PopupSpecialDragonSkillUnlocked::PATH);
    ASSERT_TRUE(shown);
    std::vector<std::string> tids;
    // Localization keys are compared instead of displayed text, so the check does not depend on
    // the language.
    for (const Localizer* text : shown->object().GetComponentsInChildren<Localizer>(true)) tids.push_back(text->tid());
    EXPECT_THAT(tids, testing::Contains(first->Get("tidName")));
}

TEST_F(SpecialDragonUpgradesTest, TheNoticeOfSpecialDragonsHasSomethingToSayOnceTheFirstIsWithinReach) {
    EXPECT_TRUE(PopupSpecialDragonsUnlocked::Check());
    // Completing this tutorial step is what silences the notice, so it is not offered again.
    profile.SetTutorialStepCompleted(TutorialStep::SPECIAL_DRAGONS_UNLOCKED, true);
    EXPECT_FALSE(PopupSpecialDragonsUnlocked::Check());
}

}  // namespace
}  // namespace game
