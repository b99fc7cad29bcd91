#pragma once

#include "engine/base/Trackable.h"
#include "game/content/DefinitionNode.h"
#include "game/live/data/ComunicationErrorCodes.h"
#include "game/live/data/DragonBuild.h"
#include "game/live/data/LiveRewards.h"

namespace game {

enum class DragonTier;

/// A league's leaderboard as it was last received.
class GVLeagueLeaderboard : public Trackable {
public:
    int64_t playerScore() const { return m_playerScore; }
    /// Only ever raises it.
    void setPlayerScore(int64_t score) { m_playerScore = std::max(m_playerScore, score); }
    /// From 0.
    int playerRank() const { return m_playerRank; }
    void setPlayerRank(int rank) { m_playerRank = rank; }
    const std::vector<GVLiveData::Leaderboard::Record>& records() const { return m_records; }
    GVLiveData::State liveDataState() const { return m_request.state; }
    ComunicationErrorCodes liveDataError() const { return m_request.error; }

    void RequestData();
    /// None keeps what it has.
    void LoadData(const Json& data);
    void Clean();

private:
    int64_t m_playerScore = 0;
    int m_playerRank = 0;
    std::vector<GVLiveData::Leaderboard::Record> m_records;
    GVLiveData::Request m_request;
};

/// One league of the ladder. The rules say what it is, and the server what it pays.
class GVLeagueData : public Trackable {
public:
    explicit GVLeagueData(Definition def) : m_def(std::move(def)) {}

    const std::string& sku() const { return m_def->sku(); }
    std::string tidName() const { return m_def->Get("tidName"); }
    std::string description() const { return m_def->Get("tidDesc"); }
    std::string icon() const { return m_def->Get("icon"); }
    std::string trophyTemplate() const { return m_def->Get("trophyPrefab"); }
    /// Its place on the ladder, 0 for the lowest.
    int order() const { return m_def->GetAsInt("order"); }
    DragonTier minimumTier() const;

    GVLeagueLeaderboard& leaderboard() { return m_leaderboard; }
    const std::vector<GVLiveData::RankedReward>& rewards() const { return m_rewards; }
    /// None for an index that the list does not have.
    Shared<Metagame::Reward> GetReward(int index) const;
    /// `rank` counts from 1. Beyond the last target it is the last reward.
    Shared<Metagame::Reward> GetRewardByRank(int rank) const;
    GVLiveData::State liveDataState() const { return m_request.state; }
    ComunicationErrorCodes liveDataError() const { return m_request.error; }

    void WaitForData() { m_request.Begin(); }
    /// None, or another league's data, is an error.
    void LoadData(const Json& data);
    void Clean();

private:
    Definition m_def;
    std::vector<GVLiveData::RankedReward> m_rewards;
    GVLeagueLeaderboard m_leaderboard;
    GVLiveData::Request m_request;
};

}  // namespace game
