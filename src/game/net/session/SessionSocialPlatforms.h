#pragma once

#include "game/platform/services/GameCenterManager.h"
#include "game/platform/social/logins/SIWAFacade.h"
#include "game/platform/social/logins/VXASocialPlatformManager.h"

namespace game {

class GameSessionManager;

/// The game session's side of the social platforms: it signs in to one at a time, and turns that one's credentials into
/// a request to merge the accounts. Platforms are named by the ids in `KestioConstants`.
class SessionSocialPlatforms : public Trackable, public GameCenterListenerBase, public SIWAListener {
public:
    explicit SessionSocialPlatforms(GameSessionManager& session);

    /// Whether it is one of those that `GameCenterManager` serves.
    static bool IsGameService(std::string_view platformId);

    /// That of the last sign-in; empty after a sign-out.
    const std::string& CurrentPlatformId() const { return m_currentPlatformId; }
    void LogIn(std::string_view platformId, bool forceMerge);
    void LogOut(std::string_view platformId);
    bool CheckIfAuthenticated(std::string_view platformId) const;
    /// False if the credentials are not the ones awaited.
    bool OnGetPlatformToken(std::string_view platformId, bool forceMerge);
    void ProcessSettingsButton(std::string_view platformId);
    /// Signs out of the current platform, which stays the current one.
    void DisconnectAfterDecline();

    bool gameServiceSignInFinished() const { return m_gameServiceSignInFinished; }
    /// Empty while the player is not signed in, unless forced.
    std::string GameServiceUserId(bool force) const;

    SIWAFacade& apple() { return *m_apple; }
    VXASocialPlatformManager& identity() { return m_identity; }

private:
    void SignOutOf(std::string_view platformId);
    /// Signs out instead, if it is the account that the player has declined.
    void MergeUnlessDeclined(const std::string& userId, const std::string& userName, bool forceMerge);
    void EndGameServiceSignIn();

    void onAuthenticationFinished() override;
    void onAuthenticationFailed() override;
    void onAuthenticationCancelled() override;
    void onUnauthenticated() override;
    void onGetToken(const Json& token) override;
    void onGetDeviceMarketingID(const Json& data) override;
    void onNotAuthenticatedException() override;
    void onGetAchievementsInfo(const Achievements& achievements) override;
    void onGetLeaderboardScore(const std::string& leaderboardSku, int score, int rank) override;
    void OnSignedInSuccess(SignInType type, const SignInCredential& credential) override;

    GameSessionManager& m_session;
    std::unique_ptr<SIWAFacade> m_apple;
    VXASocialPlatformManager m_identity;
    std::string m_currentPlatformId;
    bool m_gameServiceSignInFinished = false;
};

}  // namespace game
