/*
 * Picks a random birth point and direction for one particle. `SampleUnplaced` works around the
 * shape's own origin, with +z as its axis, and `Sample` then blends in the random direction and
 * applies the shape's position and rotation. Mesh shapes take a random vertex, so births gather
 * where vertices are dense.
 */
#include "engine/particles/ParticleShape.h"

#include "engine/base/Random.h"
#include "engine/reflect/Describe.h"
#include "engine/render/renderers/MeshRenderer.h"

namespace engine {
namespace {

/// A share of the radius, such that points fall evenly in the outer `thickness` of a disc (2) or ball (3).
float RandomReach(RandomGenerator& random, float thickness, float dimensions) {
    // Area grows with the square of the radius and volume with its cube, hence the root below. For
    // a disc of thickness 0.5 the draw runs from 0.25 to 1, and its root from 0.5 to 1; at
    // thickness 0 it is the rim alone.
    const float hollow = std::pow(1.f - Math::Clamp01(thickness), dimensions);
    return std::pow(random.Range(hollow, 1.f), 1.f / dimensions);
}

Vec3 OnUnitCircle(RandomGenerator& random) {
    const float radians = random.Range(0.f, 2.f * Math::Pi);
    return {std::cos(radians), std::sin(radians), 0.f};
}

}  // namespace

DESCRIBE(ParticleShape, type, radius, thickness, angle, length, size, mesh, renderer, meshScale, position, rotation,
         randomDirection)

Ray ParticleShape::Sample(RandomGenerator& random, const Transform& emitter) const {
    Ray ray = SampleUnplaced(random, emitter);
    if (randomDirection > 0.f) ray.direction = Vec3::Lerp(ray.direction, random.OnUnitSphere(), randomDirection);
    return {position + rotation * ray.origin, rotation * ray.direction};
}

Ray ParticleShape::SampleUnplaced(RandomGenerator& random, const Transform& emitter) const {
    switch (type) {
        case Type::Point: break;
        case Type::Sphere:
        case Type::Hemisphere: {
            Vec3 outwards = random.OnUnitSphere();
            // Folds the lower half over the upper, which keeps the spread even.
            if (type == Type::Hemisphere) outwards.z = std::abs(outwards.z);
            return {outwards * (radius * RandomReach(random, thickness, 3.f)), outwards};
        }
        case Type::Cone: {
            const Vec3 outwards = OnUnitCircle(random);
            const float reach = RandomReach(random, thickness, 2.f);
            // The same reach sets place and tilt, so particles fan out: with an angle of 25, one
            // born halfway to the rim leans by 12.5 degrees.
            const float tilt = angle * Math::DegToRad * reach;
            const Vec3 direction = outwards * std::sin(tilt) + Vec3::forward * std::cos(tilt);
            return {outwards * (radius * reach) + direction * random.Range(0.f, length), direction};
        }
        case Type::Circle: {
            const Vec3 outwards = OnUnitCircle(random);
            return {outwards * (radius * RandomReach(random, thickness, 2.f)), outwards};
        }
        case Type::Edge: return {Vec3::right * random.Range(-radius, radius), Vec3::up};
        case Type::Box: {
            Vec3 point{random.Range(-1.f, 1.f), random.Range(-1.f, 1.f), random.Range(-1.f, 1.f)};
            float& pushed = point[random.Range(0, 3)];
            // Pushes one random axis towards its nearer face. At thickness 0.5 a value of -0.4
            // becomes -0.7; at 0 it lands on the face, and at 1 it stays.
            pushed = Math::Lerp(Math::Sign(pushed), pushed, thickness);
            return {point * size * 0.5f, Vec3::forward};
        }
        case Type::Mesh: return SampleMesh(random, emitter);
    }
    return {};
}

Ray ParticleShape::SampleMesh(RandomGenerator& random, const Transform& emitter) const {
    const engine::Mesh* source = renderer ? renderer->mesh().get() : mesh.get();
    // With nothing to sample, the particle gets a default ray.
    if (!source || source->vertices().empty()) return {};
    const int index = random.Range(0, static_cast<int>(source->vertices().size()));
    if (!renderer) return {source->vertices()[index].position * meshScale, source->vertices()[index].normal};

    const Vertex vertex = renderer->WorldVertex(index);
    // The posed vertex is in world space, while callers expect the emitter's.
    return {emitter.InverseTransformPoint(vertex.position) * meshScale,
            emitter.InverseTransformDirection(vertex.normal)};
}

}  // namespace engine
