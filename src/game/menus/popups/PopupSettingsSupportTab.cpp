/*
 * Fills the support tab's version and id lines, opens its legal, consent and support pages, and
 * restores store purchases. The tab's handlers mostly hand over to a popup or a helper. Restoring
 * is a chain: connection check, store request, then OnRestorePurchasesCompleted, which turns
 * product ids into rewards on the profile and moves the menu to the pending-reward screen. The
 * flag and the loading popup are set after the check and cleared when the store answers.
 */
#include "game/menus/popups/PopupSettingsSupportTab.h"

#include "engine/ui/RectTransform.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/app/GameSettings.h"
#include "game/app/InstanceManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/framework/MiscUtils.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/menus/popups/PopupSettings.h"
#include "game/menus/rewards/PendingRewardScreen.h"
#include "game/meta/rewards/Reward.h"
#include "game/net/GameServerManager.h"
#include "game/net/GameSessionManager.h"
#include "game/net/ServerManager.h"
#include "game/platform/consent/GDPRManager.h"
#include "game/platform/consent/LegalManager.h"
#include "game/platform/native/DeviceUtilsManager.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/profile/popups/PersistenceMessages.h"
#include "game/shop/RemoveAdsFeature.h"
#include "game/shop/store/GameStoreManager.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/text/Localizer.h"
#include "game/ui/text/UIFeedbackText.h"

