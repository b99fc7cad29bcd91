/*
 * Declares the platforms that SocialPlatformManager can create, each a SocialUtils that is also a
 * listener to its login service, apart from the dummy. The manager calls the public side to log in
 * and to ask questions, and the service calls the private overrides when something happens. Those
 * use m_manager without a check, so Init has to come before the first event.
 */
#pragma once

#include "game/platform/social/SocialUtils.h"
#include "game/platform/social/logins/SIWAFacade.h"
#include "game/platform/social/logins/VXASocialPlatformManager.h"
#include "game/platform/social/logins/WeiboManager.h"

namespace game {

// Takes state, id, name and gender from WeiboManager, so nothing about the account is held here.
class SocialUtilsWeibo : public SocialUtils, public WeiboListenerBase {
public:
    SocialUtilsWeibo() : SocialUtils(EPlatform::Weibo, false) {}

    void Init(SocialPlatformManager& manager) override;
    std::string GetPlatformNameTID() const override { return "TID_SOCIAL_NETWORK_WEIBO_NAME"; }
    bool IsLoggedIn() const override { return WeiboManager::SharedInstance()->IsLoggedIn(); }
    bool IsLogInTimeoutEnabled() const override { return true; }
    // Giving up on a slow login means logging out; once the service reports that through onLogOut,
    // the pending login is answered.
    void OnLogInTimeout() override { WeiboManager::SharedInstance()->LogOut(); }
    std::string GetSocialID() const override { return WeiboManager::SharedInstance()->GetAuthUserID(); }
    std::string GetUserName() const override { return WeiboManager::SharedInstance()->GetAuthUserName(); }
    void GetProfileInfoFromPlatform(const OnProfileInfo& onDone) override;

private:
    void onLogInCompleted() override;
    void onLogInCancelled() override;
    // A failure is treated as a cancellation, and its text is not passed on.
    void onLogInFailed(const std::string&) override { onLogInCancelled(); }
    void onLogOut() override;

    Ref<SocialPlatformManager> m_manager;
};

// Goes through GameSessionManager for its state and id. It allows a timeout but has no handler of
// its own, so the one in SocialUtils runs.
class SocialUtilsSIWA : public SocialUtils, public SIWAListener {
public:
    SocialUtilsSIWA() : SocialUtils(EPlatform::SIWA, false) {}

    void Init(SocialPlatformManager& manager) override;
    std::string GetPlatformNameTID() const override { return "TID_SOCIAL_APPLE"; }
    bool IsLoggedIn() const override;
    bool IsLogInTimeoutEnabled() const override { return true; }
    std::string GetSocialID() const override;

private:
    void OnSignedInSuccess(SignInType, const SignInCredential&) override;
    void OnSignedInError(SignInType, const SignInError&) override;
    void OnSignedOut() override;

    Ref<SocialPlatformManager> m_manager;
};

/// The identity service, which times its own login.
class SocialUtilsVXA : public SocialUtils, public VXASocialPlatformManager::Listener {
public:
    SocialUtilsVXA() : SocialUtils(EPlatform::VXA, true) {}

    void Init(SocialPlatformManager& manager) override;
    bool IsLoggedIn() const override;
    std::string GetSocialID() const override;

private:
    void onLogInCompleted() override;
    void onLogInFailed() override;

    Ref<SocialPlatformManager> m_manager;
};

/// Logs in to nothing, and says at once how that went.
class SocialUtilsDummy : public SocialUtils {
public:
    SocialUtilsDummy(bool isEnabled, bool mockLoggedIn);

    // Keeps no manager, which is why Login broadcasts its messages directly.
    void Init(SocialPlatformManager&) override {}
    void Login(bool isAppInit, bool forceMerge) override;
    // Both flags are needed: a disabled dummy is logged out even when mockLoggedIn is true.
    bool IsLoggedIn() const override { return GetIsEnabled() && m_mockLoggedIn; }

private:
    bool m_mockLoggedIn;
};

}  // namespace game
