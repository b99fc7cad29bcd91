#pragma once

#include "game/assets/downloadables/Tracker.h"

namespace game {

/// Passes downloads on to analytics, and the load of each file once in a level.
class GVDownloadablesTracker : public Downloadables::Tracker {
public:
    using Tracker::Tracker;

    void TrackActionStart(const Report& report) override;
    void TrackActionEnd(const Report& report) override;
    void ResetIdsLoadTracked() { m_idsLoadTracked.clear(); }

private:
    std::set<std::string> m_idsLoadTracked;
};

}  // namespace game
