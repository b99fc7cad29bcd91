/*
 * Turns a text into a grid of dark and light modules, paints them as whole-pixel squares into a
 * pixel buffer, and blends a logo over the middle before the buffer becomes a texture. Buffer and
 * logo texels share one layout, x + y * width with rows from the bottom up. The logo hides the
 * modules beneath it, and a reader can recover them only through the code's error correction, so a
 * larger logo calls for a higher tolerance.
 */
#include "game/platform/share/QRGenerator.h"

#include "engine/base/codec/QrCode.h"
#include "engine/render/Texture.h"

namespace game {
namespace {

// A higher level restores more damage but stores more redundancy, so the same text may need more
// modules and get smaller ones at the same picture size.
QrLevel ToLevel(QRGenerator::ErrorTolerance tolerance) {
    switch (tolerance) {
        case QRGenerator::ErrorTolerance::PERCENT_7: return QrLevel::L;
        case QRGenerator::ErrorTolerance::PERCENT_15: return QrLevel::M;
        case QRGenerator::ErrorTolerance::PERCENT_25: return QrLevel::Q;
        default: return QrLevel::H;  // also any value out of range
    }
}

// Clamped, scaled to 255 and truncated, unlike the rounding of `Color32(Color)`.
uint8_t ToChannel(float value) {
    // 0.5 gives 127.5 and is stored as 127. Without the clamp a value above 1 would not fit the
    // byte, and C++ leaves such a cast undefined.
    return static_cast<uint8_t>(std::clamp(value, 0.f, 1.f) * 255.f);
}

Color32 ToColor32(Color color) {
    return {ToChannel(color.r), ToChannel(color.g), ToChannel(color.b), ToChannel(color.a)};
}

// Works in float so that it can also go downwards: from 200 to 100 at 0.25 gives 175. The result
// is truncated, so 0 to 255 at 0.5 gives 127.
uint8_t LerpChannel(uint8_t from, uint8_t to, float t) {
    t = std::clamp(t, 0.f, 1.f);
    return static_cast<uint8_t>(static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t);
}

Color32 Lerp32(Color32 from, Color32 to, float t) {
    return {LerpChannel(from.r, to.r, t), LerpChannel(from.g, to.g, t), LerpChannel(from.b, to.b, t),
            LerpChannel(from.a, to.a, t)};
}

// Where x lies between the two ends, held to [0, 1]. The ends must differ; `BlendLogo` calls it
// inside loops that run only when they do.
float Fraction(float from, float to, float x) {
    return std::clamp((x - from) / (to - from), 0.f, 1.f);
}

// Reads the logo at fractional texel positions. It refers to the texels without owning them, so
// the vector must outlive it. `step` is the number of logo texels that one drawn pixel spans on
// each axis.
struct LogoSampler {
    const std::vector<Color32>& texels;
    int width;
    int height;
    Vec2 step;

    // The clamp is on the index, not on x and y, so an x past the row's end would read from the
    // next row. Callers keep u within [0, width - 1] and v within [0, height - 1].
    Color32 At(int index) const { return texels[static_cast<size_t>(std::clamp(index, 0, width * height - 1))]; }

    Color32 Sample(QRGenerator::LogoFilterMode mode, float u, float v) const {
        switch (mode) {
            case QRGenerator::LogoFilterMode::NEAREST_NEIGHBOUR:
                // In the default rounding mode halves go to the even neighbour: 2.5 reads texel 2
                // and 3.5 reads texel 4.
                return At(static_cast<int>(std::nearbyint(u)) + static_cast<int>(std::nearbyint(v)) * width);
            case QRGenerator::LogoFilterMode::AVERAGE: return Average(u, v);
            default: return Bilinear(u, v);
        }
    }

    // Mixes the four texels around the point, first along x, then along y. For u = 2.25 texels 2
    // and 3 mix with weight 0.25 on the latter; for a whole u both are the same texel and the
    // weight is 0.
    Color32 Bilinear(float u, float v) const {
        const int x0 = static_cast<int>(std::floor(u));
        const int y0 = static_cast<int>(std::floor(v));
        const int x1 = static_cast<int>(std::ceil(u));
        const int y1 = static_cast<int>(std::ceil(v));
        const float tx = u - static_cast<float>(x0);
        const Color32 bottom = Lerp32(At(x0 + y0 * width), At(x1 + y0 * width), tx);
        const Color32 top = Lerp32(At(x0 + y1 * width), At(x1 + y1 * width), tx);
        return Lerp32(bottom, top, v - static_cast<float>(y0));
    }

