/*
 * Two providers that carry out the base class's requests and report back through its result
 * methods and its open and closed callbacks. `AdProviderDummy` imitates an ad with two timers, one
 * for the wait and one for the showing. `AdProviderMopub` hands each request to the shared
 * `MopubAdsManager` and reduces its answer to watched or not. The order of reports differs: the
 * dummy gives the result and then the closing, while the manager announces the end before it
 * answers.
 */
#include "game/analytics/ads/OtherAdProviders.h"

#include "engine/device/Device.h"
#include "engine/device/Screen.h"
#include "game/content/settings/KestioSettings.h"
#include "game/core/framework/MiscUtils.h"
#include "game/core/time/RoutineRunner.h"

namespace game {
namespace {

// In real seconds.
constexpr float WAIT_DURATION = 1.f;
// Counted from the opening, so an uncancelled dummy ad asked for at 0 opens at 1 and ends at 5.
constexpr float AD_DURATION = 4.f;
/// How long the network may take to load an ad before it is played.
constexpr float MAX_WAIT = 5.f;
constexpr float CACHE_TIMEOUT = 30.f;

}  // namespace

void AdProviderDummy::ExtendedShowRewarded() {
    // The handle is kept because `IsWaitingToPlayAnAnd` reads it and `StopWaitingToPlayAnAd` stops
    // it.
    m_wait = RoutineRunner::DelayedCall({this, &AdProviderDummy::Play}, WAIT_DURATION, true);
}

void AdProviderDummy::Play() {
    onVideoAdOpen();
    // This timer's handle is not kept: once open, the ad runs to its end.
    RoutineRunner::DelayedCall({this, [this] { End(true, {}); }}, AD_DURATION, true);
}

void AdProviderDummy::StopWaitingToPlayAnAd() {
    if (!IsWaitingToPlayAnAnd()) return;
    // Stopping the timer keeps `Play` from running. `End` then reports the closing of an ad that
    // never opened.
    std::exchange(m_wait, {}).Stop();
    End(false, "(IS) Cancelled by the user");
}

void AdProviderDummy::End(bool played, std::string_view message) {
    OnAdPlayed(played, message);
    onVideoAdClosed();
}

// Each flag picks an index of 0 or 1, and each pair holds the rewarded id first. A release build
// on an iOS phone reads `UNITS[1][1][0]`.
AdProviderMopub::AdUnits AdProviderMopub::AdUnitsFor(bool release, Globals::Platform platform, bool tablet) {
    // By build, then platform, then form: phone and tablet.
    static constexpr std::array<std::array<std::array<std::pair<std::string_view, std::string_view>, 2>, 2>, 2> UNITS{{
        {{{{{"f67c4cf7c8ac39ead68c5fdcd5d7e0f6", "a7dc01f03f2b1ac9896c0e96cd4109e1"},
            {"01e924fac1b41f53ab8e998a7c0b0ecd", "d67f94615a86fbbd3b5e2044d0a12cad"}}},
          {{{"7d07aba142190a241cf7400c9e76648a", "73e255413baffb61ec8fad677ab64b09"},
            {"7657592399f5ecf1fc4a7b09c1583a3d", "1fb98f7127dceb162c345c533f86182b"}}}}},
        {{{{{"88b63d1fe81c94564e00c2bed54a6d62", "d6e21a60ddb769130e4f2013ef23fd54"},
            {"623d05ea33dc8d26bbc5da2674fd7f56", "27be5bfbd47e319bace1b7fd80f9fb7e"}}},
          {{{"8c37fc229860b1ea012c41100df8f8d5", "174697c834f3e5d5b6f957305218eba3"},
            {"b1b6e9e3dab7d3857e13a380be56b174", "ea4544fbaaedcdc3eaa81846f4791936"}}}}},
    }};
    // Needed before the lookup, which takes whatever is not iOS for Android. Other platforms get
    // two empty ids.
    if (platform != Globals::Platform::Android && platform != Globals::Platform::iOS) return {};
    const auto& [rewarded, interstitial] =
        UNITS[release ? 1 : 0][platform == Globals::Platform::iOS ? 1 : 0][tablet ? 1 : 0];
    return {std::string(rewarded), std::string(interstitial)};
}

void AdProviderMopub::ExtendedInit(bool useAgeProtection, bool) {
    // Under age protection the manager is given no ids here, and its start and end events are not
    // connected.
    if (useAgeProtection) return;
    const bool release = KestioSettings::LoadOrDefault()->m_iBuildEnvironmentSelected ==
                         KestioConstants::eBuildEnvironments::BUILD_PRODUCTION;
    const Vec2 screen = Screen::Size();
    const AdUnits units = AdUnitsFor(release, Globals::GetPlatform(),
                                     MiscUtils::IsDeviceTablet(screen.x, screen.y, Device::facts().dotsPerInch));
    MopubAdsManager& network = *MopubAdsManager::SharedInstance();
    // Only rewarded ads are loaded ahead, so the manager's `Precache` passes over interstitials.
    network.Init(units.interstitial, false, units.rewarded, true, CACHE_TIMEOUT);
    network.onVideoStarted = {this, &AdProviderMopub::OnVideoStarted};
    network.onVideoEnded = {this, &AdProviderMopub::OnVideoEnded};
}

void AdProviderMopub::ExtendedShowRewarded() {
    MopubAdsManager::SharedInstance()->PlayRewarded({this, &AdProviderMopub::OnRewardedResult}, MAX_WAIT);
}

void AdProviderMopub::ExtendedShowInterstitial() {
    MopubAdsManager::SharedInstance()->PlayNotRewarded({this, &AdProviderMopub::OnInsterstitialResult}, MAX_WAIT);
}

void AdProviderMopub::OnRewardedResult(MopubAdsManager::EPlayResult result) {
    // TIMEOUT and CLOSED both count as not watched, and CLOSED is also the answer when another ad
    // is playing.
    OnShowRewarded(result == MopubAdsManager::EPlayResult::PLAYED);
}

void AdProviderMopub::OnInsterstitialResult(MopubAdsManager::EPlayResult result) {
    OnShowInterstitial(result == MopubAdsManager::EPlayResult::PLAYED);
}

bool AdProviderMopub::IsWaitingToPlayAnAnd() const {
    return MopubAdsManager::SharedInstance()->IsWaitingToPlayAVideo();
}

void AdProviderMopub::StopWaitingToPlayAnAd() {
    MopubAdsManager::SharedInstance()->StopWaitingToPlayAVideo();
}

}  // namespace game
