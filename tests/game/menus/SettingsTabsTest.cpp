/*
 * Checks which page of the settings popup is shown, how the save and support tabs present an
 * account, and how the restore purchases button answers each outcome. The tab tests load the
 * popup, choose a tab and then open it, or open it plainly for the default. The restore tests play
 * the store themselves: they tap the button, wait for the loading popup and then hand StoreManager
 * a JSON event in place of the platform's reply. What they compare is the feedback text, the open
 * popups, the current menu screen and the gem balance.
 */
#include "engine/device/Device.h"
#include "engine/text/Text.h"
#include "game/app/InstanceManager.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/content/LocalizationManager.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/menus/popups/PopupSettings.h"
#include "game/menus/popups/PopupSettingsSaveTab.h"
#include "game/menus/popups/PopupSettingsSupportTab.h"
#include "game/menus/rewards/PendingRewardScreen.h"
#include "game/profile/SaveFixture.h"
#include "game/shop/RemoveAdsFeature.h"
#include "game/shop/store/StoreManager.h"
#include "game/ui/text/UIFeedbackText.h"

namespace game {
namespace {

class SettingsTabs : public SaveFixture {
protected:
    // Asks for activity in the whole hierarchy, so a page under an inactive parent does not count
    // as shown. A page that cannot be found gives false as well.
    static bool Shows(const PopupSettings& settings, std::string_view tab) {
        const Ptr<SceneObject> page = settings.object().FindDescendant(tab);
        return page && page->activeInHierarchy();
    }
};

TEST_F(SettingsTabs, TheSaveTabOpensItselfAndTheSupportTabCannotBeReached) {
    const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupSettings::PATH);
    PopupSettings& settings = *popup->GetComponent<PopupSettings>();
    // The tab is set between loading and opening, so the popup must keep the choice and not fall
    // back to its default page.
    settings.SetActiveTab(PopupSettings::Tab::SAVE);
    popup->Open();
    RunFor(1);
    EXPECT_TRUE(Shows(settings, "save"));
    EXPECT_FALSE(Shows(settings, "tips"));
    // This edition's rows give way to the China cloud save's group.
    EXPECT_FALSE(settings.object().FindDescendant("Social")->activeSelf());
    EXPECT_FALSE(settings.object().FindDescendant("OtherRoot")->activeSelf());

    // The save page is showing at this point, so landing on the options is a real switch and not
    // the tab simply staying where it was.
    settings.SetActiveTab(PopupSettings::Tab::SUPPORT);
    RunFor(1);
    EXPECT_TRUE(Shows(settings, "options"));
    EXPECT_FALSE(Shows(settings, "support"));
    // Tips can be reached while the popup is open, which shows that the support request was turned
    // away for its tab and not for its timing.
    settings.SetActiveTab(PopupSettings::Tab::TIPS);
    RunFor(1);
    EXPECT_TRUE(Shows(settings, "tips"));
}

TEST_F(SettingsTabs, OpenedPlainlyItShowsTheOptions) {
    const Ptr<PopupController> popup = PopupManager::OpenPopupInstant(PopupSettings::PATH);
    RunFor(1);
    const PopupSettings& settings = *popup->GetComponent<PopupSettings>();
    EXPECT_TRUE(Shows(settings, "options"));
    EXPECT_FALSE(Shows(settings, "save") || Shows(settings, "support") || Shows(settings, "tips"));
}

TEST_F(SettingsTabs, TheIdLineShowsADashForAMissingIdAndNothingWithoutBoth) {
    // Two missing ids give an empty line instead of "- / -"; with just one missing, its place
    // keeps the dash, so the order still tells which id is which.
    EXPECT_EQ(PopupSettingsSupportTab::IdLine("", ""), "");
    EXPECT_EQ(PopupSettingsSupportTab::IdLine("u1", ""), "u1 / -");
    EXPECT_EQ(PopupSettingsSupportTab::IdLine("", "p2"), "- / p2");
}

TEST_F(SettingsTabs, AnExpiredLoginShowsAsPreviouslyLoggedIn) {
    // The profile says logged in although the test performs no login. It is set before the popup
    // loads, so the tab finds it when it first reads its state.
    user().SocialState = ESocialState::LoggedIn;
    const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupSettings::PATH);
    PopupSettings& settings = *popup->GetComponent<PopupSettings>();
    settings.SetActiveTab(PopupSettings::Tab::SAVE);
    popup->Open();
    RunFor(1);
    const Ptr<PopupSettingsSaveTab> save =
        settings.object().FindDescendant("save")->GetComponent<PopupSettingsSaveTab>();
    EXPECT_EQ(save->modelState(), PopupSettingsSaveTab::EState::PreviouslyLoggedIn);
    EXPECT_FALSE(save->Model_SocialIsLoggedIn());
    EXPECT_TRUE(save->shown());
}

/// The restore button, shown as a channel that enables restoring would show it, on the settings popup.
class RestorePurchases : public SettingsTabs {
protected:
    RestorePurchases() {
        m_popup = PopupManager::OpenPopupInstant(PopupSettings::PATH);
        RunFor(1);
        // The lookup is told to include inactive objects, since the button is switched on only on
        // the next line.
        m_button = m_popup->object().GetComponentInChildren<PopupSettingsRestoreIAPButton>(true);
        m_button->object().SetActive(true);
    }
    // Reachability and the ad flag outlive the fixture. Resetting them here and not at the end of
    // a test covers a failed ASSERT, which leaves the test body early.
    ~RestorePurchases() override {
        Device::SetReachability(Reachability::LocalArea);
        PlatformChannelSDKManager::isNeedAD = true;
    }