    // Means the texels in a box of `step` around the point, which suits a logo drawn smaller than
    // it is. With 200 texels over 50 pixels the step is 4, so u = 10 takes texels 8 to 11; the
    // upper bounds are exclusive.
    Color32 Average(float u, float v) const {
        const int xFrom = std::max(static_cast<int>(std::floor(u - step.x / 2.f)), 0);
        const int xTo = std::min(static_cast<int>(std::ceil(u + step.x / 2.f)), width - 1);
        const int yFrom = std::max(static_cast<int>(std::floor(v - step.y / 2.f)), 0);
        const int yTo = std::min(static_cast<int>(std::ceil(v + step.y / 2.f)), height - 1);
        float sum[4] = {};
        int count = 0;
        for (int y = yFrom; y < yTo; ++y) {
            for (int x = xFrom; x < xTo; ++x) {
                const Color32 texel = At(x + y * width);
                sum[0] += texel.r;
                sum[1] += texel.g;
                sum[2] += texel.b;
                sum[3] += texel.a;
                ++count;
            }
        }
        // A logo under two texels a side has no box to average: it leaves the code as it is.
        if (count == 0) return {0, 0, 0, 0};
        const auto mean = [count](float total) { return static_cast<uint8_t>(total / static_cast<float>(count)); };
        return {mean(sum[0]), mean(sum[1]), mean(sum[2]), mean(sum[3])};
    }
};

void BlendLogo(std::vector<Color32>& pixels, int side, int drawn, const Texture& logo, QRGenerator::LogoFilterMode mode,
               float logoSize) {
    // The logo's longer side gets this length and the other follows its proportions. With 232
    // drawn pixels and a `logoSize` of 0.25 it is 58, so a 200 x 100 logo covers 58 x 29. At 0
    // both loops below are empty.
    const float length = std::clamp(logoSize, 0.f, 1.f) * static_cast<float>(drawn);
    const float logoWidth = static_cast<float>(logo.width());
    const float logoHeight = static_cast<float>(logo.height());
    const bool wide = logoWidth / logoHeight > 1.f;
    const float width = wide ? length : length * logoWidth / logoHeight;
    const float height = wide ? length * logoHeight / logoWidth : length;
    const float centre = static_cast<float>(side / 2);
    const float left = centre - width * 0.5f;
    const float bottom = centre - height * 0.5f;
    const float right = left + width;
    const float top = bottom + height;

    const std::vector<Color32> texels = logo.GetPixels();
    const LogoSampler sampler{texels, logo.width(), logo.height(), {logoWidth / width, logoHeight / height}};
    for (int i = static_cast<int>(left); i < static_cast<int>(right); ++i) {
        for (int j = static_cast<int>(bottom); j < static_cast<int>(top); ++j) {
            if (i < 0 || j < 0 || i >= side || j >= side) continue;
            // Truncating the start can put the first pixel just before the edge, such as 113 for
            // 113.5; `Fraction` then yields 0, the first texel. Scaling by the width less one
            // keeps the far end on the last texel.
            const float u = Fraction(left, right, static_cast<float>(i)) * (logoWidth - 1.f);
            const float v = Fraction(bottom, top, static_cast<float>(j)) * (logoHeight - 1.f);
            const Color32 colour = sampler.Sample(mode, u, v);
            Color32& pixel = pixels[static_cast<size_t>(i) + static_cast<size_t>(j) * side];
            // The logo's alpha is the weight: 255 replaces the pixel, 0 leaves the code visible.
            pixel = Lerp32(pixel, colour, static_cast<float>(colour.a) / 255.f);
        }
    }
}

}  // namespace

std::shared_ptr<Texture> QRGenerator::GenerateQR(std::string_view text, int size, ErrorTolerance errorTolerance,
                                                 const Texture* logo, LogoFilterMode logoFilterMode,
                                                 Color foregroundColor, Color backgroundColor, float logoSize) {
    const std::optional<QrMatrix> matrix = EncodeQr(text, ToLevel(errorTolerance));
    if (!matrix) return nullptr;
    const int modules = matrix->side;
    // A size smaller than the code is raised to one pixel a module. For 256 pixels and 29 modules,
    // a module takes 8 pixels, the square 232, and the margin starts at 12.
    const int side = std::max(size, modules);
    const int moduleSize = std::max(side / modules, 1);
    const int drawn = modules * moduleSize;
    const int offset = (side - drawn) / 2;
    const Color32 foreground = ToColor32(foregroundColor);
    const Color32 background = ToColor32(backgroundColor);

    // Rows run from the bottom up, so matrix row 0 lands at the top of the drawn square; what lies outside the square
    // stays the background colour.
    std::vector<Color32> pixels(static_cast<size_t>(side) * side, background);
    for (int row = 0; row < modules; ++row) {
        for (int column = 0; column < modules; ++column) {
            if (!matrix->IsDark(row, column)) continue;
            const int x0 = offset + column * moduleSize;
            // Flips the matrix: with those numbers row 0 starts at y = 236 and row 28 at y = 12.
            const int y0 = offset + (modules - 1 - row) * moduleSize;
            for (int y = y0; y < y0 + moduleSize; ++y)
                std::fill_n(pixels.begin() + static_cast<ptrdiff_t>(y) * side + x0, moduleSize, foreground);
        }
    }
    // An empty logo is skipped, since its proportions would divide by zero and the sampler would
    // have no texel to clamp to.
    if (logo && logo->width() > 0 && logo->height() > 0)
        BlendLogo(pixels, side, drawn, *logo, logoFilterMode, logoSize);

    auto texture = std::make_shared<Texture>(side, side);
    texture->SetPixels(pixels);
    return texture;
}

std::shared_ptr<Texture> QRGenerator::GenerateQR(std::string_view text, int size, Color foregroundColor,
                                                 Color backgroundColor, ErrorTolerance errorTolerance) {
    // Without a logo, the filter mode and the logo size passed here have no effect.
    return GenerateQR(text, size, errorTolerance, nullptr, LogoFilterMode::BILINEAR, foregroundColor, backgroundColor,
                      0.25f);
}

}  // namespace game
