#pragma once

#include "game/platform/services/GameCenterManager.h"

namespace game {

/// Joins the game to the device's game service. A player who cancels the sign-in or signs out is not signed in at the
/// next launch.
class GameCenterListener : public Trackable, public GameCenterListenerBase {
public:
    /// Starts the service with the achievements of the rules.
    void Connect();
    static bool LoginOnStart();

private:
    static void SetLoginOnStart(bool login);

    void onAuthenticationFinished() override;
    void onAuthenticationFailed() override;
    void onAuthenticationCancelled() override;
    void onUnauthenticated() override;
    void onGetToken(const Json& token) override;
    void onNotAuthenticatedException() override;
    void onGetAchievementsInfo(const Achievements& achievements) override;
    void onGetLeaderboardScore(const std::string& leaderboardSku, int score, int rank) override;
};

}  // namespace game
