/*
 * Keeps a pad's raw control values along with which controls are held now and which were when the
 * frame began. `BeginFrame` has to run before the frame's first `Set`, as it saves the flags that
 * `WasPressed` and `WasReleased` compare with.
 */
#pragma once

#include <array>

#include "engine/base/Vector.h"
#include "engine/input/Controls.h"

namespace engine {

/// The state of one game pad in this frame.
class Pad {
public:
    explicit Pad(int id) : m_id(id) {}

    int id() const { return m_id; }
    /// 0..1. Sticks have their dead zone removed.
    float Value(PadControl control) const;
    bool IsHeld(PadControl control) const { return m_held[Index(control)]; }
    bool WasPressed(PadControl control) const { return IsHeld(control) && !m_heldBefore[Index(control)]; }
    bool WasReleased(PadControl control) const { return !IsHeld(control) && m_heldBefore[Index(control)]; }
    Vec2 leftStick() const { return Stick(PadControl::LeftStickUp); }
    Vec2 rightStick() const { return Stick(PadControl::RightStickUp); }

    void BeginFrame() { m_heldBefore = m_held; }
    void Set(PadControl control, float value);

private:
    static constexpr size_t COUNT = static_cast<size_t>(PadControl::Count);
    static size_t Index(PadControl control) { return static_cast<size_t>(control); }
    Vec2 Stick(PadControl up) const;

    int m_id;
    // Clamped to 0..1, with the dead zone still in; a stick has one entry for each of its four
    // directions.
    std::array<float, COUNT> m_raw{};
    std::array<bool, COUNT> m_held{};
    std::array<bool, COUNT> m_heldBefore{};
};

}  // namespace engine
