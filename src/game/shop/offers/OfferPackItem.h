#pragma once

#include "game/meta/rewards/Reward.h"

namespace game {

/// One of the things in an offer pack.
class OfferPackItem {
public:
    virtual ~OfferPackItem() = default;

    /// Whether `a` is shown, and opened, before `b`.
    static bool ComesBefore(const Shared<OfferPackItem>& a, const Shared<OfferPackItem>& b);
    /// How the keys of the nth item start, from 1.
    static std::string GetPrefix(int index) { return fmt::format("item{}", index); }
    /// Fills in the keys that the rules leave out.
    static void ValidateDefinition(const Definition& def, int itemIndex);
    /// The least and the most that a daily gift for an ad can give of the nth item, as "least-most"; empty for an
    /// item whose amount is not drawn.
    static std::string DrawnAmountRange(const Definition& def, int itemIndex);

    /// Leaves it with no reward when the pack has no such item.
    virtual void InitFromDefinition(const Definition& def, int itemIndex, EEconomyGroup economyGroup);
    void InitAsCurrency(std::string_view typeCode, int64_t amount, bool featured, EEconomyGroup economyGroup);

    const std::string& type() const { return m_type; }
    const std::string& sku() const { return m_sku; }
    const RewardPtr& reward() const { return m_reward; }
    /// Shown as the pack's main item.
    bool featured() const { return m_featured; }

protected:
    void Init(const Metagame::Reward::Data& data, EEconomyGroup economyGroup);

private:
    std::string m_type;
    std::string m_sku;
    RewardPtr m_reward;
    bool m_featured = false;
};

enum class ReferralRewardState { NOT_AVAILABLE, READY_TO_CLAIM, CLAIMED };

/// An item that a number of invited friends unlocks.
class OfferPackReferralReward : public OfferPackItem {
public:
    using State = ReferralRewardState;

    static constexpr std::string_view TYPE_REFERRAL = "referral";

    void InitFromDefinition(const Definition& def, int itemIndex, EEconomyGroup economyGroup) override;
    /// From a row of REFERRAL_REWARDS.
    void InitFromRewardDefinition(const Definition& def, EEconomyGroup economyGroup);

    int friendsRequired() const { return m_friendsRequired; }
    /// That row's.
    const std::string& referralRewardSku() const { return m_referralRewardSku; }

private:
    int m_friendsRequired = 0;
    std::string m_referralRewardSku;
};

}  // namespace game
