#pragma once

#include "engine/scene/Component.h"
#include "game/analytics/ads/EAdPurpose.h"

namespace game {

class PopupController;

/// The one way to show an ad. It covers the screen until the ad has ended, says so if it failed, and answers once it
/// has closed.
///
///     PopupAdBlocker::LaunchAd(true, EAdPurpose::REVIVE, {this, &HUDRevive::OnAdFinished});
class PopupAdBlocker : public Component {
    CLASS(PopupAdBlocker, Component)

public:
    enum class EAdType { AdRewarded, AdInterstitial };
    using AdFinished = Callback<bool /*watched*/>;

    static constexpr std::string_view PATH = "UI/Popups/Misc/PF_PopupAdBlocker";

    /// The callback runs once. With no ads to be had, or another under way, that is inside the call, and the result is
    /// none.
    static Ptr<PopupController> LaunchAd(bool rewarded, EAdPurpose adPurpose, AdFinished onAdFinished);
    static Ptr<PopupController> LaunchAdType(EAdType adType, EAdPurpose adPurpose, AdFinished onAdFinished);
    static std::string GetErrorTextByAdType(EAdType adType);
    static bool WasAdTriggeredByUser(EAdType adType) { return adType == EAdType::AdRewarded; }

    /// By the player or by the channel. No error is shown.
    void OnForceCancel();

private:
    void OnCreate() override;
    void OnDestroy() override;
    void StartAd();
    Routine OfferCancel();
    void OnAdResult(bool success);
    Routine CloseWhenReady();
    void Finish();

    Ref<SceneObject> m_panel;
    Ref<SceneObject> m_cancelButton;

    Ref<PopupController> m_popup;
    AdFinished m_onAdFinished;
    EAdPurpose m_adPurpose = EAdPurpose::NONE;
    EAdType m_adType = EAdType::AdRewarded;
    std::optional<bool> m_adSuccess;  // none until the ad has ended
    bool m_forcedCancel = false;

    static inline Ref<PopupAdBlocker> s_blocking;
};

}  // namespace game
