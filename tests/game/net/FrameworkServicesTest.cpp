/*
 * Drives the game's network, session, download, account merge and offline session services against
 * a simulated backend and phone, and checks what their callers hear. A test typically sets a fault
 * on the backend, sends a command and then runs frames or seconds, because the backend's replies
 * arrive while frames run. Handlers add short lines such as "/a 200" to m_heard, which is compared
 * as a whole, so the order and number of calls count as well as their content. A status of 499 in
 * such a line means that the request was given up without a reply.
 */
#include "engine/base/Preferences.h"
#include "engine/http/Http.h"
#include "game/GameFixture.h"
#include "game/content/ContentManager.h"
#include "game/content/deltas/ContentDeltaManager.h"
#include "game/content/settings/KestioSettings.h"
#include "game/core/events/ProfileEvents.h"
#include "game/net/GameServerManager.h"
#include "game/net/GameSessionManager.h"
#include "game/net/ServerManager.h"
#include "game/net/services/AnnouncementsManager.h"
#include "game/net/services/OfflineSessionManager.h"
#include "game/net/transport/DummyNetworkManager.h"
#include "game/net/transport/PacketEncryption.h"
#include "game/platform/services/GameCenterManager.h"
#include "standin/backend/Route.h"
#include "standin/phone/Phone.h"

namespace game {
namespace {

using enum standin::Backend::Fault::Kind;
using testing::ElementsAre;

// The reply's text is the file's own name, so the size of a download is the length of its name:
// "one" gives 3 bytes. The query is no part of the segment, so "three?v=1" is answered with
// "three".
BACKEND_ROUTE(standin::Service::Plain, "test-files", [](standin::Call& call) {
    return call.segment(0) == "missing" ? standin::Reply::Status(404) : standin::Reply::Text(call.segment(0));
})

class FrameworkServices : public GameFixture, public Trackable {
protected:
    FrameworkServices() { GameServerManager::SharedInstance(); }

    static NetworkManager& network() { return *NetworkManager::SharedInstance(); }
    static GameSessionManager& session() { return *GameSessionManager::SharedInstance(); }

    // The handler's return value tells the network whether to keep a request that was given up.
    // The path is captured as a view, so it must outlive the registration; the tests pass
    // literals.
    void Register(std::string_view path, bool keep) {
        const auto handler = [this, path, keep](const std::string&, const std::string&, int status) {
            m_heard.push_back(fmt::format("{} {}", path, status));
            return keep;
        };
        network().RegistryEndPoint(path, EPacketEncryption::E_ENCRYPTION_NONE, {200}, {this, handler});
    }

    // Notes the outcome with the number of bytes, such as "done 8" or "failed 3".
    OnDownload NoteDownload() {
        return {this, [this](bool failed, const std::string&, int64_t size) {
                    m_heard.push_back(fmt::format("{} {}", failed ? "failed" : "done", size));
                }};
    }

    // The names are taken by value because the address is put in front of them here. The frames
    // run before returning let one list come to its end before the next is started under the same
    // key.
    void DownloadBunch(std::vector<std::string> names) {
        for (std::string& name : names) name.insert(0, "http://127.0.0.1/test-files/");
        network().DownloadBunchOfFiles("key", names, scratchFolder(), NoteDownload());
        RunFrames(10);
    }

