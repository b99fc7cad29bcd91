#pragma once

#include "engine/base/Delegate.h"

namespace game {

/// Plays the ads of one network, one at a time. A derived class starts the ad and reports how it ended.
class AdProvider : public Trackable {
public:
    enum class AdType { None, V4VC, Interstitial };  // V4VC is a rewarded video
    using OnPlayVideoCallback = Callback<bool /*videoPlayed*/, int /*seconds*/, std::string_view /*message*/>;

    void Init(bool useAgeProtection, bool consentRestriction);
    /// For analytics.
    virtual std::string GetId() const = 0;
    std::string GetInfo() const { return GetId() + " " + ExtendedGetInfo(); }

    /// While another is under way, which lasts until its callback has returned, these fail inside the call.
    void ShowRewarded(OnPlayVideoCallback callback);
    void ShowInterstitial(OnPlayVideoCallback callback);
    bool IsProcessingAnAd() const { return m_type != AdType::None; }
    AdType GetAdType() const { return m_type; }

    /// Whether an ad has been asked for and has not begun.
    virtual bool IsWaitingToPlayAnAnd() const { return false; }
    virtual void StopWaitingToPlayAnAd() {}
    virtual void ShowDebugInfo() {}

    Callback<> onVideoAdOpen;
    Callback<> onVideoAdClosed;

protected:
    virtual std::string ExtendedGetInfo() const { return {}; }
    virtual void ExtendedInit(bool useAgeProtection, bool consentRestriction) {}
    virtual void ExtendedShowInterstitial() {}
    virtual void ExtendedShowRewarded() {}

    /// A result for the other kind of ad is dropped.
    void OnShowRewarded(bool videoPlayed);
    void OnShowInterstitial(bool videoPlayed);
    void OnAdPlayed(bool videoPlayed, std::string_view message = {});

private:
    bool Begin(AdType type, OnPlayVideoCallback callback);

    AdType m_type = AdType::None;
    OnPlayVideoCallback m_callback;
    double m_startedAt = 0;  // unscaled time
};

/// Plays through the app store's channel. It is the one that this edition uses.
class AdProviderY2 : public AdProvider {
public:
    std::string GetId() const override { return "R2OD"; }

private:
    void ExtendedShowInterstitial() override;
    void ExtendedShowRewarded() override;
};

}  // namespace game
