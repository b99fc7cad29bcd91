#include "game/hud/root/UIGameEntitySignaler.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(UIGameEntitySignalerTest, AnIndicatorClingsToTheNearestEdgeAndPointsOut) {
    struct Case {
        Vec3 viewport;
        Vec2 point;
        float angle;
        bool onScreen;
    };
    const std::vector<Case> cases{
        {{0.3f, 0.6f, 5.f}, {0.3f, 0.6f}, 0.f, true},
        // To the right at mid height: at the right edge, the arrow at 180 - (offset + 90).
        {{1.5f, 0.5f, 5.f}, {1.f, 0.5f}, 180.f - 100.f, false},
        // Above and to the left.
        {{-0.5f, 1.5f, 5.f}, {0.f, 1.f}, -45.f - 100.f, false},
        // Behind the camera and outside the screen, mirrored to the other edge.
        {{1.5f, 0.5f, -5.f}, {0.f, 0.5f}, 0.f - 100.f, false},
        // Behind, but inside the screen: not mirrored.
        {{0.5f, 0.5f, -5.f}, {0.5f, 0.5f}, 0.f, true},
    };
    for (const Case& test : cases) {
        const auto placement = UIGameEntitySignaler::Place(test.viewport, 10.f);
        EXPECT_NEAR(placement.point.x, test.point.x, 1e-5f);
        EXPECT_NEAR(placement.point.y, test.point.y, 1e-5f);
        EXPECT_NEAR(placement.angle, test.angle, 1e-3f);
        EXPECT_EQ(placement.onScreen, test.onScreen);
    }
}

}  // namespace
}  // namespace game
