#pragma once

#include "engine/scene/Component.h"
#include "game/core/events/Broadcaster.h"

namespace game {

/// Keeps the options of the dropdown on its object in the current language: the options it is made with are text ids.
class DropdownLocalizer : public Component, public IBroadcastListener {
    CLASS(DropdownLocalizer, Component)

public:
    const std::vector<std::string>& tids() const { return m_tids; }
    /// Writes the options again, keeping the one chosen.
    void Localize();

    void OnBroadcastSignal(BroadcastEventType, const BroadcastEventInfo&) override { Localize(); }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    std::vector<std::string> m_tids;
};

}  // namespace game
