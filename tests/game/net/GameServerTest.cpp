/*
 * Runs the game's network clients against a local backend and checks what the commands send, how
 * replies and faults come back, and how the session recovers. Start issues a command and counts
 * its callbacks, and Await runs frames until the first one. Faults are set on the backend, often
 * for one address, and lifted by setting an empty one. Request counts grow over a whole test, so
 * many checks compare with a count taken just before. The managers are shared objects, which makes
 * the order of logging in, setting a listener and setting a fault matter.
 */
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/base/Time.h"
#include "engine/device/Device.h"
#include "engine/http/Http.h"
#include "game/GameFixture.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/china/platform/channel/HttpTool.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/china/platform/server/CNConnectionManager.h"
#include "game/net/ExceptionManager.h"
#include "game/net/GameServerManager.h"
#include "game/net/GameSessionManager.h"
#include "game/net/NetworkManager.h"
#include "game/net/ServerManager.h"
#include "game/net/ServiceSettings.h"
#include "game/platform/consent/GDPRManager.h"
#include "game/profile/Currency.h"
#include "game/profile/PersistencePrefs.h"
#include "game/profile/PersistenceUtils.h"
#include "game/profile/SaveFixture.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/profile/debug/PersistenceDriversDebug.h"
#include "game/profile/debug/PersistenceFacadeConfigDebug.h"
#include "standin/backend/Route.h"

namespace game {
namespace {

using Fault = standin::Backend::Fault;
using enum Fault::Kind;
using testing::ElementsAre;
using Clock = std::chrono::steady_clock;

// The counter lives in the backend's memory, so the number in a reply tells how many times the
// action was really carried out, however many requests brought it.
BACKEND_ROUTE(standin::Service::GameAction, "test/count", [](standin::Call& call) -> standin::Reply {
    Json counter = call.store.Memory("test");
    return counter.Set("count", counter["count"].AsInt() + 1);
})
BACKEND_ROUTE(standin::Service::GameAction, "test/refuse", [](standin::Call&) { return standin::Reply::Status(612); })

GameServerManager& Server() {
    return *GameServerManager::SharedInstance();
}

GameSessionManager& Session() {
    return *GameSessionManager::SharedInstance();
}

using Command = std::function<void(const ServerCallback&)>;

/// Each command that goes to the server, by name.
std::vector<std::pair<std::string, Command>> AllCommands() {
// The name becomes the label, and __VA_OPT__ adds a comma only when there are arguments:
// COMMAND(Ping) calls Server().Ping(done), COMMAND(SetLanguage, "en") calls
// Server().SetLanguage("en", done). Server() is asked for when the command runs, not when the list
// is built.
#define COMMAND(name, ...) {#name, [](const ServerCallback& done) { Server().name(__VA_ARGS__ __VA_OPT__(, ) done); }}
    return {
        COMMAND(Ping),
        COMMAND(GetServerTime),
        COMMAND(GetPersistence),
        COMMAND(SetPersistence, "{}"),
        COMMAND(GetQualitySettings),
        COMMAND(SetQualitySettings, "{}"),
        COMMAND(GetGameSettings),
        COMMAND(SendPlayTest, true, "tester", "{}"),
        COMMAND(SendTrackLoading, "step", 0, true, 1),
        COMMAND(SetLanguage, "en"),
        COMMAND(Clustering_SetClusterId, "c"),
        COMMAND(GetPendingTransactions),
        COMMAND(ConfirmPendingTransaction, Json::Object()),
        COMMAND(CurrencySpent, "sc", 5, 1, "shop"),
        COMMAND(CurrencyEarned, "sc", 5, 1, "shop", false),
        COMMAND(GlobalEvent_TMPCustomizer),
        COMMAND(CurrenciesEarned, {{Currency::SOFT, 5}}, "run", false),
        COMMAND(GlobalEvent_GetEvent, 1),
        COMMAND(GlobalEvent_GetState, 1),
        COMMAND(GlobalEvent_RegisterScore, 1, 2),
        COMMAND(GlobalEvent_GetRewards, 1),
        COMMAND(GlobalEvent_GetLeaderboard, 1),
        COMMAND(GVEvents_GetMyLiveData),
        COMMAND(GVEvents_GetMyEventOfType, 1),
        COMMAND(GVLiveData_GetMyLeagues),
        COMMAND(GVEvents_GetDefinition, 1),
        COMMAND(GVEvents_GetMyProgess, 1),
        COMMAND(GVEvents_GetLeaderboard, 1),
        COMMAND(GVEvents_FinishMyEvent, 1),
        COMMAND(GVEvents_Quest_AddProgress, 1, 2),
        COMMAND(GVEvents_Quest_GetMyReward, 1),
        COMMAND(GVEvents_Tournament_EnterEvent, 1, "free", 0, 0),
        COMMAND(GVEvents_Tournament_SetScore, 1, 2, Json::Object()),
        COMMAND(GVEvents_Tournament_GetRefund, 1),
        COMMAND(GVEvents_Tournament_GetMyReward, 1),
        COMMAND(GVLeagues_GetSeason, true),
        COMMAND(GVLeagues_GetLeague, "sku"),
        COMMAND(GVLeagues_GetAllLeagues),
        COMMAND(GVLeagues_GetLeaderboard),
        COMMAND(GVLeagues_SetScore, 1, Json::Object(), true),
        COMMAND(GVLeagues_GetMyRewards),
        COMMAND(GVLeagues_FinishMySeason),
        COMMAND(Referral_GetInfo, "sku"),
        COMMAND(Referral_ReclaimAll, "sku"),
        COMMAND(Referral_MarkReferral, "7"),
        COMMAND(Referral_DEBUG_SetReferralCount, 1),
        COMMAND(Referral_DEBUG_SimulateReferralInstall, "7"),
    };
#undef COMMAND
}

class GameServer : public GameFixture {
protected:
    // The count tells a command not yet answered (0) from one that called back properly (1) or too
    // often (2 and more). A second callback overwrites the error and the response but still shows
    // in the count.
    struct Answer {
        int count = 0;
        ErrorPtr error;
        ServerResponse response;

        std::string failure() const { return error ? error->message() : ""; }
    };

    explicit GameServer(EngineOptions options = {}) : GameFixture(std::move(options)) { TickServerClients(); }

    // The callback shares ownership of the answer, so one that comes late, even after the caller
    // has let go of its pointer, still has somewhere to write.
    static std::shared_ptr<Answer> Start(const Command& command) {
        auto answer = std::make_shared<Answer>();
        command([answer](const ErrorPtr& error, const ServerResponse& response) {
            *answer = {answer->count + 1, error, response};
        });
        return answer;
    }

    /// Waits for less than the facade's own time-out, which is only the last resort.
    Answer Await(const std::shared_ptr<Answer>& answer) {
        // At thirty frames a second this is thirty seconds. On a time-out the expectation fails
        // and the untouched answer, with a count of 0, is returned.
        EXPECT_TRUE(RunUntil([&] { return answer->count > 0; }, 30 * 30));
        return *answer;
    }

