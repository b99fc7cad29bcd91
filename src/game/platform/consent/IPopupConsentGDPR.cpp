/*
 * Keeps the two consent flags of a popup in step with their check boxes, and passes the player's
 * choices to storage and analytics. `Init` sets the age result and the flags, and from then on
 * each click goes through `Change`, which updates a flag and redraws both boxes. Nothing is saved
 * by a click: derived popups call `StoreConsents` for that. They also call `TrackDisplay` before
 * `TrackAcceptance`, since the second reports the time since the first.
 */
#include "game/platform/consent/IPopupConsentGDPR.h"

#include "engine/base/Math.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Toggle.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/core/time/RoutineRunner.h"
#include "game/core/values/Prefs.h"
#include "game/platform/consent/GDPRManager.h"
#include "game/platform/consent/LegalManager.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/text/Localizer.h"

namespace game {
namespace {

constexpr const char* CONSENT_VERSION = "1_1_1";

}  // namespace

DESCRIBE(IPopupConsentGDPR::CheckGroup, checkbox, tooltipAnchor)
DESCRIBE(IPopupConsentGDPR, m_trackingConsentGroup, m_adsConsentGroup, m_tooltip, m_tooltipText, m_scroll,
         OnTrackingConsentChanged, OnAdsConsentChanged, OnPrivacyPolicyButton, OnEulaButton, OnTermsOfUseButton)

void IPopupConsentGDPR::OnCreate() {
    GetComponent<PopupController>()->OnOpenPreAnimation.Add({this, &Self::OnOpenPreAnimation});
}

void IPopupConsentGDPR::OnOpenPreAnimation() {
    ScrollToTopAfter(0.2f);
}

void IPopupConsentGDPR::Init(int playerAge, bool trackingConsented, bool adsConsented) {
    // A player exactly at the limit passes: 16 against 16 is true. This must be set before
    // `RefreshVisuals`, which reads it.
    m_minAgeReached = playerAge >= GDPRManager::SharedInstance()->GetAgeToCheck();
    m_trackingConsentGroup.consented = trackingConsented;
    m_adsConsentGroup.consented = adsConsented;
    RefreshVisuals();
    if (m_tooltip) m_tooltip->SetActive(false);
}

void IPopupConsentGDPR::InitFromStored(int playerAge) {
    Init(playerAge, Prefs::GetBoolPlayer(TRACKING_CONSENT_KEY, true), Prefs::GetBoolPlayer(ADS_CONSENT_KEY, true));
}

void IPopupConsentGDPR::RefreshVisuals() {
    for (const CheckGroup* group : {&m_trackingConsentGroup, &m_adsConsentGroup}) {
        if (!group->checkbox) continue;
        group->checkbox->setInteractable(m_minAgeReached);
        // Under age the box is drawn unticked whatever the flag says, and the flag itself is not
        // altered. Setting it without notifying keeps this redraw from coming back through
        // `Change`.
        group->checkbox->SetWithoutNotify(m_minAgeReached && group->consented);
    }
}

void IPopupConsentGDPR::Change(CheckGroup& group, bool consented, std::string_view warningTid) {
    // The warning shows when a consent is withdrawn and goes when it is given again. Both boxes
    // share one tooltip, so it is moved to the clicked box's anchor first.
    if (m_minAgeReached) {
        group.consented = consented;
        m_tooltip->transform().setPosition(group.tooltipAnchor->position());
        m_tooltipText->Localize(warningTid);
        m_tooltip->SetActive(!consented);
    }
    // Runs under age too, so a box that reports a change is set back to unticked.
    RefreshVisuals();
}

void IPopupConsentGDPR::OnPrivacyPolicyButton() {
    IPopupConsentTermsAndConditions::OpenPrivacyPolicy();
}

void IPopupConsentGDPR::OnEulaButton() {
    IPopupConsentTermsAndConditions::OpenEULA();
}

void IPopupConsentGDPR::OnTermsOfUseButton() {
    IPopupConsentTermsAndConditions::OpenTOU();
}

void IPopupConsentGDPR::ScrollToTopAfter(float realSeconds) {
    // A vertical position of 1 is the top of the view.
    if (m_scroll)
        RoutineRunner::DelayedCall({this, [this] { m_scroll->setVerticalNormalizedPosition(1.f); }}, realSeconds, true);
}

void IPopupConsentGDPR::Close() {
    GetComponent<PopupController>()->Close(true);
}

void IPopupConsentGDPR::TrackDisplay(bool fromSettings) {
    m_timeAtOpen = Time::UnscaledNow();
    GVTrackingManager::Instance()->Notify_ConsentPopupDisplay(fromSettings);
}

void IPopupConsentGDPR::TrackAcceptance(int age, bool tracking, bool ads) const {
    GVTrackingManager::Instance()->Notify_ConsentPopupAccept(age, tracking, ads, CONSENT_VERSION, secondsOpen());
}

int IPopupConsentGDPR::secondsOpen() const {
    // Rounds to whole seconds, so 12.6 becomes 13. Unscaled time keeps counting while the game's
    // time is slowed or stopped.
    return Math::RoundToInt(Time::UnscaledNow() - m_timeAtOpen);
}

// Writes both memories together: the preferences that `InitFromStored` reads, and the manager's
// own. The popup's flags are not consulted, so the caller must pass the final values.
void IPopupConsentGDPR::StoreConsents(bool tracking, bool ads) {
    Prefs::SetBoolPlayer(TRACKING_CONSENT_KEY, tracking);
    Prefs::SetBoolPlayer(ADS_CONSENT_KEY, ads);
    GDPRManager::SharedInstance()->SetUserConsentGiven(tracking, ads);
}

}  // namespace game
