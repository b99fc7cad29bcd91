#pragma once

#include "engine/base/DateTime.h"
#include "game/content/DefinitionsCategory.h"
#include "game/meta/rewards/daily/DailyReward.h"

namespace game {

/// One reward a day, shown a week at a time. A missed day loses nothing. When the rules run out of weeks, the last
/// repeats.
class DailyRewardsSequence {
public:
    static constexpr int SEQUENCE_SIZE = 7;
    using Week = std::array<DailyReward, SEQUENCE_SIZE>;

    explicit DailyRewardsSequence(std::string_view category = DefinitionsCategory::DAILY_REWARDS)
        : m_category(category) {}
    virtual ~DailyRewardsSequence() = default;

    /// Generates the week if need be.
    Week& rewards();
    /// Whether every day has a reward.
    bool ValidateRewards() const;
    /// How many were ever collected.
    int totalRewardIdx() const { return m_totalRewardIdx; }
    int rewardIdx() const { return m_totalRewardIdx % SEQUENCE_SIZE; }
    DailyReward& GetNextReward() { return rewards()[rewardIdx()]; }

    /// In server time.
    DateTime nextCollectionTimestamp() const { return m_nextCollectionTimestamp; }
    /// Never negative.
    TimeSpan timeToCollection() const;
    bool CanCollectNextReward() const { return timeToCollection() == TimeSpan::zero; }
    /// Pushes it on the reward stack. The caller checks that it is due, and saves.
    void CollectNextReward(float multiplier = 1.f);

    void Reset();
    /// Builds the current week from the rules.
    void Generate();
    void OnRulesUpdated();

    void LoadData(const Json& record);
    /// None while the rewards are not valid.
    Json SaveData() const;

    void DEBUG_SetTotalRewardIdx(int value);
    void DEBUG_SkipCooldownTimer();

private:
    void Report(const DailyReward& day, float multiplier) const;

    std::string m_category;
    Week m_rewards;
    int m_totalRewardIdx = 0;
    DateTime m_nextCollectionTimestamp;
};

/// The richer week that a returning player gets.
class BoostedDailyRewardsSequence : public DailyRewardsSequence {
public:
    BoostedDailyRewardsSequence() : DailyRewardsSequence(DefinitionsCategory::BOOSTED_DAILY_REWARDS) {}
};

}  // namespace game
