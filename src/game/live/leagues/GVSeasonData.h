#pragma once

#include "engine/base/DateTime.h"
#include "game/live/leagues/GVLeagueData.h"

namespace game {

class GVLeagueController;

/// The player's league season. Its requests announce nothing: screens watch the state of each.
class GVSeasonData : public Trackable {
public:
    enum class State {
        NONE,
        TEASING,
        NOT_JOINED,
        JOINED,
        WAITING_RESULTS,
        PENDING_REWARDS,
        REWARDS_COLLECTED,
        WAITING_NEW_SEASON
    };
    enum class Result { UNKNOWN, PROMOTION, DEMOTION, NO_CHANGE };

    explicit GVSeasonData(GVLeagueController& ladder) : m_ladder(ladder) {}

    State state() const { return m_state; }
    bool IsRunning() const { return m_state >= State::NOT_JOINED && m_state <= State::WAITING_RESULTS; }
    /// Each is none until it is known.
    Ptr<GVLeagueData> currentLeague() const { return m_currentLeague; }
    Ptr<GVLeagueData> nextLeague() const { return m_nextLeague; }
    /// Ranks from 0, without `max`.
    const RangeInt& promoteRange() const { return m_promoteRange; }
    const RangeInt& demoteRange() const { return m_demoteRange; }
    Result result() const;

    // A season starts, closes to new scores, has its results, and ends.
    TimeSpan timeToStart() const;
    TimeSpan timeToClose() const;
    TimeSpan timeToResuts() const;
    TimeSpan timeToEnd() const;
    TimeSpan duration() const { return m_closeDate - m_startDate; }
    TimeSpan durationWaitResults() const { return m_resultDate - m_closeDate; }
    TimeSpan durationWaitNewSeason() const { return m_endDate - m_closeDate; }
    TimeSpan durationTeasing() const { return m_startDate - m_dataReceivedDate; }
    /// Moves the state on by those dates.
    void UpdateState();

    void RequestData(bool fetchLeaderboard);
    GVLiveData::State liveDataState() const { return m_dataRequest.state; }
    ComunicationErrorCodes liveDataError() const { return m_dataRequest.error; }

    void SetScore(int64_t score, bool fetchLeaderboard);
    GVLiveData::State scoreDataState() const { return m_scoreRequest.state; }
    ComunicationErrorCodes scoreDataError() const { return m_scoreRequest.error; }

    void RequestMyRewards();
    GVLiveData::State rewardDataState() const { return m_rewardRequest.state; }
    ComunicationErrorCodes rewardDataError() const { return m_rewardRequest.error; }
    /// The reward that the server named, once: from then on it counts as collected. May be none.
    Shared<Metagame::Reward> TakeReward();
    /// What `TakeReward` would give now, leaving the season as it is.
    Shared<Metagame::Reward> PendingReward() const;

    void RequestFinalize();
    GVLiveData::State finalizeDataState() const { return m_finalizeRequest.state; }
    ComunicationErrorCodes finalizeDataError() const { return m_finalizeRequest.error; }

    /// The short form, in the cache and in the player's live data: the state and the two leagues.
    void LoadSummary(const Json& data);
    Json SaveSummary() const;
    void Clean();

private:
    void LoadStatus(const Json& data);
    void LoadDates(const Json& data);
    void OnDataResponse(const Json& reply, ComunicationErrorCodes code);
    void OnSetScoreResponse(const Json& reply, ComunicationErrorCodes code);
    void OnRewardsResponse(const Json& reply, ComunicationErrorCodes code);
    void OnFinalizeResponse(const Json& reply, ComunicationErrorCodes code);
    Ptr<GVLeagueData> LeagueEarnedBy(int rank) const;

    GVLeagueController& m_ladder;
    State m_state = State::NONE;
    Ref<GVLeagueData> m_currentLeague;
    Ref<GVLeagueData> m_nextLeague;
    RangeInt m_promoteRange;
    RangeInt m_demoteRange;
    int m_rewardIndex = -1;

    DateTime m_startDate = DateTime::unixEpoch;
    DateTime m_closeDate = DateTime::unixEpoch;
    DateTime m_resultDate = DateTime::unixEpoch;
    DateTime m_endDate = DateTime::unixEpoch;
    /// When the player first heard of this season.
    DateTime m_dataReceivedDate = DateTime::unixEpoch;

    GVLiveData::Request m_dataRequest;
    GVLiveData::Request m_scoreRequest;
    GVLiveData::Request m_rewardRequest;
    GVLiveData::Request m_finalizeRequest;
};

}  // namespace game
