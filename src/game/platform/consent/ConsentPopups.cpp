/*
 * Shows the terms, the age question and the consent choices, and passes the answers to the consent
 * manager and to tracking. The settings popup compares the choices on accepting with those it
 * began with, and only a difference has consequences. The first-run popups share one accept path:
 * the base records the agreed version, reports and closes, while the derived class stores age and
 * consents first and overrides what is reported.
 */
#include "game/platform/consent/ConsentPopups.h"

#include "engine/base/Math.h"
#include "engine/base/Preferences.h"
#include "engine/reflect/Describe.h"
#include "engine/text/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/analytics/GVTrackingManagerImp.h"
#include "game/app/ApplicationManager.h"
#include "game/net/GameServerManager.h"
#include "game/platform/consent/GDPRManager.h"

namespace game {
namespace {

GDPRManager& Consent() {
    return *GDPRManager::SharedInstance();
}

}  // namespace

DESCRIBE(PopupConsentSettings, m_consentGroup, m_acceptButton, OnAccept, OnCancel)
DESCRIBE(PopupConsentMoreInfo)
DESCRIBE(PopupConsentLoading, OnAccept)
DESCRIBE(PopupConsentLoadingCoppaGdpr, m_acceptButton, m_ageSlider, m_ageText, m_ageHighlight, m_ageGroup,
         m_foldedConsentGroup, m_expandedConsentGroup, OnAgeChanged, OnMoreInfo)

void PopupConsentSettings::OnOpenPreAnimation() {
    InitFromStored(Consent().GetCachedUserAge());
    Super::OnOpenPreAnimation();
}

void PopupConsentSettings::Init(int playerAge, bool trackingConsented, bool adsConsented) {
    // The starting point against which `OnAccept` measures a change.
    m_initialTrackingConsent = trackingConsented;
    m_initialAdsConsent = adsConsented;
    m_consentGroup->SetActive(Consent().IsConsentRequired());
    m_acceptButton->SetActive(Consent().IsConsentRequired());
    Super::Init(playerAge, trackingConsented, adsConsented);
    TrackDisplay(true);
}

void PopupConsentSettings::OnAccept() {
    // Switching a consent off and on again is no change, so it does not log the player out.
    const bool changed = trackingConsented() != m_initialTrackingConsent || adsConsented() != m_initialAdsConsent;
    if (changed && Consent().IsConsentRequired()) {
        StoreConsents(trackingConsented(), adsConsented());
        GVTrackingManager::Instance()->Notify_MarketingID(EMarketingIdFrom::Settings);
        GameServerManager::SharedInstance()->LogOut();
        GVTrackingManagerImp::isTrackingPersistenceResetNeeded = false;
        ApplicationManager::instance()->setNeedsToRestartFlow(true);
    }
    // Reported even when nothing was changed.
    TrackAcceptance(Consent().GetCachedUserAge(), trackingConsented(), adsConsented());
    Close();
}

void PopupConsentLoading::OnAccept() {
    Preferences::SetInt(VERSION_PREFS_KEY, LEGAL_VERSION);
    OnAcceptTracking();
    GVTrackingManager::Instance()->Notify_LegalPopupClosed(secondsOpen(), true);
    Close();
}

void PopupConsentLoading::OnAcceptTracking() {
    // These terms offer no separate choices, so accepting them is reported as agreement to both.
    TrackAcceptance(Consent().GetCachedUserAge(), true, true);
}

void PopupConsentLoadingCoppaGdpr::Init() {
    Super::Init();
    // The question uses up the manager's note of a changed limit and may answer false the next
    // time, so the answer is kept for `ShowAge` and `OnAccept`.
    m_ageEnabled = Consent().IsAgePopupNeededToBeShown();
    m_consentEnabled = Consent().IsConsentRequired();
    m_ageValue = Consent().GetCachedUserAge();
    m_ageGroup->SetActive(m_ageEnabled);
    m_foldedConsentGroup->SetActive(m_consentEnabled);
    m_expandedConsentGroup->SetActive(false);
    // Set silently, so that `OnAgeChanged` does not run in the middle of the setup.
    m_ageSlider->SetWithoutNotify(static_cast<float>(m_ageValue));
    InitFromStored(m_ageValue);
    ShowAge();
}

void PopupConsentLoadingCoppaGdpr::OnAgeChanged(float age) {
    m_ageValue = Math::RoundToInt(age);
    // The present choices are handed back in along with the new age.
    Init(m_ageValue, trackingConsented(), adsConsented());
    ShowAge();
}

// An unknown age of -1 is shown as a half-transparent 0 with the highlight on, and blocks
// accepting if the age is asked for. With a slider that ends at 99, the age 99 reads "99+".
void PopupConsentLoadingCoppaGdpr::ShowAge() {
    const bool given = m_ageValue > 0;
    const bool oldest = static_cast<float>(m_ageValue) >= m_ageSlider->maxValue();
    m_ageText->setText(fmt::format("{}{}", std::max(m_ageValue, 0), oldest ? "+" : ""));
    Color color = m_ageText->color();
    color.a = given ? 1.f : 0.5f;
    m_ageText->setColor(color);
    m_ageHighlight->SetActive(!given);
    m_acceptButton->setInteractable(given || !m_ageEnabled);
}

void PopupConsentLoadingCoppaGdpr::OnMoreInfo() {
    m_foldedConsentGroup->SetActive(false);
    m_expandedConsentGroup->SetActive(true);
    ScrollToTopAfter(0.1f);
}

bool PopupConsentLoadingCoppaGdpr::isOfAge() const {
    // With a limit of 16, 15 fails and 16 passes. Without a limit the age to check is -1, so even
    // an unknown age passes.
    return m_ageValue >= Consent().GetAgeToCheck();
}

void PopupConsentLoadingCoppaGdpr::OnAccept() {
    if (m_ageEnabled) Consent().SetUserAge(m_ageValue);
    // Below the limit both consents are stored as refused, whatever the controls say. This comes
    // before the base's accept, which closes the popup.
    if (m_consentEnabled) StoreConsents(isOfAge() && trackingConsented(), isOfAge() && adsConsented());
    Super::OnAccept();
}

void PopupConsentLoadingCoppaGdpr::OnAcceptTracking() {
    // Masked by age just as in `OnAccept`, so that the report agrees with what is stored.
    TrackAcceptance(m_ageValue, isOfAge() && trackingConsented(), isOfAge() && adsConsented());
}

}  // namespace game
