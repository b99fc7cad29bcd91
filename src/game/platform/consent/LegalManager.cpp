/*
 * Names the terms policy from the manager's two country requirements, and opens the legal pages in
 * the browser after a short delay.
 */
#include "game/platform/consent/LegalManager.h"

#include "game/app/GameSettings.h"
#include "game/platform/consent/GDPRManager.h"

namespace game {
namespace {

/// Time for the button to spring back.
constexpr float SECONDS_BEFORE_BROWSER = 0.15f;

}  // namespace

LegalManager::ETermsPolicy LegalManager::GetTermsPolicy() const {
    const Ptr<GDPRManager> consent = GDPRManager::SharedInstance();
    // The age test comes first and decides alone when it fails: a country that requires consent
    // but no age limit is still `Basic`. With an age limit, consent separates `GDPR` from `Coppa`.
    if (!consent->IsAgeRestrictionRequired()) return ETermsPolicy::Basic;
    return consent->IsConsentRequired() ? ETermsPolicy::GDPR : ETermsPolicy::Coppa;
}

void IPopupConsentTermsAndConditions::OpenPrivacyPolicy() {
    GameSettings::OpenUrl(GameSettings::PRIVACY_POLICY_ANDROID_URL(), SECONDS_BEFORE_BROWSER);
}

void IPopupConsentTermsAndConditions::OpenEULA() {
    GameSettings::OpenUrl(GameSettings::EULA_URL(), SECONDS_BEFORE_BROWSER);
}

void IPopupConsentTermsAndConditions::OpenTOU() {
    GameSettings::OpenUrl(GameSettings::TERMS_OF_USE_URL(), SECONDS_BEFORE_BROWSER);
}

}  // namespace game
