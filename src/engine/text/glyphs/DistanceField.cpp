#include "engine/text/glyphs/DistanceField.h"

namespace engine {
namespace {

constexpr uint8_t HALF = 128;

/// For each `shrink`th row and each column, the squared distance up or down to the nearest pixel that is ink (or, if
/// not `toInk`, is blank), at most `far` squared.
std::vector<int16_t> ColumnDistances(std::span<const uint8_t> coverage, int width, int height, int shrink, uint8_t far,
                                     bool toInk) {
    std::vector<int16_t> squares(static_cast<size_t>(height / shrink) * width, static_cast<int16_t>(far * far));
    const uint8_t flip = toInk ? 0 : 0xFF;
    for (const bool upwards : {true, false}) {
        std::vector<uint8_t> runs(width, far);
        uint8_t* run = runs.data();
        for (int step = 0; step < height; ++step) {
            const int y = upwards ? step : height - 1 - step;
            const uint8_t* row = &coverage[static_cast<size_t>(y) * width];
            for (int x = 0; x < width; ++x) {
                const uint8_t longer = std::min(static_cast<uint8_t>(run[x] + 1), far);
                run[x] = static_cast<uint8_t>(row[x] ^ flip) >= HALF ? uint8_t{0} : longer;
            }
            if (y % shrink != shrink / 2) continue;
            int16_t* kept = &squares[static_cast<size_t>(y / shrink) * width];
            for (int x = 0; x < width; ++x) kept[x] = std::min(kept[x], static_cast<int16_t>(run[x] * run[x]));
        }
    }
    return squares;
}

/// The distance from column `x` to the nearest pixel of any column.
float Nearest(const int16_t* columns, int width, int x, int far) {
    auto best = static_cast<int16_t>(far * far);
    for (int other = std::max(x - far, 0), end = std::min(x + far, width); other < end; ++other) {
        const auto across = static_cast<int16_t>(other - x);
        best = std::min(best, static_cast<int16_t>(columns[other] + across * across));
    }
    return std::sqrt(static_cast<float>(best));
}

}  // namespace

std::vector<uint8_t> MakeDistanceField(std::span<const uint8_t> coverage, int width, int height, int shrink,
                                       int reach) {
    const auto far = static_cast<uint8_t>(shrink * reach + 1);
    const std::vector<int16_t> toInk = ColumnDistances(coverage, width, height, shrink, far, true);
    const std::vector<int16_t> toBlank = ColumnDistances(coverage, width, height, shrink, far, false);

    std::vector<uint8_t> field;
    field.reserve(static_cast<size_t>(width / shrink) * (height / shrink));
    for (int row = 0; row < height / shrink; ++row) {
        const size_t first = static_cast<size_t>(row) * width;
        for (int x = shrink / 2; x < width; x += shrink) {
            // The edge lies half a pixel short of the nearest pixel of the other kind.
            const bool ink = toInk[first + x] == 0;
            const float distance = Nearest(&(ink ? toBlank : toInk)[first], width, x, far) - 0.5f;
            const float share = (ink ? distance : -distance) / static_cast<float>(shrink * reach);
            field.push_back(static_cast<uint8_t>(std::clamp(128.f + 127.5f * share, 0.f, 255.f)));
        }
    }
    return field;
}

}  // namespace engine
