#pragma once

#include "game/meta/rewards/trackers/CountTrackers.h"
#include "game/meta/rewards/trackers/TimeTrackers.h"

namespace game {

/// Tells analytics and the China edition's missions how a run began and how it went. The game server's connection is
/// not checked in between.
class RunReports {
public:
    void Track_RoundStart();
    /// At each knock-out, and when the player quits.
    void Track_RunEnd(bool quitGame, int elapsedSeconds) const;
    /// Once, at the end.
    void Track_RoundEnd(int elapsedSeconds);

private:
    std::array<TrackerBase*, 3> trackers() { return {&m_boostTime, &m_mapUsage, &m_specialPowerTime}; }

    TrackerBoostTime m_boostTime;
    TrackerMapUsage m_mapUsage;
    TrackerSpecialPowerTime m_specialPowerTime;
};

}  // namespace game
