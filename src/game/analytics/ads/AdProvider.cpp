/*
 * Allows one ad at a time and turns its outcome into a single callback. Begin claims the slot, the
 * derived class starts the ad, and the matching OnShow method brings the result to OnAdPlayed,
 * which frees the slot.
 */
#include "game/analytics/ads/AdProvider.h"

#include "engine/base/Guard.h"
#include "engine/base/Time.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"

namespace game {

void AdProvider::Init(bool useAgeProtection, bool consentRestriction) {
    m_type = AdType::None;
    m_callback = {};
    ExtendedInit(useAgeProtection, consentRestriction);
}

void AdProvider::ShowRewarded(OnPlayVideoCallback callback) {
    if (Begin(AdType::V4VC, std::move(callback))) ExtendedShowRewarded();
}

void AdProvider::ShowInterstitial(OnPlayVideoCallback callback) {
    if (Begin(AdType::Interstitial, std::move(callback))) ExtendedShowInterstitial();
}

bool AdProvider::Begin(AdType type, OnPlayVideoCallback callback) {
    if (IsProcessingAnAd()) {
        // The refused caller is answered at once with 0 seconds; the type, callback and start time
        // of the ad under way stay untouched.
        callback(false, 0, "An ad is already in process, skipping this new petition");
        return false;
    }
    m_type = type;
    m_callback = std::move(callback);
    m_startedAt = Time::UnscaledNow();
    return true;
}

void AdProvider::OnShowRewarded(bool videoPlayed) {
    if (m_type == AdType::V4VC) OnAdPlayed(videoPlayed);
}

void AdProvider::OnShowInterstitial(bool videoPlayed) {
    if (m_type == AdType::Interstitial) OnAdPlayed(videoPlayed);
}

void AdProvider::OnAdPlayed(bool videoPlayed, std::string_view message) {
    // Counts from the accepted request, not from the first picture shown, and drops the fraction:
    // 12.9 becomes 12.
    const int seconds = static_cast<int>(Time::UnscaledNow() - m_startedAt);
    // A callback that throws must not leave the ad under way for good.
    Guard(this, [&] { std::exchange(m_callback, {})(videoPlayed, seconds, message); });
    // Cleared last, so a request made from inside the callback is still refused.
    m_type = AdType::None;
}

void AdProviderY2::ExtendedShowInterstitial() {
    // Both kinds of ad make the same channel request; only the handler passed along tells them
    // apart.
    PlatformChannelSDKManager::ShareInstance()->ReqAD({this, &AdProviderY2::OnShowInterstitial});
}

void AdProviderY2::ExtendedShowRewarded() {
    PlatformChannelSDKManager::ShareInstance()->ReqAD({this, &AdProviderY2::OnShowRewarded});
}

}  // namespace game