    // Gives an empty string when no feedback is under the button. The text is there only for a
    // while, so it has to be read soon after the event that caused it.
    std::string Feedback() const {
        const Ptr<SceneObject> text = m_button->object().FindDescendant(UIFeedbackText::DEFAULT_NAME);
        return text ? text->GetComponentInChildren<Text>(true)->text() : std::string();
    }
    static std::string Localized(std::string_view tid) { return LocalizationManager::SharedInstance()->Localize(tid); }
    /// Taps the button and waits for the store to be asked.
    void StartRestore() {
        // Returns void because ASSERT macros need that. The loop steps single frames and stops as
        // soon as the loading popup opens, or after 300 frames, when the assertion fails.
        m_button->OnRestoreIAPButton();
        for (int frame = 0; frame < 300 && !m_button->isLoadingPopupOpen(); ++frame) RunFrames(1);
        ASSERT_TRUE(m_button->isLoadingPopupOpen());
        ASSERT_TRUE(PersistenceFacade::Popups_IsLoadingPopupOpen());
    }
    /// The store's answer ends the wait at once, and the loading popup closes. The feedback it gave, which floats
    /// away in time.
    std::string StoreSays(std::string_view event) {
        // Needs StartRestore first, so that a wait is there to end. The feedback is copied before
        // the two seconds run, as it may have floated away by then.
        StoreManager::SharedInstance()->onNativeEventStore(std::string(event));
        EXPECT_FALSE(m_button->isLoadingPopupOpen());
        std::string feedback = Feedback();
        RunFor(2);
        EXPECT_FALSE(PersistenceFacade::Popups_IsLoadingPopupOpen());
        return feedback;
    }

    Ptr<PopupController> m_popup;
    Ptr<PopupSettingsRestoreIAPButton> m_button;
};

TEST_F(RestorePurchases, WithRemoveAdsActiveItSaysSoAndNeverAsksTheServer) {
    // A channel that shows no ads is what makes remove-ads active.
    PlatformChannelSDKManager::isNeedAD = false;
    ASSERT_TRUE(user().removeAds()->IsActive());
    // Were the server asked first, its missing connection would answer instead.
    Device::SetReachability(Reachability::None);
    m_button->OnRestoreIAPButton();
    EXPECT_EQ(Feedback(), Localized("TID_PURCHASES_ALREADY_RESTORED"));
    // The connection is back before time passes, so being offline cannot be the reason that no
    // loading popup appears.
    Device::SetReachability(Reachability::LocalArea);
    RunFor(1);
    EXPECT_FALSE(m_button->isLoadingPopupOpen());
    EXPECT_FALSE(PersistenceFacade::Popups_IsLoadingPopupOpen());
}

TEST_F(RestorePurchases, WithoutAConnectionItSaysSoAndTheStoreIsNotAsked) {
    Device::SetReachability(Reachability::None);
    m_button->OnRestoreIAPButton();
    RunFor(1);
    EXPECT_EQ(Feedback(), Localized("TID_GEN_NO_CONNECTION"));
    EXPECT_FALSE(m_button->isLoadingPopupOpen());
    EXPECT_FALSE(PersistenceFacade::Popups_IsLoadingPopupOpen());
}

TEST_F(RestorePurchases, AStoreErrorOpensTheStoreErrorPopup) {
    StartRestore();
    StoreSays(R"({"EVENT_NAME": "StoreRestorePurchasesFailed", "EVENT_PARAMS": {"error": "denied"}})");
    // StoreSays has already seen the loading popup close, so the popup on top is the one the error
    // opened.
    EXPECT_EQ(TopPopup().config().TitleTid, "TID_ERROR_STORE_CONNECTION_NAME");
}

TEST_F(RestorePurchases, ARestoreThatGrantsNothingSaysSo) {
    StartRestore();
    // An unknown product grants nothing either.
    EXPECT_EQ(StoreSays(R"({"EVENT_NAME": "StoreRestorePurchasesCompleted",
                            "EVENT_PARAMS": {"restoredPurchaseSkus": ["no.such.product"]}})"),
              Localized("TID_NOTHING_TO_RESTORE"));
    // The settings stay open after an empty restore, whereas one that grants something closes them
    // too.
    EXPECT_TRUE(m_popup->isOpen());
}

TEST_F(RestorePurchases, ARestoreThatGrantsClosesEveryPopupAndOpensThePendingRewards) {
    // Read before the restore, since the check is on the difference: a balance of 100 must end at
    // 160.
    const int64_t gems = user().pc();
    StartRestore();
    StoreSays(R"({"EVENT_NAME": "StoreRestorePurchasesCompleted",
                  "EVENT_PARAMS": {"restoredPurchaseSkus": ["com.tesvor.gv.gem1"]}})");
    // The two seconds run inside StoreSays give the flow time to close the popups and change
    // screen before these checks.
    EXPECT_TRUE(PopupManager::openedPopups().empty());
    EXPECT_EQ(InstanceManager::menuSceneController()->currentScreen(), MenuScreen::PENDING_REWARD);
    // Without its intro, the flow shows the gems at once and grants them as it does.
    const ScreenData* screen =
        InstanceManager::menuSceneController()->transitionManager()->GetScreenData(MenuScreen::PENDING_REWARD);
    EXPECT_EQ(screen->ui->GetComponent<PendingRewardScreen>()->step(), PendingRewardScreen::Step::REWARD);
    EXPECT_EQ(user().pc(), gems + 60);
}

}  // namespace
}  // namespace game
