/*
 * Maps raw control values to held states and to sticks whose tilt is rescaled outside a dead zone.
 */
#include "engine/input/Pad.h"

namespace engine {
namespace {

constexpr float DEAD_ZONE = 0.2f;
constexpr float FULL_TILT = 0.9f;
constexpr float HELD_ABOVE = 0.5f;

}  // namespace

float Pad::Value(PadControl control) const {
    if (control < PadControl::LeftStickUp) return m_raw[Index(control)];
    const Vec2 stick = control < PadControl::RightStickUp ? leftStick() : rightStick();
    // Up, down, left, right: the order that `PadControl` has to keep within each stick.
    const std::array directions{stick.y, -stick.y, -stick.x, stick.x};
    return std::max(0.f, directions[(Index(control) - Index(PadControl::LeftStickUp)) % directions.size()]);
}

void Pad::Set(PadControl control, float value) {
    m_raw[Index(control)] = std::clamp(value, 0.f, 1.f);
    m_held[Index(control)] = value > HELD_ABOVE;
}

Vec2 Pad::Stick(PadControl up) const {
    const float* raw = &m_raw[Index(up)];
    const Vec2 tilt(raw[3] - raw[2], raw[0] - raw[1]);
    // The dead zone is round, so that it does not bend diagonals towards the axes.
    const float length = std::hypot(tilt.x, tilt.y);
    if (length <= DEAD_ZONE) return {};
    // Stretches what is left to 0..1 without a jump at the edge: a length of 0.55 becomes 0.35 /
    // 0.7 = 0.5, and 0.9 or more becomes 1.
    return tilt * (std::min(1.f, (length - DEAD_ZONE) / (FULL_TILT - DEAD_ZONE)) / length);
}

}  // namespace engine
