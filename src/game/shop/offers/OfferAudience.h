#pragma once

#include "game/content/DefinitionNode.h"

namespace game {

/// Which players an offer is for: by progress, belongings, spending, country and platform. Money is in US cents.
class OfferAudience {
public:
    OfferAudience() = default;
    explicit OfferAudience(const Definition& def);

    /// Whether the player has come far enough for it to start.
    bool HasArrived() const;
    /// What must hold for as long as it is on: the balances, and the time since the last purchase.
    bool IsInSegment() const;
    /// Whether it is too late for this player. Buying does not take away an offer for non-payers that is on already.
    bool HasMovedOn(bool isActive) const;

    /// Owning this dragon ends the offer too.
    void AddDragonNotOwned(std::string sku) { m_dragonNotOwned.push_back(std::move(sku)); }

private:
    using Skus = std::vector<std::string>;
    enum class PayerType { ANYONE, PAYER, NON_PAYER };

    bool SpendingFits() const;
    bool BelongingsFit() const;

    int m_gamesPlayed = 0;
    RangeInt m_progressionRange{0, INT_MAX};
    int m_openedEggs = 0;
    std::optional<Range> m_scBalanceRange;
    std::optional<Range> m_hcBalanceRange;

    PayerType m_payerType = PayerType::ANYONE;
    RangeInt m_spent{0, INT_MAX};
    std::optional<RangeInt> m_maxPurchasePrice;
    std::optional<RangeInt> m_lastPurchasePrice;
    int m_minNumberOfPurchases = 0;
    int64_t m_secondsSinceLastPurchase = 0;
    Skus m_lastPurchaseItemType;
    Skus m_lastPurchaseItemContent;

    Skus m_dragonUnlocked, m_dragonOwned, m_dragonNotOwned;
    int m_petsOwnedCount = 0;
    Skus m_petsOwned, m_petsNotOwned;
    Skus m_skinsUnlocked, m_skinsOwned, m_skinsNotOwned;

    Skus m_countriesAllowed, m_countriesExcluded;
    Skus m_playerSources;
    std::string m_platform;
};

}  // namespace game
