/*
 * Keeps the tab's login state, its view references and the flags for work in progress. Button
 * handlers start the work; the refresh methods turn its result into visible rows. OnShow and
 * OnHide must come in pairs, because they bracket the time in which login events are heard.
 */
#pragma once

namespace engine {
class Button;
}

namespace game {

class Localizer;
class PopupController;
class UISocialSetup;

/// The settings' save tab: the social login for cloud saves, a forced sync, and the platform's game service with its
/// achievements. In this edition its rows are put away for the China cloud save's own group.
class PopupSettingsSaveTab : public Component {
    CLASS(PopupSettingsSaveTab, Component)

public:
    static constexpr std::string_view TID_LOADING = "TID_GEN_LOADING";
    static constexpr std::string_view TID_LOGIN_ERROR = "TID_GOOGLE_PLAY_AUTH_ERROR";
    static constexpr std::string_view CN_CLOUD_SAVE_GROUP = "CN/Prefabs/CloudSave/CNCloudSaveGroup";

    // None lasts only until the first Model_Refresh, which picks one of the other four.
    // PreviouslyLoggedIn means that the profile remembers a login the platform no longer holds.
    enum class EState { None, NeverLoggedIn, PreviouslyLoggedIn, LoggedIn, LoggedInAndIncentivised };

    bool shown() const { return m_shown; }
    bool isLoadingPopupOpen() const { return m_isLoadingPopupOpen; }
    bool resyncIsRunning() const { return m_resyncIsRunning; }
    EState modelState() const { return m_modelState; }

    void OnShow();
    void OnHide();
    void Social_OnLoginButton_Facebook();
    void Social_OnLoginButton_Weibo();
    void Social_OnLoginButton_Apple();
    void Social_Logout();
    void Resync_OnCloudSaveSync();
    void OnGooglePlayLogIn();
    void OnGooglePlayLogOut();
    void OnGooglePlayAchievements();

    // Covers the social rows and the sync button; the game service's buttons need
    // RefreshGooglePlayView.
    void RefreshView();
    void RefreshGooglePlayView();
    bool Model_SocialIsLoggedIn() const;

private:
    void OnCreate() override;
    void OnEnable() override { RefreshView(); }
    void OnDestroy() override;

    void Model_Refresh();
    void Social_Refresh();
    void Resync_Refresh();
    void Social_OnLoginButton(int platform);
    void OpenLoadingPopup();
    void CloseLoadingPopup();
    void Feedback(std::string_view tid);
    void OnAuthCancelled() { RefreshGooglePlayView(); }
    void OnAuthFailed();
    void OnStateUpdate() { RefreshGooglePlayView(); }
    void OnSocialLogged(bool logged);
    static bool PlatformLoginHolds();

    Ref<SceneObject> m_googlePlayGroup;
    Ref<SceneObject> m_googlePlayLoginButton;
    Ref<SceneObject> m_googlePlayLogoutButton;
    Ref<Button> m_googlePlayAchievementsButton;
    Ref<SceneObject> m_gameCenterGroup;
    // Set only while a game service login is awaited; the next RefreshGooglePlayView closes and
    // clears it.
    Ref<PopupController> m_loadingPopupController;
    Ref<SceneObject> m_socialNotLoggedInRoot;
    Ref<SceneObject> m_socialLoggedInRoot;
    Ref<SceneObject> m_loginRewardRoot;
    Ref<Localizer> m_loginRewardtext;
    Ref<UISocialSetup> m_logoutIcon;
    Ref<Button> m_resyncButton;
    Ref<SceneObject> m_restoreIAP_IOSLayout;
    Ref<SceneObject> m_restoreIAP_AndroidLayout;
    Ref<SceneObject> m_cnCloudSaveGroup;

    // True while the Messenger listeners are registered.
    bool m_shown = false;
    // Follows the popup of the social login and the forced sync, not m_loadingPopupController.
    bool m_isLoadingPopupOpen = false;
    bool m_resyncIsRunning = false;
    EState m_modelState = EState::None;
};

}  // namespace game