    Answer Ask(const Command& command) { return Await(Start(command)); }
    // bind_front fixes the method and the server, which leaves the callback as the one open
    // argument, as a Command needs.
    Answer FetchSave() { return Ask(std::bind_front(&GameServerManager::GetPersistence, &Server())); }
    Answer Upload(std::string save) {
        return Ask(std::bind_front(&GameServerManager::SetPersistence, &Server(), save));
    }
    Answer LogIn() { return Ask(std::bind_front(&GameServerManager::Auth, &Server())); }
};

/// Keeps what the commands would queue, and sends nothing.
class RecordingServer final : public GameServerManager {
public:
    void Update() override {}
    void Destroy() override {}
    void Reset() override {}
    void Connection_SetIsCheckEnabled(bool) override {}
    void LogOut() override {}
    bool IsLoggedIn() const override { return true; }
    std::string GetLatestUID() const override { return "u"; }

    // Empties the record as it hands it over, so the next call is judged by its own commands
    // alone.
    std::vector<ServerCommand> TakeSent() { return std::exchange(m_sent, {}); }

protected:
    void ExtendedConfigure() override {}
    // The base class hands its finished commands to this method. The callback is dropped here, so
    // a command given to this server is recorded but not answered.
    void Commands_EnqueueCommand(ServerCommand command, ServerCallback, bool) override {
        m_sent.push_back(std::move(command));
    }
    void InternalAuth(ServerCallback, bool) override {}
    void InternalOnConnectionLost() override {}

private:
    std::vector<ServerCommand> m_sent;
};

using ServerRequests = GameFixture;

/// The target, the URL parameters as "name=value&...", and the arguments or the body.
std::string Written(const ServerCommand& command) {
    std::string parameters;
    for (const auto& [name, value] : command.parameters) {
        parameters += fmt::format("{}{}={}", parameters.empty() ? "" : "&", name, value);
    }
    // An empty part still leaves its space, which the expected texts must repeat: a command with
    // neither parameters nor a body ends in two spaces, one with parameters alone in one.
    return fmt::format("{} {} {}", command.target, parameters,
                       command.isAction() ? command.arguments.ToString() : command.body);
}

TEST_F(ServerRequests, EachCommandSendsWhatTheServerExpects) {
    RecordingServer server;
    UserProfile& user = *UsersManager::currentUser();
    // Here the ads go with the channel of the build.
    const bool ads = std::exchange(PlatformChannelSDKManager::isNeedAD, true);
    // Read before the cases run, because a report of several currencies takes the balances from
    // the profile and not from its arguments.
    const int64_t soft = user.GetCurrency(Currency::SOFT);
    const int64_t golden = user.GetCurrency(Currency::GOLDEN_FRAGMENTS);
    // The cases run in this order and leave their settings behind. The second switches the ads
    // off, which removes the restore parameter. The consent case makes the player a child, so the
    // case that expects isChildren=false has to come before it.
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { server.GetPendingTransactions({}); }, "/api/ptransaction/getAll restore=removeAds "},
        {[&] {
             PlatformChannelSDKManager::isNeedAD = false;
             server.GetPendingTransactions({});
         },
         "/api/ptransaction/getAll  "},
        {[&] { server.GVEvents_GetMyEventOfType(3, {}); }, "/api/levent/getMyEvents isChildren=false "},
        {[&] {
             GDPRManager& consent = *GDPRManager::SharedInstance();
             consent.SetDataFromLocal("US", 13, false, false);
             consent.SetUserAge(12);
             ASSERT_TRUE(consent.IsAgeRestrictionEnabled());
             server.GVLiveData_GetMyLeagues({});
         },
         "/api/levent/getMyEvents isChildren=true "},
        {[&] { server.CurrencySpent("sc", 500, 20, "shop"); },
         R"(currencyfluctuation  {"currency":"sc","amount":-20,"type":"free","action":"shop","balance":500})"},
        {[&] { server.CurrencyEarned("hc", 7, 2, "shop", true); },
         R"(currencyfluctuation  {"currency":"hc","amount":2,"type":"paid","action":"shop","balance":7})"},
        {[&] {
             // The currency with an amount of 0 is left out, so three entries become two actions,
             // still within one command.
             server.CurrenciesEarned({{Currency::SOFT, 1}, {Currency::HARD, 0}, {Currency::GOLDEN_FRAGMENTS, 4}}, "run",
                                     false);
         },
         fmt::format(R"(currencyfluctuation  {{"actions":[{{"currency":"sc","amount":1,"type":"free","action":"run",)"
                     R"("balance":{}}},{{"currency":"gf","amount":4,"type":"free","action":"run","balance":{}}}]}})",
                     soft, golden)},
        {[&] { server.GlobalEvent_RegisterScore(12, 340, {}); }, "/api/gevent/addProgress eventId=12&progress=340 "},
    };
    for (const auto& [call, expected] : cases) {
        call();
        const std::vector<ServerCommand> sent = server.TakeSent();
        ASSERT_EQ(sent.size(), 1u) << expected;
        EXPECT_EQ(Written(sent[0]), expected);
    }

    // Amounts of zero and below are left out. When that leaves no action, no command is queued at
    // all, rather than one with an empty list.
    server.CurrenciesEarned({{Currency::SOFT, 0}, {Currency::HARD, -3}}, "run", false);
    EXPECT_TRUE(server.TakeSent().empty());
    server.GlobalEvent_RegisterScore(12, 340, {});
    const ServerCommand score = server.TakeSent().at(0);
    // The score travels twice, as a URL parameter and as this header, and both have to carry the
    // same number.
    EXPECT_EQ(score.headers.Find("progress") ? *score.headers.Find("progress") : "", "340");
    EXPECT_EQ(score.headers.Find("platform") ? *score.headers.Find("platform") : "", "Android");
    // This command is answered with a bare word such as "success", so its reply must not be held
    // to be JSON.
    EXPECT_FALSE(score.repliesJson);
    PlatformChannelSDKManager::isNeedAD = ads;
}

TEST_F(GameServer, ASaveGoesToTheCloudAndIsThereAfterARestart) {
    // The character outside ASCII makes the round trip prove more: the text compared after the
    // restart must match byte for byte.
    const std::string save = R"({"coins":5,"name":"龙"})";
    // Nothing was uploaded yet, so the answer is a new player's save, with as many members as the
    // default profile.
    EXPECT_EQ(FetchSave().response.json().size(), PersistenceUtils::GetDefaultDataFromProfile().size());
    EXPECT_EQ(Upload(save).failure(), "");
    const std::string uid = Server().GetLatestUID();
    // No log-in was asked for: the first command brought it about, and it took two requests under
    // this address. The upload that followed used the same session.
    EXPECT_EQ(backend().CountRequests("/api/auth/"), 2);

    RestartEngine();
    // The restart has replaced the engine, so the ticking set up by the fixture's constructor is
    // asked for again.
    TickServerClients();
    EXPECT_EQ(Server().GetLatestUID(), uid);
    EXPECT_EQ(FetchSave().response.response, save);
    EXPECT_EQ(backend().CountRequests("/api/auth/a"), 1);

    backend().SetFault({Html, "/persistence/"});
    // A web page in place of a save is reported as a failure, with status 499, and is not handed
    // on as the player's data.
    EXPECT_EQ(FetchSave().failure(), "Status code: 499");
    EXPECT_NE(Upload(save).failure(), "");
}

// A redirection, a client's error or a server's error, at each end of their ranges, is the server's answer: it is told
// at once and not asked again.
TEST_F(GameServer, EachStatusTheServerMayAnswerIsReportedOnce) {
    LogInToServer();
    for (const int status : {301, 307, 400, 417, 500, 505}) {
        // The fault is tied to the save's address, so the session made above is left alone and the
        // log-in is not what fails.
        backend().SetFault({.kind = standin::Backend::Fault::Kind::Status, .only = "/persistence/", .status = status});
        // The counts run on through the loop, so each status is measured from here: exactly one
        // more request means no second try.
        const int asked = backend().CountRequests("/persistence/");
        EXPECT_EQ(FetchSave().failure(), fmt::format("Status code: {}", status));
        EXPECT_EQ(backend().CountRequests("/persistence/"), asked + 1) << status;
    }
    backend().SetFault({});
}

