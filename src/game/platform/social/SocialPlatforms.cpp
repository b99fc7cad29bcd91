/*
 * Adapts each login service to the manager's three reports: logged in, failed and logged out. Init
 * stores the manager and then signs up as a listener, and the service's callbacks are passed on
 * with the platform's own id. The login state is asked of the service each time, not stored here.
 * The dummy has no service and broadcasts the results itself.
 */
#include "game/platform/social/SocialPlatforms.h"

#include "game/core/events/Messenger.h"
#include "game/net/GameSessionManager.h"
#include "game/platform/social/SocialPlatformManager.h"

namespace game {

void SocialUtilsWeibo::Init(SocialPlatformManager& manager) {
    m_manager = &manager;
    // The listener is in place before the service starts, so that an event raised during
    // Initialise isn't missed.
    WeiboManager::SharedInstance()->AddWeiboListener(this);
    WeiboManager::SharedInstance()->Initialise("all");
}

void SocialUtilsWeibo::GetProfileInfoFromPlatform(const OnProfileInfo& onDone) {
    const std::string gender = WeiboManager::SharedInstance()->GetAuthUserGender();
    ProfileInfo info;
    info.SetValueAsString(ProfileInfo::KEY_ID, GetSocialID());
    info.SetValueAsString(ProfileInfo::KEY_FIRST_NAME, GetUserName());
    // "m" becomes "male" and "f" becomes "female"; other values pass through unchanged.
    info.SetValueAsString(ProfileInfo::KEY_GENDER, gender == "m" ? "male" : gender == "f" ? "female" : gender);
    // Answers inside the call with a pointer to a local object, so the receiver must copy what it
    // wants to keep.
    onDone(&info);
}

void SocialUtilsWeibo::onLogInCompleted() {
    m_manager->OnSocialPlatformLogin(GetPlatform());
}

void SocialUtilsWeibo::onLogInCancelled() {
    m_manager->OnSocialPlatformLoginFailed(GetPlatform());
}

void SocialUtilsWeibo::onLogOut() {
    m_manager->OnSocialPlatformLogOut(GetPlatform());
}

void SocialUtilsSIWA::Init(SocialPlatformManager& manager) {
    m_manager = &manager;
    GameSessionManager::SharedInstance()->SIWA_AddListener(this);
}

bool SocialUtilsSIWA::IsLoggedIn() const {
    return GameSessionManager::SharedInstance()->SIWA_IsSignedIn();
}

std::string SocialUtilsSIWA::GetSocialID() const {
    return GameSessionManager::SharedInstance()->SIWA_GetUserId();
}

void SocialUtilsSIWA::OnSignedInSuccess(SignInType, const SignInCredential&) {
    m_manager->OnSocialPlatformLogin(GetPlatform());
}

// The details of the error are dropped; the manager learns only that the attempt failed.
void SocialUtilsSIWA::OnSignedInError(SignInType, const SignInError&) {
    m_manager->OnSocialPlatformLoginFailed(GetPlatform());
}

void SocialUtilsSIWA::OnSignedOut() {
    m_manager->OnSocialPlatformLogOut(GetPlatform());
}

void SocialUtilsVXA::Init(SocialPlatformManager& manager) {
    m_manager = &manager;
    GameSessionManager::SharedInstance()->VXAA_AddListener(this);
}

bool SocialUtilsVXA::IsLoggedIn() const {
    return GameSessionManager::SharedInstance()->VXA_IsLoggedIn();
}

std::string SocialUtilsVXA::GetSocialID() const {
    return GameSessionManager::SharedInstance()->VXA_GetUserId();
}

void SocialUtilsVXA::onLogInCompleted() {
    m_manager->OnSocialPlatformLogin(GetPlatform());
}

void SocialUtilsVXA::onLogInFailed() {
    m_manager->OnSocialPlatformLoginFailed(GetPlatform());
}

SocialUtilsDummy::SocialUtilsDummy(bool isEnabled, bool mockLoggedIn)
    : SocialUtils(EPlatform::None, false), m_mockLoggedIn(mockLoggedIn) {
    SetIsEnabled(isEnabled);
}

void SocialUtilsDummy::Login(bool, bool) {
    Messenger::Broadcast<MessengerEvents::SOCIAL_LOGGED>(IsLoggedIn());
    // A successful login isn't complete for the manager until a merge result follows, and no
    // server will send one here. A failed one needs only the first message.
    if (IsLoggedIn()) Messenger::Broadcast<MessengerEvents::MERGE_SUCCEEDED>();
}

}  // namespace game
