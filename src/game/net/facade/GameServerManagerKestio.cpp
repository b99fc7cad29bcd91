/*
 * Runs the game's server commands strictly one at a time and gives each callback either an error
 * or a reply. Commands wait in two lists until Commands_Update moves one into m_current; the
 * answer then comes from an endpoint handler, from the session listener or from the notice that a
 * request has ended, and in each case Commands_OnExecuteCommandDone finishes it. Login and
 * connection state decide what may start: with the connection down, or a login missing, a recovery
 * first checks the connection and then logs in. A lost connection fails the running command and
 * all waiting ones.
 */
#include "game/net/facade/GameServerManagerKestio.h"

#include "engine/base/Guard.h"
#include "engine/base/Log.h"
#include "engine/base/Preferences.h"
#include "engine/base/Time.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/app/editions/FlavourManager.h"
#include "game/content/ContentManager.h"
#include "game/content/settings/KestioSettings.h"
#include "game/core/events/ProfileEvents.h"
#include "game/core/text/StringUtils.h"
#include "game/net/GameSessionManager.h"
#include "game/net/NetworkManager.h"
#include "game/net/ServerManager.h"
#include "game/net/ServiceSettings.h"
#include "game/platform/social/SocialPlatformManager.h"
#include "game/profile/CacheServerManager.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/PersistencePrefs.h"
#include "game/profile/PersistenceUtils.h"
#include "game/profile/cloud/PersistenceCloudDriver.h"

