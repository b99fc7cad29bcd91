#pragma once

#include "engine/base/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "support/EngineTest.h"

namespace engine {

/// Notes its hooks: "T+name", "T-name", "C+name" and "C-name" for the other collider's object.
class Feeler : public Component {
    CLASS(Feeler, Component)

public:
    void OnTriggerEnter(Collider& other) override { Note("T+", other); }
    void OnTriggerStay(Collider& other) override { ++stays; }
    void OnTriggerExit(Collider& other) override { Note("T-", other); }
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision& collision) override;
    void OnCollisionExit(const Collision& collision) override { Note("C-", *collision.collider); }

    std::string notes;
    int stays = 0;
    std::vector<ContactPoint> contacts;  // the latest
    Vec3 impactVelocity;
    std::function<void()> afterNote;
    std::function<void()> eachStep;

private:
    void OnPhysicsStep() override;
    void Note(std::string_view sign, const Collider& other);
};

/// A frame is one physics step of a fiftieth of a second.
class PhysicsFixture : public EngineTest {
protected:
    PhysicsFixture() { Time::setTargetRate(50); }

    /// An object with these components and a `Feeler`.
    SceneObject& Put(std::string name, Vec3 position, const std::string& components, SceneObject* parent = nullptr);
    /// A weightless ball of radius 0.5.
    RigidBody& Ball(std::string name, Vec3 position, Vec3 velocity = {});
    /// Level ground at y = 0, of squares of two triangles, 20 units each way from the origin; or, of a `slope`, ground
    /// that rises by so much a unit along x.
    SceneObject& Ground(float slope = 0.f);

    static Feeler& FeelerOf(const SceneObject& object) { return *object.GetComponent<Feeler>(); }
    static std::string TakeNotes(const SceneObject& object) { return std::exchange(FeelerOf(object).notes, {}); }
};

#define EXPECT_NEAR_VEC(actual, expected, tolerance) \
    EXPECT_LT(Vec3::Distance(actual, expected), tolerance) << (actual).x << ", " << (actual).y << ", " << (actual).z

}  // namespace engine
