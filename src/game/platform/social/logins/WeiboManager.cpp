/*
 * Drives the Weibo login through native calls and keeps its session in the device's credential
 * store. Initialise loads the stored session and sets up the native side, and LogIn does nothing
 * before that has worked. A login ends from a still valid session or from an event passed to
 * onNativeEventWeibo; either way the state changes before the listeners hear of it. A successful
 * one also hands the token to GameSessionManager.
 */
#include "game/platform/social/logins/WeiboManager.h"

#include "engine/base/DateTime.h"
#include "engine/base/Preferences.h"
#include "engine/base/Strings.h"
#include "engine/reflect/Describe.h"
#include "game/content/settings/KestioSettings.h"
#include "game/net/GameSessionManager.h"
#include "game/platform/native/NativeClass.h"
#include "game/platform/native/NativeEventsManager.h"

namespace game {
namespace {

/// The device keeps these encrypted. Where it has no such store, a session ends with the run.
constexpr NativeClass CREDENTIALS{"KestioCredentials"};

}  // namespace

DESCRIBE(WeiboManager)

void WeiboManager::Initialise(std::string_view strScope) {
    const std::shared_ptr<KestioSettings> settings = KestioSettings::Load();
    // Missing settings leave the flag down, so a later call can try again.
    if (m_bInitialised || !settings) return;
    LoadRecord();
    m_strWeiboAppKey = settings->Selected(settings->m_strWeiboAppKey);
    KESTIO_NATIVE.Call("WeiboManager_Initialise",
                       {m_strWeiboAppKey, settings->Selected(settings->m_strWeiboRedirectURL), strScope});
    m_bInitialised = true;
}

void WeiboManager::LogIn() {
    if (!m_bInitialised || m_eLoginState == ELoginState::E_LOGGING) return;
    if (IsLoggedIn()) return OnLoginDone();
    m_eLoginState = ELoginState::E_LOGGING;
    // A session loaded from the store that has not expired completes the login without a native
    // call.
    if (IsSessionValid()) return OnLoginAnswer();
    KESTIO_NATIVE.Call("WeiboManager_LogIn");
}

void WeiboManager::LogOut() {
    // The state then leaves E_LOGGING, so a "WeiboLoginCompleted" event that arrives later is
    // ignored.
    if (m_eLoginState == ELoginState::E_LOGGING) return OnLoginCancelled();
    if (!IsLoggedIn()) return;
    // The token has to be sent before EraseRecord blanks it.
    KESTIO_NATIVE.Call("WeiboManager_LogOut", {m_kWeiboLoginInfo.m_strToken});
    m_eLoginState = ELoginState::E_NOT_LOGGED;
    m_pWeiboListeners.Notify(&WeiboListenerBase::onLogOut);
    EraseRecord();
}

bool WeiboManager::IsSessionValid() const {
    // The expiry second itself no longer counts: an expiry of 1000 is valid at 999 and not at
    // 1000. The default of 0 makes an empty session invalid.
    return DateTime::UtcNow().unixSeconds() < m_kWeiboLoginInfo.m_iExpiry;
}

void WeiboManager::onNativeEventWeibo(std::string_view strJSONEvent) {
    const NativeEvent event(strJSONEvent);
    if (event.name == "WeiboLoginCompleted" && m_eLoginState == ELoginState::E_LOGGING) {
        ReadSession(event.parameters);
        OnLoginAnswer();
    } else if (event.name == "WeiboLoginCancelled") {
        OnLoginCancelled();
    } else if (event.name == "WeiboLoginFailed") {
        OnLoginFailed(event.parameters["error"].AsString());
    }
}

// Leaves the user name alone, which LoadRecord reads by itself. The expiry may come as text, since
// StoreRecord writes it that way.
void WeiboManager::ReadSession(const Json& session) {
    m_kWeiboLoginInfo.m_strToken = session["token"].AsString();
    m_kWeiboLoginInfo.m_strRefreshToken = session["refreshToken"].AsString();
    m_kWeiboLoginInfo.m_strUID = session["uid"].AsString();
    m_kWeiboLoginInfo.m_iExpiry = session["expiry"].AsLong();
}

void WeiboManager::OnLoginAnswer() {
    // A completed login can still be a failure: the word "error" inside the refresh token marks
    // it.
    if (Strings::Contains(m_kWeiboLoginInfo.m_strRefreshToken, "error")) {
        OnLoginFailed("Unknow error");
    } else {
        OnLoginDone();
    }
    StoreRecord();
}

void WeiboManager::OnLoginDone() {
    // Must come before GetAuthToken below, which returns an empty text in any other state.
    m_eLoginState = ELoginState::E_LOGGED;
    GameSessionManager::SharedInstance()->OnGetSocialPlatformToken(KestioConstants::SOCIAL_PLATFORM_WEIBO,
                                                                   Json::Object({{"token", GetAuthToken()}}), false);
    m_pWeiboListeners.Notify(&WeiboListenerBase::onLogInCompleted);
}

void WeiboManager::OnLoginCancelled() {
    EraseRecord();
    m_eLoginState = ELoginState::E_NOT_LOGGED;
    m_pWeiboListeners.Notify(&WeiboListenerBase::onLogInCancelled);
}

void WeiboManager::OnLoginFailed(const std::string& error) {
    EraseRecord();
    m_eLoginState = ELoginState::E_NOT_LOGGED;
    m_pWeiboListeners.Notify(&WeiboListenerBase::onLogInFailed, error);
}

void WeiboManager::LoadRecord() {
    // Older versions kept it among the plain preferences.
    const std::string plain = Preferences::GetString(KEY_EXTERNAL_WEIBO_LOGIN_INFO);
    // The plain preference is the fallback when the credential store gives no text. StoreRecord
    // later writes the record to the store and deletes the plain copy.
    const Json record = Json::Parse(CREDENTIALS.Call("Get", {KEY_EXTERNAL_WEIBO_LOGIN_INFO}).AsString(plain));
    ReadSession(record);
    m_kWeiboLoginInfo.m_strUserName = record["userName"].AsString();
}

void WeiboManager::StoreRecord() const {
    const Json record = Json::Object({
        {"token", m_kWeiboLoginInfo.m_strToken},
        {"refreshToken", m_kWeiboLoginInfo.m_strRefreshToken},
        {"uid", m_kWeiboLoginInfo.m_strUID},
        {"userName", m_kWeiboLoginInfo.m_strUserName},
        {"expiry", std::to_string(m_kWeiboLoginInfo.m_iExpiry)},
    });
    // Written before the plain copy is deleted, so an interruption between the two leaves a copy
    // behind.
    CREDENTIALS.Call("Set", {KEY_EXTERNAL_WEIBO_LOGIN_INFO, record.ToString()});
    Preferences::Delete(KEY_EXTERNAL_WEIBO_LOGIN_INFO);
    Preferences::Flush();
}

void WeiboManager::EraseRecord() {
    // Both places must be cleared, or LoadRecord would fall back on the plain copy and bring the
    // old session back.
    CREDENTIALS.Call("Delete", {KEY_EXTERNAL_WEIBO_LOGIN_INFO});
    Preferences::Delete(KEY_EXTERNAL_WEIBO_LOGIN_INFO);
    Preferences::Flush();
    // Blanks the session in memory as well, so callers must read what they still need beforehand.
    m_kWeiboLoginInfo = {};
}

}  // namespace game
