#pragma once

#include "engine/scene/Routine.h"
#include "game/platform/native/ListenerList.h"

namespace game {

/// A login that the player never sees: it waits for the identity service to name the player, and hands that id to the
/// game session.
class VXASocialPlatformManager : public Trackable {
public:
    enum class EState { NotLoggedIn, LoggingIn, LoggedIn };

    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void onLogInCompleted() {}
        virtual void onLogInFailed() {}
    };

    void AddListener(Listener* listener) { m_listeners.Add(listener); }

    /// `timeout` is in seconds of game time. While logged in, it reports the login again.
    void LogIn(bool forceMerge, float timeout);
    /// Tells nobody, and does not stop a login that is under way.
    void LogOut() { m_state = EState::NotLoggedIn; }
    EState State() const { return m_state; }
    bool IsLoggedIn() const { return m_state == EState::LoggedIn; }

    /// Empty while the service has none.
    std::string GetProfileID() const;
    std::string GetUserID() const { return GetProfileID(); }

private:
    static Routine AwaitProfileID(Ref<VXASocialPlatformManager> self);
    /// True once the login has ended, either way.
    bool Check();
    void Complete();

    ListenerList<Listener> m_listeners;
    EState m_state = EState::NotLoggedIn;
    double m_loginTimeoutAt = 0;  // since the scene was loaded
    bool m_forceMerge = false;
};

}  // namespace game
