/*
 * Checks how background jobs meet the frame loop: a job runs aside, and its second callback is
 * delivered when frames run. The first fixture runs on a simulated clock, the live one on the real
 * clock, where a job may outlast many frames.
 */
#include "engine/base/Background.h"

#include "support/EngineTest.h"

namespace engine {
namespace {

using BackgroundTest = EngineTest;

TEST_F(BackgroundTest, ResultsComeOnTheNextFrameInTheOrderAskedHoweverLongTheyTake) {
    std::string order;
    Background::Run([] { std::this_thread::sleep_for(std::chrono::milliseconds(30)); }, [&] { order += "slow "; });
    Background::Run([] {}, [&] { order += "cancelled "; })->Cancel();
    // A job that throws still has its callback delivered in its turn, and the error is reported
    // apart.
    Background::Run([] { throw std::runtime_error("broken"); }, [&] { order += "quick"; });
    EXPECT_EQ(order, "");
    RunFrames();
    EXPECT_EQ(order, "slow quick");
    EXPECT_TRUE(TakeError("broken"));
}

TEST_F(BackgroundTest, AWorkerSleepsByTheSimulatedClockAndEndsWithTheEngine) {
    int rounds = 0;
    const auto worker = Background::Run([&] {
        while (Background::Sleep(0.99)) ++rounds;
    });
    RunFor(3.5);
    // The sleeps end at 0.99, 1.98 and 2.97; the fourth would end at 3.96, past the 3.5 that ran.
    EXPECT_EQ(rounds, 3);
    StopEngine();
    EXPECT_FALSE(worker->running());
    EXPECT_EQ(rounds, 3);
}

struct BackgroundLiveTest : EngineTest {
    BackgroundLiveTest() : EngineTest({.simulatedClock = false}) {}
};

TEST_F(BackgroundLiveTest, ASlowJobHoldsUpNeitherFramesNorLaterJobsNorQuitting) {
    bool delivered = false;
    // The sleep returns false because stopping the engine cuts it short.
    const auto sleeper = Background::Run([] { EXPECT_FALSE(Background::Sleep(1000)); });
    Background::Run([] {}, [&] { delivered = true; });
    EXPECT_TRUE(RunUntil([&] { return delivered; }, INT_MAX));
    EXPECT_TRUE(sleeper->running());
    StopEngine();
}

}  // namespace
}  // namespace engine
