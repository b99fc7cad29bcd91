#pragma once

#include "engine/base/Json.h"

namespace game {

class GameSessionManager;

/// The game session's side of the social platforms: it signs in to one at a time, and turns that one's credentials into
/// a request to merge the accounts. Platforms are named by the ids in `KestioConstants`.
class SessionSocialPlatforms {
public:
    explicit SessionSocialPlatforms(GameSessionManager& session);
    ~SessionSocialPlatforms();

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

private:
    GameSessionManager& m_session;
    std::string m_currentPlatformId;
    bool m_gameServiceSignInFinished = false;
};

}  // namespace game
