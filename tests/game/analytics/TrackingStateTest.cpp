#include "game/analytics/Funnels.h"
#include "game/analytics/TrackingPersistenceSystem.h"
#include "game/profile/storage/PersistenceData.h"
#include "support/EngineTest.h"

namespace game {
namespace {

using TrackingStateTest = EngineTest;

TEST_F(TrackingStateTest, CountersComeFromTheSaveAndOnlyAChangeMakesThemDirty) {
    PersistenceData data("Default");
    TrackingPersistenceSystem tracking;
    data.Systems_RegisterSystem(&tracking);
    ASSERT_EQ(data.LoadFromString(R"({"Tracking": {"sessionCount": 2.5, "eventsAlreadySent": "one"}})"),
              ELoadState::OK);
    tracking.SessionCount.Set(2);
    tracking.NotifyEventSent("one");
    EXPECT_FALSE(tracking.IsDirty());
    tracking.NotifyEventSent("two");
    EXPECT_TRUE(tracking.IsDirty());
    EXPECT_EQ(tracking.ToJSON()["eventsAlreadySent"].text(), "one,two");
}

TEST_F(TrackingStateTest, FunnelStepsAreTimedFromTheLastReport) {
    Funnels funnels;
    RunFor(1);
    EXPECT_EQ(funnels.ReportLoad(LoadFunnelStep::persistance).stepDuration, 0);
    RunFor(2);
    const FunnelReport report = funnels.ReportLoad(LoadFunnelStep::click_play);
    EXPECT_EQ(report.stepName, "04.click_play");
    EXPECT_NEAR(report.stepDuration, 2000, 70);
    EXPECT_NEAR(report.totalDuration, 3000, 140);
    EXPECT_FALSE(funnels.ReportFirstUX(FirstUXFunnelStep::clicked_play, 2));
}

}  // namespace
}  // namespace game
