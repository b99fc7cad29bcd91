#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Shared.h"
#include "game/live/global/GlobalEventUserData.h"
#include "game/meta/rewards/trackers/TrackingObjectiveBase.h"

namespace game {

class GlobalEvent;

namespace Metagame {
class Reward;
}

/// Counts what a run adds to a global event.
class GlobalEventObjective : public TrackingObjectiveBase {
public:
    GlobalEventObjective(const GlobalEvent& parentEvent, const Json& goal);

    const std::string& icon() const { return m_icon; }
    const std::string& typeSku() const { return m_typeSku; }

private:
    void OnGameStarted();

    const GlobalEvent& m_parentEvent;
    std::string m_icon;
    std::string m_typeSku;
};

/// The older kind of community event: one shared score, rewards at shares of its goal, and a leaderboard of those who
/// contributed most.
class GlobalEvent {
public:
    enum class State { INIT, TEASING, ACTIVE, FINISHED, REWARD_COLLECTED, COUNT };

    struct RewardSlot {
        /// May be none.
        Shared<Metagame::Reward> reward;
        /// Of the goal, 0..1.
        float targetPercentage = 0.f;
        float targetAmount = 0.f;
    };

    /// From the server's definition.
    explicit GlobalEvent(const Json& data);
    GlobalEvent(const GlobalEvent&) = delete;

    int id() const { return m_id; }
    const std::string& name() const { return m_name; }
    const std::string& bonusDragonSku() const { return m_bonusDragonSku; }
    GlobalEventObjective& objective() { return m_objective; }
    float currentValue() const { return m_currentValue; }
    float targetValue() const { return static_cast<float>(m_objective.targetValue()); }
    float progress() const;
    /// Only while it is active.
    void AddContribution(float value);
    void UpdateFromJson(const Json& data);

    State state() const { return m_state; }
    void SetState(State state) { m_state = state; }
    bool isTeasing() const { return m_state == State::TEASING; }
    bool isActive() const { return m_state == State::ACTIVE; }
    bool isFinished() const { return m_state == State::FINISHED; }
    TimeSpan remainingTime() const;
    State GetStateForTimestamp(DateTime time) const;
    void UpdateState();

    const std::vector<GlobalEventUserData>& leaderboard() const { return m_leaderboard; }
    void ClearLeaderboard() { m_leaderboard.clear(); }
    int totalPlayers() const { return m_totalPlayers; }
    /// Also brings the player's record in the profile up to date.
    void UpdateLeaderboardFromJson(const Json& data);
    /// Guesses the player's place after a contribution, until the server is asked again.
    void RefreshLeaderboardPosition(GlobalEventUserData& player);

    const std::vector<RewardSlot>& rewardSlots() const { return m_rewardSlots; }
    const RewardSlot& topContributorsRewardSlot() const { return m_topContributorsRewardSlot; }
    /// -1 until it is known.
    int rewardLevel() const { return m_rewardLevel; }
    bool isRewardAvailable() const { return isFinished() && m_rewardLevel >= 0; }
    void UpdateRewardLevelFromJson(const Json& data);
    /// An index past the slots is the top contributors' reward.
    void CollectReward(size_t index);
    void CollectAllRewards();
    void FinishRewardCollection();

private:
    RewardSlot LoadSlot(const Json& data) const;

    int m_id;
    std::string m_name;
    std::string m_bonusDragonSku;
    GlobalEventObjective m_objective;
    DateTime m_startTimestamp;
    DateTime m_endTimestamp;
    State m_state = State::INIT;
    float m_currentValue = 0.f;

    std::vector<RewardSlot> m_rewardSlots;
    RewardSlot m_topContributorsRewardSlot;
    int m_rewardLevel = -1;
    bool m_topContributor = false;

    std::vector<GlobalEventUserData> m_leaderboard;
    int m_totalPlayers = 0;
};

}  // namespace game
