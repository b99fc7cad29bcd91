#include "game/china/features/videochests/CNResultsStepRerwardAdsDouble.h"

#include "engine/reflect/Describe.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/events/EventSystem.h"
#include "game/analytics/ads/PopupAdBlocker.h"
#include "game/results/ResultsSteps.h"

namespace game {

DESCRIBE(CNResultsStepRerwardAdsDouble, btnContinue, btnAds)

void CNResultsStepRerwardAdsDouble::OnStart() {
    if (btnContinue) btnContinue->onClick().Add({this, &Self::OnContinueClick});
    if (btnAds) btnAds->onClick().Add({this, &Self::OnAdsClick});
    // For the keys the offer stands on going on, as Return does everywhere on the results: a player who steered by the
    // arrows and presses Return to go on watches no ad unless the focus was moved onto it.
    if (btnContinue) EventSystem::SetSelected(&btnContinue->object());
}

void CNResultsStepRerwardAdsDouble::OnFrame() {
    // A tap on the results goes on without the offer.
    if (!m_waitingForAd && resultsScreenStepHost && resultsScreenStepHost->sequencePlaying()) object().SetActive(false);
}

void CNResultsStepRerwardAdsDouble::OnContinueClick() {
    Leave();
}

void CNResultsStepRerwardAdsDouble::OnAdsClick() {
    if (m_paid || m_waitingForAd) return;
    m_waitingForAd = true;
    PopupAdBlocker::LaunchAd(true, EAdPurpose::GAMEEND_DOUBLE, {this, &Self::OnAdFinished});
}

void CNResultsStepRerwardAdsDouble::OnAdFinished(bool watched) {
    m_waitingForAd = false;
    // A failed ad leaves the offer open.
    if (!watched || m_paid) return;
    m_paid = true;
    if (resultsScreenStepHost) resultsScreenStepHost->RewardAgain();
    Leave();
}

void CNResultsStepRerwardAdsDouble::Leave() {
    object().SetActive(false);
    if (resultsScreenStepHost) resultsScreenStepHost->ContinueSequence();
}

}  // namespace game