// A reply that the command's own handler never sees still ends the command: a success that did not carry its answer
// is an invalid reply, any other status is told as it came.
TEST_F(GameServer, ACommandThatTheReplyLeftUnansweredFailsAsInvalidForASuccessAndWithItsStatusOtherwise) {
    LogInToServer();
    RunFor(2);  // what the log-in asks
    // A status that only the common error handler takes, which leaves the session as it is.
    backend().SetFault({.kind = Status, .only = "/persistence/", .status = 423});
    const Answer locked = FetchSave();
    EXPECT_EQ(locked.failure(), "Status code: 423");
    ASSERT_TRUE(locked.error);
    EXPECT_EQ(locked.error->code(), ErrorCodes::ClientConnectionError);
    EXPECT_TRUE(Session().IsLogged());

    // A batch answered as a success that holds no answer for the action.
    backend().SetFault({.kind = Status, .only = "/game", .status = 200, .body = "{}", .action = "currencyfluctuation"});
    // The report has its own place in the batch's reply. With "{}" that place is missing, and the
    // command must still end instead of waiting for good.
    const Answer spent = Ask([](auto& done) { Server().CurrencySpent("sc", 500, 20, "shop", done); });
    EXPECT_EQ(spent.failure(), "Invalid response from server");
    ASSERT_TRUE(spent.error);
    EXPECT_EQ(spent.error->code(), ErrorCodes::InvalidResponseError);
    backend().SetFault({});
    // With the fault gone a following command succeeds, so neither of the failed ones has blocked
    // the queue.
    EXPECT_EQ(FetchSave().failure(), "");
}

TEST_F(GameServer, TheServerRefusesAWrongTokenAndAWrongSignature) {
    LogInToServer();
    // Changes the session on the client alone: it still takes itself for logged in, while the
    // server receives a token it did not give out.
    Session().GameSession_OnLogInToServer(1, "forged");
    EXPECT_EQ(FetchSave().failure(), "Status code: 403");
    EXPECT_NE(Ask(std::bind_front(&GameServerManager::GVLeagues_FinishMySeason, &Server())).failure(), "");
    EXPECT_FALSE(Server().IsLoggedIn());
    // The refusals ended the session, so this command first logs in again by itself and then goes
    // out with a proper token.
    EXPECT_EQ(FetchSave().failure(), "");
}

TEST_F(GameServer, AHealthyServerAnswersEveryCommand) {
    LogInToServer();
    for (const auto& [name, command] : AllCommands()) {
        const ErrorPtr error = Ask(command).error;
        // A LogicError counts as an answer: the arguments are made up, and what matters is that no
        // command ends in a connection or reply error. The message is built only when the
        // expectation fails, and then error is set, so ToString is not called on null.
        EXPECT_TRUE(!error || error->code() == ErrorCodes::LogicError) << name << ": " << error->ToString();
    }
    EXPECT_EQ(Ask(std::bind_front(&GameServerManager::GetServerTime, &Server())).response.unixTimestamp,
              DateTime::UtcNow().unixSeconds());
}

TEST_F(GameServer, TwoLoginsShareOneAndAnotherWorksAfterAReset) {
    const Command auth = std::bind_front(&GameServerManager::Auth, &Server());
    // Started but not awaited, so that the second log-in meets the first one still under way. One
    // request then has to answer both callbacks.
    const auto first = Start(auth);
    EXPECT_EQ(Ask(auth).response.json()["uid"].AsString(), Session().GetUID());
    EXPECT_EQ(first->count, 1);
    // Already logged in, the call answers before it returns: the count is 1 with no frame run in
    // between.
    EXPECT_EQ(Start(auth)->count, 1);
    EXPECT_EQ(backend().CountRequests("cmd=login"), 1);

    // Reset throws away what is waiting without calling back. The ping's count must stay 0 even
    // after the new log-in has gone through.
    const auto dropped = Start(std::bind_front(&GameServerManager::Ping, &Server()));
    Server().Reset();
    EXPECT_EQ(LogIn().failure(), "");
    EXPECT_EQ(dropped->count, 0);
}

TEST_F(GameServer, ALoginReplyLogsInOnlyWithATokenAndOnlyOnce) {
    // Hands a made-up reply straight to the handler registered for the log-in command. No request
    // is sent, so the test alone decides when a reply arrives and whether it has a token.
    const auto reply = [](std::string_view token) {
        NetworkManager::SharedInstance()->GetRegisteredCmd(GameSessionManager::GAME_END_POINT,
                                                           GameSessionManager::CMD_LOGIN)(
            fmt::format(R"({{"data": {{"sid": 3, "res": {{"token": "{}"}}}}}})", token), "/game?cmd=login", 200);
    };
    reply("");
    EXPECT_FALSE(Session().IsLogged()) << "no token, no session";
    LogInToServer();
    const std::string token = Session().GetUserToken();
    ASSERT_FALSE(token.empty());
    reply("late");
    EXPECT_EQ(Session().GetUserToken(), token) << "a second reply does not replace the session";
}

