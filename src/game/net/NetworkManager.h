#pragma once

#include "engine/scene/Component.h"
#include "game/net/transport/FileDownloads.h"
#include "game/net/transport/PacketEncryption.h"

namespace game {

class NetworkResponseListenerBase : public Trackable {
public:
    /// After the handler has had the reply. `rerouted` says that it was the handler of the common error entry.
    virtual void OnResponseReceived(const Packet& request, int responseCode, bool rerouted) {}
    /// The cause is "ExceptionCaught" or "ServerUnreachable".
    virtual void OnUnresolvedRequestDiscarded(std::string_view cause) {}
};

/// The queue of requests to the game server. One is on the wire at a time, on a worker thread that shares nothing with
/// the queue; everything here belongs to the main thread. A reply goes to the handler that its endpoint registered for
/// its status, or else to the common error entry's. With no such handler the request is tried again, and after a few
/// failures the server counts as down. A request that is dropped is always answered with `HTTP_GIVEN_UP`.
class NetworkManager : public Component {
    CLASS(NetworkManager, Component)

public:
    using EPacketEncryption = game::EPacketEncryption;
    using OnResponse = game::OnResponse;
    /// The caller's key, the status or -1, and for a HEAD request the reply's headers as a JSON object.
    using OnExternalResponse = Callback<const std::string&, int, const std::string&>;

    static constexpr std::string_view CMD_DEBUG = "debug";
    static constexpr std::string_view NETWORK_ERROR_RESPONSE_ENTRYPOINT = "NETWORK_ERROR_RESPONSE";
    static constexpr std::string_view DOWNLOAD_FILES_THREAD_DEFAULT_ID = FileDownloads::DEFAULT_QUEUE;

    static Ptr<NetworkManager> SharedInstance();

    /// The time-outs are in milliseconds.
    void Initialise(std::string_view secretKey, int connectTimeOut, int readTimeOut, int numPacketRetries,
                    bool useNativeRequests);

    /// Statuses that an earlier call named and this one does not keep their handlers.
    void RegistryEndPoint(std::string_view endPoint, EPacketEncryption encryption, const std::vector<int>& statuses,
                          const OnResponse& handler);
    void RegistryErrorCodeCallBack(const std::vector<int>& statuses, const OnResponse& handler);
    /// The queue only stores these. The endpoint's own handler looks them up.
    void RegistryCmdToEndPoint(std::string_view endPoint, std::string_view command, OnResponse handler);
    OnResponse GetRegisteredCmd(std::string_view endPoint, std::string_view command) const;

    void AddNetWorkListener(NetworkResponseListenerBase* listener);
    void RemoveNetWorkListener(NetworkResponseListenerBase* listener);

    /// For the server manager; others call its `SendCommand`.
    virtual void UploadPacket(Packet packet);
    /// A request to any address, in a queue of its own and never retried. The parameters are not escaped.
    void UploadExternalPacket(std::string_view url, std::string method, std::string key, const UrlParams& parameters,
                              OnExternalResponse onResponse);
    /// The reply to a request that the device's own client sent.
    void onNativeEventNetwork(const std::string& jsonEvent);

    void DownloadFile(std::string key, std::string_view url, Files::Path saveFile, OnDownload onResponse,
                      std::string_view queueName = DOWNLOAD_FILES_THREAD_DEFAULT_ID, bool mustRetry = false);
    /// The callback's text is a JSON object that lists, under `key`, how each file went. An empty list reports at once.
    void DownloadBunchOfFiles(std::string key, const std::vector<std::string>& urls, Files::Path saveFolder,
                              OnDownload onResponse);
    /// Reports whether the address answered within five tries of a second. Ignored while a test runs.
    void MakePingTest(std::string address, Callback<bool> onDone);

    /// Tells the packet's handler that it is given up, and returns whether the handler wants it kept.
    bool CancelEndPoint(std::string_view eventCode, const Packet& packet, bool reusePacketId);
    void CancelRequests();
    /// Also drops the external requests and the downloads.
    void ResetNetPackages();

    bool IsWaitingForCommandResponse() const { return !m_pending.empty(); }
    bool IsNetworkProblemReportingNeeded() const { return m_problemCounter > 0; }
    /// Nothing is sent while this holds.
    bool IsServerDownReportingNeeded() const { return m_serverDown; }
    void ReportServerDownShouldBeSolved();

