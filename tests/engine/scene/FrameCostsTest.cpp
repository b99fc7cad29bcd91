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

    // Costs of one name add up, and the largest come first.
    for (const auto& [what, seconds] : {std::pair{"c", 0.5}, {"a", 1.0}, {"b", 2.0}, {"a", 2.5}, {"b", 0.25}}) {
        FrameCosts::Add(what, seconds);
    }
    using Costs = std::vector<std::pair<std::string, double>>;
    EXPECT_EQ(FrameCosts::Largest(2), (Costs{{"a", 3.5}, {"b", 2.25}}));
    EXPECT_EQ(FrameCosts::Largest(5), (Costs{{"a", 3.5}, {"b", 2.25}, {"c", 0.5}}));
}

}  // namespace
}  // namespace engine
