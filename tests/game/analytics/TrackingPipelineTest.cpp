/*
 * Exercises the tracking pipeline from single records up to the upload of whole logs. The first
 * tests check parameters, events, configs and the pending list as plain objects; the rest drive
 * the shared TrackingManager by running frames against the fixture's own event definitions. An
 * event passes from the pending list to a .txt file in the session's folder, the end event gathers
 * those files into one .json log, and an upload pass sends logs to the test backend. Files are
 * written in the background, so a test calls WaitForLogWrites before it reads the folder, and it
 * must call Initialise before it sends anything.
 */
#include <set>

#include <gmock/gmock.h>

#include <initializer_list>

#include "engine/base/DateTime.h"
#include "engine/base/Files.h"
#include "game/GameFixture.h"
#include "game/analytics/tracking/TrackingLogWriter.h"
#include "game/analytics/tracking/TrackingManager.h"
#include "game/analytics/tracking/TrackingPseudonyms.h"
#include "game/core/files/FileUtils.h"
#include "game/core/framework/GameContext.h"
#include "game/net/ExceptionManager.h"
#include "game/net/GameServerManager.h"
#include "game/net/GameSessionManager.h"
#include "game/net/ServerManager.h"
#include "game/net/services/OfflineSessionManager.h"
#include "game/platform/consent/GDPRManager.h"

