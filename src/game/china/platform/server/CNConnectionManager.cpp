/*
 * Carries requests to the game, pay and cross-promotion servers, and keeps a clock set by the game
 * server. The senders build a path and its authorisation, and Send notes the caller under the full
 * address before it starts the request. OnRequestFinished finds the caller by that address,
 * decrypts the reply where needed, verifies it and calls back. Signed requests carry the clock's
 * time, which OnUpdate asks for again after an unusable answer. The last functions turn times into
 * localized text and compare dates.
 */
#include "game/china/platform/server/CNConnectionManager.h"

#include "engine/base/FrameStep.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/base/codec/Digest.h"
#include "engine/device/Device.h"
#include "engine/http/Http.h"
#include "engine/http/Url.h"
#include "game/china/features/events/CNEventManager.h"
#include "game/china/platform/GVOfficialManager.h"
#include "game/china/platform/KPXManager.h"
#include "game/china/platform/channel/RESP_verify.h"
#include "game/china/platform/server/GVA_Decrypt.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/Messenger.h"
#include "game/net/NetworkManager.h"
#include "game/net/ServiceSettings.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"

namespace game {
namespace {

constexpr const char* CLIENT_VERSION_CODE = "05220000";
constexpr double GAME_SERVER_TIMEOUT = 6;
constexpr double PAY_SERVER_TIMEOUT = 12;
constexpr double MAX_EXCHANGE_SECONDS = 60;
// 8 << 20 is 8,388,608 bytes, or 8 MiB.
constexpr size_t MAX_REPLY_BYTES = 8 << 20;
constexpr double MAX_TIME_RETRY_SECONDS = 60;

// Not destroyed with the other statics at exit; the Shutdown step below releases it instead, at a
// known point.
[[clang::no_destroy]] std::unique_ptr<CNConnectionManager> s_pInstance;

std::string DeviceId() {
    return KPXManager::instance()->bingDeviceId();
}

void LogRequest(std::string_view sender, std::string_view command) {
    // The rest of the address would name the player's account.
    Log::Info("{} --- {}", sender, command);
}

// With channel "abc", device id "D1" and parameter "7", the command "query" gives
// "/query/abc/D1/7"; with no channel and no user it gives "/query/7". The command and the channel
// go in unescaped, so they must already be fit for an address.
std::string PathOf(std::string_view command, std::string_view channelName, bool user,
                   const CNConnectionManager::Segments& parameters) {
    std::string path = fmt::format("/{}", command);
    if (!channelName.empty()) path += fmt::format("/{}", channelName);
    if (user) path += "/" + Url::Escape(DeviceId());
    for (const std::string& parameter : parameters) path += "/" + Url::Escape(parameter);
    return path;
}

}  // namespace

FRAME_STEP(Phase::Shutdown, [] { s_pInstance.reset(); })

Ptr<CNConnectionManager> CNConnectionManager::SharedInstance() {
    if (!s_pInstance) {
        s_pInstance.reset(new CNConnectionManager);
        // Runs after s_pInstance is set, so that anything in it that asks for SharedInstance gets
        // this instance and does not build another.
        GVOfficialManager::instance()->AddListener();
    }
    return s_pInstance.get();
}

CNConnectionManager::CNConnectionManager() {
    // The device's time serves until the server's arrives, since signed requests need a time from
    // the start.
    SetClock(DateTime::UtcNow().unixSeconds());
}

// Requests

void CNConnectionManager::SendBaseMessage(std::string_view command, const std::optional<Fields>& body,
                                          ResponseCallBack callback) {
    LogRequest("SendBaseMessage", command);
    HttpRequest request;
    request.headers["userID"] = DeviceId();
    request.headers["Authorization"] = Digest::Md5Hex(DeviceId() + ":" + ServiceSettings::instance()->m_chinaSecret);
    Json data;
    // No body and an empty body differ: without one, nothing is sent and the callback's request
    // data is none; an empty one is sent as an empty object.
    if (body) {
        data = Json::Object();
        for (const auto& [key, value] : *body) data.Set(key, value);
        request.body = data.ToString();
    }
    SendToGameServer(fmt::format("/{}", command), std::move(request), data, std::move(callback));
}

void CNConnectionManager::SendParamsHttpRequest(std::string_view command, const Fields& body,
                                                ResponseCallBack callback) {
    SendBaseMessage(command, body, std::move(callback));
}

void CNConnectionManager::SendV2HttpRequest(std::string_view command, ResponseCallBack callback,
                                            const Segments& parameters) {
    Segments used = parameters;
    // The count is forced to what the command takes: extra parameters are cut off and absent ones
    // become empty segments. Commands other than these two get none.
    used.resize(command == CNProtocol::V2_PURCHASEGIFTDRAGON    ? 2
                : command == CNProtocol::V2_QUERYGIFTDRAGONINFO ? 1
                                                                : 0);
    const std::string path = "/v2" + PathOf(command, {}, true, used);
    HttpRequest request;
    // The hash covers the path exactly as it is sent, with "/v2" and the escaped segments but
    // without the server's address.
    request.headers["Authorization"] = Digest::Md5Hex(path + ":" + ServiceSettings::instance()->m_chinaSecret);
    SendToGameServer(path, std::move(request), Json::Object({{"userId", DeviceId()}}), std::move(callback));
}

void CNConnectionManager::SendPayChannelHttpRequest(std::string_view command, std::string_view channelName,
                                                    ResponseCallBack callback, const Segments& parameters,
                                                    const Json& body, bool user, bool post) {
    LogRequest("SendPayChannelHttpRequest", command);
    SendSigned(ServiceSettings::instance()->m_payServerUrl, PathOf(command, channelName, user, parameters), post, body,
               std::move(callback));
}

void CNConnectionManager::SendCPChannelHttpRequest(std::string_view command, std::string_view channelName,
                                                   ResponseCallBack callback, const Segments& parameters, bool user,
                                                   bool post) {
    LogRequest("SendCPChannelHttpRequest", command);
    SendSigned(ServiceSettings::instance()->m_crossPromotionServerUrl, PathOf(command, channelName, user, parameters),
               post, {}, std::move(callback));
}

void CNConnectionManager::SendToGameServer(const std::string& path, HttpRequest request, Json requestData,
                                           ResponseCallBack callback) {
    request.url = ServiceSettings::instance()->m_chinaServerUrl + path;
    request.method = "POST";
    request.timeout = GAME_SERVER_TIMEOUT;
    // The true marks the reply as encrypted, which holds for the game server; SendSigned passes
    // false.
    Send(std::move(request), {std::move(requestData), true, std::move(callback)});
}

void CNConnectionManager::SendSigned(const std::string& server, const std::string& path, bool post, const Json& body,
                                     ResponseCallBack callback) {
    // Taken once, because the time in the header and the time inside the signature must be the
    // same.
    const std::string now = std::to_string(currentServerTime());
    const std::string signature = GVA_Decrypt::ShortMD5(path + ServiceSettings::instance()->m_paySalt + now);
    Send({.url = server + path,
          .method = post ? "POST" : "GET",
          .headers = {{"auth-ts", now}, {"auth-sig", signature}},
          .body = body.isNone() ? "" : body.ToString(),
          .timeout = PAY_SERVER_TIMEOUT},
         {Json::Object({{"userId", DeviceId()}}), false, std::move(callback)});
}

void CNConnectionManager::Send(HttpRequest request, RequestServerData data) {
    request.headers["clientCodeVersion"] = CLIENT_VERSION_CODE;
    if (!request.body.empty()) request.headers["Content-Type"] = "application/json";
    request.totalTimeout = NetworkManager::SharedInstance()->ExchangeLimit(MAX_EXCHANGE_SECONDS);
    request.maxBodySize = MAX_REPLY_BYTES;
    // Copied before the request is moved away, as both the entry and the reply handler need it.
    const std::string address = request.url;
    // A caller that has gone since must not keep the next one from its reply.
    if (RequestServerData& entry = m_pending[address]; !entry.callBack) entry = std::move(data);
    Http::Send(std::move(request),
               {this, [this, address](const HttpResponse& response) { OnRequestFinished(address, response); }});
}

void CNConnectionManager::OnRequestFinished(const std::string& address, const HttpResponse& response) {
    // The entry is taken out before the callback runs, so that the callback may send to the same
    // address again and get an entry of its own.
    const auto entry = m_pending.extract(address);
    if (!entry) return Log::Info("OnRequestFinished Error msgType: (a repeated request)");
    const auto& [requestData, needEncryption, callBack] = entry.mapped();
    // A failure reaches the caller as two none values, so each callback has to cope with a none
    // reply.
    if (response.error != HttpError::None) return callBack({}, {});

    // A body that cannot be decrypted becomes an empty text and goes through the same check as the
    // others.
    const std::string text = needEncryption ? GVA_Decrypt::decrypt(response.body).value_or("") : response.body;
    if (!RESP_verify::PaymentRespVerify(address, text)) {
        // The caller is told first, so that it is not left waiting whatever RespVerifyError does.
        callBack({}, {});
        return KPXManager::RespVerifyError();
    }
    const Json reply = Json::Parse(text);
    // A text that parses to none is reported just like a failed request, with the request data
    // withheld as well.
    callBack(reply.isNone() ? Json() : requestData, reply);
}

void CNConnectionManager::ReqEventData() {
    SendBaseMessage(CNProtocol::EVENTS, std::nullopt, {this, &CNConnectionManager::OnGetEventData});
}

void CNConnectionManager::OnGetEventData(const Json&, const Json& reply) {
    // The reply is passed on even when it is none, because failed requests come here too.
    CNEventManager::SharedInstance()->OnEventsReceived(reply);
}

// The clock

void CNConnectionManager::SetClock(int64_t unixSeconds) {
    m_serverTime = unixSeconds;
    // Both values must be set together, since the clock is the server's time plus what has passed
    // since this moment.
    m_serverTimeAt = Time::Real();
}

int64_t CNConnectionManager::currentServerTime() const {
    // Set to 1000 when Time::Real was 20.0, the clock reads 1005 at 25.7, because the fraction is
    // dropped.
    return m_serverTime + static_cast<int64_t>(Time::Real() - m_serverTimeAt);
}

bool CNConnectionManager::IsConnected() const {
    return Device::reachability() != Reachability::None;
}

void CNConnectionManager::OnUpdate() {
    // While the device is offline the due time stays set, so the question goes out as soon as
    // there is a connection.
    if (!m_askTimeAt || Time::Real() < *m_askTimeAt || !IsConnected()) return;
    // Cleared before sending, or each following frame would ask again. Only an unusable answer
    // sets it anew.
    m_askTimeAt.reset();
    SendBaseMessage(CNProtocol::SERVER_TIME, std::nullopt, {this, &CNConnectionManager::OnGetServerTime});
}

void CNConnectionManager::OnGetServerTime(const Json&, const Json& reply) {
    const int64_t time = reply["time"].AsLong();
    // The upper bound keeps out a number of seconds that DateTime cannot hold.
    if (time <= 0 || time > DateTime::max.unixSeconds()) {
        m_askTimeAt = Time::Real() + m_timeRetrySeconds;
        // The pause doubles up to the limit: one of 20 seconds is followed by 40, then by 60 from
        // there on.
        m_timeRetrySeconds = std::min(m_timeRetrySeconds * 2, MAX_TIME_RETRY_SECONDS);
        return;
    }
    // The clock is set before the broadcast, so that listeners already read the new time.
    SetClock(time);
    Messenger::Broadcast<MessengerEvents::GET_SERVER_TIME>();
}

// Dates

DateTime CNConnectionManager::GetDT(int64_t timeStamp) {
    // One offset, the zone's at the epoch, serves every timestamp. In a zone at +8, timestamp 0
    // becomes 08:00 on 1 January 1970.
    return DateTime::FromUnixSeconds(timeStamp) + WallClock::UtcOffsetAt(DateTime::unixEpoch);
}

// Each language lays its dates and times out in a text of its own: Chinese puts a unit word after each number
// ("2025年5月14天"), English writes "May 14, 2025" and "2d 05h 03m 07s".

std::string CNConnectionManager::GetDateTimeFormat(int64_t timeStamp) {
    const DateTime date = GetDT(timeStamp);
    const Ptr<LocalizationManager> texts = LocalizationManager::SharedInstance();
    // The month goes in both as a number and as a name, so that each language's text can use the
    // one it needs. For 14 May 2025 the arguments are "2025", "5", "14" and the text of
    // TID_CN_MONTH_5.
    return texts->Localize("TID_CN_DATE",
                           {std::to_string(date.year()), std::to_string(date.month()), std::to_string(date.day()),
                            texts->Localize(fmt::format("TID_CN_MONTH_{}", date.month()))});
}

std::string CNConnectionManager::GetDateTimeSecondFormat(int64_t timeStamp) {
    return LocalizationManager::SharedInstance()->Localize(
        "TID_CN_DATE_TIME", {GetDateTimeFormat(timeStamp), GetDT(timeStamp).ToString("H:m:s")});
}

std::string CNConnectionManager::GetLeftTimeFormat(int64_t seconds) {
    const TimeSpan left = TimeSpan::FromSeconds(static_cast<double>(seconds));
    const auto two = [](int value) { return fmt::format("{:02}", value); };
    const Ptr<LocalizationManager> texts = LocalizationManager::SharedInstance();
    // Days are left unpadded and appear only from one full day on: 183787 seconds give "2", "03",
    // "03", "07", while 3662 give "01", "01", "02".
    if (left.days() > 0)
        return texts->Localize("TID_CN_TIME_LEFT_DAYS", {std::to_string(left.days()), two(left.hours()),
                                                         two(left.minutes()), two(left.seconds())});
    return texts->Localize("TID_CN_TIME_LEFT", {two(left.hours()), two(left.minutes()), two(left.seconds())});
}

bool CNConnectionManager::InSameWeek(DateTime start, DateTime end) {
    // Sunday counts as 7, so a week runs from Monday to Sunday. With both dates at midnight and a
    // Wednesday as the end, the limit is 3: a start on Monday is 2 days back and passes, one on
    // the Sunday before is 3 days back and does not.
    const int weekday = end.dayOfWeek() == DayOfWeek::Sunday ? 7 : static_cast<int>(end.dayOfWeek());
    return (end - start).totalDays() < weekday;
}

bool CNConnectionManager::IsSameDay() const {
    // Tests one stored time, the current user's last seven-day claim, so there must be a current
    // user.
    return IsToday(UsersManager::currentUser()->cn7dayLastClaimTime());
}

}  // namespace game