TEST_F(GameServer, TheClockReadsTheChinaServersOnceAFrame) {
    CNConnectionManager& china = *CNConnectionManager::SharedInstance();
    RunFor(5);  // until the server has set the clock
    // The clock is set in seconds and read in milliseconds: 1,000 becomes 1,000,000. The first
    // reading fixes the time for the frame, so the 2,000 set next shows after one more frame.
    china.SetClock(1'000);
    EXPECT_EQ(GameServerManager::GetEstimatedServerTimeAsLong(), 1'000'000);
    china.SetClock(2'000);
    EXPECT_EQ(GameServerManager::GetEstimatedServerTime(), DateTime::FromUnixMilliseconds(1'000'000))
        << "a frame has one time";
    RunFrames(1);
    EXPECT_EQ(GameServerManager::GetEstimatedServerTimeAsLong(), 2'000'000);
    EXPECT_EQ(GameServerManager::GetEstimatedServerTime(), DateTime::FromUnixMilliseconds(2'000'000));
}

TEST_F(GameServer, WhatCannotBeAskedFailsAtOnce) {
    // The network is away for the length of one call. It is back before the error is looked at, so
    // the check must have answered at once.
    Device::SetReachability(Reachability::None);
    ErrorPtr unreachable;
    Server().CheckConnection({[&](const ErrorPtr& error) { unreachable = error; }});
    Device::SetReachability(Reachability::LocalArea);
    ASSERT_TRUE(unreachable);
    EXPECT_EQ(unreachable->message(), "InternetReachability NotReachable");
    EXPECT_EQ(unreachable->code(), ErrorCodes::ClientConnectionError);

    std::vector<ErrorPtr> refused;
    // Collects the errors of calls that have nothing to confirm, a none value and an empty list.
    // Both must be turned down before a request is made, which is why their error carries -1
    // instead of a number from the server.
    const ServerCallback note = [&](const ErrorPtr& error, const ServerResponse& response) {
        refused.push_back(error);
        EXPECT_EQ(response.response, "");
    };
    Server().ConfirmPendingTransaction(Json(), note);
    Server().ConfirmPendingTransactions({}, note);
    ASSERT_EQ(refused.size(), 2u);
    for (const ErrorPtr& error : refused) {
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code(), ErrorCodes::LogicError);
        EXPECT_EQ(error->errorCode(), -1);
    }
    EXPECT_EQ(backend().CountRequests("/api/ptransaction/"), 0);

    // The none entry is left out of the list that is written. A code of -1 adds nothing to it,
    // while another code, such as 3, adds a "false" result and that code.
    const std::vector<Json> pending{Json::Object({{"order_id", "1"}}), Json()};
    EXPECT_EQ(GameServerManager::GetConfirmPendingTransactionsResponse(pending, -1).response,
              R"({"txs":[{"order_id":"1"}]})");
    EXPECT_EQ(GameServerManager::GetConfirmPendingTransactionsResponse(pending, 3).response,
              R"({"txs":[{"order_id":"1"}],"result":"false","code":3})");
}

// Requests that run side by side or one after another, to the game's own servers and to the China ones, end within
// one budget from the start, however many there are: the title comes at the loading bar plus that budget.
TEST_F(GameServer, WhileTheGameStartsItsRequestsShareOneBudgetAndOnceItIsSpentFailAtOnce) {
    NetworkManager& network = *NetworkManager::SharedInstance();
    CNConnectionManager& china = *CNConnectionManager::SharedInstance();
    const double budget = NetworkManager::START_UP_EXCHANGE_SECONDS;
    // Ends are noticed frame by frame, so the times may be off by two frames at thirty a second.
    constexpr double FRAMES = 2.0 / 30;
    // With no reply at all, a request can end only by its time limit, which is what is measured
    // here.
    Http::SetSilent(true);
    std::map<std::string, double> endedAt;
    // Makes a callback that notes when the named request ended. emplace keeps the first time, so a
    // second call could not move it.
    const auto ends = [&](std::string name) {
        return [&endedAt, name](const Json&, const Json& reply) {
            EXPECT_TRUE(reply.isNone()) << name;
            endedAt.emplace(name, Time::Real());
        };
    };
    const auto awaitEnd = [&](const std::string& name) {
        EXPECT_TRUE(RunUntil([&] { return endedAt.contains(name); }, 30 * 20)) << name;
        return endedAt[name];
    };
    const double start = Time::Real();
    network.SetStartingUp(true);
    // A request that would like 60 seconds gets no more than the budget while the game starts.
    EXPECT_DOUBLE_EQ(network.ExchangeLimit(60), budget);

    const auto ping = Start(std::bind_front(&GameServerManager::Ping, &Server()));
    china.SendPayChannelHttpRequest(CNProtocol::GETALLBOUNDDEVICES, "ch", ends("first"), {"a"});
    RunFor(budget / 2);
    // Half the budget has gone, so half is left. The request sent next must end at start + budget.
    // With a full limit of its own it would end half a budget later.
    EXPECT_NEAR(network.ExchangeLimit(60), budget / 2, FRAMES);
    china.SendPayChannelHttpRequest(CNProtocol::CLOUDSAVEFETCH, "ch", ends("sent halfway"), {"a"});
    EXPECT_NEAR(awaitEnd("first"), start + budget, FRAMES);
    EXPECT_NEAR(awaitEnd("sent halfway"), start + budget, FRAMES) << "only what was left of the budget";
    ASSERT_TRUE(RunUntil([&] { return ping->count > 0; }, 30 * 20));
    EXPECT_NEAR(Time::Real(), start + budget, FRAMES) << "not tried again once the budget is spent";
    EXPECT_NE(ping->failure(), "");

    // Spent, a request goes nowhere and fails at once, as one that had no answer in time does.
    EXPECT_TRUE(network.IsStartUpBudgetSpent());
    // The server answers again from here on. What fails below therefore fails because the budget
    // is spent, not because of silence.
    Http::SetSilent(false);
    const int sent = backend().CountRequests("/pay/");
    const double late = Time::Real();
    china.SendPayChannelHttpRequest(CNProtocol::RESTRICTCHECK, "ch", ends("late"), {"a"});
    EXPECT_LE(awaitEnd("late") - late, FRAMES);
    // The count of payment requests has not moved: the late one failed without reaching the
    // backend.
    EXPECT_EQ(backend().CountRequests("/pay/"), sent);
    const auto latePing = Start(std::bind_front(&GameServerManager::Ping, &Server()));
    ASSERT_TRUE(RunUntil([&] { return latePing->count > 0; }, 30 * 20));
    EXPECT_NE(latePing->failure(), "");
    EXPECT_LE(Time::Real() - late, 2 * FRAMES);

    // Once the game has started, and in each start after it, requests have their own time again.
    network.SetStartingUp(false);
    EXPECT_EQ(network.ExchangeLimit(60), 60);
    network.SetStartingUp(true);
    EXPECT_DOUBLE_EQ(network.ExchangeLimit(60), budget);
    Http::SetSilent(true);
    const double again = Time::Real();
    china.SendPayChannelHttpRequest(CNProtocol::RESTRICTCHECK, "ch", ends("next start"), {"b"});
    EXPECT_NEAR(awaitEnd("next start"), again + budget, FRAMES);
    Http::SetSilent(false);
    network.SetStartingUp(false);
}

TEST_F(GameServer, AnErrorReplyThatIsNotJsonLeavesTheSessionAsItStands) {
    LogInToServer();
    // Sends one action at once and then gives the reply three seconds to come back and be acted
    // on, so that the session can be looked at afterwards.
    const auto batch = [this] {
        Session().SendGamePlayActionInJSON("probe", Json::Object(), true);
        RunFor(3);
    };
    // A page from something in between, under a ban's status or a server error's, is not the server speaking.
    for (const int status : {403, 500}) {
        backend().SetFault({.kind = standin::Backend::Fault::Kind::Status,
                            .only = "/game",
                            .status = status,
                            .body = "<html>Sign in to this network</html>"});
        batch();
        EXPECT_TRUE(Session().IsLogged()) << status;
    }
    // The server's own ban is heard.
    backend().SetFault({.kind = standin::Backend::Fault::Kind::Status,
                        .only = "/game",
                        .status = 403,
                        .body = R"({"error": {"error_data": {"bannedFor": 1000}}})"});
    batch();
    EXPECT_FALSE(Session().IsLogged());
    backend().SetFault({});
}

TEST_F(GameServer, AnActionCommandWaitsForTheBatchThatCarriesItNotForOneAlreadyUnderWay) {
    LogInToServer();
    RunFor(2);  // what the log-in asks
    const int before = backend().CountRequests("actionList");
    // Holds the first batch for five seconds, long enough for the currency report to be made while
    // that batch is still travelling.
    backend().SetFault({.kind = Slow, .only = "/gorvland/game", .seconds = 5});
    Session().SendGamePlayAction("test/count", {}, true);
    RunFrames(3);  // that batch is under way
    const std::shared_ptr<Answer> spent =
        Start([](auto& done) { Server().CurrencySpent("sc", 500, 20, "shop", done); });
    // The first batch's reply has no entry for the report. Taken for the report's own, it would
    // end the command as an invalid response, so success here needs the second batch.
    EXPECT_EQ(Await(spent).failure(), "");
    EXPECT_EQ(backend().CountRequests("actionList"), before + 2);
    backend().SetFault({});
}

TEST_F(GameServer, ACurrencyReportWhileLoggedOutFailsAndHoldsNothingUp) {
    // Unlike the request for the save, a currency report does not log in by itself. Without a
    // session it fails with 401 and must leave nothing in the queue that would hold up the
    // commands below.
    EXPECT_EQ(Ask([](auto& done) { Server().CurrencySpent("sc", 500, 20, "shop", done); }).failure(),
              "Status code: 401");
    Device::SetReachability(Reachability::None);
    EXPECT_EQ(FetchSave().failure(), "Server down");
    Device::SetReachability(Reachability::LocalArea);
    EXPECT_EQ(FetchSave().failure(), "");
}

TEST_F(GameServer, ActionsTravelInTimedBatchesAndCountOnce) {
    // Counts and failure statuses go into one list in the order they are told, so a refused action
    // can be seen between its neighbours.
    struct Results : GameSessionListener {
        void onGamePlayActionProcessed(const std::string&, const Json& reply) override {
            heard.push_back(reply["count"].AsInt());
        }
        void onGamePlayActionFailed(const std::string&, int status) override { heard.push_back(status); }
        std::vector<int> heard;
    } results;
    LogInToServer();
    Session().SetListener(&results);

    // The last of these comes after the seven seconds in which an action can put the batch off.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(backend().CountRequests("actionList"), 0);
        Session().SendGamePlayAction(i == 1 ? "test/refuse" : "test/count", {}, false);
        RunFor(i < 5 ? 1.5 : 0.8);
    }
    // The second action is refused with 612 and does not touch the counter, so the other five
    // count from 1 to 5 without a gap.
    EXPECT_THAT(std::exchange(results.heard, {}), ElementsAre(1, 612, 2, 3, 4, 5));

    // The exchange breaks and the batch is sent again. With the one before, that makes three
    // requests, yet the counter answers 6 and not 7: a batch that arrives again is not counted
    // again.
    backend().SetFault({CutOff});
    Session().SendGamePlayAction("test/count", {}, true);
    RunFor(0.5);
    backend().SetFault({});
    RunFor(1);
    EXPECT_EQ(backend().CountRequests("actionList"), 3);
    EXPECT_THAT(results.heard, ElementsAre(6));
}

