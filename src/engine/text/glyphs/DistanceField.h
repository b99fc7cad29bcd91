#pragma once

namespace engine {

/// Shrinks a picture of coverage by the odd factor `shrink` into one of distances from its edge: 128 on the edge, 255
/// and 0 at `reach` texels inside and outside. `shrink * reach` must be below 120.
std::vector<uint8_t> MakeDistanceField(std::span<const uint8_t> coverage, int width, int height, int shrink, int reach);

}  // namespace engine
