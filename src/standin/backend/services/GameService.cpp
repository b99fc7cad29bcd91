// The game server: its ciphers, its tokens, and the signed commands of "/game".

#include "engine/base/Numbers.h"
#include "engine/base/Strings.h"
#include "engine/base/codec/Base64.h"
#include "engine/base/codec/Cipher.h"
#include "engine/base/codec/Digest.h"
#include "standin/backend/services/Services.h"

namespace standin {
namespace {

constexpr int BAD_REQUEST = 400;
constexpr int FORBIDDEN = 403;
constexpr int SESSION_EXPIRED = 440;

/// The beginnings of paths.
constexpr std::string_view WITHOUT_LOGIN[]{
    "/assetsLUT",
    "/api/auth/",
    "/api/server/",
    "/api/aquality/",
    "/api/settings/",
    "/api/gdpr/",
    "/api/playtest/",
    "/api/loading/",
    "/api/report/",
    "/api/memprint/",
    "/api/gevent/customizer",
    "/api/cluster/",
    "/api/sessionTracking/",
};
constexpr std::string_view ENCRYPTED_BOTH_WAYS[]{"/api/loading/", "/api/ptransaction/", "/api/referral/",
                                                 "/api/cluster/set", "/api/merge/"};
constexpr std::string_view ENCRYPTED_REQUESTS[]{"/api/persistence/"};

bool IsAmong(std::span<const std::string_view> beginnings, std::string_view path) {
    return std::ranges::any_of(beginnings, [&](std::string_view beginning) { return path.starts_with(beginning); });
}

Reply LogIn(Json session) {
    const std::string token = NewSecret();
    const int id = session["sid"].AsInt() + 1;
    session.Set("token", token).Set("sid", id).Remove("lastRequest");
    return Json::Object({{"data", Json::Object({{"sid", id}, {"res", Json::Object({{"token", token}})}})}});
}

Reply RunActions(Call& call) {
    Json results = Json::Array();
    for (const Json actions = call.json()["args"]; const Json& action : actions.items()) {
        Call single = call;
        single.body = action["args"].ToString();
        const Handler* route = FindRoute(Service::GameAction, action["action"].text());
        const Reply reply = route ? (*route)(single) : Reply();
        Json done = call.store.Memory("actionsRun");
        done.Set(action["action"].text(), done[action["action"].text()].AsInt() + 1);

        Json result = Json::Object({{"action", action["action"]}});
        if (reply.status != 200) result.Set("status", reply.status);
        if (!reply.body.empty()) result.Set("ares", Json::Parse(reply.body));
        results.Add(result);
    }
    return Json::Object({{"data", Json::Object({{"res", results}})}});
}

Reply RunSignedCommand(Call& call) {
    const std::string command = call.query.Get("cmd");
    Json session = call.store.Memory("sessions")[call.user];
    const std::string token = session[command == "login" ? "authToken" : "token"].AsString();
    if (token.empty()) return Reply::Status(SESSION_EXPIRED);
    const std::string signature = Digest::Md5Hex(
        fmt::format("cmd={}&uid={}{}{}{}", command, call.user, call.body, token, call.secrets.applicationParole));
    if (call.query.Get("sig") != signature) return Reply::Status(BAD_REQUEST);

    if (command == "login") return LogIn(session);
    if (command != "actionList") {
        const Handler* route = FindRoute(Service::GameCommand, command);
        return route ? (*route)(call) : Reply(Json::Object());
    }
    // A batch whose reply was lost is sent again, and must not count twice.
    if (session["lastRequest"].text() != signature) {
        const Reply reply = RunActions(call);
        call.store.Commit();
        session.Set("lastRequest", signature).Set("lastReply", reply.body);
    }
    return Reply::Text(session["lastReply"].text());
}

Reply ServeGameEndPoint(Call& call) {
    call.user = call.query.Get("uid");
    call.body = ScrambleForGame(call.body, call.user);
    Reply reply = RunSignedCommand(call);
    reply.body = ScrambleForGame(reply.body, call.user);
    return reply;
}

bool HasValidToken(Call& call) {
    const std::string token = call.query.Get("token");
    return !token.empty() && call.store.Memory("sessions")[call.query.Get("uid")]["token"].text() == token;
}

}  // namespace

std::string ScrambleForGame(std::string_view text, std::string_view uid) {
    std::u16string units = Strings::ToUtf16(text);
    const size_t key = Numbers::ParseInt(uid).value_or(0) % 31;
    for (size_t i = 0; i < units.size(); ++i) {
        if (units[i] >= ' ' && units[i] < 128) units[i] ^= (i + key) % 32;
    }
    return Strings::FromUtf16(units);
}

bool IsGameEndPoint(std::string_view path) {
    return path.ends_with("/gorvland/game");
}

bool HoldsGameAction(std::string_view path, std::string_view uid, std::string_view body, std::string_view action) {
    if (!IsGameEndPoint(path)) return false;
    const Json actions = Json::Parse(ScrambleForGame(body, uid))["args"];
    return std::ranges::any_of(actions.items(), [&](const Json& each) { return each["action"].text() == action; });
}

Reply ServeGame(Call& call) {
    if (call.path == "/game") return ServeGameEndPoint(call);
    const Handler* route = FindRoute(Service::Game, call.path);
    if (HasValidToken(call)) {
        call.user = call.query.Get("uid");
    } else if (route && !IsAmong(WITHOUT_LOGIN, call.path)) {
        return Reply::Status(FORBIDDEN);
    }

    const std::string key = Digest::Md5(call.secrets.applicationParole);
    const bool bothWays = IsAmong(ENCRYPTED_BOTH_WAYS, call.path);
    if (!call.body.empty() && (bothWays || IsAmong(ENCRYPTED_REQUESTS, call.path))) {
        const std::optional<std::string> plain = Cipher::DecryptAes(Base64::Decode(call.body).value_or(""), key, key);
        if (!plain) return Reply::Status(BAD_REQUEST);
        call.body = *plain;
    }

    Reply reply = route ? (*route)(call) : Reply(Json::Object());
    if (bothWays && !reply.body.empty()) reply.body = Base64::Encode(Cipher::EncryptAes(reply.body, key, key));
    return reply;
}

}  // namespace standin
