// What each command of the game server facade sends.

#include "game/analytics/GVTrackingManager.h"
#include "game/app/Globals.h"
#include "game/net/GameServerManager.h"
#include "game/platform/consent/GDPRManager.h"
#include "game/profile/Currency.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/shop/RemoveAdsFeature.h"

namespace game {
namespace {

using enum EPacketEncryption;
using enum ServerEndPoint::Access;
using Reading = ServerCommand::Reading;
using Way = ServerCommand::Way;
using std::to_string;

// The paths of the game server that the facade may ask for, each with its encryption and the
// session it needs. Request looks a path up here through ServerEndPoint::Find before a command is
// queued, so a path used further down without a row in this table throws at the call. Gameplay
// actions are named rather than addressed and do not pass through it. The commands built from it
// go to Commands_EnqueueCommand together with the caller's callback.
constexpr ServerEndPoint END_POINTS[]{
    {"/api/server/ping", E_ENCRYPTION_AES_NONE, Anonymous},
    {"/api/server/time", E_ENCRYPTION_AES_NONE, Anonymous},
    {"/api/persistence/get", E_ENCRYPTION_AES_NONE, LoggedIn},
    {"/api/persistence/set", E_ENCRYPTION_AES_NONE, LoggedIn},
    {"/api/aquality/settings", E_ENCRYPTION_AES_NONE, Anonymous},
    {"/api/quality/upload", E_ENCRYPTION_NONE, LoggedIn},
    {"/api/settings/get", E_ENCRYPTION_AES_NONE, Anonymous},
    {"/api/playtest/a", E_ENCRYPTION_NONE, Open},
    {"/api/playtest/b", E_ENCRYPTION_NONE, Open},
    {"/api/loading/step", E_ENCRYPTION_AES, Open},
    {"/api/ptransaction/getAll", E_ENCRYPTION_AES, LoggedIn},
    {"/api/gevent/customizer", E_ENCRYPTION_NONE, Open},
    {"/api/gevent/get", E_ENCRYPTION_NONE, LoggedIn},
    {"/api/gevent/progress", E_ENCRYPTION_NONE, LoggedIn},
    {"/api/gevent/addProgress", E_ENCRYPTION_NONE, LoggedIn},
    {"/api/gevent/reward", E_ENCRYPTION_NONE, LoggedIn},
    {"/api/gevent/leaderboard", E_ENCRYPTION_NONE, LoggedIn},
    {"/api/levent/getMyEvents", E_ENCRYPTION_NONE, LoggedIn},
    {"/api/levent/getProgress", E_ENCRYPTION_NONE, LoggedIn},
    {"/api/levent/getLeaderboard", E_ENCRYPTION_NONE, LoggedIn},
    {"/api/levent/finish", E_ENCRYPTION_NONE, LoggedIn},
    {"/api/leagues/get", E_ENCRYPTION_NONE, LoggedIn},
    {"/api/leagues/getAll", E_ENCRYPTION_NONE, LoggedIn},
    {"/api/leagues/getLeaderboard", E_ENCRYPTION_NONE, LoggedIn},
    {"/api/referral/getInfo", E_ENCRYPTION_AES, LoggedIn},
    {"/api/referral/reclaimAll", E_ENCRYPTION_AES, LoggedIn},
    {"/api/referral/markReferral", E_ENCRYPTION_AES, LoggedIn},
    {"/api/referral/fakeMarkReferral", E_ENCRYPTION_AES, LoggedIn},
    {"/api/referral/fakeReferrals", E_ENCRYPTION_AES, LoggedIn},
    {"/api/cluster/set", E_ENCRYPTION_AES, Open},
};

// Builds a command for a path of the table. Just LoggedIn turns into needsLogin; Anonymous and
// Open both leave it false. "/api/leagues/getAll" thus needs a login and "/api/server/time" does
// not.
ServerCommand Request(std::string_view path, UrlParams parameters = {}, std::string body = {}) {
    // The path is copied into an owned string, as the command may outlive the view. Designated
    // initializers have to follow the order of the fields in ServerCommand.
    return {.target = std::string(path),
            .needsLogin = ServerEndPoint::Find(path).access == LoggedIn,
            .parameters = std::move(parameters),
            .body = std::move(body)};
}

// A request without parameters or body whose reply is turned into more than text; the reading says
// which fields of the response are to be filled.
ServerCommand Fetch(std::string_view path, Reading reading) {
    ServerCommand command = Request(path);
    command.reading = reading;
    return command;
}

// The event id travels as a URL parameter in text form: event 7 gives eventId=7.
ServerCommand EventRequest(std::string_view path, int eventId) {
    return Request(path, {{"eventId", to_string(eventId)}});
}

// The name is not checked against END_POINTS, so a misspelt action does not throw here as a
// misspelt path does. The login is required whichever way the action is sent.
ServerCommand Action(std::string name, Json arguments = {}, Way way = Way::Action) {
    return {.way = way, .target = std::move(name), .needsLogin = true, .arguments = std::move(arguments)};
}

/// The server takes these actions' numbers as text.
ServerCommand EventAction(std::string name, int eventId, std::initializer_list<Json::Member> more = {}) {
    // The id comes first and the further members are added to it. Event 7 with a progress of 20
    // becomes {"eventId": "7", "progress": "20"}; callers convert their numbers with to_string
    // before passing them.
    Json arguments = Json::Object({{"eventId", to_string(eventId)}});
    for (const auto& [key, value] : more) arguments.Set(key, value);
    return Action(std::move(name), arguments);
}

// Works on its own copy of the parameters, so a caller that passes a named map keeps it without
// the version and the platform. GlobalEvent_RegisterScore relies on this.
UrlParams WithClientFacts(UrlParams parameters) {
    parameters["version"] = Globals::GetApplicationVersion();
    parameters["platform"] = "Android";
    return parameters;
}

// Capitalised, unlike the lower-case "true" and "false" that some of the event commands write out
// themselves. Using this helper there would change the text that is sent.
const char* Flag(bool value) {
    return value ? "True" : "False";
}

// One change of a currency. The sign of the amount tells earning from spending, and the amounts
// stay JSON numbers here, unlike those of the event actions.
Json Fluctuation(std::string_view currency, int64_t amount, bool paid, std::string_view group, int64_t balance) {
    return Json::Object({{"currency", currency},
                         {"amount", amount},
                         {"type", paid ? "paid" : "free"},
                         {"action", group},
                         {"balance", balance}});
}

// Built without Action because needsLogin stays false for these. The arguments are either one
// fluctuation or an object whose "actions" member lists several.
ServerCommand FluctuationAction(Json arguments) {
    return {.way = Way::Action, .target = "currencyfluctuation", .arguments = std::move(arguments)};
}

// The views point to literals and stay valid for good. Currencies without a case of their own
// yield an empty view, so a new one that is to be reported by name needs its case here.
std::string_view ServerCodeOf(Currency currency) {
    switch (currency) {
        case Currency::SOFT: return "sc";
        case Currency::HARD: return "hc";
        case Currency::GOLDEN_FRAGMENTS: return "gf";
        default: return {};
    }
}

}  // namespace

// A view of a constant table: it may be kept, and its order is that of the rows above.
std::span<const ServerEndPoint> ServerEndPoint::All() {
    return END_POINTS;
}

// A linear search for the exact text, so a trailing slash or another letter case is already a
// different path. The reference points into the constant table and may be kept.
const ServerEndPoint& ServerEndPoint::Find(std::string_view path) {
    const auto found = std::ranges::find(END_POINTS, path, &ServerEndPoint::path);
    if (found == std::end(END_POINTS)) throw std::logic_error(fmt::format("{} is no path of the game server", path));
    return *found;
}

// The one command here that passes a priority on to the queue; the others leave it at the queue's
// default.
void GameServerManager::InternalPing(ServerCallback callback, bool highPriority) {
    Commands_EnqueueCommand(Request("/api/server/ping"), callback, highPriority);
}

// The Time reading is what asks for the timestamp in the response; a plain Request would hand on
// just the text.
void GameServerManager::GetServerTime(ServerCallback callback) {
    Commands_EnqueueCommand(Fetch("/api/server/time", Reading::Time), callback);
}

void GameServerManager::GetPersistence(ServerCallback callback) {
    Commands_EnqueueCommand(Fetch("/api/persistence/get", Reading::Persistence), callback);
}

// The save is the request's body as it was given; the empty braces stand for the URL parameters,
// which it has none of.
void GameServerManager::SetPersistence(std::string persistence, ServerCallback callback) {
    Commands_EnqueueCommand(Request("/api/persistence/set", {}, std::move(persistence)), callback);
}

// Nothing is sent and the flag is ignored. The command still goes through the queue, so the
// callback is served in the same way as that of a real request, and the Time reading gives the
// answer its timestamp.
void GameServerManager::UpdateSaveVersion(bool, ServerCallback callback) {
    Commands_EnqueueCommand({.way = Way::Local, .reading = Reading::Time}, callback);
}

// Asked for anonymously, so it works before a login, whereas SetQualitySettings below needs one.
void GameServerManager::GetQualitySettings(ServerCallback callback) {
    Commands_EnqueueCommand(Fetch("/api/aquality/settings", Reading::QualitySettings), callback);
}

void GameServerManager::SetQualitySettings(std::string qualitySettings, ServerCallback callback) {
    Commands_EnqueueCommand(Request("/api/quality/upload", {}, std::move(qualitySettings)), callback);
}

void GameServerManager::GetGameSettings(ServerCallback callback) {
    Commands_EnqueueCommand(Request("/api/settings/get"), callback);
}

void GameServerManager::SendPlayTest(bool silent, std::string playTestUserId, std::string trackingData,
                                     ServerCallback callback) {
    // A silent report goes to the first path and any other to the second; the user id and the
    // tracking data are the same for both.
    const std::string_view path = silent ? "/api/playtest/a" : "/api/playtest/b";
    Commands_EnqueueCommand(Request(path, {{"uid", std::move(playTestUserId)}}, std::move(trackingData)), callback);
}

void GameServerManager::SendTrackLoading(std::string_view step, int deltaTime, bool isFirstTime, int sessionsCount,
                                         ServerCallback callback) {
    // The numbers are sent as text. The step takes at least 1, so a deltaTime of 0 or -5 is
    // reported as "1" and 250 as "250".
    const Json body = Json::Object({{"step", step},
                                    {"delta", to_string(std::max(1, deltaTime))},
                                    {"appLaunches", to_string(sessionsCount)},
                                    {"freshInstall", Flag(isFirstTime)}});
    Commands_EnqueueCommand(Request("/api/loading/step", {}, body.ToString()), callback);
}

void GameServerManager::SetLanguage(std::string_view serverCode, ServerCallback callback) {
    // Waits for the session's next batch instead of being sent at once, so the server may go on
    // using the former language for a while.
    Commands_EnqueueCommand(Action("language", Json::Object({{"language", serverCode}}), Way::BatchedAction), callback);
}

void GameServerManager::Clustering_SetClusterId(std::string clusterId, ServerCallback callback) {
    Commands_EnqueueCommand(Request("/api/cluster/set", WithClientFacts({{"clusterId", clusterId}})), callback);
}

// Transactions and currencies

void GameServerManager::GetPendingTransactions(ServerCallback callback) {
    UrlParams parameters;
    // The restore is asked for just while the feature is inactive; once it is active the request
    // has no parameters. A current user has to exist before this is called.
    if (!UsersManager::currentUser()->removeAds()->IsActive()) parameters["restore"] = "removeAds";
    Commands_EnqueueCommand(Request("/api/ptransaction/getAll", parameters), callback);
}

void GameServerManager::DoConfirmPendingTransactions(const std::vector<Json>& transactions, ServerCallback callback) {
    // Batched like the language, so the confirmation leaves with the session's next batch and not
    // at once.
    Commands_EnqueueCommand(Action("transaction", GetPendingTransactionsJSON(transactions), Way::BatchedAction),
                            callback);
}

void GameServerManager::CurrencySpent(std::string_view currency, int64_t balance, int64_t amount,
                                      std::string_view group, ServerCallback callback) {
    // Callers give the amount spent as a positive number and it is negated here: spending 50 with
    // a balance of 150 is reported as amount -50, balance 150, type "free". A negative argument
    // would read as earnings.
    Commands_EnqueueCommand(FluctuationAction(Fluctuation(currency, -amount, false, group, balance)), callback);
}

void GameServerManager::CurrencyEarned(std::string_view currency, int64_t balance, int64_t amount,
                                       std::string_view group, bool paid, ServerCallback callback) {
    // The amount keeps its sign and the balance is passed on as the caller gave it, with no check
    // that the two agree.
    Commands_EnqueueCommand(FluctuationAction(Fluctuation(currency, amount, paid, group, balance)), callback);
}

void GameServerManager::CurrenciesEarned(const std::vector<std::pair<Currency, int64_t>>& currencies,
                                         std::string_view economyGroup, bool paid, ServerCallback callback) {
    Json actions = Json::Array();
    for (const auto& [currency, amount] : currencies) {
        // Amounts of zero or less are left out: 100 soft and 0 hard currency make a list with the
        // soft entry alone.
        if (amount < 1) continue;
        // Read from the profile at this moment, so a reward that has not been credited yet is
        // missing from the reported balance.
        const int64_t balance = UsersManager::currentUser()->GetCurrency(currency);
        actions.Add(Fluctuation(ServerCodeOf(currency), amount, paid, economyGroup, balance));
    }
    // All changes travel in a single command. With none left no command is queued and the callback
    // is not called, so a caller must not wait for it after passing an empty list or one of zeros.
    if (!actions.empty()) Commands_EnqueueCommand(FluctuationAction(Json::Object({{"actions", actions}})), callback);
}

// Global events

void GameServerManager::GlobalEvent_TMPCustomizer(ServerCallback callback) {
    Commands_EnqueueCommand(Request("/api/gevent/customizer"), callback);
}

void GameServerManager::GlobalEvent_GetEvent(int eventId, ServerCallback callback) {
    Commands_EnqueueCommand(EventRequest("/api/gevent/get", eventId), callback);
}

void GameServerManager::GlobalEvent_GetState(int eventId, ServerCallback callback) {
    Commands_EnqueueCommand(EventRequest("/api/gevent/progress", eventId), callback);
}

void GameServerManager::GlobalEvent_RegisterScore(int eventId, int score, ServerCallback callback) {
    ServerCommand command = EventRequest("/api/gevent/addProgress", eventId);
    // The score has to be in the parameters before the headers are made from them on the next
    // line, or the headers would lack it.
    command.parameters["progress"] = to_string(score);
    // The headers repeat the parameters and add the client's facts. For event 7 and score 20 both
    // hold eventId=7 and progress=20, but the version and platform are in the headers alone.
    command.headers = WithClientFacts(command.parameters);
    // The reply may be a bare word; left at true, such an answer would count as a failure.
    command.repliesJson = false;
    Commands_EnqueueCommand(std::move(command), callback);
}

void GameServerManager::GlobalEvent_GetRewards(int eventId, ServerCallback callback) {
    Commands_EnqueueCommand(EventRequest("/api/gevent/reward", eventId), callback);
}

void GameServerManager::GlobalEvent_GetLeaderboard(int eventId, ServerCallback callback) {
    Commands_EnqueueCommand(EventRequest("/api/gevent/leaderboard", eventId), callback);
}

// Live events

void GameServerManager::GVEvents_GetMyLiveData(ServerCallback callback) {
    // Written out in lower case here rather than through Flag, which would send "True" or "False".
    const bool child = GDPRManager::SharedInstance()->IsAgeRestrictionEnabled();
    Commands_EnqueueCommand(Request("/api/levent/getMyEvents", {{"isChildren", child ? "true" : "false"}}), callback);
}

void GameServerManager::GVEvents_GetDefinition(int eventId, ServerCallback callback) {
    // An action, while the progress and the leaderboard of the same event are requests to paths.
    // Renaming it therefore does not involve END_POINTS.
    Commands_EnqueueCommand(EventAction("events/get", eventId), callback);
}

void GameServerManager::GVEvents_GetMyProgess(int eventId, ServerCallback callback) {
    Commands_EnqueueCommand(EventRequest("/api/levent/getProgress", eventId), callback);
}

void GameServerManager::GVEvents_GetLeaderboard(int eventId, ServerCallback callback) {
    Commands_EnqueueCommand(EventRequest("/api/levent/getLeaderboard", eventId), callback);
}

void GameServerManager::GVEvents_FinishMyEvent(int eventId, ServerCallback callback) {
    Commands_EnqueueCommand(EventRequest("/api/levent/finish", eventId), callback);
}

void GameServerManager::GVEvents_Quest_AddProgress(int eventId, int score, ServerCallback callback) {
    Commands_EnqueueCommand(EventAction("quests/progress/add", eventId, {{"progress", to_string(score)}}), callback);
}

void GameServerManager::GVEvents_Quest_GetMyReward(int eventId, ServerCallback callback) {
    Commands_EnqueueCommand(EventAction("quests/rewards/get", eventId), callback);
}

void GameServerManager::GVEvents_Tournament_EnterEvent(int eventId, std::string_view type, int64_t amount,
                                                       int matchmakingValue, ServerCallback callback) {
    // The matchmaking value is sent under the key "elo"; like the amount it is converted to text,
    // while the type is text already.
    Commands_EnqueueCommand(
        EventAction("tournaments/register", eventId,
                    {{"amount", to_string(amount)}, {"elo", to_string(matchmakingValue)}, {"type", type}}),
        callback);
}

void GameServerManager::GVEvents_Tournament_SetScore(int eventId, int score, const Json& build,
                                                     ServerCallback callback) {
    // The build is flattened to a string of JSON, whereas GVLeagues_SetScore nests it as an
    // object. The leaderboard is always requested along with the score.
    Commands_EnqueueCommand(
        EventAction("tournaments/score/set", eventId,
                    {{"score", to_string(score)}, {"build", build.ToString()}, {"fetchLeaderboard", "true"}}),
        callback);
}

void GameServerManager::GVEvents_Tournament_GetRefund(int eventId, ServerCallback callback) {
    Commands_EnqueueCommand(EventAction("tournaments/refund", eventId), callback);
}

void GameServerManager::GVEvents_Tournament_GetMyReward(int eventId, ServerCallback callback) {
    Commands_EnqueueCommand(EventAction("tournaments/rewards/get", eventId), callback);
}

// Leagues

void GameServerManager::GVLeagues_GetSeason(bool fetchLeaderboard, ServerCallback callback) {
    const Json arguments = Json::Object({{"fetchLeaderboard", Flag(fetchLeaderboard)}});
    Commands_EnqueueCommand(Action("leagues/season/get", arguments), callback);
}

void GameServerManager::GVLeagues_GetLeague(std::string sku, ServerCallback callback) {
    Commands_EnqueueCommand(Request("/api/leagues/get", WithClientFacts({{"sku", sku}})), callback);
}

void GameServerManager::GVLeagues_GetAllLeagues(ServerCallback callback) {
    Commands_EnqueueCommand(Request("/api/leagues/getAll"), callback);
}

void GameServerManager::GVLeagues_GetLeaderboard(ServerCallback callback) {
    Commands_EnqueueCommand(Request("/api/leagues/getLeaderboard"), callback);
}

void GameServerManager::GVLeagues_SetScore(int64_t score, const Json& build, bool fetchLeaderboard,
                                           ServerCallback callback) {
    // The score is text and the flag is "True" or "False", but the build goes in as nested JSON,
    // not as a string.
    const Json arguments = Json::Object(
        {{"score", to_string(score)}, {"build", build.Clone()}, {"fetchLeaderboard", Flag(fetchLeaderboard)}});
    Commands_EnqueueCommand(Action("leagues/score/set", arguments), callback);
}

void GameServerManager::GVLeagues_GetMyRewards(ServerCallback callback) {
    Commands_EnqueueCommand(Action("leagues/rewards/get"), callback);
}

void GameServerManager::GVLeagues_FinishMySeason(ServerCallback callback) {
    Commands_EnqueueCommand(Action("leagues/finish"), callback);
}

// Referrals

void GameServerManager::Referral_GetInfo(std::string milestonesPathSku, ServerCallback callback) {
    const UrlParams parameters = WithClientFacts({{"milestonesPathSku", milestonesPathSku}});
    Commands_EnqueueCommand(Request("/api/referral/getInfo", parameters), callback);
}

void GameServerManager::Referral_ReclaimAll(std::string milestonesPathSku, ServerCallback callback) {
    const UrlParams parameters = WithClientFacts({{"milestonesPathSku", milestonesPathSku}});
    Commands_EnqueueCommand(Request("/api/referral/reclaimAll", parameters), callback);
}

void GameServerManager::Referral_MarkReferral(std::string referrerUserId, ServerCallback callback) {
    // The tracking profile's id goes along as the validation token; it is read when the command is
    // made, not when it is sent.
    const UrlParams parameters = WithClientFacts(
        {{"referredBy", referrerUserId}, {"validationToken", GVTrackingManager::Instance()->GetVXAProfileID()}});
    Commands_EnqueueCommand(Request("/api/referral/markReferral", parameters), callback);
}

void GameServerManager::Referral_DEBUG_SetReferralCount(int totalReferralCount, ServerCallback callback) {
    const UrlParams parameters = WithClientFacts({{"referrals", to_string(totalReferralCount)}});
    Commands_EnqueueCommand(Request("/api/referral/fakeReferrals", parameters), callback);
}

void GameServerManager::Referral_DEBUG_SimulateReferralInstall(std::string referrerUserId, ServerCallback callback) {
    // Names the referrer as Referral_MarkReferral does, but goes to a path of its own and carries
    // no validation token.
    const UrlParams parameters = WithClientFacts({{"referredBy", referrerUserId}});
    Commands_EnqueueCommand(Request("/api/referral/fakeMarkReferral", parameters), callback);
}

}  // namespace game
