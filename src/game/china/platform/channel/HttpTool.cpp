/*
 * Talks to the order server with signed requests and to the activity service with JSON posts.
 * SendPellMsg queues an order request together with its callbacks; UpData later takes out one
 * finished call, verifies the reply and runs one of the two callbacks. The functions for the time
 * and the orders build a path and pick what they need from the verified data. HttpUtils::Post
 * bypasses the queue and answers from the HTTP call's own handler.
 */
#include "game/china/platform/channel/HttpTool.h"

#include "engine/base/DateTime.h"
#include "engine/base/FrameStep.h"
#include "engine/base/Guard.h"
#include "engine/base/Strings.h"
#include "engine/http/Http.h"
#include "engine/http/Url.h"
#include "game/china/platform/channel/OriginQuick.h"
#include "game/china/platform/channel/RESP_verify.h"
#include "game/china/platform/server/GVA_Decrypt.h"
#include "game/net/NetworkManager.h"
#include "game/net/ServiceSettings.h"

namespace game {
namespace {

constexpr double ORDER_TIMEOUT_SECONDS = 20;
constexpr double ACTIVITY_TIMEOUT_SECONDS = 50;
// 1,048,576 bytes, for the order server's replies and those to Post alike.
constexpr size_t MAX_REPLY_BYTES = 1 << 20;

struct OrderRequest {
    std::shared_ptr<HttpCall> call;
    Callback<const Json&> callback;
    Callback<> onFailure;
};

// Holds the requests in the order of sending. No destructor runs for the list at exit; the
// shutdown step below empties it instead and so lets go of the calls and callbacks.
[[clang::no_destroy]] std::vector<OrderRequest> s_requests;
std::string s_orderId;

// The command "queryorder" with channel "uc" and user "42" gives "/queryorder/gva/uc/42".
std::string AccountPath(std::string_view command, const OrderAccount& account) {
    return fmt::format("/{}/gva/{}/{}", command, Url::Escape(account.channel), Url::Escape(account.userId));
}

}  // namespace

FRAME_STEP(Phase::Shutdown, [] { s_requests.clear(); })

void HttpTool::SendPellMsg(const std::string& path, std::string method, Callback<const Json&> callback,
                           Callback<> onFailure) {
    const ServiceSettings& settings = *ServiceSettings::instance();
    const std::string now = std::to_string(DateTime::UtcNow().unixSeconds());
    // The signature covers the path, the salt and the time, so the path and time that are signed
    // must be exactly those that are sent.
    const auto call = Http::Send({
        .url = settings.m_orderServerUrl + path,
        .method = std::move(method),
        .headers = {{"auth-ts", now}, {"auth-sig", GVA_Decrypt::ShortMD5(path + settings.m_orderSalt + now)}},
        .totalTimeout = NetworkManager::SharedInstance()->ExchangeLimit(ORDER_TIMEOUT_SECONDS),
        .maxBodySize = MAX_REPLY_BYTES,
    });
    s_requests.push_back({call, std::move(callback), std::move(onFailure)});
}

void HttpTool::UpData() {
    const auto found =
        std::ranges::find_if(s_requests, [](const OrderRequest& request) { return request.call->done(); });
    if (found == s_requests.end()) return;
    // Moved out and erased before a callback runs, because the callback may send a new request,
    // and adding that to the vector could move its elements.
    const OrderRequest request = std::move(*found);
    s_requests.erase(found);

    const HttpResponse& response = request.call->response();
    // A failed call and a reply that does not pass verification both become None, and so share the
    // failure path.
    const Json data = response.ok() ? RESP_verify::VerifiedOrderData(response.body) : Json();
    Guard(request.callback.owner(), [&] { data.isNone() ? request.onFailure() : request.callback(data); });
}

void HttpTool::QueryTime(Callback<int64_t> callback) {
    SendPellMsg("/servertime", "GET", [callback](const Json& data) {
        // The callback runs only if the reply has a "time"; otherwise the caller hears nothing.
        if (data.Has("time")) callback(data["time"].AsLong() + OriginQuick::cheatTime);
    });
}

void HttpTool::CreatOrder(const OrderAccount& account, std::string_view productId,
                          Callback<const std::string&> callback, Callback<> onFailure) {
    const std::string path = AccountPath("createorder", account) + "/" + Url::Escape(productId);
    SendPellMsg(
        path, "POST",
        [callback, onFailure](const Json& data) {
            const std::string id = data["cpOrderNumber"].AsString();
            // An empty order number counts as a failure even in a verified reply, and the last id
            // stays as it was. A good one is stored before the callback, so orderID() already
            // returns it there.
            if (id.empty()) return onFailure();
            s_orderId = id;
            callback(id);
        },
        onFailure);
}

void HttpTool::QueryOrder(const OrderAccount& account, Callback<const std::vector<std::string>&> callback,
                          Callback<> onFailure) {
    SendPellMsg(
        AccountPath("queryorder", account), "POST",
        [callback](const Json& data) {
            std::vector<std::string> paid;
            for (const Json ids = data["paid_orders"]; const Json& id : ids.items()) paid.push_back(id.AsString());
            callback(paid);
        },
        std::move(onFailure));
}

void HttpTool::CloseOrder(std::string_view orderId, Callback<> callback) {
    SendPellMsg("/closeorder/gva/" + Url::Escape(orderId), "POST", [callback](const Json&) {
        // Reached only when the server has accepted the closing; after a failure the id stays and
        // the callback does not run.
        s_orderId.clear();
        callback();
    });
}

const std::string& HttpTool::orderID() {
    return s_orderId;
}

std::optional<std::string> HttpTool::GetTimeFromOrder(std::string_view orderId) {
    const std::vector<std::string> parts = Strings::Split(orderId, '_');
    if (parts.size() < 3 || parts[2].size() < std::string_view("yyyyMMddHHmm").size()) return std::nullopt;
    // The year fills positions 0 to 3, so month, day, hour and minute start at 4, 6, 8 and 10.
    // What follows position 11, such as seconds, is ignored.
    const std::string& time = parts[2];
    return fmt::format("{}-{} {}:{}", time.substr(4, 2), time.substr(6, 2), time.substr(8, 2), time.substr(10, 2));
}

void HttpTool::GetDisplayExchange(Callback<const std::string&> callback) {
    const ServiceSettings& settings = *ServiceSettings::instance();
    const Json body = Json::Object({{"OrderType", "4"}, {"Token", settings.m_activityToken}});
    HttpUtils::Post(settings.m_activityUrl, body.ToString(), std::move(callback), {}, ACTIVITY_TIMEOUT_SECONDS);
}

void HttpUtils::Post(std::string url, std::string data, Callback<const std::string&> success,
                     Callback<const std::string&> error, double timeoutSeconds) {
    Http::Send({.url = std::move(url),
                .method = "POST",
                .headers = {{"Content-Type", "application/Json"}},
                .body = std::move(data),
                .timeout = timeoutSeconds,
                .totalTimeout = NetworkManager::SharedInstance()->ExchangeLimit(timeoutSeconds),
                .maxBodySize = MAX_REPLY_BYTES},
               [success, error](const HttpResponse& response) {
                   if (response.ok()) return success(response.body);
                   // Without a transport error a reply did arrive, but with a status that is no
                   // success, so its body is passed on; otherwise the message tells why there is
                   // none.
                   error(response.error == HttpError::None ? response.body : response.message);
               });
}

}  // namespace game
