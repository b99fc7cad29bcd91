/*
 * Carries the traffic with the game's servers from queues that OnFrame works through, so that one
 * packet and one external request are under way at a time. The packet being sent stays at the head
 * of m_pending, with m_sentAt marking it as in flight, until Deliver takes it off or it is
 * dropped; a failed attempt can thus simply be repeated. OnReply decodes an answer and chooses
 * between the endpoint's own handler, the shared error handler and a retry. After too many
 * failures OnServerDown sets m_serverDown, which halts both queues until
 * ReportServerDownShouldBeSolved is called or the packets are dropped. Handlers may log out and so
 * empty the queues, which is why packets are copied or taken off before handlers are called.
 */
#include "game/net/NetworkManager.h"

#include "engine/base/Guard.h"
#include "engine/base/Strings.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "game/content/settings/KestioSettings.h"
#include "game/core/collections/ListExt.h"
#include "game/core/framework/GameContext.h"
#include "game/net/ExceptionManager.h"
#include "game/net/GameSessionManager.h"
#include "game/net/ServerManager.h"
#include "game/net/ServiceSettings.h"

namespace game {
namespace {

using enum EPacketEncryption;
using KestioConstants::eBuildEnvironments;

constexpr float TIME_BETWEEN_RETRIES = 1000.f;  // milliseconds
// 8 << 20 is 8,388,608 bytes, or 8 MiB. It bounds packets and external requests, but is not set
// for file downloads.
constexpr size_t MAX_REPLY_BYTES = 8 << 20;
/// Against a server that sends a byte now and then for ever.
constexpr double MAX_EXCHANGE_SECONDS = 60;
/// The finest bound that a transfer keeps; less is no time left.
constexpr double SHORTEST_EXCHANGE_SECONDS = 0.001;
constexpr double NO_TIME_LEFT = -1;
constexpr size_t LATENCIES_KEPT = 10;
constexpr int PROXY_PORT = 3128;
// Stands in for a status where no whole HTTP answer came. It is no success for IsSuccess, as -1 /
// 100 is 0.
constexpr int NO_REPLY = -1;
constexpr int WRONG_APP_VERSION = 426;
constexpr const char* ACCEPT = "Accept=text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";

const ServerConfig& Config() {
    return ServerManager::SharedInstance()->GetServerConfig();
}

bool IsSuccess(int status) {
    // Integer division keeps the first digit of the status: 204 gives 2 and counts, 304 gives 3
    // and does not.
    return status / 100 == 2;
}

/// Adds a retry or a cancellation to the failure report.
void Trace(std::string_view event, const Packet& packet, std::initializer_list<Json::Member> details) {
    if (!Config().m_bUseMessagingTracking) return;
    Json record = Json::Object(
        {{"event", event}, {"packetId", packet.packetId}, {"url", packet.url}, {"endpoint", packet.endPoint}});
    for (const auto& [name, value] : details) record.Set(name, value);
    const int sessionId = GameSessionManager::SharedInstance()->GetSessionID();
    // The record is wrapped in "args" and "sid", the same shape in which GameSessionManager sends
    // its actions.
    ExceptionManager::SharedInstance()->AddMessage(Json::Object({{"args", Json::Array({record})}, {"sid", sessionId}}),
                                                   false);
}

}  // namespace

DESCRIBE(NetworkManager)

Ptr<NetworkManager> NetworkManager::SharedInstance() {
    static Ref<NetworkManager> s_pInstance;
    if (!s_pInstance) s_pInstance = GameContext::AddMainComponent<NetworkManager>();
    return s_pInstance;
}

void NetworkManager::Initialise(std::string_view secretKey, int connectTimeOut, int readTimeOut, int numPacketRetries,
                                bool useNativeRequests) {
    m_vault.emplace(secretKey);
    // The arguments are milliseconds and the longer of them serves for both: 5000 and 10000 give
    // 10.0 seconds.
    m_timeOutSeconds = std::max(connectTimeOut, readTimeOut) / 1000.0;
    m_failuresUntilDown = numPacketRetries;
    m_useNativeRequests = useNativeRequests;
    m_problemCounter = 0;
    m_serverDown = m_recovering = false;
}

void NetworkManager::SetStartingUp(bool startingUp) {
    m_startUpEndsAt.reset();
    // One deadline for the whole start, not one for each request: all exchanges begun until then
    // share what is left of it.
    if (startingUp) m_startUpEndsAt = Time::Real() + START_UP_EXCHANGE_SECONDS;
}

double NetworkManager::ExchangeLimit(double seconds) const {
    if (!m_startUpEndsAt) return seconds;
    const double left = *m_startUpEndsAt - Time::Real();
    // With 20 seconds left a limit of 60 becomes 20, with 90 left it stays 60, and with 0.0005
    // left the answer is NO_TIME_LEFT.
    return left < SHORTEST_EXCHANGE_SECONDS ? NO_TIME_LEFT : std::min(seconds, left);
}

void NetworkManager::OnFrame() {
    // Meant for a packet in flight without an HTTP call of its own, as with native requests. If no
    // event comes within the time-out, or the start's budget runs out, the packet fails here;
    // otherwise it would block the queue.
    if (m_sentAt && !m_call && (Time::Real() - *m_sentAt > m_timeOutSeconds || IsStartUpBudgetSpent()))
        OnReply(NO_REPLY, {}, "retry_onNativeEventNetwork");
    if (!m_serverDown) {
        if (!m_externalCall && !m_external.empty()) {
            // A copy is sent and the original stays in the queue, since OnExternalReply needs its
            // key and handler. The limit is worked out now because the time left shrinks while a
            // request waits.
            HttpRequest request = m_external.front().http;
            request.totalTimeout = ExchangeLimit(MAX_EXCHANGE_SECONDS);
            m_externalCall = Http::Send(std::move(request), {this, &NetworkManager::OnExternalReply});
        }
        if (!m_sentAt && !m_pending.empty()) {
            // Checked before the retry timer, so that no pause between retries is waited for once
            // there is no time left to use.
            if (IsStartUpBudgetSpent()) {
                FailFirstAtOnce();
            } else if (m_retryTimer.IsFinished()) {
                SendFirst();
            }
        }
    }
    m_downloads.Update();
}

void NetworkManager::OnDestroy() {
    StopSending();
}

void NetworkManager::RegistryEndPoint(std::string_view endPoint, EPacketEncryption encryption,
                                      const std::vector<int>& statuses, const OnResponse& handler) {
    // Registering an endpoint again adds to it: the encryption and the handlers of the given
    // statuses are replaced, while other statuses and the command handlers stay.
    // GameSession_OnAuth relies on this when it changes the game endpoint's encryption.
    EntryPointProps& props = m_endPoints[endPoint];
    props.encryption = encryption;
    for (const int status : statuses) props.handlers[status] = handler;
}

void NetworkManager::RegistryErrorCodeCallBack(const std::vector<int>& statuses, const OnResponse& handler) {
    const bool scrambled = KestioSettings::LoadOrDefault()->m_iBuildEnvironmentSelected > eBuildEnvironments::BUILD_DEV;
    // The shared error handler is an ordinary endpoint under a reserved name, so it is looked up
    // by the same methods as the others.
    RegistryEndPoint(NETWORK_ERROR_RESPONSE_ENTRYPOINT, scrambled ? E_ENCRYPTION_SIMPLE : E_ENCRYPTION_NONE, statuses,
                     handler);
}

void NetworkManager::RegistryCmdToEndPoint(std::string_view endPoint, std::string_view command, OnResponse handler) {
    m_endPoints[endPoint].commandHandlers[command] = std::move(handler);
}

OnResponse NetworkManager::GetRegisteredCmd(std::string_view endPoint, std::string_view command) const {
    const EntryPointProps* props = m_endPoints.Find(endPoint);
    return props ? props->commandHandlers.Get(command) : OnResponse();
}

OnResponse NetworkManager::HandlerFor(std::string_view endPoint, int status) const {
    const EntryPointProps* props = m_endPoints.Find(endPoint);
    return props ? props->handlers.Get(status) : OnResponse();
}

bool NetworkManager::Accepts(std::string_view endPoint, int status) const {
    const EntryPointProps* props = m_endPoints.Find(endPoint);
    return props && props->handlers.contains(status);
}

void NetworkManager::AddNetWorkListener(NetworkResponseListenerBase* listener) {
    ListExt::AddUnique(m_listeners, Ref(listener));
}

void NetworkManager::RemoveNetWorkListener(NetworkResponseListenerBase* listener) {
    ListExt::Remove(m_listeners, Ref(listener));
}

void NetworkManager::NotifyListeners(const std::function<void(NetworkResponseListenerBase&)>& notify) {
    // Works on a copy of the list, so that a listener can add or remove listeners while being
    // told. Entries that are null are skipped.
    for (NetworkResponseListenerBase* listener : std::vector(m_listeners)) {
        if (listener) Guard(listener, [&] { notify(*listener); });
    }
}

// Sending

void NetworkManager::UploadPacket(Packet packet) {
    // Just queues the packet; OnFrame sends it when it has reached the head and nothing else is in
    // flight.
    m_pending.push_back({std::move(packet)});
}

HttpRequest NetworkManager::NewRequest(std::string url) const {
    return {.url = std::move(url), .timeout = m_timeOutSeconds, .proxy = GetCurrentProxySettings()};
}

PacketCodec NetworkManager::codec() const {
    return {GetCryptoKey(), GameSessionManager::SharedInstance()->GetUID()};
}

void NetworkManager::SendFirst() try {
    const PacketCodec packetCodec = codec();  // first, since it may create the session, which registers endpoints
    Request& first = m_pending.front();
    const EntryPointProps* props = m_endPoints.Find(first.endPoint);
    if (!props) throw std::logic_error(fmt::format("The endpoint {} is not registered", first.endPoint));

    HttpRequest request = NewRequest(first.url);
    request.method = "POST";
    request.body = packetCodec.Encrypt(first.body, props->encryption);
    request.headers = first.headers;
    request.headers.emplace("Accept", ACCEPT);
    request.headers.emplace("Content-Type", "text/plain; charset=utf-8");
    // A redirect comes back to OnReply with its own status instead of being followed.
    request.followRedirects = false;
    request.totalTimeout = ExchangeLimit(MAX_EXCHANGE_SECONDS);
    request.maxBodySize = MAX_REPLY_BYTES;

    // The packet is on its way again, so its handler has to be told anew if this attempt is
    // dropped too.
    first.givenUp = false;
    m_sentAt = Time::Real();
    // With native requests no call is made here: m_sentAt alone marks the packet as in flight, and
    // either onNativeEventNetwork brings the answer or OnFrame gives up waiting.
    if (!m_useNativeRequests) m_call = Http::Send(std::move(request), {this, &NetworkManager::OnHttpReply});
} catch (const std::exception& error) {
    ReportError(this, error);
    const Request request = TakeFirst();
    NotifyListeners([](auto& listener) { listener.OnUnresolvedRequestDiscarded("ExceptionCaught"); });
    // The packet is off the queue by now, so its id is given back just when nothing else waits.
    // Packets still queued carry ids of their own, which the count must not run into.
    CancelEndPoint("cancel_NetworkRequestsThreadWorker_reusepid", request, m_pending.empty());
}

// Whichever way it would have gone, as a request that had no answer in time.
void NetworkManager::FailFirstAtOnce() {
    m_pending.front().givenUp = false;
    m_sentAt = Time::Real();
    // Goes the usual way of a failure. As the budget is spent, OnSendFailed takes the server for
    // down at once, whatever the count of failures.
    OnReply(NO_REPLY, {}, "retry_UploadPacket_Internal");
}

// Leaves the packet in the queue, so it can be sent again. Without m_sentAt a native event that
// comes late is ignored.
void NetworkManager::StopSending() {
    if (m_call) m_call->Cancel();
    m_call = nullptr;
    m_sentAt.reset();
}

NetworkManager::Request NetworkManager::TakeFirst() {
    // The queue must not be empty here. Sending stops first, so that a late answer is not taken
    // for that of the next packet.
    StopSending();
    Request request = std::move(m_pending.front());
    m_pending.pop_front();
    return request;
}

// Replies

void NetworkManager::OnHttpReply(const HttpResponse& response) {
    m_call = nullptr;
    // An answer cut short by a transport error counts as none, even if a status and part of the
    // body had arrived.
    const bool whole = response.error == HttpError::None;
    OnReply(whole ? response.status : NO_REPLY, whole ? response.body : "", "retry_UploadPacket_Internal");
}

void NetworkManager::onNativeEventNetwork(const std::string& jsonEvent) {
    const Json event = Json::Parse(jsonEvent);
    // An event is taken just while a packet is in flight, since OnReply reads the head of the
    // queue without checking that there is one.
    if (!m_useNativeRequests || !m_sentAt || event["EVENT_NAME"].text() != "NetResponse") return;
    const Json reply = event["EVENT_PARAMS"];
    OnReply(reply["statusCode"].AsInt(NO_REPLY), reply["responseBody"].text(), "retry_onNativeEventNetwork");
}

EPacketEncryption NetworkManager::ReplyEncryption(const std::string& endPoint, int status) const {
    const EPacketEncryption own = m_endPoints.at(endPoint).encryption;
    // An endpoint's own encryption is used for statuses it has registered or if its requests use
    // AES; the rest are read with that of the shared error endpoint. For failures of the game
    // endpoint the server's config replaces this choice: a 403 there is read with the shared
    // encryption if gameplayActionsEncrypted is false, although the endpoint has registered 403.
    bool usesOwn = Accepts(endPoint, status) || PacketCodec::EncryptsRequestWithAes(own);
    if (endPoint == GameSessionManager::GAME_END_POINT && !IsSuccess(status))
        usesOwn =
            ServerManager::SharedInstance()->GetServerAuthBConfig()["config"]["gameplayActionsEncrypted"].AsBool();
    const EntryPointProps* common = m_endPoints.Find(NETWORK_ERROR_RESPONSE_ENTRYPOINT);
    return usesOwn || !common ? own : common->encryption;
}

void NetworkManager::OnReply(int status, std::string_view rawBody, std::string_view retryEvent) {
    const std::string endPoint = m_pending.front().endPoint;
    std::string body;
    bool decoded = false;
    // A body that cannot be decoded leaves the flag false and is handled as a failed attempt, so
    // the packet is tried again.
    Guard(this, [&] {
        body = codec().Decrypt(rawBody, ReplyEncryption(endPoint, status));
        decoded = true;
    });

    // A web page that calls itself a success comes from something in between, such as a hotel's sign-in.
    if (!decoded || (IsSuccess(status) && PacketCodec::IsHTMLEnclosed(rawBody))) {
        OnSendFailed(status, body, retryEvent);
    } else if (Accepts(endPoint, status)) {
        // An accepted answer restarts the count, so that failures before it do not add to later
        // ones.
        m_problemCounter = 0;
        // Read and cleared before the handler runs, so that a new outage reported from there is
        // not wiped out. The listener hears of the recovery after the handler has finished.
        const bool recovered = std::exchange(m_recovering, false);
        Deliver(status, body, false);
        if (recovered) GameSessionManager::SharedInstance()->listener().onShowLostConnectionRecovery();
    } else if (status == WRONG_APP_VERSION && !Config().m_bIsNewVersionRestrictive) {
        // If the config does not make new versions binding, a 426 is delivered as a 200 to the
        // endpoint's own handler, and the listener is told of the new version afterwards.
        Deliver(200, body, false);
        GameSessionManager::SharedInstance()->listener().onNewAppVersionNeeded();
    } else if (Accepts(NETWORK_ERROR_RESPONSE_ENTRYPOINT, status)) {
        Deliver(status, body, true);
    } else {
        OnSendFailed(status, body, retryEvent);
    }
}

void NetworkManager::Deliver(int status, const std::string& body, bool rerouted) {
    // Must come before TakeFirst, which clears m_sentAt. The oldest value goes once there are more
    // than 10.
    m_latencies.push_back(static_cast<float>(Time::Real() - *m_sentAt));
    if (m_latencies.size() > LATENCIES_KEPT) m_latencies.pop_front();

    // Off the queue before its handler runs: a handler that logs out drops every queued packet,
    // and this one would then be told a second time that it had failed. The handler is a copy as
    // well, since GameSession_OnAuth may register endpoints again during the call.
    const Request request = TakeFirst();
    const OnResponse handler = HandlerFor(rerouted ? NETWORK_ERROR_RESPONSE_ENTRYPOINT : request.endPoint, status);
    Guard(handler.owner(), [&] { handler(body, request.url, status); });
    NotifyListeners([&](auto& listener) { listener.OnResponseReceived(request, status, rerouted); });
}

float NetworkManager::GetLatencyAverageDuration() const {
    // In seconds: 0.2 and 0.4 give 0.3. With nothing measured yet the answer is 0, which also
    // avoids a division by zero.
    return m_latencies.empty() ? 0.f : std::reduce(m_latencies.begin(), m_latencies.end()) / m_latencies.size();
}

// Failures

void NetworkManager::OnSendFailed(int status, const std::string& body, std::string_view retryEvent) {
    // The packet stays at the head and is sent again after a second. With m_failuresUntilDown at
    // 3, the third failure in a row no longer waits for a retry but goes on to OnServerDown.
    StopSending();
    Trace(retryEvent, m_pending.front(),
          {{"statusCode", status}, {"serverResponse", body}, {"netIssueCounter", m_problemCounter}});
    m_retryTimer.Start(TIME_BETWEEN_RETRIES);
    // A retry after the start's budget is spent would have no time: the server counts as down at once.
    if (++m_problemCounter >= m_failuresUntilDown || IsStartUpBudgetSpent()) OnServerDown();
}

void NetworkManager::OnServerDown() {
    m_serverDown = true;
    m_problemCounter = 0;
    // Tells DropAll that this packet's handler has had the news, so it is not called twice for one
    // failure.
    m_pending.front().givenUp = true;
    const Packet failed = m_pending.front();  // its handler may empty the queue
    const bool hasHandler = !m_endPoints.at(failed.endPoint).handlers.empty();
    // The handler's answer decides what follows. With true the packet stays at the head and
    // m_serverDown stays set, so sending rests until the outage is reported as solved; with false
    // everything still queued is dropped and sending is open again.
    const bool keep = CancelEndPoint(fmt::format("cancel_bCallCommonError_{}", !hasHandler), failed, false);
    GameSessionManager::SharedInstance()->listener().onNetworkFailedInAPacket();
    if (keep) return;

    // The handler may have logged the player out, which has already emptied the queue.
    if (!m_pending.empty()) {
        NotifyListeners([](auto& listener) { listener.OnUnresolvedRequestDiscarded("ServerUnreachable"); });
        CancelRequests();
    }
    m_serverDown = false;
}

void NetworkManager::ReportServerDownShouldBeSolved() {
    // Sending goes on with the packet that failed, still at the head. The next answer that its
    // endpoint accepts makes OnReply announce the recovery.
    m_serverDown = false;
    m_recovering = true;
}

bool NetworkManager::CancelEndPoint(std::string_view eventCode, const Packet& packet, bool reusePacketId) {
    bool keep = true;
    if (const EntryPointProps* props = m_endPoints.Find(packet.endPoint); props && !props->handlers.empty()) {
        // One handler of the endpoint is enough to pass on the news, with an empty object as body
        // and HTTP_GIVEN_UP as status. An endpoint without handlers counts as wanting to keep the
        // packet.
        const OnResponse handler = props->handlers.begin()->second;
        Guard(handler.owner(), [&] { keep = handler("{}", packet.url, HTTP_GIVEN_UP); });
        if (reusePacketId && packet.packetId > 0) ServerManager::SharedInstance()->SetPacketId(packet.packetId);
    }
    Trace(eventCode, packet, {{"removeNetPacket", !keep}});
    return keep;
}

void NetworkManager::DropAll(std::string_view eventCode) {
    StopSending();
    int firstPacketId = 0;
    // The queue is swapped out before any handler runs, so packets that handlers add are kept and
    // a nested call does not meet these again.
    for (const Request& request : std::exchange(m_pending, {})) {
        // The first positive id goes back to ServerManager, once. For ids 0, 7 and 8 it gets 7,
        // and the event codes end in 0, 7 and 7.
        if (firstPacketId == 0 && request.packetId > 0) {
            firstPacketId = request.packetId;
            ServerManager::SharedInstance()->SetPacketId(firstPacketId);
        }
        if (!request.givenUp) CancelEndPoint(fmt::format("{}{}", eventCode, firstPacketId), request, false);
    }
}

void NetworkManager::CancelRequests() {
    DropAll("cancel_CancelRequests_firstDiscarded_");
    m_problemCounter = 0;
}

void NetworkManager::ResetNetPackages() {
    // OnExternalReply reads the front of m_external, so the call must not be left to answer once
    // that queue has been emptied.
    if (m_externalCall) m_externalCall->Cancel();
    m_externalCall = nullptr;
    const std::deque<ExternalRequest> external = std::exchange(m_external, {});
    DropAll("cancel_ResetNetPackages_firstDiscarded_");
    // External requests learn of the reset as of a request without an answer: NO_REPLY and an
    // empty body. They are told after the packets have been dropped, and new ones that they add
    // stay queued.
    for (const ExternalRequest& request : external)
        Guard(request.onResponse.owner(), [&] { request.onResponse(request.key, NO_REPLY, {}); });
    m_downloads.Clear();
}

// Other addresses

void NetworkManager::UploadExternalPacket(std::string_view url, std::string method, std::string key,
                                          const UrlParams& parameters, OnExternalResponse onResponse) {
    HttpRequest request = NewRequest(PrepareURLForHTTPS(url));
    // The separator is '?' for the first parameter and '&' from then on: a=1 and b=2 are appended
    // as "?a=1&b=2".
    for (char separator = '?'; const auto& [name, value] : parameters)
        request.url += fmt::format("{}{}={}", std::exchange(separator, '&'), name, value);
    request.method = std::move(method);
    request.maxBodySize = MAX_REPLY_BYTES;
    m_external.push_back({std::move(key), std::move(request), std::move(onResponse)});
}

void NetworkManager::OnExternalReply(const HttpResponse& response) {
    m_externalCall = nullptr;
    // Moved off the queue before its handler is called, so that the handler can add requests or
    // reset the queues.
    const ExternalRequest request = std::move(m_external.front());
    m_external.pop_front();

    std::string body;
    // A HEAD answer has no body by definition, so its headers are passed on in place of one, as a
    // JSON object.
    if (response.ok() && request.http.method == "HEAD") {
        Json headers = Json::Object();
        for (const auto& [name, value] : response.headers) headers.Set(name, value);
        body = headers.ToString();
    }
    request.onResponse(request.key, response.error == HttpError::None ? response.status : NO_REPLY, body);
}

void NetworkManager::DownloadFile(std::string key, std::string_view url, Files::Path saveFile, OnDownload onResponse,
                                  std::string_view queueName, bool mustRetry) {
    HttpRequest request = NewRequest(PrepareURLForHTTPS(url));
    // The answer goes to this path. Neither the size limit nor the exchange limit of the other
    // requests is set here, just the time-out from NewRequest.
    request.downloadTo = std::move(saveFile);
    m_downloads.Add(queueName, {std::move(key), std::move(request), std::move(onResponse), mustRetry});
}

void NetworkManager::DownloadBunchOfFiles(std::string key, const std::vector<std::string>& urls, Files::Path saveFolder,
                                          OnDownload onResponse) {
    // The pointer made here ends with this statement, so the object lives on just as long as the
    // work begun by DownloadNextFile holds it.
    std::make_shared<BunchOfFilesToDownload>(std::move(key), urls, std::move(saveFolder), std::move(onResponse))
        ->DownloadNextFile();
}

void NetworkManager::MakePingTest(std::string address, Callback<bool> onDone) {
    // One test runs at a time. A call during a running test is ignored, and its onDone is not
    // called.
    if (!std::exchange(m_pinging, true)) StartRoutine(Ping(std::move(address), std::move(onDone)));
}

// A desktop program may not send ICMP, so any answer over HTTP counts.
Routine NetworkManager::Ping(std::string address, Callback<bool> onDone) {
    constexpr int MAX_TRIES = 5;
    constexpr double SECONDS_PER_TRY = 1;
    HttpRequest request = NewRequest(Strings::Contains(address, "://") ? address : "http://" + address + "/");
    request.method = "HEAD";
    request.totalTimeout = SECONDS_PER_TRY;

    bool answered = false;
    for (int tries = 0; tries < MAX_TRIES && !answered; ++tries) {
        const std::shared_ptr<HttpCall> call = Http::Send(request);
        for (const double end = Time::Real() + SECONDS_PER_TRY; Time::Real() < end && !answered;) {
            co_await NextFrame();
            // Polled once a frame. Any status counts, a 404 too, since it shows that something
            // answered; after a second without one the next try begins, up to five.
            answered = call->response().status != 0;
        }
    }
    // Cleared before onDone, so that it can start another test.
    m_pinging = false;
    onDone(answered);
}

std::string NetworkManager::GetCurrentProxySettings() {
    const std::string& host = ServiceSettings::instance()->m_proxyHost;
    // Local builds connect directly, even if a proxy host is set.
    if (host.empty() || Config().m_eBuildEnvironment == eBuildEnvironments::BUILD_LOCAL) return {};
    return fmt::format("{}:{}", host, PROXY_PORT);
}

std::string NetworkManager::PrepareURLForHTTPS(std::string_view url) {
    std::string secure = ServerManager::SharedInstance()->ProcessURLWithHTTPS(url);
    if (!Config().m_bIsUsingHTTPS || Strings::Contains(secure, ":443")) return secure;
    const size_t hostEnd = secure.find('/', std::string_view("https://").size());
    return secure.insert(std::min(hostEnd, secure.size()), ":443");
}

}  // namespace game
