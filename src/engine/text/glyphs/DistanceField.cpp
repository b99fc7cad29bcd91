#include "engine/text/glyphs/DistanceField.h"

namespace engine {
namespace {

constexpr uint8_t HALF = 128;
/// The search along a kept row covers a whole number of this many columns, so that it is done in vectors alone.
constexpr int VECTOR = 16;

int RoundUp(int value, int step) {
    return (value + step - 1) / step * step;
}

/// The kept rows of `ColumnDistances`. They run on past either side of the picture, as if it went on there with no
/// pixel of either kind (`far` squared), so that the search along a row needs no bounds.
struct Columns {
    int margin = 0;  // columns before the picture's first
    int stride = 0;
    std::vector<int16_t>& squares;

    const int16_t* Row(int row) const { return &squares[static_cast<size_t>(row) * stride + margin]; }
};

/// For each `shrink`th row and each column, the squared distance up or down to the nearest pixel that is ink (or, if
/// not `toInk`, is blank), at most `far` squared, in `squares`.
Columns ColumnDistances(std::span<const uint8_t> coverage, int width, int height, int shrink, uint8_t far, bool toInk,
                        std::vector<int16_t>& squares) {
    Columns columns{.margin = far, .stride = far + width + RoundUp(2 * far, VECTOR), .squares = squares};
    columns.squares.assign(static_cast<size_t>(height / shrink) * columns.stride, static_cast<int16_t>(far * far));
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
            if (y % shrink != shrink / 2 || y / shrink >= height / shrink) continue;  // rows past the last texel's
            int16_t* kept = &columns.squares[static_cast<size_t>(y / shrink) * columns.stride + columns.margin];
            for (int x = 0; x < width; ++x) kept[x] = std::min(kept[x], static_cast<int16_t>(run[x] * run[x]));
        }
    }
    return columns;
}

/// The squared distance from column `x` of a kept row to the nearest pixel of any column, at most `far` squared.
/// `across[i]` is (i - far) squared, for a whole number of vectors past 2 `far`. With `far` at most 120, each sum fits
/// 16 bits, so the compiler adds and compares many columns at a time.
int16_t Nearest(const int16_t* row, std::span<const int16_t> across, int x, int far) {
    const int16_t* column = row + x - far;
    auto best = static_cast<int16_t>(far * far);
    for (size_t i = 0; i < across.size(); ++i) best = std::min(best, static_cast<int16_t>(column[i] + across[i]));
    return best;
}

/// The texel for each squared distance up to `far` squared, outside ink and inside it. The edge lies half a pixel
/// short of the nearest pixel of the other kind.
struct Levels {
    int shrink = 0;
    int reach = 0;
    std::array<std::vector<uint8_t>, 2> byKind;

    uint8_t operator()(bool ink, int16_t square) const { return byKind[ink][square]; }
};

/// Those of the last call on this thread: every glyph of the atlas has the same.
const Levels& LevelsFor(int shrink, int reach) {
    thread_local Levels levels;
    if (levels.shrink == shrink && levels.reach == reach) return levels;
    levels = {shrink, reach, {}};
    const int far = shrink * reach + 1;
    for (const bool ink : {false, true}) {
        for (int square = 0; square <= far * far; ++square) {
            const float distance = std::sqrt(static_cast<float>(square)) - 0.5f;
            const float share = (ink ? distance : -distance) / static_cast<float>(shrink * reach);
            levels.byKind[ink].push_back(static_cast<uint8_t>(std::clamp(128.f + 127.5f * share, 0.f, 255.f)));
        }
    }
    return levels;
}

}  // namespace

std::vector<uint8_t> MakeDistanceField(std::span<const uint8_t> coverage, int width, int height, int shrink, int reach,
                                       DistanceFieldWork& work) {
    const auto far = static_cast<uint8_t>(shrink * reach + 1);
    const Columns toInk = ColumnDistances(coverage, width, height, shrink, far, true, work.toInk);
    const Columns toBlank = ColumnDistances(coverage, width, height, shrink, far, false, work.toBlank);

    std::vector<int16_t> across(static_cast<size_t>(RoundUp(2 * far, VECTOR)));
    for (int i = 0; i < std::ssize(across); ++i) across[i] = static_cast<int16_t>((i - far) * (i - far));
    const Levels& levels = LevelsFor(shrink, reach);
    std::vector<uint8_t> field;
    field.reserve(static_cast<size_t>(width / shrink) * (height / shrink));
    for (int row = 0; row < height / shrink; ++row) {
        const int16_t* inkRow = toInk.Row(row);
        const int16_t* blankRow = toBlank.Row(row);
        for (int x = shrink / 2; x < width; x += shrink) {
            const bool ink = inkRow[x] == 0;
            field.push_back(levels(ink, Nearest(ink ? blankRow : inkRow, across, x, far)));
        }
    }
    return field;
}

std::vector<uint8_t> MakeDistanceField(std::span<const uint8_t> coverage, int width, int height, int shrink,
                                       int reach) {
    DistanceFieldWork work;
    return MakeDistanceField(coverage, width, height, shrink, reach, work);
}

}  // namespace engine
