/*
 * Turns a `ShapeSize` into the Bullet shape that collides for it. The constructor picks the shape
 * by kind and keeps the size as asked, so that `Fits` can tell later whether a new one is needed.
 * Triangle meshes go through `TreeOf`, which shares one search tree per mesh version, and each
 * shape lays its own scale over it.
 */
#include "engine/physics/world/Shape.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/world/Bullet.h"
#include "engine/render/Mesh.h"

namespace engine::physics {

/// A mesh's triangles in a search tree, shared by all its colliders whatever their scale.
struct TriangleTree {
    // Triangles and normals are added in step, slivers too, so that the index of a triangle also
    // finds its normal. Indices left over make no triangle: of 7, the last is dropped.
    explicit TriangleTree(const Mesh& mesh) {
        const auto corner = [&](size_t i) { return ToBullet(mesh.vertices()[mesh.indices()[i]].position); };
        for (size_t i = 0; i + 2 < mesh.indices().size(); i += 3) {
            triangles.addTriangle(corner(i), corner(i + 1), corner(i + 2));
            normals.push_back((corner(i + 1) - corner(i)).cross(corner(i + 2) - corner(i)));
        }
        shape = std::make_unique<btBvhTriangleMeshShape>(&triangles, true);
    }

    btTriangleMesh triangles;
    std::vector<btVector3> normals;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
};

namespace {

/// Stands in for a size or scale of zero, which Bullet would divide by.
constexpr float SMALLEST = 1e-4f;
constexpr float MARGIN = 0.01f;
constexpr float SIZE_TOLERANCE = 1e-4f;

// The map holds weak pointers, so a tree lives only as long as some shape uses it; dead entries go
// at the next call.
std::shared_ptr<TriangleTree> TreeOf(const Mesh& mesh) {
    static std::unordered_map<uint32_t, std::weak_ptr<TriangleTree>> treesByVersion;
    std::erase_if(treesByVersion, [](const auto& entry) { return entry.second.expired(); });
    std::shared_ptr<TriangleTree> tree = treesByVersion[mesh.version()].lock();
    if (!tree) treesByVersion[mesh.version()] = tree = std::make_shared<TriangleTree>(mesh);
    return tree;
}

// Larger values keep their sign, since a negative scale mirrors a mesh; -0.00005 becomes 0.0001.
btVector3 AwayFromZero(const Vec3& v) {
    const auto away = [](float x) { return std::abs(x) > SMALLEST ? x : SMALLEST; };
    return {away(v.x), away(v.y), away(v.z)};
}

// `extents` is half the line between the centres of the caps: (0, 0.5, 0) gives a capsule along y
// with a length of about 1, caps not counted.
std::unique_ptr<btCollisionShape> MakeCapsule(float radius, const btVector3& extents) {
    const float length = 2.f * extents.length();
    switch (extents.closestAxis()) {
        case 0: return std::make_unique<btCapsuleShapeX>(radius, length);
        case 1: return std::make_unique<btCapsuleShape>(radius, length);
        default: return std::make_unique<btCapsuleShapeZ>(radius, length);
    }
}

std::unique_ptr<btCollisionShape> MakeHull(const Mesh& mesh, const btVector3& scale) {
    auto hull = std::make_unique<btConvexHullShape>();
    for (const Vertex& vertex : mesh.vertices()) hull->addPoint(ToBullet(vertex.position) * scale, false);
    hull->optimizeConvexHull();
    hull->setMargin(MARGIN);
    // Once for all the points, which were added without it, and after the margin is set, as the
    // box includes that.
    hull->recalcLocalAabb();
    return hull;
}

}  // namespace

Shape::Shape(const ShapeSize& size) : m_size(size), m_meshVersion(size.mesh ? size.mesh->version() : 0) {
    const float radius = std::max(SMALLEST, size.radius);
    const btVector3 extents = AwayFromZero(size.extents);
    switch (size.kind) {
        case ShapeSize::Kind::None: return;
        case ShapeSize::Kind::Sphere: m_shape = std::make_unique<btSphereShape>(radius); break;
        case ShapeSize::Kind::Capsule: m_shape = MakeCapsule(radius, extents); break;
        case ShapeSize::Kind::Box:
            m_shape = std::make_unique<btBoxShape>(extents);
            // Bullet rounds the edges by the margin.
            m_shape->setMargin(std::min(MARGIN, 0.1f * extents[extents.minAxis()]));
            break;
        case ShapeSize::Kind::Hull: m_shape = MakeHull(*size.mesh, extents); break;
        case ShapeSize::Kind::Triangles:
            m_triangles = TreeOf(*size.mesh);
            m_shape = std::make_unique<btScaledBvhTriangleMeshShape>(m_triangles->shape.get(), extents);
            // The inner radius stays 0, as a surface has no inside.
            return;
    }
    btVector3 min, max;
    m_shape->getAabb(btTransform::getIdentity(), min, max);
    const btVector3 halfSize = 0.5f * (max - min);
    m_innerRadius = halfSize[halfSize.minAxis()];
}

// Only for triangle meshes. Dividing by the scale keeps the normal square to a stretched face: (1,
// 1, 0) under a scale of (2, 1, 1) becomes (0.5, 1, 0).
btVector3 Shape::FaceNormal(int triangle) const {
    return m_triangles->normals.at(triangle) / m_shape->getLocalScaling();
}

bool Shape::Fits(const ShapeSize& size) const {
    const auto near = [](float a, float b) { return std::abs(a - b) <= SIZE_TOLERANCE * std::abs(a); };
    if (size.kind != m_size.kind || (size.mesh && size.mesh->version() != m_meshVersion)) return false;
    return near(size.radius, m_size.radius) && near(size.extents.x, m_size.extents.x) &&
           near(size.extents.y, m_size.extents.y) && near(size.extents.z, m_size.extents.z);
}

}  // namespace engine::physics
