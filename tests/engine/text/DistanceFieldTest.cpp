#include "engine/text/glyphs/DistanceField.h"

#include <gtest/gtest.h>

#include <random>

namespace engine {
namespace {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage;
};

/// Each texel straight from its meaning: the distance from the middle pixel of its square to the nearest pixel of the
/// other kind (ink is coverage of 128 or more), less half a pixel, as a share of the reach; beyond the reach, as far
/// as the reach and a pixel.
std::vector<uint8_t> Expected(const Picture& picture, int shrink, int reach) {
    const int far = shrink * reach + 1;
    const auto isInk = [&](int x, int y) {
        return picture.coverage[static_cast<size_t>(y) * picture.width + x] >= 128;
    };
    std::vector<uint8_t> field;
    for (int y = shrink / 2; y < picture.height / shrink * shrink; y += shrink) {
        for (int x = shrink / 2; x < picture.width; x += shrink) {
            const bool ink = isInk(x, y);
            int best = far * far;
            for (int v = 0; v < picture.height; ++v) {
                for (int u = 0; u < picture.width; ++u) {
                    if (isInk(u, v) != ink) best = std::min(best, (u - x) * (u - x) + (v - y) * (v - y));
                }
            }
            const float distance = std::sqrt(static_cast<float>(best)) - 0.5f;
            const float share = (ink ? distance : -distance) / static_cast<float>(shrink * reach);
            field.push_back(static_cast<uint8_t>(std::clamp(128.f + 127.5f * share, 0.f, 255.f)));
        }
    }
    return field;
}

Picture Disc(int side, float radius, Vec2 centre) {
    Picture picture{side, side, std::vector<uint8_t>(static_cast<size_t>(side) * side)};
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const float distance = (Vec2(static_cast<float>(x), static_cast<float>(y)) - centre).length();
            picture.coverage[static_cast<size_t>(y) * side + x] = distance < radius ? 255 : 0;
        }
    }
    return picture;
}

Picture Noise(int width, int height, uint32_t seed) {
    std::mt19937 random(seed);
    Picture picture{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height)};
    for (uint8_t& pixel : picture.coverage) pixel = static_cast<uint8_t>(random() % 100 < 10 ? 200 : random() % 128);
    return picture;
}

TEST(DistanceFieldTest, EachTexelIsTheDistanceToTheEdgeNearItsMiddleEvenAtTheBordersOfThePicture) {
    struct Case {
        const char* name;
        Picture picture;
        int shrink;
        int reach;
    };
    const Case cases[] = {
        {"a disc, as the glyph atlas shrinks it", Disc(140, 40.f, {70.f, 64.f}), 7, 10},
        {"a disc that runs off two sides", Disc(63, 30.f, {55.f, 8.f}), 7, 3},
        {"scattered ink, a little reach", Noise(45, 33, 7), 3, 2},
        {"scattered ink in a strip narrower than the reach", Noise(9, 60, 11), 3, 5},
        {"scattered ink in a picture whose height is no multiple of the shrink", Noise(20, 26, 5), 7, 2},
        {"no ink", Picture{21, 21, std::vector<uint8_t>(21 * 21, 0)}, 7, 2},
        {"all ink", Picture{21, 14, std::vector<uint8_t>(21 * 14, 255)}, 7, 2},
    };
    // The arrays worked in are kept from one field to the next, of another size and reach, as the glyph atlas keeps
    // them: what one field left in them never shows in the next.
    DistanceFieldWork work;
    for (const Case& c : cases) {
        const std::vector<uint8_t> expected = Expected(c.picture, c.shrink, c.reach);
        EXPECT_EQ(MakeDistanceField(c.picture.coverage, c.picture.width, c.picture.height, c.shrink, c.reach), expected)
            << c.name;
        EXPECT_EQ(MakeDistanceField(c.picture.coverage, c.picture.width, c.picture.height, c.shrink, c.reach, work),
                  expected)
            << c.name << ", in the arrays of the field before";
    }
}

}  // namespace
}  // namespace engine
