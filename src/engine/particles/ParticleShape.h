#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Quat.h"
#include "engine/reflect/Object.h"

namespace engine {

class Mesh;
class MeshRenderer;
class RandomGenerator;
class Transform;

/// Where particles are born, and which way they leave.
struct ParticleShape {
    RECORD(ParticleShape)

    enum class Type {
        Point,       // along +z
        Sphere,      // outwards
        Hemisphere,  // outwards, on the +z side
        Cone,        // from a disc, spreading around +z
        Circle,      // outwards, in the xy plane
        Edge,        // from a line along x, along +y
        Box,         // along +z
        Mesh,        // from a vertex of `renderer` as it is posed, or else of `mesh`, along its normal
    };

    /// In the space of the emitter.
    Ray Sample(RandomGenerator& random, const Transform& emitter) const;

    Type type = Type::Point;
    float radius = 1.f;
    float thickness = 1.f;  // of round shapes and the box: from 0, the rim only, to 1, all of it
    float angle = 25.f;     // degrees between a cone's axis and its side
    float length = 0.f;     // how far up a cone they may be born
    Vec3 size = Vec3::one;  // of the box
    std::shared_ptr<engine::Mesh> mesh;
    Ref<MeshRenderer> renderer;
    float meshScale = 1.f;
    Vec3 position;
    Quat rotation;
    float randomDirection = 0.f;  // from 0 to 1: how far the direction gives way to a random one

private:
    Ray SampleUnplaced(RandomGenerator& random, const Transform& emitter) const;
    Ray SampleMesh(RandomGenerator& random, const Transform& emitter) const;
};

}  // namespace engine
