#pragma once

#include <string>
#include <variant>

#include "engine/base/Vector.h"
#include "engine/input/Controls.h"

/// What a device reports, or a test in its place. Positions are screen pixels from the bottom left.
namespace engine::input {

struct MouseMove {
    Vec2 position;
};
struct MouseLeave {};
struct MouseChange {
    MouseButton button = MouseButton::Left;
    bool down = true;
};
/// Notches; positive is up and to the right.
struct Wheel {
    Vec2 notches;
};
/// A finger lands, moves (both with `down`) or lifts. `device` is whatever tells the fingers apart.
struct Finger {
    int64_t device = 0;
    Vec2 position;
    bool down = true;
    float pressure = 1.f;
};
/// A second `down` without a release is the key's auto-repeat.
struct KeyChange {
    Key key = Key::None;
    bool down = true;
};
struct Typing {
    std::string text;
};
struct PadPlug {
    int pad = 0;
    bool connected = true;
};
struct PadChange {
    int pad = 0;
    PadControl control = PadControl::Action1;
    float value = 1.f;
};
/// In units of gravity.
struct Tilt {
    Vec3 acceleration;
};

using Report =
    std::variant<MouseMove, MouseLeave, MouseChange, Wheel, Finger, KeyChange, Typing, PadPlug, PadChange, Tilt>;

}  // namespace engine::input
