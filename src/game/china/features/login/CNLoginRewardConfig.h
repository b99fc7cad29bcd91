#pragma once

#include "engine/reflect/Asset.h"
#include "game/china/platform/cloud/IAPRechargeRewards_CN.h"

#include <string>
#include <vector>

namespace game {

/// One day's login reward.
struct CNLoginRewardInfo {
    RECORD(CNLoginRewardInfo)

    /// A dragon or pet sku, "Coins" or "Gems", or an egg sku.
    std::string m_itemID;
    /// For currencies.
    int m_itemCount = 0;
    /// The sprite of a dragon or a currency.
    std::string m_iconName;
    RechargeItemType m_itemType = RechargeItemType::CurrencyType;
    /// A weekly reward that an ad can double.
    bool m_hasDouble = false;
};

/// The login rewards: seven for the first seven days on which the player claims, and one for each weekday.
class CNLoginRewardConfig : public Asset {
    CLASS(CNLoginRewardConfig, Asset)

public:
    static constexpr std::string_view PATH = "CN/Prefabs/Popups/CNLoginRewardConfig";

    using LoginRewardInfo = CNLoginRewardInfo;

    /// Index: the day of the seven, from 0.
    const std::vector<LoginRewardInfo>& dailyLoginRewardList() const { return m_dailyLoginRewardList; }
    /// Index: the weekday, Sunday 0 to Saturday 6.
    const std::vector<LoginRewardInfo>& weeklyLoginRewardList() const { return m_weeklyLoginRewardList; }

private:
    std::vector<LoginRewardInfo> m_dailyLoginRewardList;
    std::vector<LoginRewardInfo> m_weeklyLoginRewardList;
};

}  // namespace game
