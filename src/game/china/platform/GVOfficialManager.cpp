/*
 * Keeps the official channel's state and talks to its servers. The first server-time event resets
 * the monthly purchase sum if the month has changed and then asks about the holiday; later events
 * do nothing. Real-name and holiday replies are stored in members that other code reads through
 * the getters. The WeChat calls store nothing: they build a query, send it through one shared
 * helper and hand the parsed reply to the caller.
 */
#include "game/china/platform/GVOfficialManager.h"

#include "engine/base/DateTime.h"
#include "engine/base/Numbers.h"
#include "engine/base/Preferences.h"
#include "engine/base/Strings.h"
#include "engine/http/Http.h"
#include "engine/http/Url.h"
#include "game/china/platform/server/CNConnectionManager.h"
#include "game/core/events/Messenger.h"
#include "game/net/ServiceSettings.h"
#include "game/ui/popups/PopupManager.h"

namespace game {
namespace {

constexpr std::string_view MONTH_PAY_TIME_KEY = "OfficeMonthPayTime";
constexpr double WECHAT_TIMEOUT_SECONDS = 12;
// 4 × 1,048,576 = 4,194,304 bytes, the cap for both the JSON replies and the head picture.
constexpr size_t WECHAT_REPLY_BYTES = 4 << 20;

// The stored time marks when the sum was last reset, not the last purchase. It moves only when a
// new month is found, so further calls in the same month leave the sum alone.
void ResetSumInNewMonth() {
    const std::optional<int64_t> lastReset = Numbers::ParseLong(Preferences::GetString(MONTH_PAY_TIME_KEY, "0"));
    if (!lastReset) return;
    const int64_t serverTime = CNConnectionManager::SharedInstance()->currentServerTime();
    const DateTime now = CNConnectionManager::GetDT(serverTime);
    const DateTime then = CNConnectionManager::GetDT(*lastReset);
    // The year must match as well: March of one year and March of the next are different months
    // here, though `month()` is equal.
    if (now.month() == then.month() && now.year() == then.year()) return;
    Preferences::SetString(MONTH_PAY_TIME_KEY, Numbers::ToString(serverTime));
    Preferences::SetInt(GVOfficialManager::MONTH_PAY_KEY, 0);
}

}  // namespace

void GVOfficialManager::AddListener() {
    Messenger::AddListener<MessengerEvents::GET_SERVER_TIME>({this, &GVOfficialManager::GetServerEvent});
}

void GVOfficialManager::GetServerEvent() {
    // `exchange` sets the flag and returns its old value in one step, so the first event gets
    // false and goes on, while each later one gets true and returns.
    if (std::exchange(m_getServerTime, true)) return;
    ResetSumInNewMonth();
    GetIsHolidy();
}

void GVOfficialManager::GetIsHolidy() {
    CNConnectionManager::SharedInstance()->SendParamsHttpRequest(CNProtocol::ISHOLIDY, {},
                                                                 {this, &GVOfficialManager::OnHolidayReply});
}

void GVOfficialManager::OnHolidayReply(const Json&, const Json& reply) {
    // Without a reply, or with a `result` other than 0, the earlier answer stays; before any good
    // reply that is false, an ordinary day.
    if (!reply.isNone() && reply["result"].AsInt() == 0) m_isHolidy = reply["isHolidy"].AsBool();
    Log::Info("GetIsHolidy: {}", reply.isNone() ? "null" : m_isHolidy ? "true" : "false");
}

void GVOfficialManager::GetRealnameInfo(Callback<> success, Callback<> failed) {
    constexpr int NO_AGE_TOKEN = 92;
    constexpr int NO_RECORD = 8;
    // The reply comes through a callback, so the lambda holds its own copies of `success` and
    // `failed`; references to the parameters could outlive this call.
    const auto onReply = [this, success, failed](const Json&, const Json& reply) {
        if (reply.isNone()) return failed();
        const int code = reply["errcode"].AsInt();
        const Json data = reply["data"];
        // In this reply -1 is the code for a full record, not an error. It counts only if `data`
        // is an object, since both the token and the age are read from it.
        if (code == -1 && data.isObject()) {
            m_Pi = data["pi"].AsString();
            m_userAgeForSDK = data["age"].AsInt();
            success();
        } else if (code == NO_AGE_TOKEN) {
            // Here only the age is taken. `m_Pi` keeps what it had, so a caller of `success` must
            // not assume that `PI()` is filled.
            m_userAgeForSDK = data["age"].AsInt();
            success();
        } else if (code == NO_RECORD) {
            failed();
            PopupManager::CloseLoadingPopup();
        }
    };
    CNConnectionManager::SharedInstance()->SendPayChannelHttpRequest(CNProtocol::GETREALNAMEINFO_GOV, {},
                                                                     {this, onReply}, {}, {}, true, false);
}

// The views in `path` and `query` need to live only until this returns, because the URL is built
// as a string of its own before the request is sent.
void GVOfficialManager::WeChatGet(std::string_view path,
                                  std::initializer_list<std::pair<std::string_view, std::string_view>> query,
                                  WeChatCallback callback) {
    std::vector<std::string> pairs;
    // Values are escaped but keys are not, so keys must be plain literals. A code of "a&b" becomes
    // `code=a%26b`; unescaped, its "&" would begin another pair.
    for (const auto& [key, value] : query) pairs.push_back(fmt::format("{}={}", key, Url::Escape(value)));
    Http::Send(
        {.url = fmt::format("{}{}?{}", ServiceSettings::instance()->m_weChatUrl, path, Strings::Join(pairs, "&")),
         .timeout = WECHAT_TIMEOUT_SECONDS,
         .totalTimeout = WECHAT_TIMEOUT_SECONDS,
         .maxBodySize = WECHAT_REPLY_BYTES},
        {this, [callback](const HttpResponse& response) {
             // A failed response is passed on as a none Json rather than dropped, so the login
             // flow can react to it. The first argument, the request, is left empty.
             callback({}, response.ok() ? Json::Parse(response.body) : Json());
         }});
}

void GVOfficialManager::WeChatAccessToken(std::string_view appid, std::string_view code, std::string_view grantType,
                                          WeChatCallback callback) {
    WeChatGet("/sns/oauth2/access_token", {{"appid", appid}, {"code", code}, {"grant_type", grantType}},
              std::move(callback));
}

void GVOfficialManager::WeChatRefreshToken(std::string_view appid, std::string_view refreshToken,
                                           WeChatCallback callback) {
    WeChatGet("/sns/oauth2/refresh_token",
              {{"appid", appid}, {"grant_type", "refresh_token"}, {"refresh_token", refreshToken}},
              std::move(callback));
}

void GVOfficialManager::WeChatAuthToken(std::string_view, std::string_view, std::string_view accessToken,
                                        std::string_view openid, WeChatCallback callback) {
    WeChatGet("/sns/auth", {{"access_token", accessToken}, {"openid", openid}}, std::move(callback));
}

void GVOfficialManager::WeChatUserInfo(std::string_view accessToken, std::string_view openid, WeChatCallback callback) {
    WeChatGet("/sns/userinfo", {{"access_token", accessToken}, {"openid", openid}}, std::move(callback));
}

// Unlike the other WeChat calls, this takes a complete URL and hands over the raw body. On failure
// the callback is not called at all, so the caller must not wait for it.
void GVOfficialManager::WeChatUserHeadImage(std::string_view url, Callback<const std::string&> callback) {
    Http::Send({.url = std::string(url), .timeout = WECHAT_TIMEOUT_SECONDS, .maxBodySize = WECHAT_REPLY_BYTES},
               {this, [callback](const HttpResponse& response) {
                    if (response.ok()) callback(response.body);
                }});
}

void GVOfficialManager::SetSessionID(std::string_view sessionId) {
    m_SessionId = Strings::Replace(sessionId, "-", "");
}

}  // namespace game
