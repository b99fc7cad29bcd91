#pragma once

#include "engine/scene/Component.h"
#include "game/net/session/ActionBatch.h"
#include "game/net/session/GameSessionListener.h"
#include "game/net/transport/Packets.h"
#include "game/platform/social/logins/VXASocialPlatformManager.h"

namespace game {

class SessionSocialPlatforms;
class SIWAListener;

/// The session with the game server: who the player is there, the gameplay actions on their way, and the joining of the
/// player's account to one of a social platform. The account's half is in session/AccountMerge.cpp.
class GameSessionManager : public Component {
    CLASS(GameSessionManager, Component)

public:
    using GameSessionListener = game::GameSessionListener;
    using EMergeType = game::EMergeType;
    using EMergeXPlatformErrorResult = game::EMergeXPlatformErrorResult;

    static constexpr std::string_view GAME_END_POINT = "/game";
    static constexpr std::string_view CMD_LOGIN = "login";
    static constexpr std::string_view CMD_ACTIONSLIST = "actionList";
    static constexpr std::string_view ANONYMOUS_PLATFORM = "game";

    static Ptr<GameSessionManager> SharedInstance();
    GameSessionManager();
    ~GameSessionManager() override;

    void SetListener(GameSessionListener* listener) { m_listener = listener; }
    /// One that does nothing, if none is set.
    GameSessionListener& listener() const;
    /// Gets the user id from every authentication.
    Callback<const std::string&> OnGameSessionAuthComplete;

    /// With an id, skips the real authentication; only a development server allows that.
    void LogInToServer(const std::string& fakePlatformUserId = {});
    void GameSession_OnAuth(const Json& response);
    void GameSession_OnLogInToServer(int sessionId, std::string userToken);
    void LogOutFromServer(bool loginFailed, bool resetUserId);

    bool IsLogged() const { return m_logged; }
    /// These three are those of the last session; empty before the first.
    const std::string& GetUID() const { return m_uid; }
    const std::string& GetUserToken() const { return m_userToken; }
    int GetSessionID() const { return m_sessionId; }
    /// The credentials of the last social platform signed in to; none before.
    const Json& GetSocialToken() const { return m_socialToken; }
    void SetSessionID(int sessionId) { m_sessionId = sessionId; }
    /// "uid" and "token", as most commands carry them.
    UrlParams credentials() const { return {{"uid", m_uid}, {"token", m_userToken}}; }
    int64_t GetCurrentTimeMillisOnLogin() const { return m_loggedInAtMillis; }
    const std::string& GetAnonymousPlatformUserID() const { return m_anonymousUserId; }
    void SetAnonymousPlatformUserID(std::string id);
    void WarnAboutIOSMemory() { listener().onReceivediOSMemoryWarning(); }

    /// Both drop a debug action, and any action while logged out.
    void SendGamePlayAction(std::string_view action, const UrlParams& data, bool sendNow, bool isDebugAction = false);
    void SendGamePlayActionInJSON(std::string_view action, Json data, bool sendNow, bool isDebugAction = false);
    void FlushGamePlayActionsNow();
    /// Also pushes every waiting command into the request queue.
    void FlushAllGamePlayActions();
    void ClearGameActionsStack() { m_actions.Clear(); }

    // Social platforms, named by the ids in `KestioConstants`.

    void LogInToSocialPlatform(std::string_view platformId, bool forceMerge = false);
    void LogOutFromSocialPlatform(std::string_view platformId);
    bool CheckIfSocialPlatformAuthenticated(std::string_view platformId) const;
    void ProcessSocialPlatformSettingsButton(std::string_view platformId);
    /// A platform's credentials have come. Those of any but the one being signed in to are dropped.
    void OnGetSocialPlatformToken(std::string_view platformId, const Json& token, bool forceMerge);
    void OnGetGameCenterMarketingID(const Json& data);
    std::string GetDeviceMarketingID() const;
    bool IsGameCenterLoginProcessFinished() const;
    void SetSocialPlatformLoginCancelled(bool cancelled);
    /// Forgets the cancelled sign-in and the declined account.
    void ResetSocialPlatformCancelState();

    void SIWA_AddListener(SIWAListener* listener);
    bool SIWA_IsPlatformSupported() const;
    bool SIWA_IsSignedIn() const;
    std::string SIWA_GetUserId() const;
    void VXAA_AddListener(VXASocialPlatformManager::Listener* listener);
    bool VXA_IsLoggedIn() const;
    std::string VXA_GetUserId() const;

    // Merging accounts.

    /// False without a user id or without credentials.
    bool ProcessMergeAccounts(std::string_view platformId, const std::string& userId, std::string userName,
                              bool forceMerge);
    /// Does nothing while logged out. The name may be empty and the token none.
    void MergeGameAccounts(std::string_view platformId, const std::string& userId, const std::string& userName,
                           const Json& token, bool force);
    /// The player's answer to a conflict. Confirming makes the other account the one of the next login.
    void MergeConfirmAfterPopup(bool confirmed, bool disconnectSocial = true);
    void SetAnonymousPlatformUserIDFromMergeOnlineAccount();
    /// The next login makes a new account.
    void ResetAnonymousPlatformUserID();
    void ResetMergePopupRestriction();
    /// The platform account whose merge the player declined, or empty.
    const std::string& GetLastMergePopupID() const { return m_declinedAccountId; }
    const Json& GetMergeLocalAccount() const { return m_mergeLocalAccount; }
    const Json& GetMergeOnlineAccount() const { return m_mergeOnlineAccount; }
    /// Told first, while the platform of before is still stored; the tracking's logs note the merge.
    static inline Callback<EMergeType> onMergeStored;
    void StoreCachedMergedSocialPlatform(EMergeType type);
    static std::string GetStoreCachedMergedSocialPlatform();
    void MergeXPlatformRequestPass();
    void MergeXPlatformSendPass(std::string_view pass, std::string_view platformId);

private:
    void Initialise();
    void OnFrame() override;
    void OnAppPause(bool paused) override;
    void LoadKeys();
    void SaveKeys() const;

    bool OnGameResponse(const std::string& body, const std::string& url, int status);
    bool OnLoginActionResponse(const std::string& body, const std::string& url, int status);
    bool OnGamePlayActionsResponse(const std::string& body, const std::string& url, int status);
    bool OnErrorCodeResponse(const std::string& body, const std::string& url, int status);

    void RegisterMergeEndPoints();
    bool OnMergeResponse(const std::string& body, const std::string& url, int status);
    void OnMergeChoices(const Json& accounts);
    bool OnMergeXPlatformPass(const std::string& body, const std::string& url, int status);
    bool OnMergeXPlatformResponse(const std::string& body, const std::string& url, int status);

    Ref<GameSessionListener> m_listener;
    bool m_initialised = false;
    bool m_logged = false;
    std::string m_anonymousUserId;
    std::string m_uid;
    std::string m_userToken;
    int m_sessionId = 0;
    int64_t m_loggedInAtMillis = 0;
    ActionBatch m_actions;

    std::unique_ptr<SessionSocialPlatforms> m_socialPlatforms;
    Json m_socialToken;
    bool m_socialLoginCancelled = false;
    std::string m_marketingId;
    std::string m_declinedAccountId;
    Json m_mergeLocalAccount;
    Json m_mergeOnlineAccount;
    std::string m_mergeAnonymousUserId;
};

}  // namespace game
