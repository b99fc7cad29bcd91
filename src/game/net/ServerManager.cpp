/*
 * Builds URLs, headers and signatures for commands, and holds them in a queue from which
 * NetworkManager takes one whenever it is idle. Replies come back through the handlers registered
 * in OnCreate. Anonymous login is a chain over that queue: the id from AUTH_A is sent to AUTH_B,
 * whose reply goes to GameSessionManager and sets the server clock. Initialise has to run before
 * anything is signed, since the secret is part of the configuration.
 */
#include "game/net/ServerManager.h"

#include "engine/base/Strings.h"
#include "engine/base/Time.h"
#include "engine/base/codec/Digest.h"
#include "engine/reflect/Describe.h"
#include "game/content/settings/KestioSettings.h"
#include "game/core/framework/GameContext.h"
#include "game/net/ExceptionManager.h"
#include "game/net/GameSessionManager.h"
#include "game/net/NetworkManager.h"
#include "game/net/ServiceSettings.h"
#include "game/platform/consent/GDPRManager.h"

namespace game {
namespace {

constexpr int NUM_LOGIN_RETRIES = 1;
constexpr int FIRST_ERROR_STATUS = 400;

/// As a form's value, in the spelling that the server expects.
std::string Escape(std::string_view value) {
    // Works on bytes, so a non-ASCII character becomes one escape for each of its bytes. A space
    // turns into a plus, and hex digits are lower-case: "a b@" gives "a+b%40".
    constexpr std::string_view RESERVED = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
    std::string escaped;
    for (const unsigned char c : value) {
        if (c == ' ') {
            escaped += '+';
        } else if (c < ' ' || c > '~' || RESERVED.find(c) != RESERVED.npos) {
            escaped += fmt::format("%{:02x}", c);
        } else {
            escaped += c;
        }
    }
    return escaped;
}

/// The id is stored for good, so a damaged reply must not pass for one.
bool IsPlatformUserId(std::string_view text) {
    constexpr size_t MAX_LENGTH = 128;
    // Text that escapes to itself has no space, control character, non-ASCII byte or reserved
    // sign, so an HTML page or a JSON object is refused.
    return !text.empty() && text.size() <= MAX_LENGTH && Escape(text) == text;
}

}  // namespace

std::string ServerConfig::GetServerURLComplete(bool alternative) const {
    // HTTPS fixes the port at 443 and ignores m_strServerPort. No slash follows the domain,
    // because the AUTH paths appended to it begin with one.
    return fmt::format("{}://{}:{}/{}", m_bIsUsingHTTPS ? "https" : "http",
                       alternative ? m_strServerURLAlternative : m_strServerURL,
                       m_bIsUsingHTTPS ? "443" : m_strServerPort, m_strServerDomain);
}

DESCRIBE(ServerManager)

Ptr<ServerManager> ServerManager::SharedInstance() {
    static Ref<ServerManager> s_pInstance;
    if (!s_pInstance) s_pInstance = GameContext::AddMainComponent<ServerManager>();
    return s_pInstance;
}

void ServerManager::OnCreate() {
    if (const auto settings = KestioSettings::Load())
        m_config.m_eBuildEnvironment = settings->m_iBuildEnvironmentSelected;

    // Other statuses, such as maintenance and blacklists, are for the session's common handler.
    const std::vector statuses{200, 201, 400, 401, 404, 500};
    constexpr auto PLAIN = EPacketEncryption::E_ENCRYPTION_NONE;
    NetworkManager& network = *NetworkManager::SharedInstance();
    network.RegistryEndPoint(AUTH_A, PLAIN, statuses, {this, &ServerManager::OnGetGenerateId});
    network.RegistryEndPoint(AUTH_B, PLAIN, statuses, {this, &ServerManager::OnGetAuth});
    network.RegistryEndPoint(AUTH_FAKE, PLAIN, statuses, {this, &ServerManager::OnGetFakeAuth});
}

void ServerManager::Initialise(ServerConfig config) {
    m_config = std::move(config);
    // X-Version contains the client version, which the new configuration may change. Before the
    // first SetRevisionVersion there is no such header to rebuild.
    if (m_defaultHeaders.contains("X-Version")) SetRevisionVersion(m_revision);
    NetworkManager::SharedInstance()->Initialise(m_config.m_strApplicationParole, m_config.m_iConnectTimeOut,
                                                 m_config.m_iReadTimeOut, m_config.m_iNumPacketRetries,
                                                 m_config.m_bUsingNativeRequests);
}

std::string ServerManager::ProcessURLWithHTTPS(std::string_view url) const {
    constexpr std::string_view PLAIN = "http:";
    if (!m_config.m_bIsUsingHTTPS || !url.starts_with(PLAIN)) return std::string(url);
    return fmt::format("https:{}", url.substr(PLAIN.size()));
}

void ServerManager::SetRevisionVersion(int revision) {
    m_revision = revision;
    m_defaultHeaders["X-Version"] = fmt::format("{}.{}", m_config.m_strClientVersion, revision);
}

// Commands

void ServerManager::SendCommand(std::string_view path, const UrlParams& parameters, std::string body, UrlParams headers,
                                bool useAlternativeUrl, int packetId) {
    std::string url = m_config.GetServerURLComplete(useAlternativeUrl).append(path);
    // The exchange yields '?' for the first parameter and '&' for later ones. Only values are
    // escaped, so names must already be fit for a URL.
    for (char separator = '?'; const auto& [name, value] : parameters)
        url += fmt::format("{}{}={}", std::exchange(separator, '&'), name, Escape(value));
    // A default header replaces the caller's header of the same name.
    for (const auto& [name, value] : m_defaultHeaders) headers[name] = value;
    m_commands.push_back({packetId, std::string(path), std::move(url), std::move(body), std::move(headers)});
}

void ServerManager::CommandsLogicUpdate(bool flushAll) {
    NetworkManager& network = *NetworkManager::SharedInstance();
    // Without flushAll at most one command moves per call, and only to an idle network. The rest
    // wait here, where CancelPendingCommands can still reach them.
    while (!m_commands.empty() && (flushAll || !network.IsWaitingForCommandResponse())) {
        Packet command = std::move(m_commands.front());
        m_commands.pop_front();
        network.UploadPacket(std::move(command));
        if (!flushAll) break;
    }
}

void ServerManager::CancelPendingCommands() {
    // The queue is emptied before any handler is told, so a command that a handler sends in answer
    // joins the new queue and survives this pass. The result is ignored: no command is kept.
    for (const Packet& command : std::exchange(m_commands, {}))
        NetworkManager::SharedInstance()->CancelEndPoint("cancel_CancelPendingCommands__reusepid", command, true);
}

std::string ServerManager::CreateSignature(std::string_view data, std::string_view token, std::string_view body) const {
    // Sorting makes the signature independent of parameter order: "uid=1&cmd=login" is hashed as
    // "cmd=login&uid=1", followed by body, token and secret without separators.
    std::vector<std::string> pieces = Strings::Split(data, '&');
    std::ranges::sort(pieces, [](const auto& a, const auto& b) { return Strings::Compare(a, b) < 0; });
    return Digest::Md5Hex(
        fmt::format("{}{}{}{}", Strings::Join(pieces, "&"), body, token, m_config.m_strApplicationParole));
}

void ServerManager::SendSigned(std::string_view endPoint, std::string_view command, const std::string& uid,
                               std::string_view token, std::string body, int packetId) {
    // The raw uid is signed; SendCommand escapes it later, for the URL. The body is signed exactly
    // as sent, so it may be moved away only after this.
    const std::string signature = CreateSignature(fmt::format("uid={}&cmd={}", uid, command), token, body);
    SendCommand(endPoint, {{"uid", uid}, {"cmd", std::string(command)}, {"sig", signature}}, std::move(body), {}, false,
                packetId);
}

void ServerManager::FlushActionsNow(std::string_view endPoint, std::string_view command, Json body, Json traced) {
    const bool debug = command == NetworkManager::CMD_DEBUG;
    // A debug command has id 0 and uses up no number. With m_packetId at 5, an ordinary command
    // takes 5 and leaves 6, even if its body is none.
    const int packetId = debug ? 0 : m_packetId++;
    std::string text;
    if (!debug && !body.isNone()) {
        // The id must go in before the text is made, as the signature covers that text.
        text = body.Set("pid", packetId).ToString();
        if (!traced.isNone()) traced.Set("pid", packetId);
    }
    const GameSessionManager& session = *GameSessionManager::SharedInstance();
    SendSigned(endPoint, command, session.GetUID(), session.GetUserToken(), std::move(text), packetId);
    if (m_config.m_bUseMessagingTracking) ExceptionManager::SharedInstance()->AddMessage(traced, false, command);
}

void ServerManager::Server_SendLogin(std::string_view endPoint, const std::string& uid, std::string_view token) {
    SendSigned(endPoint, GameSessionManager::CMD_LOGIN, uid, token, {}, 0);
}

// Authentication

void ServerManager::RequestAuth() {
    m_authRetries = 0;
    SendCommand(AUTH_A);
}

// With one retry allowed, a step's first failure raises the counter to 1 and returns true; the
// second logs out and returns false. RequestAuth and Server_SendAuth reset the counter, so each
// step has its own retry.
bool ServerManager::RetryAuthStep(int status) {
    // The queue has tried again already before it gives a request up.
    if (status == HTTP_GIVEN_UP || m_authRetries >= NUM_LOGIN_RETRIES) {
        GameSessionManager::SharedInstance()->LogOutFromServer(true, false);
        return false;
    }
    ++m_authRetries;
    // NetworkManager sends nothing while it counts the server as down, so this comes before the
    // caller queues the retry.
    NetworkManager::SharedInstance()->ReportServerDownShouldBeSolved();
    return true;
}

bool ServerManager::OnGetGenerateId(const std::string& body, const std::string&, int status) {
    // A good status with an unusable id is a failure too, and uses up the retry.
    if (status < FIRST_ERROR_STATUS && IsPlatformUserId(body)) {
        GameSessionManager::SharedInstance()->SetAnonymousPlatformUserID(body);
        Server_SendAuth(body);
    } else if (RetryAuthStep(status)) {
        SendCommand(AUTH_A);
    }
    return false;
}

void ServerManager::Server_SendAuth(std::string platformUserId) {
    // This has a queue of its own beside AUTH_B's, so the answer can influence only a retry: the
    // first attempt goes to the main host regardless.
    NetworkManager::SharedInstance()->UploadExternalPacket(
        ServiceSettings::instance()->m_profileServiceUrl + "/profile/", "HEAD", "countryCheck", {{"epoch", "1"}},
        {this, &ServerManager::OnCountryRequestReceived});
    m_authRetries = 0;
    m_platformUserId = std::move(platformUserId);
    SendAuthB(false);
}

void ServerManager::SendAuthB(bool useAlternativeUrl) {
    const Json body = Json::Object({
        {"platformUserId", m_platformUserId},
        {"platformUserCredentials", Json::Object()},  // an anonymous player has none
        {"ageRestricted", GDPRManager::SharedInstance()->IsAgeRestrictionEnabled()},
        {"timestamp", DateTime::Now().ToString()},
    });
    SendCommand(AUTH_B, {}, body.ToString(), {}, useAlternativeUrl);
}

bool ServerManager::OnGetAuth(const std::string& body, const std::string&, int status) {
    const Json reply = Json::Parse(body);
    if (status < FIRST_ERROR_STATUS && reply.Has("uid")) {
        m_authReply = reply;
        GameSessionManager::SharedInstance()->GameSession_OnAuth(reply);
        SetServerTime(reply["serverTime"].AsDouble() / 1000);
    } else if (RetryAuthStep(status)) {
        // The alternative host is used only for the retry, if the country check has already
        // matched and such a host is configured.
        SendAuthB(m_fromEligibleCountry && !m_config.m_strServerURLAlternative.empty());
    }
    return false;
}

void ServerManager::RequestFakeAuth(std::string platformUserId) {
    m_authRetries = 0;
    SendCommand(AUTH_FAKE, {{"platformUserId", std::move(platformUserId)}});
}

bool ServerManager::OnGetFakeAuth(const std::string& body, const std::string&, int) {
    GameSessionManager& session = *GameSessionManager::SharedInstance();
    const Json reply = Json::Parse(body);
    // The status is ignored: a uid in the reply decides. This path has no retry, and leaves
    // m_authReply and the clock unchanged.
    reply.Has("uid") ? session.GameSession_OnAuth(reply) : session.LogOutFromServer(true, false);
    return false;
}

void ServerManager::OnCountryRequestReceived(const std::string&, int status, const std::string& jsonHeaders) {
    const std::string zone = Strings::ToLower(Json::Parse(jsonHeaders)["Pellmark-Zone"].text());
    // A failed check leaves the earlier result in place, which is false at first.
    if (status != 200 || zone.empty()) return;
    m_fromEligibleCountry =
        std::ranges::any_of(KestioSettings::LoadOrDefault()->GetDangerousCountryListAsStrings(),
                            [&](const std::string& country) { return Strings::Contains(zone, country); });
}

// The clock

void ServerManager::SetServerTime(double seconds) {
    // A time of zero or less leaves the clock as it was.
    if (seconds <= 0) return;
    m_serverTime = seconds;
    m_serverTimeAt = Time::Real();
}

double ServerManager::GetServerTime() const {
    // A clock set to 1000 when Time::Real() was 50 reads 1015 at 65. Before the first setting both
    // fields are 0, and the result is Time::Real() itself.
    return m_serverTime + (Time::Real() - m_serverTimeAt);
}

int64_t ServerManager::GetCurrentTimeMillis() {
    return DateTime::UtcNow().unixMilliseconds();
}

}  // namespace game