    std::vector<std::string> m_heard;
};

// The unregistered path goes first and in the same batch as "/a", so an early exit on its error
// would leave "/a" unanswered.
TEST_F(FrameworkServices, ARequestThatCannotBeSentDoesNotTakeTheOthersWithIt) {
    Register("/a", false);
    for (const char* path : {"/unregistered", "/a"}) ServerManager::SharedInstance()->SendCommand(path);
    ServerManager::SharedInstance()->CommandsLogicUpdate(true);
    RunFrames(5);
    EXPECT_TRUE(TakeError("/unregistered is not registered"));
    EXPECT_THAT(m_heard, ElementsAre("/a 200"));
}

// Both handlers hear 499 when the server refuses; they differ only in what they return. True keeps
// the request for later, false lets it go, so after the recovery no further line for "/dropped"
// may appear.
TEST_F(FrameworkServices, AGivenUpRequestWaitsForTheServerOnlyIfItsHandlerKeepsIt) {
    session().SetListener(nullptr);
    Register("/kept", true);
    Register("/dropped", false);
    backend().SetFault({Refused});
    for (const char* path : {"/dropped", "/kept"}) ServerManager::SharedInstance()->SendCommand(path);
    ServerManager::SharedInstance()->CommandsLogicUpdate(true);
    RunFor(3);
    EXPECT_THAT(std::exchange(m_heard, {}), ElementsAre("/dropped 499", "/kept 499"));

    // The parameters make this request recognisable in the backend's count below. In the address
    // the space becomes "+", "&" becomes %26, and é becomes its two UTF-8 bytes, %c3%a9.
    ServerManager::SharedInstance()->SendCommand("/kept", {{"a", "b c&é"}});
    RunFor(3);
    backend().SetFault({});
    RunFor(3);
    // The server answers again by now, yet no 200 has come: what was kept waits until
    // ReportServerDownShouldBeSolved is called, not merely until the fault is gone.
    EXPECT_THAT(m_heard, ElementsAre("/kept 499"));
    network().ReportServerDownShouldBeSolved();
    RunFrames(3);
    EXPECT_THAT(m_heard, ElementsAre("/kept 499", "/kept 200"));
    EXPECT_EQ(backend().CountRequests("/kept?a=b+c%26%c3%a9"), 1);
}

// Emptying the request queue shows where "/b" was. If the pause had handed it to the queue, it is
// given up there and hears 499; if it was still stacked, it survives, is sent afterwards and hears
// 200. Only the case with a waiting action, which needs a login, gives 499.
TEST_F(FrameworkServices, APauseHandsEveryStackedCommandToTheQueueOnlyWhenItSendsTheSessionsActions) {
    Register("/a", false);
    Register("/b", false);
    const struct {
        const char* name;
        bool logged;
        bool action;
        const char* b;
    } cases[] = {
        {"logged in, an action waiting", true, true, "/b 499"},
        {"logged in, no action waiting", true, false, "/b 200"},
        {"logged out", false, false, "/b 200"},
    };
    for (const auto& [name, logged, action, b] : cases) {
        SCOPED_TRACE(name);
        // A batch dropped logs the session out.
        if (logged) {
            // Needed in the second case too, since the first one ends with its batch dropped and
            // the session logged out.
            LogInToServer();
        } else {
            session().LogOutFromServer(false, false);
        }
        ASSERT_EQ(session().IsLogged(), logged);
        // "/a" is under way and "/b" stacked behind it as the game pauses; then the request queue is emptied.
        backend().SetFault({.kind = Slow, .only = "/gorvland/a", .seconds = 20});
        // The two frames put "/a" on its way before "/b" is sent. Its reply would take 20 seconds,
        // so it is still unanswered when the queue is emptied and hears 499 in all three cases.
        ServerManager::SharedInstance()->SendCommand("/a");
        RunFrames(2);
        ServerManager::SharedInstance()->SendCommand("/b");
        if (action) session().SendGamePlayAction("test/count", {}, false);
        Engine::SetPaused(true);
        RunFrames(1);
        Engine::SetPaused(false);
        network().ResetNetPackages();
        // The slowness must go before the last frames run, so that a "/b" still stacked gets its
        // reply within them.
        backend().SetFault({});
        RunFrames(5);
        EXPECT_THAT(std::exchange(m_heard, {}), ElementsAre("/a 499", b));
    }
}

TEST_F(FrameworkServices, TheLatencyIsTheMeanTimeOfTheLastReplies) {
    std::vector<double> answered;
    network().RegistryEndPoint("/a", EPacketEncryption::E_ENCRYPTION_NONE, {200},
                               {this, [&](const std::string&, const std::string&, int) {
                                    // Noted inside the handler, so the last entry is the moment
                                    // the last reply was delivered rather than the end of RunFor.
                                    answered.push_back(Time::Real());
                                    return false;
                                }});
    EXPECT_EQ(network().GetLatencyAverageDuration(), 0.f) << "before any reply";
    // One after the other: the three waits add up to no more than the whole time.
    for (int i = 0; i < 3; ++i) ServerManager::SharedInstance()->SendCommand("/a");
    const double start = Time::Real();
    ServerManager::SharedInstance()->CommandsLogicUpdate(true);
    RunFor(3);
    ASSERT_EQ(answered.size(), 3u);
    EXPECT_GT(network().GetLatencyAverageDuration(), 0.f);
    // With three waits that do not overlap, their mean is at most a third of the whole time: if
    // the last reply comes 0.3 seconds after the start, the mean may be 0.1 at most. The small
    // addition allows for rounding, as the average is a float.
    EXPECT_LE(network().GetLatencyAverageDuration(), (answered.back() - start) / 3 + 1e-4);
}

// The server sends 426, but the handler hears 200, the one status it registered for. What shows
// that the client is outdated is the lost login, not the status handed to the handler.
TEST_F(FrameworkServices, AnOutdatedClientGetsItsReplyAndIsLoggedOut) {
    LogInToServer();
    Register("/a", false);
    backend().SetFault({.kind = Status, .only = "/gorvland/a", .status = 426});
    ServerManager::SharedInstance()->SendCommand("/a");
    RunFrames(5);
    EXPECT_THAT(m_heard, ElementsAre("/a 200"));
    EXPECT_FALSE(session().IsLogged());
}

TEST_F(FrameworkServices, TheConfigurationChoosesHttpsAndTheDevicesOwnClient) {
    ServerManager::SharedInstance()->Initialise({.m_bIsUsingHTTPS = true, .m_bUsingNativeRequests = true});
    // Only the scheme at the front is changed, and the port is written out; the "http:" further on
    // belongs to the path and stays.
    EXPECT_EQ(network().PrepareURLForHTTPS("http://host/http:x"), "https://host:443/http:x");
    Register("/a", false);
    // The device's client is given the whole time-out, counted from the moment it was asked, however late in the
    // session that is.
    Time::SkipReal(60);
    ServerManager::SharedInstance()->SendCommand("/a");
    RunFrames(5);
    EXPECT_THAT(m_heard, testing::IsEmpty());
    // The test plays the device here: with native requests the frames above bring no reply, and
    // the request ends when this event reports its status code. The handler is called within the
    // event itself, without another frame.
    network().onNativeEventNetwork(R"({"EVENT_NAME": "NetResponse", "EVENT_PARAMS": {"statusCode": 200}})");
    EXPECT_THAT(m_heard, ElementsAre("/a 200"));
}

// Both time-outs are in milliseconds and are tried in either order, for the game's own client and
// the device's. With 1000 and 4000 the request must be given up after 4 seconds; the shorter one
// would give 1 and the sum 5, both far outside the tolerance of 0.2.
TEST_F(FrameworkServices, ARequestWaitsForTheLongerOfTheTwoTimeOutsBeforeItIsGivenUp) {
    Register("/a", false);
    ServerConfig config = ServerManager::SharedInstance()->GetServerConfig();
    config.m_iNumPacketRetries = 1;  // the first that goes unanswered is given up
    // Requests now go unanswered instead of being refused, so nothing but a time-out can end them.
    Http::SetSilent(true);
    for (const bool native : {false, true}) {
        for (const auto [connect, read] : {std::pair{1000, 4000}, {4000, 1000}}) {
            SCOPED_TRACE(fmt::format("{} {} {}", native ? "the device's client" : "the game's", connect, read));
            config.m_bUsingNativeRequests = native;
            config.m_iConnectTimeOut = connect;
            config.m_iReadTimeOut = read;
            ServerManager::SharedInstance()->Initialise(config);
            RunFor(2);  // past the pause after the last failure
            // Cleared after the pause and before the clock is read, as the wait below ends at the
            // first line in m_heard and an old one would end it at once.
            m_heard.clear();
            const double start = Time::Real();
            ServerManager::SharedInstance()->SendCommand("/a");
            ASSERT_TRUE(RunUntil([&] { return !m_heard.empty(); }, 30 * 10));
            EXPECT_NEAR(Time::Real() - start, 4.0, 0.2);
            EXPECT_THAT(m_heard, ElementsAre("/a 499"));
        }
    }
}

TEST_F(FrameworkServices, AMigrationPassWorksOnce) {
    struct Passes : GameSessionListener {
        // Keeps the pass that the server hands out, so that the test can send it back.
        void onMergeXPlatformPass(const std::string& parole, int64_t) override { pass = parole; }
        void onMergeXPlatformSucceeded(const std::string&, const std::string& id) override { heard.push_back(id); }
        void onMergeXPlatformFailed(EMergeXPlatformErrorResult why) override {
            heard.push_back(why == EMergeXPlatformErrorResult::E_MERGE_ERROR_NOT_VALID ? "not valid" : "refused");
        }
        std::string pass;
        std::vector<std::string> heard;
    } passes;
    LogInToServer();
    session().SetListener(&passes);
    session().MergeXPlatformRequestPass();
    RunFrames(5);
    // Both sends are made before a frame runs, so the second cannot depend on the outcome of the
    // first; the answers are still heard in the order of sending.
    for (int i = 0; i < 2; ++i) session().MergeXPlatformSendPass(passes.pass, "google");
    RunFrames(10);
    // The second time the server no longer knows the pass.
    EXPECT_THAT(passes.heard, ElementsAre(session().GetAnonymousPlatformUserID(), "not valid"));
}

TEST_F(FrameworkServices, AListOfDownloadsEndsAtItsFirstFailureOrUnsafeName) {
    // "one" and "three" make 3 + 5 = 8 bytes, hence "done 8".
    DownloadBunch({"one", "three?v=1"});
    // "two" arrives, "missing" gets a 404 and ends the list, so the outcome is "failed 3" and
    // "never" is not fetched.
    DownloadBunch({"two", "missing", "never"});
    // A name that is no plain file name is refused before anything is asked of the server.
    const int asked = backend().CountRequests("/test-files/");
    DownloadBunch({".."});
    DownloadBunch({"a\\b"});
    EXPECT_EQ(backend().CountRequests("/test-files/"), asked);
    // An empty list is a success of 0 bytes, not a failure.
    DownloadBunch({});
    EXPECT_THAT(m_heard, ElementsAre("done 8", "failed 3", "failed 0", "failed 0", "done 0"));
    // The query is cut off the name on disk. The files left are "one", "three" and "two"; the one
    // fetched before the failure stays.
    EXPECT_EQ(Files::Read(scratchFolder() / "three"), "three");
    EXPECT_EQ(Files::ListFiles(scratchFolder()).size(), 3u);
}

TEST_F(FrameworkServices, ADownloadIsRetriedUntilItIsCleared) {
    for (const char* name : {"missing", "waiting"}) {
        network().DownloadFile(name, fmt::format("http://127.0.0.1/test-files/{}", name), scratchFolder() / name,
                               NoteDownload(), "queue", true);
    }
    RunFor(5);
    // All three requests are for "missing", tried again after each 404. "waiting" stands behind it
    // in the same queue and is never asked for: it ends below as "failed 0", where a download
    // would have given "done 7".
    EXPECT_EQ(backend().CountRequests("/test-files/"), 3);
    network().ResetNetPackages();
    RunFrames(2);
    EXPECT_THAT(m_heard, ElementsAre("failed 0", "failed 0"));
}

// The first round has no fault and the second refuses connections. The six seconds let a ping come
// to its verdict before the next fault is set.
TEST_F(FrameworkServices, APingTestTellsWhetherAnythingAnswers) {
    for (const auto kind : {None, Refused}) {
        backend().SetFault({kind});
        network().MakePingTest("127.0.0.1",
                               {this, [this](bool answered) { m_heard.push_back(answered ? "yes" : "no"); }});
        RunFor(6);
    }
    EXPECT_THAT(m_heard, ElementsAre("yes", "no"));
}

TEST_F(FrameworkServices, TheContentAsksTheServerForItsLookupTable) {
    ContentManager::InitContent();
    RunFrames(5);
    // The whole query is part of what is counted, including v2 and combined, which are sent
    // without a value.
    EXPECT_EQ(backend().CountRequests("/assetsLUT?v2=&combined=&platform=Android"), 1);
}

TEST_F(FrameworkServices, ASocialAccountOfAnotherPlayerIsOfferedAndBecomesTheLogin) {
    // Static because the popup listener below captures nothing; a variable with static storage can
    // be used there without a capture.
    static Json s_cloudAccount;
    Messenger::AddListener<MessengerEvents::MERGE_SUCCEEDED>({this, [this] { m_heard.push_back("merged"); }});
    Messenger::AddListener<MessengerEvents::MERGE_SHOW_POPUP_NEEDED>(
        [](PopupMergeType, const Json&, const Json& cloud) { s_cloudAccount = cloud; });
    // Logging out first makes the next login a fresh one. The user id is read after the merge has
    // had its frames, so it tells which player the session belongs to by then.
    const auto logInAndMerge = [this] {
        GameServerManager::SharedInstance()->LogOut();
        LogInToServer();
        session().MergeGameAccounts("weibo", "w1", "龙", {}, false);
        RunFrames(10);
        return session().GetUID();
    };

    const std::string first = logInAndMerge();
    // Gives the first account a profile on the server, by which the popup's cloud account is
    // recognised later on.
    GameServerManager::SharedInstance()->SetPersistence(R"({"coins":5})", {});
    RunFrames(10);
    // Without its anonymous id the device logs in as another player. That player asks for the same
    // "w1", which already belongs to the first account, and so the popup is raised.
    session().ResetAnonymousPlatformUserID();
    EXPECT_NE(logInAndMerge(), first);
    EXPECT_EQ(s_cloudAccount["profile"]["coins"].AsInt(), 5);

    session().MergeConfirmAfterPopup(true);
    // Confirming chose the cloud account, so a new login leads back to the first player, although
    // the anonymous id had been reset in between.
    EXPECT_EQ(logInAndMerge(), first);
    EXPECT_THAT(m_heard, ElementsAre("merged", "merged"));
}

TEST_F(FrameworkServices, TheServersClockRunsOnFromItsLastReadingAndPlainAddressesTurnSecureWhenAsked) {
    ServerManager& server = *ServerManager::SharedInstance();
    GameServerManager::SharedInstance();
    // GetServerTime counts in seconds, so the device's milliseconds are divided by 1000.
    EXPECT_NEAR(server.GetServerTime(), static_cast<double>(DateTime::UtcNow().unixMilliseconds()) / 1000, 60.0)
        << "until the server tells it, the device's clock";
    server.SetServerTime(1000.0);
    RunFor(2);
    // The clock was set to 1000 and two seconds have passed since.
    EXPECT_NEAR(server.GetServerTime(), 1002.0, 0.05);
    server.SetServerTime(0.0);
    server.SetServerTime(-3.0);
    EXPECT_NEAR(server.GetServerTime(), 1002.0, 0.05) << "a reading of no time is none";

    ServerConfig config = server.GetServerConfig();
    for (const bool secure : {false, true}) {
        config.m_bIsUsingHTTPS = secure;
        server.Initialise(config);
        EXPECT_EQ(server.ProcessURLWithHTTPS("http://a.example/x?b=http:"),
                  secure ? "https://a.example/x?b=http:" : "http://a.example/x?b=http:");
        EXPECT_EQ(server.ProcessURLWithHTTPS("https://a.example/x"), "https://a.example/x");
        EXPECT_EQ(server.ProcessURLWithHTTPS("ftp://http:"), "ftp://http:");
    }
}

// Outside development the server scrambles its error replies for the player, whatever the address; the common handler
// reads them.
TEST_F(FrameworkServices, AScrambledErrorOfAPlainAddressReachesTheCommonHandlerReadable) {
    struct Heard : GameSessionListener {
        void onCountryBlacklisted() override { heard.push_back("country blacklisted"); }
        std::vector<std::string> heard;
    } events;
    LogInToServer();
    session().SetListener(&events);
    Register("/a", false);
    // The scrambling tested here applies only beyond BUILD_DEV, so the test has no meaning under a
    // development build and stops.
    ASSERT_GT(KestioSettings::LoadOrDefault()->m_iBuildEnvironmentSelected,
              KestioConstants::eBuildEnvironments::BUILD_DEV);
    // The user id is the key of the scrambling, so the body can be made only after the login. "/a"
    // is registered without encryption, and its 403 must still be read with that key to find the
    // response code.
    const std::string body =
        PacketCodec::SimpleStringEncrypt(R"({"error": {"response_code": 1338}})", session().GetUID());
    backend().SetFault({.kind = Status, .only = "/gorvland/a", .status = 403, .body = body});
    ServerManager::SharedInstance()->SendCommand("/a");
    RunFrames(5);
    EXPECT_EQ(events.heard, std::vector<std::string>{"country blacklisted"});
    backend().SetFault({});
    // The listener is a local of this test and must be taken off the session before it goes out of
    // scope.
    session().SetListener(nullptr);
}

// A server whose authentication says nothing of the scrambling of the game's own end point is spoken to as the
// build's environment says: outside development, scrambled.
TEST_F(FrameworkServices, OutsideDevelopmentAServerThatSaysNothingOfItsScramblingIsReadScrambled) {
    ASSERT_GT(KestioSettings::LoadOrDefault()->m_iBuildEnvironmentSelected,
              KestioConstants::eBuildEnvironments::BUILD_DEV);
    const std::string uid = "100042";
    // The authentication reply below is written by the test, so the session it speaks of is put
    // into the backend's store by hand, with the same user id and token.
    ASSERT_TRUE(backend().WithStore(
        [&](standin::Store& store) { store.Memory("sessions").EnsureObject(uid).Set("authToken", "secret"); }));
    backend().SetFault({.kind = Status,
                        .only = "/api/auth/b",
                        .status = 200,
                        .body = fmt::format(R"({{"uid": "{}", "token": "secret", "serverTime": {}}})", uid,
                                            DateTime::UtcNow().unixMilliseconds())});
    LogInToServer();
    backend().SetFault({});
    // Getting this id shows that the login went through with a reply that has only uid, token and
    // serverTime.
    EXPECT_EQ(session().GetUID(), uid);
}

TEST_F(FrameworkServices, EachAnswerToAMergeTellsItsOutcome) {
    struct Heard : GameSessionListener {
        void onMergeSucceeded() override { heard.push_back("merged"); }
        // The flag tells whether the failure also signs the player out of the platform; in the
        // table below that is "failed, out" as against plain "failed".
        void onMergeFailed(bool unauthenticate) override { heard.push_back(unauthenticate ? "failed, out" : "failed"); }
        void onMergeShowPopupNeeded(PopupMergeType type, const Json& local, const Json& cloud) override {
            heard.push_back(fmt::format("popup {} {} {}", static_cast<int>(type), local.ToString(), cloud.ToString()));
        }
        std::vector<std::string> heard;
    } events;
    LogInToServer();
    session().SetListener(&events);
    using enum PopupMergeType;
    // Builds the line that onMergeShowPopupNeeded notes. The JSON must be written without spaces,
    // since the listener prints it compactly: a body of {"profile": 2} is heard as {"profile":2}.
    const auto popup = [](PopupMergeType type, std::string_view local, std::string_view cloud) {
        return fmt::format("popup {} {} {}", static_cast<int>(type), local, cloud);
    };
    const std::string mine = session().GetUID();
    // A 300 reply lists accounts by user id. One entry is the player's own, so that the test can
    // tell whether it is left out of the offer. Doubled braces are fmt's way of writing single
    // ones.
    const std::string choices = fmt::format(
        R"({{"other": {{"mappings": {{"anonymous": "a2"}}}}, "{}": {{"lastSession": 1, "mappings": {{"x": 1}}}}}})",
        mine);
    // Each row gives the status, the body and the calls expected in order. The body matters as
    // much as the status: 300 with an array and 302 with nothing both count as failures. 409 alone
    // makes two calls, a failure without signing out and then a popup with no accounts.
    const std::tuple<int, std::string, std::vector<std::string>> cases[] = {
        {200, "{}", {"merged"}},
        {204, "", {"merged"}},
        // A new player, as this one is, is offered the other account alone.
        {300,
         choices,
         {popup(POPUP_MERGE_DIFFERENT_GAMECENTER_ACOUNT_WITH_PROGRESS, "null", R"({"mappings":{"anonymous":"a2"}})")}},
        {300, "[1]", {"failed, out"}},
        {302,
         R"({"profile": 2})",
         {popup(POPUP_MERGE_DIFFERENT_GAMECENTER_ACOUNT_WITH_PROGRESS, "null", R"({"profile":2})")}},
        {302, "", {"failed, out"}},
        {409, "{}", {"failed", popup(POPUP_MERGE_DIFFERENT_GAMECENTER_ACOUNT_WITHOUT_PROGRESS, "null", "null")}},
        {400, "{}", {"failed, out"}},
        {503, "{}", {"failed, out"}},
    };
    for (const auto& [status, body, outcome] : cases) {
        backend().SetFault({.kind = Status, .only = "/api/merge/c", .status = status, .body = body});
        // The same listener serves all rows, so what the previous row left must go before the
        // merge is sent.
        events.heard.clear();
        session().MergeGameAccounts("weibo", "w1", "", {}, false);
        RunFrames(10);
        EXPECT_EQ(events.heard, outcome) << status << " " << body;
    }
    backend().SetFault({});
    session().SetListener(nullptr);
}

TEST_F(FrameworkServices, OnlyThePlatformBeingSignedInToLeadsToAMerge) {
    LogInToServer();
    // A token arrives for "weibo" although no login to it was started, so the merge is turned
    // down. The count of 1 further down confirms that nothing was sent for it.
    session().OnGetSocialPlatformToken("weibo", Json::Object(), false);
    EXPECT_FALSE(session().ProcessMergeAccounts("weibo", "w1", "", false));

    GameCenterManager::SharedInstance()->Initialise({});
    session().LogInToSocialPlatform("google");
    ASSERT_TRUE(RunUntil([] { return session().GetStoreCachedMergedSocialPlatform() == "google"; }));
    EXPECT_EQ(backend().CountRequests("/api/merge/c"), 1);

    // False refuses the offered account, and its id is remembered.
    session().MergeConfirmAfterPopup(false, false);
    const std::string declined = session().GetLastMergePopupID();
    ASSERT_FALSE(declined.empty());
    // Drops the values held in memory, so the next read shows what was really saved.
    Preferences::Unload();
    EXPECT_EQ(Preferences::GetString("Merge.LastGCID"), declined) << "the refusal is kept for the next start";
    // The platform offers its token again after the refusal. The count stays at 1 and the platform
    // is not taken as authenticated, so the player is not asked about the same account twice.
    session().OnGetSocialPlatformToken("google", Json::Object(), false);
    RunFrames(10);
    EXPECT_FALSE(session().CheckIfSocialPlatformAuthenticated("google"));
    EXPECT_EQ(backend().CountRequests("/api/merge/c"), 1);
}

TEST_F(FrameworkServices, TheSettingsButtonSignsAGameServiceInOrJoinsItsAccountAndLeavesOtherPlatformsAlone) {
    standin::Phone& phone = *standin::Phone::current();
    int launched = 0;
    phone.ProvideAction(standin::FRAMEWORK, "GameCenter_LaunchGameCenterApp", [&](const Json&) { ++launched; });
    phone.SetAnswer(standin::Phone::Request::GameService, standin::Phone::Answer::Yes);
    GameCenterManager& service = *GameCenterManager::SharedInstance();
    service.Initialise({});
    LogInToServer();
    // Presses the button, waits, and sums up the state in one line. The launches and merges are
    // running totals, so an unchanged number means that this press caused none.
    const auto press = [&](std::string_view platform) {
        session().ProcessSocialPlatformSettingsButton(platform);
        RunFor(3);
        return fmt::format("signed in {}, app opened {}, merges {}", service.CheckIfAuthenticated(), launched,
                           backend().CountRequests("/api/merge/c"));
    };
    EXPECT_EQ(press("weibo"), "signed in false, app opened 0, merges 0");
    EXPECT_EQ(press("google"), "signed in true, app opened 1, merges 0") << "no account to join: it signs in";
    EXPECT_EQ(press("google"), "signed in true, app opened 1, merges 0") << "signed in already";

    // Once the platform has given its token, a player signed out of it joins the account that the service still knows.
    service.UnauthenticateLocalPlayer();
    // This login sends the first merge, which the test then refuses, so that there is a remembered
    // refusal for the button to forget.
    session().LogInToSocialPlatform("google");
    ASSERT_TRUE(RunUntil([] { return backend().CountRequests("/api/merge/c") == 1; }));
    session().MergeConfirmAfterPopup(false, false);
    ASSERT_FALSE(session().GetLastMergePopupID().empty());
    service.UnauthenticateLocalPlayer();
    // Signed out but with a known account, the press sends a second merge instead of signing in or
    // opening the app.
    EXPECT_EQ(press("google"), "signed in false, app opened 1, merges 2");
    EXPECT_EQ(session().GetLastMergePopupID(), "") << "the button forgets the account refused";
}

TEST_F(FrameworkServices, TheSettingsButtonGivesUpASignInThatNeverEndsForANewOne) {
    int attempts = 0;
    // The action only counts and never reports an end, so the sign-in stays pending for as long as
    // the test lasts.
    standin::Phone::current()->ProvideAction(standin::FRAMEWORK, "GameCenter_Authenticate",
                                             [&](const Json&) { ++attempts; });
    GameCenterManager& service = *GameCenterManager::SharedInstance();
    service.Initialise({});
    service.AuthenticateLocalPlayer();
    service.AuthenticateLocalPlayer();
    EXPECT_EQ(attempts, 1) << "one at a time";
    // A second AuthenticateLocalPlayer was held back by the pending attempt; the button is not,
    // and starts a new one.
    session().ProcessSocialPlatformSettingsButton("google");
    EXPECT_EQ(attempts, 2);
}

// A merge names the account it joins, under a stand-in name where the platform gave none; sign in with Apple and the
// identity service have no names, and send none.
TEST_F(FrameworkServices, AMergeNamesTheAccountUnlessItsPlatformHasNoNames) {
    struct Sent : NetworkResponseListenerBase {
        void OnResponseReceived(const Packet& request, int, bool) override {
            // Gathers the bodies of merge requests alone, since the listener is told of replies to
            // other end points too.
            if (request.endPoint == "/api/merge/c") bodies.push_back(Json::Parse(request.body));
        }
        std::vector<Json> bodies;
    } sent;
    network().AddNetWorkListener(&sent);
    LogInToServer();
    // The order matters: a merge is accepted only for the platform being signed in to, and the
    // token must be there before the request is built, as it is sent along in the credentials.
    // Returns whether a merge was started.
    const auto merge = [&](std::string_view platform, std::string userId, std::string name) {
        session().LogInToSocialPlatform(platform);
        session().OnGetSocialPlatformToken(platform, Json::Object({{"token", "t"}}), false);
        const bool sending = session().ProcessMergeAccounts(platform, userId, std::move(name), false);
        RunFrames(10);
        return sending;
    };
    // An empty Json means that no name may be sent. "weibo" shows that a character outside ASCII
    // travels as the text of its escape, backslash included, even after the body has been parsed.
    // "siwa" appears twice: it sends a name when it has one and only lacks the substitute.
    const std::tuple<std::string_view, std::string, Json> cases[] = {
        {"google", "", Json("NAME_NOT_AVAILABLE")},
        {"weibo", "龙 Li", Json("\\u9f99 Li")},
        {"siwa", "", Json()},
        {"vxa", "", Json()},
        {"siwa", "Ann", Json("Ann")},
    };
    for (const auto& [platform, name, sentName] : cases) {
        // Platform and length in bytes make an id unique to its row, such as "siwa-0" and
        // "siwa-3". The right body can then be found among those of earlier rows.
        const std::string userId = fmt::format("{}-{}", platform, name.size());
        ASSERT_TRUE(merge(platform, userId, name)) << platform;
        const auto body = std::ranges::find_if(
            sent.bodies, [&](const Json& sentBody) { return sentBody["targetPlatformId"].AsString() == userId; });
        ASSERT_NE(body, sent.bodies.end()) << platform;
        EXPECT_EQ((*body)["targetPlatform"].AsString(), platform);
        EXPECT_EQ((*body)["targetPlatformCredentials"]["token"].AsString(), "t");
        // Without a name the whole targetPlatformData member is missing, not just empty.
        EXPECT_EQ((*body).Has("targetPlatformData"), !sentName.isNone()) << platform;
        if (!sentName.isNone()) EXPECT_EQ((*body)["targetPlatformData"]["name"].AsString(), sentName.AsString());
    }
    const size_t count = sent.bodies.size();
    EXPECT_FALSE(merge("google", "", "Ann")) << "no account to join";
    EXPECT_EQ(sent.bodies.size(), count);
    // The listener is a local, so the network must let go of it before the test returns.
    network().RemoveNetWorkListener(&sent);
}

TEST_F(FrameworkServices, AnnouncementsWithoutTextsAreLeftOut) {
    LogInToServer();
    // The first announcement has dates but no message, the second has an English text; only the
    // second may reach the listener.
    backend().SetFault({.kind = Status,
                        .only = "/announcements/",
                        .status = 200,
                        .body = R"([{"start":1,"end":2}, {"start":1,"end":2,"message":{"texts":{"en":"Hi"}}}])"});
    AnnouncementsManager& announcements = *AnnouncementsManager::SharedInstance();
    announcements.Initialise();
    announcements.SetListener({this, [this](const std::vector<AnnouncementsManager::Announcement>& list) {
                                   for (const auto& item : list) m_heard.push_back(item.Texts.Get("en"));
                               }});
    announcements.GetAnnouncements();
    RunFrames(5);
    EXPECT_THAT(m_heard, ElementsAre("Hi"));
}

TEST_F(FrameworkServices, AnOfflineSessionTakesTheServersNumberWhenItSyncs) {
    using Result = OfflineSessionManager::eOfflineSessionSyncResult;
    static Result s_result{};
    LogInToServer();
    OfflineSessionManager& offline = *OfflineSessionManager::SharedInstance();
    // A new offline session is numbered one above the last online one, so 6 leads to 7.
    offline.SetLastOnlineSessionID(6);
    EXPECT_EQ(offline.GetNewOfflineSessionID(), 7);
    Preferences::Unload();
    EXPECT_EQ(offline.GetCurrentOfflineSessionID(), 7) << "saved at once, as a game that stops now would find it";
    offline.SetListener([](Result result) { s_result = result; });
    offline.SendSyncCommand(1, Json::Object());
    RunFrames(5);
    EXPECT_EQ(s_result, Result::E_SYNC_MATCH);
    // After the sync the 7 has given way to the number of the online session.
    EXPECT_EQ(offline.GetCurrentOfflineSessionID(), session().GetSessionID());
}

TEST_F(FrameworkServices, AnOfflineSessionFollowsEachVerdictAndIgnoresAFailedReply) {
    using enum OfflineSessionManager::eOfflineSessionSyncResult;
    using Result = OfflineSessionManager::eOfflineSessionSyncResult;
    LogInToServer();
    OfflineSessionManager& offline = *OfflineSessionManager::SharedInstance();
    std::vector<Result> heard;
    int discards = 0;
    offline.SetListener({this, [&heard](Result result) { heard.push_back(result); }});
    // The callback is static and outlives the test, while the one put in its place counts in a
    // local. The old one is therefore kept and put back at the end.
    const Callback<> discarding = std::exchange(OfflineSessionManager::onDownloadRequired, {this, [&] { ++discards; }});
    // The registered handler is fetched and called directly, so replies can be made up freely and
    // take effect without running frames.
    const OnResponse reply = NetworkManager::SharedInstance()->GetRegisteredCmd("/game", "sync");
    const auto answer = [&](std::string_view verdict, int sid, int status = 200) {
        reply(fmt::format(R"({{"res": {{"status": "{}"}}, "sid": {}}})", verdict, sid), "", status);
    };

    // Verdict, the result the listener hears last, and how often a download is called for. "NEWER"
    // counts as a required download, like "DOWNLOAD_REQUIRED".
    const std::tuple<std::string_view, Result, int> verdicts[] = {{"UPLOAD_REQUIRED", E_UPLOAD_REQUIRED, 0},
                                                                  {"USER_ACTION_REQUIRED", E_USER_ACTION_REQUIRED, 0},
                                                                  {"SYNC_MATCH", E_SYNC_MATCH, 0},
                                                                  {"DOWNLOAD_REQUIRED", E_DOWNLOAD_REQUIRED, 1},
                                                                  {"NEWER", E_DOWNLOAD_REQUIRED, 1}};
    int sid = 20;
    for (const auto& [verdict, result, discarded] : verdicts) {
        discards = 0;
        // The number rises with each row, from 21 to 25, so the checks below show that it was
        // taken from this reply and not left over from the one before.
        answer(verdict, ++sid);
        ASSERT_FALSE(heard.empty());
        EXPECT_EQ(std::exchange(heard, {}).back(), result) << verdict;
        EXPECT_EQ(discards, discarded) << verdict;
        EXPECT_EQ(OfflineSessionManager::GetCurrentOfflineSessionID(), sid);
        EXPECT_EQ(session().GetSessionID(), sid);
    }

    reply("<html>", "", 500);
    // A success without a verdict is ignored whole: the session number stays 25 and does not
    // become 40.
    reply(R"({"sid": 40})", "", 200);
    EXPECT_TRUE(session().IsLogged());
    // A readable verdict under status 500 ends the login but is not passed on, and its number 41
    // is not taken either. The unreadable 500 above left the session logged in.
    answer("UPLOAD_REQUIRED", 41, 500);
    EXPECT_FALSE(session().IsLogged());
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(OfflineSessionManager::GetCurrentOfflineSessionID(), sid);
    OfflineSessionManager::onDownloadRequired = discarding;
}

TEST_F(FrameworkServices, ThePreparedQueueAnswersByCommandAndByAction) {
    // This manager answers from prepared texts within UploadPacket itself, so no frames are run
    // here.
    DummyNetworkManager& dummy = *Make<DummyNetworkManager>();
    dummy.RegistryEndPoint("/game", {}, {200}, {this, [this](const std::string& body, const std::string&, int) {
                                                    m_heard.push_back(body);
                                                    return true;
                                                }});
    dummy.SetForcedResponse("login", 200, "in");
    dummy.SetForcedResponse("buy", 7, "no");
    dummy.UploadPacket({.endPoint = "/game", .url = "/game?uid=1&cmd=login"});
    dummy.UploadPacket({.endPoint = "/game", .url = "/game?uid=1&cmd=sync"});
    dummy.UploadPacket({0, "/game", "/game?uid=1&cmd=actionList", R"({"args":[{"action":"buy"},{}]})"});
    // "login" gets its prepared text and "sync", which has none, an empty object. In an actionList
    // the actions are looked up by name: "buy" gets an entry with its status 7 and text, and the
    // nameless action gets no entry.
    EXPECT_THAT(m_heard, ElementsAre("in", "{}", R"({"data":{"res":[{"action":"buy","status":7,"ares":"no"}]}})"));
}

}  // namespace
}  // namespace game
