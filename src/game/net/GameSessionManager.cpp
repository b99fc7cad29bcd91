/*
 * Opens and closes the player's session with the game server, batches gameplay actions for it, and
 * turns the server's replies into calls on the listener. A login takes two round trips:
 * LogInToServer asks for authentication, GameSession_OnAuth takes that answer and sends the login
 * command, and OnLoginActionResponse opens the session with the id and token it gets. From then on
 * m_logged lets actions into m_actions, which OnFrame empties when a batch is due. Replies of the
 * game endpoint enter at OnGameResponse, which hands a success to the handler registered for its
 * command. Error statuses that an endpoint does not take itself arrive at OnErrorCodeResponse.
 */
#include "game/net/GameSessionManager.h"

#include "engine/base/Log.h"
#include "engine/base/Preferences.h"
#include "engine/base/Strings.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "game/core/framework/GameContext.h"
#include "game/core/text/StringUtils.h"
#include "game/net/ExceptionManager.h"
#include "game/net/NetworkManager.h"
#include "game/net/ServerManager.h"
#include "game/net/session/SessionSocialPlatforms.h"

namespace game {
namespace {

// The values lie in the player's preferences under these names; if one is changed, LoadKeys no
// longer finds what was saved before.
constexpr std::string_view KEY_ANONYMOUS_PLATFORM_USER_ID = "Login.AnonymousPlatformUserID";
constexpr std::string_view KEY_EXTERNAL_AUTH_CANCELLED = "GameCenter.CancelledAuth";
constexpr std::string_view KEY_LAST_MERGE_POPUP_ID = "Merge.LastGCID";

enum Status {
    OK = 200,
    FORBIDDEN = 403,
    SESSION_LOCK_ERROR = 423,
    SESSION_LOGIN_ERROR = 424,
    WRONG_APP_VERSION = 426,
    SESSION_EXPIRED = 440,
    MAINTENANCE_MODE = 503,
};

constexpr int USER_IS_BLACKLISTED = 1337;
constexpr int COUNTRY_IS_BLACKLISTED = 1338;

const ServerConfig& Config() {
    return ServerManager::SharedInstance()->GetServerConfig();
}

EPacketEncryption GameEncryption(bool scrambled) {
    return scrambled ? EPacketEncryption::E_ENCRYPTION_SIMPLE : EPacketEncryption::E_ENCRYPTION_NONE;
}

void TraceReply(const Json& reply, std::string_view command) {
    if (Config().m_bUseMessagingTracking) ExceptionManager::SharedInstance()->AddMessage(reply, true, command);
}

void ReportIfWarned(const Json& data) {
    if (Config().m_bUseMessagingTracking && Config().m_bAllowSendDebugActionsInWarningReports &&
        Strings::EqualsIgnoringCase(data["warning"].AsString(), "true")) {
        // The status passed is OK because the reply itself succeeded and merely carried a warning.
        ExceptionManager::SharedInstance()->FlushToServer(OK);
    }
}

}  // namespace

DESCRIBE(GameSessionManager)

GameSessionManager::GameSessionManager() = default;
GameSessionManager::~GameSessionManager() = default;

Ptr<GameSessionManager> GameSessionManager::SharedInstance() {
    static Ref<GameSessionManager> s_pInstance;
    if (!s_pInstance) {
        // Stored before Initialise runs, so that a call to SharedInstance from in there finds this
        // object instead of adding a second component.
        s_pInstance = GameContext::AddMainComponent<GameSessionManager>();
        if (s_pInstance) s_pInstance->Initialise();
    }
    return s_pInstance;
}

void GameSessionManager::Initialise() {
    if (std::exchange(m_initialised, true)) return;
    LoadKeys();
    m_socialPlatforms = std::make_unique<SessionSocialPlatforms>(*this);

    NetworkManager& network = *NetworkManager::SharedInstance();
    // These go to the shared error endpoint. A status that an endpoint has registered for itself,
    // such as 403 or 423 on the game endpoint, is handled there first and does not come to
    // OnErrorCodeResponse.
    network.RegistryErrorCodeCallBack({400, 403, 404, 412, 423, 424, 426, 440, 498, 500, 503},
                                      {this, &GameSessionManager::OnErrorCodeResponse});
    RegisterMergeEndPoints();
    // A first assumption from the build environment, which holds until the authentication reply
    // says in its config whether gameplay actions are encrypted.
    const bool scrambled = Config().m_eBuildEnvironment > KestioConstants::eBuildEnvironments::BUILD_DEV;
    network.RegistryEndPoint(GAME_END_POINT, GameEncryption(scrambled), {OK, FORBIDDEN, SESSION_LOCK_ERROR},
                             {this, &GameSessionManager::OnGameResponse});
    // Command handlers are looked up by OnGameResponse, and just for status 200; the other
    // statuses are dealt with there, whatever the command.
    network.RegistryCmdToEndPoint(GAME_END_POINT, CMD_ACTIONSLIST,
                                  {this, &GameSessionManager::OnGamePlayActionsResponse});
    network.RegistryCmdToEndPoint(GAME_END_POINT, CMD_LOGIN, {this, &GameSessionManager::OnLoginActionResponse});
}

GameSessionListener& GameSessionManager::listener() const {
    // Allocated and not deleted, so the reference stays valid even while static objects are being
    // destroyed at exit.
    static auto& nobody = *new GameSessionListener;
    return m_listener ? *m_listener : nobody;
}

void GameSessionManager::LoadKeys() {
    m_anonymousUserId = Preferences::GetString(KEY_ANONYMOUS_PLATFORM_USER_ID);
    m_socialLoginCancelled = Preferences::GetInt(KEY_EXTERNAL_AUTH_CANCELLED) == 1;
    m_declinedAccountId = Preferences::GetString(KEY_LAST_MERGE_POPUP_ID);
}

// Writes all three values whichever of them changed, and flushes at once so that they do not wait
// for a later save.
void GameSessionManager::SaveKeys() const {
    Preferences::SetString(KEY_ANONYMOUS_PLATFORM_USER_ID, m_anonymousUserId);
    Preferences::SetInt(KEY_EXTERNAL_AUTH_CANCELLED, m_socialLoginCancelled);
    Preferences::SetString(KEY_LAST_MERGE_POPUP_ID, m_declinedAccountId);
    Preferences::Flush();
}

void GameSessionManager::SetAnonymousPlatformUserID(std::string id) {
    m_anonymousUserId = std::move(id);
    SaveKeys();
}

// Logging in and out

void GameSessionManager::LogInToServer(const std::string& fakePlatformUserId) {
    ServerManager& server = *ServerManager::SharedInstance();
    // The new session replaces the old one quietly. To the listener a logout would mean that this login has failed.
    if (std::exchange(m_logged, false)) {
        // The same reset as at the end of LogOutFromServer, without the listener's call and
        // without dropping the queued packets.
        server.ResetSession();
        m_actions.RestartIds();
    }
    if (!fakePlatformUserId.empty()) {
        // Kept in memory without SaveKeys; it reaches the preferences if something saves the keys
        // later.
        m_anonymousUserId = fakePlatformUserId;
        return server.RequestFakeAuth(fakePlatformUserId);
    }
    server.SetNetworkPlatform(std::string(ANONYMOUS_PLATFORM));
    // Without a stored id the server is asked for a plain authentication; with one, the player is
    // authenticated as that account.
    m_anonymousUserId.empty() ? server.RequestAuth() : server.Server_SendAuth(m_anonymousUserId);
}

void GameSessionManager::GameSession_OnAuth(const Json& response) {
    if (!response.isObject()) return;
    m_uid = response["uid"].AsString();
    // The new user id is already in m_uid, so the logout must not reset it: with true as second
    // argument the login below would go out with an empty id.
    if (m_logged) LogOutFromServer(false, false);
    ClearGameActionsStack();
    OnGameSessionAuthComplete(m_uid);

    if (const Json scrambled = response["config"]["gameplayActionsEncrypted"]; !scrambled.isNone()) {
        // Registering again replaces the encryption and adds 440 to the statuses that
        // OnGameResponse takes; until then a 440 goes to OnErrorCodeResponse. Packets are
        // encrypted when they are sent, so the new mode also holds for those already queued.
        NetworkManager::SharedInstance()->RegistryEndPoint(GAME_END_POINT, GameEncryption(scrambled.AsBool()),
                                                           {OK, FORBIDDEN, SESSION_LOCK_ERROR, SESSION_EXPIRED},
                                                           {this, &GameSessionManager::OnGameResponse});
    }
    ServerManager::SharedInstance()->Server_SendLogin(GAME_END_POINT, m_uid, response["token"].AsString());
}

bool GameSessionManager::OnLoginActionResponse(const std::string& body, const std::string&, int) {
    const Json reply = Json::Parse(body);
    TraceReply(reply, CMD_LOGIN);
    const Json data = reply["data"];
    const std::string token = data["res"]["token"].AsString();
    // A second login reply does not replace the open session, and one without a token opens none.
    if (m_logged || token.empty()) return true;
    GameSession_OnLogInToServer(data["sid"].AsInt(), token);
    ReportIfWarned(data);
    return true;
}

void GameSessionManager::GameSession_OnLogInToServer(int sessionId, std::string userToken) {
    m_sessionId = sessionId;
    m_userToken = std::move(userToken);
    m_loggedInAtMillis = ServerManager::GetCurrentTimeMillis();
    // Set before the listener is told, since actions that it sends from onLogInToServer would
    // otherwise be dropped.
    m_logged = true;
    listener().onLogInToServer();
}

void GameSessionManager::LogOutFromServer(bool loginFailed, bool resetUserId) {
    if (resetUserId) m_uid.clear();
    // Cleared before anything else is called, so that neither the listener nor the handlers of
    // dropped packets can add actions to the batch just emptied.
    m_logged = false;
    ClearGameActionsStack();
    loginFailed ? listener().onLogInFailed() : listener().onLogOutFromServer();
    // Dropping the packets calls their handlers, and that of a game packet may lead back into this
    // method. The queue has been taken out by then, so the nested call does not meet the same
    // packets again.
    NetworkManager::SharedInstance()->ResetNetPackages();
    ServerManager::SharedInstance()->ResetSession();
    m_actions.RestartIds();
}

// Gameplay actions

void GameSessionManager::SendGamePlayAction(std::string_view action, const UrlParams& data, bool sendNow,
                                            bool isDebugAction) {
    Json arguments = Json::Object();
    for (const auto& [name, value] : data) arguments.Set(name, value);
    SendGamePlayActionInJSON(action, arguments, sendNow, isDebugAction);
}

void GameSessionManager::SendGamePlayActionInJSON(std::string_view action, Json data, bool sendNow,
                                                  bool isDebugAction) {
    if (m_logged && !isDebugAction) m_actions.Add(action, std::move(data), sendNow);
}

void GameSessionManager::OnFrame() {
    // Unscaled time keeps the batch's wait independent of the speed at which the game runs.
    if (m_actions.Advance(Time::UnscaledDelta())) FlushGamePlayActionsNow();
}

void GameSessionManager::OnAppPause(bool paused) {
    // Frames may stop during a pause, and with them the flush in OnFrame, so the waiting actions
    // are pushed out now.
    if (paused) FlushAllGamePlayActions();
}

void GameSessionManager::FlushGamePlayActionsNow() {
    // Without this check a request with an empty list of actions would go out.
    if (m_actions.empty()) return;
    const Json body = Json::Object({{"sid", m_sessionId}, {"args", m_actions.Take()}});
    ServerManager::SharedInstance()->FlushActionsNow(GAME_END_POINT, CMD_ACTIONSLIST, body, body);
}

void GameSessionManager::FlushAllGamePlayActions() {
    if (!m_logged || m_actions.empty()) return;
    FlushGamePlayActionsNow();
    ServerManager::SharedInstance()->CommandsLogicUpdate(true);
}

bool GameSessionManager::OnGamePlayActionsResponse(const std::string& body, const std::string&, int) {
    constexpr int NO_FAILURE = -1;
    const Json data = Json::Parse(body)["data"];
    // The list is held in a named variable for the whole loop, since the items are read from it. A
    // result without "status" reads as -1 and counts as processed, with "ares" as its answer; one
    // with status 5 is reported as failed with 5.
    for (const Json results = data["res"]; const Json& result : results.items()) {
        const std::string action = result["action"].AsString();
        const int status = result["status"].AsInt(NO_FAILURE);
        status == NO_FAILURE ? listener().onGamePlayActionProcessed(action, result["ares"])
                             : listener().onGamePlayActionFailed(action, status);
    }
    ReportIfWarned(data);
    return true;
}

// Replies

bool GameSessionManager::OnGameResponse(const std::string& body, const std::string& url, int status) {
    const std::string command = StringUtils::GetURLParams(url).Get("cmd");
    // An empty body becomes an empty object, so that its status is still acted on instead of being
    // skipped below as unreadable.
    const std::string text = body.empty() ? "{}" : body;
    const Json reply = Json::Parse(text);
    // What cannot be read says nothing, whatever its status: the session is left as it stands.
    if (reply.isNone()) {
        Log::Warning("A reply of the game server is not JSON");
        return true;
    }
    NetworkManager& network = *NetworkManager::SharedInstance();
    switch (status) {
        case OK:
            TraceReply(reply, command);
            network.GetRegisteredCmd(GAME_END_POINT, command)(text, url, OK);
            break;
        case FORBIDDEN: listener().onUserBanned(reply["error"]["error_data"]["bannedFor"].AsLong()); break;
        case SESSION_LOCK_ERROR: listener().onShowAccountsConflict(); break;
        case SESSION_EXPIRED: listener().onSessionExpired(); break;
        default:
            // A login that fails here ends as a failed login. The false tells CancelEndPoint that
            // the packet need not be kept, so NetworkManager drops what is queued instead of
            // waiting for the connection.
            if (command == CMD_LOGIN) {
                LogOutFromServer(true, false);
                return false;
            }
            // Either the listener shows the lost connection and the session stays open, or the
            // player is logged out. The true returned below asks NetworkManager to keep a packet
            // it has given up.
            network.IsServerDownReportingNeeded() ? listener().onShowLostConnection() : LogOutFromServer(false, false);
    }
    return true;
}

bool GameSessionManager::OnErrorCodeResponse(const std::string& body, const std::string& url, int status) {
    const Json reply = Json::Parse(body.empty() ? "{}" : body);
    if (reply.isNone()) {
        Log::Warning("An error reply of the game server is not JSON");
        return true;
    }
    // The server itself asks for a report by this flag; the reply is added first so that the flush
    // carries it.
    if (reply["error"]["error_data"]["report"].AsBool() && Config().m_bUseMessagingTracking) {
        TraceReply(reply, url);
        ExceptionManager::SharedInstance()->FlushToServer(status);
    }

    const int internalCode = reply["error"]["response_code"].AsInt(-1);
    switch (status) {
        // Left without any action here: the session stays open and the listener is not told.
        case SESSION_LOCK_ERROR: break;
        case SESSION_LOGIN_ERROR: listener().onShowSessionLoginError(); break;
        case WRONG_APP_VERSION: listener().onNewAppVersionNeeded(); break;
        case SESSION_EXPIRED: listener().onSessionExpired(); break;
        case MAINTENANCE_MODE: listener().onShowMaintenanceMode(); break;
        case FORBIDDEN:
            // The reason is told before the logout that follows by falling through. With 1338 the
            // listener gets onCountryBlacklisted and then onLogOutFromServer; a 403 with another
            // code, or with none (-1), gives the logout alone.
            if (internalCode == COUNTRY_IS_BLACKLISTED) listener().onCountryBlacklisted();
            if (internalCode == USER_IS_BLACKLISTED) listener().onUserBlackListed();
            [[fallthrough]];
        default: LogOutFromServer(false, false);
    }
    return true;
}

}  // namespace game
