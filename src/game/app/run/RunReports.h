#pragma once

#include "engine/base/Trackable.h"

namespace game {

/// Tells analytics and the China edition's missions how a run began and how it went. The game server's connection is
/// not checked in between.
class RunReports : public Trackable {
public:
    void Track_RoundStart();
    /// At each knock-out, and when the player quits.
    void Track_RunEnd(bool quitGame, int elapsedSeconds) const;
    /// Once, at the end.
    void Track_RoundEnd(int elapsedSeconds);

private:
    // TODO(meta/rewards): the trackers of boost time, map usage and special-power time
};

}  // namespace game
