#include "engine/base/FrameCosts.h"

#include <thread>

#include "engine/scene/Probe.h"

namespace engine {
namespace {

using FrameCostsTest = EngineTest;

double CostOf(std::string_view what) {
    for (const auto& [name, seconds] : FrameCosts::Largest(100))
        if (name == what) return seconds;
    return 0;
}

TEST_F(FrameCostsTest, NamesTheHooksThatTookLongInTheLastFrameOnly) {
    constexpr auto PAUSE = std::chrono::milliseconds(3);
    Make<Probe>("slow");
    Make<Probe>("quick");
    Probe::actions["slow.frame"] = [&](Probe&) {
        std::this_thread::sleep_for(PAUSE);
        // What other threads do is not this frame's.
        std::thread([] { const FrameCosts::Scope cost("elsewhere"); }).join();
    };
    FrameCosts::SetEnabled(true);
    RunFrames();
    const double seconds = std::chrono::duration<double>(PAUSE).count();
    EXPECT_GE(CostOf("Probe.OnFrame"), seconds);
    EXPECT_GE(CostOf("OnFrame"), CostOf("Probe.OnFrame"));
    EXPECT_EQ(CostOf("elsewhere"), 0);
    // The next frame forgets it, and the slow one is quick now.
    RunFrames();
    EXPECT_EQ(CostOf("Probe.OnFrame"), 0);
    EXPECT_GT(CostOf("OnFrame"), 0);

    FrameCosts::SetEnabled(false);
    Probe::actions["slow.frame"] = [&](Probe&) { std::this_thread::sleep_for(PAUSE); };
    RunFrames();
    EXPECT_TRUE(FrameCosts::Largest(100).empty());
}

}  // namespace
}  // namespace engine
