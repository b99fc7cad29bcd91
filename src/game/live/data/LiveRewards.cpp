/*
 * Loads the rewards of live competitions and, for ranked ones, turns each "last place" target into
 * the range of places that earns it.
 */
#include "game/live/data/LiveRewards.h"

#include "game/analytics/TrackingEnums.h"
#include "game/meta/rewards/Reward.h"

namespace game::GVLiveData {

void Reward::LoadData(const Json& data, const std::string& source) {
    reward = Metagame::Reward::CreateFromJson(data, EEconomyGroup::REWARD_LIVE_EVENT, source);
    target = data["target"].AsLong();
}

Json Reward::SaveData() const {
    Json data = reward ? reward->ToJson() : Json::Object();
    return data.Set("target", std::to_string(target));
}

// Targets 1, 3 and 10 give the ranges 0-0, 1-2 and 3-9.
std::vector<RankedReward> LoadRankedRewards(const Json& rewards, const std::string& source) {
    std::vector<RankedReward> ranked;
    for (const Json& data : rewards.items()) ranked.emplace_back().LoadData(data, source);
    std::ranges::stable_sort(ranked, {}, &Reward::target);

    int64_t firstFree = 0;
    for (RankedReward& entry : ranked) {
        const int64_t last = std::max<int64_t>(entry.target, 1) - 1;
        // The min keeps the range from being reversed when two targets are equal: a second target
        // of 3 gets 2-2, not 3-2. A target below 1 is treated as 1.
        entry.ranks = {std::min(firstFree, last), last};
        firstFree = last + 1;
    }
    return ranked;
}

}  // namespace game::GVLiveData
