#pragma once

#include "game/analytics/ads/AdProvider.h"
#include "game/analytics/ads/EAdPurpose.h"
#include "game/content/DefinitionNode.h"
#include "game/core/singletons/Singleton.h"

namespace game {

/// Starts ads, reports them to analytics, and decides who may be shown an interstitial. A feature that wants an ad
/// calls `PopupAdBlocker::LaunchAd`, not this.
class GameAds : public Singleton<GameAds> {
public:
    using EAdPurpose = game::EAdPurpose;
    using OnPlayVideoCallback = Callback<bool /*giveReward*/>;

    static constexpr std::string_view INTERSTITIAL_RUNS_KEY = "GameAds.InterstitialRuns";
    static constexpr std::string_view RUNS_WITHOUT_ADS_KEY = "GameAds.RunsWithoutAds";
    static constexpr std::string_view DEFAULT_SETTINGS_SKU = "defaultAdsSettings";

    static bool adsAvailable();
    /// The channel's code for where an ad is shown; -1 where it has none.
    static int PlacementOf(EAdPurpose purpose);
    static std::string Track_EAdPurposeToAdType(EAdPurpose purpose);
    static std::string Track_EAdPurposeToRewardType(EAdPurpose purpose);

    void Init();
    bool IsInited() const { return m_isInited; }
    AdProvider& GetAdProvider();
    std::string GetInfo() { return GetAdProvider().GetInfo(); }
    void ShowDebugInfo() { GetAdProvider().ShowDebugInfo(); }

    /// Each callback runs once, perhaps inside the call. A request fails while another is under way.
    void ShowRewarded(EAdPurpose adPurpose, OnPlayVideoCallback callback) {
        Show(true, adPurpose, std::move(callback));
    }
    void ShowInterstitial(OnPlayVideoCallback callback) { Show(false, EAdPurpose::INTERSTITIAL, std::move(callback)); }
    bool IsWaitingToPlayAnAd() { return GetAdProvider().IsWaitingToPlayAnAnd(); }
    void StopWaitingToPlayAnAd() { GetAdProvider().StopWaitingToPlayAnAd(); }

    // The ad under way.
    AdProvider::AdType GetAdType() { return GetAdProvider().GetAdType(); }
    EAdPurpose CurrentAdPurpose() const { return m_currentAdPurpose; }
    std::string GetCurrentAdPuposeString() const { return Track_EAdPurposeToAdType(m_currentAdPurpose); }
    int GetAdPurpose() const { return PlacementOf(m_currentAdPurpose); }

    /// Not a new player, nor one who has paid lately, nor one who saw the last too few runs ago.
    bool IsValidUserForInterstitials();
    void LoadSettingsForCluster(std::string_view clusterId);
    void ResetIntersitialCounter();
    void ReduceRunsToInterstitial();

private:
    void Show(bool rewarded, EAdPurpose purpose, OnPlayVideoCallback callback);
    const DefinitionNode& interstitialSettings();
    bool HasPaidLately();

    std::unique_ptr<AdProvider> m_adProvider;
    Definition m_interstitialSettings;
    EAdPurpose m_currentAdPurpose = EAdPurpose::NONE;
    bool m_isInited = false;
};

}  // namespace game
