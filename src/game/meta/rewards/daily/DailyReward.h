#pragma once

#include "game/meta/rewards/Reward.h"

namespace game {

/// One day of a `DailyRewardsSequence`.
struct DailyReward {
    static constexpr EEconomyGroup ECONOMY_GROUP = EEconomyGroup::REWARD_DAILY;

    static RewardPtr CreateRewardFromDef(const Definition& def);
    static int64_t ScaleByMaxDragonOwned(int64_t amount);

    void Reset() { *this = {}; }
    /// The row of the lowest priority gives the reward; the others stand by for a player who has that already.
    void InitFromDefs(std::vector<Definition> defs);
    bool canBeDoubled() const;
    /// Pushes the reward on the profile's stack.
    void Collect(float multiplier);
    /// Changes when the server customises one of its rows.
    std::string GenerateCustomizationID() const;

    /// Its rows are looked up in `category`.
    void LoadData(const Json& record, std::string_view category);
    Json SaveData() const;

    Definition sourceDef;
    std::vector<Definition> replacementDefs;
    RewardPtr reward;
    std::string customizationID;
    bool collected = false;
    bool multiplied = false;
};

}  // namespace game
