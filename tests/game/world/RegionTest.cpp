/*
 * Forces, containment, rewards and bubble counts are checked on small scenes that each test builds
 * from inline templates and then runs for a set time or number of frames. PushedBody stands in for
 * a creature's body and keeps the pushes it gets, so a test reads the latest one to learn how
 * strong a current or magnet is at that moment. The order matters: a body is added to a current
 * before time runs, and removing it starts the fade that the later checks measure. Region's own
 * test needs no scene and asks it about single points.
 */
#include "engine/base/Time.h"
#include "game/ai/CreatureFixture.h"
#include "game/core/splines/BezierSpline.h"
#include "game/world/entities/BubbledEntitySystem.h"
#include "game/world/entities/EntityManager.h"
#include "game/world/entities/EntityOld.h"
#include "game/world/regions/Region.h"
#include "game/world/spawners/MagnetArea.h"
#include "support/EngineTest.h"

namespace game {
namespace {

/// A body that only writes down how it is pushed.
class PushedBody : public IMachine {
    CLASS(PushedBody, IMachine)

public:
    void Spawn(ISpawner*) override {}
    void CustomUpdate() override {}
    // Pushes are kept in the order they come, so back() is the latest. A push of zero still adds
    // an entry, which lets a test tell a body pushed with no force from one that is no longer
    // pushed.
    void AddExternalForce(Vec3 force) override { pushes.push_back(force); }
    Vec3 direction() const override { return heading; }

