#pragma once

#include "game/platform/consent/IPopupConsentGDPR.h"

namespace engine {
class Button;
class Slider;
class Text;
}  // namespace engine

namespace game {

/// The privacy settings. Accepting a change logs the player out and starts the game afresh.
class PopupConsentSettings : public IPopupConsentGDPR {
    CLASS(PopupConsentSettings, IPopupConsentGDPR)

public:
    static constexpr std::string_view PATH = "UI/Popups/Message/Consent/PF_PopupConsentSettings";

    void Init(int playerAge, bool trackingConsented, bool adsConsented) override;
    void OnAccept();
    void OnCancel() { Close(); }

private:
    void OnOpenPreAnimation() override;

    Ref<SceneObject> m_consentGroup;
    Ref<SceneObject> m_acceptButton;

    bool m_initialTrackingConsent = true;
    bool m_initialAdsConsent = true;
};

/// Explains the two consents, and holds the player's choice for whoever opened it.
class PopupConsentMoreInfo : public IPopupConsentGDPR {
    CLASS(PopupConsentMoreInfo, IPopupConsentGDPR)

public:
    static constexpr std::string_view PATH = "UI/Popups/Message/Consent/PF_PopupConsentMoreInfo";
};

/// The terms, for a first run. Call `Init` before opening it.
class PopupConsentLoading : public IPopupConsentGDPR {
    CLASS(PopupConsentLoading, IPopupConsentGDPR)

public:
    static constexpr std::string_view PATH = "UI/Popups/Message/Consent/PF_PopupConsentLoading";
    static constexpr std::string_view VERSION_PREFS_KEY = "LegalVersionAgreed";
    static constexpr int LEGAL_VERSION = 1;

    using IPopupConsentGDPR::Init;
    virtual void Init() { TrackDisplay(false); }
    virtual void OnAccept();

protected:
    virtual void OnAcceptTracking();
};

/// The same, where the law also wants the player's age, consent, or both.
class PopupConsentLoadingCoppaGdpr : public PopupConsentLoading {
    CLASS(PopupConsentLoadingCoppaGdpr, PopupConsentLoading)

public:
    static constexpr std::string_view PATH_COPPA_GDPR = "UI/Popups/Message/Consent/PF_PopupConsentLoadingCoppaGdpr";

    using PopupConsentLoading::Init;
    void Init() override;
    void OnAccept() override;
    void OnAgeChanged(float age);
    void OnMoreInfo();

private:
    void OnAcceptTracking() override;
    void ShowAge();
    bool isOfAge() const;

    Ref<Button> m_acceptButton;
    Ref<Slider> m_ageSlider;
    Ref<Text> m_ageText;
    Ref<SceneObject> m_ageHighlight;
    Ref<SceneObject> m_ageGroup;
    Ref<SceneObject> m_foldedConsentGroup;
    Ref<SceneObject> m_expandedConsentGroup;

    int m_ageValue = -1;
    bool m_ageEnabled = true;
    bool m_consentEnabled = true;
};

}  // namespace game
