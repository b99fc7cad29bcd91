/*
 * Feeds a popup controller pairs of screens by hand and reads back its state flags and the popup
 * queues. A change from NONE stands for a menu reached after a run, while a change from PLAY or
 * another screen is a move inside the menu. What the controller does also depends on the profile,
 * GameVars and the live managers, so a test prepares those before the change that should react to
 * them. The badge test at the end uses no controller: it lets the scene run and watches a
 * notification follow the profile's run count and tutorial steps.
 */
#include "game/StartedGameFixture.h"
#include "game/app/GameSettings.h"
#include "game/app/InstanceManager.h"
#include "game/live/perks/WelcomeBackManager.h"
#include "game/menus/GameVars.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/info/SelectionBadges.h"
#include "game/menus/popups/DecisionPopups.h"
#include "game/menus/popups/MenuInterstitialPopupsController.h"
#include "game/meta/rewards/Reward.h"
#include "game/profile/TutorialStep.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/shop/offers/OfferPack.h"
#include "game/shop/offers/OffersManager.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/widgets/UINotification.h"

namespace game {
namespace {

using Flag = MenuInterstitialPopupsController::StateFlag;

class MenuInterstitialTest : public StartedGameFixture {
protected:
    MenuInterstitialTest() { WaitForMenu(); }

