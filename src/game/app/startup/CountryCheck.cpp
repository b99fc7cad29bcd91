/*
 * Finds the player's country for the consent rules, from the server or, failing that, from the
 * cache or the platform. Start sends the request, the callbacks fill m_country, and Update gives
 * true once it is settled.
 */
#include "game/app/startup/CountryCheck.h"

#include "engine/base/Time.h"
#include "game/devtools/ControlPanel.h"
#include "game/platform/consent/GDPRSettings.h"
#include "game/platform/native/PlatformUtils.h"

namespace game {
namespace {

constexpr int NOT_FOUND = 404;

}  // namespace

void CountryCheck::Start() {
    m_timeoutAt = Time::Real() + TIMEOUT;
    GDPRManager& consent = *GDPRManager::SharedInstance();
    consent.Initialise(true);
    consent.AddListener(this);
    consent.RequestCountryAndAge();
}

bool CountryCheck::Update() {
    if (!m_country && Time::Real() >= m_timeoutAt) {
        ControlPanel::Log("WAITING_COUNTRY_CODE has expired", ELogChannel::Loading);
        // A timeout is handled like an error answer, which fills m_country from the cache, so the
        // check below can pass in this same call.
        onGDPRInfoResponseError(NOT_FOUND);
    }
    if (!m_country) return false;
    if (m_country->empty() || *m_country == "Unknown") {
        // An empty or unknown country is replaced by the platform's, along with that country's age
        // limit and consent rule.
        const std::string country = PlatformUtils::Instance()->Country_GetCurrentCode();
        const GDPRSettings::CountrySetup& setup = GDPRSettings::GetSetup(country);
        GDPRManager::SharedInstance()->SetDataFromLocal(country, setup.ageRestriction, setup.requiresConsent, false);
    }
    return true;
}

void CountryCheck::onGDPRInfoReceivedFromServer(const std::string& country, int, bool) {
    m_country = country;
}

void CountryCheck::onGDPRInfoResponseError(int) {
    m_country = GDPRManager::SharedInstance()->GetCachedUserCountryByIP();
}

}  // namespace game
