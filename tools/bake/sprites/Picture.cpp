/*
 * Works on the flat pixel array of a picture: pastes one into another, draws an outline from the
 * alpha of what is there, spreads colour into clear pixels and encodes the result as PNG. An
 * outline belongs before the bleeding, since clear pixels then take the colour of the line they
 * border on.
 */
#include "bake/sprites/Picture.h"

#include <stb_image_write.h>

namespace bake {

using engine::Color32;

namespace {

/// How much further an outline reaches below, as a share of its radius.
constexpr float OUTLINE_DROP = 0.5f;
constexpr int BLEED_PIXELS = 4;

bool IsOnEdge(const Picture& picture, int x, int y) {
    const auto solid = [&](int atX, int atY) {
        return picture.at(std::clamp(atX, 0, picture.width - 1), std::clamp(atY, 0, picture.height - 1)).a == 255;
    };
    return picture.at(x, y).a > 0 && !(solid(x - 1, y) && solid(x + 1, y) && solid(x, y - 1) && solid(x, y + 1));
}

// Takes the strength of `under` from `underAlpha` and ignores `under.a`. Dividing by the joint
// alpha keeps the result straight; it must be above 0, which `Outline` ensures by passing only
// positive cover.
Color32 Over(Color32 top, Color32 under, float underAlpha) {
    const float topShare = top.a / 255.f;
    const float underShare = underAlpha * (1.f - topShare);
    const float alpha = topShare + underShare;
    const auto mix = [&](uint8_t a, uint8_t b) {
        return uint8_t(std::lround((a * topShare + b * underShare) / alpha));
    };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), uint8_t(std::lround(alpha * 255.f))};
}

}  // namespace

void Picture::Paste(const Picture& other, int left, int top, int margin) {
    for (int y = -margin; y < other.height + margin; ++y) {
        for (int x = -margin; x < other.width + margin; ++x)
            at(left + x, top + y) = other.at(std::clamp(x, 0, other.width - 1), std::clamp(y, 0, other.height - 1));
    }
}

// The pen is a disc drawn downwards by `drop`: radius 6 gives a drop of 3, and around an opaque
// pixel the line covers 6 pixels above and 9 below. Cover is gathered apart so that no stamp sees
// pixels already outlined.
void Picture::Outline(float radius, Color32 color) {
    const float drop = radius * OUTLINE_DROP;
    const int reach = static_cast<int>(radius + drop) + 1;
    std::vector<float> cover(pixels.size());
    const auto stamp = [&](int centreX, int centreY) {
        const float size = radius + at(centreX, centreY).a / 255.f;
        for (int y = std::max(centreY - reach, 0); y <= std::min(centreY + reach, height - 1); ++y) {
            const auto below = static_cast<float>(y - centreY);
            const float dy = below - std::clamp(below, 0.f, drop);
            for (int x = std::max(centreX - reach, 0); x <= std::min(centreX + reach, width - 1); ++x) {
                const auto dx = static_cast<float>(x - centreX);
                float& covered = cover[size_t(y) * width + x];
                covered = std::max(covered, std::min(size - std::sqrt(dx * dx + dy * dy), 1.f));
            }
        }
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (IsOnEdge(*this, x, y)) stamp(x, y);
        }
    }
    for (size_t i = 0; i < pixels.size(); ++i) {
        if (cover[i] > 0.f) pixels[i] = Over(pixels[i], color, cover[i]);
    }
}

void Picture::Bleed() {
    std::vector<uint8_t> coloured(pixels.size());
    std::ranges::transform(pixels, coloured.begin(), [](Color32 pixel) { return pixel.a > 0; });
    for (int pass = 0; pass < BLEED_PIXELS; ++pass) {
        // Each pass spreads only from pixels coloured before it, so colour moves one step at a
        // time and not along a whole row in one go.
        const std::vector<uint8_t> before = coloured;
        const auto spread = [&](size_t from, size_t to) {
            if (!before[from] || coloured[to]) return;
            pixels[to] = {pixels[from].r, pixels[from].g, pixels[from].b, 0};
            coloured[to] = true;
        };
        for (size_t i = 0; i < pixels.size(); ++i) {
            // The last pixel of a row is not beside the first of the next, though they adjoin in
            // the array.
            if ((i + 1) % width != 0) spread(i, i + 1), spread(i + 1, i);
            if (i + width < pixels.size()) spread(i, i + width), spread(i + width, i);
        }
    }
}

std::string Picture::EncodePng() const {
    std::string file;
    const auto append = [](void* to, void* bytes, int size) {
        static_cast<std::string*>(to)->append(static_cast<const char*>(bytes), size);
    };
    stbi_write_png_to_func(append, &file, width, height, 4, pixels.data(), 0);
    return file;
}

}  // namespace bake
