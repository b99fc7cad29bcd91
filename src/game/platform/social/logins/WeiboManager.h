/*
 * Holds the state of the Weibo login and the session behind it, and tells listeners how each login
 * ends. The session can be loaded long before the player is logged in, so the login state and the
 * validity of the session are separate questions. The account getters answer only in the logged-in
 * state.
 */
#pragma once

#include "game/core/framework/GameContext.h"
#include "game/platform/native/ListenerList.h"

namespace game {

class WeiboListenerBase {
public:
    virtual ~WeiboListenerBase() = default;
    // May come again without a logout between, because LogIn reports an existing login anew.
    virtual void onLogInCompleted() {}
    virtual void onLogInCancelled() {}
    virtual void onLogInFailed(const std::string& strError) {}
    // Raised when an existing login ends. Logging out during a login raises onLogInCancelled
    // instead.
    virtual void onLogOut() {}
};

/// The Weibo login. Its session lasts from run to run, in the device's store for credentials.
class WeiboManager : public Component {
    CLASS(WeiboManager, Component)

public:
    using WeiboListenerBase = game::WeiboListenerBase;

    static constexpr std::string_view KEY_EXTERNAL_WEIBO_LOGIN_INFO = "Weibo.LoginInfo";

    static Ptr<WeiboManager> SharedInstance() { return GameContext::MainComponent<WeiboManager>(); }
    void Initialise(std::string_view strScope);
    bool CheckIfInitialised() const { return m_bInitialised; }
    const std::string& GetAppKey() const { return m_strWeiboAppKey; }
    void AddWeiboListener(WeiboListenerBase* listener) { m_pWeiboListeners.AddOnce(listener); }

    /// While logged in, it reports the login again.
    void LogIn();
    /// While logging in, it cancels.
    void LogOut();
    bool IsLoggedIn() const { return m_eLoginState == ELoginState::E_LOGGED; }
    // Looks at the expiry alone, so it can be true before LogIn. It can also turn false while
    // IsLoggedIn stays true, as nothing here ends a login on expiry.
    bool IsSessionValid() const;

    // Empty unless logged in.
    std::string GetAuthToken() const { return IfLoggedIn(m_kWeiboLoginInfo.m_strToken); }
    std::string GetAuthUserID() const { return IfLoggedIn(m_kWeiboLoginInfo.m_strUID); }
    std::string GetAuthUserName() const { return IfLoggedIn(m_kWeiboLoginInfo.m_strUserName); }
    std::string GetAuthUserGender() const { return IfLoggedIn(m_kWeiboLoginInfo.m_strUserGender); }
    std::string GetAuthUserProfileImageUrl() const { return IfLoggedIn(m_kWeiboLoginInfo.m_strUserProfileImageUrl); }

    // Expects JSON that holds an event name and its parameters. Names other than the three login
    // events are ignored.
    void onNativeEventWeibo(std::string_view strJSONEvent);

private:
    enum class ELoginState { E_NOT_LOGGED, E_LOGGING, E_LOGGED };

    // The token, refresh token, user id, user name and expiry are stored between runs; the gender
    // and picture address are not.
    struct WeiboLoginInfo {
        std::string m_strToken;
        std::string m_strRefreshToken;
        std::string m_strUID;
        std::string m_strUserName;
        int64_t m_iExpiry = 0;  // Unix seconds
        std::string m_strUserGender;
        std::string m_strUserProfileImageUrl;
    };

    // Hides session data that Initialise has loaded but no login has confirmed yet.
    std::string IfLoggedIn(const std::string& text) const { return IsLoggedIn() ? text : ""; }
    void ReadSession(const Json& session);
    // Sorts a received or reloaded session into success or failure, then stores the record.
    void OnLoginAnswer();
    void OnLoginDone();
    void OnLoginCancelled();
    void OnLoginFailed(const std::string& error);
    void LoadRecord();
    void StoreRecord() const;
    void EraseRecord();

    ListenerList<WeiboListenerBase> m_pWeiboListeners;
    WeiboLoginInfo m_kWeiboLoginInfo;
    ELoginState m_eLoginState = ELoginState::E_NOT_LOGGED;
    // Empty until Initialise has found the settings.
    std::string m_strWeiboAppKey;
    bool m_bInitialised = false;
};

}  // namespace game
