#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vector.h"

namespace engine {

/// The one vertex layout that everything is drawn with.
struct Vertex {
    Vec3 position;
    Color32 color{255, 255, 255, 255};
    Vec2 uv;
    Vec3 normal{0.f, 0.f, -1.f};
    Vec4 uv2;  // free for a shader's own use
};

enum class Topology { Triangles, Lines };

/// The corners of the unit square, clockwise from the bottom left.
inline constexpr std::array<Vec2, 4> QUAD_CORNERS{{{0.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}, {1.f, 0.f}}};

}  // namespace engine