namespace game {
namespace {

using Way = ServerCommand::Way;

// Also used for results that come without a status of their own, such as a finished login, a
// processed action or a local command.
constexpr int OK = 200;
// For quality settings this status tells the caller that an upload is required.
constexpr int NO_CONTENT = 204;
// Also made up locally, for a failed login and for commands that cannot run because nobody is
// logged in.
constexpr int UNAUTHORISED = 401;
/// The command has worked, but the client should be updated.
constexpr int WRONG_APP_VERSION = 426;
// Wait between automatic checks while the social platform still needs a login; otherwise the
// period comes from the feature settings.
constexpr int SOCIAL_RELOGIN_SECONDS = 10;

// Lists error statuses too, so that Commands_OnResponse can turn them into errors for the caller.
// Both ends of each range are included: 3 single values, 7 from 301, 18 from 400 and 6 from 500
// make 34.
std::vector<int> AcceptedStatuses() {
    std::vector statuses{OK, NO_CONTENT, WRONG_APP_VERSION};
    for (const auto& [first, last] : {std::pair(301, 307), {400, 417}, {500, 505}}) {
        for (int status = first; status <= last; ++status) statuses.push_back(status);
    }
    return statuses;
}

// Without Kestio settings the server address, environment and client version keep their defaults,
// and only the general values below are filled in. It also has a side effect: the social platform
// of the current flavour is written back into the loaded settings.
ServerConfig BuildConfig() {
    ServerConfig config;
    if (const std::shared_ptr<KestioSettings> settings = KestioSettings::Load()) {
        config.m_strServerURL = settings->Selected(settings->m_strLocalServerURL);
        config.m_strServerURLAlternative = settings->Selected(settings->m_strLocalServerAlternativeURL);
        config.m_strServerPort = settings->Selected(settings->m_strLocalServerPort);
        config.m_strServerDomain = settings->Selected(settings->m_strLocalServerDomain);
        config.m_eBuildEnvironment = settings->m_iBuildEnvironmentSelected;
        config.m_strClientVersion = settings->GetClientBuildVersion();
        const bool weibo = FlavourManager::GetCurrentFlavour()->SocialPlatform() == Flavour::ESocialPlatform::Weibo;
        settings->m_iSocialPlatformSelected =
            weibo ? KestioConstants::eSocialPlatforms::WEIBO : KestioConstants::eSocialPlatforms::FACEBOOK;
    }
    const ServiceSettings& services = *ServiceSettings::instance();
    config.m_bIsNewVersionRestrictive = false;
    config.m_strClientPlatformBuild = "android";
    config.m_strApplicationParole = services.m_applicationParole;
    config.m_bUseMessagingTracking = false;
    // The setting is in seconds and the configuration in milliseconds, so 1.5 becomes 1500, for
    // connecting and reading alike.
    config.m_iConnectTimeOut = config.m_iReadTimeOut = static_cast<int>(services.m_gameServerTimeout * 1000);
    return config;
}

// The integer division picks the class of the status: 503 gives 5 and a server error, 404 gives 4
// and a client error, and 302 falls through to the unknown error.
ErrorPtr StatusError(int status) {
    const std::string message = fmt::format("Status code: {}", status);
    if (status / 100 == 5) return MakeError<ServerConnectionError>(message);
    if (status / 100 == 4) return MakeError<ClientConnectionError>(message);
    return MakeError<UnknownError>(message);
}

// Shapes the body of a successful reply according to what the command asked to read.
// Commands_OnResponse has already dealt with error statuses and with bodies that should be JSON
// and are not.
ServerResponse ReadReply(ServerCommand::Reading reading, const std::string& body, int status) {
    switch (reading) {
        case ServerCommand::Reading::Time: {
            // The reply holds milliseconds and the result is whole seconds, so 5999 becomes 5.
            // Without "t" the current time of ServerManager takes its place. The server time is
            // set as well, so every time command adjusts it.
            const int64_t seconds = Json::Parse(body)["t"].AsLong(ServerManager::GetCurrentTimeMillis()) / 1000;
            ServerManager::SharedInstance()->SetServerTime(static_cast<double>(seconds));
            return {.unixTimestamp = seconds};
        }
        case ServerCommand::Reading::Persistence:
            // An empty save, or "{}", is replaced by the default profile, so the caller has data
            // to load even when the server holds none.
            return {body.empty() || body == "{}" ? PersistenceUtils::GetDefaultDataFromProfile().ToString() : body};
        case ServerCommand::Reading::QualitySettings: return {.response = body, .upLoadRequired = status == NO_CONTENT};
        default: return {body};
    }
}

// Gives an empty text for a missing or null value, which Commands_OnResponse lets through without
// its JSON check.
std::string TextOf(const Json& json) {
    return json.isNone() || json.isNull() ? "" : json.ToString();
}

// Looks through all of the packet's actions, because one request can carry several and the running
// one need not be the first.
bool CarriesAction(const Packet& request, std::string_view action) {
    const Json actions = Json::Parse(request.body)["args"];
    return std::ranges::any_of(actions.items(), [&](const Json& item) { return item["action"].text() == action; });
}

// False during a sync, so that no second one is started on top of it. Otherwise a login is needed
// if the cloud driver has none, or if the player was logged in to the platform on quitting and is
// not now.
bool NeedsToLogInToSocialPlatform() {
    const Ptr<PersistenceFacade> persistence = PersistenceFacade::instance();
    if (persistence->Sync_IsSyncing()) return false;
    if (!persistence->CloudDriver()->IsLoggedIn()) return true;
    return PersistencePrefs::Social_WasLoggedInWhenQuit() &&
           !SocialPlatformManager::SharedInstance()->IsLoggedInByKey(PersistencePrefs::Social_PlatformKey());
}

}  // namespace

// Translates what the session reports into results for the running command and into broadcasts for
// the rest of the game. LOGGED goes out only when m_logged changes, so two successful logins in a
// row are announced once; Login_OnLogged listens to the same message.
class GameServerManagerKestio::GameSessionDelegate : public GameSessionListener {
public:
    explicit GameSessionDelegate(GameServerManagerKestio& facade) : m_facade(facade) {}

private:
    void onLogInToServer() override {
        if (!std::exchange(m_logged, true)) Messenger::Broadcast<MessengerEvents::LOGGED>(true);
        // A login can also succeed while no Auth command is running, and then there is nothing to
        // answer. Otherwise the configuration from the second authentication step serves as the
        // reply.
        if (m_facade.IsRunning(Way::Auth))
            m_facade.Commands_OnResponse(TextOf(ServerManager::SharedInstance()->GetServerAuthBConfig()), OK);
    }