    // Called by the test and not by the fixture, because what the controller finds when it is made
    // already counts: an unlocked dragon has to be in GameVars before this call.
    Ptr<MenuInterstitialPopupsController> MakeController() {
        return Make<MenuInterstitialPopupsController>("interstitials");
    }
};

TEST_F(MenuInterstitialTest, AFreshlyUnlockedDragonSkipsOnlyTheFirstScreenChange) {
    GameVars::setUnlockedDragonSku("dragon_crocodile");
    const Ptr<MenuInterstitialPopupsController> controller = MakeController();
    // Cleared once the controller exists, so the flag checked next can only come from what it
    // picked up while being made.
    GameVars::setUnlockedDragonSku("");
    EXPECT_TRUE(controller->GetFlag(Flag::NEW_DRAGON_UNLOCKED));
    // This change uses up NEW_DRAGON_UNLOCKED and nothing else: although it comes from NONE,
    // COMING_FROM_A_RUN stays off. The same call repeated below turns it on.
    controller->OnMenuScreenChanged(MenuScreen::NONE, MenuScreen::DRAGON_SELECTION);
    EXPECT_FALSE(controller->GetFlag(Flag::NEW_DRAGON_UNLOCKED));
    EXPECT_FALSE(controller->GetFlag(Flag::COMING_FROM_A_RUN));
    controller->OnMenuScreenChanged(MenuScreen::NONE, MenuScreen::DRAGON_SELECTION);
    EXPECT_TRUE(controller->GetFlag(Flag::COMING_FROM_A_RUN));
    // Leaving a real screen turns the flag off again, so it speaks of the latest change and not of
    // the whole visit.
    controller->OnMenuScreenChanged(MenuScreen::DRAGON_SELECTION, MenuScreen::MISSIONS);
    EXPECT_FALSE(controller->GetFlag(Flag::COMING_FROM_A_RUN));
}

TEST_F(MenuInterstitialTest, TheShopIsReopenedOnlyOnTheDragonSelectionAndTheWishIsThenForgotten) {
    const Ptr<MenuInterstitialPopupsController> controller = MakeController();
    controller->SetFlag(Flag::OPEN_SHOP, true);
    // The missions are not the place for the shop, so the wish has to outlive this change.
    controller->OnMenuScreenChanged(MenuScreen::PLAY, MenuScreen::MISSIONS);
    EXPECT_TRUE(controller->GetFlag(Flag::OPEN_SHOP));
    controller->OnMenuScreenChanged(MenuScreen::MISSIONS, MenuScreen::DRAGON_SELECTION);
    EXPECT_FALSE(controller->GetFlag(Flag::OPEN_SHOP));
    controller->SetFlag(Flag::OPEN_SHOP, true);
    // Setting NONE clears OPEN_SHOP, which was raised just above, and NONE itself then reads as
    // set.
    controller->SetFlag(Flag::NONE, true);
    EXPECT_FALSE(controller->GetFlag(Flag::OPEN_SHOP));
    EXPECT_TRUE(controller->GetFlag(Flag::NONE));
}

TEST_F(MenuInterstitialTest, TheGoldenFragmentsConversionHoldsBackTheWelcomeBackUntilTheNextVisit) {
    UserProfile& user = *UsersManager::currentUser();
    user.SetCurrency(Currency::GOLDEN_FRAGMENTS, 5, 0);
    // Five fragments make the conversion due. Without this check a missing popup could not be told
    // from a conversion that had no reason to show.
    ASSERT_TRUE(PopupGoldenFragmentConversion::Check());
    const Ptr<MenuInterstitialPopupsController> controller = MakeController();
    // The opened one stays at the front of the queue until it closes.
    const auto names = [] {
        std::vector<std::string> all;
        // One popup can stand in both lists, so it is recognised by its address and named once,
        // the opened ones first.
        std::set<const PopupController*> seen;
        for (const auto& popups : {PopupManager::openedPopups(), PopupManager::queuedPopups()})
            for (const auto& popup : popups)
                if (popup && seen.insert(popup.get()).second) all.push_back(popup->object().name());
        return all;
    };
    controller->OnMenuScreenChanged(MenuScreen::PLAY, MenuScreen::DRAGON_SELECTION);
    EXPECT_THAT(names(), testing::ElementsAre("PF_PopupGoldenFragmentConversion"));
    EXPECT_TRUE(controller->GetFlag(Flag::POPUP_DISPLAYED));

    // Converted, and then a welcome back comes due in the same visit: it waits for the next one.
    user.SetCurrency(Currency::GOLDEN_FRAGMENTS, 0, 0);
    WelcomeBackManager& welcome = *WelcomeBackManager::instance();
    user.setGamesPlayed(10);
    user.SetClusterId("CLUSTER_GENERIC");
    welcome.InitFromDefinitions();
    // The run count and the cluster are set before InitFromDefinitions. If the manager were not
    // enabled, the welcome back would stay away for that reason and the checks below would prove
    // nothing.
    ASSERT_TRUE(welcome.IsEnabled());
    welcome.setIsPopupWaiting(true);
    controller->OnMenuScreenChanged(MenuScreen::MISSIONS, MenuScreen::DRAGON_SELECTION);
    EXPECT_THAT(names(), testing::ElementsAre("PF_PopupGoldenFragmentConversion"));
    // Still waiting means postponed and not lost.
    EXPECT_TRUE(welcome.isPopupWaiting());
}

// The featured offer pops up where its rules say: one for after a run only on the first screen that a run leads to; and
// while rewards wait on the stack no check runs at all.
TEST_F(MenuInterstitialTest, TheFeaturedOfferWaitsForItsPlaceAndNothingIsCheckedWhileRewardsWait) {
    UserProfile& user = *UsersManager::currentUser();
    user.setGamesPlayed(GameSettings::ENABLE_OFFERS_POPUPS_AT_RUN());
    RunFor(1.5);
    const Shared<OfferPack> featured = OffersManager::featuredOffer();
    ASSERT_TRUE(featured);
    // The pack has to accept the place after a run and refuse the plain one, or the two kinds of
    // change below could not be told apart.
    ASSERT_TRUE(featured->CanShowPopup(OfferWhereToShow::DRAGON_SELECTION_AFTER_RUN));
    ASSERT_FALSE(featured->CanShowPopup(OfferWhereToShow::DRAGON_SELECTION));
    const Ptr<MenuInterstitialPopupsController> controller = MakeController();
    // A popup that stands in both lists counts twice here, so the sum is only ever compared with
    // zero.
    const auto queued = [] { return PopupManager::openedPopups().size() + PopupManager::queuedPopups().size(); };

    controller->OnMenuScreenChanged(MenuScreen::PLAY, MenuScreen::DRAGON_SELECTION);
    EXPECT_EQ(queued(), 0u) << "not after a run";
    EXPECT_FALSE(controller->GetFlag(Flag::POPUP_DISPLAYED));

    // With a reward on the stack even a change from NONE stops before the flags: COMING_FROM_A_RUN
    // keeps the false that the change from PLAY left.
    user.PushReward(Metagame::Reward::CreateTypeSoftCurrency(100, EEconomyGroup::UNKNOWN));
    controller->OnMenuScreenChanged(MenuScreen::NONE, MenuScreen::DRAGON_SELECTION);
    EXPECT_EQ(queued(), 0u);
    EXPECT_FALSE(controller->GetFlag(Flag::COMING_FROM_A_RUN)) << "the flags keep their values";
    // With the reward gone, the very same change goes through below and brings the offer.
    user.PopReward();

    controller->OnMenuScreenChanged(MenuScreen::NONE, MenuScreen::DRAGON_SELECTION);
    EXPECT_TRUE(controller->GetFlag(Flag::COMING_FROM_A_RUN));
    EXPECT_GT(queued(), 0u);
    EXPECT_TRUE(controller->GetFlag(Flag::POPUP_DISPLAYED));
}

// The other tests make their own controller and would not notice if the scene had none.
TEST_F(MenuInterstitialTest, TheMenuSceneHasTheController) {
    EXPECT_TRUE(InstanceManager::menuSceneController()->interstitialPopupsController());
}

class SelectionBadgesTest : public StartedGameFixture {
protected:
    SelectionBadgesTest() {
        WaitForMenu();
        m_profile = UsersManager::currentUser().get();
    }

