#pragma once

// Providers for other editions and for trying things out. Neither needs the app store's channel, and this edition
// chooses neither.

#include "engine/scene/Routine.h"
#include "game/analytics/ads/AdProvider.h"
#include "game/analytics/ads/MopubAdsManager.h"
#include "game/app/Globals.h"

namespace game {

/// Shows nothing: it waits a second, "plays" for four, and reports the ad as watched.
class AdProviderDummy : public AdProvider {
public:
    std::string GetId() const override { return "Dummy"; }
    bool IsWaitingToPlayAnAnd() const override { return m_wait.running(); }
    void StopWaitingToPlayAnAd() override;

private:
    void ExtendedShowInterstitial() override { ExtendedShowRewarded(); }
    void ExtendedShowRewarded() override;
    void Play();
    void End(bool played, std::string_view message);

    RoutineHandle m_wait;
};

/// The worldwide edition's network, through `MopubAdsManager`. Under age protection it shows no ads.
class AdProviderMopub : public AdProvider {
public:
    struct AdUnits {
        std::string rewarded;
        std::string interstitial;
    };

    /// By build, platform and form of device: none for a platform other than Android and iOS.
    static AdUnits AdUnitsFor(bool release, Globals::Platform platform, bool tablet);

    std::string GetId() const override { return "MoPub"; }
    bool IsWaitingToPlayAnAnd() const override;
    void StopWaitingToPlayAnAd() override;

private:
    void ExtendedInit(bool useAgeProtection, bool consentRestriction) override;
    void ExtendedShowInterstitial() override;
    void ExtendedShowRewarded() override;
    void OnRewardedResult(MopubAdsManager::EPlayResult result);
    void OnInsterstitialResult(MopubAdsManager::EPlayResult result);
    void OnVideoStarted(const std::string& id) { onVideoAdOpen(); }
    void OnVideoEnded(const std::string& id) { onVideoAdClosed(); }
};

}  // namespace game
