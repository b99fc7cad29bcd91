#pragma once

#include "engine/scene/Component.h"

namespace engine {
class ScrollView;
class Toggle;
}  // namespace engine

namespace game {

class Localizer;

/// Base of the consent popups: two check boxes, which a player under age cannot tick, and the legal documents' buttons.
/// A popup may lack the boxes and the scroll view.
class IPopupConsentGDPR : public Component {
    CLASS(IPopupConsentGDPR, Component)

public:
    /// The popups' own memory of the boxes, beside the `GDPRManager`'s. Both count as ticked until stored.
    static constexpr std::string_view TRACKING_CONSENT_KEY = "GDPR.TrackingConsent";
    static constexpr std::string_view ADS_CONSENT_KEY = "GDPR.AdsConsent";

    struct CheckGroup {
        RECORD(CheckGroup)

        Ref<Toggle> checkbox;
        Ref<Transform> tooltipAnchor;
        bool consented = true;
    };

    virtual void Init(int playerAge, bool trackingConsented, bool adsConsented);
    bool trackingConsented() const { return m_trackingConsentGroup.consented; }
    bool adsConsented() const { return m_adsConsentGroup.consented; }

    void OnTrackingConsentChanged(bool newValue) { Change(m_trackingConsentGroup, newValue, "TID_LEGAL_MANAGE_OFF_1"); }
    void OnAdsConsentChanged(bool newValue) { Change(m_adsConsentGroup, newValue, "TID_LEGAL_MANAGE_OFF_2"); }
    void OnPrivacyPolicyButton();
    void OnEulaButton();
    void OnTermsOfUseButton();

protected:
    void OnCreate() override;
    virtual void OnOpenPreAnimation();
    void InitFromStored(int playerAge);
    void ScrollToTopAfter(float realSeconds);
    void Close();

    /// Tells analytics, and starts timing the player.
    void TrackDisplay(bool fromSettings);
    void TrackAcceptance(int age, bool tracking, bool ads) const;
    int secondsOpen() const;
    static void StoreConsents(bool tracking, bool ads);

private:
    void RefreshVisuals();
    void Change(CheckGroup& group, bool consented, std::string_view warningTid);

    CheckGroup m_trackingConsentGroup;
    CheckGroup m_adsConsentGroup;
    Ref<SceneObject> m_tooltip;
    Ref<Localizer> m_tooltipText;
    Ref<ScrollView> m_scroll;

    bool m_minAgeReached = true;
    double m_timeAtOpen = 0;
};

}  // namespace game
