#pragma once

#include "engine/scene/Component.h"

namespace game {

/// The bridge to the worldwide edition's ad network. It plays one ad at a time, answers each play once, and after each
/// play asks the network to load ahead the kinds that it is told to. The network's own code is not part of this build:
/// its request and play calls do nothing, so a play begins at once, whatever is loaded, and is over a second later;
/// a request lasts until the network answers or its time-out runs out. What the network reports comes in through the
/// `On...` events.
class MopubAdsManager : public Component {
    CLASS(MopubAdsManager, Component)

public:
    enum class ERequestVideoResponse {
        E_VIDEO_RESPONSE_NO_VIDEO,
        E_VIDEO_RESPONSE_AVAILABLE,
        E_VIDEO_RESPONSE_TIMEOUT
    };
    enum class EPlayVideoOver {
        E_PLAY_VIDEO_NOT_AVAILABLE,
        E_PLAY_VIDEO_CLOSED_BY_USER,
        E_PLAY_VIDEO_FINISHED,
        E_PLAY_VIDEO_TIMEOUT
    };
    enum class EVideoType { NONE, REWARDED, NO_REWARDED };
    enum class EPlayResult { PLAYED, TIMEOUT, CLOSED };
    using OnPlayVideoOver = Callback<EPlayResult>;

    /// In real seconds.
    static constexpr float PLAY_DURATION = 1.f;

    static Ptr<MopubAdsManager> SharedInstance();

    /// The time-out is in seconds, for each request.
    void Init(std::string interstitialId, bool precacheInterstitials, std::string rewardedId, bool precacheRewarded,
              float cacheTimeout);
    void Destroy() {}

    /// `maxWait` would be how long the network may take to load the ad; here a play never waits. A second play while
    /// one is under way is answered CLOSED at once.
    void PlayRewarded(OnPlayVideoOver onPlayed, float maxWait);
    void PlayNotRewarded(OnPlayVideoOver onPlayed, float maxWait);
    /// Never, since a play begins at once.
    bool IsWaitingToPlayAVideo() const { return false; }
    void StopWaitingToPlayAVideo() {}

    bool requestingVideo() const { return m_requesting != EVideoType::NONE; }
    const std::string& adUnitId(EVideoType type) const {
        return type == EVideoType::REWARDED ? m_rewarded.adUnitId : m_interstitial.adUnitId;
    }
    bool IsRewardedReady() const { return m_rewarded.ready; }
    bool IsNotRewardedReady() const { return m_interstitial.ready; }

    /// Ends the request under way.
    void NotifyRequestVideoResponse(ERequestVideoResponse result);
    /// Ends the play under way; its answer goes to the caller once.
    void NotifyPlayVideoOver(EPlayVideoOver result);

    // What the network reports.
    void OnRewardedVideoLoaded() { NotifyRequestVideoResponse(ERequestVideoResponse::E_VIDEO_RESPONSE_AVAILABLE); }
    void OnRewardedVideoFailed() { NotifyRequestVideoResponse(ERequestVideoResponse::E_VIDEO_RESPONSE_NO_VIDEO); }
    void OnRewardedVideoExpired() { NotifyPlayVideoOver(EPlayVideoOver::E_PLAY_VIDEO_NOT_AVAILABLE); }
    void OnRewardedVideoFailedToPlay() { NotifyPlayVideoOver(EPlayVideoOver::E_PLAY_VIDEO_NOT_AVAILABLE); }
    void OnRewardedVideoShown() { m_rewardEarned = false; }
    void OnRewardedVideoReceivedReward() { m_rewardEarned = true; }
    void OnRewardedVideoClosed();
    void OnRewardedVideoLeavingApplication() { NotifyPlayVideoOver(EPlayVideoOver::E_PLAY_VIDEO_CLOSED_BY_USER); }
    void OnInterstitialLoaded() { NotifyRequestVideoResponse(ERequestVideoResponse::E_VIDEO_RESPONSE_AVAILABLE); }
    void OnInterstitialFailed() { NotifyRequestVideoResponse(ERequestVideoResponse::E_VIDEO_RESPONSE_NO_VIDEO); }
    void OnInterstitialDismissed() { NotifyRequestVideoResponse(ERequestVideoResponse::E_VIDEO_RESPONSE_NO_VIDEO); }
    void OnInterstitialExpired() { NotifyPlayVideoOver(EPlayVideoOver::E_PLAY_VIDEO_TIMEOUT); }
    void OnInterstitialShown() { NotifyPlayVideoOver(EPlayVideoOver::E_PLAY_VIDEO_FINISHED); }
    void OnInterstitialClicked() { NotifyPlayVideoOver(EPlayVideoOver::E_PLAY_VIDEO_FINISHED); }

    /// With the ad unit's id, as an ad begins and ends on the screen.
    Callback<const std::string&> onVideoStarted;
    Callback<const std::string&> onVideoEnded;

private:
    struct Kind {
        std::string adUnitId;
        bool precache = false;
        bool ready = false;
    };

    void OnFrame() override;
    Kind& KindOf(EVideoType type) { return type == EVideoType::REWARDED ? m_rewarded : m_interstitial; }
    void Play(EVideoType type, OnPlayVideoOver onPlayed);
    /// Asks for one kind that is not ready and is to be loaded ahead, unless a request is under way.
    void Precache();
    void RequestVideo(EVideoType type);
    void PlayVideo(EVideoType type);

    Kind m_rewarded;
    Kind m_interstitial;
    float m_cacheTimeout = 0.f;
    EVideoType m_requesting = EVideoType::NONE;
    EVideoType m_lastRequested = EVideoType::NONE;
    EVideoType m_playing = EVideoType::NONE;
    OnPlayVideoOver m_onPlayed;
    double m_requestEndsAt = 0;  // real time
    bool m_rewardEarned = false;
    uint64_t m_playNumber = 0;
};

}  // namespace game
