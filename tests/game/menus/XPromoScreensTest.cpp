/*
 * Plays through a calendar of timed rewards shared with a sibling game, along with its menu icon
 * and the popups for rewards that arrive from the sibling. The fixture rewrites the calendar's
 * settings row and has the manager read it again, so each test begins with a running calendar and
 * no progress. Progress is held by the one cycle that the manager owns, and the popup and the icon
 * are checked against it. Tests move that progress by calling the popup's handlers or by setting
 * it directly, and let days pass by moving the clocks. Frames are run before the screen is read,
 * because the display follows the cycle with a delay.
 */
#include "engine/base/Time.h"
#include "game/StartedGameFixture.h"
#include "game/app/InstanceManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/menus/popups/MenuInterstitialPopupsController.h"
#include "game/menus/xpromo/XPromoCalendar.h"
#include "game/menus/xpromo/XPromoPopups.h"
#include "game/meta/roster/PetCollection.h"
#include "game/net/GameServerManager.h"
#include "game/platform/xpromo/XPromoCycle.h"
#include "game/platform/xpromo/XPromoManager.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/text/Localizer.h"
#include "game/ui/widgets/UINotification.h"

namespace game {
namespace {

using State = LocalReward::State;

/// The menu, with the calendar switched on for a player who has not played yet.
class XPromoScreensTest : public StartedGameFixture {
protected:
    XPromoScreensTest() {
        WaitForMenu();
        // A reference to the live table, so the row put in below is the one the manager reads.
        auto& settings = (*DefinitionsManager::SharedInstance()->GetDefinitions(DefinitionsCategory::XPROMO_SETTINGS));
        // A copy: the row's other settings are kept, and the old node is replaced whole instead of
        // being edited.
        DefinitionNode::Properties properties = settings["xPromoSettings"]->properties();
        properties["enabled"] = "true";
        properties["minRuns"] = "0";
        // Dates in this row are unix seconds, so 0 lies long in the past and the calendar has
        // already started.
        properties["startDate"] = "0";
        settings["xPromoSettings"] = std::make_shared<DefinitionNode>(properties);
        // Old progress is dropped first and the settings are read after it. Both calls have to
        // follow the change of the row, or the calendar would still go by the former settings.
        XPromoManager::instance()->Clear();
        XPromoManager::instance()->OnContentUpdate();
    }

    static UserProfile& user() { return *UsersManager::currentUser(); }
    static XPromoCycle& cycle() { return XPromoManager::instance()->xPromoCycle(); }
    static MenuSceneController& menu() { return *InstanceManager::menuSceneController(); }

