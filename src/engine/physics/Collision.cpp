/*
 * Finds the body and object behind the collider of a contact or a hit. Nothing is stored: each
 * call walks up from the collider again, so the answer follows its present body. `collider` must
 * be set.
 */
#include "engine/physics/Collision.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace engine {
namespace {

SceneObject& OwnerOf(const Collider& collider) {
    const Ptr<RigidBody> body = collider.body();
    return body ? body->object() : collider.object();
}

}  // namespace

Ptr<RigidBody> Collision::body() const {
    return collider->body();
}
SceneObject& Collision::object() const {
    return OwnerOf(*collider);
}
Transform& Collision::transform() const {
    return object().transform();
}

Ptr<RigidBody> RayHit::body() const {
    return collider->body();
}
SceneObject& RayHit::object() const {
    return OwnerOf(*collider);
}
Transform& RayHit::transform() const {
    return object().transform();
}

}  // namespace engine
