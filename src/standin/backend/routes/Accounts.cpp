// The game server's accounts: making one, authenticating, the cloud save, and joining one to a social platform.

#include "standin/backend/Route.h"

namespace standin {
namespace {

constexpr int FIRST_UID = 100'001;
constexpr int PASS_SECONDS = 600;
constexpr const char* ANONYMOUS = "game";

/// By user id: {"mappings": {platform: the id there}, "lastSession": milliseconds}.
Json Accounts(Call& call) {
    return call.store.Document("accounts");
}

Json CloudSave(Call& call, const std::string& uid) {
    return call.store.Document("save-" + uid);
}

/// Empty if nobody has that id.
std::string FindUser(Call& call, std::string_view platform, std::string_view platformId) {
    // Scans the accounts in turn and returns the first match. Both callers turn away an empty id
    // before they ask.
    for (const Json accounts = Accounts(call); const auto& [uid, account] : accounts.members()) {
        if (account["mappings"][platform].text() == platformId) return uid;
    }
    return {};
}

// Signs a player in by the anonymous id, making the account on first sight of that id; a missing
// id gets 400.
Reply Authenticate(Call& call) {
    const std::string platformId = call.json()["platformUserId"].AsString();
    if (platformId.empty()) return Reply::Status(400);

    std::string uid = FindUser(call, ANONYMOUS, platformId);
    const bool isNew = uid.empty();
    // The number of accounts gives the next id: with two stored, the third player becomes 100003.
    // This stays unique only while no account is ever removed.
    if (isNew) uid = std::to_string(FIRST_UID + Accounts(call).size());
    const int64_t now = DateTime::UtcNow().unixMilliseconds();
    Accounts(call).EnsureObject(uid).Set("lastSession", now).EnsureObject("mappings").Set(ANONYMOUS, platformId);

    const std::string token = NewSecret();
    // One token is held for each user, so a new sign-in replaces the last one, and none outlives
    // the process.
    call.store.Memory("sessions").EnsureObject(uid).Set("authToken", token);
    return Json::Object({{"uid", uid},
                         {"token", token},
                         {"new", isNew},
                         {"serverTime", now},
                         {"config", Json::Object({{"gameplayActionsEncrypted", true}})}});
}

Reply GetSave(Call& call) {
    return Reply::Text(CloudSave(call, call.user)["text"].AsString("{}"));
}

Reply SetSave(Call& call) {
    if (!call.json().isObject()) return Reply::Status(400);
    // The body must parse as an object, but is stored as the text that came, so `GetSave` returns
    // it unaltered.
    CloudSave(call, call.user).Set("text", call.body);
    return Json::Object();
}

Json Describe(Call& call, const std::string& uid) {
    // Cloned, because the profile set below would otherwise end up in the accounts document and be
    // written with it.
    Json account = Accounts(call)[uid].Clone();
    if (const Json profile = Json::Parse(CloudSave(call, uid)["text"].text()); !profile.isNone())
        account.Set("profile", profile);
    return account;
}

// Joins the caller's account to a platform id. Without "force", an id held by another account gets
// 300 with both accounts described, and a caller who already has a different id on that platform
// gets 409. With it, the id moves: if 100002 held it and 100001 asks, 100002 loses the mapping and
// 100001 gains it.
Reply Merge(Call& call) {
    const Json request = call.json();
    const std::string platform = request["targetPlatform"].AsString();
    const std::string platformId = request["targetPlatformId"].AsString();
    // The anonymous platform is refused as a target, since `Authenticate` finds accounts by that
    // mapping.
    if (platform.empty() || platform == ANONYMOUS || platformId.empty()) return Reply::Status(400);

    const std::string owner = FindUser(call, platform, platformId);
    Json mappings = Accounts(call)[call.user]["mappings"];
    if (owner != call.user && !request["force"].AsBool()) {
        if (!owner.empty())
            return {Json::Object({{call.user, Describe(call, call.user)}, {owner, Describe(call, owner)}}), 300};
        if (mappings.Has(platform)) return Reply::Status(409);
    }
    // Removing comes before setting: it leaves the id with one account, and when the caller is
    // already the owner, the reverse order would delete the mapping just made.
    if (!owner.empty()) Json(Accounts(call)[owner]["mappings"]).Remove(platform);
    mappings.Set(platform, platformId);
    return Json::Object();
}

Reply IssuePass(Call& call) {
    const std::string pass = NewSecret();
    const int64_t expiry = DateTime::UtcNow().unixSeconds() + PASS_SECONDS;
    call.store.Memory("passes").Set(pass, Json::Object({{"uid", call.user}, {"expiry", expiry}}));
    return {Json::Object({{"pass", pass}, {"secondsToExpire", PASS_SECONDS}}), 201};
}

// Trades a pass from `IssuePass` for the anonymous id of the account that issued it, which
// `Authenticate` accepts. An unknown pass gets 401, an expired one 404.
Reply RedeemPass(Call& call) {
    const std::string text = call.json()["migrationPass"].AsString();
    const Json pass = call.store.Memory("passes")[text];
    // Removed before the expiry is checked, so a pass works once at most and an expired one is
    // used up too. One issued at second 1000 still passes at 1600, but not at 1601.
    if (!call.store.Memory("passes").Remove(text)) return Reply::Status(401);
    if (pass["expiry"].AsLong() < DateTime::UtcNow().unixSeconds()) return Reply::Status(404);
    const Json platformId = Accounts(call)[pass["uid"].text()]["mappings"][ANONYMOUS];
    return Json::Object({{"loginWith", Json::Object({{ANONYMOUS, platformId}})}});
}

Reply SetPrivacy(Call& call) {
    Json consents = call.store.Document("consents").EnsureObject(call.user);
    for (const char* name : {"tracking", "marketing"}) {
        // A consent missing from the query keeps its earlier value; any value but "1" counts as a
        // refusal.
        if (call.query.contains(name)) consents.Set(name, call.query.at(name) == "1");
    }
    return Json::Object();
}

/// This server keeps no progress but the cloud save, so the player's own always stands.
Reply Sync(Call& call) {
    return Json::Object({{"res", Json::Object({{"status", "SYNC_MATCH"}})}, {"sid", call.json()["sid"]}});
}

}  // namespace

BACKEND_ROUTE(Service::Game, "/api/auth/a", [](Call&) { return Reply::Text(NewSecret()); })
BACKEND_ROUTE(Service::Game, "/api/auth/b", Authenticate)
BACKEND_ROUTE(Service::Game, "/api/persistence/get", GetSave)
BACKEND_ROUTE(Service::Game, "/api/persistence/set", SetSave)
BACKEND_ROUTE(Service::Game, "/api/merge/c", Merge)
BACKEND_ROUTE(Service::Game, "/api/merge/d", IssuePass)
BACKEND_ROUTE(Service::Game, "/api/merge/e", RedeemPass)
BACKEND_ROUTE(Service::Game, "/api/privacy/set", SetPrivacy)
BACKEND_ROUTE(Service::GameCommand, "sync", Sync)

}  // namespace standin
