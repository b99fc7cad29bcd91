#pragma once

#include "engine/reflect/Asset.h"
#include "engine/reflect/Object.h"

namespace game {

enum class RechargeItemType { DragonType, PetType, CurrencyType, ConsumablesType, ItemType };

/// One rung of the recharge ladder.
struct RechargeRewardInfo {
    RECORD(RechargeRewardInfo)

    const std::string& rewardsID() const { return m_rewardsID; }
    const std::string& activePlatformID() const { return m_activePlatformID; }
    void setActivePlatformID(std::string key) { m_activePlatformID = std::move(key); }
    const std::string& itemKey() const { return m_itemKey; }
    int itemCount() const { return m_itemCount; }
    RechargeItemType itemType() const { return m_itemType; }
    int conversionCount() const { return m_conversionCount; }
    /// The recharge total needed.
    int rechargeCount() const { return m_rechargeCount; }

    std::string m_rewardsID;
    std::string m_rewardsName;
    /// The claim key of the current period.
    std::string m_activePlatformID;
    /// A dragon, pet or egg sku, or "Coins", "Gems" or "GoldenFragments".
    std::string m_itemKey;
    int m_itemCount = 0;
    RechargeItemType m_itemType = RechargeItemType::CurrencyType;
    float m_itemScale = 1.f;
    std::string m_conversionKey;
    /// Gems given in place of a dragon that is owned already.
    int m_conversionCount = 0;
    int m_rechargeCount = 0;
};

/// The recharge activity's ladder of rewards, each claimed once a period when the period's total reaches it.
class IAPRechargeRewards_CN : public Asset {
    CLASS(IAPRechargeRewards_CN, Asset)

public:
    static constexpr std::string_view PATH = "CN/Prefabs/RechargePackage/IAPRechargeRewards_CN";

    /// Gives each rung its claim key for the period that began at `startTime`. A new period forgets the claims and the
    /// total of the last one together, in one save.
    void PlatformConfiguration(int64_t startTime);
    const std::vector<RechargeRewardInfo>& iapRechargeRewardsList() const { return m_iapRechargeRewardsList; }

private:
    std::string m_rechargeStartTime;
    std::string m_rechargeEndTime;
    std::string m_packageCloseTime;
    bool m_rechargeIsWebTime = false;
    bool m_rechargeNotEnd = false;
    std::vector<RechargeRewardInfo> m_iapRechargeRewardsList;
};

/// Names of stored preferences.
struct SaveKeyWord {
    static constexpr std::string_view RechargeCount = "RechargeCount";
    static constexpr std::string_view Orders = "Orders";
};

}  // namespace game
