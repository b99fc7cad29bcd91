#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Delegate.h"
#include "engine/base/Json.h"
#include "engine/base/OrderedMap.h"
#include "game/china/platform/server/CNProtocol.h"

namespace engine {
struct HttpRequest;
struct HttpResponse;
}  // namespace engine

namespace game {

/// The client of the China edition's game, payment and cross-promotion servers, and the keeper of the clock that every
/// timer of the game reads.
///
/// An address has one callback at a time: a request to one that still awaits its reply is sent, but gets no answer of
/// its own.
class CNConnectionManager : public Trackable {
public:
    /// What was sent, and the reply. Both are none if the reply is missing, unreadable or refused.
    using ResponseCallBack = Callback<const Json& /*requestData*/, const Json& /*responseData*/>;
    using Fields = OrderedMap<std::string, std::string>;
    using Segments = std::vector<std::string>;

    static Ptr<CNConnectionManager> SharedInstance();
    /// Once a frame.
    void OnUpdate();

    // The game server.
    void SendBaseMessage(std::string_view command, const std::optional<Fields>& body, ResponseCallBack callback);
    void SendParamsHttpRequest(std::string_view command, const Fields& body, ResponseCallBack callback);
    void SendV2HttpRequest(std::string_view command, ResponseCallBack callback, const Segments& parameters = {});
    void ReqEventData();

    // The other two. The path is the command, the channel unless empty, the device if `user`, and the parameters.
    void SendPayChannelHttpRequest(std::string_view command, std::string_view channelName, ResponseCallBack callback,
                                   const Segments& parameters = {}, const Json& body = {}, bool user = true,
                                   bool post = true);
    void SendCPChannelHttpRequest(std::string_view command, std::string_view channelName, ResponseCallBack callback,
                                  const Segments& parameters = {}, bool user = true, bool post = true);

    /// Unix seconds. It starts from the device's clock, is set once by the server, and runs on real time.
    int64_t currentServerTime() const;
    /// The server's time is this now, and runs on from here.
    void SetClock(int64_t unixSeconds);
    int64_t GetLocalSystemTime() const { return currentServerTime(); }
    bool IsConnected() const;
    static std::string_view GetServerName() { return "Prod"; }

    /// Unix seconds as the device's local time.
    static DateTime GetDT(int64_t timeStamp);
    static std::string GetDateTimeFormat(int64_t timeStamp);
    static std::string GetDateTimeSecondFormat(int64_t timeStamp);
    static std::string GetLeftTimeFormat(int64_t seconds);
    /// The week is taken to begin on Sunday, at the time of day of `end`.
    static bool InSameWeek(DateTime start, DateTime end);
    /// Whether the seven-day login reward was last claimed today.
    bool IsSameDay() const;
    bool IsToday(int64_t timeStamp) const { return GetDT(timeStamp).date() == GetDT(currentServerTime()).date(); }

    /// What the channel hub has fetched for the menu.
    std::vector<std::string> adsUrls;
    std::string announcement;

private:
    struct RequestServerData {
        Json requestData;
        bool needEncryption = false;
        ResponseCallBack callBack;
    };

    CNConnectionManager();
    void OnGetServerTime(const Json& request, const Json& reply);
    void OnGetEventData(const Json& request, const Json& reply);

    void SendToGameServer(const std::string& path, HttpRequest request, Json requestData, ResponseCallBack callback);
    void SendSigned(const std::string& server, const std::string& path, bool post, const Json& body,
                    ResponseCallBack callback);
    void Send(HttpRequest request, RequestServerData data);
    void OnRequestFinished(const std::string& address, const HttpResponse& response);

    std::map<std::string, RequestServerData> m_pending;

    int64_t m_serverTime = 0;
    double m_serverTimeAt = 0;
    /// When to ask the server for its time; none while the request is under way, and once it is answered.
    std::optional<double> m_askTimeAt = 0;
    double m_timeRetrySeconds = 1;
};

}  // namespace game
