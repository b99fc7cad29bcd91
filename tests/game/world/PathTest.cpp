/*
 * Builds paths, guides and patrols from small text templates, runs them through engine frames, and
 * checks the points, directions and states that they report. A template's points and nodes are
 * relative to where the object is placed, so the expected values are written as that place plus an
 * offset. Paths, guides and patrols all keep their place between calls, so the order of the calls
 * inside a test is part of what it checks. The walks, resets and lookups of a test build on one
 * another.
 */
#include "engine/base/Time.h"
#include "game/world/spatial/GuideFunction.h"
#include "game/world/spatial/PathController.h"
#include "game/world/spatial/Patrol.h"
#include "support/EngineTest.h"

namespace game {
namespace {

class PathTest : public EngineTest {
protected:
    // Wraps one component's values in a template, puts it at the given place and lets a frame pass
    // before handing the component over. The reference belongs to the object in the scene, not to
    // the caller.
    template <class T>
    T& Place(const std::string& component, const std::string& values, Vec3 at = {}) {
        SceneObject& object =
            *MakeTemplate("{'components': {'" + component + "': " + values + "}}").Instantiate(at, Quat::identity);
        RunFrames();
        return *object.GetComponent<T>();
    }

    /// Three points in a row, one unit apart, the first at the path's position (10, 0).
    PathController& Path(bool circular) {
        // The braces are doubled because fmt reads a single one as a placeholder; the one left
        // single receives the word true or false.
        return Place<PathController>(
            "PathController",
            fmt::format("{{'circular': {}, 'points': [[0, 0, 0], [1, 0, 0], [2, 0, 0]]}}", circular ? "true" : "false"),
            {10.f, 0.f, 0.f});
    }

