/*
 * Builds, saves and grants a bundle of rewards. The children come either from the constructor's
 * data or, for a bundle made empty by the factory, from the saved json.
 */
#include "game/meta/rewards/RewardMulti.h"

namespace game::Metagame {

RewardMulti::RewardMulti(std::span<const Data> datas, std::string_view source, EEconomyGroup economyGroup)
    : Reward(TYPE_CODE, source) {
    m_amount = std::ssize(datas);
    for (const Data& data : datas) {
        if (RewardPtr reward = CreateFromData(data, economyGroup, source)) m_rewards.push_back(std::move(reward));
    }
}

Json RewardMulti::ToJson() const {
    Json rewards = Json::Array();
    for (const RewardPtr& reward : m_rewards) rewards.Add(reward->ToJson());
    return Reward::ToJson().Set("rewards", rewards);
}

void RewardMulti::DoCollect() {
    // Calls `Collect` and not `DoCollect`, so each child's own replacement is honoured, and each
    // child also requests a save.
    for (const RewardPtr& reward : m_rewards) reward->Collect();
}

void RewardMulti::LoadCustomJsonData(const Json& json) {
    for (const Json& item : json["rewards"].items()) {
        // Each child brings its own group and source from its json. One of a type or sku no longer
        // known is dropped, so the count is taken afterwards.
        if (RewardPtr reward = CreateFromJson(item)) m_rewards.push_back(std::move(reward));
    }
    m_amount = std::ssize(m_rewards);
}

}  // namespace game::Metagame
