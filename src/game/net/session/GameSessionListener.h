/*
 * Declares the callbacks by which the game session reports logins, server verdicts, connection
 * trouble, game service events and account merges. Each has an empty body, so a listener overrides
 * only what it needs.
 */
#pragma once

#include "engine/base/Json.h"
#include "engine/base/OrderedMap.h"
#include "engine/base/Trackable.h"
#include "game/core/framework/KestioConstants.h"

namespace game {

// Declaring the name is enough here, as it appears only within a reference parameter; an override
// that reads the achievements needs the full type.
struct GameCenterAchievement;

// A merge is direct when the server accepts it at once, SELECTED_GC when the player confirms the
// popup, and NEW_USER_WITH_GC when the stored online account is taken over without that
// confirmation.
enum class EMergeType { E_MERGE_DIRECT, E_MERGE_NEW_USER_WITH_GC, E_MERGE_SELECTED_GC, E_MERGE_UNKNOWN };
// A status of 401 gives NOT_VALID and 404 gives EXPIRED; other failures give UNKNOWN.
enum class EMergeXPlatformErrorResult { E_MERGE_ERROR_EXPIRED, E_MERGE_ERROR_NOT_VALID, E_MERGE_ERROR_UNKNOWN };

/// What the game session tells its one listener.
class GameSessionListener : public Trackable {
public:
    virtual void onLogInToServer() {}
    virtual void onLogInFailed() {}
    virtual void onLogOutFromServer() {}

    /// `response` may be none.
    virtual void onGamePlayActionProcessed(const std::string& action, const Json& response) {}
    virtual void onGamePlayActionFailed(const std::string& action, int errorStatus) {}

    // The server's verdicts.
    virtual void onNewAppVersionNeeded() {}
    virtual void onCountryBlacklisted() {}
    virtual void onUserBlackListed() {}
    virtual void onUserBanned(int64_t milliseconds) {}
    virtual void onShowMaintenanceMode() {}
    virtual void onShowSessionLoginError() {}
    virtual void onSessionExpired() {}
    virtual void onShowAccountsConflict() {}

    // The connection and the device.
    virtual void onShowLostConnection() {}
    virtual void onShowLostConnectionRecovery() {}
    virtual void onNetworkFailedInAPacket() {}
    virtual void onReceivediOSMemoryWarning() {}

    // The platform's game service.
    virtual void onGameCenterAuthenticationFinished() {}
    virtual void onGameCenterNotAuthenticatedException() {}
    virtual void onGameCenterAuthenticationCancelled() {}
    virtual void onGameCenterAuthenticatedFailed() {}
    virtual void onGameCenterUnauthenticated() {}
    virtual void onGetAchievementsInfo(const OrderedMap<std::string, GameCenterAchievement>& achievements) {}
    virtual void onGetLeaderboardScore(const std::string& leaderboardSku, int score, int rank) {}

    // Merging accounts. Either account may be none.
    virtual void onMergeShowPopupNeeded(PopupMergeType type, const Json& localAccount, const Json& cloudAccount) {}
    virtual void onMergeSucceeded() {}
    // The flag is false on status 409, where a popup follows, and true on the other failures.
    virtual void onMergeFailed(bool needToUnAuthenticateFromSocialPlatform) {}
    // Comes before the session moves to the other account's anonymous id.
    virtual void onMergeOrphaned(const std::string& oldUserId) {}
    virtual void onMergeXPlatformPass(const std::string& parole, int64_t secondsToExpire) {}
    virtual void onMergeXPlatformPassFailed() {}
    virtual void onMergeXPlatformSucceeded(const std::string& platform, const std::string& platformUserId) {}
    virtual void onMergeXPlatformFailed(EMergeXPlatformErrorResult error) {}
};

}  // namespace game
