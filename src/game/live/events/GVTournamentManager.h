#pragma once

#include "game/core/events/Broadcaster.h"
#include "game/live/events/GVLiveEventManager.h"
#include "game/live/events/GVTournamentData.h"

namespace game {

/// A tournament: runs with a dragon that it fixes, for a place on a leaderboard. While it is active it also watches the
/// run, decides whether the run counts, and ends it when the time is up or the target is reached.
class GVTournamentManager : public GVLiveEventManager, public IBroadcastListener {
public:
    GVTournamentManager();

    GVTournamentData& data() override { return m_tournamentData; }
    const GVTournamentData& tournamentData() const { return m_tournamentData; }
    /// A tournament for a dragon that the game does not have is no tournament.
    bool EventExists() const override { return HasValidDefinition() && m_tournamentData.tournamentDef().dragonData(); }
    std::string GetDescription() const;

    /// Ends in TOURNAMENT_ENTRANCE. The caller pays once the server has accepted.
    void SendEntrance(const std::string& type, int64_t amount);
    /// In seconds.
    double TimeToNextFree() const;
    int GetCurrentMatchmakingValue() const;

    /// What counts the goal in a run; none for a goal that the game cannot count.
    const std::shared_ptr<TrackerBase>& tracker() const { return m_tracker; }
    bool WasLastRunValid() const { return m_runWasValid; }
    int64_t GetRunScore() const;
    int64_t GetBestScore() const { return m_tournamentData.m_score; }
    bool IsNewBestScore() const;
    bool IsTimeBasedScore() const;
    std::string FormatScore(int64_t score) const;
    /// Ends in TOURNAMENT_SCORE_SENT.
    void SendScore(int score);

    /// Says whether it asked the server. Only a success is announced, by TOURNAMENT_LEADERBOARD.
    bool RequestLeaderboard(bool force = false);
    bool ShouldRequestLeaderboard() const;
    bool IsLeaderboardReady() const { return m_isLeaderboardReady; }

    void RequestRewards() override;
    /// From then on they count as collected.
    std::vector<GVLiveData::Reward> GetMyRewards() override;

    void OnLiveDataResponse() override;
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

private:
    const GVTournamentDefinition::TournamentGoal& goal() const { return m_tournamentData.tournamentDef().m_goal; }
    void OnEventIdChanged() override;
    void OnDefinitionParsed() override;
    void OnGameStarted();
    void OnGameUpdated();
    void SetScoreResponse(const Json& reply, ComunicationErrorCodes code);
    void LeaderboardResponse(const Json& reply, ComunicationErrorCodes code);

    GVTournamentData m_tournamentData;
    std::shared_ptr<TrackerBase> m_tracker;
    bool m_isLeaderboardReady = false;
    int64_t m_lastLeaderboardTimestamp = 0;

    GVTournamentDefinition::TournamentGoal m_runningGoal;
    /// The run is this tournament's, and its end has not come yet.
    bool m_watchingRun = false;
    bool m_runWasValid = false;
    float m_timePlayed = -1.f;
};

}  // namespace game