/// What the session tells its listener, by a word for each call.
struct SessionEvents : GameSessionListener {
    void onLogInFailed() override { heard.insert("login failed"); }
    void onLogOutFromServer() override { heard.insert("logged out"); }
    void onNewAppVersionNeeded() override { heard.insert("new version"); }
    void onCountryBlacklisted() override { heard.insert("country blacklisted"); }
    void onUserBlackListed() override { heard.insert("user blacklisted"); }
    void onUserBanned(int64_t milliseconds) override { heard.insert(fmt::format("banned {}", milliseconds)); }
    void onShowMaintenanceMode() override { heard.insert("maintenance"); }
    void onShowSessionLoginError() override { heard.insert("login error"); }
    void onSessionExpired() override { heard.insert("expired"); }
    void onShowAccountsConflict() override { heard.insert("conflict"); }
    void onShowLostConnection() override { heard.insert("lost connection"); }
    // A set, so the checks compare which calls came, whatever their order.
    std::set<std::string> heard;
};

struct ErrorStatus {
    std::string name;
    /// What meets it: "cmd=actionList" a batch of actions, "cmd=login" the login command, "/api/auth/" the
    /// authentication before it.
    std::string only;
    int status = 0;
    std::string body;
    // The complete set of expected calls: an empty one means that the listener must hear nothing.
    std::set<std::string> heard;
};

class ServerErrors : public GameServer, public testing::WithParamInterface<ErrorStatus> {};

TEST_P(ServerErrors, EachStatusReachesTheListenerOnce) {
    Server();
    // A wrong version then reaches the session's own handler rather than passing as a success.
    ServerConfig config = ServerManager::SharedInstance()->GetServerConfig();
    config.m_bIsNewVersionRestrictive = true;
    ServerManager::SharedInstance()->Initialise(config);
    SessionEvents events;
    // A batch needs a session to travel in. The other cases meet their fault during the log-in
    // itself, so they must start without one.
    const bool batch = GetParam().only == "cmd=actionList";
    if (batch) LogInToServer();
    // Set after the log-in, so that what the log-in may tell its listener does not mix with the
    // status under test.
    Session().SetListener(&events);

    backend().SetFault({.kind = Status, .only = GetParam().only, .status = GetParam().status, .body = GetParam().body});
    if (batch) {
        Session().SendGamePlayAction("test/count", {}, true);
    } else {
        Start(std::bind_front(&GameServerManager::Auth, &Server()));
    }
    // Waits until the request has reached the backend. The second that follows leaves time for its
    // reply to be handled and passed on.
    ASSERT_TRUE(RunUntil([&] { return backend().CountRequests(GetParam().only) > 0; }));
    RunFor(1);
    EXPECT_EQ(events.heard, GetParam().heard);
    // The session keeps a pointer to an object on this function's stack and is shared, so the
    // pointer is taken back before the object goes.
    Session().SetListener(nullptr);
}

// 8,589,935,826 needs more than 32 bits. Cut down to 32 it would read 1234, so the ban's length
// must stay 64 bits wide all the way to the listener.
constexpr int64_t LONG_BAN = (int64_t{1} << 33) + 1234;

// What a status means depends on the request that meets it. A 403 for a batch is a ban, with 0
// when no time is given. For the authentication the body's response_code decides: 1337 is the
// user, 1338 the country, and another number such as 7 just logs out. A 423 is an account conflict
// for a batch but is not told at all during the authentication.
INSTANTIATE_TEST_SUITE_P(Statuses, ServerErrors,
                         testing::ValuesIn(std::vector<ErrorStatus>{
                             {"Ban",
                              "cmd=actionList",
                              403,
                              fmt::format(R"({{"error": {{"error_data": {{"bannedFor": {}}}}}}})", LONG_BAN),
                              {fmt::format("banned {}", LONG_BAN)}},
                             {"BanForNoTime", "cmd=actionList", 403, R"({"error": {"error_data": {}}})", {"banned 0"}},
                             {"AccountsConflict", "cmd=actionList", 423, "", {"conflict"}},
                             {"ExpiredBatch", "cmd=actionList", 440, "", {"expired"}},
                             {"ExpiredLogin", "cmd=login", 440, "", {"expired"}},
                             {"ExpiredAuthentication", "/api/auth/", 440, "", {"expired"}},
                             {"Maintenance", "cmd=actionList", 503, "", {"maintenance"}},
                             {"SessionLoginError", "cmd=actionList", 424, "", {"login error"}},
                             {"WrongVersion", "cmd=actionList", 426, "", {"new version"}},
                             {"ServerError", "cmd=actionList", 500, "", {"logged out"}},
                             {"SessionLocked", "/api/auth/", 423, "", {}},
                             {"UserBlacklisted",
                              "/api/auth/",
                              403,
                              R"({"error": {"response_code": 1337}})",
                              {"user blacklisted", "logged out"}},
                             {"CountryBlacklisted",
                              "/api/auth/",
                              403,
                              R"({"error": {"response_code": 1338}})",
                              {"country blacklisted", "logged out"}},
                             {"Forbidden", "/api/auth/", 403, R"({"error": {"response_code": 7}})", {"logged out"}},
                         }),
                         [](const auto& info) { return info.param.name; });

