#pragma once

#include <array>

#include "engine/render/Texture.h"

namespace game {

/// The pixels that a portrait's model covers, as (left, bottom, right, top), inclusive; all -1 when none.
inline std::array<int, 4> Covered(const Texture& picture) {
    std::array<int, 4> box{picture.width(), picture.height(), -1, -1};
    const std::vector<Color32> pixels = picture.GetPixels();
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (pixels[static_cast<size_t>(y * picture.width() + x)].a == 0) continue;
            box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y)};
        }
    }
    return box[2] < 0 ? std::array{-1, -1, -1, -1} : box;
}

}  // namespace game