namespace game {
namespace {

using Kind = TrackingEventParameter::Kind;
using Result = TrackingEvent::EParameterResult;

// A declared type is a name with an optional limit after a colon. "STRING:64" gives the type
// STRING and the limit 64, while a missing or unreadable limit such as "abc" gives -1. "STRING:0"
// keeps its 0, yet 0 cuts nothing off: the 70 characters set below come back as 64 under the first
// declaration and as all 70 under the last.
TEST(TrackingRecordsTest, DeclaredTypesBecomeTheirKindAndASizeLimitOnlyAboveZero) {
    struct Case {
        std::string_view declared;
        std::string_view type;
        int limit;
    };
    for (const Case& c : {Case{"STRING:64", "STRING", 64}, Case{"STRING:abc", "STRING", -1},
                          Case{"STRING:0", "STRING", 0}, Case{"LONG_INT", "LONG", -1}, Case{"UINT", "INT", -1},
                          Case{"FLOAT", "FLOAT", -1}, Case{"TRACK_OS", "TRACK_OS", -1}}) {
        const TrackingEventParameter parameter("p", c.declared);
        EXPECT_EQ(parameter.type(), c.type) << c.declared;
        EXPECT_EQ(parameter.maxValueSize(), c.limit) << c.declared;
    }
    TrackingEventParameter limited("p", "STRING:64");
    limited.SetParamValue(std::string(70, 'x'));
    EXPECT_EQ(limited.GetFilledValue()->size(), 64u);
    TrackingEventParameter unlimited("p", "STRING:0");
    unlimited.SetParamValue(std::string(70, 'x'));
    EXPECT_EQ(unlimited.GetFilledValue()->size(), 70u);
}

// The C++ type of the argument decides, not its value: the literal 5 is an int and is refused for
// a LONG, while int64_t{5} is taken. TRACK_OS answers as protected even to a string,
// TRACK_VXA_PUSH_NOTIF takes an int, and a declared type the pipeline does not know, such as DATE,
// refuses the string offered to it.
TEST(TrackingRecordsTest, AValueMustBeOfItsParametersTypeWithoutWidening) {
    TrackingEvent event("e");
    event.AddParameter({"long", "LONG"});
    event.AddParameter({"os", "TRACK_OS"});
    event.AddParameter({"push", "TRACK_VXA_PUSH_NOTIF"});
    event.AddParameter({"flag", "BOOL"});
    event.AddParameter({"odd", "DATE"});
    EXPECT_EQ(event.SetParameterValue("long", 5), Result::E_PARAM_WRONG_TYPE);
    // A refused value must leave no trace, or the event would go out with a parameter nobody set
    // correctly.
    EXPECT_FALSE(event.GetParameter("long")->IsFilled());
    EXPECT_EQ(event.SetParameterValue("long", int64_t{5}), Result::E_PARAM_OK);
    EXPECT_EQ(event.SetParameterValue("os", std::string("linux")), Result::E_PARAM_PROTECTED);
    EXPECT_EQ(event.SetParameterValue("push", 1), Result::E_PARAM_OK);
    EXPECT_EQ(event.SetParameterValue("flag", true), Result::E_PARAM_OK);
    EXPECT_EQ(*event.GetParameter("flag")->GetFilledValue(), "true");
    EXPECT_EQ(event.SetParameterValue("odd", std::string("x")), Result::E_PARAM_WRONG_TYPE);
    EXPECT_EQ(event.SetParameterValue("missing", 1), Result::E_PARAM_NOT_EXISTS);
}

TEST(TrackingRecordsTest, AConfigIsValidOnlyWithEachFieldThePipelineNeedsSet) {
    // Session number and retention are 0 here on purpose: 0 is a valid setting for both, and only
    // the default of -1 counts as unset.
    const TrackingConfig full{.m_eTrackPlatform = ETrackPlatform::E_TRACK_PLATFORM_OFFLINE,
                              .m_strJSONConfigFilePath = "Tracking/Test",
                              .m_strStartSessionEventName = "start",
                              .m_strEndSessionEventName = "end",
                              .m_strMergeAccountEventName = "merge",
                              .m_strClientVersion = "1.0",
                              .m_strTrackingID = "t1",
                              .m_iSessionNumber = 0,
                              .m_iMaxCachedLoggedDays = 0};
    EXPECT_TRUE(full.IsValid());
    const TrackingConfig unset;
    // Each case undoes one field of the valid config, so a failure names the one check that is
    // missing. The platform and the two numbers are put back to the values of a
    // default-constructed config, since they have no empty state as the strings do. A new required
    // field needs a row here as well as a value in the full config.
    const std::pair<std::string_view, std::function<void(TrackingConfig&)>> cases[] = {
        {"platform", [&](TrackingConfig& c) { c.m_eTrackPlatform = unset.m_eTrackPlatform; }},
        {"definitions", [](TrackingConfig& c) { c.m_strJSONConfigFilePath.clear(); }},
        {"start event", [](TrackingConfig& c) { c.m_strStartSessionEventName.clear(); }},
        {"end event", [](TrackingConfig& c) { c.m_strEndSessionEventName.clear(); }},
        {"merge event", [](TrackingConfig& c) { c.m_strMergeAccountEventName.clear(); }},
        {"version", [](TrackingConfig& c) { c.m_strClientVersion.clear(); }},
        {"tracking id", [](TrackingConfig& c) { c.m_strTrackingID.clear(); }},
        {"session", [&](TrackingConfig& c) { c.m_iSessionNumber = unset.m_iSessionNumber; }},
        {"retention", [&](TrackingConfig& c) { c.m_iMaxCachedLoggedDays = unset.m_iMaxCachedLoggedDays; }},
    };
    for (const auto& [name, clear] : cases) {
        TrackingConfig config = full;
        clear(config);
        EXPECT_FALSE(config.IsValid()) << name;
    }
    EXPECT_EQ(unset.m_iSessionNumber, -1);
    EXPECT_EQ(unset.m_iMaxCachedLoggedDays, -1);
    TrackingConfig online = full;
    online.m_eTrackPlatform = ETrackPlatform::E_TRACK_PLATFORM_ONLINE;
    online.m_strUserIDOptional.clear();
    // Both numbers are set to 30 in one assignment, so the online config differs from the offline
    // one in more than its platform and must still be valid.
    online.m_iSessionNumber = online.m_iMaxCachedLoggedDays = 30;
    EXPECT_TRUE(online.IsValid()) << "the user id may be left out";
}

// Marks meant for one service are taken out of a parameter's name when the map is filled:
// "fb_level" becomes "level", and "ab_tune_cd" loses its middle part and becomes "ab_cd". Values
// arrive as text, so the int 3 reads "3". Service names are trimmed and matched without regard to
// case, an unknown one adds nothing, and adding the same one twice lists it once.
TEST(TrackingRecordsTest, ServicesHearNamesWithoutTheirPrefixesAndOnlyRealServicesAreListed) {
    TrackingEvent event("e");
    event.AddParameter({"fb_level", "INT"});
    event.AddParameter({"ab_tune_cd", "STRING"});
    event.SetParameterValue("fb_level", 3);
    event.SetParameterValue("ab_tune_cd", std::string("v"));
    std::map<std::string, std::string> map;
    event.FillWithParams(map);
    EXPECT_EQ(map, (std::map<std::string, std::string>{{"level", "3"}, {"ab_cd", "v"}}));
    EXPECT_TRUE(event.GetTrackedAPIs().isNone());
    event.AddAPI(" Nonsense ");
    EXPECT_TRUE(event.GetTrackedAPIs().isNone());
    event.AddAPI(" ETL ");
    event.AddAPI("etl");
    EXPECT_EQ(event.GetTrackedAPIs().ToString(), R"(["etl"])");
}

TEST(TrackingRecordsTest, APendingEventLeavesTheListFromItsOwnPlaceAndAPlaceBeyondTheListIsLeftAlone) {
    TrackingEventsPending pending;
    for (const char* name : {"a", "b", "c", "d"}) pending.AddPendingTrackEvent(TrackingEvent(name));
    // Joins the names of the events still pending, in order. The loop has no count to go by: it
    // ends at the first place for which GetPendingEventAt gives null, which is the one after the
    // last.
    const auto names = [&pending] {
        std::string all;
        for (size_t i = 0; const TrackingEvent* event = pending.GetPendingEventAt(i); ++i) all += event->name();
        return all;
    };
    // Four events fill the places 0 to 3, so place 4 is the first beyond the list and the call
    // must change nothing.
    pending.RemovePendingEventAt(4);
    EXPECT_EQ(names(), "abcd");
    pending.RemovePendingEventAt(2);
    EXPECT_EQ(names(), "abd");
    pending.RemovePendingEventAt(0);
    EXPECT_EQ(names(), "bd");
}

/// A pipeline on definitions of the test's own, with the built-in servers to upload to.
class TrackingPipelineTest : public GameFixture {
protected:
    explicit TrackingPipelineTest(EngineOptions options = {}) : GameFixture(std::move(options)) {
        // The services listed decide how an event behaves in the tests. "etl" alone can go at
        // once, "appsflyer" makes "gated" wait for consent, "facebook" is taken by no service
        // here, so "blocked" stays where it is in the list, and "flurry" lets "counted" through.
        // Changing a list of services changes which tests still prove anything.
        Package("Tracking/Test.json", R"({
            "ParameterValues": {"n": {"Type": "INT"}, "t": {"Type": "STRING"}},
            "TrackingEvents": {
                "start": {"Parameters": [], "APIs": ["etl"]}, "end": {"Parameters": [], "APIs": ["etl"]},
                "plain": {"Parameters": [{"n": 0}, {"t": 0}], "APIs": ["etl"]},
                "gated": {"Parameters": [{"n": 0}], "APIs": ["appsflyer", "etl"]},
                "blocked": {"Parameters": [], "APIs": ["facebook"]},
                "counted": {"Parameters": [], "APIs": ["flurry"]},
                "shared": {"Parameters": [{"n": 0}], "APIs": ["vxa"]}}})");
        // "shared" is defined in both files with different parameters and services, so that a test
        // can see which parts of the second definition are merged in. "china" exists only here.
        Package("Config/CNTrackingEvents.json", R"({
            "ParameterValues": {"c": {"Type": "BOOL"}},
            "TrackingEvents": {"shared": {"Parameters": [{"c": 0}], "APIs": ["flurry"]},
                               "china": {"Parameters": [{"c": 0}], "APIs": ["etl"]}}})");
        TickServerClients();
    }

