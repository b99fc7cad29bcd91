#pragma once

#include "engine/base/Json.h"
#include "engine/scene/Component.h"
#include "game/core/framework/KestioConstants.h"
#include "game/net/transport/Packets.h"

namespace game {

struct ServerConfig {
    /// Host names. The second is for players of an eligible country, and may be empty.
    std::string m_strServerURL = "127.0.0.1";
    std::string m_strServerURLAlternative;
    std::string m_strServerPort = "80";
    /// The path below the host.
    std::string m_strServerDomain;
    std::string m_strClientVersion = "0.1";
    std::string m_strClientPlatformBuild = "unknown";
    /// When false, status 426 is only a prompt to update, and its reply counts as a success.
    bool m_bIsNewVersionRestrictive = true;
    bool m_bIsUsingHTTPS = false;
    bool m_bUsingNativeRequests = false;
    int m_iConnectTimeOut = 10000;  // milliseconds
    int m_iReadTimeOut = 10000;
    int m_iNumPacketRetries = 2;
    /// Secret.
    std::string m_strApplicationParole;
    /// Whether the traffic is traced for failure reports.
    bool m_bUseMessagingTracking = true;
    bool m_bAllowSendDebugActionsInWarningReports = true;
    KestioConstants::eBuildEnvironments m_eBuildEnvironment = KestioConstants::eBuildEnvironments::BUILD_DEV;

    std::string GetServerURLComplete(bool alternative) const;
};

/// Turns commands to the game server into requests, signs those that need it, and authenticates the player.
class ServerManager : public Component {
    CLASS(ServerManager, Component)

public:
    static constexpr std::string_view AUTH_FAKE = "/fakeAuth";
    static constexpr std::string_view AUTH_A = "/api/auth/a";
    static constexpr std::string_view AUTH_B = "/api/auth/b";

    static Ptr<ServerManager> SharedInstance();

    /// Applies the configuration here and in the request queue.
    void Initialise(ServerConfig config);
    /// Its build environment is right from the start; the rest once the game server facade is configured.
    const ServerConfig& GetServerConfig() const { return m_config; }
    std::string ProcessURLWithHTTPS(std::string_view url) const;

    void SetNetworkPlatform(std::string platform) { m_defaultHeaders["X-Platform"] = std::move(platform); }
    std::string GetNetworkPlatform() const { return m_defaultHeaders.Get("X-Platform"); }
    /// The revision of the content, which every command tells the server.
    void SetRevisionVersion(int revision);
    int GetRevisionVersion() const { return m_revision; }

    /// `path` must be registered with the `NetworkManager`, whose handler gets the reply in a later frame.
    void SendCommand(std::string_view path, const UrlParams& parameters = {}, std::string body = {},
                     UrlParams headers = {}, bool useAlternativeUrl = false, int packetId = 0);
    /// Sends a signed command. Both objects, which may be none, get its packet id; the second is for the failure
    /// report.
    void FlushActionsNow(std::string_view endPoint, std::string_view command, Json body, Json traced);
    void Server_SendLogin(std::string_view endPoint, const std::string& uid, std::string_view token);
    /// `data` is a query such as "uid=1&cmd=login".
    std::string CreateSignature(std::string_view data, std::string_view token, std::string_view body) const;

    /// Moves the oldest command to the request queue if that is idle, or with `flushAll` all of them.
    void CommandsLogicUpdate(bool flushAll);
    void CancelPendingCommands();
    void SetPacketId(int next) { m_packetId = next; }
    void ResetSession() { m_packetId = 1; }

    /// Asks for a new anonymous id, and authenticates that. All three end in the game session.
    void RequestAuth();
    void Server_SendAuth(std::string platformUserId);
    void RequestFakeAuth(std::string platformUserId);
    /// The last authentication's reply, or none.
    const Json& GetServerAuthBConfig() const { return m_authReply; }
    bool IsFromAnEligibleCountry() const { return m_fromEligibleCountry; }

    /// The game server's clock in Unix seconds. The game's timers do not read it; see `GameServerManager`.
    void SetServerTime(double seconds);
    double GetServerTime() const;
    /// The device's clock.
    static int64_t GetCurrentTimeMillis();

private:
    void OnCreate() override;
    void OnFrame() override { CommandsLogicUpdate(false); }

    void SendSigned(std::string_view endPoint, std::string_view command, const std::string& uid, std::string_view token,
                    std::string body, int packetId);
    void SendAuthB(bool useAlternativeUrl);
    /// Says whether to try the step again. If not, the login has failed.
    bool RetryAuthStep(int status);
    bool OnGetGenerateId(const std::string& body, const std::string& url, int status);
    bool OnGetAuth(const std::string& body, const std::string& url, int status);
    bool OnGetFakeAuth(const std::string& body, const std::string& url, int status);
    void OnCountryRequestReceived(const std::string& key, int status, const std::string& jsonHeaders);

    ServerConfig m_config;
    UrlParams m_defaultHeaders;
    int m_revision = 0;
    std::deque<Packet> m_commands;
    int m_packetId = 1;

    std::string m_platformUserId;
    int m_authRetries = 0;
    Json m_authReply;
    bool m_fromEligibleCountry = false;

    double m_serverTime = 0;
    double m_serverTimeAt = 0;
};

}  // namespace game
