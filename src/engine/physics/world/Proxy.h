#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "engine/physics/Collider.h"
#include "engine/physics/world/Shape.h"

namespace engine::physics {

class Body;

/// One `Collider` as Bullet sees it. The colliders of a body are not merged into one shape, so each has its own layer,
/// its own ignored pairs and its own reports, and can change without disturbing the others.
class alignas(64) Proxy final : public btCollisionObject {
public:
    explicit Proxy(Collider& collider) : m_collider(collider) {}

    static void* operator new(size_t size);
    static void operator delete(void* proxy);

    static Proxy& Of(const Collider& collider) { return *collider.m_proxy; }
    static Proxy& Of(const btBroadphaseProxy& handle) {
        return *static_cast<Proxy*>(static_cast<btCollisionObject*>(handle.m_clientObject));
    }

    Collider& collider() const { return m_collider; }
    /// None for a collider that is scenery.
    Body* body() const { return m_body; }
    void setBody(Body* body);
    const btTransform& poseInBody() const { return m_poseInBody; }
    const Shape& shape() const { return m_shape; }

    /// Takes again what pairing reads of the collider, which every step asks of every pair in the broad phase.
    void Learn();
    int layer() const { return m_layer; }
    LayerMask ignoredLayers() const { return m_ignoredLayers; }
    /// Whether the collider has colliders of its own to ignore, which `Collider::Ignores` looks through.
    bool ignoresSome() const { return m_ignoresSome; }

    /// Whether it is in the broad phase.
    bool present() const { return getBroadphaseHandle() != nullptr; }
    bool trigger() const { return m_trigger; }
    /// Whether it can meet scenery: it has a body, or is a trigger that has been moved since it appeared.
    bool mobile() const { return m_body || (m_trigger && m_carried); }

    /// Names this stay in the world as this kind of collider; 0 while absent. Touches end silently with it.
    uint64_t visit() const { return m_visit; }
    void BeginVisit();
    void EndVisit() { m_visit = 0; }

    /// Reads the collider's place again, and its size unless only its object moved, which keeps the size at the same
    /// world scale. Returns whether the shape had to be replaced.
    bool Measure(bool changed = true);
    void FollowBody(const btTransform& bodyPose) { setWorldTransform(bodyPose * m_poseInBody); }

    /// Whether it waits in the world's list to be measured: kept by the collider, whose move notes it.
    bool& stale() { return m_collider.m_stale; }
    /// Filed among the things that can stop a moving body: solid, and scenery or kinematic.
    bool obstacle = false;
    /// Its body is to be looked for again when it is measured: a move alone never changes which body it is on.
    bool regroup = true;

private:
    // Laid out by the walks over all colliders: following a body reads the pose in it, which fills a line, and the
    // walks over the pairs of the broad phase and along the way of a body read the next line.
    Collider& m_collider;
    btTransform m_poseInBody = btTransform::getIdentity();
    Body* m_body = nullptr;
    uint64_t m_visit = 0;
    int m_layer = 0;
    LayerMask m_ignoredLayers;
    bool m_trigger = false;
    bool m_carried = false;
    bool m_ignoresSome = false;
    bool m_sized = false;                    // `m_shape` is a solid's of the size at `m_sizedScale`, not a mesh's
    const Transform* m_transform = nullptr;  // the collider's, once measured
    Vec3 m_sizedScale;
    Shape m_shape;
};

}  // namespace engine::physics
