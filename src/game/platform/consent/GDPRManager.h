#pragma once

#include "engine/scene/Component.h"

namespace game {

class GDPRListenerBase : public Trackable {
public:
    /// The age limit is -1 if there is none.
    virtual void onGDPRInfoReceivedFromServer(const std::string& country, int ageRestriction, bool consentRequired) {}
    virtual void onGDPRInfoResponseError(int errorCode) {}
    /// The services that depend on consent may start.
    virtual void onGDPRReceivedInfo() {}
};

/// Knows what the player's country demands in age and consent and what the player has declared, remembers both from one
/// launch to the next, and keeps the server told of the consents.
class GDPRManager : public Component {
    CLASS(GDPRManager, Component)

public:
    using GDPRListenerBase = game::GDPRListenerBase;
    enum class ENotifyConsentState { InSync, WaitingToNotifyServer, WaitingForServerResponse };

    /// For an age, an age limit or a consent that is not known. A consent is otherwise 0 or 1.
    static constexpr int UNKNOWN = -1;

    static Ptr<GDPRManager> SharedInstance();

    /// Does its work once. In offline mode it leaves `RequestCountryAndAge` to the caller.
    void Initialise(bool offlineMode);
    void RequestCountryAndAge();
    void SetDataFromLocal(std::string country, int ageRestriction, bool consentRequired, bool saveToCache);

    void AddListener(GDPRListenerBase* listener);
    void RemoveListener(GDPRListenerBase* listener);
    void ProceedWithGDPRDependantAPIs();

    /// While it is off, nothing is restricted.
    void SetGDPRFeatureEnabled(bool enabled);
    void SetUserAge(int age);
    void SetUserConsentGiven(bool tracking, bool marketing);
    void SetUserTrackingConsentGiven(bool given);
    void SetUserMarketingConsentGiven(bool given);

    /// Waits for a login too, and tries until it has worked.
    void NotifyConsentToServer(float delayInSeconds = 0.f);
    ENotifyConsentState NotifyConsentState() const { return m_notifyState; }
    static bool GetNeedsToSyncConsentWithServer();
    static bool HasConsentBeenAsked();

    const std::string& GetCachedUserCountryByIP() const { return m_country; }
    int GetCachedUserAge() const { return m_userAge; }
    int GetCachedUserTrackingConsentGiven() const { return m_trackingConsent; }
    int GetCachedUserMarketingConsentGiven() const { return m_marketingConsent; }

    bool IsAgeRestrictionRequired() const { return m_gdprEnabled && m_countryHasAgeLimit; }
    /// Whether the player is too young, or has not said.
    bool IsAgeRestrictionEnabled() const;
    int GetAgeToCheck() const { return IsAgeRestrictionRequired() ? std::max(m_ageLimit, UNKNOWN) : UNKNOWN; }
    /// A change of the limit makes this true only once.
    bool IsAgePopupNeededToBeShown();

    bool IsConsentRequired() const { return m_gdprEnabled && m_consentRequired; }
    bool IsConsentTrackingRestrictionEnabled() const { return IsConsentRequired() && m_trackingConsent != 1; }
    bool IsConsentMarketingRestrictionEnabled() const { return IsConsentRequired() && m_marketingConsent != 1; }
    /// Only while neither consent is given.
    bool IsConsentRestrictionEnabled() const;
    bool IsConsentPopupNeededToBeShown() const { return IsConsentRequired() && m_trackingConsent == UNKNOWN; }

private:
    void OnFrame() override;
    void LoadCachedValues();
    void SaveCountry() const;
    void NotifyListeners(const std::function<void(GDPRListenerBase&)>& notify);
    bool OnCountryAndAgeResponse(const std::string& body, const std::string& url, int status);
    bool OnLegalConsentNotified(const std::string& body, const std::string& url, int status);
    bool TellsPresentConsents(std::string_view url) const;

    std::vector<Ref<GDPRListenerBase>> m_listeners;
    bool m_initialised = false;
    bool m_offlineMode = false;
    bool m_gdprEnabled = true;

    std::string m_country = "Unknown";
    int m_ageLimit = UNKNOWN;
    bool m_countryHasAgeLimit = false;
    bool m_ageLimitChanged = false;
    bool m_consentRequired = false;

    int m_userAge = UNKNOWN;
    int m_trackingConsent = UNKNOWN;
    int m_marketingConsent = UNKNOWN;

    ENotifyConsentState m_notifyState = ENotifyConsentState::InSync;
    double m_notifyAt = 0;
};

}  // namespace game
