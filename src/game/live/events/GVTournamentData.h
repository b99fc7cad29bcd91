#pragma once

#include "game/live/data/DragonBuild.h"
#include "game/live/data/LiveRewards.h"
#include "game/live/events/GVLiveEventData.h"

namespace game {

class IDragonData;

class GVTournamentDefinition : public GVLiveEventDefinition {
public:
    /// The entrance that is sent for a welcome-back pass.
    static constexpr std::string_view ENTRANCE_TYPE_OPEN = "open";

    struct TournamentEntrance {
        /// "free", or a currency's code.
        std::string m_type;
        int64_t m_amount = 0;
        /// Seconds from one free run to the next; by default never.
        int m_dailyFree = 100'000'000;
    };

    /// The server's own settings, which the game only hands back.
    struct LeaderboardData {
        int type = -1;
        int segmentation = -1;
        int matchmakerType = -1;
    };

    struct TournamentGoal : GoalCommon {
        /// No run counts in a RACE or against a BOSS.
        enum class TournamentMode { NORMAL, TIME_ATTACK, TIME_LIMIT, RACE, BOSS };

        void ParseGoal(const Json& data);
        Json ToJson() const;

        TournamentMode m_mode = TournamentMode::NORMAL;
        int64_t m_seconds = -1;       // of a TIME_LIMIT
        int64_t m_targetAmount = -1;  // of a TIME_ATTACK
        int m_loops = -1;             // of a RACE
        /// Where the run starts; all empty for the usual place.
        std::string m_area;
        std::string m_spawnPoint;
        std::string m_spawnPointTID;
        /// The run starts as if so much time had passed and so much experience were earned.
        float m_progressionSeconds = 0.f;
        int m_progressionXP = 0;
    };

    /// The dragon that every player flies.
    const Shared<IDragonData>& dragonData() const { return m_dragonData; }

    void Clean() override { *this = {}; }
    void ParseInfo(const Json& data) override;
    /// Without the rewards.
    Json ToJson() const override;

    TournamentEntrance m_entrance;
    LeaderboardData m_leaderboard;
    GVLiveData::DragonBuild m_build;
    TournamentGoal m_goal;
    std::vector<GVLiveData::RankedReward> m_rewards;

private:
    Shared<IDragonData> m_dragonData;
};

using TournamentMode = GVTournamentDefinition::TournamentGoal::TournamentMode;

class GVTournamentData : public GVLiveEventData {
public:
    struct LeaderboardLine {
        std::string m_name;
        std::string m_pic;
        int m_score = -1;
        int m_rank = -1;
        GVLiveData::DragonBuild m_build;
    };

    GVTournamentDefinition& definition() override { return m_definition; }
    const GVTournamentDefinition& tournamentDef() const { return m_definition; }

    void Clean() override;
    void ParseState(const Json& data) override;
    Json ToJson() const override;
    /// Keeps what the data does not have.
    void ParseLeaderboard(const Json& data);

    std::vector<LeaderboardLine> m_leaderboard;
    // Each of these is -1 until it is known. The rank counts from 0.
    int64_t m_rank = -1;
    int64_t m_score = -1;
    int64_t m_tournamentSize = -1;
    int m_matchmakingValue = -1;
    /// Unix milliseconds; 0 for never.
    int64_t m_lastFreeEntranceTimestamp = 0;
    GVLiveData::DragonBuild m_defaultBuild;

private:
    GVTournamentDefinition m_definition;
};

}  // namespace game