    void onLogInFailed() override {
        if (std::exchange(m_logged, false)) Messenger::Broadcast<MessengerEvents::LOGGED>(false);
        // The status turns into a ClientConnectionError on its way through Commands_OnResponse.
        if (m_facade.IsRunning(Way::Auth)) m_facade.Commands_OnResponse({}, UNAUTHORISED);
    }

    void onLogOutFromServer() override {
        if (std::exchange(m_logged, false)) Messenger::Broadcast<MessengerEvents::LOGGED>(false);
        m_facade.OnLogOut();
    }

    void onGamePlayActionProcessed(const std::string& action, const Json& response) override {
        // A report on an action other than the running one is ignored, as it would otherwise
        // finish the wrong command.
        if (m_facade.IsRunningAction(action)) m_facade.Commands_OnResponse(TextOf(response), OK);
    }

    void onGamePlayActionFailed(const std::string& action, int errorStatus) override {
        // Goes past Commands_OnResponse, because this status is translated by
        // GetLogicServerInternalError and not by its class as in StatusError.
        if (m_facade.IsRunningAction(action))
            m_facade.Commands_OnExecuteCommandDone(GetLogicServerInternalError(errorStatus));
    }

    void onMergeShowPopupNeeded(PopupMergeType type, const Json& localAccount, const Json& cloudAccount) override {
        Messenger::Broadcast<MessengerEvents::MERGE_SHOW_POPUP_NEEDED>(type, localAccount, cloudAccount);
    }
    void onMergeSucceeded() override { Messenger::Broadcast<MessengerEvents::MERGE_SUCCEEDED>(); }
    void onMergeFailed(bool) override { Messenger::Broadcast<MessengerEvents::MERGE_FAILED>(); }

    void onNewAppVersionNeeded() override {
        // Saved before the log-out handling begins, so that whatever reacts to it already finds
        // the version marked as obsolete.
        CacheServerManager::SharedInstance()->SaveCurrentVersionAsObsolete();
        m_facade.OnLogOut();
    }

    void onCountryBlacklisted() override {
        CacheServerManager::SharedInstance()->SetCountryBlacklisted(true);
        m_facade.OnLogOut();
    }

    // The session tells these endings apart, but for the queue they are the same: the login state
    // is cleared and the connection is treated as lost.
    void onShowMaintenanceMode() override { m_facade.OnLogOut(); }
    void onSessionExpired() override { m_facade.OnLogOut(); }
    void onShowAccountsConflict() override { m_facade.OnLogOut(); }
    void onUserBanned(int64_t) override { m_facade.OnLogOut(); }
    // Does not touch the login state itself, unlike the endings above; InternalOnConnectionLost
    // takes care of logging the session out.
    void onShowLostConnection() override { m_facade.OnConnectionLost(); }
    void onNetworkFailedInAPacket() override { m_facade.OnConnectionLost(); }

    GameServerManagerKestio& m_facade;
    bool m_logged = false;
};

// Hears of the end of each request, including those that brought no reply to an endpoint handler,
// so that the running command is not left waiting for its timeout.
class GameServerManagerKestio::QueueDelegate : public NetworkResponseListenerBase {
public:
    explicit QueueDelegate(GameServerManagerKestio& facade) : m_facade(facade) {}

private:
    void OnResponseReceived(const Packet& request, int status, bool rerouted) override {
        m_facade.OnRequestEnded(request, status, rerouted);
    }

