// Exact tests of one placed shape, made after the broad phase has picked it.
#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace engine::physics {

struct ShapeHit {
    float distance;
    btVector3 point;
    btVector3 normal;
};

/// A straight path of a finite length.
struct Path {
    btVector3 origin;
    btVector3 direction;  ///< Of length 1.
    float length;

    btVector3 At(float distance) const { return origin + direction * distance; }
};

/// A triangle mesh is a surface with no inside, and never overlaps another.
bool Overlap(const btCollisionObject& a, const btCollisionObject& b);

/// A ray passes through the backs of triangles, and through a shape that it starts in.
std::optional<ShapeHit> CastRay(const Path& path, const btCollisionObject& target);

/// A sphere that starts in the target hits it at distance 0.
std::optional<ShapeHit> CastSphere(const Path& path, float radius, const btCollisionObject& target);

}  // namespace engine::physics
