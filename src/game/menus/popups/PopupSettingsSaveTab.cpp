/*
 * Works out the player's login state from the profile and the social platform, then shows rows and
 * buttons to match. Model_Refresh stores that state in m_modelState, which the reward offer, the
 * sync button and the logout guard read, so RefreshView calls it before the two view steps. Social
 * logins and forced syncs open a shared loading popup and end in a callback that closes it and
 * refreshes. The platform's game service runs apart from this: its outcome arrives as Messenger
 * events, heard only between OnShow and OnHide.
 */
#include "game/menus/popups/PopupSettingsSaveTab.h"

#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "game/app/ApplicationManager.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/time/RoutineRunner.h"
#include "game/platform/native/DeviceUtilsManager.h"
#include "game/platform/services/GameCenterManager.h"
#include "game/platform/social/SocialPlatformManager.h"
#include "game/platform/social/UISocialSetup.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/profile/cloud/PersistenceCloudDriver.h"
#include "game/profile/popups/PersistenceMessages.h"
#include "game/ui/popups/IPopupMessage.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/text/Localizer.h"
#include "game/ui/text/UIFeedbackText.h"

namespace game {
namespace {

constexpr float ACHIEVEMENTS_DELAY = 0.15f;  // real seconds
constexpr Vec2 FEEDBACK_POINT{0.5f, 0.5f};

// Takes an empty reference without complaint, so callers can switch rows that a layout lacks.
void Show(const Ref<SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

// m_loadingPopupController and m_cnCloudSaveGroup are not listed here; the code below assigns both
// at run time.
DESCRIBE(PopupSettingsSaveTab, m_googlePlayGroup, m_googlePlayLoginButton, m_googlePlayLogoutButton,
         m_googlePlayAchievementsButton, m_gameCenterGroup, m_socialNotLoggedInRoot, m_socialLoggedInRoot,
         m_loginRewardRoot, m_loginRewardtext, m_logoutIcon, m_resyncButton, m_restoreIAP_IOSLayout,
         m_restoreIAP_AndroidLayout, OnShow, OnHide, Social_OnLoginButton_Facebook, Social_OnLoginButton_Weibo,
         Social_OnLoginButton_Apple, Social_Logout, Resync_OnCloudSaveSync, OnGooglePlayLogIn, OnGooglePlayLogOut,
         OnGooglePlayAchievements)

void PopupSettingsSaveTab::OnCreate() {
    Model_Refresh();
    // The social rows start as logged out whatever Model_Refresh found. RefreshView, run from
    // OnEnable, then sets them by the real login.
    Show(m_socialNotLoggedInRoot, true);
    Show(m_socialLoggedInRoot, false);
    Show(m_loginRewardRoot, false);
    m_resyncIsRunning = false;
    // The Android variants are chosen here once; no other method of this class switches these four
    // objects again.
    Show(m_restoreIAP_IOSLayout, false);
    Show(m_restoreIAP_AndroidLayout, true);
    Show(m_googlePlayGroup, true);
    Show(m_gameCenterGroup, false);
    m_shown = false;

    // This edition keeps the cloud save in a group of its own in place of these rows.
    for (const std::string_view name : {"Social", "GooglePlay&GameCenter", "OtherRoot"}) {
        // A name that is not found is passed over, so the tab still works with a layout that lacks
        // one of the rows.
        if (const Ptr<SceneObject> row = object().FindDescendant(name)) row->SetActive(false);
    }
    // Without a "Layout" object the template is not even loaded, and m_cnCloudSaveGroup stays
    // empty.
    const Ptr<SceneObject> layout = object().FindDescendant("Layout");
    if (const Ptr<SceneObject> group = layout ? Resources::LoadTemplate(CN_CLOUD_SAVE_GROUP) : nullptr)
        m_cnCloudSaveGroup = group->Instantiate(layout.get(), Keep::Local).get();
}

// The listeners are bound to this object, so a tab destroyed while showing must unregister them
// first, or the next login event would call into a dead object.
void PopupSettingsSaveTab::OnDestroy() {
    if (m_shown) OnHide();
}

// Tells whether the player is logged in by choice: a login that the platform reports as implicit
// counts as none.
bool PopupSettingsSaveTab::PlatformLoginHolds() {
    const SocialPlatformManager& social = *SocialPlatformManager::SharedInstance();
    return social.CurrentPlatform_IsLoggedIn() && !social.CurrentPlatform_IsImplicit();
}

// Combines what the profile remembers with what the platform says now. A profile marked LoggedIn
// gives LoggedIn while the platform login holds and PreviouslyLoggedIn once it has lapsed.
void PopupSettingsSaveTab::Model_Refresh() {
    const Ptr<UserProfile> user = UsersManager::currentUser();
    // With no user there is nothing to remember, which counts as never having logged in.
    if (!user) {
        m_modelState = EState::NeverLoggedIn;
        return;
    }
    const bool holds = PlatformLoginHolds();
    switch (user->SocialState) {
        case ESocialState::LoggedInAndIncentivised:
            // A lapsed login ends in PreviouslyLoggedIn whether or not it was rewarded, and that
            // state keeps Social_Refresh from offering the login reward again.
            m_modelState = holds ? EState::LoggedInAndIncentivised : EState::PreviouslyLoggedIn;
            break;
        case ESocialState::LoggedIn: m_modelState = holds ? EState::LoggedIn : EState::PreviouslyLoggedIn; break;
        default: m_modelState = EState::NeverLoggedIn; break;
    }
}

// The stored state may date from an earlier refresh, so the platform is asked again before the
// answer is yes.
bool PopupSettingsSaveTab::Model_SocialIsLoggedIn() const {
    return (m_modelState == EState::LoggedIn || m_modelState == EState::LoggedInAndIncentivised) &&
           PlatformLoginHolds();
}

void PopupSettingsSaveTab::RefreshView() {
    // Must come first: the two steps after it read m_modelState and would otherwise show the state
    // of the previous refresh.
    Model_Refresh();
    Social_Refresh();
    Resync_Refresh();
}

// The two login rows exclude each other and follow the platform directly, so an implicit login
// shows the logged-out row.
void PopupSettingsSaveTab::Social_Refresh() {
    const bool holds = PlatformLoginHolds();
    Show(m_socialNotLoggedInRoot, !holds);
    Show(m_socialLoggedInRoot, holds);
    if (m_logoutIcon) m_logoutIcon->Refresh();
    // Only a player who has never logged in sees the reward, and only while the feature is
    // enabled. Logging out does not bring it back, since the profile then leads to
    // PreviouslyLoggedIn as long as it keeps its social state.
    const bool offerReward =
        m_modelState == EState::NeverLoggedIn && FeatureSettingsManager::IsIncentivisedLoginEnabled();
    Show(m_loginRewardRoot, offerReward);
    if (offerReward && m_loginRewardtext) {
        m_loginRewardtext->object().SetActive(true);
        PersistenceFacade::Texts_LocalizeIncentivizedSocial(*m_loginRewardtext);
    }
}

// A forced sync needs both the cloud save enabled and an explicit social login; with either one
// lacking the button cannot be pressed.
void PopupSettingsSaveTab::Resync_Refresh() {
    if (m_resyncButton)
        m_resyncButton->setInteractable(PersistenceFacade::instance()->IsCloudSaveEnabled() &&
                                        Model_SocialIsLoggedIn());
}

// Used by the social login and the forced sync. The game service's login holds a popup of its own
// in m_loadingPopupController, so the two must not be closed in each other's place.
void PopupSettingsSaveTab::OpenLoadingPopup() {
    m_isLoadingPopupOpen = true;
    PersistenceFacade::Popups_OpenLoadingPopup();
}

void PopupSettingsSaveTab::CloseLoadingPopup() {
    m_isLoadingPopupOpen = false;
    PersistenceFacade::Popups_CloseLoadingPopup();
}

// The button handlers take no argument, so each platform has one that passes its id on to
// Social_OnLoginButton.
void PopupSettingsSaveTab::Social_OnLoginButton_Facebook() {
    Social_OnLoginButton(static_cast<int>(ESocialPlatform::Facebook));
}

void PopupSettingsSaveTab::Social_OnLoginButton_Weibo() {
    Social_OnLoginButton(static_cast<int>(ESocialPlatform::Weibo));
}

void PopupSettingsSaveTab::Social_OnLoginButton_Apple() {
    Social_OnLoginButton(static_cast<int>(ESocialPlatform::SIWA));
}

// Login and first sync are one request in Full mode, while Resync_OnCloudSaveSync asks for Lite on
// the platform already in use.
void PopupSettingsSaveTab::Social_OnLoginButton(int platform) {
    OpenLoadingPopup();
    PersistenceFacade::instance()->Sync_FromSettings(static_cast<ESocialPlatform>(platform), ESyncMode::Full,
                                                     [self = Ref<PopupSettingsSaveTab>(this)] {
                                                         // The tab may be destroyed before the sync ends; the
                                                         // reference is then empty and no member may be
                                                         // touched.
                                                         if (!self) return;
                                                         self->CloseLoadingPopup();
                                                         self->RefreshView();
                                                     });
}

// Asks first: the logout itself happens in the confirming callback, and the warning is told
// whether the cloud save is enabled.
void PopupSettingsSaveTab::Social_Logout() {
    if (!Model_SocialIsLoggedIn()) return;
    PersistenceMessages::Popups_OpenLogoutWarning(
        PersistenceFacade::instance()->IsCloudSaveEnabled(),
        [self = Ref<PopupSettingsSaveTab>(this)] {
            // The logout goes ahead even if the tab has gone meanwhile; only the refresh after it
            // needs the tab.
            if (const Ptr<PersistenceCloudDriver> cloud = PersistenceFacade::instance()->CloudDriver()) cloud->Logout();
            if (self) self->RefreshView();
        },
        {});
}

void PopupSettingsSaveTab::Resync_OnCloudSaveSync() {
    // Further presses are dropped until the running sync has called back.
    if (m_resyncIsRunning) return;
    OpenLoadingPopup();
    // Set before the sync starts. Were it set afterwards, a callback that came at once would clear
    // it too early and leave the button's handler blocked.
    m_resyncIsRunning = true;
    PersistenceFacade::instance()->Sync_FromSettings(SocialPlatformManager::SharedInstance()->CurrentPlatform_GetId(),
                                                     ESyncMode::Lite, [self = Ref<PopupSettingsSaveTab>(this)] {
                                                         if (!self) return;
                                                         self->CloseLoadingPopup();
                                                         self->m_resyncIsRunning = false;
                                                         self->RefreshView();
                                                     });
}

// The platform's game service

void PopupSettingsSaveTab::RefreshGooglePlayView() {
    // The cancelled, failed and updated events all lead here, so this is where the popup opened by
    // OnGooglePlayLogIn is closed. The reference is cleared so that a later refresh does not close
    // it twice.
    if (m_loadingPopupController) {
        m_loadingPopupController->Close(true);
        m_loadingPopupController = {};
    }
    const bool authenticated = ApplicationManager::GameCenter_IsAuthenticated();
    Show(m_googlePlayLoginButton, !authenticated);
    Show(m_googlePlayLogoutButton, authenticated);
    if (m_googlePlayAchievementsButton) m_googlePlayAchievementsButton->setInteractable(authenticated);
}

void PopupSettingsSaveTab::Feedback(std::string_view tid) {
    const Ptr<RectTransform> rect = GetComponent<RectTransform>();
    UIFeedbackText::CreateAndLaunch(LocalizationManager::SharedInstance()->Localize(tid), FEEDBACK_POINT, rect.get());
}

// Leaves early when the player is already logged in or the device is offline; the latter is told
// to the player.
void PopupSettingsSaveTab::OnGooglePlayLogIn() {
    if (ApplicationManager::GameCenter_IsAuthenticated()) return;
    if (!DeviceUtilsManager::SharedInstance()->isOnline()) return Feedback("TID_GEN_NO_CONNECTION");
    const Ptr<GameCenterManager> service = GameCenterManager::SharedInstance();
    // The state is read twice. The first read avoids a second login while one is running; the
    // second tells whether one is under way now, which decides between the loading popup and the
    // error text.
    if (!service->GetAuthenticatingState()) ApplicationManager::GameCenter_Login();
    if (service->GetAuthenticatingState())
        m_loadingPopupController = PopupManager::PopupLoading_Open().get();
    else
        Feedback(TID_LOGIN_ERROR);
}

void PopupSettingsSaveTab::OnGooglePlayLogOut() {
    if (!ApplicationManager::GameCenter_IsAuthenticated()) return;
    IPopupMessage::Config config;
    config.ShowTitle = false;
    config.MessageTid = "TID_GEN_CONFIRM_LOGOUT";
    config.ButtonMode = IPopupMessage::Config::EButtonsMode::ConfirmAndCancel;
    config.ConfirmButtonTid = "TID_GEN_YES";
    config.OnConfirm = [] {
        // Checked again because the login may have ended while the question was open. The callback
        // captures nothing, so it does not depend on the tab.
        if (ApplicationManager::GameCenter_IsAuthenticated()) ApplicationManager::GameCenter_LogOut();
    };
    config.CancelButtonTid = "TID_GEN_NO";
    config.IsButtonCloseVisible = false;
    // The close button is hidden and the back button counts as "no", so neither can lead to a
    // logout.
    config.BackButtonStrategy = IPopupMessage::Config::EBackButtonStratety::PerformCancel;
    PopupManager::PopupMessage_Open(config);
}

void PopupSettingsSaveTab::OnGooglePlayAchievements() {
    if (!ApplicationManager::GameCenter_IsAuthenticated()) return;
    // The delayed call holds no reference to the tab, which may therefore close within the 0.15
    // seconds.
    RoutineRunner::DelayedCall([] { ApplicationManager::GameCenter_ShowAchievements(); }, ACHIEVEMENTS_DELAY, true);
}

// The login events, while the tab shows

void PopupSettingsSaveTab::OnShow() {
    // A repeated call would register each listener a second time.
    if (m_shown) return;
    m_shown = true;
    // Login events that came while the tab was hidden were not heard, so the buttons are brought
    // up to date here.
    RefreshGooglePlayView();
    Messenger::AddListener<MessengerEvents::GOOGLE_PLAY_AUTH_CANCELLED>({this, &PopupSettingsSaveTab::OnAuthCancelled});
    Messenger::AddListener<MessengerEvents::GOOGLE_PLAY_AUTH_FAILED>({this, &PopupSettingsSaveTab::OnAuthFailed});
    Messenger::AddListener<MessengerEvents::GOOGLE_PLAY_STATE_UPDATE>({this, &PopupSettingsSaveTab::OnStateUpdate});
    Messenger::AddListener<MessengerEvents::SOCIAL_LOGGED>({this, &PopupSettingsSaveTab::OnSocialLogged});
}

// Must remove exactly the listeners that OnShow added. The guard makes it harmless to call again,
// as when OnDestroy follows a normal hide.
void PopupSettingsSaveTab::OnHide() {
    if (!m_shown) return;
    m_shown = false;
    Messenger::RemoveListener<MessengerEvents::GOOGLE_PLAY_AUTH_CANCELLED>(
        {this, &PopupSettingsSaveTab::OnAuthCancelled});
    Messenger::RemoveListener<MessengerEvents::GOOGLE_PLAY_AUTH_FAILED>({this, &PopupSettingsSaveTab::OnAuthFailed});
    Messenger::RemoveListener<MessengerEvents::GOOGLE_PLAY_STATE_UPDATE>({this, &PopupSettingsSaveTab::OnStateUpdate});
    Messenger::RemoveListener<MessengerEvents::SOCIAL_LOGGED>({this, &PopupSettingsSaveTab::OnSocialLogged});
}

void PopupSettingsSaveTab::OnAuthFailed() {
    // Closes the loading popup before the error text is launched.
    RefreshGooglePlayView();
    Feedback(TID_LOGIN_ERROR);
}

// The flag is not used, since RefreshView asks the platform itself. The refresh is skipped when a
// cloud driver exists and reports IsInSync.
void PopupSettingsSaveTab::OnSocialLogged(bool) {
    const Ptr<PersistenceCloudDriver> cloud = PersistenceFacade::instance()->CloudDriver();
    if (!cloud || !cloud->IsInSync()) RefreshView();
}

}  // namespace game
