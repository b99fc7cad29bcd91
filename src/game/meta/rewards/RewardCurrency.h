#pragma once

#include "game/meta/rewards/Reward.h"

namespace game::Metagame {

/// An amount of a currency, added to the free part of the balance. It is never negative.
class RewardCurrency : public Reward {
public:
    EEconomyGroup EconomyGroup() const { return m_economyGroup; }
    void setEconomyGroup(EEconomyGroup group) { m_economyGroup = group; }

    std::string GetContentForTracking() const override { return std::to_string(amount()); }
    Json ToJson() const override;

protected:
    RewardCurrency(std::string_view type, Currency currency, int64_t amount, Rarity rarity, EEconomyGroup economyGroup,
                   std::string_view source);

private:
    void DoCollect() override;

    EEconomyGroup m_economyGroup;
};

class RewardSoftCurrency : public RewardCurrency {
public:
    static constexpr std::string_view TYPE_CODE = "sc";

    RewardSoftCurrency(int64_t amount, Rarity rarity, EEconomyGroup economyGroup, std::string_view source);

    /// Coins of chests and missions grow with the biggest dragon owned.
    static int64_t ScaleByMaxDragonOwned(int64_t amount);
    /// The same by another table, whose rows have a "dragonSku" and the factor under `property`.
    static int64_t ScaleByMaxDragonOwned(int64_t amount, std::string_view category, std::string_view property);

    std::string GetTID(bool plural) const override { return NameTID("TID_SC_NAME", plural); }
};

class RewardHardCurrency : public RewardCurrency {
public:
    static constexpr std::string_view TYPE_CODE = "pc";

    RewardHardCurrency(int64_t amount, Rarity rarity, EEconomyGroup economyGroup, std::string_view source);

    std::string GetTID(bool plural) const override { return NameTID("TID_PC_NAME", plural); }
};

class RewardGoldenFragments : public RewardCurrency {
public:
    static constexpr std::string_view TYPE_CODE = "gf";

    RewardGoldenFragments(int64_t amount, EEconomyGroup economyGroup, std::string_view source);

    std::string GetTID(bool plural) const override { return "TID_GOLDEN_FRAGMENTS_NAME"; }
};

}  // namespace game::Metagame
