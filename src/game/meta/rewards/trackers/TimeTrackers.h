#pragma once

#include "game/core/events/Broadcaster.h"
#include "game/meta/rewards/trackers/TrackerBase.h"

namespace game {

/// Base of the trackers that count the whole seconds of game time during which something holds.
class TrackerBaseTime : public TrackerBase {
public:
    void InitValue(int64_t initialValue) override;
    std::string FormatValue(int64_t value) const override;
    /// A percentage.
    std::string GetProgressString(int64_t currentValue, int64_t targetValue, bool showTarget) const override;

protected:
    explicit TrackerBaseTime(Rounding rounding = EXACT);

    virtual void OnGameStarted();
    void SetCounting(bool counting) { m_updateTime = counting; }

private:
    void OnGameUpdated();

    bool m_updateTime = false;
    float m_deltaTime = 0.f;  // towards the next second
};

class TrackerSurviveTime : public TrackerBaseTime {
public:
    TrackerSurviveTime() : TrackerBaseTime(NEAREST_10) {}

private:
    void OnGameStarted() override;
};

class TrackerDiveTime : public TrackerBaseTime {
public:
    TrackerDiveTime();
};

class TrackerSpaceTime : public TrackerBaseTime {
public:
    TrackerSpaceTime();
};

class TrackerZoneSurvive : public TrackerBaseTime {
public:
    explicit TrackerZoneSurvive(Params zoneIds);
};

/// The current stretch at critical health.
class TrackerCriticalTime : public TrackerBaseTime {
public:
    TrackerCriticalTime();
};

/// Time spent super-sized by a collectible.
class TrackerCollectibleChomvyModeTime : public TrackerBaseTime {
public:
    TrackerCollectibleChomvyModeTime();

    std::string FormatValue(int64_t value) const override;
};

/// Counts while a toggle of the broadcaster is on.
template <BroadcastEventType toggle>
class TrackerToggleTime : public TrackerBaseTime, public IBroadcastListener {
public:
    TrackerToggleTime() { Broadcaster::AddListener(toggle, this); }

    void OnBroadcastSignal(BroadcastEventType, const BroadcastEventInfo& info) override {
        SetCounting(Broadcaster::Payload<toggle>(info).value);
    }
};

using TrackerBoostTime = TrackerToggleTime<BroadcastEventType::BOOST_TOGGLED>;
using TrackerSpecialPowerTime = TrackerToggleTime<BroadcastEventType::SPECIAL_POWER_TOGGLED>;

}  // namespace game