    GameServerManagerKestio& m_facade;
};

// The delegates only store the reference here, so they may receive it before the facade is fully
// built. The facade owns them, and they therefore never outlive it.
GameServerManagerKestio::GameServerManagerKestio()
    : m_delegate(std::make_unique<GameSessionDelegate>(*this)),
      m_queueDelegate(std::make_unique<QueueDelegate>(*this)) {}

// Defined here and not in the header because destroying the two delegates needs their complete
// types, which only this file has.
GameServerManagerKestio::~GameServerManagerKestio() = default;

// The server configuration is set before listeners and endpoints are attached, and Reset then
// brings the queue and the login to their starting state.
void GameServerManagerKestio::ExtendedConfigure() {
    ServerManager::SharedInstance()->Initialise(BuildConfig());
    GameSessionManager::SharedInstance()->SetListener(m_delegate.get());

    NetworkManager& network = *NetworkManager::SharedInstance();
    network.AddNetWorkListener(m_queueDelegate.get());
    const std::vector<int> statuses = AcceptedStatuses();
    for (const ServerEndPoint& endPoint : ServerEndPoint::All()) {
        // The same handler serves every endpoint and accepts a reply only if a request to that
        // very path is running. That test must come first, since Commands_OnResponse reads
        // m_current without checking it. The path is copied because the handler outlives the loop.
        const auto onReply = [this, path = endPoint.path](const std::string& body, const std::string&, int status) {
            return IsRunning(Way::Request, path) && Commands_OnResponse(body, status);
        };
        network.RegistryEndPoint(endPoint.path, endPoint.encryption, statuses, {this, onReply});
    }
    Reset();
}

// Removes the listener before adding it, so that repeated resets do not leave it registered twice.
// Waiting commands and login callbacks are discarded without being called.
void GameServerManagerKestio::Reset() {
    Destroy();
    Messenger::AddListener<MessengerEvents::LOGGED>({this, &GameServerManagerKestio::Login_OnLogged});
    m_loginState = ELoginState::NotLoggedIn;
    m_loginCallbacks.clear();
    m_waiting = {};
    m_check = {};
    m_connectionState = EConnectionState::Up;
    m_isProcessingConnectionLost = false;
}

void GameServerManagerKestio::Destroy() {
    Messenger::RemoveListener<MessengerEvents::LOGGED>({this, &GameServerManagerKestio::Login_OnLogged});
}

void GameServerManagerKestio::Update() {
    Connection_Update();
    Commands_Update();
}

// The queue of commands

void GameServerManagerKestio::Commands_EnqueueCommand(ServerCommand command, ServerCallback callback,
                                                      bool highPriority) {
    // Index 0 is the urgent list and is searched first; within a list, commands keep the order
    // they came in. An urgent command does not interrupt the running one.
    m_waiting[highPriority ? 0 : 1].push_back({std::move(command), std::move(callback)});
}

void GameServerManagerKestio::Commands_Update() {
    // Nothing else starts while a command runs. On a timeout the command is finished first, so its
    // caller gets the TimeoutError and not the general error for a server that is down.
    if (m_current) {
        m_current->secondsRunning += Time::UnscaledDelta();
        if (m_current->secondsRunning < COMMAND_TIMEOUT_SECONDS) return;
        Commands_OnExecuteCommandDone(MakeError<TimeoutError>());
        return OnConnectionLost();  // so that its reply cannot come late, and pass for another's
    }

    for (std::deque<Command>& list : m_waiting) {
        // The recovery starts only when something is waiting, so an idle game does not keep
        // trying. It changes the state to Recovering, which lets its own commands pass this test
        // on later calls.
        if (!list.empty() && m_connectionState == EConnectionState::Down) return Connection_Recover();
        // During a login, commands that need one are skipped but stay in place. With a save that
        // needs it in front of a time request that does not, the time request runs first; the Auth
        // command gets through in the same way.
        const auto chosen = std::ranges::find_if(list, [this](const Command& command) {
            return !command.needsLogin || m_loginState != ELoginState::LoggingIn;
        });
        if (chosen == list.end()) continue;
        // The command stays in its list while a login is attempted. triedLogin allows one such
        // attempt per command; if it is chosen again and there is still no login, it runs and is
        // refused in Commands_RunCommand.
        if (chosen->needsLogin && !IsLoggedIn() && !std::exchange(chosen->triedLogin, true))
            return Connection_Recover();
        // Taken out of the list before it runs, because a command can finish at once and its
        // callback may queue another, which would invalidate the iterator.
        Command command = std::move(*chosen);
        list.erase(chosen);
        return Commands_RunCommand(std::move(command));
    }
}

void GameServerManagerKestio::Commands_RunCommand(Command started) {
    // The reference points into m_current, which is emptied as soon as the command is done. A
    // local command finishes inside this call, so command must not be read after its case.
    const Command& command = m_current.emplace(std::move(started));
    GameSessionManager& session = *GameSessionManager::SharedInstance();
    // A session that is logged out would drop an action without a word.
    if ((command.needsLogin && !IsLoggedIn()) || (command.isAction() && !session.IsLogged())) {
        Commands_OnResponse({}, UNAUTHORISED);
        return;
    }
    switch (command.way) {
        case Way::Request: SendRequest(command); break;
        case Way::Action:
        case Way::BatchedAction:
            session.SendGamePlayActionInJSON(command.target, command.arguments, command.way == Way::Action);
            break;
        // The result comes back through onLogInToServer or onLogInFailed of the session listener.
        case Way::Auth: session.LogInToServer(); break;
        case Way::Local: Commands_OnResponse({}, OK); break;
    }
}

// Works on a copy of the parameters, so the credentials go into the request and not into the
// stored command. Endpoints with anonymous access are sent without them.
void GameServerManagerKestio::SendRequest(const Command& command) {
    UrlParams parameters = command.parameters;
    if (ServerEndPoint::Find(command.target).access != ServerEndPoint::Access::Anonymous) {
        for (const auto& [name, value] : GameSessionManager::SharedInstance()->credentials())
            parameters.emplace(name, value);
    }
    ServerManager::SharedInstance()->SendCommand(command.target, parameters, command.body, command.headers);
    Connection_ResetTimer();
}

bool GameServerManagerKestio::IsRunning(Way way, std::string_view target) const {
    return m_current && m_current->way == way && m_current->target == target;
}

// Covers both kinds of action, sent singly or batched, since the session reports them in the same
// way.
bool GameServerManagerKestio::IsRunningAction(std::string_view action) const {
    return m_current && m_current->isAction() && m_current->target == action;
}

// Needs a running command. Returns true only if the reply was handed on as a success; in every
// case the command is finished afterwards.
bool GameServerManagerKestio::Commands_OnResponse(const std::string& body, int status) {
    // 200 and 204 both give 2 and pass. 426 would count as a client error by its class, so it is
    // let through by name.
    if (status / 100 != 2 && status != WRONG_APP_VERSION) {
        Commands_OnExecuteCommandDone(StatusError(status));
        return false;
    }
    // The server answers in JSON. Anything else comes from something in between or from a server gone wrong, and
    // passed on as a success it would reach the caller as a save, an event or a league that are none.
    if (m_current->repliesJson && !body.empty() && Json::Parse(body).isNone()) {
        Log::Warning("A reply of the game server to {} is not JSON", m_current->target);
        Commands_OnExecuteCommandDone(MakeError<InvalidServerResponseError>());
        return false;
    }
    // The reply is read before the call is entered, so m_current still exists at this point; the
    // called method empties it.
    Commands_OnExecuteCommandDone(nullptr, ReadReply(m_current->reading, body, status));
    return true;
}

// If the request that was to answer the running command has ended without doing so, nothing else will.
void GameServerManagerKestio::OnRequestEnded(const Packet& request, int status, bool rerouted) {
    // If the answer has already come, no command is running and there is nothing left to do.
    if (!m_current) return;
    const bool onGame = request.endPoint == GameSessionManager::GAME_END_POINT;
    const bool isLogin = onGame && StringUtils::GetURLParams(request.url).Get("cmd") == GameSessionManager::CMD_LOGIN;
    const bool isAuthStep = request.endPoint == ServerManager::AUTH_A || request.endPoint == ServerManager::AUTH_B;
    // Three cases leave the command unanswered: its own endpoint has ended, a login has ended at
    // the login call or at a rerouted authentication step, or the game request that carried its
    // action has ended. An authentication step that was not rerouted does not count, as the login
    // is still going on.
    const bool unanswered = IsRunning(Way::Request, request.endPoint) ||
                            (IsRunning(Way::Auth) && (isLogin || (isAuthStep && rerouted))) ||
                            (m_current->isAction() && onGame && CarriesAction(request, m_current->target));
    // A status of 200 without an accepted answer means the content was unusable; StatusError would
    // only call it unknown.
    if (unanswered)
        Commands_OnExecuteCommandDone(status == OK ? MakeError<InvalidServerResponseError>() : StatusError(status));
}

void GameServerManagerKestio::Commands_OnExecuteCommandDone(const ErrorPtr& error, const ServerResponse& response) {
    // The callback is moved out and m_current emptied before the call. The callback may then queue
    // commands or report a lost connection without the same command being finished twice.
    const ServerCallback callback = std::move(m_current->callback);
    m_current.reset();
    Guard(callback.owner(), [&] { callback(error, response); });
}

// What the callbacks queue waits for the next recovery, or one that always tries again would never let this end.
void GameServerManagerKestio::Commands_OnServerDown() {
    const ErrorPtr error = MakeError<ServerConnectionError>("Server down");
    // Both lists are emptied before the first callback runs. The running command fails first, then
    // the urgent ones, then the rest.
    const auto lists = std::exchange(m_waiting, {});
    if (m_current) Commands_OnExecuteCommandDone(error);
    for (const std::deque<Command>& list : lists) {
        for (const Command& command : list) Guard(command.callback.owner(), [&] { command.callback(error, {}); });
    }
}

// The login

void GameServerManagerKestio::InternalAuth(ServerCallback callback, bool highPriority) {
    // Every caller is put on the list, but only the first one starts a login. Three calls during
    // one login lead to a single Auth command and three callbacks; when already logged in, the
    // callback is answered at once.
    m_loginCallbacks.push_back(std::move(callback));
    if (m_loginState == ELoginState::LoggedIn) {
        Login_OnAuthResponse(nullptr, {});
    } else if (m_loginState == ELoginState::NotLoggedIn) {
        SetLoginState(ELoginState::LoggingIn);
        Commands_EnqueueCommand({.way = Way::Auth}, {this, &GameServerManagerKestio::Login_OnAuthResponse},
                                highPriority);
    }
}

// Sets the state before calling anyone, because the recovery's callback asks IsLoggedIn. The list
// is swapped out first, so a callback that asks for another login goes onto a new list and not
// into the one being walked.
void GameServerManagerKestio::Login_OnAuthResponse(const ErrorPtr& error, const ServerResponse& response) {
    Login_OnLogged(!error);
    for (const ServerCallback& callback : std::exchange(m_loginCallbacks, {}))
        Guard(callback.owner(), [&] { callback(error, response); });
}

void GameServerManagerKestio::Login_OnLogged(bool logged) {
    SetLoginState(logged ? ELoginState::LoggedIn : ELoginState::NotLoggedIn);
}

void GameServerManagerKestio::SetLoginState(ELoginState state) {
    m_loginState = state;
    const GameSessionManager& session = *GameSessionManager::SharedInstance();
    // Keeps the id in the preferences, so that GetLatestUID can still give it after a log-out or
    // in the next run of the game.
    if (IsLoggedIn() && session.IsLogged()) Preferences::SetString(PREFS_LATEST_UID, session.GetUID());
}

std::string GameServerManagerKestio::GetLatestUID() const {
    const Ptr<GameSessionManager> session = GameSessionManager::SharedInstance();
    return session && session->IsLogged() ? session->GetUID() : Preferences::GetString(PREFS_LATEST_UID);
}

void GameServerManagerKestio::LogOut() {
    GameSessionManager::SharedInstance()->LogOutFromServer(false, true);
}

// Clears the login state before the loss is handled, so that callbacks run from there on no longer
// count as logged in.
void GameServerManagerKestio::OnLogOut() {
    m_loginState = ELoginState::NotLoggedIn;
    OnConnectionLost();
}

// The connection

void GameServerManagerKestio::InternalOnConnectionLost() {
    // Steps below, such as the log-out, can report back through the session listener. The flag
    // makes a nested call return at once.
    if (std::exchange(m_isProcessingConnectionLost, true)) return;
    Guard(this, [this] {
        // Commands are failed before their requests are cancelled. When the cancelled requests
        // then report their end, OnRequestEnded finds no running command and does nothing.
        Commands_OnServerDown();
        NetworkManager& network = *NetworkManager::SharedInstance();
        network.CancelRequests();
        ServerManager::SharedInstance()->CancelPendingCommands();
        network.ReportServerDownShouldBeSolved();
        GameSessionManager::SharedInstance()->LogOutFromServer(false, false);
    });
    // A recovery under way is left alone, because its own callback sets the final state in
    // Connection_OnRecoveryDone.
    if (m_connectionState != EConnectionState::Recovering) m_connectionState = EConnectionState::Down;
    m_isProcessingConnectionLost = false;
}

// Checks the connection and, only if that works, logs in, both as urgent steps so that they
// overtake the commands that caused the recovery. Success is measured by the login state at the
// end and not by the error that is passed in.
void GameServerManagerKestio::Connection_Recover() {
    m_connectionState = EConnectionState::Recovering;
    Connection_ResetTimer();
    const auto onChecked = [this](const ErrorPtr& error) {
        if (error) return Connection_OnRecoveryDone(false);
        InternalAuth(
            {this, [this](const ErrorPtr&, const ServerResponse&) { Connection_OnRecoveryDone(IsLoggedIn()); }}, true);
    };
    InternalCheckConnection({this, onChecked}, true);
}

void GameServerManagerKestio::Connection_OnRecoveryDone(bool succeeded) {
    m_connectionState = succeeded ? EConnectionState::Up : EConnectionState::Down;
    // On success the waiting commands go on with the next update. On failure they are all failed,
    // and the next command to be queued starts a new attempt.
    succeeded ? Messenger::Broadcast<MessengerEvents::CONNECTION_RECOVERED>() : Commands_OnServerDown();
}

// The wait counts only while a check could be started: not when checks are disabled, one is
// running, a recovery is going on, the content is not ready or automatic login is turned off.
void GameServerManagerKestio::Connection_Update() {
    if (!m_check.enabled || m_check.running || m_connectionState == EConnectionState::Recovering) return;
    if (!ContentManager::ready() || !FeatureSettingsManager::IsAutomaticReloginEnabled()) return;
    m_check.secondsWaited += Time::UnscaledDelta();
    const bool social = NeedsToLogInToSocialPlatform();
    const int period = social ? SOCIAL_RELOGIN_SECONDS : FeatureSettingsManager::GetAutomaticReloginPeriod();
    // The wait has to exceed the period: with the social period of 10, a check starts at 10.1
    // seconds but not at exactly 10.
    if (m_check.secondsWaited <= static_cast<float>(period)) return;

    // Set before the check begins, because its callback may come at once and clear the flag. Set
    // afterwards, it would stay true and block every later check.
    m_check.running = true;
    // Takes any arguments, since the two calls below hand different ones to their callbacks and
    // none of them is used.
    const auto onDone = [this](const auto&...) { Connection_OnCheckDone(); };
    social ? PersistenceFacade::instance()->Sync_FromReconnecting({this, onDone}) : CheckConnection({this, onDone});
}

// Ends the check whatever its result was, so that the next wait can begin.
void GameServerManagerKestio::Connection_OnCheckDone() {
    m_check.running = false;
    Connection_ResetTimer();
}

}  // namespace game
