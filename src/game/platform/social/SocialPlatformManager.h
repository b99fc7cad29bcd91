#pragma once

#include "engine/base/Json.h"
#include "game/core/framework/GameContext.h"
#include "game/platform/social/SocialUtils.h"

namespace game {

enum class PopupMergeType;

/// The social platforms that this edition and device allow, the one that is current, and one login at a time. Of a
/// platform that is not registered, every answer is false or empty.
class SocialPlatformManager : public Component {
    CLASS(SocialPlatformManager, Component)

public:
    using EPlatform = ESocialPlatform;
    using ELoginResult = game::ELoginResult;
    /// With a merge comes the JSON text of the profile in the cloud.
    using OnLoginDone = Callback<ELoginResult, const std::string& /*mergePersistence*/>;

    static Ptr<SocialPlatformManager> SharedInstance() { return GameContext::MainComponent<SocialPlatformManager>(); }
    /// Under age protection there are no platforms.
    void Init(bool useAgeProtection);
    /// Lets `Init` run again.
    void Reset() { m_isInited = false; }
    bool IsInited() const { return m_isInited; }

    /// A platform that is not enabled is not kept, and the result is none.
    Ptr<SocialUtils> AddSocialPlatform(EPlatform platformId);
    Ptr<SocialUtils> GetPlatform(EPlatform platformId) const;
    const std::vector<EPlatform>& GetSupportedPlatformIds() const { return m_supportedPlatformIds; }
    bool IsPlatformIdSupported(EPlatform id) const { return Ask(id, &SocialUtils::GetIsEnabled); }
    bool IsPlatformKeySupported(std::string_view key) const {
        return IsPlatformIdSupported(SocialUtils::KeyToEPlatform(key));
    }
    static bool IsSocialPlatformIdSupportedByDevicePlatform(EPlatform platform);
    bool GetIsEnabled() const;

    bool IsLoggedIn(EPlatform id) const { return Ask(id, &SocialUtils::IsLoggedIn); }
    bool IsLoggedInByKey(std::string_view key) const { return IsLoggedIn(SocialUtils::KeyToEPlatform(key)); }
    bool IsImplicit(EPlatform id) const { return Ask(id, &SocialUtils::IsImplicit); }
    bool IsLogInTimeoutEnabled(EPlatform id) const { return Ask(id, &SocialUtils::IsLogInTimeoutEnabled); }
    void OnLogInTimeout(EPlatform id);
    std::string GetPlatformName(EPlatform id) const;
    std::string GetUserID(EPlatform id) const { return Ask(id, &SocialUtils::GetSocialID); }
    std::string GetUserName(EPlatform id) const { return Ask(id, &SocialUtils::GetUserName); }
    void GetProfileInfo(EPlatform id, const SocialUtils::OnProfileInfo& onDone);
    void GetSimpleProfileInfo(EPlatform id, const SocialUtils::OnSimpleInfo& onDone);
    bool NeedsProfileInfoToBeUpdated(EPlatform id) const { return Ask(id, &SocialUtils::Profile_NeedsInfoToBeUpdated); }
    bool NeedsSocialIdToBeUpdated(EPlatform id) const {
        return Ask(id, &SocialUtils::Profile_NeedsSocialIdToBeUpdated);
    }
    void InvalidateCachedSocialInfo(EPlatform id);

    EPlatform CurrentPlatform_GetId() const { return m_currentPlatformId; }
    std::string CurrentPlatform_GetKey() const { return SocialUtils::EPlatformToKey(m_currentPlatformId); }
    bool CurrentPlatform_IsLoggedIn() const { return IsLoggedIn(m_currentPlatformId); }
    bool CurrentPlatform_IsImplicit() const { return IsImplicit(m_currentPlatformId); }
    bool CurrentPlatform_IsLogInTimeoutEnabled() const { return IsLogInTimeoutEnabled(m_currentPlatformId); }
    void CurrentPlatform_OnLogInTimeout() { OnLogInTimeout(m_currentPlatformId); }
    std::string CurrentPlatform_GetName() const { return GetPlatformName(m_currentPlatformId); }
    std::string CurrentPlatform_GetUserID() const { return GetUserID(m_currentPlatformId); }
    std::string CurrentPlatform_GetUserName() const { return GetUserName(m_currentPlatformId); }
    void CurrentPlatform_GetProfileInfo(const SocialUtils::OnProfileInfo& onDone) {
        GetProfileInfo(m_currentPlatformId, onDone);
    }
    void CurrentPlatform_GetSimpleProfileInfo(const SocialUtils::OnSimpleInfo& onDone) {
        GetSimpleProfileInfo(m_currentPlatformId, onDone);
    }
    bool CurrentPlatform_NeedsProfileInfoToBeUpdated() const {
        return NeedsProfileInfoToBeUpdated(m_currentPlatformId);
    }
    bool CurrentPlatform_NeedsSocialIdToBeUpdated() const { return NeedsSocialIdToBeUpdated(m_currentPlatformId); }
    void CurrentPlatform_InvalidateCachedSocialInfo() { InvalidateCachedSocialInfo(m_currentPlatformId); }

    /// Calls back once, on a later frame; for a platform that is not supported, inside the call. It discards a login
    /// that is under way. `isAppInit` makes no difference.
    void Login(EPlatform platformId, bool isSilent, bool isAppInit, OnLoginDone onDone, bool forceMerge = false);
    /// Its callback is never called.
    void Login_Discard() { m_login.reset(); }
    bool Login_IsLogging() const { return m_login.has_value(); }
    EPlatform LoggingInTo_PlatformId() const { return m_login ? m_login->platform : EPlatform::None; }
    void Logout();
    void SetOnSocialPlatformLogout(Callback<> callback) { m_onSocialPlatformLogout = std::move(callback); }

    // From the platforms.
    void OnSocialPlatformLogin(EPlatform platformId);
    void OnSocialPlatformLoginFailed(EPlatform platformId);
    void OnSocialPlatformLogOut(EPlatform platformId);

private:
    struct PendingLogin {
        EPlatform platform;
        OnLoginDone onDone;
        bool answered = false;              // by the platform
        std::optional<ELoginResult> merge;  // from the server, which answers after that
        std::string mergePersistence;
    };

    template <class R>
    R Ask(EPlatform id, R (SocialUtils::*question)() const) const {
        const SocialUtils* platform = GetPlatform(id);
        return platform ? (platform->*question)() : R();
    }

    void OnCreate() override;
    void OnFrame() override;
    void UpdateLogin();
    void OnLogged(bool loggedIn);
    void OnMerged(ELoginResult result);
    void OnMergeQuestion(PopupMergeType type, const Json& localAccount, const Json& cloudAccount);

    std::map<EPlatform, std::shared_ptr<SocialUtils>> m_platforms;
    std::vector<EPlatform> m_supportedPlatformIds;
    EPlatform m_currentPlatformId = EPlatform::None;
    std::optional<PendingLogin> m_login;
    Callback<> m_onSocialPlatformLogout;
    bool m_isInited = false;
};

}  // namespace game