    // Borrowed from UsersManager once the menu is up, not owned.
    UserProfile* m_profile = nullptr;
};

TEST_F(SelectionBadgesTest, TheCustomizeBadgeShowsOnlyAtTheRunsThatOpenSomethingUp) {
    m_profile->SetTutorialStepCompleted(TutorialStep::SECOND_RUN);
    // Marked as completed beforehand, so that finding it open again later shows that the badge
    // reopened it.
    m_profile->SetTutorialStepCompleted(TutorialStep::CUSTOMIZE_BUTTON_NEW);
    m_profile->setGamesPlayed(GameSettings::ENABLE_PETS_AT_RUN());
    // The notification and the badge that drives it sit on the same object.
    const Ptr<SceneObject> holder = MakeTemplate(
                                        "{'rect': {'size': 100}, 'components': {'UINotification': {}, "
                                        "'MenuDragonCustomizeUINotification': {'notification': '.'}}}")
                                        .Instantiate();
    const Ptr<UINotification> notification = holder->GetComponent<UINotification>();
    const Ptr<MenuDragonCustomizeUINotification> badge = holder->GetComponent<MenuDragonCustomizeUINotification>();
    RunFor(1);
    EXPECT_TRUE(notification->visible());
    EXPECT_FALSE(m_profile->IsTutorialStepCompleted(TutorialStep::CUSTOMIZE_BUTTON_NEW));
    // Unfolding the customize button clears it.
    m_profile->SetTutorialStepCompleted(TutorialStep::CUSTOMIZE_BUTTON_NEW);
    RunFor(1);
    EXPECT_FALSE(notification->visible());
    // One run past the pets is no longer a run that opens something up, so even a refresh by hand
    // must leave the notification hidden.
    m_profile->setGamesPlayed(GameSettings::ENABLE_PETS_AT_RUN() + 1);
    badge->Refresh();
    RunFor(1);
    EXPECT_FALSE(notification->visible());
}

}  // namespace
}  // namespace game
