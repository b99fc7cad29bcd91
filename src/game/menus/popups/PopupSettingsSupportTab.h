#pragma once

namespace game {

class Localizer;

/// The settings' support tab: the game's version and the player's ids, the credits, the privacy settings and legal
/// texts, a mail to the makers and the support tickets. This edition takes it out of the tabs.
class PopupSettingsSupportTab : public Component {
    CLASS(PopupSettingsSupportTab, Component)

public:
    /// The user id and the services' profile id, each "-" when empty; empty when both are.
    static std::string IdLine(const std::string& userId, const std::string& profileId);

    void OnCreditsButton();
    void OnPrivacySettingsButton();
    void OnPrivacyPolicyButton();
    void OnEulaButton();
    void OnTermsOfUseButton();
    void OnCommentsButton();
    void OpenCustomerSupport();

private:
    void OnCreate() override;
    void OnEnable() override;

    Ref<Localizer> m_versionText;
    Ref<Localizer> m_userIdText;
    Ref<SceneObject> m_privacySettingsGroup;
};

/// Asks the store for the player's earlier purchases and hands what they grant to the pending rewards.
class PopupSettingsRestoreIAPButton : public Component {
    CLASS(PopupSettingsRestoreIAPButton, Component)

public:
    void OnRestoreIAPButton();
    void OnRestorePurchasesCompleted(const std::string& error, const std::vector<std::string>& productIds);
    bool isLoadingPopupOpen() const { return m_isLoadingPopupOpen; }

private:
    void OnCreate() override;
    void Feedback(std::string_view tid);

    bool m_isLoadingPopupOpen = false;
};

}  // namespace game
