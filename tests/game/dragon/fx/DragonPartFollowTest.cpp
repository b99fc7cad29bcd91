/*
 * Checks how chains of tail links trail a moving root, first on small templates and then on the
 * roster's dragons. The template tests instantiate a chain, run a few frames so that it finds its
 * parts and settles, then move or scale the root and read the links after a counted number of
 * frames. Those counts matter, because a link may lag the root by design. The last tests spawn
 * real dragons, to check which bones their chains drive and how being in water changes the spring.
 */
#include "game/dragon/fx/DragonPartFollow.h"

#include "game/dragon/DragonFixture.h"
#include "game/dragon/motion/DragonMotion.h"

#include "support/EngineTest.h"

namespace game {
namespace {

TEST(DragonPartFollowSpringTest, ALongFrameSpringsNoFurtherThanOneOfAFifteenthOfASecond) {
    // The blend is the frame time, capped at 1/15 s, times the spring speed. A frame of 0.5 s at
    // speed 1 therefore gives 1/15, not 0.5; 1/15 s at speed 15 gives 1, and 1/30 s at speed 3
    // gives 0.1.
    EXPECT_FLOAT_EQ(DragonPartFollow::SpringBlend(0.5f, 1.f), DragonPartFollow::SpringBlend(1.f / 15, 1.f));
    EXPECT_FLOAT_EQ(DragonPartFollow::SpringBlend(1.f / 15, 15.f), 1.f) << "snaps to rest";
    EXPECT_FLOAT_EQ(DragonPartFollow::SpringBlend(1.f / 30, 3.f), 0.1f);
}

class DragonPartFollowTest : public EngineTest {};

TEST_F(DragonPartFollowTest, AChainAtRestKeepsItsLinksAndStretchesWithItsScale) {
    // With a step of 1/30 s, a spring speed of 30 makes the blend 1, so the links reach their rest
    // within the frame and the distances can be checked closely.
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
    // The first link rests 1 behind the root in local units, so doubling the scale must put it 2
    // away in the world.
    EXPECT_NEAR((chain.part(0)->position() - tail->transform().position()).length(), 2.f, 1e-3f);
}

TEST_F(DragonPartFollowTest, ANameWithNoBoneLeavesTheRestOfTheChainSwinging) {
    SceneObject& source = MakeTemplate(
        "{'components': {'DragonPartFollow': {'partsNames': ['a', 'lost'], 'springSpeed': 1, 'upDir': [0, 0, 0]}},"
        " 'children': {'a': {'position': [0, 0, -1]}}}");
    const Ptr<SceneObject> tail = source.Instantiate();
    RunFrames(2);
    const DragonPartFollow& chain = *tail->GetComponent<DragonPartFollow>();
    ASSERT_EQ(chain.numParts(), 1);
    tail->transform().setPosition({3.f, 0.f, 0.f});
    RunFrames(1);
    // A link carried rigidly would be at x = 3 with the root. The weak spring of 1 closes little
    // of the gap in one frame, so x stays under 2.5.
    EXPECT_LT(chain.part(0)->position().x, 2.5f) << "the link trails behind the root that moved";
}

TEST_F(DragonPartFollowTest, AChainInItsReferencesFrameIsCarriedWithItRatherThanLeftTrailing) {
    SceneObject& source = MakeTemplate(
        "{'components': {'DragonPartFollow': {'partsNames': ['a'], 'springSpeed': 1, 'upDir': [0, 0, 0], "
        "'useLocalTransforms': true, 'rootLocalReference': '.'}}, 'children': {'a': {'position': [0, 0, -1]}}}");
    const Ptr<SceneObject> tail = source.Instantiate(Vec3(5.f, 0.f, 0.f), Quat::identity);
    RunFrames(2);
    const DragonPartFollow& chain = *tail->GetComponent<DragonPartFollow>();
    ASSERT_EQ(chain.numParts(), 1);
    // The same jump of 3 and the same weak spring as in the test before, but the link must arrive
    // in full at x = 8: motion of the reference frame isn't left to the spring.
    tail->transform().setPosition({8.f, 0.f, 0.f});
    RunFrames(1);
    EXPECT_NEAR((chain.part(0)->position() - Vec3(8.f, 0.f, -1.f)).length(), 0.f, 1e-3f);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

class DragonPartFollowExtendedTest : public EngineTest {};

// The extended chain writes its links back in its own order, and each link follows where the one before it stood in
// the last frame: a root that jumps reaches the second link a frame after the first.
TEST_F(DragonPartFollowExtendedTest, LinksFollowWhereTheOneBeforeStoodAndAreWrittenInTheirOwnOrder) {
    // The links are siblings under "bones", apart from the anchor, so no parent carries them along
    // and any movement seen is the chain's own writing.
    SceneObject& source = MakeTemplate(
        "{'components': {'DragonPartFollowExtended': {'root': 'anchor', 'searchRoot': 'bones',"
        " 'partsNames': ['a', 'b', 'c'], 'partNamesAsignOrder': ['a', 'b'], 'springSpeed': 30, 'upDir': [0, 0, 0]}},"
        " 'children': {'anchor': {}, 'bones': {'children': {'a': {'position': [0, 0, -1]},"
        " 'b': {'position': [0, 0, -2]}, 'c': {'position': [0, 0, -3]}}}}}");
    const Ptr<SceneObject> tail = source.Instantiate();
    RunFrames(2);
    const DragonPartFollowExtended& chain = *tail->GetComponent<DragonPartFollowExtended>();
    ASSERT_EQ(chain.numParts(), 3);
    const Ptr<Transform> a = tail->transform().Find("bones/a"), b = tail->transform().Find("bones/b");
    const Ptr<Transform> c = tail->transform().Find("bones/c");
    // The jump to y = 5 travels one link a frame: a has it after the first, b after the second,
    // and c's worked-out position after the third, while c's transform stays at 0.
    tail->transform().Find("anchor")->setPosition({0.f, 5.f, 0.f});
    RunFrames(1);
    EXPECT_NEAR(a->position().y, 5.f, 1e-3f) << "the first link keeps to the root";
    EXPECT_NEAR(a->position().z, -1.f, 1e-3f) << "at its rest, a link behind it";
    EXPECT_NEAR(b->position().y, 0.f, 1e-3f) << "the second, to where the first stood";
    RunFrames(1);
    EXPECT_NEAR(b->position().y, 5.f, 1e-3f);
    RunFrames(1);
    EXPECT_NEAR(c->position().y, 0.f, 1e-3f) << "a link left out of the order is worked out but never written";
    EXPECT_NEAR(chain.partInfos()[2].m_previousPos.y, 5.f, 1e-3f);
}

TEST_F(DragonPartFollowExtendedTest, LinksTrailAtTheirLengthTimesTheRootsGrowth) {
    SceneObject& source = MakeTemplate(
        "{'components': {'DragonPartFollowExtended': {'root': 'anchor', 'searchRoot': 'bones',"
        " 'partsNames': ['a', 'b'], 'partNamesAsignOrder': ['a', 'b'], 'springSpeed': 30, 'upDir': [0, 0, 0]}},"
        " 'children': {'anchor': {'scale': [2, 2, 2]}, 'bones': {'children': {'a': {'position': [0, 0, -1.5]},"
        " 'b': {'position': [0, 0, -3]}}}}}");
    const Ptr<SceneObject> tail = source.Instantiate();
    RunFrames(2);
    const Ptr<Transform> root = tail->transform().Find("anchor");
    const Ptr<Transform> a = tail->transform().Find("bones/a"), b = tail->transform().Find("bones/b");
    EXPECT_NEAR(Vec3::Distance(a->position(), root->position()), 1.5f, 1e-3f);
    EXPECT_NEAR(Vec3::Distance(b->position(), a->position()), 1.5f, 1e-3f);
    // Growth is measured against the scale at the start, not against 1: links 1.5 long at scale 2
    // stay 1.5, and at scale 4 become 1.5 * 4 / 2 = 3. The frames after it let the change pass
    // down the chain.
    root->setLocalScale(Vec3::one * 4.f);  // twice what it was
    RunFrames(4);
    EXPECT_NEAR(Vec3::Distance(a->position(), root->position()), 3.f, 1e-3f);
    EXPECT_NEAR(Vec3::Distance(b->position(), a->position()), 3.f, 1e-3f);
}

class DragonTailChainTest : public DragonFixture {};

TEST_F(DragonTailChainTest, TheRostersTailsTrailTheirTipsAndTheReptilesWhipTrailsFromHalfWay) {
    DragonPlayer& baby = Spawn("dragon_baby");
    const DragonPartFollow& tip = *baby.transform().Find("view")->GetComponent<DragonPartFollow>();
    ASSERT_EQ(tip.numParts(), 2);
    EXPECT_EQ(tip.part(0)->object().name(), "Tail_4");
    EXPECT_EQ(tip.part(1)->object().name(), "Tail_5");
    const float link = (tip.part(1)->position() - tip.part(0)->position()).length();
    Hold(Key::Up);
    RunFor(0.6);
    EXPECT_NEAR((tip.part(1)->position() - tip.part(0)->position()).length(), link, link * 0.03f)
        << "turning, the links keep their length";

    DragonPlayer& reptile = Spawn("dragon_reptile");
    const Ptr<Transform> view = reptile.transform().Find("view");
    EXPECT_FALSE(view->GetComponent<DragonPartFollow>());
    EXPECT_EQ(view->GetComponent<DragonPartFollowExtended>()->numParts(), 3);
}

TEST_F(DragonTailChainTest, UnderWaterTheTailsSpringSlackensTowardHalfAndTightensAgainOnceOut) {
    Volume("Water", {0.f, 50.f, 0.f}, {400.f, 20.f, 10.f});
    DragonPlayer& baby = Spawn("dragon_baby", {0.f, 50.f, 0.f});
    const DragonPartFollow& tip = *baby.transform().Find("view")->GetComponent<DragonPartFollow>();
    const DragonMotion& motion = *baby.dragonMotion();
    ASSERT_TRUE(RunUntil([&] { return motion.insideWater(); }, 2));
    // Copied by value, since the component's speed goes on changing. The slackening may already
    // have begun, so the expected value below starts from this reading and not from 6.
    const float taut = tip.springSpeed;
    EXPECT_GT(taut, 5.8f) << "the spring of 6 has barely begun to slacken";
    // Each frame closes three quarters of a second's worth of the gap: after 2 s, e^-1.5 of it is left.
    const float left = std::exp(-1.5f);
    RunFor(2.0);
    // e^-1.5 is about 0.223, so from nearly 6 the spring falls to about 3 + 3 * 0.223 = 3.67,
    // still short of 3.
    EXPECT_NEAR(tip.springSpeed, 3.f + (taut - 3.f) * left, 0.05f);

    const float slack = tip.springSpeed;
    // 100 is 50 above the volume's centre, well clear of the water. The climb back starts from the
    // slack just read: from 3.67 it reaches about 6 - 2.33 * 0.223 = 5.48.
    baby.dragonMotion()->MoveToSpawnPosition({0.f, 100.f, 0.f});
    ASSERT_TRUE(RunUntil([&] { return !motion.insideWater(); }, 2));
    RunFor(2.0);
    EXPECT_NEAR(tip.springSpeed, 6.f - (6.f - slack) * left, 0.05f);
}

}  // namespace
}  // namespace game
