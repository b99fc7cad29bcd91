/*
 * Counts seconds of game time while some condition holds. GAME_UPDATED feeds the frame time into
 * the base, which turns it into single increments, and the subclasses decide through SetCounting
 * when it runs. The start of a run switches counting off, so a subclass that wants the whole run
 * must switch it on again after the base has done so.
 */
#include "game/meta/rewards/trackers/TimeTrackers.h"

#include "game/core/collections/ListExt.h"
#include "game/core/events/PlayerEvents.h"
#include "game/core/events/WorldEvents.h"
#include "game/core/time/TimeUtils.h"
#include "game/dragon/DragonHealthModifier.h"
#include "game/dragon/SuperSizeSource.h"
#include "game/world/spatial/ZoneTrigger.h"

namespace game {

TrackerBaseTime::TrackerBaseTime(Rounding rounding) : TrackerBase(rounding) {
    Messenger::AddListener<MessengerEvents::GAME_STARTED>({this, &TrackerBaseTime::OnGameStarted});
    Messenger::AddListener<MessengerEvents::GAME_UPDATED>({this, &TrackerBaseTime::OnGameUpdated});
}

void TrackerBaseTime::InitValue(int64_t initialValue) {
    TrackerBase::InitValue(initialValue);
    m_deltaTime = 0.f;
}

std::string TrackerBaseTime::FormatValue(int64_t value) const {
    using enum TimeUtils::EFormat;
    const auto format = mode() == Mode::GLOBAL_EVENT ? WORDS_WITHOUT_0_VALUES : ABBREVIATIONS_WITHOUT_0_VALUES;
    return TimeUtils::FormatTime(static_cast<double>(value), format, 3, TimeUtils::EPrecision::DAYS);
}

std::string TrackerBaseTime::GetProgressString(int64_t currentValue, int64_t targetValue, bool showTarget) const {
    // Whole percent, rounded down and not capped: 59 of 60 gives 98, and 90 of 60 gives 150. A
    // target of 0 would divide by zero, so it shows 0.
    return fmt::format("{}%", targetValue == 0 ? 0 : currentValue * 100 / targetValue);
}

void TrackerBaseTime::OnGameStarted() {
    m_updateTime = false;
    m_deltaTime = 0.f;
}

void TrackerBaseTime::OnGameUpdated() {
    if (!m_updateTime) return;
    m_deltaTime += Time::Delta();
    // A long frame can hold several seconds: 0.4 left and a frame of 2.2 make 2.6, so the value
    // rises twice and 0.6 stays. While the tracker is disabled the seconds are used up without
    // counting, so they do not pile up.
    while (m_deltaTime > 1.f) {
        m_deltaTime -= 1.f;
        Increment();
    }
}

void TrackerSurviveTime::OnGameStarted() {
    TrackerBaseTime::OnGameStarted();
    SetCounting(true);
}

TrackerDiveTime::TrackerDiveTime() : TrackerBaseTime(NEAREST_10) {
    Messenger::AddListener<MessengerEvents::UNDERWATER_TOGGLED>({this, &TrackerDiveTime::SetCounting});
}

TrackerSpaceTime::TrackerSpaceTime() : TrackerBaseTime(NEAREST_10) {
    Messenger::AddListener<MessengerEvents::INTOSPACE_TOGGLED>({this, &TrackerSpaceTime::SetCounting});
}

TrackerZoneSurvive::TrackerZoneSurvive(Params zoneIds) : TrackerBaseTime(NEAREST_10) {
    const auto onZone = [this, ids = std::move(zoneIds)](bool entered, ZoneTrigger* zone) {
        if (ListExt::Contains(ids, zone->zoneId())) SetCounting(entered);
    };
    Messenger::AddListener<MessengerEvents::MISSION_ZONE>({this, onZone});
}

TrackerCriticalTime::TrackerCriticalTime() {
    const auto onHealth = [this](const DragonHealthModifier*, const DragonHealthModifier* modifier) {
        const bool critical = modifier && modifier->IsCritical();
        SetCounting(critical);
        // Leaving critical health ends the stretch, so a second one does not add to the first.
        // While disabled, the old value stays.
        if (!critical) SetValue(0);
    };
    Messenger::AddListener<MessengerEvents::PLAYER_HEALTH_MODIFIER_CHANGED>({this, onHealth});
}

TrackerCollectibleChomvyModeTime::TrackerCollectibleChomvyModeTime() {
    const auto onSuperSize = [this](bool activated, SuperSizeSource source) {
        // Other sources are ignored both ways, so the end of one of them does not stop the count.
        if (source == SuperSizeSource::COLLECTIBLE) SetCounting(activated);
    };
    Messenger::AddListener<MessengerEvents::SUPER_SIZE_TOGGLE>({this, onSuperSize});
}

std::string TrackerCollectibleChomvyModeTime::FormatValue(int64_t value) const {
    return TimeUtils::FormatTime(static_cast<double>(value), TimeUtils::EFormat::DIGITS, 2,
                                 TimeUtils::EPrecision::MINUTES, true);
}

}  // namespace game
