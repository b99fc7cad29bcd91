/*
 * Turns a profile id from VXAManager into a login at the game session. LogIn sets a deadline and
 * starts a routine that runs Check about once a second until it completes or times out.
 */
#include "game/platform/social/logins/VXASocialPlatformManager.h"

#include "engine/base/Time.h"
#include "game/analytics/identity/VXAManager.h"
#include "game/core/framework/KestioConstants.h"
#include "game/core/time/RoutineRunner.h"
#include "game/net/GameSessionManager.h"

namespace game {

void VXASocialPlatformManager::LogIn(bool forceMerge, float timeout) {
    m_forceMerge = forceMerge;
    // Also set while a login is under way, which moves the deadline of the running routine.
    // Starting at 10 with a timeout of 5, the login fails at the first check from 15 on.
    m_loginTimeoutAt = Time::SinceLevelLoad() + timeout;
    if (m_state == EState::LoggedIn) {
        Complete();
    } else if (m_state == EState::NotLoggedIn) {
        m_state = EState::LoggingIn;
        OrvexRoutineRunner::StartRoutine(AwaitProfileID(this));
    }
}

std::string VXASocialPlatformManager::GetProfileID() const {
    return VXAManager::SharedInstance()->GetProfileID();
}

Routine VXASocialPlatformManager::AwaitProfileID(Ref<VXASocialPlatformManager> self) {
    while (self && !self->Check()) co_await Seconds(1.f);
}

bool VXASocialPlatformManager::Check() {
    // The id is tested before the deadline, so one that arrives just before a late check still
    // counts.
    if (!GetProfileID().empty()) {
        Complete();
        return true;
    }
    if (Time::SinceLevelLoad() < m_loginTimeoutAt) return false;
    m_state = EState::NotLoggedIn;
    m_listeners.Notify(&Listener::onLogInFailed);
    return true;
}

void VXASocialPlatformManager::Complete() {
    // Set before the listeners are told, so they find IsLoggedIn true.
    m_state = EState::LoggedIn;
    GameSessionManager::SharedInstance()->OnGetSocialPlatformToken(
        KestioConstants::SOCIAL_PLATFORM_VXA, Json::Object({{"vxaId", GetProfileID()}}), m_forceMerge);
    m_listeners.Notify(&Listener::onLogInCompleted);
}

}  // namespace game
