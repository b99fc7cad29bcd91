/*
 * Checks that ContentNeeds::BehaviourData hands back a pilot's own parameter object for a
 * behaviour class, and null when the class or the owner has none to give.
 */
#include "engine/scene/SceneObject.h"
#include "game/ai/behaviours/movement/Wander.h"
#include "game/ai/pilots/PilotKinds.h"
#include "game/content/ContentNeeds.h"
#include "support/EngineTest.h"

namespace game {
namespace {

using ContentNeedsTest = EngineTest;

TEST_F(ContentNeedsTest, ABehavioursParametersAreThePilotsOwnOrNoneForABehaviourOrAnOwnerThatHasNone) {
    const Ptr<GroundPilot> pilot = Make<GroundPilot>();
    const Object* wander = ContentNeeds::BehaviourData(*pilot, GroundWander::StaticClass());
    ASSERT_TRUE(wander);
    // Compares addresses, so an equal copy of the data would fail here.
    EXPECT_EQ(wander, &pilot->GetComponentData<GroundWanderData>()) << "the pilot's own, as the creature holds them";
    EXPECT_EQ(ContentNeeds::BehaviourData(*pilot, GroundPilot::StaticClass()), nullptr) << "a class without data";
    // The level editor's `Level` has a namesake "LevelData", which is a level's asset and no behaviour's parameters.
    const Class* level = Class::Find("Level");
    // Both names must resolve first, or the null below would prove nothing about the clash between
    // them.
    ASSERT_TRUE(level && Class::Find("LevelData"));
    EXPECT_EQ(ContentNeeds::BehaviourData(*pilot, *level), nullptr);
    const Ptr<Transform> other = Make<Transform>();
    EXPECT_EQ(ContentNeeds::BehaviourData(static_cast<const Component&>(*other), GroundWander::StaticClass()), nullptr)
        << "no pilot";
    // Passed as a plain Component like the Transform above, the pilot is still recognised by what
    // it really is.
    EXPECT_EQ(ContentNeeds::BehaviourData(static_cast<const Component&>(*pilot), GroundWander::StaticClass()), wander);
}

}  // namespace
}  // namespace game
