// The close-combat strike that some dragons have: a body that touches something that can be hit strikes it once, then
// waits a while before the next.
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/dragon/attack/DragonAttackBehaviour.h"
#include "game/world/entities/EntityOld.h"
#include "support/EngineTest.h"

namespace game {
namespace {

class DragonAttackTest : public EngineTest {};

TEST_F(DragonAttackTest, TouchingWhatCanBeHitStrikesOnceAndThenWaitsAQuarterOfASecond) {
    DragonAttackBehaviour& attack = *MakeTemplate("{'components': {'DragonAttackBehaviour': {}}}")
                                         .Instantiate()
                                         ->GetComponent<DragonAttackBehaviour>();
    const Ptr<SceneObject> wall = MakeTemplate("{'components': {'BoxCollider': {}}}").Instantiate();
    const Ptr<SceneObject> crate =
        MakeTemplate("{'components': {'BoxCollider': {}, 'Entity_Old': {}, 'HittableBehaviour': {}}}").Instantiate();
    RunFrames(1);
    Component& body = attack;
    const auto touch = [&](SceneObject& what) {
        body.OnCollisionStay(Collision{.collider = what.GetComponent<Collider>()});
    };

    touch(*wall);
    EXPECT_FALSE(attack.isAttacking()) << "a wall that cannot be hit is no target";
    touch(*crate);
    EXPECT_TRUE(attack.isAttacking());
    attack.OnAttack();  // the strike's moment, which the clip marks
    // With no clip to play out, the strike is over at the next frame.
    RunFrames(1);
    EXPECT_FALSE(attack.isAttacking());
    RunFor(0.1);
    touch(*crate);
    EXPECT_FALSE(attack.isAttacking()) << "too soon after the last";
    RunFor(0.2);
    touch(*crate);
    EXPECT_TRUE(attack.isAttacking());
}

}  // namespace
}  // namespace game
