#pragma once

#include "engine/base/Color.h"
#include "engine/reflect/Object.h"

namespace game {

/// A colour for each corner of a rectangle.
struct Gradient4 {
    RECORD(Gradient4)

    Color topLeft = Color::white;
    Color topRight = Color::white;
    Color bottomLeft = Color::black;
    Color bottomRight = Color::black;

    void Set(const Gradient4& other) { *this = other; }
    void Set(Color newTopLeft, Color newTopRight, Color newBottomLeft, Color newBottomRight) {
        *this = {newTopLeft, newTopRight, newBottomLeft, newBottomRight};
    }
    /// From (0, 0) at the bottom left to (1, 1).
    Color Evaluate(Vec2 point) const;
};

}  // namespace game