    // The config most tests start from. The merge event's name is in neither set of packaged
    // definitions, and retention is three days, which is why a log dated four days back counts as
    // expired.
    static TrackingConfig Config(std::string trackingId = "t1", int session = 1) {
        return {.m_eTrackPlatform = ETrackPlatform::E_TRACK_PLATFORM_ONLINE,
                .m_strJSONConfigFilePath = "Tracking/Test",
                .m_strStartSessionEventName = "start",
                .m_strEndSessionEventName = "end",
                .m_strMergeAccountEventName = "MERGE_ACCOUNTS",
                .m_strClientVersion = "1.0",
                .m_strTrackingID = std::move(trackingId),
                .m_iSessionNumber = session,
                .m_iMaxCachedLoggedDays = 3};
    }

    TrackingManager& Pipeline() { return *TrackingManager::SharedInstance(); }

    /// A pause asks for an upload pass.
    void PauseAndResume() {
        // A frame runs after each change of the pause state, so that the pipeline meets both the
        // pause and the return. The writes are waited for in between, so that files handed over up
        // to then are on disk before the game goes on.
        Engine::SetPaused(true);
        RunFrames(1);
        Pipeline().WaitForLogWrites();
        Engine::SetPaused(false);
        RunFrames(1);
    }

    /// Asks for an upload pass and waits until its upload has gone out and come to an end, whatever the answer.
    bool AnUploadPassEnds() {
        PauseAndResume();
        // The first wait is needed: without it the second would be met at once, before any upload
        // had started. The result is false if either wait runs out, so callers assert on it.
        return RunUntil([] { return TrackingManager::SharedInstance()->IsUploadInFlight(); }) &&
               RunUntil([] { return !TrackingManager::SharedInstance()->IsUploadInFlight(); }, 900);
    }

    // The name must be in the definitions; if it is not, the assertion leaves only this helper and
    // the test itself goes on. The result of setting "n" is ignored on purpose, because events
    // such as "start" have no such parameter and simply go without it.
    void Send(std::string_view name, int n = 0) {
        std::optional<TrackingEvent> event = Pipeline().GetNewTrackingEvent(name, true);
        ASSERT_TRUE(event) << name;
        event->SetParameterValue("n", n);
        Pipeline().SendEvent(std::move(*event));
    }

    /// Sends the events, which the pipeline must still hold after four seconds, and then the session's end, which
    /// must take them all.
    void ExpectHeldUntilTheEndOfTheSession(std::initializer_list<std::string_view> names, size_t held) {
        for (const std::string_view name : names) Send(name);
        // At one event a second, four seconds would be enough to send every event the callers
        // pass, so whatever is still pending is held up and not merely waiting its turn.
        RunFor(4);
        EXPECT_EQ(Pipeline().pendingCount(), held);
        Send("end");
        EXPECT_EQ(Pipeline().pendingCount(), 0u);
    }

    /// The names of the files in a folder of the player's, in their order.
    static std::vector<std::string> Files(const std::string& folder, std::string_view extension) {
        std::vector<std::string> names;
        // Files::Path still means the engine's class although this method has the same name:
        // before "::" the language looks only for types and namespaces. The extension is compared
        // with its dot, as in ".json".
        for (const Files::Path& path : FileUtils::GetFilesInDeviceStorage(folder)) {
            if (path.extension() == extension) names.push_back(path.filename().string());
        }
        std::ranges::sort(names);
        return names;
    }

    /// The entries of the session logs that arrived, by event name.
    static std::vector<std::string> Arrived() {
        std::vector<std::string> names;
        // The event names are copied out inside the callback, because the store is handed over
        // only for its duration. They come in the order of the uploads and, within one upload, in
        // the order of its log, so tests can compare the whole list and notice an event sent
        // twice.
        backend().WithStore([&](standin::Store& store) {
            for (const Json& upload : store.Document("sessionTracking")["uploads"].items()) {
                for (const Json& entry : upload["log"]["l"].items()) names.push_back(entry["e"].AsString());
            }
        });
        return names;
    }

    static Json Uploads() {
        Json uploads;
        // A clone is taken, so that tests can read the result after the callback has returned
        // without touching the backend's own document.
        backend().WithStore(
            [&](standin::Store& store) { uploads = store.Document("sessionTracking")["uploads"].Clone(); });
        return uploads;
    }
};

/// The baked content but for the framework's settings, as in a build that lacks them: links to its files in a folder of
/// the process's own.
class TrackingWithoutSettingsTest : public TrackingPipelineTest {
protected:
    // The options are needed before the base class is constructed, so the function that makes them
    // has to be static.
    TrackingWithoutSettingsTest() : TrackingPipelineTest(WithoutFrameworkSettings()) {}

    static EngineOptions WithoutFrameworkSettings() {
        namespace fs = std::filesystem;
        // Finds the content next to the running test program through Linux's link to the current
        // executable, so the working directory does not matter.
        const fs::path baked = fs::read_symlink("/proc/self/exe").parent_path() / "data";
        const fs::path data = Files::MakeTemporaryFolder();
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(baked)) {
            // Folders are created for real and files are linked, because leaving out one file
            // needs folders that can be changed without touching the baked content. The recursive
            // walk reaches a folder before what is in it, so the parent of each link exists by the
            // time the link is made.
            const fs::path linked = data / fs::relative(entry.path(), baked);
            if (entry.is_directory()) {
                fs::create_directory(linked);
            } else if (entry.path().filename() != "KestioSettings.KestioSettings.asset") {
                fs::create_symlink(entry.path(), linked);
            }
        }
        return {.dataFolders = {baked.parent_path() / "test-data", data}};
    }
};

TEST_F(TrackingWithoutSettingsTest, NoServiceTakesAnEventSoTheFirstWaitsForTheEndOfTheSession) {
    // After the config come two flags: the first switches uploads off, the second switches the
    // size check on. Here nothing is uploaded, so the test sees only the pending list.
    Pipeline().Initialise(Config(), true, false);
    ASSERT_TRUE(Pipeline().CheckIfInitialised());
    Pipeline().SetCanUseGDPRDependantAPIs(true);
    // Both events stay: the first is taken by no service, and "plain" waits behind it although it
    // is an ordinary event. Only the session's end empties the list.
    ExpectHeldUntilTheEndOfTheSession({"start", "plain"}, 2);
}