    std::vector<Vec3> pushes;
    // Starts along x, the way the current runs. Turning it to the left is what makes
    // IsInCurrentDirection answer false later.
    Vec3 heading = Vec3::right;
};

DESCRIBE(PushedBody)

TEST(RegionTest, APolygonHoldsItsInsideAndItsLowerEdgesOnly) {
    // The slope is the line x + y = 6. The point (2, 2) sums to 4 and is inside, while (5, 5) sums
    // to 10 and is outside, though both lie in the box from 0 to 6.
    const std::array<Vec2, 3> triangle{Vec2(0, 0), Vec2(6, 0), Vec2(0, 6)};
    const Region region = Region::FromPolygon("wedge", triangle);
    EXPECT_TRUE(region.Contains(2, 2)) << "the centroid";
    EXPECT_FALSE(region.Contains(5, 5)) << "in the box, beyond the slope";
    EXPECT_FALSE(region.Contains(6, 0.1f)) << "on the box's upper x";
    EXPECT_FALSE(Region().Contains(0, 0));
    // The point is the middle of the box, so only the empty lists can be the reason for the
    // refusal.
    EXPECT_FALSE(Region("box", 0, 10, 0, 10, {}, {}, {}).Contains(5, 5)) << "a box without its edges holds nothing";
}

class CurrentTest : public CreatureFixture {
protected:
    /// A current along x from 1 to 10, whose push fades over `fade` seconds.
    BezierSplineForce& MakeCurrent(float fade) {
        // Doubled braces come out of fmt as single ones, and the one bare pair takes the fade in
        // seconds. The spline is given no points, so it keeps its default ones.
        SceneObject& source =
            MakeTemplate(fmt::format("{{'components': {{'Spline::BezierSpline': {{}}, 'BezierSplineForce': "
                                     "{{'timeToLerpForceAfterExit': {}}}}}}}",
                                     fade));
        return *source.Instantiate()->GetComponent<BezierSplineForce>();
    }
    PushedBody& MakeBody(Vec3 at) {
        const Ptr<PushedBody> body = Make<PushedBody>("body");
        body->transform().setPosition(at);
        return *body;
    }
};

TEST_F(CurrentTest, ACurrentPushesAlongItsSplineAndFadesOutOnLeaving) {
    BezierSplineForce& current = MakeCurrent(2.f);
    PushedBody& body = MakeBody({0, 0, 0});
    current.AddObject(body.object(), 1.f);
    // Adding a body again replaces its multiplier. The push is 5 for each unit of it, so a
    // multiplier of 2 gives 10.
    current.AddObject(body.object(), 2.f);
    RunFor(0.5);
    ASSERT_FALSE(body.pushes.empty());
    EXPECT_NEAR(body.pushes.back().x, 10.f, 1e-3f) << "one entry, with the second multiplier";
    EXPECT_TRUE(current.IsInCurrentDirection(body.object()));
    body.heading = Vec3::left;
    EXPECT_FALSE(current.IsInCurrentDirection(body.object()));

    current.RemoveObject(body.object(), false);
    // One second into a fade of two leaves half the push: 10 * (1 - 1 / 2) = 5. The tolerance
    // allows for time advancing in whole frames.
    RunFor(1.0);
    EXPECT_NEAR(body.pushes.back().x, 5.f, 0.5f) << "halfway through the fade";
    RunFor(1.2);
    // By now 2.2 seconds have passed since the removal, more than the fade of 2. The count is
    // taken here so that a single push in the next 0.2 seconds would show.
    const size_t pushed = body.pushes.size();
    RunFor(0.2);
    EXPECT_EQ(body.pushes.size(), pushed) << "dropped once the fade ends";
    EXPECT_FALSE(current.Holds(body.object()));

    // Without a fade the body still gets one last push, of zero, before it is let go, so the
    // latest entry is zero and not the full 5.
    BezierSplineForce& sharp = MakeCurrent(0.f);
    PushedBody& other = MakeBody({});
    sharp.AddObject(other.object(), 1.f);
    RunFor(0.1);
    sharp.RemoveObject(other.object(), false);
    RunFor(0.1);
    EXPECT_EQ(other.pushes.back(), Vec3::zero);
    EXPECT_FALSE(sharp.Holds(other.object()));

    // A fade shorter than a second is as gradual, only quicker.
    BezierSplineForce& brief = MakeCurrent(0.5f);
    PushedBody& third = MakeBody({});
    brief.AddObject(third.object(), 1.f);
    RunFor(0.1);
    brief.RemoveObject(third.object(), false);
    // Half of the 0.5 seconds has gone, so the full push of 5 is down to 2.5, and the body is
    // still held for the other half.
    RunFor(0.25);
    ASSERT_FALSE(third.pushes.empty());
    EXPECT_NEAR(third.pushes.back().x, 2.5f, 0.5f) << "halfway through the fade";
    EXPECT_TRUE(brief.Holds(third.object()));
}

TEST_F(CurrentTest, TheCurrentsOfAHolderGoWithItsScene) {
    SceneObject& holder = *MakeTemplate(
                               "{'components': {'RegionHolder': {'levelCurrents': "
                               "[{'name': 'Updraft', 'vertices': [[0, 0], [4, 0], [4, 8], [0, 8]]}]}}}")
                               .Instantiate();
    const PushedBody& body = MakeBody({2, 2, 0});
    const Ref<Current> found = RegionManager::IsObjInsideCurrent(body.object());
    ASSERT_TRUE(found);
    EXPECT_EQ(found->GetName(), "Updraft");

    // The body does not move, so the second search fails only because the current has gone with
    // its holder.
    holder.DestroyNow();
    EXPECT_FALSE(found) << "what held it is gone";
    EXPECT_FALSE(RegionManager::IsObjInsideCurrent(body.object()));
}

TEST_F(CurrentTest, AMagnetPullsWhatItsTierCouldEatTowardsItsCentre) {
    DefinitionsManager::SharedInstance()->InitializeWithContent({{"ENTITIES", {"rows"}}}, {{"rows", R"(<Definitions>
        <Definition sku="Lamb" isEdible="true"/><Definition sku="Bull" isEdible="true" edibleFromTier="4"/>
        </Definitions>)"}});
    // The entity and the recording body sit on the same object, so a push meant for the creature
    // lands in the list that is returned.
    const auto prey = [&](const std::string& sku, Vec3 at) -> PushedBody& {
        SceneObject& source = MakeTemplate("{'components': {'Entity': {'sku': '" + sku + "'}, 'PushedBody': {}}}");
        Entity& entity = *source.Instantiate(at, Quat::identity)->GetComponent<Entity>();
        entity.Spawn(nullptr);
        EntityManager::instance()->RegisterEntity(&entity);
        return *entity.GetComponent<PushedBody>();
    };
    PushedBody& far = prey("Lamb", {5, 0, 0});
    PushedBody& near = prey("Lamb", {0, 1, 0});
    PushedBody& centre = prey("Lamb", {});
    PushedBody& big = prey("Bull", {-2, 0, 0});
    MakeTemplate("{'components': {'CircleArea2D': {'radius': 8}, 'MagnetArea': {}}}").Instantiate();
    RunFrames();
    ASSERT_FALSE(far.pushes.empty());
    // Each push points back at the centre: from x = 5 it is 10 to the left, from y = 1 it is 1
    // downwards. The creature already at the centre still gets an entry, of zero.
    EXPECT_EQ(far.pushes.back(), Vec3(-10, 0, 0));
    EXPECT_EQ(near.pushes.back(), Vec3(0, -1, 0));
    EXPECT_EQ(centre.pushes.back(), Vec3::zero);
    // At 2 units from the centre the bull is well within the radius of 8, so it is its tier of 4
    // that spares it.
    EXPECT_TRUE(big.pushes.empty());
}

TEST_F(CurrentTest, ABubbleGrowsHoldsAndShrinksAndAnEatenCreatureLeavesItAtOnce) {
    BubbledEntitySystem::CreateInstance(true);
    BubbledEntitySystem& bubbles = *BubbledEntitySystem::instance();
    Broadcaster::Broadcast<BroadcastEventType::GAME_LEVEL_LOADED>();
    MachineGround& sheep = MakeCreature();
    MachineGround& goat = MakeCreature();
    // Each step runs a frame and then updates the bubbles by hand, in that order.
    const auto tick = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            RunFrames();
            bubbles.Update();
        }
    };
    BubbledEntitySystem::AddEntity(sheep.entity(), 1.f);
    BubbledEntitySystem::AddEntity(goat.entity(), 1.f);
    tick(1);
    EXPECT_TRUE(sheep.IsBubbled() && goat.IsBubbled());
    BubbledEntitySystem::AddEntity(sheep.entity(), 5.f);
    tick(1);
    EXPECT_EQ(bubbles.bubbledCount(), 2) << "one already bubbled is not taken twice";

    BubbledEntitySystem::RemoveEntity(goat.entity());
    tick(1);
    // The goat has moved from the bubbled count to the ending one, while the sheep is still held.
    EXPECT_EQ(std::tuple(bubbles.bubbledCount(), bubbles.endingCount()), std::tuple(1, 1));
    // These steps see out both the goat's ending and the sheep's own time, though nobody removes
    // the sheep.
    tick(45);
    EXPECT_FALSE(sheep.IsBubbled() || goat.IsBubbled());
    EXPECT_EQ(std::tuple(bubbles.bubbledCount(), bubbles.endingCount()), std::tuple(0, 0));
}

TEST_F(CurrentTest, AnOldEntityPaysCoinsWhenBurntOrGolden) {
    // A pcChance of 0 takes chance out of the reward, so pc can be checked for exactly 0.
    DefinitionsManager::SharedInstance()->InitializeWithContent({{"ENTITIES", {"rows"}}}, {{"rows", R"(<Definitions>
        <Definition sku="Crate" rewardCoins="5" rewardScore="3" pcChance="0"/></Definitions>)"}});
    Entity_Old& crate =
        *MakeTemplate("{'components': {'Entity_Old': {'sku': 'Crate'}}}").Instantiate()->GetComponent<Entity_Old>();
    crate.Initialize();
    // The argument says whether it was burnt. Unburnt, it pays no coins until it is made golden,
    // and then the same 5.
    EXPECT_EQ(crate.GetOnKillReward(true).coins, 5.f);
    EXPECT_EQ(crate.GetOnKillReward(false).coins, 0.f);
    crate.SetGolden(true);
    EXPECT_EQ(crate.GetOnKillReward(false).coins, 5.f);
    EXPECT_EQ(crate.GetOnKillReward(false).pc, 0);
}

TEST_F(CurrentTest, AnOldEntityWithoutBoundsMeetsACircleByItsPosition) {
    Entity_Old& crate = *MakeTemplate("{'components': {'Entity_Old': {}}}").Instantiate()->GetComponent<Entity_Old>();
    crate.Initialize();
    // This is 5 units from the origin (3, 4, 5), so a radius of 5 just touches it and one of 4.9
    // falls short. The last circle's centre is 7 units away, beyond its radius of 5.
    crate.transform().setPosition({3.f, 4.f, 0.f});
    EXPECT_TRUE(crate.IntersectsWith(Vec2{0.f, 0.f}, 5.f));  // on the rim
    EXPECT_TRUE(crate.IntersectsWith(Vec2{3.f, 4.f}, 0.5f));
    EXPECT_FALSE(crate.IntersectsWith(Vec2{0.f, 0.f}, 4.9f));
    EXPECT_FALSE(crate.IntersectsWith(Vec2{10.f, 4.f}, 5.f));
}

}  // namespace
}  // namespace game