    /// The x of each point given, less the path's.
    static std::vector<float> Walk(PathController& path, int steps) {
        // GetNext moves the path on, so a second walk continues where the first stopped instead of
        // starting again.
        std::vector<float> xs;
        for (int i = 0; i < steps; ++i) xs.push_back(path.GetNext().x - 10.f);
        return xs;
    }
};

// GetNext gives the point at the current index and steps afterwards. Going backwards from 0, the
// loop therefore gives 0 first and then wraps to 2, while the line gives 0, 1, 2 and turns back.
TEST_F(PathTest, APathLoopsOrTurnsBackAtItsEnds) {
    PathController& loop = Path(true);
    EXPECT_EQ(loop.GetCurrentIndex(), 0) << "it starts at the point nearest the world's origin";
    loop.SetDirection(-1);
    EXPECT_EQ(Walk(loop, 4), (std::vector<float>{0, 2, 1, 0}));

    PathController& line = Path(false);
    EXPECT_EQ(Walk(line, 6), (std::vector<float>{0, 1, 2, 1, 0, 1}));

    // Asking from index 2 gives x = 10 + 2 and then steps on. Point 2 is the line's end, so the
    // step reverses the direction and leaves the index at 1, which the next two checks read.
    EXPECT_EQ(line.GetNextFrom(2).x, 12.f) << "the point asked for itself";
    EXPECT_EQ(line.GetCurrentIndex(), 1);
    EXPECT_EQ(line.GetDirection(), -1);
    line.ResetTime();
    EXPECT_EQ(line.GetCurrentIndex(), 0);
    EXPECT_EQ(line.GetDirection(), 1);

    // This lookup moves the path too: its current index becomes that of the point found. The
    // nearest-point lookup after it measures 1.2, 0.2 and 0.8 along x to the three points, so the
    // middle one wins.
    EXPECT_EQ(line.GetRightmostPoint().x, 12.f);
    EXPECT_EQ(line.GetCurrentIndex(), 2);
    EXPECT_EQ(line.GetIndexNearestTo({11.2f, 3.f, 0.f}), 1);
    EXPECT_EQ(line.GetIndexNearestTo({5000.f, 0.f, 0.f}), 0) << "nothing that far off counts as near";
}

TEST_F(PathTest, ARandomPointIsAnotherOneAndAPathOfOnePointGivesItsOwn) {
    PathController& line = Path(false);
    for (int i = 0; i < 20; ++i) {
        const int before = line.GetCurrentIndex();
        line.GetRandom();
        EXPECT_NE(line.GetCurrentIndex(), before);
    }
    // The lone point lies at the object's place plus its own offset: (3 + 1, 0 + 2, 0). With no
    // other point to choose, a random draw has to fall back on it.
    PathController& single = Place<PathController>("PathController", "{'points': [[1, 2, 0]]}", {3.f, 0.f, 0.f});
    EXPECT_EQ(single.GetRandom(), Vec3(4.f, 2.f, 0.f));
    EXPECT_EQ(single.GetNext(), Vec3(4.f, 2.f, 0.f));
    EXPECT_EQ(single.GetCurrentIndex(), 0);
}

TEST_F(PathTest, AGuideStartsAtItsObjectAndTracesSmallCurvesFaster) {
    GuideFunction& guide = Place<GuideFunction>(
        "GuideFunction", "{'innerRadius': 10, 'outterRadius': 20, 'targetDistance': 5}", {4.f, 6.f, 0.f});
    guide.ResetTime();
    const Vec3 first = guide.NextPositionAtSpeed(0.f);
    EXPECT_NEAR((first - Vec3(4.f, 6.f, 0.f)).length(), 0.f, 1e-4f) << "the curve starts where the guide stands";

    // Until its bounds are asked for it counts as size 0: 0.245 of the curve for each unit of speed and second.
    // With these radii the curve is (15 cos t, 5 sin t), shifted to start at the guide.
    guide.ResetTime();
    const float t = 0.245f;
    const Vec3 early = guide.NextPositionAtSpeed(1.f / (2 * Time::Delta()));
    // At t = 0 the curve is at (15, 0), so the shift to the guide takes 15 from x. With t = 0.245
    // this expects about (3.55, 7.21).
    EXPECT_NEAR((early - Vec3(4.f + 15 * std::cos(t) - 15, 6.f + 5 * std::sin(t), 0.f)).length(), 0.f, 1e-3f);

    // A hypotrochoid of radii 10 and 20 and distance 5 reaches 10 + 5 from its middle, and a unit more.
    const std::shared_ptr<AreaBounds> bounds = guide.GetBounds();
    // The width is twice 15 + 1. The middle lies 15 to the left of the guide, because the guide
    // stands at the curve's rightmost point.
    EXPECT_NEAR(bounds->sizeX(), 32.f, 1e-4f);
    EXPECT_NEAR(bounds->center().x, 4.f - 15.f, 1e-4f);
}

TEST_F(PathTest, ASpiralEndsOnceItsWidestTurnPassesTheTargetDistance) {
    GuideFunction& spiral = Place<GuideFunction>(
        "GuideFunction", "{'guideFunction': 2, 'innerRadius': 10, 'outterRadius': 20, 'targetDistance': 5}", {});
    // The outer radius grows fastest: 20 t passes 5 at t = 0.25, whichever way t runs.
    EXPECT_FALSE(spiral.UpdateFunction(0.1f));
    // The sign is dropped before the comparison: 20 times 0.2 is 4, still under 5, whereas 0.3
    // gives 6 and ends the spiral.
    EXPECT_FALSE(spiral.UpdateFunction(-0.2f));
    EXPECT_TRUE(spiral.UpdateFunction(0.3f));
    EXPECT_TRUE(spiral.UpdateFunction(10.f));
    GuideFunction& closed = Place<GuideFunction>("GuideFunction", "{'targetDistance': 5}", {});
    EXPECT_FALSE(closed.UpdateFunction(10.f)) << "a closed curve never ends";
}

TEST_F(PathTest, APatrolStopsAtNodesAsOftenAsItsChanceSays) {
    for (const auto& [chance, idles] : {std::pair(0.f, false), std::pair(1.f, true)}) {
        Patrol& patrol =
            Place<Patrol>("Patrol",
                          fmt::format("{{'nodes': [[0, 0, 0], [1, 0, 0], [2, 0, 0]], 'speed': 4, 'idleChance': {}, "
                                      "'idleTimeAtDestination': [0.5, 0.5]}}",
                                      chance),
                          {0.f, 0.f, 3.f});
        EXPECT_EQ(patrol.state(), Patrol::State::Idle) << "it looks about first";
        RunFor(0.6);
        EXPECT_EQ(patrol.state(), Patrol::State::Walk);
        EXPECT_EQ(patrol.targetIndex(), 1);
        int stops = 0;
        Patrol::State last = Patrol::State::Walk;
        for (int frame = 0; frame < 120; ++frame) {
            RunFrames();
            // Counts just the change from walking to idling, so a stop that lasts many frames adds
            // one.
            if (patrol.state() == Patrol::State::Idle && last == Patrol::State::Walk) ++stops;
            last = patrol.state();
            EXPECT_GE(patrol.transform().position().x, -1e-4f);
            EXPECT_LE(patrol.transform().position().x, 2.f + 1e-4f) << "to and fro between its ends";
        }
        EXPECT_EQ(stops > 0, idles) << "chance " << chance;
    }
}

TEST_F(PathTest, APatrolTurnsTowardsWhereItWalksAtItsRotationSpeed) {
    Patrol& patrol = Place<Patrol>("Patrol",
                                   "{'nodes': [[0, 0, 0], [10, 0, 0]], 'speed': 1, 'rotationSpeed': 30, "
                                   "'idleChance': 0, 'idleTimeAtDestination': [0.5, 0.5]}",
                                   {0.f, 0.f, 3.f});
    // The rotation is measured from the first walking frame, since the idle time would otherwise
    // eat into the half second. The far node is 10 units off at speed 1, so the patrol cannot
    // arrive and turn round meanwhile.
    ASSERT_TRUE(RunUntil([&] { return patrol.state() == Patrol::State::Walk; }));
    const Quat before = patrol.transform().rotation();
    RunFor(0.5);
    EXPECT_NEAR(Quat::Angle(before, patrol.transform().rotation()), 15.f, 2.f) << "fifteen degrees in half a second";
}

}  // namespace
}  // namespace game
