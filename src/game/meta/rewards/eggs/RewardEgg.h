#pragma once

#include "game/meta/rewards/RewardMulti.h"

namespace game {

class Egg;

namespace Metagame {

/// One egg. Collecting it rolls a pet and pushes that on the reward stack, so a saved egg has no content yet.
class RewardEgg : public Reward {
public:
    static constexpr std::string_view TYPE_CODE = "egg";
    static constexpr std::string_view RANDOM_STATE_PREFS_KEY = "RewardEgg.RandomState";

    RewardEgg(const Definition& def, std::string_view source);

    /// A pet weighs 1 among those of its rarity. A second override of a pet replaces the first.
    static void OverridePetProb(std::string_view petSku, float weight);
    static void RemoveOverridePetProb(std::string_view petSku);
    /// 1 for a pet without an override.
    static float PetProb(std::string_view petSku);

    /// Made at the first use, unless one was set.
    const Shared<Egg>& egg();
    void setEgg(Shared<Egg> egg);
    /// What it held; none before the roll.
    const RewardPtr& reward() const { return m_reward; }

    /// Rolls. If no pet of the drawn rarity can be had, it takes another rarity; if none at all, the egg's price.
    void BuildReward();

    std::string GetTID(bool plural) const override { return NameTID("TID_EGG", plural); }
    std::string ToString() const override { return m_reward ? m_reward->ToString() : Reward::ToString(); }

private:
    void DoCollect() override;
    Definition PickPet(std::string_view raritySku) const;

    Shared<Egg> m_egg;
    RewardPtr m_reward;
};

/// Several eggs of one kind. Collecting it pushes them on the reward stack, to be opened one by one.
class RewardMultiEgg : public RewardMulti {
public:
    static constexpr std::string_view TYPE_CODE = "multi_egg";
    /// The amount may come from a save or a server.
    static constexpr int64_t MAX_EGGS = 1000;

    RewardMultiEgg(int64_t amount, const Definition& def, std::string_view source);

    std::string GetTID(bool plural) const override { return NameTID("TID_EGG", plural); }

private:
    void DoCollect() override;
    void LoadCustomJsonData(const Json& json) override {}
};

}  // namespace Metagame

}  // namespace game
