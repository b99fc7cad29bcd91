#include "game/hud/root/HUDCourseProgress.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(HUDCourseProgressTest, TheWayIsMeasuredAlongTheLineFromTheStartToTheGoalAndKeptWithinIt) {
    const Vec3 start{4.f, 7.f, 0.f};
    const Vec3 goal{244.f, 7.f, 0.f};
    struct Case {
        Vec3 point;
        float along;
    };
    const std::vector<Case> cases{
        {start, 0.f},
        {goal, 1.f},
        {{124.f, 7.f, 0.f}, 0.5f},
        // Height and depth off the line do not count.
        {{64.f, 30.f, 5.f}, 0.25f},
        // Behind the start, and past the goal.
        {{-20.f, 7.f, 0.f}, 0.f},
        {{300.f, 7.f, 0.f}, 1.f},
    };
    for (const Case& test : cases) EXPECT_NEAR(HUDCourseProgress::Along(test.point, start, goal), test.along, 1e-5f);
    // A course with no length has nothing to measure.
    EXPECT_EQ(HUDCourseProgress::Along(goal, start, start), 0.f);
}

TEST(HUDCourseProgressTest, TheDragonIsInTheLinesWayOverItOrWithinTheMarginAboveIt) {
    const Rect line(0.f, 0.f, 100.f, 20.f);
    const std::pair<Rect, bool> cases[] = {
        {{10.f, 5.f, 20.f, 20.f}, true},     // over it
        {{10.f, 25.f, 20.f, 20.f}, true},    // above it, within the margin
        {{10.f, 40.f, 20.f, 20.f}, false},   // above it, beyond the margin
        {{10.f, -30.f, 20.f, 20.f}, false},  // below it
        {{-50.f, 5.f, 20.f, 20.f}, false},   // beside it
        {{120.f, 5.f, 20.f, 20.f}, false},
        // Edges that touch are out of the way, one unit in is in it: boxes of the interface lie on whole units.
        {{10.f, -20.f, 20.f, 20.f}, false},
        {{10.f, -19.f, 20.f, 20.f}, true},
        {{10.f, 30.f, 20.f, 20.f}, false},
        {{10.f, 29.f, 20.f, 20.f}, true},
        {{-20.f, 5.f, 20.f, 20.f}, false},
        {{-19.f, 5.f, 20.f, 20.f}, true},
        {{100.f, 5.f, 20.f, 20.f}, false},
        {{99.f, 5.f, 20.f, 20.f}, true},
    };
    for (const auto& [seen, inTheWay] : cases)
        EXPECT_EQ(HUDCourseProgress::InTheWay(line, seen, 10.f), inTheWay) << seen.x << ", " << seen.y;
}

}  // namespace
}  // namespace game
