/*
 * Covers the screen with a popup while an ad runs and passes the result to whoever asked.
 * `LaunchAdType` fills in the popup and opens it; the opening starts the ad, `OnAdResult` records
 * the outcome, `CloseWhenReady` closes the popup, and `Finish` answers. `s_blocking` holds the
 * popup in use and turns away a second launch. `m_adSuccess` is set once, and later reports are
 * ignored.
 */
#include "game/analytics/ads/PopupAdBlocker.h"

#include "engine/reflect/Describe.h"
#include "engine/scene/Engine.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "game/analytics/ads/GameAds.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/content/LocalizationManager.h"
#include "game/devtools/ControlPanel.h"
#include "game/ui/UIConstants.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/text/UIFeedbackText.h"

namespace game {
namespace {

constexpr float SECONDS_BEFORE_CANCEL = 5.f;

Ptr<UIFeedbackText> ShowError(PopupAdBlocker::EAdType adType, Vec2 viewportPosition) {
    return UIFeedbackText::CreateAndLaunch(PopupAdBlocker::GetErrorTextByAdType(adType), viewportPosition,
                                           RectTransform::Of(PopupManager::canvas()->object()));
}

}  // namespace

DESCRIBE(PopupAdBlocker, m_panel, m_cancelButton, OnForceCancel)

Ptr<PopupController> PopupAdBlocker::LaunchAd(bool rewarded, EAdPurpose adPurpose, AdFinished onAdFinished) {
    ControlPanel::Log(fmt::format("Launching Ad rewarded = {} purpose = {}", rewarded, EnumName(adPurpose)));
    return LaunchAdType(rewarded ? EAdType::AdRewarded : EAdType::AdInterstitial, adPurpose, std::move(onAdFinished));
}

Ptr<PopupController> PopupAdBlocker::LaunchAdType(EAdType adType, EAdPurpose adPurpose, AdFinished onAdFinished) {
    const bool available = GameAds::adsAvailable();
    // Only a lack of ads shows an error here; a launch refused because another is under way fails
    // silently.
    if (!available) ShowError(adType, {0.5f, 0.33f})->text()->setColor(UIConstants::ERROR_MESSAGE_COLOR());
    if (!available || s_blocking) {
        onAdFinished(false);
        return nullptr;
    }

    const Ptr<PopupController> popup = PopupManager::LoadPopup(PATH);
    s_blocking = popup->GetComponent<PopupAdBlocker>();
    // The fields must be set before `Open`, since the opening leads to `StartAd`, which reads the
    // type and purpose.
    s_blocking->m_adType = adType;
    s_blocking->m_adPurpose = adPurpose;
    s_blocking->m_onAdFinished = std::move(onAdFinished);
    popup->Open();
    return popup;
}

std::string PopupAdBlocker::GetErrorTextByAdType(EAdType adType) {
    return LocalizationManager::SharedInstance()->Localize(WasAdTriggeredByUser(adType) ? "TID_AD_ERROR"
                                                                                        : "TID_AD_AUTO_ERROR");
}

void PopupAdBlocker::OnCreate() {
    m_cancelButton->SetActive(false);
    m_popup = GetComponent<PopupController>();
    m_popup->OnOpenPreAnimation.Add({this, &PopupAdBlocker::StartAd});
    m_popup->OnOpenPostAnimation.Add({this, [this] { StartRoutine(OfferCancel()); }});
    m_popup->OnClosePreAnimation.Add({this, [this] { m_cancelButton->SetActive(false); }});
    m_popup->OnClosePostAnimation.Add({this, &PopupAdBlocker::Finish});
}

// After a normal close `Finish` has already run, and the call here does nothing. When the engine
// is quitting, the callback is not run.
void PopupAdBlocker::OnDestroy() {
    // A change of scene takes popups away without closing them.
    if (!Engine::quitting()) Finish();
}

void PopupAdBlocker::StartAd() {
    if (m_adType == EAdType::AdRewarded) {
        GameAds::instance()->ShowRewarded(m_adPurpose, {this, &PopupAdBlocker::OnAdResult});
    } else {
        // The purpose is not passed on: `GameAds` files interstitials under
        // `EAdPurpose::INTERSTITIAL`.
        GameAds::instance()->ShowInterstitial({this, &PopupAdBlocker::OnAdResult});
    }
}

Routine PopupAdBlocker::OfferCancel() {
    // An interstitial offers the button as soon as the popup has opened; a rewarded ad does so
    // five seconds later. If the result came meanwhile, the button stays hidden.
    if (m_adType == EAdType::AdRewarded) co_await RealSeconds(SECONDS_BEFORE_CANCEL);
    m_cancelButton->SetActive(!m_adSuccess.has_value());
}

void PopupAdBlocker::OnForceCancel() {
    // Channels report the closing of an ad that was watched to its end, too.
    if (m_adSuccess.has_value()) return;
    m_forcedCancel = true;
    // While the ad is still waiting, the result is left to the provider; `AdProviderDummy`, for
    // one, reports a failure when stopped.
    if (GameAds::instance()->IsWaitingToPlayAnAd()) return GameAds::instance()->StopWaitingToPlayAnAd();
    // Recorded before the channel is told, so any report that this sets off is dropped by
    // `OnAdResult`.
    OnAdResult(false);
    PlatformChannelSDKManager::ShareInstance()->ADCallBackFail();
}

void PopupAdBlocker::OnAdResult(bool success) {
    if (m_adSuccess.has_value()) return;
    m_adSuccess = success;
    StartRoutine(CloseWhenReady());
}

Routine PopupAdBlocker::CloseWhenReady() {
    // The result can arrive inside the call that starts the ad, while the popup is still opening,
    // so the closing waits until it is ready.
    co_await Until([this] { return m_popup->isReady(); });
    m_panel->SetActive(false);
    if (!*m_adSuccess && !m_forcedCancel) co_await RealSeconds(ShowError(m_adType, {0.5f, 0.5f})->duration());
    m_popup->Close(true);
}

void PopupAdBlocker::Finish() {
    // Both the end of the closing animation and `OnDestroy` lead here; the first one clears
    // `s_blocking` and the second stops at this test. Clearing it before the callback also lets
    // the callback launch another ad.
    if (s_blocking.get() != this) return;
    s_blocking = nullptr;
    // The popup was taken away before any result came: that counts as not watched, and the channel
    // is told so.
    if (!m_adSuccess.has_value()) {
        m_adSuccess = false;
        PlatformChannelSDKManager::ShareInstance()->ADCallBackFail();
    }
    std::exchange(m_onAdFinished, {})(*m_adSuccess);
}

}  // namespace game
