#pragma once

#include "engine/base/Vector.h"

namespace engine {

class EventSystem;

/// The event system's handling of keys and pads. The selection only goes where a pointer could, so a popup that blocks
/// the screen behind it keeps the keys too.
class Navigation {
public:
    void Update(EventSystem& system);
    /// From the first move by key or pad until the next press of a pointer.
    bool active() const { return m_active; }

private:
    void SetActive(bool active);
    /// The step to take in this frame, if a direction has just been pressed or is repeating.
    std::optional<Vec2> NextStep(const EventSystem& system);
    void Move(EventSystem& system, Vec2 direction);

    bool m_active = false;
    Vec2 m_heldDirection;
    double m_nextRepeat = 0;
};

}  // namespace engine