TEST_F(TrackingPipelineTest, EventsGoOneASecondAndTheEndOfALogSessionWritesThemAllIntoOneLog) {
    Pipeline().Initialise(Config(), false, false);
    Pipeline().SetCanUseGDPRDependantAPIs(true);
    // Consent takes effect two seconds after it is given, so 2.5 seconds put the test past that
    // delay before the first event is sent.
    RunFor(2.5);
    Send("start");
    for (int i = 0; i < 5; ++i) Send("plain", i);
    // Six events are waiting. One goes in the first frame, one after about a second and one after
    // about two, so 2.2 seconds leave 6 - 3 = 3 pending and put three .txt files in the folder.
    // The extra 0.2 keeps the check away from the moment the next event goes.
    RunFor(2.2);
    // The start went in the first frame, then one a second.
    EXPECT_EQ(Pipeline().pendingCount(), 3u);
    const std::string folder = Pipeline().CurrentSessionFolder();
    Pipeline().WaitForLogWrites();
    EXPECT_EQ(Files(folder, ".txt").size(), 3u);
    Send("end");
    EXPECT_EQ(Pipeline().pendingCount(), 0u);
    Pipeline().WaitForLogWrites();
    // The single files must be gone once the log holds their events, or a later pass could count
    // them a second time.
    EXPECT_TRUE(Files(folder, ".txt").empty());
    const std::vector<std::string> logs = Files(folder, ".json");
    ASSERT_EQ(logs.size(), 1u);
    const Json log = Json::Parse(*FileUtils::OpenTextFileInDeviceStorage(folder + "/" + logs[0]));
    EXPECT_EQ(log["v"].AsString(), "1.0");
    EXPECT_EQ(log["p"].AsString(), "Android");
    EXPECT_EQ(log["s"].AsString(), "anonymous");
    // Seven entries are the start, five plain events and the end: three came from files already
    // written and the others straight from the pending list. The checks that follow prove that the
    // two sources are joined in the order of sending.
    ASSERT_EQ(log["l"].size(), 7u);
    EXPECT_EQ(log["l"][0]["e"].AsString(), "start");
    for (int i = 0; i < 5; ++i) EXPECT_EQ(log["l"][i + 1]["p"]["n"].AsString(), std::to_string(i));
    EXPECT_EQ(log["l"][6]["e"].AsString(), "end");
    EXPECT_EQ(log["l"][1]["a"].ToString(), R"(["etl"])");
}

TEST_F(TrackingPipelineTest, WritesInFlightAtASessionsEndAndAtShutdownKeepEveryEventOnce) {
    Pipeline().Initialise(Config(), true, false);
    Pipeline().SetCanUseGDPRDependantAPIs(true);
    RunFor(2.5);
    // The folder's path is kept here because the manager is gone after the shutdown below, and the
    // files are checked only then.
    const std::string folder = Pipeline().CurrentSessionFolder();
    // The session ends while its events' files are still being written: its log takes in each of them once.
    Send("start");
    for (int i = 0; i < 40; ++i) Send("plain", i);
    RunFor(1.5);
    Send("end");
    // The next session is cut short by shutdown with its files handed over but maybe not written.
    Send("start");
    for (int i = 0; i < 6; ++i) Send("plain", 100 + i);
    RunFor(3.2);
    // How many of the seven events left the list in 3.2 seconds is worked out and not assumed.
    // With three still pending, four were handed over, and the files expected later are those of
    // "start", "plain100", "plain101" and "plain102".
    const size_t handedOver = 7 - Pipeline().pendingCount();
    GameContext::DestroyInstance();

    const std::vector<std::string> logs = Files(folder, ".json");
    ASSERT_EQ(logs.size(), 1u);
    const Json log = Json::Parse(*FileUtils::OpenTextFileInDeviceStorage(folder + "/" + logs[0]));
    std::vector<std::string> order;
    // Event name and "n" together make each entry unique, so a lost, doubled or misplaced event
    // shows up in the comparison. An entry without "n" adds nothing to its name.
    for (const Json& entry : log["l"].items()) order.push_back(entry["e"].AsString() + entry["p"]["n"].AsString());
    std::vector<std::string> expected{"start"};
    for (int i = 0; i < 40; ++i) expected.push_back(fmt::format("plain{}", i));
    expected.push_back("end");
    EXPECT_EQ(order, expected);

    std::vector<std::string> left;
    for (const std::string& name : Files(folder, ".txt")) {
        const Json entry = Json::Parse(*FileUtils::OpenTextFileInDeviceStorage(folder + "/" + name));
        left.push_back(entry["e"].AsString() + entry["p"]["n"].AsString());
    }
    // The files are listed by file name, which need not follow the event names, so both lists are
    // sorted the same way before they are compared.
    std::ranges::sort(left);
    std::vector<std::string> flushed{"start"};
    for (size_t i = 0; i + 1 < handedOver; ++i) flushed.push_back(fmt::format("plain{}", 100 + i));
    std::ranges::sort(flushed);
    EXPECT_EQ(left, flushed);
}

// What a discard forgets counts as done, so that nobody waits for it; what comes after is waited for as ever.
TEST_F(TrackingPipelineTest, TheWriterCountsWhatItDiscardsAsDoneAndNoMore) {
    TrackingLogWriter writer;
    // Five hundred files give the writer a backlog, so the discard is likely to meet some already
    // written and others still waiting. The counts must come out the same wherever it strikes.
    for (int i = 0; i < 500; ++i) writer.Write(TrackingLogWriter::EventFile{fmt::format("discarded/{}.txt", i), "{}"});
    writer.Discard();
    EXPECT_EQ(writer.HandedOver(), 500u);
    EXPECT_TRUE(writer.Done(500));
    // Asking for a number that has not been handed over yet must give false, even though nothing
    // is left to do. The next write becomes number 501, and once Finish returns it is done and its
    // file exists.
    EXPECT_FALSE(writer.Done(501));
    writer.Write(TrackingLogWriter::EventFile{"kept.txt", "{}"});
    writer.Finish();
    EXPECT_TRUE(writer.Done(501));
    EXPECT_FALSE(writer.Done(502));
    EXPECT_TRUE(FileUtils::OpenTextFileInDeviceStorage("kept.txt"));
}

