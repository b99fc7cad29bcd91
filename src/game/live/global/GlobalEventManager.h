#pragma once

#include "game/core/singletons/Singleton.h"
#include "game/live/global/GlobalEvent.h"

namespace game {

class UserProfile;
struct Contribution;

enum class GlobalEventRequestType { EVENT_DATA, EVENT_STATE, EVENT_LEADERBOARD, EVENT_REWARDS };

/// Finds the player's global event and talks to the server about it. Quests have taken their place in play, so only the
/// control panel drives it. Each reply is announced by GLOBAL_EVENT_UPDATED.
class GlobalEventManager : public Singleton<GlobalEventManager> {
public:
    using RequestType = GlobalEventRequestType;
    enum class ErrorCode { NONE, OFFLINE, NOT_INITIALIZED, NOT_LOGGED_IN, NO_VALID_EVENT, EVENT_NOT_ACTIVE };

    /// From now on it looks for the events of the current user, at once and at every login.
    static void SetupUser();
    static bool IsReady() { return instance()->m_hasUser; }
    static bool Connected();
    /// May be none.
    static Shared<GlobalEvent> currentEvent() { return instance()->m_currentEvent; }
    static void ClearCurrentEvent() { instance()->m_currentEvent = nullptr; }

    static void RequestEventCustomizer();
    /// Of the event that ends first, among those that have not failed.
    static void RequestCurrentEventData();
    static void RequestCurrentEventState();
    static void RequestCurrentEventLeaderboard(bool force);
    static void RequestCurrentEventRewards();

    static ErrorCode CanContribute();
    /// With NONE, it ends in GLOBAL_EVENT_SCORE_REGISTERED.
    static ErrorCode Contribute(float bonusDragonMultiplier, float keysMultiplier, bool spentHC, bool viewAD);

    static void ClearRewardedEvents();
    static void ResetHasChecked();

private:
    void OnCustomizer(const Json& reply);
    void OnEvent(int eventId, const Json& reply);
    void OnLeaderboard(const Json& reply);
    void OnScoreAccepted(const Contribution& contribution);

    bool m_hasUser = false;
    Shared<GlobalEvent> m_currentEvent;
    DateTime m_leaderboardCheckTimestamp;
};

}  // namespace game
