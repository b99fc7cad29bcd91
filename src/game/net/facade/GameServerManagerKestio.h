#pragma once

#include "game/net/GameServerManager.h"

namespace game {

/// The game server facade that talks to the real server. It keeps the queue of commands, the login, and the connection
/// with its recovery and its periodic check.
class GameServerManagerKestio : public GameServerManager {
public:
    static constexpr std::string_view PREFS_LATEST_UID = "latestUID";
    /// How long a command may stay unanswered, for whatever reason.
    static constexpr float COMMAND_TIMEOUT_SECONDS = 90.f;

    GameServerManagerKestio();
    ~GameServerManagerKestio() override;

    void Update() override;
    void Destroy() override;
    void Reset() override;
    void Connection_SetIsCheckEnabled(bool enabled) override { m_check.enabled = enabled; }
    void LogOut() override;
    bool IsLoggedIn() const override { return m_loginState == ELoginState::LoggedIn; }
    std::string GetLatestUID() const override;

protected:
    void ExtendedConfigure() override;
    void Commands_EnqueueCommand(ServerCommand command, ServerCallback callback, bool highPriority) override;
    void InternalAuth(ServerCallback callback, bool highPriority) override;
    void InternalOnConnectionLost() override;

private:
    class GameSessionDelegate;
    class QueueDelegate;

    enum class ELoginState { LoggingIn, LoggedIn, NotLoggedIn };
    enum class EConnectionState { Up, Down, Recovering };

    struct Command : ServerCommand {
        ServerCallback callback;
        /// A command is held back for one login only.
        bool triedLogin = false;
        float secondsRunning = 0.f;
    };

    struct PeriodicCheck {
        bool enabled = false;
        bool running = false;
        float secondsWaited = 0.f;
    };

    void Commands_Update();
    void Commands_RunCommand(Command command);
    void SendRequest(const Command& command);
    bool IsRunning(ServerCommand::Way way, std::string_view target = {}) const;
    bool IsRunningAction(std::string_view action) const;
    /// Ends the running command, and says whether it succeeded.
    bool Commands_OnResponse(const std::string& body, int status);
    void Commands_OnExecuteCommandDone(const ErrorPtr& error, const ServerResponse& response = {});
    void Commands_OnServerDown();
    void OnRequestEnded(const Packet& request, int status, bool rerouted);

    void SetLoginState(ELoginState state);
    void Login_OnAuthResponse(const ErrorPtr& error, const ServerResponse& response);
    void Login_OnLogged(bool logged);
    void OnLogOut();

    void Connection_Update();
    void Connection_ResetTimer() { m_check.secondsWaited = 0.f; }
    void Connection_OnCheckDone();
    void Connection_Recover();
    void Connection_OnRecoveryDone(bool succeeded);

    std::unique_ptr<GameSessionDelegate> m_delegate;
    std::unique_ptr<QueueDelegate> m_queueDelegate;

    /// High priority first.
    std::array<std::deque<Command>, 2> m_waiting;
    std::optional<Command> m_current;

    ELoginState m_loginState = ELoginState::NotLoggedIn;
    std::vector<ServerCallback> m_loginCallbacks;

    EConnectionState m_connectionState = EConnectionState::Up;
    bool m_isProcessingConnectionLost = false;
    PeriodicCheck m_check;
};

}  // namespace game