namespace game {
namespace {

constexpr std::string_view CREDITS = "UI/Popups/Menu/PF_PopupCredits";
constexpr std::string_view CONSENT_SETTINGS = "UI/Popups/Message/Consent/PF_PopupConsentSettings";
constexpr Vec2 FEEDBACK_POINT{0.5f, 0.5f};

// Shared by both components of this file; the text is launched on the RectTransform of the
// component passed in.
void FeedbackOn(Component& component, std::string_view tid) {
    const Ptr<RectTransform> rect = component.GetComponent<RectTransform>();
    UIFeedbackText::CreateAndLaunch(LocalizationManager::SharedInstance()->Localize(tid), FEEDBACK_POINT, rect.get());
}

}  // namespace

DESCRIBE(PopupSettingsSupportTab, m_versionText, m_userIdText, m_privacySettingsGroup, OnCreditsButton,
         OnPrivacySettingsButton, OnPrivacyPolicyButton, OnEulaButton, OnTermsOfUseButton, OnCommentsButton,
         OpenCustomerSupport)
DESCRIBE(PopupSettingsRestoreIAPButton, OnRestoreIAPButton)

std::string PopupSettingsSupportTab::IdLine(const std::string& userId, const std::string& profileId) {
    // An empty result is the sign for OnEnable to hide the line altogether.
    if (userId.empty() && profileId.empty()) return {};
    // With a user id "u1" and no profile id this gives "u1 / -", so each id keeps its place.
    return (userId.empty() ? "-" : userId) + " / " + (profileId.empty() ? "-" : profileId);
}

void PopupSettingsSupportTab::OnCreate() {
    if (m_versionText) {
        // The label's own text id serves as the pattern, with one parameter: a version printed as
        // 1.2 and a revision r5 give "1.2 (r5)".
        m_versionText->Localize(m_versionText->tid(),
                                {fmt::format("{} ({})", GameSettings::internalVersion().ToString(),
                                             ServerManager::SharedInstance()->GetRevisionVersion())});
    }
    // The privacy group shows only where consent is required; this is decided once, at creation.
    if (m_privacySettingsGroup) m_privacySettingsGroup->SetActive(GDPRManager::SharedInstance()->IsConsentRequired());
}

// Read again each time the tab is enabled, so ids that arrive after creation appear the next time
// it opens.
void PopupSettingsSupportTab::OnEnable() {
    if (!m_userIdText) return;
    const std::string line =
        IdLine(GameSessionManager::SharedInstance()->GetUID(), GVTrackingManager::Instance()->GetVXAProfileID());
    m_userIdText->object().SetActive(!line.empty());
    if (!line.empty()) m_userIdText->Localize(m_userIdText->tid(), {line});
}

void PopupSettingsSupportTab::OnCreditsButton() {
    PopupManager::OpenPopupInstant(CREDITS);
}

void PopupSettingsSupportTab::OnPrivacySettingsButton() {
    PopupManager::OpenPopupInstant(CONSENT_SETTINGS);
}

void PopupSettingsSupportTab::OnPrivacyPolicyButton() {
    IPopupConsentTermsAndConditions::OpenPrivacyPolicy();
}

void PopupSettingsSupportTab::OnEulaButton() {
    IPopupConsentTermsAndConditions::OpenEULA();
}

void PopupSettingsSupportTab::OnTermsOfUseButton() {
    IPopupConsentTermsAndConditions::OpenTOU();
}

void PopupSettingsSupportTab::OnCommentsButton() {
    MiscUtils::SendFeedbackEmail();
}

// The connection is tested first, so an offline player gets a short message in place of the popup.
void PopupSettingsSupportTab::OpenCustomerSupport() {
    if (DeviceUtilsManager::SharedInstance()->isOnline())
        PopupSettings::CS_OpenPopup();
    else
        FeedbackOn(*this, "TID_GEN_NO_CONNECTION");
}

// Restoring purchases

void PopupSettingsRestoreIAPButton::OnCreate() {
    // Where the feature is off the button's whole object is hidden.
    object().SetActive(FeatureSettingsManager::IsRestoreIAPEnabled());
}

void PopupSettingsRestoreIAPButton::Feedback(std::string_view tid) {
    FeedbackOn(*this, tid);
}

void PopupSettingsRestoreIAPButton::OnRestoreIAPButton() {
    const Ptr<UserProfile> user = UsersManager::currentUser();
    // An active ad removal is taken as proof of an earlier restore, and the store is not asked.
    if (user && user->removeAds() && user->removeAds()->IsActive()) return Feedback("TID_PURCHASES_ALREADY_RESTORED");
    GameServerManager::SharedInstance()->CheckConnection(
        [self = Ref<PopupSettingsRestoreIAPButton>(this)](const ErrorPtr& error) {
            // Both the connection check and the store may answer after the button is destroyed, so
            // each callback tests its reference before using it.
            if (!self) return;
            if (error) return self->Feedback("TID_GEN_NO_CONNECTION");
            // The loading popup opens only once the connection is confirmed; the failure path
            // above has none to close.
            self->m_isLoadingPopupOpen = true;
            PersistenceFacade::Popups_OpenLoadingPopup();
            GameStoreManager::SharedInstance()->RestorePurchases(
                [self](const std::string& failure, const std::vector<std::string>& ids) {
                    if (self) self->OnRestorePurchasesCompleted(failure, ids);
                });
        });
}

void PopupSettingsRestoreIAPButton::OnRestorePurchasesCompleted(const std::string& error,
                                                                const std::vector<std::string>& productIds) {
    // Comes before any of the exits below, so success, store error and an empty restore all close
    // the loading popup.
    m_isLoadingPopupOpen = false;
    PersistenceFacade::Popups_CloseLoadingPopup();
    if (!error.empty()) return PersistenceMessages::Popups_OpenStoreErrorConnection({});
    std::vector<RewardPtr> rewards;
    // Rewards are gathered in the order of the ids, and an id listed twice is gathered twice.
    for (const std::string& id : productIds) {
        const std::vector<RewardPtr> granted = Metagame::Reward::GetRewardsFromIAP(id);
        rewards.insert(rewards.end(), granted.begin(), granted.end());
    }
    const Ptr<UserProfile> user = UsersManager::currentUser();
    // Without a user nothing is pushed and the result counts as nothing to restore, just as with
    // an empty list.
    const int pushed = user ? user->PushRewards(rewards) : 0;
    if (pushed < 1) return Feedback("TID_NOTHING_TO_RESTORE");
    // Clears the popups before the menu changes screen. The code after this uses locals only, so
    // it does not depend on this component outliving its popup.
    PopupManager::Clear(true);
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    const Ptr<MenuTransitionManager> transitions = menu ? menu->transitionManager() : nullptr;
    const ScreenData* screen = transitions ? transitions->GetScreenData(MenuScreen::PENDING_REWARD) : nullptr;
    // The flow is started before the screen change below. If the screen has no such component the
    // menu still goes there.
    if (screen && screen->ui)
        if (const Ptr<PendingRewardScreen> pending = screen->ui->GetComponent<PendingRewardScreen>())
            pending->StartFlow(false);
    if (menu) menu->GoToScreen(MenuScreen::PENDING_REWARD);
}

}  // namespace game
