/*
 * Changes bodies and colliders at random for 600 frames and, after each one, checks how many
 * colliders a huge overlap query finds against a count taken from the components' own state. Spawn
 * tops the set up to 30 objects and hangs Meddle on their feelers, so changes come between frames
 * and also from inside physics callbacks. Both work on m_objects, whose entries test false once
 * their object is destroyed.
 */
#include "engine/base/Random.h"
#include "engine/physics/PhysicsFixture.h"
#include "engine/render/Mesh.h"

namespace engine {
namespace {

/// Does at random, also from inside the hooks, all that a game may do to bodies and colliders.
class ChurnTest : public PhysicsFixture {
protected:
    void Spawn() {
        static constexpr std::array SHAPES{"'SphereCollider': {}", "'BoxCollider': {}", "'CapsuleCollider': {}",
                                           "'MeshCollider': {}"};
        // Pick(3) gives 0, 1 or 2, so about two objects in three get a body and the rest are bare
        // colliders.
        const std::string body = Pick(3) > 0 ? "'RigidBody': {'interpolate': true}, " : "";
        SceneObject& object = Put("thing", Somewhere(), body + SHAPES[Pick(SHAPES.size())]);
        if (const Ptr<MeshCollider> mesh = object.GetComponent<MeshCollider>())
            mesh->setMesh(Mesh::Of(MeshShape::Cube));
        FeelerOf(object).afterNote = [this] { Meddle(); };
        m_objects.emplace_back(&object);
    }

    void Meddle() {
        SceneObject* object = m_objects[Pick(m_objects.size())];
        SceneObject* other = m_objects[Pick(m_objects.size())];
        if (!object) return;
        // The dereference holds because Spawn gives every object a collider and no case below
        // removes one without its object.
        Collider& collider = *object->GetComponent<Collider>();
        const Ptr<RigidBody> body = object->GetComponent<RigidBody>();
        const Ptr<MeshCollider> mesh = object->GetComponent<MeshCollider>();
        switch (Pick(12)) {
            case 0: return object->SetActive(Pick(4) > 0);
            case 1: return collider.setEnabled(Pick(4) > 0);
            case 2: return collider.setTrigger(Pick(3) == 0);
            // Somewhere() can be negative in x and z, so mirrored scales occur too; one time in
            // five the scale is exactly zero.
            case 3: return object->transform().setLocalScale(Pick(5) > 0 ? Somewhere() * 0.5f : Vec3::zero);
            case 4: return object->transform().setPosition(Somewhere());
            case 5:
                // Refusing a parent that lies below the object keeps the tree free of cycles; a
                // refused choice detaches the object instead.
                return object->SetParent(other && !other->IsBelow(object) && !other->parent() ? other : nullptr,
                                         Keep::Local);
            case 6: return Pick(4) > 0 ? void() : object->DestroyNow();
            case 7: return body ? body->setKinematic(Pick(3) == 0) : void();
            case 8: return body ? body->setDetectsCollisions(Pick(4) > 0) : void();
            case 9: return body && Pick(4) == 0 ? body->DestroyNow() : void();
            case 10: return mesh ? mesh->setConvex(!mesh->convex()) : void();
            default: Physics::SphereCast({Somewhere(), Vec3::down}, 0.5f);
        }
    }

    // The result is used as an index, so count must be above zero and the range must exclude its
    // upper end.
    static int Pick(size_t count) { return Random::Range(0, static_cast<int>(count)); }
    static Vec3 Somewhere() { return {Random::Range(-3.f, 3.f), Random::Range(0.f, 4.f), Random::Range(-1.f, 1.f)}; }

    std::vector<Ref<SceneObject>> m_objects;
};

TEST_F(ChurnTest, AfterAnyChangesTheWorldHoldsJustTheCollidersThatAreOn) {
    Random::Seed(1);
    Time::setTargetRate(30);
    Ground();
    for (int frame = 0; frame < 600; ++frame) {
        // Entries are dropped here and not in Meddle, so a hook never shifts the vector during a
        // frame.
        std::erase_if(m_objects, [](const Ref<SceneObject>& object) { return !object; });
        while (m_objects.size() < 30) Spawn();
        for (int i = 0; i < 4; ++i) Meddle();
        RunFrames();

        int on = 1;  // the ground
        for (const SceneObject* object : m_objects) {
            if (!object) continue;
            const Collider& collider = *object->GetComponent<Collider>();
            // Scale and trigger state play no part, so zero-scaled colliders and triggers must be
            // found too. With 30 objects, 4 of them switched off and 2 on bodies that detect
            // nothing, 1 + 24 = 25 are expected.
            on += collider.activeAndEnabled() && (!collider.body() || collider.body()->detectsCollisions());
        }
        // At most 30 objects and the ground can be found, so 64 slots never cut the count short.
        std::array<Collider*, 64> found;
        ASSERT_EQ(Physics::OverlapSphere({}, 5000.f, found), on) << "in frame " << frame;
    }
}

}  // namespace
}  // namespace engine
