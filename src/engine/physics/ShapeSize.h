#pragma once

#include "engine/base/Vector.h"

namespace engine {

class Mesh;

/// A collider's geometry at its present world scale.
struct ShapeSize {
    enum class Kind { None, Sphere, Capsule, Box, Hull, Triangles };

    Kind kind = Kind::None;
    float radius = 0.f;  ///< Of a sphere or capsule.
    /// A box's half size; the vector from a capsule's centre to that of a cap, along one axis; a mesh's scale.
    Vec3 extents;
    std::shared_ptr<const Mesh> mesh;
};

}  // namespace engine