TEST_F(TrackingPipelineTest, AnEventNoServiceTakesHoldsUpTheTimerButNotTheEndOfTheSession) {
    Pipeline().Initialise(Config(), false, false);
    Pipeline().SetCanUseGDPRDependantAPIs(true);
    RunFor(2.5);
    // "start" goes, "blocked" then sits at the head of the list, and "plain" is stuck behind it,
    // which makes two.
    ExpectHeldUntilTheEndOfTheSession({"start", "blocked", "plain"}, 2);
}

TEST_F(TrackingPipelineTest, AnEventForFlurryGoesInItsTurnWhetherFlurryIsOpenOrNot) {
    Pipeline().Initialise(Config(), false, false);
    Pipeline().SetCanUseGDPRDependantAPIs(true);
    RunFor(2.5);
    for (const char* name : {"start", "counted", "plain"}) Send(name);
    RunFor(4);
    EXPECT_EQ(Pipeline().pendingCount(), 0u);
}

TEST_F(TrackingPipelineTest, EventsThatNeedConsentWaitForItAndTwoSecondsThenFollowTheOthers) {
    Pipeline().Initialise(Config(), false, false);
    Send("start");
    Send("gated", 1);
    Send("plain", 2);
    RunFor(1.5);
    // An event that needs consent is kept apart from the pending list, so "plain" overtakes it
    // instead of waiting behind it.
    EXPECT_EQ(Pipeline().heldBackCount(), 1u);
    Pipeline().SetCanUseGDPRDependantAPIs(true);
    Send("plain", 3);
    RunFor(1.5);
    // Consent was given 1.5 seconds ago, less than the two-second delay, so it must not count yet.
    EXPECT_FALSE(Pipeline().canUseGDPRDependantAPIs());
    RunFor(4);
    Send("end");
    Pipeline().WaitForLogWrites();
    const std::string folder = Pipeline().CurrentSessionFolder();
    const Json log = Json::Parse(*FileUtils::OpenTextFileInDeviceStorage(folder + "/" + Files(folder, ".json")[0]));
    std::vector<std::string> order;
    for (const Json& entry : log["l"].items()) order.push_back(entry["e"].AsString() + entry["p"]["n"].AsString());
    // "gated" was sent second but joins the queue only when the delay is over, after "plain3". The
    // four seconds before the end give it time to go by the timer.
    EXPECT_EQ(order, (std::vector<std::string>{"start", "plain2", "plain3", "gated1", "end"}));
}

TEST_F(TrackingPipelineTest, ARefusalStopsTheDelayOfAnEarlierConsentAndBarsTheEventsThatNeedIt) {
    Pipeline().Initialise(Config(), false, false);
    Send("start");
    Pipeline().SetCanUseGDPRDependantAPIs(true);
    // One second is within the two-second delay. The three seconds after the refusal would be more
    // than enough for a delay that was still running to switch consent on.
    RunFor(1);
    Pipeline().SetCanUseGDPRDependantAPIs(false);
    RunFor(3);
    EXPECT_FALSE(Pipeline().canUseGDPRDependantAPIs());
    // Refused, such an event is not kept for a later consent either.
    Send("gated");
    EXPECT_EQ(Pipeline().heldBackCount(), 0u);
    // Consent given again must not bring the event back. The log is searched as raw text, so the
    // name would be found wherever it stood.
    Pipeline().SetCanUseGDPRDependantAPIs(true);
    RunFor(3);
    Send("end");
    Pipeline().WaitForLogWrites();
    const std::string folder = Pipeline().CurrentSessionFolder();
    const std::string log = *FileUtils::OpenTextFileInDeviceStorage(folder + "/" + Files(folder, ".json")[0]);
    EXPECT_EQ(log.find("gated"), std::string::npos) << log;
}

TEST_F(TrackingPipelineTest, TheChinaDefinitionsAddParametersToAnEventOfTheSameNameAndEventsOfTheirOwn) {
    Pipeline().Initialise(Config(), false, false);
    const std::optional<TrackingEvent> shared = Pipeline().GetNewTrackingEvent("shared", false);
    ASSERT_TRUE(shared);
    // Parameters from the China definitions follow the event's own, so "n" comes before "c". The
    // services are not merged: "flurry" from the second definition is absent.
    ASSERT_EQ(shared->parameters().size(), 2u);
    EXPECT_EQ(shared->parameters()[0].name(), "n");
    EXPECT_EQ(shared->parameters()[1].name(), "c");
    EXPECT_EQ(shared->GetAPIs(), TrackingEvent::APIs{ETrackAPIs::E_TRACK_API_VXA});
    EXPECT_TRUE(Pipeline().GetNewTrackingEvent("china", false));
    EXPECT_FALSE(Pipeline().GetNewTrackingEvent("nothing", false));
}

TEST_F(TrackingPipelineTest, ATrackingIdThatIsNoPlainFolderNameIsRefusedBeforeAnyFolderIsMade) {
    // The identifier becomes a folder name, so one that climbs out, holds a separator or is empty
    // has to be refused. A refusal leaves the pipeline uninitialised, which is why the same
    // instance can be tried again in the loop and then accept a plain identifier.
    for (const std::string id : {"../escape", "a/b", "..", ""}) {
        Pipeline().Initialise(Config(id), false, false);
        EXPECT_FALSE(Pipeline().CheckIfInitialised()) << id;
    }
    EXPECT_FALSE(Files::Exists(Files::UserFolder() / "escape"));
    Pipeline().Initialise(Config("5d1e8b3f-0c7a-4f62-9e4d-b7a1c3f58e20"), false, false);
    EXPECT_TRUE(Pipeline().CheckIfInitialised());
}

TEST_F(TrackingPipelineTest, WithoutItsDefinitionsThePipelineStaysUnsetUntilACallFindsThem) {
    TrackingConfig missing = Config();
    missing.m_strJSONConfigFilePath = "Tracking/Missing";
    Pipeline().Initialise(missing, false, false);
    EXPECT_FALSE(Pipeline().CheckIfInitialised());
    EXPECT_FALSE(Pipeline().GetNewTrackingEvent("plain", false));
    Pipeline().Initialise(Config(), false, false);
    EXPECT_TRUE(Pipeline().CheckIfInitialised());
    EXPECT_TRUE(Pipeline().GetNewTrackingEvent("plain", false));
}