    /// None before `Initialise`.
    const AESEncryptionVault* GetCryptoKey() const { return m_vault ? &*m_vault : nullptr; }
    /// In seconds, over the last ten replies; 0 before the first.
    float GetLatencyAverageDuration() const;
    float GetLatencyLastEntryDuration() const { return m_latencies.empty() ? 0.f : m_latencies.back(); }
    /// "host:port", or empty.
    static std::string GetCurrentProxySettings();
    static std::string PrepareURLForHTTPS(std::string_view url);

    /// While the game starts, up to its title, the network may not hold it back for long, whatever its servers do: the
    /// exchanges of the start share `START_UP_EXCHANGE_SECONDS` of real time from its beginning. Each may take what is
    /// left of them, and once they are spent the rest fail at once, without retries, and the game goes on offline.
    static constexpr double START_UP_EXCHANGE_SECONDS = 3;
    /// Each start, as a flow that begins again, has the whole budget.
    void SetStartingUp(bool startingUp);
    bool startingUp() const { return m_startUpEndsAt.has_value(); }
    /// How long a whole exchange sent now may take, of its usual `seconds`: below 0 once the start's budget is spent,
    /// which a request's `totalTimeout` takes as no time at all.
    double ExchangeLimit(double seconds) const;
    bool IsStartUpBudgetSpent() const { return ExchangeLimit(START_UP_EXCHANGE_SECONDS) < 0; }

    int Session_GameRoundCount = 0;
    void Session_Reset() { Session_GameRoundCount = 0; }

protected:
    /// Empty if the endpoint does not accept the status.
    OnResponse HandlerFor(std::string_view endPoint, int status) const;

private:
    struct EntryPointProps {
        EPacketEncryption encryption = EPacketEncryption::E_ENCRYPTION_NONE;
        OrderedMap<int, OnResponse> handlers;
        OrderedMap<std::string, OnResponse> commandHandlers;
    };

    struct Request : Packet {
        /// Its handler has heard that it is given up, and has asked to keep it.
        bool givenUp = false;
    };

    struct ExternalRequest {
        std::string key;
        HttpRequest http;
        OnExternalResponse onResponse;
    };

    void OnFrame() override;
    void OnDestroy() override;

    HttpRequest NewRequest(std::string url) const;
    PacketCodec codec() const;
    bool Accepts(std::string_view endPoint, int status) const;
    EPacketEncryption ReplyEncryption(const std::string& endPoint, int status) const;

    void SendFirst();
    void FailFirstAtOnce();
    void OnHttpReply(const HttpResponse& response);
    void OnReply(int status, std::string_view rawBody, std::string_view retryEvent);
    void Deliver(int status, const std::string& body, bool rerouted);
    void OnSendFailed(int status, const std::string& body, std::string_view retryEvent);
    void OnServerDown();
    /// Takes the first request out of the queue, and off the wire.
    Request TakeFirst();
    void StopSending();
    void DropAll(std::string_view eventCode);
    void NotifyListeners(const std::function<void(NetworkResponseListenerBase&)>& notify);

    void OnExternalReply(const HttpResponse& response);
    Routine Ping(std::string address, Callback<bool> onDone);

    OrderedMap<std::string, EntryPointProps> m_endPoints;
    std::vector<Ref<NetworkResponseListenerBase>> m_listeners;
    std::optional<AESEncryptionVault> m_vault;
    double m_timeOutSeconds = 10;
    int m_failuresUntilDown = 2;
    bool m_useNativeRequests = false;

    std::deque<Request> m_pending;
    /// When the first request went on the wire, while it is there.
    std::optional<double> m_sentAt;
    std::shared_ptr<HttpCall> m_call;
    DeltaTimer m_retryTimer;
    int m_problemCounter = 0;
    bool m_serverDown = false;
    bool m_recovering = false;
    std::deque<float> m_latencies;

    std::deque<ExternalRequest> m_external;
    std::shared_ptr<HttpCall> m_externalCall;
    FileDownloads m_downloads;
    bool m_pinging = false;
    /// When the start's budget runs out, while the game starts.
    std::optional<double> m_startUpEndsAt;
};

}  // namespace game
