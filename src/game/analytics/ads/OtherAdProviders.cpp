#include "game/analytics/ads/OtherAdProviders.h"

#include "game/core/time/RoutineRunner.h"

namespace game {
namespace {

// In real seconds.
constexpr float WAIT_DURATION = 1.f;
constexpr float AD_DURATION = 4.f;

}  // namespace

void AdProviderDummy::ExtendedShowRewarded() {
    m_wait = RoutineRunner::DelayedCall({this, &AdProviderDummy::Play}, WAIT_DURATION, true);
}

void AdProviderDummy::Play() {
    onVideoAdOpen();
    RoutineRunner::DelayedCall({this, [this] { End(true, {}); }}, AD_DURATION, true);
}

void AdProviderDummy::StopWaitingToPlayAnAd() {
    if (!IsWaitingToPlayAnAnd()) return;
    std::exchange(m_wait, {}).Stop();
    End(false, "(IS) Cancelled by the user");
}

void AdProviderDummy::End(bool played, std::string_view message) {
    OnAdPlayed(played, message);
    onVideoAdClosed();
}

void AdProviderMopub::ExtendedShowRewarded() {
    RoutineRunner::DelayedCall({this, [this] { OnAdPlayed(true); }}, WAIT_DURATION, true);
}

}  // namespace game