// With uploads switched off, as here, the logs stay on the device through every pass.
TEST_F(TrackingPipelineTest, LogSessionsThatEndInOneSecondKeepALogEach) {
    Pipeline().Initialise(Config(), true, false);
    for (int i = 0; i < 3; ++i) {
        Send("start");
        Send("plain", i);
        Send("end");
    }
    Pipeline().WaitForLogWrites();
    // Names made from the time in seconds alone would collide here, and a later log would replace
    // an earlier one.
    EXPECT_EQ(Files(Pipeline().CurrentSessionFolder(), ".json").size(), 3u);
    PauseAndResume();
    RunFor(2);
    EXPECT_EQ(Files(Pipeline().CurrentSessionFolder(), ".json").size(), 3u);
    EXPECT_TRUE(Arrived().empty());
}

TEST_F(TrackingPipelineTest, ALogSessionBackFromAShortAbsenceSaysItGoesOnFromTheLastAndNoOtherDoes) {
    TrackingConfig config = Config();
    config.m_iClientSessionMaxBackgroundIntervalSec = 2;
    Pipeline().Initialise(config, true, false);
    RunFor(2.5);
    std::set<std::string> seen;
    // The sessions are without a pause, with one of half a second, and with one of three seconds
    // against a limit of two. Only the second counts as going on from the one before.
    for (const auto& [away, unified] : {std::pair(0.0, false), {0.5, true}, {3.0, false}}) {
        Send("start");
        if (away > 0) {
            Engine::SetPaused(true);
            RunFor(away);
            Engine::SetPaused(false);
        }
        Send("end");
        Pipeline().WaitForLogWrites();
        const std::string folder = Pipeline().CurrentSessionFolder();
        std::vector<Json> fresh;
        for (const std::string& name : Files(folder, ".json")) {
            // With uploads off the earlier logs stay in the folder, so names already seen are
            // skipped and exactly one new log must be left in each round.
            if (seen.insert(name).second)
                fresh.push_back(Json::Parse(*FileUtils::OpenTextFileInDeviceStorage(folder + "/" + name)));
        }
        ASSERT_EQ(fresh.size(), 1u) << away;
        EXPECT_EQ(fresh[0]["unify"].AsString(), unified ? "t" : "") << away << " s away";
    }
}

TEST_F(TrackingPipelineTest, AnUploadSendsAFoldersLogsAsOneAndAnAcceptedOneDeletesThem) {
    // Two logs of an earlier launch, a minute apart.
    const std::string day = DateTime::UtcNow().ToString("MM-dd-yyyy");
    const std::string folder = fmt::format("trackingLogs/{}/anonymous/t1/7", day);
    // The start lies two minutes back, so that the second log, a minute later, is still in the
    // past.
    const int64_t start = DateTime::UtcNow().unixMilliseconds() - 120000;
    for (int i = 0; i < 2; ++i) {
        const Json log = Json::Object({{"v", "1.0"},
                                       {"t", start + i * 60000},
                                       {"trackingID", "t1"},
                                       {"l", Json::Array({Json::Object({{"e", fmt::format("e{}", i)}, {"o", 5}})})}});
        ASSERT_TRUE(
            FileUtils::WriteFileInDeviceStorage(fmt::format("{}/TrackingLog_{}.json", folder, i), log.ToString()));
    }
    // This log cannot be parsed. It must not keep the two good ones beside it from being sent, and
    // it must add no entry to their upload.
    ASSERT_TRUE(FileUtils::WriteFileInDeviceStorage(folder + "/TrackingLog_bad.json", "{cut"));
    // Logs that have expired, or whose day is no date, are removed unsent.
    const std::string old = DateTime::UtcNow().AddDays(-4).ToString("MM-dd-yyyy");
    ASSERT_TRUE(FileUtils::WriteFileInDeviceStorage(
        fmt::format("trackingLogs/{}/anonymous/t1/1/TrackingLog_x.json", old), "{}"));
    ASSERT_TRUE(FileUtils::WriteFileInDeviceStorage("trackingLogs/someday/anonymous/t1/1/TrackingLog_x.json", "{}"));

    Pipeline().Initialise(Config("t1", 8), false, false);
    ASSERT_TRUE(
        RunUntil([] { return Uploads().size() == 3 && !TrackingManager::SharedInstance()->IsUploadInFlight(); }));
    RunFor(0.5);
    Json upload;
    const Json uploads = Uploads();
    // Picks the upload by the date in its query, so the order of arrival does not matter.
    for (const Json& each : uploads.items()) {
        if (each["query"]["date"].AsString() == day) upload = each;
    }
    EXPECT_EQ(upload["log"]["l"].size(), 2u);
    EXPECT_EQ(upload["log"]["l"][0]["o"].AsLong(), 5);
    // Offsets count from the start of the first log once logs are joined. The second log began
    // 60000 ms later, so its event's offset of 5 becomes 60005.
    EXPECT_EQ(upload["log"]["l"][1]["o"].AsLong(), 60005);
    EXPECT_FALSE(upload["restricted"].AsBool());
    // A folder of an earlier launch, moved under the pseudonym at the start, goes as a whole once it is sent, and
    // nothing is left under the identifier in the clear.
    EXPECT_FALSE(Files::Exists(FileUtils::GetDeviceStoragePath(folder)));
    const std::string moved = fmt::format("trackingLogs/{}/anonymous/{}/7", day, TrackingPseudonyms::Of("t1"));
    EXPECT_FALSE(Files::Exists(FileUtils::GetDeviceStoragePath(moved)));
    EXPECT_FALSE(Files::Exists(Files::UserFolder() / "trackingLogs" / old));
    EXPECT_FALSE(Files::Exists(Files::UserFolder() / "trackingLogs/someday"));
    EXPECT_TRUE(Files::Exists(Files::UserFolder() / "trackingLogs" / day));
    RunFor(2);
    EXPECT_EQ(Uploads().size(), 3u);
    // Logs kept from before the identifiers were kept as pseudonyms leave with pseudonyms.
    EXPECT_EQ(backend().CountRequests("trackingID=t1"), 0);
    // "%23" is "#" percent-encoded, so this counts requests whose tracking id starts with that
    // character.
    EXPECT_GE(backend().CountRequests("trackingID=%23"), 1);
}

