#pragma once

#include "engine/base/Json.h"
#include "engine/base/OrderedMap.h"
#include "game/core/framework/GameContext.h"
#include "game/platform/native/ListenerList.h"

namespace game {

/// An achievement or a leaderboard, by the names that the services know it by.
struct GameCenterItemData {
    std::string m_strSKU = "SKU_Unknown";
    std::string m_strAppleID = "AppleID_Unknown";
    std::string m_strGoogleID = "GoogleID_Unknown";
    std::string m_strAmazonID = "AmazonID_Unknown";
    int m_iAmount = -1;
};

/// How far the service thinks the player has got.
struct GameCenterAchievement {
    std::string m_strSKU;
    std::string m_strDescription;
    float m_fPercentComplete = 0.f;
    bool m_iIsUnlocked = false;
    int m_iCurrentAmount = 0;
    int m_iTotalAmount = 0;
};

class GameCenterListenerBase {
public:
    using Achievements = OrderedMap<std::string, GameCenterAchievement>;

    virtual ~GameCenterListenerBase() = default;
    virtual void onAuthenticationFinished() {}
    virtual void onAuthenticationFailed() {}
    virtual void onAuthenticationCancelled() {}
    virtual void onUnauthenticated() {}
    virtual void onGetToken(const Json& kTokenDataJSON) {}
    virtual void onGetDeviceMarketingID(const Json& kMarketingIDDataJSON) {}
    virtual void onNotAuthenticatedException() {}
    virtual void onGetAchievementsInfo(const Achievements& kAchievementsInfo) {}
    virtual void onGetLeaderboardScore(const std::string& strLeaderboardSKU, int iScore, int iRank) {}
};

/// The device's game service: sign-in, achievements and leaderboards. While nobody is signed in, reports and requests
/// do nothing; asking for a screen signs in first.
class GameCenterManager : public Component {
    CLASS(GameCenterManager, Component)

public:
    using Items = std::vector<GameCenterItemData>;

    static Ptr<GameCenterManager> SharedInstance() { return GameContext::MainComponent<GameCenterManager>(); }
    void Initialise(Items kAchievementsData, Items kLeaderboardsData = {});
    void AddGameCenterListener(GameCenterListenerBase* listener) { m_pGameCenterListeners.AddOnce(listener); }

    bool CheckIfInitialised() const { return m_bInitialised; }
    bool CheckIfAuthenticated() const { return m_bAuthenticated; }
    bool GetAuthenticatingState() const { return m_bAuthenticating; }
    void AuthenticateLocalPlayer();
    void UnauthenticateLocalPlayer();
    /// Gives up the attempt to sign in, and the screens that wait for it.
    void ResetAuthenticatingState();

    /// Empty after a sign-out, unless forced.
    std::string GetUserId(bool bForceUnAutenticatedPlayerInfo = false) const;
    std::string GetUserName(bool bForceUnAutenticatedPlayerInfo = false) const;
    const Json& GetTokenDataJSON() const { return m_kGameCenterTokenDataJSON; }
    void RequestUserToken() { Ask("GameCenter_GetUserToken"); }

    void LaunchGameCenterApp(bool bIsPendingRequest = false) {
        Show("GameCenter_LaunchGameCenterApp", bIsPendingRequest);
    }
    void ShowAchievements(bool bIsPendingRequest = false) { Show("GameCenter_ShowAchievements", bIsPendingRequest); }
    void ShowLeaderboards(bool bIsPendingRequest = false) { Show("GameCenter_ShowLeaderboards", bIsPendingRequest); }

    void ReportAchievementTotal(std::string_view strAchievementSKU, int iTotalAmount);
    /// For every achievement whose sku contains the text.
    void ReportAchievement(std::string_view strAchievementSKU, int iAmount);
    void RequestAchievementsInfo() { Ask("GameCenter_RequestAchievementsInfo"); }
    void ResetAchievements() { Ask("GameCenter_ResetAchievements"); }
    void ReportLeaderboardScore(std::string_view strLeaderboardSKU, int iScore);
    void RequestLeaderboardScoreAndRank(std::string_view strLeaderboardSKU);

    void onNativeEventGameCenter(std::string_view strJSONEvent);

private:
    void OnFrame() override;
    bool isSignedIn() const { return m_bInitialised && m_bAuthenticated; }
    void Ask(std::string_view operation, std::initializer_list<Json> arguments = {});
    void Show(std::string_view operation, bool pending);
    void SetSignedIn(bool signedIn);
    void OnAuthenticated(const Json& user);
    void OnAchievementsInfo(const Json& list);

    ListenerList<GameCenterListenerBase> m_pGameCenterListeners;
    Items m_kAchievements;
    Items m_kLeaderboards;
    std::deque<std::string_view> m_kPendingRequests;  // the operations of screens that wait for the sign-in
    double m_fLastPendingRequest = 0;                 // game time
    Json m_kGameCenterTokenDataJSON;
    std::string m_strLoggedUserID;
    std::string m_strLoggedUserName;
    bool m_bInitialised = false;
    bool m_bAuthenticated = false;
    bool m_bAuthenticating = false;
};

}  // namespace game
