/*
 * Pins down Eased, which turns a share of time into a share of the way. The first test runs
 * through the enum and checks only the two ends, the second compares whole curves at three times
 * under default tuning, and the third picks single points, several of them to show what strength
 * and period do. No tween or clock takes part, so the cases share no state and may run in any
 * order.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

namespace engine {

TEST(EaseTest, EveryEaseLeavesFromZeroAndArrivesAtOne) {
    // Relies on the enum counting up from zero without gaps; what stands at or after InFlash is
    // not checked here. A flash goes out and back, so under default tuning it would not settle at
    // one.
    for (int i = 0; i < static_cast<int>(Ease::InFlash); ++i) {
        const auto ease = static_cast<Ease>(i);
        EXPECT_EQ(Eased(ease, -1.f), 0.f) << i;
        // Just inside the ends only nearness can be asked for, because the circular eases are
        // steep there: OutCirc at 0.0001 is already sqrt(1 - 0.9999 * 0.9999), about 0.014.
        EXPECT_NEAR(Eased(ease, 0.0001f), 0.f, 0.02f) << i;
        EXPECT_NEAR(Eased(ease, 0.9999f), 1.f, 0.02f) << i;
        EXPECT_EQ(Eased(ease, 2.f), 1.f) << i;
    }
}

TEST(EaseTest, EachEaseFollowsItsCurve) {
    // One time lies in the first half and two in the second, so both halves of the in-out eases
    // are met: InOutQuad gives 2 * 0.2 * 0.2 = 0.08, then 1 - 2 * 0.3 * 0.3 = 0.82.
    constexpr float TIMES[] = {0.2f, 0.7f, 0.9f};
    const std::pair<Ease, std::array<float, 3>> curves[] = {
        {Ease::InSine, {0.04894f, 0.54601f, 0.84357f}},     {Ease::OutSine, {0.30902f, 0.89101f, 0.98769f}},
        {Ease::InOutSine, {0.09549f, 0.79389f, 0.97553f}},  {Ease::InQuad, {0.04000f, 0.49000f, 0.81000f}},
        {Ease::OutQuad, {0.36000f, 0.91000f, 0.99000f}},    {Ease::InOutQuad, {0.08000f, 0.82000f, 0.98000f}},
        {Ease::InCubic, {0.00800f, 0.34300f, 0.72900f}},    {Ease::OutCubic, {0.48800f, 0.97300f, 0.99900f}},
        {Ease::InOutCubic, {0.03200f, 0.89200f, 0.99600f}}, {Ease::InQuart, {0.00160f, 0.24010f, 0.65610f}},
        {Ease::OutQuart, {0.59040f, 0.99190f, 0.99990f}},   {Ease::InOutQuart, {0.01280f, 0.93520f, 0.99920f}},
        {Ease::InQuint, {0.00032f, 0.16807f, 0.59049f}},    {Ease::OutQuint, {0.67232f, 0.99757f, 0.99999f}},
        {Ease::InOutQuint, {0.00512f, 0.96112f, 0.99984f}}, {Ease::InExpo, {0.00391f, 0.12500f, 0.50000f}},
        {Ease::OutExpo, {0.75000f, 0.99219f, 0.99805f}},    {Ease::InOutExpo, {0.00781f, 0.96875f, 0.99805f}},
        {Ease::InCirc, {0.02020f, 0.28586f, 0.56411f}},     {Ease::OutCirc, {0.60000f, 0.95394f, 0.99499f}},
        {Ease::InOutCirc, {0.04174f, 0.90000f, 0.98990f}},  {Ease::InElastic, {-0.00195f, 0.12500f, -0.25000f}},
        {Ease::OutElastic, {1.12500f, 1.00391f, 0.99805f}}, {Ease::InOutElastic, {-0.00391f, 0.97606f, 0.99966f}},
        {Ease::InBack, {-0.04645f, 0.09287f, 0.59117f}},    {Ease::OutBack, {0.70580f, 1.08020f, 1.01431f}},
        {Ease::InOutBack, {-0.09256f, 1.07883f, 1.03752f}}, {Ease::InBounce, {0.06000f, 0.31937f, 0.92438f}},
        {Ease::OutBounce, {0.30250f, 0.93062f, 0.98813f}},  {Ease::InOutBounce, {0.11375f, 0.95500f, 0.97000f}},
    };
    for (const auto& [ease, values] : curves) {
        for (size_t i = 0; i < values.size(); ++i)
            EXPECT_NEAR(Eased(ease, TIMES[i]), values[i], 1e-4f) << static_cast<int>(ease) << " at " << TIMES[i];
    }
}

TEST(EaseTest, GivesTheKnownValues) {
    // For the flashes, strength is the number of legs: two by default, so 0.5 is the far end and 1
    // is back at the start. With four legs, 0.75 is a peak, but a period of 1 scales it by the
    // quarter of the time that is left, which gives 0.25.
    const std::tuple<Ease, float, EaseTuning, float> cases[] = {
        {Ease::InQuad, 0.5f, {}, 0.25f},
        {Ease::OutCubic, 0.5f, {}, 0.875f},
        {Ease::InOutQuart, 0.25f, {}, 0.03125f},
        {Ease::OutSine, 0.5f, {}, 0.7071f},
        {Ease::OutExpo, 0.1f, {}, 0.5f},
        {Ease::OutBack, 0.58f, {}, 1.1f},
        {Ease::OutElastic, 0.15f, {}, 1.3536f},
        {Ease::OutBounce, 0.5f, {}, 0.7656f},
        {Ease::OutBounce, 0.95f, {}, 0.98453f},
        {Ease::OutBack, 0.7f, {.strength = 3.f}, 1.162f},
        {Ease::InOutElastic, 0.7f, {.strength = 2.f, .period = 0.2f}, 0.96875f},
        {Ease::OutElastic, 0.2f, {.strength = 0.5f}, 1.125f},
        {Ease::InElastic, 0.9f, {.period = 0.5f}, 0.15451f},
        {Ease::Flash, 0.5f, {}, 1.f},
        {Ease::Flash, 1.f, {}, 0.f},
        {Ease::Flash, 1.f, {.strength = 3.f}, 1.f},
        {Ease::Flash, 0.75f, {.strength = 4.f, .period = 1.f}, 0.25f},
        // A single leg, and a strength that rounds to none, go out once and stay there.
        {Ease::Flash, 0.5f, {.strength = 1.f}, 0.5f},
        {Ease::Flash, 1.f, {.strength = 1.f}, 1.f},
        {Ease::Flash, 0.25f, {.strength = 0.4f}, 0.25f},
        // Later legs drawn towards the rest, or earlier ones; an odd flash rests at its far end.
        {Ease::Flash, 0.5f, {.strength = 3.f, .period = 1.f}, 0.75f},
        {Ease::Flash, 0.375f, {.strength = 4.f, .period = -1.f}, 0.1875f},
        // Each leg of the eased flashes is eased as its ease is.
        {Ease::InFlash, 0.25f, {}, 0.25f},
        {Ease::OutFlash, 0.25f, {}, 0.75f},
        {Ease::InOutFlash, 0.1f, {}, 0.08f},
        {Ease::InFlash, 0.75f, {}, 0.25f},
    };
    for (const auto& [ease, time, tuning, expected] : cases) {
        EXPECT_NEAR(Eased(ease, time, tuning), expected, 0.001f) << static_cast<int>(ease) << " at " << time;
    }
}

}  // namespace engine
