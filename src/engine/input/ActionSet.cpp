/*
 * Answers what an action is doing by asking Input about its bound keys and the active pad at the
 * moment of the call. Nothing is cached, so new bindings count at once.
 */
#include "engine/input/ActionSet.h"

#include "engine/input/Input.h"

namespace engine {

InputAction& InputAction::Bind(Key key) {
    m_keys.push_back(key);
    return *this;
}

InputAction& InputAction::Bind(PadControl control) {
    m_padControls.push_back(control);
    return *this;
}

void InputAction::ClearBindings() {
    m_keys.clear();
    m_padControls.clear();
}

float InputAction::value() const {
    // A held key gives the full 1, which no pad control can exceed, so the pad is not asked.
    if (std::ranges::any_of(m_keys, [](Key key) { return Input::IsHeld(key); })) return 1.f;
    float strongest = 0.f;
    if (const Pad* pad = Input::activePad()) {
        for (PadControl control : m_padControls) strongest = std::max(strongest, pad->Value(control));
    }
    return strongest;
}

bool InputAction::wasPressed() const {
    const Pad* pad = Input::activePad();
    // One binding is enough, even while another is already held. Without an active pad, just the
    // keys count.
    return std::ranges::any_of(m_keys, [](Key key) { return Input::WasPressed(key); }) ||
           (pad && std::ranges::any_of(m_padControls, [&](PadControl control) { return pad->WasPressed(control); }));
}

bool InputAction::wasReleased() const {
    const Pad* pad = Input::activePad();
    return std::ranges::any_of(m_keys, [](Key key) { return Input::WasReleased(key); }) ||
           (pad && std::ranges::any_of(m_padControls, [&](PadControl control) { return pad->WasReleased(control); }));
}

Vec2 TwoAxisAction::value() const {
    const Vec2 direction(m_right.value() - m_left.value(), m_up.value() - m_down.value());
    // Up and right together give (1, 1), of length 1.41, which shrinks to about (0.71, 0.71). A
    // slight tilt of (0.3, 0) is divided by 1 and stays.
    return direction / std::max(1.f, std::hypot(direction.x, direction.y));
}

}  // namespace engine
