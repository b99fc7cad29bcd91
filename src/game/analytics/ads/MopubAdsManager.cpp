/*
 * Plays one ad at a time and, independently, keeps at most one load request going. A play runs
 * from `Play` through `PlayVideo` to `NotifyPlayVideoOver`, which the timer and the network's
 * events both reach; there the caller gets its answer and `Precache` may begin a request. A
 * request ends in `NotifyRequestVideoResponse`, called by an event or by the time-out in
 * `OnFrame`. `m_playing` and `m_requesting` hold NONE when idle. `Init` only stores settings, so
 * nothing is loaded ahead before the first play is over.
 */
#include "game/analytics/ads/MopubAdsManager.h"

#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "game/core/framework/GameContext.h"
#include "game/core/time/RoutineRunner.h"

namespace game {

DESCRIBE(MopubAdsManager)

Ptr<MopubAdsManager> MopubAdsManager::SharedInstance() {
    return GameContext::AddMainComponent<MopubAdsManager>();
}

void MopubAdsManager::Init(std::string interstitialId, bool precacheInterstitials, std::string rewardedId,
                           bool precacheRewarded, float cacheTimeout) {
    m_interstitial.adUnitId = std::move(interstitialId);
    m_interstitial.precache = precacheInterstitials;
    m_rewarded.adUnitId = std::move(rewardedId);
    m_rewarded.precache = precacheRewarded;
    m_cacheTimeout = cacheTimeout;
}

void MopubAdsManager::PlayRewarded(OnPlayVideoOver onPlayed, float) {
    Play(EVideoType::REWARDED, std::move(onPlayed));
}

void MopubAdsManager::PlayNotRewarded(OnPlayVideoOver onPlayed, float) {
    Play(EVideoType::NO_REWARDED, std::move(onPlayed));
}

void MopubAdsManager::Play(EVideoType type, OnPlayVideoOver onPlayed) {
    // Must come before the next line: `m_onPlayed` still belongs to the ad under way and would be
    // lost.
    if (m_playing != EVideoType::NONE) return onPlayed(EPlayResult::CLOSED);
    m_onPlayed = std::move(onPlayed);
    PlayVideo(type);
}

void MopubAdsManager::PlayVideo(EVideoType type) {
    m_playing = type;
    m_rewardEarned = false;
    onVideoStarted(KindOf(type).adUnitId);
    // Without the network's code, the ad is over at once, once it has had a second on the screen.
    RoutineRunner::DelayedCall({this,
                                [this, play = ++m_playNumber] {
                                    // The timer is not stopped when an event ends the play early,
                                    // so the number tells it that its play is gone. Play 1 ended
                                    // by an event moves the count to 2, the next play takes 3, and
                                    // the first timer, still holding 1, does nothing.
                                    if (play == m_playNumber && m_playing != EVideoType::NONE)
                                        NotifyPlayVideoOver(EPlayVideoOver::E_PLAY_VIDEO_FINISHED);
                                }},
                               PLAY_DURATION, true);
}

void MopubAdsManager::NotifyPlayVideoOver(EPlayVideoOver result) {
    // Clearing the state first makes a second report of the same play return on the next line, so
    // the caller is not answered twice.
    const EVideoType played = std::exchange(m_playing, EVideoType::NONE);
    if (played == EVideoType::NONE) return;
    ++m_playNumber;
    KindOf(played).ready = false;
    onVideoEnded(KindOf(played).adUnitId);
    // The member is emptied before the callback runs, so an ad started from inside it keeps its
    // own callback.
    std::exchange(m_onPlayed,
                  {})(result == EPlayVideoOver::E_PLAY_VIDEO_FINISHED ? EPlayResult::PLAYED : EPlayResult::CLOSED);
    Precache();
}

void MopubAdsManager::OnRewardedVideoClosed() {
    // The reward event must come before the closing one; otherwise the caller hears CLOSED.
    NotifyPlayVideoOver(m_rewardEarned ? EPlayVideoOver::E_PLAY_VIDEO_FINISHED
                                       : EPlayVideoOver::E_PLAY_VIDEO_CLOSED_BY_USER);
}

void MopubAdsManager::Precache() {
    if (requestingVideo()) return;
    // The kinds take turns at going first, so one that keeps failing cannot hold back the other.
    // At first `m_lastRequested` is NONE and the interstitial is tried first.
    const bool rewardedFirst = m_lastRequested == EVideoType::NO_REWARDED;
    for (const EVideoType type : rewardedFirst ? std::array{EVideoType::REWARDED, EVideoType::NO_REWARDED}
                                               : std::array{EVideoType::NO_REWARDED, EVideoType::REWARDED}) {
        if (const Kind& kind = KindOf(type); kind.precache && !kind.ready) return RequestVideo(type);
    }
}

void MopubAdsManager::RequestVideo(EVideoType type) {
    m_requesting = m_lastRequested = type;
    m_requestEndsAt = Time::Real() + m_cacheTimeout;
    // The network's load call would go here.
}

void MopubAdsManager::NotifyRequestVideoResponse(ERequestVideoResponse result) {
    // The answer does not name a kind, so it is credited to the one requested. With no request
    // under way it changes nothing.
    const EVideoType requested = std::exchange(m_requesting, EVideoType::NONE);
    if (requested != EVideoType::NONE && result == ERequestVideoResponse::E_VIDEO_RESPONSE_AVAILABLE)
        KindOf(requested).ready = true;
}

void MopubAdsManager::OnFrame() {
    if (requestingVideo() && Time::Real() >= m_requestEndsAt)
        NotifyRequestVideoResponse(ERequestVideoResponse::E_VIDEO_RESPONSE_TIMEOUT);
}

}  // namespace game
