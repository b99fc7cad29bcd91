#pragma once

#include "game/devtools/tabs/CPTab.h"

namespace game {

/// The application manager's developer switches on one page: pausing, quality, sound, hiding parts of the level to
/// see what they cost, the profiler scenes, notifications and saves.
class CPProfilerSwitches : public CPTab {
public:
    std::string_view title() const override { return "Profiler"; }
    void OnGui() override;

private:
    float m_meshesDistance = 0.f;
};

}  // namespace game