TEST_F(TrackingPipelineTest, WithTheSizeCheckOnALogOfAMillionCharactersIsSentAndOneMoreIsDropped) {
    const std::string day = DateTime::UtcNow().ToString("MM-dd-yyyy");
    // Kept with the pseudonym already, the logs are read as they lie.
    const std::string id = TrackingPseudonyms::Of("t1");
    const std::string folder = fmt::format("trackingLogs/{}/anonymous/{}/7", day, id);
    const int64_t start = DateTime::UtcNow().unixMilliseconds() - 120000;
    for (const size_t length :
         {TrackingManager::MAX_LOG_FILE_CHARACTERS, TrackingManager::MAX_LOG_FILE_CHARACTERS + 1}) {
        Json log = Json::Object({{"v", "1.0"},
                                 {"t", start},
                                 {"trackingID", id},
                                 {"l", Json::Array({Json::Object({{"e", fmt::format("e{}", length)}, {"o", 5}})})},
                                 {"pad", ""}});
        // Each added "x" lengthens the text by one character, so padding by the difference meets
        // the length exactly. If the text with an empty pad had 120 characters, a target of 1000
        // would take 880. The event is named after the length, which tells the test which log
        // arrived.
        log.Set("pad", std::string(length - log.ToString().size(), 'x'));
        ASSERT_EQ(log.ToString().size(), length);
        ASSERT_TRUE(
            FileUtils::WriteFileInDeviceStorage(fmt::format("{}/TrackingLog_{}.json", folder, length), log.ToString()));
    }
    Pipeline().Initialise(Config("t1", 8), false, true);
    ASSERT_TRUE(RunUntil([] { return !Uploads().empty() && !TrackingManager::SharedInstance()->IsUploadInFlight(); }));
    EXPECT_EQ(Arrived(), std::vector<std::string>{fmt::format("e{}", TrackingManager::MAX_LOG_FILE_CHARACTERS)});
    // The log that is too long is deleted as well as left unsent, so it does not come up again in
    // each pass.
    EXPECT_FALSE(FileUtils::FileExists(
        fmt::format("{}/TrackingLog_{}.json", folder, TrackingManager::MAX_LOG_FILE_CHARACTERS + 1)));
}

TEST_F(TrackingPipelineTest, LogsKeptWithIdentifiersInTheClearTakeTheirPseudonymsAtTheStart) {
    const std::string day = DateTime::UtcNow().ToString("MM-dd-yyyy");
    const std::string old = fmt::format("trackingLogs/{}/anonymous/tracker-0123456789", day);
    // The identifier stands in the folder's name, in a field of its own and inside an event's
    // value with "#1" after it. All of these have to be replaced, with the ending kept.
    const Json log = Json::Object(
        {{"t", 1},
         {"trackingID", "tracker-0123456789"},
         {"uidOpt", "player-424242"},
         {"l", Json::Array(
                   {Json::Object({{"e", "e"}, {"o", 0}, {"p", Json::Object({{"round", "tracker-0123456789#1"}})}})})}});
    ASSERT_TRUE(FileUtils::WriteFileInDeviceStorage(old + "/3/TrackingLog_a.json", log.ToString()));
    ASSERT_TRUE(FileUtils::WriteFileInDeviceStorage(old + "/3/sEvent_1_0_5.txt", "{cut"));
    // The new config has another tracking id, so the logs of an earlier identifier are converted
    // too. No frame runs before the checks: the work must be finished when Initialise returns.
    Pipeline().Initialise(Config("tracker-9876543210"), true, false);

    EXPECT_FALSE(Files::Exists(FileUtils::GetDeviceStoragePath(old)));
    const std::string moved =
        fmt::format("trackingLogs/{}/anonymous/{}/3", day, TrackingPseudonyms::Of("tracker-0123456789"));
    EXPECT_EQ(Files(moved, ".json"), std::vector<std::string>{"TrackingLog_a.json"});
    // A leftover event file that cannot be parsed cannot have its identifiers replaced, so it is
    // not carried over.
    EXPECT_TRUE(Files(moved, ".txt").empty());
    const std::string text = *FileUtils::OpenTextFileInDeviceStorage(moved + "/TrackingLog_a.json");
    EXPECT_THAT(text, testing::Not(testing::HasSubstr("tracker-0123456789")));
    EXPECT_THAT(text, testing::Not(testing::HasSubstr("player-424242")));
    EXPECT_THAT(text, testing::HasSubstr(TrackingPseudonyms::Of("tracker-0123456789") + "#1"));
}

TEST_F(TrackingPipelineTest, TheLogsWaitingOnDiskHoldThePlayersIdentifiersOnlyAsPseudonyms) {
    TrackingConfig config = Config("tracker-0123456789");
    config.m_strUserIDOptional = "player-424242";
    Pipeline().Initialise(config, true, false);
    Pipeline().StorePreviousMergeInfo(EMergeType::E_MERGE_DIRECT);
    Send("start");
    std::optional<TrackingEvent> event = Pipeline().GetNewTrackingEvent("plain", true);
    ASSERT_TRUE(event);
    // The identifier is only the beginning of this value. The log must hold the pseudonym followed
    // by "_1", so replacing whole values alone would not pass.
    event->SetParameterValue("t", std::string("tracker-0123456789_1"));
    Pipeline().SendEvent(std::move(*event));
    RunFor(1.5);
    Pipeline().WaitForLogWrites();
    const std::string folder = Pipeline().CurrentSessionFolder();
    Send("end");
    RunFor(1.5);
    Pipeline().WaitForLogWrites();
    const std::vector<std::string> logs = Files(folder, ".json");
    ASSERT_EQ(logs.size(), 1u);

    const std::string pseudonym = TrackingPseudonyms::Of("tracker-0123456789");
    EXPECT_THAT(folder, testing::HasSubstr("/" + pseudonym + "/"));
    const std::string log = *FileUtils::OpenTextFileInDeviceStorage(folder + "/" + logs[0]);
    EXPECT_THAT(log, testing::HasSubstr(pseudonym + "_1"));
    EXPECT_THAT(log, testing::HasSubstr(TrackingPseudonyms::Of("player-424242")));
    for (const char* identifier : {"tracker-0123456789", "player-424242"}) {
        EXPECT_THAT(folder, testing::Not(testing::HasSubstr(identifier)));
        EXPECT_THAT(log, testing::Not(testing::HasSubstr(identifier))) << log;
    }
}

