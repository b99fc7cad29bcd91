#pragma once

#include "engine/base/Color.h"

namespace bake {

/// Pixels with straight alpha, in rows from the top.
struct Picture {
    Picture(int width, int height) : width(width), height(height), pixels(size_t(width) * height, {0, 0, 0, 0}) {}

    engine::Color32& at(int x, int y) { return pixels[size_t(y) * width + x]; }
    const engine::Color32& at(int x, int y) const { return pixels[size_t(y) * width + x]; }

    /// Copies `other` to (x, y) and repeats its edge for `margin` pixels around, so that filtering finds no neighbour.
    void Paste(const Picture& other, int x, int y, int margin);
    /// Puts a line of `color` around all that is drawn, `radius` thick and heavier below, like a sticker's.
    void Outline(float radius, engine::Color32 color);
    /// Gives clear pixels the colour of drawn ones nearby, so that filtering makes no dark fringe.
    void Bleed();
    std::string EncodePng() const;

    int width;
    int height;
    std::vector<engine::Color32> pixels;
};

}  // namespace bake
