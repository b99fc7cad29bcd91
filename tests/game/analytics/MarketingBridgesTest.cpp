/*
 * Checks how the Chartboost, Flurry and AdColony managers turn messages from the device into ad
 * state. Calls go down through handlers registered with Native, and messages come back through
 * Deliver, which hands them to NativeEventsManager. An ad asked for too early is remembered and
 * shown on a later frame, once it is cached and MarketingManager's mark for a showing ad is free.
 * That mark is shared by the three libraries, so an ad of one holds back the others until it
 * completes.
 */
#include "engine/device/Native.h"
#include "game/analytics/tracking/MarketingManager.h"
#include "game/platform/native/NativeEventsManager.h"
#include "support/EngineTest.h"

namespace game {
namespace {

using Lib = MarketingManager::EMarketingLib;

// Writes down caches, closes and rewards, and stays silent on the other callbacks, so an expected
// list need not mention clicks, displays, dismissals or failures.
struct Listener : MarketingManager::MarketingListenerBase {
    void onDidCache(Lib, int type, const std::string& at) override { heard.push_back("cache " + at); }
    void onDidClose(Lib, int, const std::string& at) override { heard.push_back("close " + at); }
    void onDidClick(Lib, int, const std::string&) override {}
    void onDidCompleteRewardedVideo(Lib, int amount, const std::string& reward) override {
        heard.push_back(fmt::format("reward {} {}", amount, reward));
    }
    void onDidDismiss(Lib, int, const std::string&) override {}
    void onDidDisplay(Lib, int, const std::string&) override {}
    void onDidFail(Lib, int, const std::string&) override {}
    std::vector<std::string> heard;
};

// Hands over one message as the JSON text the device would send: the type picks the library, the
// name the event, and the parameters are nested inside. It is handled within the call, so its
// effects can be checked at once without running a frame.
void Deliver(std::string_view type, std::string_view name, const Json& parameters) {
    NativeEventsManager::SharedInstance()->onNativeEvent(
        Json::Object({{"EVENT_TYPE", type}, {"EVENT_NAME", name}, {"EVENT_PARAMS", parameters}}).ToString());
}

using MarketingBridgesTest = EngineTest;

TEST_F(MarketingBridgesTest, AnAdAskedForBeforeItIsCachedShowsOnTheFrameAfterItIs) {
    ChartBoostManager& chartboost = *ChartBoostManager::SharedInstance();
    MarketingManager& hub = *MarketingManager::SharedInstance();
    chartboost.Initialise("app", "signature");
    chartboost.CacheRewardedVideo("menu");
    // Nothing is cached yet, so the call leaves just a mark on the location, and the frames that
    // follow must not show anything.
    chartboost.ShowRewardedVideo("menu");
    RunFrames(2);
    EXPECT_FALSE(hub.IsShowingAd());
    // The arrays are indexed by kind, and the rewarded video has index 2 there, although the SDK's
    // messages call it type 3.
    EXPECT_TRUE(chartboost.GetLocationByName("menu", false)->m_bForceToShowWhenCached[2]);
    // Without a listener, the message still marks the video cached.
    Deliver("EventTypeChartBoost", "ChartBoostOnDidCache", Json::Object({{"adType", 3}, {"location", "menu"}}));
    // Not over another ad.
    hub.SetShowingAd(true);
    // With the mark taken the cached video must wait, and waiting must not use up its cached
    // state.
    RunFrames(2);
    EXPECT_TRUE(chartboost.GetLocationByName("menu", false)->m_bIsCached[2]);
    hub.SetShowingAd(false);
    // One frame is enough once the mark is free. Showing takes the mark and clears the cached
    // state, so the next video has to be cached anew.
    RunFrames(1);
    EXPECT_TRUE(hub.IsShowingAd());
    EXPECT_FALSE(chartboost.GetLocationByName("menu", false)->m_bIsCached[2]);
    // The completion message gives the mark back. Until then other ads would be held off.
    Deliver("EventTypeChartBoost", "ChartBoostOnDidCompleteRewardedVideo",
            Json::Object({{"reward", 5}, {"location", "menu"}}));
    EXPECT_FALSE(hub.IsShowingAd());
}

TEST_F(MarketingBridgesTest, AChartboostAdCachedAlreadyShowsAsItIsAskedFor) {
    ChartBoostManager& chartboost = *ChartBoostManager::SharedInstance();
    MarketingManager& hub = *MarketingManager::SharedInstance();
    chartboost.Initialise("app", "signature");
    chartboost.CacheRewardedVideo("menu");
    Deliver("EventTypeChartBoost", "ChartBoostOnDidCache", Json::Object({{"adType", 3}, {"location", "menu"}}));
    ASSERT_TRUE(chartboost.GetLocationByName("menu", false)->m_bIsCached[2]);
    // With the video cached this shows within the call itself, with no frame run. No wish may stay
    // behind, or the next video cached would show unasked.
    chartboost.ShowRewardedVideo("menu");
    EXPECT_TRUE(hub.IsShowingAd());
    EXPECT_FALSE(chartboost.GetLocationByName("menu", false)->m_bIsCached[2]);
    EXPECT_FALSE(chartboost.GetLocationByName("menu", false)->m_bForceToShowWhenCached[2]);
    Deliver("EventTypeChartBoost", "ChartBoostOnDidCompleteRewardedVideo",
            Json::Object({{"reward", 5}, {"location", "menu"}}));
}

TEST_F(MarketingBridgesTest, AMessageForAnAdSpaceNeverAskedForReachesTheListenerAndMarksNothing) {
    Listener listener;
    MarketingManager::SharedInstance()->SetMarketingListener(&listener);
    FlurryManager& flurry = *FlurryManager::SharedInstance();
    Deliver("EventTypeFlurry", "FlurryOnDidCache", Json::Object({{"adSpace", "unknown"}}));
    Deliver("EventTypeFlurry", "FlurryOnDidClose", Json::Object({{"adType", 0}, {"adSpace", "unknown"}}));
    // A name the library does not know is dropped: the listener's list below holds just the two
    // messages before it.
    Deliver("EventTypeFlurry", "NotAName", Json::Object());
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"cache unknown", "close unknown"}));
    EXPECT_FALSE(flurry.CheckFlurrySessionOpened());
    // The id reads "UNKNOWN" until the message that opens the session brings a real one.
    EXPECT_EQ(flurry.GetFlurrySessionID(), "UNKNOWN");
    Deliver("EventTypeFlurry", "FlurryOnSessionOpened", Json::Object({{"sessionID", "s1"}}));
    EXPECT_TRUE(flurry.CheckFlurrySessionOpened());
    EXPECT_EQ(flurry.GetFlurrySessionID(), "s1");
    // The manager holds the address of a local listener, so it must be taken back before the test
    // ends.
    MarketingManager::SharedInstance()->SetMarketingListener(nullptr);
}

