#pragma once

#include "game/shop/offers/OfferPack.h"

namespace game {

class ModEconomyDragonPrice;

/// Only the manager's rotation starts it. When its time is up or it is bought, it waits for another turn.
class OfferPackRotational : public OfferPack {
public:
    void Apply(bool paid = false) override;

private:
    void FollowRules() override;

    bool m_hasBeenApplied = false;
};

/// A gift for an ad. Taking it starts the cooldown of all free offers.
class OfferPackFree : public OfferPackRotational {
public:
    void Apply(bool paid = false) override;

private:
    bool ShouldBePersisted() const override { return state() != State::PENDING_ACTIVATION || purchaseCount() > 0; }
};

/// Ends once there are no ads.
class OfferPackRemoveAds : public OfferPack {
    void FollowRules() override;
};

/// Only for a player who is being welcomed back.
class OfferPackWelcomeBack : public OfferPack {
    void FollowRules() override;
    bool CheckActivation() const override;
};

/// A plain pack of coins or gems: always on sale, and never saved.
class OfferPackCurrency : public OfferPack {
    void InitFromDefinition(const Definition& def) override;
    void FollowRules() override {}
    bool ShouldBePersisted() const override { return false; }
};

/// The rewards for inviting friends. After the last milestone they start again.
class OfferPackReferral : public OfferPack {
public:
    /// For each item.
    std::vector<int> GetFriendsRequired() const;
    /// One that waits to be claimed, or else the next to be reached. None if the pack is empty.
    Shared<OfferPackReferralReward> GetNextReward(int totalReferrals) const;
    /// 0 when it is not one of the items.
    int GetRewardIndex(const OfferPackReferralReward& reward) const;

private:
    void InitFromDefinition(const Definition& def) override;
    Shared<OfferPackReferralReward> Milestone(size_t index) const;
};

/// A lower price for one dragon while it is active. The manager starts one at a time.
class OfferPackDragonDiscount : public OfferPack {
public:
    ~OfferPackDragonDiscount() override { ApplyMod(false); }

    const Shared<ModEconomyDragonPrice>& mod() const { return m_mod; }
    void ApplyMod(bool apply);
    void ChangeState(State newState) override;

private:
    void InitFromDefinition(const Definition& def) override;
    void FollowRules() override;
    void Load(const Json& data) override;

    Shared<ModEconomyDragonPrice> m_mod;
    bool m_modApplied = false;
};

}  // namespace game
