#pragma once

#include <cmath>

#include "engine/base/Color.h"

namespace game {

/// The relative luminance of a colour, from 0 (black) to 1 (white), as the usual contrast ratio weighs it.
inline float Luminance(Color color) {
    const auto linear = [](float channel) {
        return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(color.r) + 0.7152f * linear(color.g) + 0.0722f * linear(color.b);
}

/// How strongly two colours stand apart, from 1 (alike) to 21 (black on white).
inline float Contrast(Color a, Color b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

}  // namespace game
