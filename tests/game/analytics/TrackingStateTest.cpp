/*
 * These tests check the state that analytics keeps in a save and the timing of its funnel reports.
 * The save tests register a tracking system with a profile, load a small JSON save through it,
 * then change it by its methods and read it back by getters or as JSON. Registration comes before
 * loading, because the profile hands the "Tracking" section to the systems it knows. The funnel
 * test runs on the simulated clock.
 */
#include "game/analytics/Funnels.h"
#include "game/analytics/TrackingPersistenceSystem.h"
#include "game/app/editions/FlavourManager.h"
#include "game/profile/storage/PersistenceData.h"
#include "support/EngineTest.h"

namespace game {
namespace {

using TrackingStateTest = EngineTest;

TEST_F(TrackingStateTest, CountersComeFromTheSaveAndOnlyAChangeMakesThemDirty) {
    PersistenceData data("Default");
    TrackingPersistenceSystem tracking;
    data.Systems_RegisterSystem(&tracking);
    // The fractional count is read as 2, so setting 2 below is no change and leaves the system
    // clean, as does an event name already in the list.
    ASSERT_EQ(data.LoadFromString(R"({"Tracking": {"sessionCount": 2.5, "eventsAlreadySent": "one"}})"),
              ELoadState::OK);
    tracking.SessionCount.Set(2);
    tracking.NotifyEventSent("one");
    EXPECT_FALSE(tracking.IsDirty());
    tracking.NotifyEventSent("two");
    EXPECT_TRUE(tracking.IsDirty());
    EXPECT_EQ(tracking.ToJSON()["eventsAlreadySent"].text(), "one,two");

    tracking.SetSocialParams("weibo", "w7");
    EXPECT_EQ(std::pair(tracking.SocialPlatform(), tracking.SocialID()),
              std::pair(std::string("weibo"), std::string("w7")));
    EXPECT_EQ(tracking.XPromoActivationDate(), DateTime::max) << "never activated";
    tracking.setXPromoActivationDate(DateTime(2025, 3, 4, 5));
    EXPECT_EQ(tracking.XPromoActivationDate(), DateTime(2025, 3, 4, 5));
}

// An older save's single flag stands for the edition's own social platform, once.
TEST_F(TrackingStateTest, TheOlderSocialFlagCountsForTheEditionsPlatformAndIsClearedOnFirstAsking) {
    const std::string edition(EnumName(FlavourManager::GetCurrentFlavour()->SocialPlatform()));
    // The same steps run with the flag set and unset, so the list ends as the edition's key plus
    // "elsewhere" in one pass and "elsewhere" alone in the other.
    for (const bool older : {true, false}) {
        PersistenceData data("Default");
        TrackingPersistenceSystem tracking;
        data.Systems_RegisterSystem(&tracking);
        ASSERT_EQ(data.LoadFromString(fmt::format(R"({{"Tracking": {{"socialAuthSent": {}}}}})", older)),
                  ELoadState::OK);
        // This question has to come first: asking is what moves the old flag into the list, and
        // the checks after it see the flag already cleared.
        EXPECT_EQ(tracking.HasSocialAuthSent(edition), older) << older;
        EXPECT_FALSE(tracking.HasSocialAuthSent("elsewhere")) << older;
        EXPECT_FALSE(tracking.ToJSON()["socialAuthSent"].AsBool()) << older;
        tracking.AddSocialPlatformKeyToAuthSentList("elsewhere");
        EXPECT_TRUE(tracking.HasSocialAuthSent("elsewhere")) << older;
        EXPECT_EQ(tracking.ToJSON()["socialAuthSentList"].AsString(), older ? edition + ",elsewhere" : "elsewhere");
    }
}

TEST_F(TrackingStateTest, FunnelStepsAreTimedFromTheLastReport) {
    Funnels funnels;
    RunFor(1);
    // The first report has no earlier one to be timed from, so its step lasts 0. The second then
    // gives about 2000 ms for the step but 3000 in total, since the first second of running counts
    // too.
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
