// WeChat's logins, for the official channel. The game sends the code that the phone's WeChat gave it; the server
// completes the exchange with the application's secret, which never leaves it.

#include "standin/backend/routes/WeChat.h"

#include "engine/base/Strings.h"
#include "standin/backend/Backend.h"
#include "standin/backend/Route.h"

namespace standin {
namespace {

constexpr int INVALID_CODE = 40029;
constexpr int INVALID_TOKEN = 40001;
constexpr int INVALID_REFRESH = 40030;
constexpr int INVALID_APP = 40013;

/// "codes", "tokens" and "refreshes", each by its text: the open id it stands for.
Json Logins(Store& store) {
    return store.Document("wechat");
}

/// The application's secret, known to this server alone.
const std::string& ApplicationSecret() {
    static const std::string secret = NewSecret();
    return secret;
}

Json Error(int code) {
    return Json::Object({{"errcode", code}, {"errmsg", "invalid"}});
}

/// What WeChat itself checks of an exchange.
bool Genuine(std::string_view appid, std::string_view secret) {
    return appid == WECHAT_APP_ID && secret == ApplicationSecret();
}

Json IssueTokens(Store& store, const std::string& openid) {
    const std::string access = NewSecret();
    const std::string refresh = NewSecret();
    Logins(store).EnsureObject("tokens").Set(access, openid);
    Logins(store).EnsureObject("refreshes").Set(refresh, openid);
    return Json::Object({{"access_token", access},
                         {"expires_in", 7200},
                         {"refresh_token", refresh},
                         {"openid", openid},
                         {"scope", "snsapi_userinfo"}});
}

/// wechat/sns/oauth2/access_token, /sns/oauth2/refresh_token, /sns/auth, /sns/userinfo and /head/OPENID
Reply Serve(Call& call) {
    const std::string path = Strings::Join(call.segments, "/");
    Json logins = Logins(call.store);
    const auto tokenOwner = [&](std::string_view kind, const std::string& token) {
        return logins[kind][token].AsString();
    };
    if (path == "sns/oauth2/access_token") {
        if (!Genuine(call.query.Get("appid"), ApplicationSecret())) return Error(INVALID_APP);
        Json codes = logins.EnsureObject("codes");
        const std::string code = call.query.Get("code");
        const Json user = codes[code];
        if (user.isNone() || call.query.Get("grant_type") != "authorization_code") return Error(INVALID_CODE);
        codes.Remove(code);
        return IssueTokens(call.store, user["openid"].AsString());
    }
    if (path == "sns/oauth2/refresh_token") {
        const std::string openid = tokenOwner("refreshes", call.query.Get("refresh_token"));
        if (openid.empty() || call.query.Get("appid") != WECHAT_APP_ID) return Error(INVALID_REFRESH);
        return IssueTokens(call.store, openid);
    }
    const std::string openid = tokenOwner("tokens", call.query.Get("access_token"));
    if (path == "sns/auth") {
        return openid.empty() || openid != call.query.Get("openid") ? Error(INVALID_TOKEN)
                                                                    : Json::Object({{"errcode", 0}, {"errmsg", "ok"}});
    }
    if (path == "sns/userinfo") {
        if (openid.empty() || openid != call.query.Get("openid")) return Error(INVALID_TOKEN);
        return Json::Object({{"openid", openid},
                             {"nickname", logins["nicknames"][openid].AsString()},
                             {"headimgurl", "http://127.0.0.1/wechat/head/" + openid}});
    }
    if (call.segment(0) == "head") return Reply::Text("", "image/png");
    return Reply::Status(404);
}

}  // namespace

std::string IssueWeChatCode(const std::string& openId, const std::string& nickname) {
    std::string code = NewSecret();
    Backend* backend = Backend::current();
    const bool issued = backend && backend->WithStore([&](Store& store) {
        Json logins = Logins(store);
        logins.EnsureObject("codes").Set(code, Json::Object({{"openid", openId}}));
        logins.EnsureObject("nicknames").Set(openId, nickname);
    });
    return issued ? code : "";
}

BACKEND_ROUTE(Service::Plain, "wechat", Serve)

}  // namespace standin