    // An object counts as shown only when its parents are active too. A path that leads nowhere
    // also reads as not shown, so a false result does not tell a hidden object from an absent one.
    static bool Shown(const Ptr<PopupController>& popup, std::string_view path) {
        const Ptr<SceneObject> found = popup->object().Find(path);
        return found && found->activeInHierarchy();
    }
    // Gives the localization key, not the displayed text, so checks hold in any language. The path
    // must lead to an object with a `Localizer`.
    static std::string Tid(const Ptr<PopupController>& popup, std::string_view path) {
        return popup->object().Find(path)->GetComponent<Localizer>()->tid();
    }
    // Moves the engine's real time and the wall clock by the same span, so code that reads either
    // sees the same days go by. The two frames let the change be noticed.
    void PassDays(int days) {
        Time::SkipReal(TimeSpan::FromDays(days).totalSeconds());
        WallClock::Advance(TimeSpan::FromDays(days));
        RunFrames(2);
    }
};

TEST_F(XPromoScreensTest, TheCalendarCollectsHereHandsToTheSiblingAndLeavesForAPet) {
    const Ptr<PopupController> popup = PopupManager::OpenPopupInstant(PopupXPromo::PATH);
    RunFrames(3);
    PopupXPromo& calendar = *popup->GetComponent<PopupXPromo>();
    // The four steps in order are coins, the sibling's reward, gems and a pet; the indices 0 to 3
    // below stand for them.
    ASSERT_EQ(calendar.markers().size(), 4u);
    EXPECT_EQ(calendar.markers()[0]->state(), State::READY);
    EXPECT_TRUE(Shown(popup, "window/buttons/collect"));
    EXPECT_FALSE(Shown(popup, "window/buttons/collectPLK"));
    // The first step is selected, so there is nothing to its left to go to.
    EXPECT_FALSE(Shown(popup, "window/left"));
    EXPECT_TRUE(Shown(popup, "window/right"));
    // The last child of the row stays last.
    EXPECT_EQ(popup->object().Find("window/body/steps/content")->children().back()->name(), "end");

    // Coins fly into the counter, and the next step, the sibling's, counts down.
    const int64_t coins = user().GetCurrency(Currency::SOFT);
    calendar.OnCollectRewardButton();
    RunFrames(2);
    EXPECT_EQ(user().GetCurrency(Currency::SOFT), coins + 2000);
    // Collecting moved the selection on by itself, from step 0 to step 1.
    EXPECT_EQ(calendar.selectedIndex(), 1);
    XPromoRewardMarker& sibling = *calendar.markers()[1];
    EXPECT_EQ(sibling.state(), State::COUNTDOWN);
    // While a step counts down there is nothing to press, neither this game's button nor the
    // sibling's.
    EXPECT_FALSE(Shown(popup, "window/buttons/collect"));
    EXPECT_FALSE(Shown(popup, "window/buttons/collectPLK"));
    const auto marker = [&](int index, std::string_view part) {
        const Ptr<SceneObject> found = calendar.markers()[index]->object().Find(part);
        return found && found->activeInHierarchy();
    };
    // Only the next step in line shows a clock and a countdown. The one after it is merely
    // unavailable, as its wait has not begun, and the one just collected carries a green tick.
    EXPECT_TRUE(marker(1, "frame/clock") && marker(1, "frame/countdown") && marker(1, "frame/unavailable"));
    EXPECT_TRUE(!marker(2, "frame/clock") && !marker(2, "frame/countdown") && marker(2, "frame/unavailable"));
    EXPECT_TRUE(marker(0, "frame/collected") && marker(0, "frame/ticks/green") && !marker(0, "frame/ticks/grey"));

    // When the countdown ends the sibling's button appears by itself; it can be pressed again once collected.
    PassDays(1);
    // No handler is called here: time alone has to bring the button up.
    RunFor(1.5f);
    EXPECT_TRUE(Shown(popup, "window/buttons/collectPLK"));
    EXPECT_EQ(Tid(popup, "window/buttons/collectPLK/label"), PopupXPromo::TID_INSTALL_PLK);
    calendar.OnCollectRewardButton();
    RunFrames(2);
    EXPECT_EQ(cycle().totalNextRewardIdx(), 2);
    // Collecting had moved the selection on to step 2, so one step back returns to the sibling's.
    calendar.OnPreviousRewardButton();
    EXPECT_EQ(calendar.selectedIndex(), 1);
    EXPECT_EQ(sibling.state(), State::COLLECTED);
    EXPECT_TRUE(Shown(popup, "window/buttons/collectPLK"));
    calendar.OnCollectRewardButton();
    RunFrames(2);
    // The second press on a collected step leaves the progress at 2, so the steps after it are not
    // skipped.
    EXPECT_EQ(cycle().totalNextRewardIdx(), 2);

    // Gems go to their own counter; on the last step the right arrow goes.
    PassDays(2);
    // The selection was left on step 1, so the gems have to be chosen before the collect button
    // means them.
    calendar.OnRewardSelected(2);
    const int64_t gems = user().GetCurrency(Currency::HARD);
    calendar.OnCollectRewardButton();
    RunFrames(2);
    EXPECT_EQ(user().GetCurrency(Currency::HARD), gems + 15);
    EXPECT_EQ(calendar.selectedIndex(), 3);
    EXPECT_FALSE(Shown(popup, "window/right"));
    // Step 3 is the last of four. The handler is called although its arrow is hidden, and the
    // selection stays at 3 instead of running past the end.
    calendar.OnNextRewardButton();
    EXPECT_EQ(calendar.selectedIndex(), 3);

    // A pet is no currency: the popup leaves for the waiting rewards.
    PassDays(3);
    RunFor(1.5f);
    calendar.OnCollectRewardButton();
    // Gives the popup time to close and the menu time to reach the other screen.
    RunFor(2);
    EXPECT_EQ(PopupManager::GetOpenPopup(PopupXPromo::PATH), nullptr);
    EXPECT_EQ(menu().currentScreen(), MenuScreen::PENDING_REWARD);
}

TEST_F(XPromoScreensTest, TheIconShowsWhileTheCalendarRunsWithABadgeWhileAStepIsDue) {
    // The icon is built from only the parts it switches on and off, and is placed under the menu's
    // canvas.
    SceneObject& icon = *MakeTemplate(
                             "{'rect': {'size': 100}, 'components': {'XPromoIcon': {'root': 'root', 'newRewardBadge': "
                             "'root/badge'}}, 'children': {'root': {'components': {'ShowHideAnimator': {}}, "
                             "'children': {'badge': {'components': {'UINotification': {}}}}}}}")
                             .Instantiate(menu().GetUICanvasGO().get());
    ASSERT_TRUE(cycle().IsActive());
    RunFor(1.5f);
    EXPECT_TRUE(icon.Find("root")->GetComponent<ShowHideAnimator>()->visible());
    EXPECT_TRUE(icon.Find("root/badge")->GetComponent<UINotification>()->visible());
    // With step 0 taken, step 1 still has to wait. The calendar goes on, so the icon stays and
    // only its badge goes.
    cycle().OnCollectReward(0);
    RunFor(1.5f);
    EXPECT_FALSE(icon.Find("root/badge")->GetComponent<UINotification>()->visible());

    icon.GetComponent<XPromoIcon>()->OnTapIcon();
    EXPECT_NE(PopupManager::GetOpenPopup(PopupXPromo::PATH), nullptr);

    // Progress equal to the size of the cycle means that no step is left, which ends the calendar
    // and hides the icon itself.
    cycle().SetProgress(cycle().cycleSize(), DateTime::min);
    RunFor(1.5f);
    EXPECT_FALSE(icon.Find("root")->GetComponent<ShowHideAnimator>()->visible());

    // Once the recruiting has ended, the calendar goes on only for those who began it.
    DefinitionsManager::SharedInstance()
        ->GetDefinition(DefinitionsCategory::XPROMO_SETTINGS, "xPromoSettings")
        ->SetValue("recruitingLimitDate",
                   std::to_string(GameServerManager::GetEstimatedServerTime().AddDays(-1).unixSeconds()));
    // `SetValue` changes the row in place, and the cycle takes up the new limit when it is
    // initialised again.
    cycle().InitFromDefinitions();
    // The limit passed a day ago, so a player with nothing collected is turned away, while one
    // collected step is enough to go on.
    for (const int collected : {0, 1}) {
        cycle().SetProgress(collected, DateTime::min);
        EXPECT_EQ(cycle().IsActive(), collected > 0) << collected << " collected";
    }
}

TEST_F(XPromoScreensTest, TheCalendarRunsOnlyWhenOnWithinItsDatesForAPlayerWithTheRunsItAsksAndStepsLeft) {
    // The dates in the cases lie an hour to either side of this moment, far enough that the time
    // the test takes cannot carry it across one of them.
    const int64_t now = GameServerManager::GetEstimatedServerTime().unixSeconds();
    // The number of runs asked for is itself enough: a `minRuns` equal to the player's runs lets
    // the calendar run, and one more than that stops it.
    const std::string played = std::to_string(user().gamesPlayed());
    const std::string more = std::to_string(user().gamesPlayed() + 1);
    struct Case {
        std::map<std::string, std::string> settings;
        int progress;
        bool active;
    };
    // Each case lays its settings over the original row. The `endDate` cases use a progress of 1,
    // so they concern a player who has already begun. The case with a progress of -1 must stay
    // last, because the check after the loop reads what it left behind.
    const Case cases[] = {
        {{}, 0, true},
        {{{"enabled", "false"}}, 0, false},
        {{{"minRuns", played}}, 0, true},
        {{{"minRuns", more}}, 0, false},
        {{{"startDate", std::to_string(now + 3600)}}, 0, false},
        {{{"startDate", std::to_string(now - 3600)}}, 0, true},
        {{{"endDate", std::to_string(now - 3600)}}, 1, false},
        {{{"endDate", std::to_string(now + 3600)}}, 1, true},
        {{{"recruitingLimitDate", std::to_string(now + 3600)}}, 0, true},
        {{}, -1, true},
    };
    // Copied before the loop, so that what one case changes does not carry over into the next.
    const DefinitionNode::Properties original =
        DefinitionsManager::SharedInstance()
            ->GetDefinition(DefinitionsCategory::XPROMO_SETTINGS, "xPromoSettings")
            ->properties();
    for (const Case& c : cases) {
        DefinitionNode::Properties properties = original;
        for (const auto& [name, value] : c.settings) properties[name] = value;
        (*DefinitionsManager::SharedInstance()->GetDefinitions(
            DefinitionsCategory::XPROMO_SETTINGS))["xPromoSettings"] = std::make_shared<DefinitionNode>(properties);
        // The row just replaced is read first and the progress set after it, so the state judged
        // below is made up of this case's values alone.
        cycle().InitFromDefinitions();
        cycle().SetProgress(c.progress, DateTime::min);
        EXPECT_EQ(cycle().IsActive(), c.active)
            << c.progress
            << (c.settings.empty() ? "" : " " + c.settings.begin()->first + "=" + c.settings.begin()->second);
    }
    // The last case asked for -1, and the cycle holds 0.
    EXPECT_EQ(cycle().totalNextRewardIdx(), 0) << "no progress below none";
    ASSERT_GT(cycle().cycleSize(), 1);
    cycle().SetProgress(cycle().cycleSize() - 1, DateTime::min);
    EXPECT_TRUE(cycle().IsActive()) << "a step still to come";
    // With four steps, a progress of 3 points at step 3 and the calendar runs. At 4 it has ended,
    // and `nextRewardIdx` is back at 0, so that index alone does not tell a finished cycle from a
    // new one.
    EXPECT_EQ(cycle().nextRewardIdx(), cycle().cycleSize() - 1);
    cycle().SetProgress(cycle().cycleSize(), DateTime::min);
    EXPECT_FALSE(cycle().IsActive()) << "every step taken";
    EXPECT_EQ(cycle().nextRewardIdx(), 0);
}

TEST_F(XPromoScreensTest, TheSiblingsLogoIsUnderLogoAndThisGamesUnderPlkLogo) {
    EXPECT_EQ(XPromoRewardPreview::GetLocalizedLogoFilename(XPromoGame::PLK), "logo");
    EXPECT_EQ(XPromoRewardPreview::GetLocalizedLogoFilename(XPromoGame::GV), "");
    EXPECT_EQ(XPromoRewardPreview::GetLocalizedLogoFilename(XPromoGame::UNDEFINED), "");
}

TEST_F(XPromoScreensTest, TheSiblingsRewardsWaitForTheMenuAndAreCollectedTogether) {
    // Stands in for a link opened from the sibling game: the reward's sku travels in the
    // notification's parameters under `RewardSKU`.
    const auto deepLink = [](const std::string& sku) {
        Messenger::Broadcast<MessengerEvents::INCOMING_DEEPLINK_NOTIFICATION>(
            std::map<std::string, std::string>{{"RewardSKU", sku}});
    };
    const auto description = [](const Ptr<PopupController>& popup) { return Tid(popup, "window/body/message"); };

    // A new player meets the popup on the dragon selection.
    user().setGamesPlayed(0);
    deepLink("xpromo_incoming_gems");
    MenuInterstitialPopupsController& interstitials = *menu().interstitialPopupsController();
    interstitials.SetFlag(MenuInterstitialPopupsController::NONE, true);
    // The controller is told of the screen change directly, and the popup it opens is looked for
    // after a moment.
    interstitials.OnMenuScreenChanged(MenuScreen::PLAY, MenuScreen::DRAGON_SELECTION);
    RunFor(1.5f);
    Ptr<PopupController> popup = PopupManager::GetOpenPopup(PopupXPromoIncomingReward::PATH);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(description(popup), PopupXPromoIncomingReward::WELCOME_FTUX_TID);
    EXPECT_TRUE(Shown(popup, "window/body/reward"));
    EXPECT_EQ(popup->GetComponent<PopupXPromoIncomingReward>()->reward()->amount(), 10);

    // Both links wait; one button takes them both to the waiting rewards.
    deepLink("xpromo_3");
    // Taken after the second link has come in, so the growth by two shows that links do not reach
    // the reward stack until the button is pressed.
    const size_t waiting = user().rewardStack().size();
    popup->GetComponent<PopupXPromoIncomingReward>()->OnCollectButton();
    EXPECT_EQ(user().rewardStack().size(), waiting + 2);
    RunFor(2);
    EXPECT_FALSE(XPromoManager::instance()->IsIncomingRewardWaiting());
    EXPECT_EQ(menu().currentScreen(), MenuScreen::PENDING_REWARD);
    EXPECT_EQ(PopupManager::GetOpenPopup(PopupXPromoIncomingReward::PATH), nullptr);

    // A player who has played is welcomed plainly, unless what came is owned and replaced.
    user().setGamesPlayed(3);
    // Owned before the links arrive, so that the reward of `xpromo_4` comes as a replaced one and
    // brings the other message.
    user().petCollection()->UnlockPet("pet_25");
    for (const auto& [sku, tid] : {std::pair{"xpromo_1", PopupXPromoIncomingReward::WELCOME_TID},
                                   std::pair{"xpromo_4", PopupXPromoIncomingReward::WELCOME_ALT_TID}}) {
        deepLink(sku);
        popup = PopupManager::OpenPopupInstant(PopupXPromoIncomingReward::PATH);
        RunFor(1);
        EXPECT_EQ(description(popup), tid) << sku;
        PopupManager::Clear(false);
        // Empties what is waiting before the next round. Otherwise the reward of `xpromo_1` would
        // still be there when the popup opens for `xpromo_4`.
        XPromoManager::instance()->OnCollectAllIncomingRewards();
        RunFrames(2);
    }
}

TEST_F(XPromoScreensTest, TheSiblingsPetIsGivenOnceAndShownOnThePetsScreen) {
    const Ptr<PopupController> popup = PopupManager::OpenPopupInstant(PopupPloskfinPetReward::PATH);
    RunFor(1);
    // The popup hides the menu's canvas while it is open, and it must be back once the popup has
    // gone, as checked at the end.
    EXPECT_FALSE(menu().GetUICanvasGO()->activeSelf());
    PopupPloskfinPetReward& reward = *popup->GetComponent<PopupPloskfinPetReward>();
    EXPECT_EQ(reward.petDef()->sku(), "pet_68");
    reward.OnCollectButton();
    // A second press before the popup has closed must do no harm: the pet stays unlocked, no popup
    // is left open and the menu still arrives at the pets.
    reward.OnCollectButton();
    EXPECT_TRUE(user().petCollection()->IsPetUnlocked("pet_68"));
    RunFor(2);
    EXPECT_TRUE(PopupManager::openedPopups().empty());
    EXPECT_TRUE(menu().GetUICanvasGO()->activeSelf());
    EXPECT_EQ(menu().currentScreen(), MenuScreen::PETS);
}

}  // namespace
}  // namespace game
