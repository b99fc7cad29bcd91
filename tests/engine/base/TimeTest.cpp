/*
 * Runs frames and checks how far the clock moves, under a capture rate or a target rate, and how
 * the smoothed step follows.
 */
#include "engine/base/Time.h"

#include "support/EngineTest.h"

namespace engine {
namespace {

using TimeTest = EngineTest;

TEST_F(TimeTest, TheSmoothedFrameTimeMovesAFifthOfTheWayToEachNewFrameTime) {
    Time::setCaptureRate(10);
    // After sixty frames, 0.8 to the power of 60 of any earlier average remains, about 0.0000015.
    RunFrames(60);
    EXPECT_NEAR(Time::SmoothDelta(), 0.1f, 1e-4f);
    Time::setCaptureRate(5);
    RunFrames(1);
    EXPECT_FLOAT_EQ(Time::Delta(), 0.2f);
    // 0.1 + (0.2 - 0.1) / 5 = 0.12.
    EXPECT_NEAR(Time::SmoothDelta(), 0.12f, 1e-4f);
    Time::setCaptureRate(0);
}

TEST_F(TimeTest, ASimulatedFrameLastsATickOfTheTargetRateOrAThirtiethWithoutOne) {
    ASSERT_TRUE(Time::simulated());
    for (const auto& [rate, seconds] : {std::pair{60, 1.0 / 60}, {10, 0.1}, {1, 1.0}, {0, 1.0 / 30}, {-5, 1.0 / 30}}) {
        Time::setTargetRate(rate);
        const double before = Time::Real();
        RunFrames(1);
        EXPECT_NEAR(Time::Real() - before, seconds, 1e-9) << rate;
    }
    Time::setTargetRate(30);
}

}  // namespace
}  // namespace engine
