#include "engine/base/Time.h"

#include "support/EngineTest.h"

namespace engine {
namespace {

using TimeTest = EngineTest;

TEST_F(TimeTest, TheSmoothedFrameTimeMovesAFifthOfTheWayToEachNewFrameTime) {
    Time::setCaptureRate(10);
    RunFrames(60);
    EXPECT_NEAR(Time::SmoothDelta(), 0.1f, 1e-4f);
    Time::setCaptureRate(5);
    RunFrames(1);
    EXPECT_FLOAT_EQ(Time::Delta(), 0.2f);
    EXPECT_NEAR(Time::SmoothDelta(), 0.12f, 1e-4f);
    Time::setCaptureRate(0);
}

}  // namespace
}  // namespace engine