TEST_F(TrackingPipelineTest, AFailedUploadLeavesTheLogsAndTheNextPassSendsThemOnce) {
    // The fault is limited to the tracking endpoint, so other requests are answered as usual.
    backend().SetFault({.kind = standin::Backend::Fault::Kind::Status, .only = "sessionTracking", .status = 502});
    Pipeline().Initialise(Config(), false, false);
    Send("start");
    Send("plain", 1);
    Send("end");
    const std::string folder = Pipeline().CurrentSessionFolder();
    ASSERT_TRUE(AnUploadPassEnds());
    EXPECT_EQ(Files(folder, ".json").size(), 1u);
    EXPECT_TRUE(Arrived().empty());

    backend().SetFault({});
    PauseAndResume();
    ASSERT_TRUE(RunUntil([] { return !Arrived().empty(); }, 900));
    RunFor(3);
    // A further pass after the logs have arrived shows that nothing is sent again: the list of
    // arrivals must still hold each event once.
    PauseAndResume();
    RunFor(3);
    EXPECT_EQ(Arrived(), (std::vector<std::string>{"start", "plain", "end"}));
    EXPECT_TRUE(Files(folder, ".json").empty());
}

TEST_F(TrackingPipelineTest, AnUploadTheQueueGivesUpIsLetGoAndItsLogsWaitForTheNextPass) {
    GameServerManager::SharedInstance();  // which sets the server's settings up
    ServerConfig config = ServerManager::SharedInstance()->GetServerConfig();
    config.m_bUseMessagingTracking = true;
    ServerManager::SharedInstance()->Initialise(config);
    // An answer that neither the upload nor the common error entry takes: the queue tries the upload again until it
    // counts the server as down.
    backend().SetFault({.kind = standin::Backend::Fault::Kind::Status, .only = "sessionTracking", .status = 418});
    Pipeline().Initialise(Config(), false, false);
    Send("start");
    Send("end");
    const std::string folder = Pipeline().CurrentSessionFolder();
    ASSERT_TRUE(AnUploadPassEnds());
    EXPECT_EQ(Files(folder, ".json").size(), 1u);

    // The upload's own handler hears the give-up, and lets the request go rather than keep it in the queue.
    std::vector<bool> removed;
    for (const Json& record : ExceptionManager::SharedInstance()->trace().items()) {
        for (const Json& args : record["body"]["data"]["args"].items()) {
            if (args["event"].AsString() == "cancel_bCallCommonError_false" &&
                args["endpoint"].AsString() == TrackingManager::COLLECT_TRACKING)
                removed.push_back(args["removeNetPacket"].AsBool());
        }
    }
    // Comparing the whole list checks two things: the upload was cancelled exactly once, and that
    // cancellation asked for the request's removal.
    EXPECT_EQ(removed, std::vector<bool>{true});

    backend().SetFault({});
    PauseAndResume();
    ASSERT_TRUE(RunUntil([] { return !Arrived().empty(); }, 900));
    RunFor(3);
    EXPECT_EQ(Arrived(), (std::vector<std::string>{"start", "end"}));
    EXPECT_TRUE(Files(folder, ".json").empty());
}

TEST_F(TrackingPipelineTest, WhileTrackingIsRestrictedUploadsSaySoAndAMergeIsNotedInTheNextLog) {
    GDPRManager::SharedInstance()->SetDataFromLocal("FR", 16, true, false);
    GDPRManager::SharedInstance()->SetUserConsentGiven(false, false);
    Pipeline().Initialise(Config(), false, false);
    Pipeline().StorePreviousMergeInfo(EMergeType::E_MERGE_DIRECT);
    Send("start");
    Send("end");
    PauseAndResume();
    ASSERT_TRUE(RunUntil([] { return !Uploads().empty(); }, 900));
    const Json upload = Uploads()[0];
    EXPECT_TRUE(upload["restricted"].AsBool());
    ASSERT_EQ(upload["log"]["l"].size(), 3u);
    // The noted merge takes second place, after the session's first event, so two sent events make
    // three entries. Its name comes from the config, since the packaged definitions have no such
    // event.
    EXPECT_EQ(upload["log"]["l"][1]["e"].AsString(), "MERGE_ACCOUNTS");
    EXPECT_EQ(upload["log"]["l"][1]["p"]["mergeType"].AsString(), "E_MERGE_DIRECT");
}

TEST_F(TrackingPipelineTest, TheGameSessionsMergeIsNotedAndAReplacedProgressDiscardsTheLogs) {
    Pipeline().Initialise(Config(), true, false);
    // The hook of the session class is called, not the pipeline's own method, so this also proves
    // that the pipeline is connected to it.
    GameSessionManager::onMergeStored(EMergeType::E_MERGE_SELECTED_GC);
    Send("start");
    Send("end");
    Pipeline().WaitForLogWrites();
    const std::string folder = Pipeline().CurrentSessionFolder();
    const std::string log = *FileUtils::OpenTextFileInDeviceStorage(folder + "/" + Files(folder, ".json")[0]);
    EXPECT_NE(log.find("E_MERGE_SELECTED_GC"), std::string::npos) << log;
    OfflineSessionManager::onDownloadRequired();
    // Only the contents go: the top folder has to remain while no folder is left in it.
    EXPECT_TRUE(Files::Exists(Files::UserFolder() / "trackingLogs"));
    EXPECT_TRUE(FileUtils::GetDirectoriesInDeviceStorage("trackingLogs").empty());
}

}  // namespace
}  // namespace game
