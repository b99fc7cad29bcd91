#pragma once

// Providers for other editions and for trying things out. Neither needs the app store's channel.

#include "engine/scene/Routine.h"
#include "game/analytics/ads/AdProvider.h"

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

/// The worldwide edition's network. Its SDK is not part of this build, so every ad counts as played after a second.
class AdProviderMopub : public AdProvider {
public:
    std::string GetId() const override { return "MoPub"; }

private:
    void ExtendedShowInterstitial() override { ExtendedShowRewarded(); }
    void ExtendedShowRewarded() override;
};

}  // namespace game
