/*
 * Turns the player's movement, frame by frame, into whole units of distance. The start of a run
 * switches counting off, and a subclass switches it on through SetCounting, either at once or when
 * a toggle event arrives. While it is on, an update adds the straight line from the last position.
 */
#include "game/meta/rewards/trackers/DistanceTrackers.h"

#include "game/app/InstanceManager.h"
#include "game/core/events/Messenger.h"
#include "game/dragon/DragonPlayer.h"

namespace game {

namespace {

std::optional<Vec3> PlayerPosition() {
    const Ptr<DragonPlayer> player = InstanceManager::player();
    if (!player) return std::nullopt;
    return player->transform().position();
}

}  // namespace

TrackerBaseDistance::TrackerBaseDistance() {
    Messenger::AddListener<MessengerEvents::GAME_STARTED>({this, &TrackerBaseDistance::OnGameStarted});
    Messenger::AddListener<MessengerEvents::GAME_UPDATED>({this, &TrackerBaseDistance::OnGameUpdated});
}

void TrackerBaseDistance::InitValue(int64_t initialValue) {
    TrackerBase::InitValue(initialValue);
    m_deltaDistance = 0.f;
}

void TrackerBaseDistance::OnGameStarted() {
    m_updateDistance = false;
    m_deltaDistance = 0.f;
}

void TrackerBaseDistance::SetCounting(bool counting) {
    m_updateDistance = counting;
    // Taking the position afresh keeps the stretch covered while counting was off out of the next
    // update.
    m_lastPosition = PlayerPosition();
}

void TrackerBaseDistance::OnGameUpdated() {
    if (!m_updateDistance) return;
    const std::optional<Vec3> from = std::exchange(m_lastPosition, PlayerPosition());
    if (!from || !m_lastPosition) return;

    float whole = 0.f;
    // The fraction is carried over: 0.7 left and a move of 2.6 make 3.3, so 3 is added and 0.3
    // stays.
    m_deltaDistance = std::modf(m_deltaDistance + Vec3::Distance(*from, *m_lastPosition), &whole);
    SetValue(currentValue() + Math::ToLong(whole));
}

void TrackerDistance::OnGameStarted() {
    // The base switches counting off, so it has to run first.
    TrackerBaseDistance::OnGameStarted();
    SetCounting(true);
}

TrackerDiveDistance::TrackerDiveDistance() {
    Messenger::AddListener<MessengerEvents::UNDERWATER_TOGGLED>({this, &TrackerDiveDistance::SetCounting});
}

TrackerSpaceDistance::TrackerSpaceDistance() {
    Messenger::AddListener<MessengerEvents::INTOSPACE_TOGGLED>({this, &TrackerSpaceDistance::SetCounting});
}

}  // namespace game
