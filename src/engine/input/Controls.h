#pragma once

namespace engine {

// clang-format off
/// Letters go by what they type on the player's layout.
enum class Key {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Escape, Return, Space, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
    Up, Down, Left, Right,
    Minus, Equals, Comma, Period, Slash, Backquote, LeftBracket, RightBracket, KeypadPlus, KeypadMinus,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Count
};

enum class MouseButton { Left, Right, Middle, Count };

/// Every control of a pad reads 0..1, so a stick is four of them. The action buttons are bottom, right, left, top.
enum class PadControl {
    Action1, Action2, Action3, Action4,
    Command, Select,
    LeftBumper, RightBumper, LeftTrigger, RightTrigger,
    DPadUp, DPadDown, DPadLeft, DPadRight,
    LeftStickUp, LeftStickDown, LeftStickLeft, LeftStickRight,
    RightStickUp, RightStickDown, RightStickLeft, RightStickRight,
    Count
};
// clang-format on

}  // namespace engine
