#pragma once

#include "engine/base/Vector.h"

namespace engine {

enum class Axis { Horizontal, Vertical };

constexpr std::array BOTH_AXES{Axis::Horizontal, Axis::Vertical};

inline float& Along(Vec2& vector, Axis axis) {
    return axis == Axis::Horizontal ? vector.x : vector.y;
}
inline float Along(const Vec2& vector, Axis axis) {
    return axis == Axis::Horizontal ? vector.x : vector.y;
}

/// One of the nine places in a rectangle.
enum class Place { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// From (0, 0) at the bottom left to (1, 1).
inline Vec2 FractionOf(Place place) {
    const int index = static_cast<int>(place);
    return {static_cast<float>(index % 3) * 0.5f, 1.f - static_cast<float>(index / 3) * 0.5f};
}

}  // namespace engine
