#pragma once

#include "engine/reflect/Object.h"

namespace game {

/// A number for each edge of the screen: a margin in canvas units, or a factor for one.
struct UISafeArea {
    RECORD(UISafeArea)

    float left = 0.f;
    float top = 0.f;
    float right = 0.f;
    float bottom = 0.f;

    UISafeArea operator*(const UISafeArea& other) const {
        return {left * other.left, top * other.top, right * other.right, bottom * other.bottom};
    }
    std::string ToString() const;
};

}  // namespace game
