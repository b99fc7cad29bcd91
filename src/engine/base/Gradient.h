#pragma once

#include <vector>

#include "engine/base/Color.h"

namespace engine {

/// Colour and opacity over 0..1, each through keys of its own in order of time. With no keys it is opaque white.
struct Gradient {
    struct ColorKey {
        float time = 0.f;
        Color color;  // Its alpha is not used.

        bool operator==(const ColorKey&) const = default;
    };
    struct AlphaKey {
        float time = 0.f;
        float alpha = 1.f;

        bool operator==(const AlphaKey&) const = default;
    };

    std::vector<ColorKey> colorKeys;
    std::vector<AlphaKey> alphaKeys;
    /// Takes the next key's value instead of blending towards it.
    bool stepped = false;

    static Gradient Between(Color from, Color to);

    /// Adds a colour key and an alpha key after the others.
    void Append(float time, Color color);
    Color Evaluate(float time) const;

    bool operator==(const Gradient&) const = default;
};

}  // namespace engine
