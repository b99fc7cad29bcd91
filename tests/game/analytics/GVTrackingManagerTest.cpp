/*
 * Checks the tracking values, the clock arithmetic of funnels and the pacing of offline saves.
 * Each FunnelData remembers when its first step and its latest one were reported, and Report gives
 * the time since both in milliseconds. The tests move simulated time between calls and allow some
 * slack for frame steps.
 */
#include "engine/base/Time.h"
#include "game/analytics/Funnels.h"
#include "game/analytics/GVTrackingManager.h"

#include "support/EngineTest.h"

namespace game {
namespace {

using GVTrackingManagerTest = EngineTest;

TEST_F(GVTrackingManagerTest, NamesItsValuesAsEventsCarryThem) {
    using Tracking = GVTrackingManager;
    EXPECT_EQ(static_cast<int>(Tracking::StringToEconomyGroup("REWARD_RUN")), 25);
    // Names are matched with their case, and one that is not known gives UNKNOWN.
    EXPECT_EQ(Tracking::StringToEconomyGroup("reward_run"), EEconomyGroup::UNKNOWN);
    EXPECT_EQ(Tracking::EconomyGroupToString(EEconomyGroup{60}), "EXPLORESYSTEM");
    EXPECT_EQ(Tracking::EconomyGroupToString(EEconomyGroup{82}), "BONUS_LEVEL_CHALLENGES");
    EXPECT_EQ(Tracking::ELocationToKey(ELocation{2}), "UNDEFINED");
    EXPECT_EQ(Tracking::EUnlockTypeToKey(EUnlockType{2}), "video_ads");
}

// Each step of a funnel tells the time since the step reported before it and since the funnel's first step, in
// whatever order the steps come.
TEST_F(GVTrackingManagerTest, AFunnelsStepIsTimedFromTheStepBeforeItAndFromItsFirst) {
    constexpr std::string_view STEPS[] = {"first", "second", "third"};
    FunnelData funnel("funnel", STEPS);
    RunFor(0.5);
    const auto reported = [&](int step) {
        const FunnelReport report = funnel.Report(step);
        EXPECT_EQ(report.eventName, "funnel");
        EXPECT_EQ(report.stepName, STEPS[step]);
        return std::pair(report.stepDuration, report.totalDuration);
    };
    EXPECT_EQ(reported(0), std::pair(0, 0));
    EXPECT_EQ(funnel.currentStep(), 0);
    RunFor(1.5);
    // Step 1 was skipped, so step 2 is timed from step 0: 1500 for both durations. Step 1,
    // reported half a second later, counts from step 2: 500, with a total of 1500 + 500 = 2000.
    const auto [third, sinceFirst] = reported(2);
    EXPECT_NEAR(third, 1500, 40);
    EXPECT_EQ(sinceFirst, third);
    EXPECT_EQ(funnel.currentStep(), 2);
    RunFor(0.5);
    const auto [step, total] = reported(1);
    EXPECT_NEAR(step, 500, 40);
    EXPECT_NEAR(total, 2000, 40);

    // Without its first step, the time since start-up.
    FunnelData late("late", STEPS);
    const FunnelReport report = late.Report(1);
    EXPECT_EQ(report.stepDuration, 0);
    EXPECT_NEAR(report.totalDuration, Time::Real() * 1000, 1);
}

TEST_F(GVTrackingManagerTest, SavesUnsentEventsAtMostEveryFiveSecondsAndNotWhilePaused) {
    struct Counting : GVTrackingManager {
        void SaveOfflineUnsentEventsExtended() override { ++saves; }
        int saves = 0;
    } tracking;
    // Calls come 1.01 seconds apart, so the fifth saves at 5.05 and the tenth at 10.1. The next
    // would be due at 15.15, but saving is switched off from the thirteenth pass on.
    for (int second = 0; second < 20; ++second) {
        tracking.setSaveOfflineUnsentEventsEnabled(second < 12);
        RunFor(1.01);
        tracking.SaveOfflineUnsentEvents();
    }
    EXPECT_EQ(tracking.saves, 2);
}

}  // namespace
}  // namespace game
