/*
 * Holds what the server says about a league: its ranked rewards and its leaderboard, each with a
 * request state of its own. The leaderboard can be fetched by itself or filled from a reply to a
 * season request, and both ways end in its LoadData.
 */
#include "game/live/leagues/GVLeagueData.h"

#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/live/data/LiveReply.h"
#include "game/meta/roster/DragonTier.h"

namespace game {

void GVLeagueLeaderboard::RequestData() {
    m_request.Begin();
    const auto onReply = [this](const Json& reply, ComunicationErrorCodes code) {
        if (m_request.End(code)) LoadData(reply);
    };
    GameServerManager::SharedInstance()->GVLeagues_GetLeaderboard(LiveReply("[Leagues] Leaderboard", {this, onReply}));
}

void GVLeagueLeaderboard::LoadData(const Json& data) {
    // Set here too, because season replies call this directly without going through RequestData.
    m_request.state = GVLiveData::State::VALID;
    if (!data.isObject()) return;
    m_playerScore = data["u"]["score"].AsLong();
    m_playerRank = data["u"]["rank"].AsInt();
    m_records.clear();
    for (const Json& line : data["l"].items()) {
        // The size is read before the record is added, so the first line gets rank 0 and the
        // second rank 1.
        m_records.push_back({.rank = static_cast<int>(m_records.size())});
        m_records.back().LoadData(line);
    }
}

void GVLeagueLeaderboard::Clean() {
    m_records.clear();
    m_playerScore = m_playerRank = 0;
    m_request = {};
}

DragonTier GVLeagueData::minimumTier() const {
    const Definition tier = DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::DRAGON_TIERS,
                                                                                m_def->Get("minimumTier"));
    return DragonTierGlobals::GetFromInt(tier ? tier->GetAsInt("order") : 0);
}

Shared<Metagame::Reward> GVLeagueData::GetReward(int index) const {
    // The signed size keeps the comparison right for negative indexes, such as the -1 that a
    // season holds before its reward is known.
    return index >= 0 && index < std::ssize(m_rewards) ? m_rewards[index].reward : nullptr;
}

Shared<Metagame::Reward> GVLeagueData::GetRewardByRank(int rank) const {
    // Takes the first target that reaches the rank, so the list has to be in ascending order. With
    // targets 1, 10 and 50, rank 7 gets the reward of 10, and rank 60 falls through to that of 50.
    for (const GVLiveData::RankedReward& entry : m_rewards) {
        if (entry.target >= rank) return entry.reward;
    }
    return m_rewards.empty() ? nullptr : m_rewards.back().reward;
}

void GVLeagueData::LoadData(const Json& data) {
    // A mismatched sku leaves the old rewards in place and ends the request with an error.
    const bool isMine = data["sku"].AsString() == sku();
    if (isMine) m_rewards = GVLiveData::LoadRankedRewards(data["rewards"], tidName());
    m_request.End(isMine ? ComunicationErrorCodes::NO_ERROR : ComunicationErrorCodes::OTHER_ERROR);
}

void GVLeagueData::Clean() {
    m_rewards.clear();
    m_leaderboard.Clean();
    m_request = {};
}

}  // namespace game
