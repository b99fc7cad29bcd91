/*
 * Keeps the country's rules and the player's answers in members backed by preferences, and
 * exchanges them with the server. `Initialise` loads the saved values, registers the reply
 * handlers and then sends the first request; a good reply updates, saves and is passed to the
 * listeners. Each consent that is set starts a small cycle: `NotifyConsentToServer` marks it as
 * pending, `OnFrame` sends it once a login exists, and the reply either ends the cycle or starts
 * it again. The pending mark is saved too, so an unfinished cycle goes on at the next launch.
 */
#include "game/platform/consent/GDPRManager.h"

#include "engine/base/Preferences.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "game/core/collections/ListExt.h"
#include "game/core/framework/GameContext.h"
#include "game/core/text/StringUtils.h"
#include "game/net/GameSessionManager.h"
#include "game/net/NetworkManager.h"
#include "game/net/ServerManager.h"

namespace game {
namespace {

using enum GDPRManager::ENotifyConsentState;

constexpr float NOTIFY_SERVER_RETRY_WAIT_TIME = 5.f;
constexpr std::string_view GDPR_COUNTRY_AND_AGE_ENDPOINT = "/api/gdpr/childAgeByLocation";
constexpr std::string_view GDPR_NOTIFY_LEGAL_CONSENT_ENDPOINT = "/api/privacy/set";

constexpr std::string_view KEY_ENABLED = "GDPR.FeatureEnabled";
constexpr std::string_view KEY_AGE_LIMIT = "GDPR.CountryAgeRestriction";
constexpr std::string_view KEY_CONSENT_REQUIRED = "GDPR.CountryConsentRequired";
constexpr std::string_view KEY_COUNTRY = "GDPR.UserCountry";
constexpr std::string_view KEY_AGE = "GDPR.UserAge";
constexpr std::string_view KEY_TRACKING = "GDPR.UserConsentGiven";
constexpr std::string_view KEY_MARKETING = "GDPR.UserMarketingConsentGiven";
constexpr std::string_view KEY_NEEDS_SYNC = "GDPR.UserNeedsToSyncWithServer";

void Store(std::string_view key, int value) {
    Preferences::SetInt(key, value);
    Preferences::Flush();
}

bool LoadFlag(std::string_view key, bool fallback) {
    const int stored = Preferences::GetInt(key, -1);
    // A missing value reads as -1 and, like anything else but 0 and 1, gives the fallback.
    return stored == 0 || stored == 1 ? stored : fallback;
}

}  // namespace

DESCRIBE(GDPRManager)

Ptr<GDPRManager> GDPRManager::SharedInstance() {
    static Ref<GDPRManager> s_pInstance;
    if (!s_pInstance) s_pInstance = GameContext::AddMainComponent<GDPRManager>();
    return s_pInstance;
}

void GDPRManager::Initialise(bool offlineMode) {
    // A later call returns here, and its `offlineMode` is ignored.
    if (std::exchange(m_initialised, true)) return;
    m_offlineMode = offlineMode;
    // Loaded before the request, so that a failed reply leaves the last known rules in force and a
    // new limit can be compared with the old one.
    LoadCachedValues();

    constexpr auto PLAIN = EPacketEncryption::E_ENCRYPTION_NONE;
    NetworkManager& network = *NetworkManager::SharedInstance();
    network.RegistryEndPoint(GDPR_COUNTRY_AND_AGE_ENDPOINT, PLAIN, {200, 404, 499, 500, 503},
                             {this, &GDPRManager::OnCountryAndAgeResponse});
    network.RegistryEndPoint(GDPR_NOTIFY_LEGAL_CONSENT_ENDPOINT, PLAIN, {200, 400, 404, 499, 500, 503},
                             {this, &GDPRManager::OnLegalConsentNotified});
    if (!offlineMode) RequestCountryAndAge();
    if (GetNeedsToSyncConsentWithServer()) NotifyConsentToServer();
}

void GDPRManager::LoadCachedValues() {
    m_gdprEnabled = LoadFlag(KEY_ENABLED, m_gdprEnabled);
    m_ageLimit = Preferences::GetInt(KEY_AGE_LIMIT, m_ageLimit);
    m_countryHasAgeLimit = m_ageLimit != UNKNOWN;
    m_consentRequired = LoadFlag(KEY_CONSENT_REQUIRED, m_consentRequired);
    m_country = Preferences::GetString(KEY_COUNTRY, m_country);
    m_userAge = Preferences::GetInt(KEY_AGE, m_userAge);
    m_trackingConsent = Preferences::GetInt(KEY_TRACKING, m_trackingConsent);
    // A marketing consent that was never saved takes the tracking consent, which must therefore be
    // loaded first: tracking 1 with no marketing value gives 1 for both.
    m_marketingConsent = Preferences::GetInt(KEY_MARKETING, m_trackingConsent);
}

void GDPRManager::AddListener(GDPRListenerBase* listener) {
    ListExt::AddUnique(m_listeners, Ref(listener));
}

void GDPRManager::RemoveListener(GDPRListenerBase* listener) {
    ListExt::Remove(m_listeners, Ref(listener));
}

void GDPRManager::NotifyListeners(const std::function<void(GDPRListenerBase&)>& notify) {
    // Walks over a copy, so a listener may add or remove listeners while it is being told.
    for (GDPRListenerBase* listener : std::vector(m_listeners)) {
        if (listener) notify(*listener);
    }
}

void GDPRManager::ProceedWithGDPRDependantAPIs() {
    NotifyListeners(&GDPRListenerBase::onGDPRReceivedInfo);
}

// The country

void GDPRManager::RequestCountryAndAge() {
    ServerManager::SharedInstance()->SendCommand(GDPR_COUNTRY_AND_AGE_ENDPOINT);
}

bool GDPRManager::OnCountryAndAgeResponse(const std::string& body, const std::string&, int status) {
    const Json reply = Json::Parse(body);
    // A 200 whose body is not a JSON object counts as a failure too. The rules in memory stay
    // untouched.
    if (status != 200 || !reply.isObject()) {
        NotifyListeners([status](GDPRListenerBase& listener) { listener.onGDPRInfoResponseError(status); });
        return !m_offlineMode;
    }

    m_countryHasAgeLimit = reply.Has("childAt");
    if (m_countryHasAgeLimit) {
        const int limit = reply["childAt"].AsInt();
        // Only a known limit that rises is noted: 13 to 16 is, 16 to 13 or -1 to 13 is not. The
        // note stays until `IsAgePopupNeededToBeShown` uses it up.
        m_ageLimitChanged |= m_ageLimit != UNKNOWN && m_ageLimit < limit;
        m_ageLimit = limit;
    }
    m_consentRequired = reply["consentRequired"].AsBool();
    m_country = reply["inCountry"].AsString("--");
    // Saved before the listeners are told, so they find members and preferences already up to
    // date.
    SaveCountry();
    NotifyListeners([this](GDPRListenerBase& listener) {
        listener.onGDPRInfoReceivedFromServer(m_country, m_ageLimit, m_consentRequired);
    });
    return false;
}

void GDPRManager::SetDataFromLocal(std::string country, int ageRestriction, bool consentRequired, bool saveToCache) {
    m_country = std::move(country);
    // Here a lowered limit is noted as well, 16 to 13 for example; only a limit that was unknown
    // before is not.
    m_ageLimitChanged |= m_ageLimit != UNKNOWN && m_ageLimit != ageRestriction;
    m_ageLimit = ageRestriction;
    m_countryHasAgeLimit = ageRestriction != UNKNOWN;
    m_consentRequired = consentRequired;
    if (saveToCache) SaveCountry();
}

void GDPRManager::SaveCountry() const {
    Preferences::SetString(KEY_COUNTRY, m_country);
    Preferences::SetInt(KEY_AGE_LIMIT, m_ageLimit);
    // Comes last because `Store` also flushes the preferences, after the two values set above.
    Store(KEY_CONSENT_REQUIRED, m_consentRequired);
}

bool GDPRManager::HasConsentBeenAsked() {
    // `SaveCountry` writes this key, so true means that a country's rules have been saved, not
    // that the player has answered.
    return Preferences::Has(KEY_CONSENT_REQUIRED);
}

// The player

void GDPRManager::SetGDPRFeatureEnabled(bool enabled) {
    Store(KEY_ENABLED, m_gdprEnabled = enabled);
}

void GDPRManager::SetUserAge(int age) {
    Store(KEY_AGE, m_userAge = age);
}

void GDPRManager::SetUserConsentGiven(bool tracking, bool marketing) {
    // Both setters only arm the notification and `OnFrame` sends it later, so the two consents
    // travel in one request.
    SetUserTrackingConsentGiven(tracking);
    SetUserMarketingConsentGiven(marketing);
}

void GDPRManager::SetUserTrackingConsentGiven(bool given) {
    Store(KEY_TRACKING, m_trackingConsent = given);
    NotifyConsentToServer();
}

void GDPRManager::SetUserMarketingConsentGiven(bool given) {
    Store(KEY_MARKETING, m_marketingConsent = given);
    NotifyConsentToServer();
}

bool GDPRManager::IsAgeRestrictionEnabled() const {
    // With a limit of 13, an age of 12 or an unknown one is restricted and 13 is not.
    return IsAgeRestrictionRequired() && m_ageLimit != UNKNOWN && (m_userAge == UNKNOWN || m_userAge < m_ageLimit);
}

bool GDPRManager::IsAgePopupNeededToBeShown() {
    if (!IsAgeRestrictionEnabled()) return false;
    // The exchange stands first so that the note is used up even when the age is unknown. At age
    // 14, a limit raised from 13 to 16 gives true once, then false. An unrestricted player returns
    // above and leaves the note in place.
    return std::exchange(m_ageLimitChanged, false) || m_userAge == UNKNOWN;
}

bool GDPRManager::IsConsentRestrictionEnabled() const {
    return IsConsentTrackingRestrictionEnabled() && IsConsentMarketingRestrictionEnabled();
}

// Telling the server

bool GDPRManager::GetNeedsToSyncConsentWithServer() {
    return Preferences::GetInt(KEY_NEEDS_SYNC) == 1;
}

void GDPRManager::NotifyConsentToServer(float delayInSeconds) {
    // Saved before anything is sent, so that a game closed before the reply tries again at the
    // next launch.
    Store(KEY_NEEDS_SYNC, 1);
    m_notifyAt = Time::Real() + delayInSeconds;
    // This also applies while a reply is awaited: the state leaves `WaitingForServerResponse`, and
    // the consents are sent anew.
    m_notifyState = WaitingToNotifyServer;
}

void GDPRManager::OnFrame() {
    if (m_notifyState != WaitingToNotifyServer || !m_initialised || Time::Real() < m_notifyAt) return;
    // The state is left alone, so the check is repeated on the next frame until there is a login.
    if (!GameSessionManager::SharedInstance()->IsLogged()) return;

    // Changed before sending, so that the next frame does not send the same request again.
    m_notifyState = WaitingForServerResponse;
    UrlParams parameters = GameSessionManager::SharedInstance()->credentials();
    // An unknown consent is left out; `TellsPresentConsents` reads the gap as unknown again, so
    // the two still match.
    if (m_trackingConsent != UNKNOWN) parameters["tracking"] = std::to_string(m_trackingConsent);
    if (m_marketingConsent != UNKNOWN) parameters["marketing"] = std::to_string(m_marketingConsent);
    ServerManager::SharedInstance()->SendCommand(GDPR_NOTIFY_LEGAL_CONSENT_ENDPOINT, parameters);
}

bool GDPRManager::OnLegalConsentNotified(const std::string&, const std::string& url, int status) {
    if (status != 200) {
        NotifyConsentToServer(NOTIFY_SERVER_RETRY_WAIT_TIME);
    } else if (m_notifyState == WaitingForServerResponse && TellsPresentConsents(url)) {
        // The reply to an older request settles nothing.
        m_notifyState = InSync;
        Store(KEY_NEEDS_SYNC, 0);
    }
    return false;
}

// Compares what the request carried with the members. If tracking was sent as 1 and has since been
// set to 0, the answer is false and the pending mark stays.
bool GDPRManager::TellsPresentConsents(std::string_view url) const {
    const UrlParams sent = StringUtils::GetURLParams(url);
    return Numbers::ParseInt(sent.Get("tracking")).value_or(UNKNOWN) == m_trackingConsent &&
           Numbers::ParseInt(sent.Get("marketing")).value_or(UNKNOWN) == m_marketingConsent;
}

}  // namespace game
