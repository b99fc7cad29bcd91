#pragma once

#include "bake/model/Surface.h"

namespace bake {

/// Fills a polygon in the xy plane with well-shaped, clockwise triangles. The first `outlineCount` points are its
/// outline; the others become inner vertices, unless they lie outside. Gives none if the outline crosses itself.
std::vector<Surface::Triangle> EvenTriangles(std::span<const Vec3> points, size_t outlineCount);

}  // namespace bake
