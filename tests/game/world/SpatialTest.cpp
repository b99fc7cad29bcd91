/*
 * Compares the level's spatial helpers with answers worked out by hand or by brute force, and two
 * value types beside them, rewards and hits per tier. Tests that move, remove or destroy a shape
 * ask the same question again afterwards, since the helpers keep state that must follow. For the
 * zones and the water the order of calls and events is part of what is tested.
 */
#include "engine/base/Random.h"
#include "engine/physics/Collider.h"
#include "game/core/events/WorldEvents.h"
#include "game/world/entities/Hit.h"
#include "game/world/entities/Reward.h"
#include "game/world/spatial/CircleArea2D.h"
#include "game/world/spatial/FastBounds2D.h"
#include "game/world/spatial/QuadTree.h"
#include "game/world/spatial/WaterAreaManager.h"
#include "game/world/spatial/ZoneTrigger.h"
#include "support/EngineTest.h"

namespace game {
namespace {

using SpatialTest = EngineTest;

struct Plot : Trackable, IQuadTreeItem {
    explicit Plot(Rect place) : rect(place) {}
    Rect boundingRect() const override { return rect; }
    Rect rect;
};

/// On whole numbers, so that many touch each other and the tree's dividing lines.
Rect RandomRect(int largest) {
    const auto whole = [](int from, int to) { return static_cast<float>(Random::Range(from, to)); };
    // The corner stays at or below 128 - largest and a side at or below largest, so no plot leaves
    // the tree's square: with 8, at most 120 + 8 = 128.
    return {whole(0, 128 - largest), whole(0, 128 - largest), whole(1, largest), whole(1, largest)};
}

TEST_F(SpatialTest, TheQuadTreeAgreesWithBruteForceThroughRemovalsAndDeaths) {
    QuadTree<Plot> tree(0, 0, 128, 128);
    std::vector<std::unique_ptr<Plot>> plots;
    for (int i = 0; i < 400; ++i)
        tree.Insert(plots.emplace_back(std::make_unique<Plot>(RandomRect(i % 20 ? 8 : 90))).get());

    std::vector<std::unique_ptr<Plot>> removed;
    for (int round = 0; round < 200; ++round) {
        // Even rounds take the plot out by hand and keep it alive, so that finding it again can
        // only be a failure of Remove. Odd rounds destroy it while the tree still lists it, and
        // the tree has to notice that on its own.
        if (round % 2 == 0) {
            tree.Remove(plots.back().get());
            removed.push_back(std::move(plots.back()));
        }
        plots.pop_back();

        const Rect range = RandomRect(30);
        std::vector<Plot*> expected;
        for (const auto& plot : plots) {
            if (plot->rect.Overlaps(range)) expected.push_back(plot.get());
        }
        std::vector<Plot*> found = tree.GetItemsInRange(range);
        // This query is handed the first one's result and must add nothing twice: the comparison
        // wants each plot exactly once.
        tree.GetHashSetInRange(range, found);
        ASSERT_THAT(found, testing::UnorderedElementsAreArray(expected));
        ASSERT_EQ(tree.HasItemsInRange(range), !expected.empty());
    }
}

TEST_F(SpatialTest, BoundsGrowOnOneSideAndSlideWithoutResizing) {
    FastBounds2D bounds(5, 5, 10, 10);
    EXPECT_TRUE(bounds.Intersects(Rect(10, 10, 1, 1)));
    // The bounds, 0 to 10, slide left by 5 to reach x = -5 and stay 10 wide. In ExpandBy the sign
    // picks the side: -2 moves the left edge from -5 to -7, 3 the top from 10 to 13. The point (8,
    // 17) is then 3 to the right and 4 above: 9 + 16 = 25.
    bounds.EncapsulateFixedSize(FastBounds2D(-2, 2.5f, 6, 1));
    EXPECT_EQ(bounds.ToRect(), Rect(-5, 0, 10, 10));
    bounds.ExpandBy(-2, 3);
    EXPECT_EQ(bounds.ToRect(), Rect(-7, 0, 12, 13));
    EXPECT_EQ(bounds.GetSqDistanceToPoint(8, 17), 25.f);
}

TEST_F(SpatialTest, ACircleAreaFollowsItsObjectAndItsBoundsTestTheSquare) {
    CircleArea2D& circle = *Make<CircleArea2D>();
    circle.radius = 3.f;
    circle.offset = {1, 0};
    const std::shared_ptr<AreaBounds> bounds = circle.bounds();
    circle.transform().setPosition({9, 0, 4});
    EXPECT_EQ(circle.bounds(), bounds);
    EXPECT_TRUE(bounds->Contains({13, 3, -50}));
    EXPECT_FALSE(circle.IsInside({13, 3}));
    // The centre is (10, 0), position plus offset. This value is the squared distance to it less
    // the squared radius, 25 - 9 = 16, whereas the segment distances below run to the centre
    // itself.
    EXPECT_EQ(circle.DistanceSqr({15, 0}), 16.f);
    EXPECT_EQ(circle.SqrDistanceToSegment({0, 4}, {20, 4}), 16.f);
    EXPECT_EQ(circle.SqrDistanceToSegment({0, 0}, {5, 0}), 25.f);

    // A random place inside may lie anywhere in the circle, out to its rim.
    float farthest = 0.f;
    for (int draw = 0; draw < 200; ++draw) {
        const Vec3 inside = bounds->RandomInside();
        EXPECT_EQ(circle.DistanceSqr(inside.xy()), 0.f) << inside.x << " " << inside.y;
        farthest = std::max(farthest, (inside.xy() - Vec2(10, 0)).length());
    }
    EXPECT_GT(farthest, 2.f);
}

TEST_F(SpatialTest, ZonesAnnounceTheLatestEnteredAndFallBackOnLeaving) {
    std::string heard;
    Messenger::AddListener<MessengerEvents::MISSION_ZONE>(
        [&](bool entered, ZoneTrigger* zone) { heard += (entered ? "+" : "-") + zone->zoneId(); });
    const auto zone = [&](const std::string& id) {
        return MakeTemplate("{'components': {'ZoneTrigger': {'zoneId': '" + id + "'}}}")
            .Instantiate()
            ->GetComponent<ZoneTrigger>();
    };
    const Ptr<ZoneTrigger> lake = zone("L"), moreLake = zone("L"), cave = zone("C");
    Collider& dragon = *Make<SphereCollider>();
    lake->OnTriggerEnter(dragon);
    EXPECT_EQ(heard, "") << "only the player counts";

    dragon.object().setTag("Player");
    lake->OnTriggerEnter(dragon);
    moreLake->OnTriggerEnter(dragon);
    lake->OnTriggerExit(dragon);
    cave->OnTriggerEnter(dragon);
    cave->OnTriggerExit(dragon);
    cave->OnTriggerEnter(dragon);
    moreLake->OnTriggerExit(dragon);
    // In order: +L for the first lake trigger, nothing for the second or for leaving the first,
    // -L+C into the cave, -C+L out of it, -L+C in again, and nothing when the lake is left while
    // the cave is the current zone.
    EXPECT_EQ(std::exchange(heard, ""), "+L-L+C-C+L-L+C");

    cave->object().DestroyNow();
    lake->OnTriggerEnter(dragon);
    EXPECT_EQ(heard, "+L");
    // A trigger of the lake that the dragon is not in goes, and the lake still counts the dragon in it.
    zone("L")->object().DestroyNow();
    moreLake->OnTriggerEnter(dragon);
    EXPECT_EQ(heard, "+L") << "still in the lake: nothing new";
}

TEST(RunReward, KeepsScoreAndGemsWholeAndItsNamesWhenEmptied) {
    Reward reward = Reward{.score = 7, .coins = 3, .pc = 1, .origin = "Sheep"} * 1.5f;
    EXPECT_EQ(std::tuple(reward.score, reward.coins, reward.pc), std::tuple(10.f, 4.5f, 1));
    EXPECT_EQ((reward / Reward{}).pc, 0);
    reward.SetNoReward();
    EXPECT_EQ(std::tuple(reward.score, reward.origin), std::tuple(0.f, "Sheep"));
}

TEST(RunReward, HitsNameTheSmallestTierThatBreaksAThing) {
    HitsPerDragonTier hits;
    EXPECT_EQ(hits.GetMinTier(), DragonTier::COUNT);
    ASSERT_TRUE(ValueOf(hits).Load(TestJson("{'TIER_3': [1], 'TIER_0': [0], 'TIER_2': [2, true]}")));
    // The 0 of TIER_0 does not count, and the lowest tier wins over the fewest hits: TIER_3 asks
    // for 1, TIER_2 for 2.
    EXPECT_EQ(hits.GetMinTier(), DragonTier::TIER_2);
}

TEST_F(SpatialTest, WaterIsFoundByItsBoxOnceTheLevelHasLoaded) {
    WaterAreaManager& waters = *WaterAreaManager::instance();
    SceneObject& lake = *MakeTemplate("{'components': {'BoxCollider': {'size': [4, 2, 1]}, 'WaterController': {}}}")
                             .Instantiate(Vec3{10.f, 0.f, 0.f}, Quat::identity);
    MakeTemplate("{'components': {'WaterController': {}}}").Instantiate();
    RunFor(0.1);
    EXPECT_EQ(waters.waterList().size(), 1u) << "water without its box is nowhere";
    EXPECT_FALSE(waters.IsInsideWater({9, 0, 0})) << "before the level has loaded";

    Broadcaster::Broadcast<BroadcastEventType::GAME_LEVEL_LOADED>();
    // The box spans 8 to 12 and -1 to 1. A point 0.05 outside its left or bottom edge is still
    // wet, one 0.2 outside the left is not, and the right and top edges themselves are dry.
    for (const auto [x, y, wet] : {std::tuple{9.f, 0.f, true},
                                   {7.95f, 0.f, true},
                                   {9.f, -1.05f, true},
                                   {12.f, 0.f, false},
                                   {9.f, 1.f, false},
                                   {7.8f, 0.f, false}}) {
        EXPECT_EQ(waters.IsInsideWater({x, y, 0}), wet) << x << " " << y;
    }
    lake.DestroyNow();
    EXPECT_FALSE(waters.IsInsideWater({9, 0, 0}));
}

}  // namespace
}  // namespace game
