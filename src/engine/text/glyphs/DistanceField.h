#pragma once

namespace engine {

/// The arrays that `MakeDistanceField` works in, which whoever makes many fields keeps from one to the next: a glyph's
/// are some 200 KB, and arrays that large, given back and taken again, are fresh pages for the system to map each time.
struct DistanceFieldWork {
    std::vector<int16_t> toInk;
    std::vector<int16_t> toBlank;

    size_t bytes() const { return (toInk.capacity() + toBlank.capacity()) * sizeof(int16_t); }
};

/// Shrinks a picture of coverage by the odd factor `shrink` into one of distances from its edge: 128 on the edge, 255
/// and 0 at `reach` texels inside and outside. `shrink * reach` must be below 120.
std::vector<uint8_t> MakeDistanceField(std::span<const uint8_t> coverage, int width, int height, int shrink, int reach,
                                       DistanceFieldWork& work);
std::vector<uint8_t> MakeDistanceField(std::span<const uint8_t> coverage, int width, int height, int shrink, int reach);

}  // namespace engine
