/*
 * Declares a reward made of other rewards, which it holds in order and hands out one after
 * another.
 */
#pragma once

#include "game/meta/rewards/Reward.h"

namespace game::Metagame {

/// A bundle, whose rewards are collected together.
class RewardMulti : public Reward {
public:
    static constexpr std::string_view TYPE_CODE = "multi";

    RewardMulti(std::span<const Data> datas, std::string_view source, EEconomyGroup economyGroup);

    const std::vector<RewardPtr>& rewards() const { return m_rewards; }

    std::string GetTID(bool plural) const override { return "TID_GEN_REWARD"; }
    Json ToJson() const override;

protected:
    // For subclasses with a type code of their own. The list starts empty and the amount at 1, so
    // the subclass must fill in both.
    RewardMulti(std::string_view type, std::string_view source) : Reward(type, source) {}

    // Holds no empty pointers, which saving and collecting rely on, as they use each entry
    // unchecked.
    std::vector<RewardPtr> m_rewards;

private:
    void DoCollect() override;
    void LoadCustomJsonData(const Json& json) override;
};

}  // namespace game::Metagame
