#pragma once

#include "engine/ui/events/EventSystem.h"

namespace game {

/// An event system that remembers what lay under the pointer.
class CustomEventSystem : public EventSystem {
    CLASS(CustomEventSystem, EventSystem)

public:
    /// Front-most first.
    const std::vector<PointerHit>& lastRaycastResults() const { return m_lastRaycastResults; }
    void RaycastAll(const PointerEvent& event, std::vector<PointerHit>& hits) override;

private:
    std::vector<PointerHit> m_lastRaycastResults;
};

/// Beside a `CustomEventSystem`: tells what it last did with the mouse.
class CustomInputModule : public Component {
    CLASS(CustomInputModule, Component)

public:
    /// May be none. Good for this frame.
    const PointerEvent* lastPointerEventData() const { return EventSystem::Pointer(); }
    const std::vector<PointerHit>& lastRaycastResults() const;
};

/// Makes a drag start after 5 mm, for the event system on its object.
class AdaptDragThreshold : public Component {
    CLASS(AdaptDragThreshold, Component)

private:
    void OnCreate() override;
};

}  // namespace game
