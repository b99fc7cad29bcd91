#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Vector.h"

namespace engine {

class Collider;
class RigidBody;
class SceneObject;
class Transform;

struct ContactPoint {
    Vec3 point;
    Vec3 normal;             ///< Points towards the receiver.
    float separation = 0.f;  ///< Negative when the colliders overlap.
};

/// Two solid colliders that touch, as one of them sees it. Good only during the hook that receives it.
struct Collision {
    Ptr<Collider> collider;  ///< The other one.
    Ptr<Collider> ownCollider;
    Vec3 relativeVelocity;                   ///< The other's velocity less the receiver's, before the contact acted.
    std::span<const ContactPoint> contacts;  ///< The deepest first. Empty on exit, and only then.

    /// The other collider's body, or none.
    Ptr<RigidBody> body() const;
    /// The object of the other collider's body or, when it has none, of the collider.
    SceneObject& object() const;
    Transform& transform() const;
};

/// Where a cast met a collider. Good until the frame ends.
struct RayHit {
    Ptr<Collider> collider;
    Vec3 point;
    Vec3 normal;
    float distance = 0.f;

    /// The collider's body, or none.
    Ptr<RigidBody> body() const;
    /// The object of the collider's body or, when it has none, of the collider.
    SceneObject& object() const;
    Transform& transform() const;
};

}  // namespace engine
