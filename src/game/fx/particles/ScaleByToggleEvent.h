#pragma once

#include "engine/scene/Component.h"
#include "game/core/events/Broadcaster.h"
#include "game/core/values/Range.h"

namespace game {

/// Grows to the top of its range when a broadcast toggle goes on, and shrinks to the bottom when it goes off.
class ScaleByToggleEvent : public Component, public IBroadcastListener {
    CLASS(ScaleByToggleEvent, Component)

public:
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

private:
    void OnStart() override { Broadcaster::AddListener(m_eventType, this); }
    Routine ScaleTo(float target);

    BroadcastEventType m_eventType{};
    Range m_range;

    RoutineHandle m_routine;
};

}  // namespace game