TEST_F(GameServer, EachStepOfTheAuthenticationThatTheServerRefusesIsAskedOnceMoreAndThenTheLoginFails) {
    LogInToServer();
    ServerManager& server = *ServerManager::SharedInstance();
    // The authentication's two requests, each with the call that starts it on its own, so that a
    // refusal can be set for one without touching the other.
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"/api/auth/a", [&] { server.RequestAuth(); }},
        {"/api/auth/b", [&] { server.Server_SendAuth(Session().GetAnonymousPlatformUserID()); }},
    };
    for (const auto& [address, ask] : steps) {
        SCOPED_TRACE(address);
        SessionEvents events;
        Session().SetListener(&events);
        backend().SetFault({.kind = Status, .only = address, .status = 500});
        // The log-in above has been through this authentication already, so its requests are left
        // out of the count.
        const int before = backend().CountRequests(address);
        ask();
        ASSERT_TRUE(RunUntil([&] { return events.heard.contains("login failed"); }, 30 * 30));
        // Two more seconds after the failure, in which a third try would show. The difference of 2
        // is the first request and one repeat.
        RunFor(2);
        EXPECT_EQ(backend().CountRequests(address) - before, 2);
        backend().SetFault({});
        Session().SetListener(nullptr);
    }
}

TEST_F(GameServer, AnAuthenticationGivenUpLeavesTheQueueFreeForTheNextLogin) {
    LogInToServer();
    SessionEvents events;
    Session().SetListener(&events);
    ServerManager& server = *ServerManager::SharedInstance();
    // A returning player's authentication, which the queue gives up on while nothing listens.
    backend().SetFault({Refused});
    server.Server_SendAuth(Session().GetAnonymousPlatformUserID());
    // With connections refused the queue tries for a while before it gives up, hence a limit of
    // 120 seconds and not the usual 30.
    ASSERT_TRUE(RunUntil([&] { return events.heard.contains("login failed"); }, 30 * 120));
    backend().SetFault({});
    const int before = backend().CountRequests("/api/auth/b");
    server.Server_SendAuth(Session().GetAnonymousPlatformUserID());
    // Five seconds are far fewer than the wait above allows. If the abandoned request still held
    // its place in the queue, this one would not get through in time.
    EXPECT_TRUE(RunUntil([&] { return Session().IsLogged(); }, 30 * 5)) << "the next one goes out at once";
    EXPECT_EQ(backend().CountRequests("/api/auth/b"), before + 1);
    Session().SetListener(nullptr);
}

TEST_F(GameServer, ABatchGivenUpWhileTheServerIsDownWaitsForItAndGoesOnceItIsBack) {
    LogInToServer();
    SessionEvents events;
    Session().SetListener(&events);
    backend().SetFault({Refused});
    Session().SendGamePlayAction("test/count", {}, true);
    ASSERT_TRUE(RunUntil([&] { return events.heard.contains("lost connection"); }, 30 * 120));
    // Losing the connection is not a log-out: the session must stand, or the batch kept for later
    // would have no session to go out in.
    EXPECT_TRUE(Session().IsLogged());
    backend().SetFault({});
    // Counted before the network layer is told that the server is back, as this report is what
    // sets the waiting batch moving.
    const int before = backend().CountRequests("actionList");
    NetworkManager::SharedInstance()->ReportServerDownShouldBeSolved();
    EXPECT_TRUE(RunUntil([&] { return backend().CountRequests("actionList") > before; }, 30 * 30)) << "it was kept";
    // Leaves time for a second copy to show: the kept batch must go out once, not once from the
    // store and once more as a new try.
    RunFor(2);
    EXPECT_EQ(backend().CountRequests("actionList"), before + 1);
    Session().SetListener(nullptr);
}

TEST_F(GameServer, ARequestIsTriedAsOftenAsTheSettingsSayBeforeTheServerCountsAsDown) {
    LogInToServer();
    SessionEvents events;
    Session().SetListener(&events);
    backend().SetFault({Silent});
    const int before = backend().CountRequests("actionList");
    Session().SendGamePlayAction("test/count", {}, true);
    ASSERT_TRUE(RunUntil([&] { return events.heard.contains("lost connection"); }, 30 * 120));
    // The setting counts the first try as well: with a value of 3 the backend sees three requests,
    // not one and three repeats.
    EXPECT_EQ(backend().CountRequests("actionList") - before,
              ServerManager::SharedInstance()->GetServerConfig().m_iNumPacketRetries);
    backend().SetFault({});
    Session().SetListener(nullptr);
}

// A new login while the session stands starts a new one: its batches and their actions are numbered from one again.
TEST_F(GameServer, ALoginOverAStandingSessionNumbersItsBatchesAndActionsAfresh) {
    Server();
    ServerConfig config = ServerManager::SharedInstance()->GetServerConfig();
    // Puts the messages that are sent into the trace, where the numbers are read from below.
    config.m_bUseMessagingTracking = true;
    ServerManager::SharedInstance()->Initialise(config);
    LogInToServer();
    ExceptionManager& reports = *ExceptionManager::SharedInstance();
    // The session, the batch's and its action's numbers, as the batch went out.
    const auto batch = [&] {
        // The trace is emptied first, so the first batch found in it is the one this call sends
        // and not an earlier one.
        reports.CleanMemoryTrace();
        const int before = backend().CountRequests("actionList");
        Session().SendGamePlayAction("test/count", {}, true);
        EXPECT_TRUE(RunUntil([&] { return backend().CountRequests("actionList") > before; }));
        RunFor(1);
        for (const Json& entry : reports.trace().items()) {
            const Json sent = entry["body"]["data"];
            if (entry["type"].text() == "client" && entry["body"]["cmd"].text() == "actionList")
                return std::array{sent["sid"].AsInt(), sent["pid"].AsInt(), sent["args"][0]["aid"].AsInt()};
        }
        // Reached when the trace holds no batch. The zeros match none of the expected numbers, so
        // the comparison fails too.
        ADD_FAILURE() << "no batch went out";
        return std::array{0, 0, 0};
    };
    EXPECT_EQ(batch(), (std::array{1, 1, 1}));
    EXPECT_EQ(batch(), (std::array{1, 2, 2}));
    // No log-out comes before it. The session number goes from 1 to 2, and the batch and action
    // numbers, which had reached 2, start at 1 again. Carried on, they would read 3.
    Session().LogInToServer();
    ASSERT_TRUE(RunUntil([] { return Session().IsLogged(); }));
    EXPECT_EQ(batch(), (std::array{2, 1, 1}));
    EXPECT_EQ(batch(), (std::array{2, 2, 2}));
}

TEST_F(GameServer, PausingTheGameSendsTheQueuedActionsAtOnce) {
    LogInToServer();
    Session().SendGamePlayAction("test/count", {}, false);
    RunFor(1);
    EXPECT_EQ(backend().CountRequests("actionList"), 0);
    Engine::SetPaused(true);
    // The action is now 1.2 seconds old, and the timed batches above still wait at 1.5 seconds.
    // The request can therefore only come from the pause.
    RunFor(0.2);
    EXPECT_EQ(backend().CountRequests("actionList"), 1) << "sent as the game goes to sleep, not a second later";
    Engine::SetPaused(false);
}

