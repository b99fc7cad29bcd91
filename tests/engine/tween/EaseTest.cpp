#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

namespace engine {

TEST(EaseTest, EveryEaseLeavesFromZeroAndArrivesAtOne) {
    for (int i = 0; i < static_cast<int>(Ease::InFlash); ++i) {
        const auto ease = static_cast<Ease>(i);
        EXPECT_EQ(Eased(ease, -1.f), 0.f) << i;
        EXPECT_NEAR(Eased(ease, 0.0001f), 0.f, 0.02f) << i;
        EXPECT_NEAR(Eased(ease, 0.9999f), 1.f, 0.02f) << i;
        EXPECT_EQ(Eased(ease, 2.f), 1.f) << i;
    }
}

TEST(EaseTest, GivesTheKnownValues) {
    const std::tuple<Ease, float, EaseTuning, float> cases[] = {
        {Ease::InQuad, 0.5f, {}, 0.25f},
        {Ease::OutCubic, 0.5f, {}, 0.875f},
        {Ease::InOutQuart, 0.25f, {}, 0.03125f},
        {Ease::OutSine, 0.5f, {}, 0.7071f},
        {Ease::OutExpo, 0.1f, {}, 0.5f},
        {Ease::OutBack, 0.58f, {}, 1.1f},
        {Ease::OutElastic, 0.15f, {}, 1.3536f},
        {Ease::OutBounce, 0.5f, {}, 0.7656f},
        {Ease::Flash, 0.5f, {}, 1.f},
        {Ease::Flash, 1.f, {}, 0.f},
        {Ease::Flash, 1.f, {.strength = 3.f}, 1.f},
        {Ease::Flash, 0.75f, {.strength = 4.f, .period = 1.f}, 0.25f},
        // A single leg, and a strength that rounds to none, go out once and stay there.
        {Ease::Flash, 0.5f, {.strength = 1.f}, 0.5f},
        {Ease::Flash, 1.f, {.strength = 1.f}, 1.f},
        {Ease::Flash, 0.25f, {.strength = 0.4f}, 0.25f},
    };
    for (const auto& [ease, time, tuning, expected] : cases) {
        EXPECT_NEAR(Eased(ease, time, tuning), expected, 0.001f) << static_cast<int>(ease) << " at " << time;
    }
}

}  // namespace engine