TEST_F(MarketingBridgesTest, AFlurryEventGoesDownWithItsParametersAndComesBackWithTheDevicesStatus) {
    using Status = FlurryManager::FlurryEventRecordStatus;
    std::vector<std::string> sent;
    int answer = static_cast<int>(Status::FlurryEventParamsCountExceeded);
    // The handler reads the answer by reference, so the loop below can change the device's status
    // without registering again.
    engine::Native::Register("Flurry", "Flurry_LogEvent", [&](const Json& arguments) {
        sent.push_back(arguments.ToString());
        return Json(answer);
    });
    FlurryManager& flurry = *FlurryManager::SharedInstance();
    const std::map<std::string, std::string> parameters{{"dragon", "baby"}};
    EXPECT_EQ(flurry.LogEvent("hatch", &parameters, true), Status::FlurryEventParamsCountExceeded);
    // A null map is turned down before the device is called, hence a single entry in sent.
    EXPECT_EQ(flurry.LogEvent("hatch", nullptr, false), Status::FlurryEventFailed);
    ASSERT_EQ(sent.size(), 1u) << "an event without parameters goes nowhere";
    // The parameters travel as one string that itself holds JSON, which explains the escaped
    // quotes. Both sides are parsed first, so spacing makes no difference.
    EXPECT_EQ(Json::Parse(sent[0]), Json::Parse(R"(["hatch", "{\"dragon\":\"baby\"}", true])")) << sent[0];
    // A status past either end of those the device knows is read as the nearest one.
    const std::pair<int, Status> statuses[] = {{-1, Status::FlurryEventFailed},
                                               {1, Status::FlurryEventRecorded},
                                               {6, Status::FlurryEventAnalyticsDisabled},
                                               {7, Status::FlurryEventAnalyticsDisabled},
                                               {40, Status::FlurryEventAnalyticsDisabled}};
    for (const auto& [device, status] : statuses) {
        answer = device;
        // This overload, without a map, does reach the device, unlike the null map above. Its
        // status is held to the range 0 to 6: -1 becomes 0, while 7 and 40 become 6.
        EXPECT_EQ(flurry.LogEvent("hatch", false), status) << device;
    }
    // The handler refers to locals of this test, so it is removed before they go out of scope.
    engine::Native::Unregister("Flurry");
}

TEST_F(MarketingBridgesTest, AFlurrySessionIsAskedForOnceUntilItOpensOrFailsAndEndedOnlyWhileOpen) {
    int starts = 0;
    int ends = 0;
    engine::Native::Register("Flurry", "Flurry_StartSession", [&](const Json&) {
        ++starts;
        return Json();
    });
    engine::Native::Register("Flurry", "Flurry_EndSession", [&](const Json&) {
        ++ends;
        return Json();
    });
    FlurryManager& flurry = *FlurryManager::SharedInstance();
    flurry.StartSession("");
    EXPECT_EQ(starts, 0) << "before the library is set up";
    flurry.Initialise("key", "1.0", "player");
    flurry.StartSession("");
    // The first call is still waiting for the device's word, so a second must not start another
    // session.
    flurry.StartSession("");
    EXPECT_EQ(starts, 1) << "while it opens";
    // A session that is still opening is not ended, and this early call does not stop it from
    // opening later.
    flurry.EndSession();
    EXPECT_EQ(ends, 0) << "before it is open";
    Deliver("EventTypeFlurry", "FlurryOnSessionOpened", Json::Object({{"sessionID", "s1"}}));
    flurry.StartSession("");
    EXPECT_EQ(starts, 1) << "while it is open";
    flurry.EndSession();
    // The first end closes the session on the manager's side without waiting for a message, so a
    // second one has nothing left to end.
    flurry.EndSession();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(flurry.CheckFlurrySessionOpened());
    // A failure message makes the manager ready to ask again.
    Deliver("EventTypeFlurry", "FlurryOnSessionFailed", Json::Object());
    flurry.StartSession("");
    EXPECT_EQ(starts, 2) << "once it failed";
    engine::Native::Unregister("Flurry");
}

TEST_F(MarketingBridgesTest, AFlurryAdAskedForShowsOnceCachedButNeverBeforeTheLibraryIsSetUpNorOverAnotherAd) {
    int shown = 0;
    engine::Native::Register("Flurry", "Flurry_ShowInterstitial", [&](const Json&) {
        ++shown;
        return Json();
    });
    FlurryManager& flurry = *FlurryManager::SharedInstance();
    MarketingManager& hub = *MarketingManager::SharedInstance();
    // Both wishes come before Initialise, and the cache message finds the ad space already noted.
    // They are kept, not dropped: the ad shows later without being asked for again.
    flurry.CacheInterstitial("run");
    flurry.ShowInterstitial("run");
    Deliver("EventTypeFlurry", "FlurryOnDidCache", Json::Object({{"adSpace", "run"}}));
    RunFrames(2);
    EXPECT_EQ(shown, 0) << "before the library is set up";
    flurry.Initialise("key", "1.0", "player");
    // Set before any frame runs, since the ad is now cached, wanted and set up, and this mark is
    // the one thing still holding it back.
    hub.SetShowingAd(true);
    RunFrames(2);
    EXPECT_EQ(shown, 0) << "over another ad";
    hub.SetShowingAd(false);
    RunFrames(2);
    // Two frames have run and the count is still 1, so showing uses up the wish and does not
    // repeat on the next frame.
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(hub.IsShowingAd());
    engine::Native::Unregister("Flurry");
}

TEST_F(MarketingBridgesTest, EachKindOfChartboostAdIsCachedByItsOwnTypeAndOnlyWhereOneWasAskedFor) {
    ChartBoostManager& chartboost = *ChartBoostManager::SharedInstance();
    chartboost.Initialise("app", "signature");
    EXPECT_FALSE(chartboost.GetLocationByName("menu", false));
    EXPECT_FALSE(chartboost.GetLocationByName("menu", false)) << "looking one up makes none";
    // Asking for an ad is what creates the location. The plain lookups before it found nothing and
    // left nothing behind.
    chartboost.CacheMoreApps("menu");
    ChartBoostManager::ChartBoostLocation* const menu = chartboost.GetLocationByName("menu", false);
    ASSERT_TRUE(menu);
    // With true the lookup may create a location, but it must return the existing one if there is
    // one, or marks would be split between two.
    EXPECT_EQ(chartboost.GetLocationByName("menu", true), menu);
    // The SDK's types: 0 interstitial, 1 more apps, 3 rewarded video; any other marks nothing.
    using Cached = std::array<bool, ChartBoostManager::KINDS>;
    // The expected marks are in index order, so type 3 sets the third one, while type 2, which
    // looks like an index, sets none.
    const std::pair<int, Cached> types[] = {{0, {true, false, false}},  {1, {false, true, false}},
                                            {2, {false, false, false}}, {3, {false, false, true}},
                                            {4, {false, false, false}}, {-1, {false, false, false}}};
    for (const auto& [type, cached] : types) {
        // Marks stay until a show clears them, so without this reset those of earlier types would
        // add up.
        menu->m_bIsCached = {};
        Deliver("EventTypeChartBoost", "ChartBoostOnDidCache", Json::Object({{"adType", type}, {"location", "menu"}}));
        EXPECT_EQ(menu->m_bIsCached, cached) << type;
    }
    // A message alone must not create a location, even with a valid type.
    Deliver("EventTypeChartBoost", "ChartBoostOnDidCache", Json::Object({{"adType", 0}, {"location", "nowhere"}}));
    EXPECT_FALSE(chartboost.GetLocationByName("nowhere", false));
}

TEST_F(MarketingBridgesTest, AnAdColonyVideoIsCachedOnlyOnceAvailableAndShowsOnceCachedIfAskedForBefore) {
    AdColonyManager& adcolony = *AdColonyManager::SharedInstance();
    MarketingManager& hub = *MarketingManager::SharedInstance();
    Listener listener;
    hub.SetMarketingListener(&listener);
    // Zones are fixed here, unlike Chartboost's locations, which come into being on request. An id
    // outside this list finds no zone.
    adcolony.Initialise("app", {{.m_strZoneID = "menu", .m_bRewardedZone = true}, {.m_strZoneID = "run"}});
    EXPECT_TRUE(adcolony.CheckIfInitialised());
    adcolony.ShowVideoAd("menu");
    RunFrames(2);
    EXPECT_FALSE(hub.IsShowingAd()) << "nothing is cached yet";
    EXPECT_TRUE(adcolony.GetZoneByID("menu")->m_bForceToShowWhenCached);
    EXPECT_FALSE(adcolony.GetZoneByID("nowhere"));

    // Availability is a mark of its own, kept per zone: the message for "menu" leaves "run"
    // untouched. The cache message follows it, and the video can show after that.
    Deliver("EventTypeAdColony", "AdColonyOnDidAvailable", Json::Object({{"zoneID", "menu"}, {"available", true}}));
    EXPECT_TRUE(adcolony.GetZoneByID("menu")->m_bIsAdAvailable);
    EXPECT_FALSE(adcolony.GetZoneByID("run")->m_bIsAdAvailable);
    Deliver("EventTypeAdColony", "AdColonyOnDidCache", Json::Object({{"zoneID", "menu"}, {"adType", 2}}));
    EXPECT_TRUE(adcolony.GetZoneByID("menu")->m_bIsCached);
    // Not over another ad.
    hub.SetShowingAd(true);
    // Blocked by the hub's mark, the video keeps its cached state over these frames and goes out
    // on the first free one.
    RunFrames(2);
    EXPECT_TRUE(adcolony.GetZoneByID("menu")->m_bIsCached);
    hub.SetShowingAd(false);
    RunFrames(1);
    EXPECT_TRUE(hub.IsShowingAd()) << "the video asked for shows on the frame after it is cached";
    EXPECT_FALSE(adcolony.GetZoneByID("menu")->m_bIsCached);
    // Showing clears the wish along with the cached state, so one request gives one video.
    EXPECT_FALSE(adcolony.GetZoneByID("menu")->m_bForceToShowWhenCached);
    Deliver("EventTypeAdColony", "AdColonyOnDidCompleteRewardedVideo",
            Json::Object({{"zoneID", "menu"}, {"rewardAmount", 3}, {"rewardName", "gems"}}));
    EXPECT_FALSE(hub.IsShowingAd());
    // The availability message leaves no entry, so the list goes straight from the cache to the
    // reward, whose amount and name come from the message.
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"cache menu", "reward 3 gems"}));
    hub.SetMarketingListener(nullptr);
}

}  // namespace
}  // namespace game
