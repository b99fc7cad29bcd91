#pragma once

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "engine/physics/ShapeSize.h"

namespace engine::physics {

struct TriangleTree;

/// Bullet's shape for one size of one collider.
class Shape {
public:
    Shape() = default;
    explicit Shape(const ShapeSize& size);

    /// None for a mesh collider without triangles.
    btCollisionShape* get() const { return m_shape.get(); }
    /// Whether this shape is of that size, give or take the rounding of a world scale.
    bool Fits(const ShapeSize& size) const;
    /// The radius of a sphere that surely fits inside.
    float innerRadius() const { return m_innerRadius; }
    /// Of a triangle mesh: the normal of one triangle, to either side. Not of unit length, and zero for a sliver.
    btVector3 FaceNormal(int triangle) const;

private:
    float m_innerRadius = 0.f;  // first, as every step reads it of every moving collider
    ShapeSize m_size;
    uint32_t m_meshVersion = 0;
    std::shared_ptr<TriangleTree> m_triangles;
    std::unique_ptr<btCollisionShape> m_shape;
};

}  // namespace engine::physics
