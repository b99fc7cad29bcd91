#include "game/dragon/fx/DragonPartFollow.h"

#include "support/EngineTest.h"

namespace game {
namespace {

TEST(DragonPartFollowSpringTest, ALongFrameSpringsNoFurtherThanOneOfAFifteenthOfASecond) {
    EXPECT_FLOAT_EQ(DragonPartFollow::SpringBlend(0.5f, 1.f), DragonPartFollow::SpringBlend(1.f / 15, 1.f));
    EXPECT_FLOAT_EQ(DragonPartFollow::SpringBlend(1.f / 15, 15.f), 1.f) << "snaps to rest";
    EXPECT_FLOAT_EQ(DragonPartFollow::SpringBlend(1.f / 30, 3.f), 0.1f);
}

class DragonPartFollowTest : public EngineTest {};

TEST_F(DragonPartFollowTest, AChainAtRestKeepsItsLinksAndStretchesWithItsScale) {
    SceneObject& source = MakeTemplate(
        "{'components': {'DragonPartFollow': {'partsNames': ['a', 'b'], 'springSpeed': 30, 'upDir': [0, 0, 0]}},"
        " 'children': {'a': {'position': [0, 0, -1], 'children': {'b': {'position': [0, 0, -1]}}}}}");
    const Ptr<SceneObject> tail = source.Instantiate();
    RunFrames(3);
    const DragonPartFollow& chain = *tail->GetComponent<DragonPartFollow>();
    ASSERT_EQ(chain.numParts(), 2);
    EXPECT_NEAR((chain.part(1)->position() - chain.part(0)->position()).length(), 1.f, 1e-3f);
    tail->transform().setLocalScale(Vec3::one * 2.f);
    RunFrames(3);
    EXPECT_NEAR((chain.part(0)->position() - tail->transform().position()).length(), 2.f, 1e-3f);
}

}  // namespace
}  // namespace game
