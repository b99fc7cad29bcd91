/*
 * Tells whether two placed shapes overlap, and where a ray or a moving sphere first meets one.
 * `Overlap` works out spheres and boxes directly, gives other convex pairs to Bullet's distance
 * solver, and tests a convex shape against a mesh triangle by triangle. `CastRay` has direct
 * answers for meshes, boxes and spheres; for the rest, and for `CastSphere`, the work falls to
 * `Sweep`. That needs a start outside the target, so `StartsIn` is asked first, which itself goes
 * through `Overlap`.
 */
#include "engine/physics/world/ShapeTests.h"

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

namespace engine::physics {
namespace {

// The cast is unchecked: callers must know that the shape is convex.
const btConvexShape& Convex(const btCollisionObject& object) {
    return static_cast<const btConvexShape&>(*object.getCollisionShape());
}

bool Is(const btCollisionObject& object, BroadphaseNativeTypes type) {
    return object.getCollisionShape()->getShapeType() == type;
}

float RadiusOf(const btCollisionObject& sphere) {
    return static_cast<const btSphereShape&>(Convex(sphere)).getRadius();
}

// Bullet stores a box less its margin, so the margin is added back to get the full size: 0.49 and
// 0.01 give 0.5.
btVector3 HalfSizeOf(const btCollisionObject& box) {
    return static_cast<const btBoxShape&>(Convex(box)).getHalfExtentsWithMargin();
}

btTransform PlacedAt(const btVector3& position) {
    return btTransform(btMatrix3x3::getIdentity(), position);
}

bool ConvexOverlap(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b, const btTransform& poseB) {
    // The distance is that between the shapes' cores, without their margins; a sphere is all margin.
    btGjkEpaSolver2::sResults result;
    if (!btGjkEpaSolver2::Distance(&a, poseA, &b, poseB, poseB.getOrigin() - poseA.getOrigin(), result)) {
        // Bullet returns false both when the cores interpenetrate and when its search fails; only
        // the first counts as an overlap.
        return result.status == btGjkEpaSolver2::sResults::Penetrating;
    }
    // Two hulls with margins of 0.01 overlap while their cores are up to 0.02 apart.
    return result.distance <= a.getMargin() + b.getMargin();
}

// A box is symmetric, so the centre can be folded into one corner of it. What sticks out there is
// the way to the nearest point of the box: with half sizes of 1, a centre at (-1.3, 0.5, 1.4)
// leaves (0.3, 0, 0.4), a distance of 0.5. A centre inside leaves 0 and overlaps at any radius.
bool SphereOverlapsBox(const btCollisionObject& sphere, const btCollisionObject& box) {
    btVector3 outside = box.getWorldTransform().invXform(sphere.getWorldTransform().getOrigin()).absolute();
    outside -= HalfSizeOf(box);
    outside.setMax(btVector3(0.f, 0.f, 0.f));
    return outside.length() <= RadiusOf(sphere);
}

bool OverlapsTriangles(const btCollisionObject& convex, const btCollisionObject& mesh) {
    struct Search : btTriangleCallback {
        void processTriangle(btVector3* corners, int, int) override {
            // The walk cannot be stopped from here, so the triangles after a find are just passed
            // over.
            if (found) return;
            btTriangleShape triangle(corners[0], corners[1], corners[2]);
            // Otherwise Bullet's default margin would thicken the triangle and report overlaps too
            // early.
            triangle.setMargin(0.f);
            found = ConvexOverlap(*shape, pose, triangle, btTransform::getIdentity());
        }
        const btConvexShape* shape = nullptr;
        btTransform pose;
        bool found = false;
    } search;
    search.shape = &Convex(convex);
    // Bullet hands out the triangles scaled but not placed, so the convex shape is brought into
    // the mesh's space instead.
    search.pose = mesh.getWorldTransform().inverseTimes(convex.getWorldTransform());
    btVector3 min, max;
    search.shape->getAabb(search.pose, min, max);
    static_cast<const btConcaveShape*>(mesh.getCollisionShape())->processAllTriangles(&search, min, max);
    return search.found;
}

// Finds the point of the ray nearest to the centre and goes back by half the chord. From the
// origin along x, a centre at (5, 3, 0) with radius 5 has its nearest point at 5 and half a chord
// of 4, so the hit is at 1. A negative distance means a start inside or a sphere behind, and is no
// hit.
std::optional<ShapeHit> RayOnSphere(const Path& path, const btVector3& centre, float radius) {
    const btVector3 toCentre = centre - path.origin;
    const float along = toCentre.dot(path.direction);
    const float halfChordSquared = radius * radius - (toCentre - path.direction * along).length2();
    if (halfChordSquared < 0.f) return {};
    const float distance = along - std::sqrt(halfChordSquared);
    if (distance < 0.f || distance > path.length) return {};
    return ShapeHit{distance, path.At(distance), (path.At(distance) - centre).safeNormalize()};
}

/// The stretch of an endless line that lies in a box about the origin, and the axis of the side it enters by.
struct Crossing {
    float enter = -BT_LARGE_FLOAT;
    float leave = BT_LARGE_FLOAT;
    int axis = 0;
};

// Each axis allows a stretch of the line; the box is crossed from the latest entry to the earliest
// exit. From (-3, -2, 0) along (0.8, 0.6, 0) with half sizes of 1, x allows 2.5 to 5 and y 1.67 to
// 5, so the line enters at 2.5 by an x side. `enter` is negative if that point lies behind the
// origin.
std::optional<Crossing> CrossBox(const btVector3& origin, const btVector3& direction, const btVector3& halfSize) {
    Crossing crossing;
    for (int axis = 0; axis < 3; ++axis) {
        // Parallel to these two sides, the line is between them all the way or not at all, and
        // dividing would blow up.
        if (std::abs(direction[axis]) < SIMD_EPSILON) {
            if (std::abs(origin[axis]) > halfSize[axis]) return {};
            continue;
        }
        const float middle = -origin[axis] / direction[axis];
        const float half = halfSize[axis] / std::abs(direction[axis]);
        if (middle - half > crossing.enter) {
            crossing.enter = middle - half;
            crossing.axis = axis;
        }
        crossing.leave = std::min(crossing.leave, middle + half);
    }
    if (crossing.enter > crossing.leave) return {};
    return crossing;
}

std::optional<ShapeHit> RayOnBox(const Path& path, const btCollisionObject& box) {
    const btTransform& pose = box.getWorldTransform();
    // A vector times the matrix is turned by its inverse, into the box's frame. The length stays
    // 1, so distances found there hold in the world.
    const btVector3 direction = path.direction * pose.getBasis();
    const std::optional<Crossing> crossing = CrossBox(pose.invXform(path.origin), direction, HalfSizeOf(box));
    if (!crossing || crossing->enter < 0.f || crossing->enter > path.length) return {};
    const btVector3 side = pose.getBasis().getColumn(crossing->axis);
    return ShapeHit{crossing->enter, path.At(crossing->enter), direction[crossing->axis] > 0.f ? -side : side};
}

std::optional<ShapeHit> RayOnTriangles(const Path& path, const btCollisionObject& mesh) {
    struct Nearest : btTriangleRaycastCallback {
        using btTriangleRaycastCallback::btTriangleRaycastCallback;
        btScalar reportHit(const btVector3& hitNormal, btScalar fraction, int, int) override {
            normal = hitNormal;
            // What is returned becomes the new limit, so only nearer triangles are reported after
            // this and the last normal kept is that of the nearest.
            return fraction;
        }
        std::optional<btVector3> normal;
    };
    // In the mesh's own unscaled space the front of a triangle is its front under a mirroring scale too.
    const auto& scaled = static_cast<const btScaledBvhTriangleMeshShape&>(*mesh.getCollisionShape());
    const btTransform& pose = mesh.getWorldTransform();
    const btVector3& scale = scaled.getLocalScaling();
    Nearest nearest(pose.invXform(path.origin) / scale, pose.invXform(path.At(path.length)) / scale,
                    btTriangleRaycastCallback::kF_FilterBackfaces);
    const_cast<btBvhTriangleMeshShape*>(scaled.getChildShape())->performRaycast(&nearest, nearest.m_from, nearest.m_to);
    if (!nearest.normal) return {};
    // Scaling moves both ends of the ray alike, so the fraction holds in the world, though lengths
    // in the mesh's space do not.
    const float distance = nearest.m_hitFraction * path.length;
    return ShapeHit{distance, path.At(distance), (pose.getBasis() * (*nearest.normal / scale)).normalized()};
}

/// Bullet's general cast, of a sphere that starts outside the target.
std::optional<ShapeHit> Sweep(const Path& path, const btSphereShape& sphere, const btCollisionObject& target) {
    // It loses precision over a long way, so it gets only the stretch that passes the target.
    btVector3 min, max;
    target.getCollisionShape()->getAabb(target.getWorldTransform(), min, max);
    // The extra 0.1 lets a shortened sweep begin clear of the target.
    const float reach = sphere.getRadius() + 0.1f;
    const std::optional<Crossing> crossing =
        CrossBox(path.origin - 0.5f * (min + max), path.direction, 0.5f * (max - min) + btVector3(reach, reach, reach));
    if (!crossing) return {};
    const float start = std::max(crossing->enter, 0.f);
    const float end = std::min(crossing->leave, path.length);
    if (start >= end) return {};

    btCollisionWorld::ClosestConvexResultCallback nearest(path.At(start), path.At(end));
    btCollisionWorld::objectQuerySingle(&sphere, PlacedAt(path.At(start)), PlacedAt(path.At(end)),
                                        const_cast<btCollisionObject*>(&target), target.getCollisionShape(),
                                        target.getWorldTransform(), nearest, 0.f);
    if (!nearest.hasHit()) return {};
    // The fraction is of the shortened stretch: 0.25 between 4 and 8 is a distance of 5 along the
    // path.
    return ShapeHit{std::lerp(start, end, nearest.m_closestHitFraction), nearest.m_hitPointWorld,
                    nearest.m_hitNormalWorld};
}

bool StartsIn(const Path& path, btSphereShape& sphere, const btCollisionObject& target) {
    btCollisionObject start;
    start.setCollisionShape(&sphere);
    start.setWorldTransform(PlacedAt(path.origin));
    return Overlap(start, target);
}

}  // namespace

bool Overlap(const btCollisionObject& a, const btCollisionObject& b) {
    const bool convexA = a.getCollisionShape()->isConvex();
    const bool convexB = b.getCollisionShape()->isConvex();
    // Two meshes end here with false. Past the next line both shapes are convex, which the casts
    // below rely on.
    if (!convexA) return convexB && OverlapsTriangles(b, a);
    if (!convexB) return OverlapsTriangles(a, b);

    const bool sphereA = Is(a, SPHERE_SHAPE_PROXYTYPE);
    const bool sphereB = Is(b, SPHERE_SHAPE_PROXYTYPE);
    if (sphereA && sphereB) {
        return a.getWorldTransform().getOrigin().distance(b.getWorldTransform().getOrigin()) <=
               RadiusOf(a) + RadiusOf(b);
    }
    if (sphereA && Is(b, BOX_SHAPE_PROXYTYPE)) return SphereOverlapsBox(a, b);
    if (sphereB && Is(a, BOX_SHAPE_PROXYTYPE)) return SphereOverlapsBox(b, a);
    return ConvexOverlap(Convex(a), a.getWorldTransform(), Convex(b), b.getWorldTransform());
}

std::optional<ShapeHit> CastRay(const Path& path, const btCollisionObject& target) {
    if (!target.getCollisionShape()->isConvex()) return RayOnTriangles(path, target);
    if (Is(target, BOX_SHAPE_PROXYTYPE)) return RayOnBox(path, target);
    if (Is(target, SPHERE_SHAPE_PROXYTYPE)) {
        return RayOnSphere(path, target.getWorldTransform().getOrigin(), RadiusOf(target));
    }
    btSphereShape point(0.f);
    // No hit, just as the direct tests answer for a start inside.
    if (StartsIn(path, point, target)) return {};
    return Sweep(path, point, target);
}

std::optional<ShapeHit> CastSphere(const Path& path, float radius, const btCollisionObject& target) {
    btSphereShape sphere(radius);
    // There is no first point of contact to report here, so the start stands in for it, with a
    // normal straight against the motion.
    if (StartsIn(path, sphere, target)) return ShapeHit{0.f, path.origin, -path.direction};
    return Sweep(path, sphere, target);
}

}  // namespace engine::physics