TEST_F(GameServer, NoSecretReachesTheLogOrTheTrace) {
    // The listener captures nothing, so the text it gathers has to be static. That also keeps it
    // valid should a message be logged after the test.
    static std::string s_log;
    Log::AddListener([](Log::Level, std::string_view message) { s_log += message; });
    Server();
    ServerConfig config = ServerManager::SharedInstance()->GetServerConfig();
    // Switched on before the log-in, so that the messages which carry the secrets pass through the
    // trace too.
    config.m_bUseMessagingTracking = true;
    ServerManager::SharedInstance()->Initialise(config);

    LogInToServer();
    const std::string token = Session().GetUserToken();
    CNConnectionManager::SharedInstance()->SendPayChannelHttpRequest("restrictcheck", "ch", {}, {"my-account"});
    // The server repeats the token in the body of an error, a way into the log that does not go
    // through the client's own messages.
    backend().SetFault({.kind = Status, .only = "/persistence/", .status = 418, .body = token});
    EXPECT_NE(FetchSave().failure(), "");

    ExceptionManager& reports = *ExceptionManager::SharedInstance();
    const std::string written = s_log + reports.trace().ToString();
    // Shows that the log and the trace did gather something. On an empty text the checks below
    // would pass and prove nothing.
    EXPECT_THAT(written, testing::HasSubstr("retry_UploadPacket_Internal"));
    for (const std::string& secret : {token, config.m_strApplicationParole, ServiceSettings::instance()->m_chinaSecret,
                                      Session().GetAnonymousPlatformUserID(), std::string("my-account")}) {
        EXPECT_THAT(written, testing::Not(testing::HasSubstr(secret)));
    }
    // 200 messages of 10,000 characters come to two million. The trace can stay under its bound
    // only if long messages are cut and old records dropped.
    for (int i = 0; i < 200; ++i) reports.AddMessage(std::string(10'000, 'x'), true);
    EXPECT_LT(reports.trace().ToString().size(), ExceptionManager::MAX_RECORDS * ExceptionManager::MAX_MESSAGE_BYTES);
    // The newest records are kept, as many as the trace holds.
    reports.AddMessage(std::string("last"), true);
    EXPECT_EQ(reports.trace().size(), ExceptionManager::MAX_RECORDS);
    EXPECT_EQ(reports.trace()[ExceptionManager::MAX_RECORDS - 1]["body"]["data"].AsString(), "last");
}

TEST_F(GameServer, TheLauncherCanChooseOtherServersAndAnotherEnvironment) {
    const std::string elsewhere = backend().url() + "/elsewhere/";
    // The path is on the same backend, so the log-in fails there while the count still shows where
    // it was sent.
    const launcher::StandIns chosen({.url = elsewhere, .environment = "dev"});
    EXPECT_NE(LogIn().failure(), "");
    EXPECT_GT(backend().CountRequests("/elsewhere/gorvland/api/auth/a"), 0);
    EXPECT_EQ(ServerManager::SharedInstance()->GetServerConfig().m_eBuildEnvironment,
              KestioConstants::eBuildEnvironments::BUILD_DEV);
    // An unknown name and an empty one are both refused with an exception, rather than quietly
    // taken for some default.
    for (const char* none : {"moon", ""}) EXPECT_THROW(launcher::StandIns::SelectEnvironment(none), std::runtime_error);
}

struct NamedFault {
    std::string name;
    Fault fault;
    /// JSON of a shape that no command expects: the callers, which read a missing member as its default, judge it.
    bool answersJson = false;
};

class FaultyServer : public GameServer, public testing::WithParamInterface<NamedFault> {
protected:
    static void SetFaulty(bool faulty) {
        // Silence is set in Http and the other faults on the backend. Called with false, this
        // lifts both, whichever was set.
        const bool silent = GetParam().fault.kind == Silent;
        Http::SetSilent(faulty && silent);
        backend().SetFault(faulty && !silent ? GetParam().fault : Fault());
    }
};

TEST_P(FaultyServer, EveryCommandCallsBackOnceAndTheGameRecovers) {
    // Nothing signs the replies to plain requests, so those that are tampered with still succeed.
    const bool mustFail = GetParam().fault.kind != WrongSignature && !GetParam().answersJson;
    // The first round starts the commands without a session. The log-in at its end gives the
    // second round one, so both states meet the fault.
    for (const bool loggedIn : {false, true}) {
        SetFaulty(true);
        std::vector<std::pair<std::string, std::shared_ptr<Answer>>> answers;
        // All are started before any is awaited, so they fail side by side and share the queue
        // instead of meeting the fault one at a time.
        for (const auto& [name, command] : AllCommands()) answers.emplace_back(name, Start(command));
        for (const auto& [name, answer] : answers) {
            // A global event's server answers a score with a word, and only "failed" refuses it.
            const bool word = name == "GlobalEvent_RegisterScore" && GetParam().fault.status == 200;
            EXPECT_TRUE(Await(answer).error || !mustFail || word) << name << loggedIn;
        }
        SetFaulty(false);
        // Time for callbacks that come late. The counts are looked at again below, and a command
        // that was answered by the fault and once more after the recovery would show 2.
        RunFor(3);
        EXPECT_EQ(LogIn().failure(), "");
        for (const auto& [name, answer] : answers) EXPECT_EQ(answer->count, 1) << name << loggedIn;
    }

    // One of each way of travelling meets the fault itself, and does not merely fail with those before it.
    for (const auto& [name, command] : AllCommands()) {
        if (name != "GetPersistence" && name != "SetLanguage" && name != "GVLeagues_GetSeason") continue;
        // The fault of the round before may have ended the session, so each of the three commands
        // starts from a new one.
        ASSERT_EQ(LogIn().failure(), "");
        SetFaulty(true);
        const auto answer = Start(command);
        // Most faults demand an error. JSON of the wrong shape may pass for all three commands.
        // With a wrong signature GetPersistence alone may pass, since the replies to the other two
        // are checked.
        EXPECT_TRUE(Await(answer).error || (!mustFail && (GetParam().answersJson || name == "GetPersistence"))) << name;
        SetFaulty(false);
        RunFor(3);
        EXPECT_EQ(answer->count, 1) << name;
    }
}

TEST_P(FaultyServer, NoUnverifiedReplyOfTheChinaServersIsAccepted) {
    static int s_answers = 0;
    SetFaulty(true);
    const auto expectNothing = [](const Json&, const Json& reply) {
        ++s_answers;
        EXPECT_TRUE(reply.isNone()) << reply.ToString();
    };
    CNConnectionManager& china = *CNConnectionManager::SharedInstance();
    // Three ways to ask the China servers. Each must call back, and with a none value, whatever
    // the fault has made of the reply.
    china.SendBaseMessage(CNProtocol::ISHOLIDY, {}, expectNothing);
    china.SendV2HttpRequest(CNProtocol::V2_QUERYALLCARDINFO, expectNothing);
    china.SendPayChannelHttpRequest(CNProtocol::ACCAMOUNT, "ch", expectNothing);
    // These two call back with a result or not at all, so being called in any way is a failure.
    HttpTool::QueryTime([](int64_t) { ADD_FAILURE(); });
    HttpTool::CreatOrder({"ch", "user"}, "gems", [](const std::string&) { ADD_FAILURE(); });
    // Long enough for requests that get no reply to run out of time, so that the three expected
    // callbacks have come when they are counted.
    RunFor(21);
    EXPECT_EQ(s_answers, 3);
    // A failed request may be repeated, but not without end: five at most in these 21 seconds.
    EXPECT_LE(backend().CountRequests("/china/servertime"), 5);
}

// The last three are all answered with status 200. The garbage does not parse, so the commands
// must fail on it. The array and the empty object do parse, which their extra true marks.
INSTANTIATE_TEST_SUITE_P(Faults, FaultyServer,
                         testing::ValuesIn(std::vector<NamedFault>{
                             {"Refused", {Refused}},
                             {"Silent", {Silent}},
                             {"CutOff", {CutOff}},
                             {"Html", {Html}},
                             {"WrongSignature", {WrongSignature}},
                             {"Huge", {Huge}},
                             {"Status500", {.kind = Status, .status = 500}},
                             {"Status423", {.kind = Status, .status = 423}},
                             {"Status424", {.kind = Status, .status = 424}},
                             {"Status440", {.kind = Status, .status = 440}},
                             {"Garbage200", {.kind = Status, .status = 200, .body = "\x1f\x8b\x08 not JSON {"}},
                             {"WrongShape200", {.kind = Status, .status = 200, .body = "[1, \"two\", null]"}, true},
                             {"EmptyObject200", {.kind = Status, .status = 200, .body = "{}"}, true},
                         }),
                         [](const auto& info) { return info.param.name; });

/// Here the threads really run side by side.
class GameServerInRealTime : public GameServer {
protected:
    // Without the simulated clock the frames and the network's threads share real time, so waits
    // here cost real seconds.
    GameServerInRealTime() : GameServer({.simulatedClock = false}) {}

    void RunInRealTime(const std::function<bool()>& until) {
        // The pause of a millisecond lets the other threads work between frames. After twenty
        // seconds the loop ends even if nothing came, and the condition is then checked once more
        // so that a time-out fails the test.
        for (const auto end = Clock::now() + std::chrono::seconds(20); !until() && Clock::now() < end;) {
            RunFrames();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(until());
    }
};

TEST_F(GameServerInRealTime, FramesGoOnWhileTheServerIsSilentAndQuittingDoesNotWaitForIt) {
    // One upload with no fault set: it shows that the threads deliver an answer at all before the
    // silent server is tried.
    const auto upload = Start(std::bind_front(&GameServerManager::SetPersistence, &Server(), "{}"));
    RunInRealTime([&] { return upload->count > 0; });
    EXPECT_EQ(upload->failure(), "");

    backend().SetFault({Silent});
    const Command ping = std::bind_front(&GameServerManager::Ping, &Server());
    const int pings = backend().CountRequests("/ping");
    const auto cancelled = Start(ping);
    // Waits until the ping has arrived, so that it is held open by the server and not still queued
    // when the frames below run.
    RunInRealTime([&] { return backend().CountRequests("/ping") > pings; });
    const auto start = Clock::now();
    RunFrames(100);
    // Ends the open ping within the call: its failure is read on the next line with no frame in
    // between.
    Server().OnConnectionLost();
    EXPECT_EQ(cancelled->failure(), "Server down");

    Start(ping);
    HttpTool::QueryTime({});
    // Makes sure that a request is under way when the engine stops, as stopping an idle one would
    // show nothing.
    RunInRealTime([&] { return backend().CountRequests("/order/") > 0; });
    StopEngine();
    backend().SetFault({Refused});
    // One second covers the hundred frames, the lost connection and the stop of the engine.
    // Waiting for the silent server at any of these points would go past it.
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(1));
}

/// The game in its menu, its save's cloud played by a stand-in.
class Reconnection : public SaveFixture {
protected:
    Reconnection() {
        for (const auto& [key, value] : {std::pair{FeatureSettings::KEY_AUTOMATIC_RELOGIN, "true"},
                                         {FeatureSettings::KEY_AUTOMATIC_RELOGIN_PERIOD, "30"}}) {
            // The old value is read before it is overwritten, because the settings are shared and
            // the destructor puts them back.
            m_kept.emplace_back(key, features().GetValueAsString(key));
            features().SetValueFromString(key, value);
        }
        const auto config = std::make_shared<PersistenceFacadeConfigDebug>(
            PersistenceFacadeConfigDebug::EUserCaseId::Launch_Local_NeverLoggedIn_Cloud_Less);
        facade().setConfig(config);
        facade().Reset();
        local().Load({});
        local().IsLoadedInGame = true;
        m_cloud = config->CloudDriverDebug().get();
        // Enabled after the facade has its cloud driver, so that the syncs which the check starts
        // are the ones counted there.
        Server().Connection_SetIsCheckEnabled(true);
        RunFor(2);  // what the start asks
        // The pings made during the start are taken off later, so that each test counts from 0.
        m_pingsBefore = standin::Backend::current()->CountRequests("/ping");
    }

    ~Reconnection() override {
        for (const auto& [key, value] : m_kept) features().SetValueFromString(key, value);
    }

    static FeatureSettings& features() { return FeatureSettingsManager::Device_CurrentFeatureSettings(); }

    /// The syncs that the cloud saw and the pings that the server saw.
    std::string Seen() const {
        return fmt::format("syncs {}, pings {}", m_cloud->ConnectionTimes,
                           standin::Backend::current()->CountRequests("/ping") - m_pingsBefore);
    }

    std::vector<std::pair<std::string_view, std::string>> m_kept;
    PersistenceCloudDriverDebug* m_cloud = nullptr;
    int m_pingsBefore = 0;
};

TEST_F(Reconnection, APlayerOutOfTheCloudIsSyncedAgainEveryTenSecondsAndAnyOtherPingedAtTheSetPeriod) {
    // Out of the cloud, even a guest.
    PersistencePrefs::Social_WasLoggedInWhenQuit.Set(false);
    PersistencePrefs::Social_PlatformKey.Set("");
    // The checks stand on either side of the ten seconds: nothing at 8, one sync at 11.
    RunFor(8);
    EXPECT_EQ(Seen(), "syncs 0, pings 0");
    RunFor(3);
    EXPECT_EQ(Seen(), "syncs 1, pings 0");
    ASSERT_TRUE(cloud().IsLoggedIn());

    // In the cloud, and signed in to no platform when the game last quit: nothing to sign in to again.
    RunFor(27);
    EXPECT_EQ(Seen(), "syncs 1, pings 0");
    RunFor(4);
    EXPECT_EQ(Seen(), "syncs 1, pings 1");

    // Signed in to one then, and not now.
    PersistencePrefs::Social_WasLoggedInWhenQuit.Set(true);
    RunFor(8);
    EXPECT_EQ(Seen(), "syncs 1, pings 1");
    RunFor(3);
    EXPECT_EQ(Seen(), "syncs 2, pings 1");

    // While a run switches the check off.
    Server().Connection_SetIsCheckEnabled(false);
    // Longer than both periods, so a check still running would have added a sync or a ping.
    RunFor(40);
    EXPECT_EQ(Seen(), "syncs 2, pings 1");
}

TEST_F(Reconnection, WhileASyncOfAnotherRunsThePlayerIsPingedAtTheSetPeriodRatherThanSyncedAgain) {
    PersistencePrefs::Social_WasLoggedInWhenQuit.Set(false);
    PersistencePrefs::Social_PlatformKey.Set("");
    // A sync that waits for the player's choice of account, started by something else than the check.
    m_cloud->IsMergeEnabled = true;
    facade().Sync_FromReconnecting({});
    RunFor(1);
    ASSERT_TRUE(facade().Sync_IsSyncing());
    const std::string before = Seen();
    RunFor(27);
    EXPECT_EQ(Seen(), before);
    RunFor(4);
    // The one sync is the one started here. In 32 seconds the ten-second check would have started
    // more, but while a sync runs it leaves the player to the ping.
    EXPECT_EQ(Seen(), "syncs 1, pings 1");
}

}  // namespace
}  // namespace game
