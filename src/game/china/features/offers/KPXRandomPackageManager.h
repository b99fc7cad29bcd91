#pragma once

#include "engine/base/Shared.h"
#include "engine/reflect/Object.h"
#include "game/core/singletons/Singleton.h"

namespace game {

/// The price of one draw.
struct CanyonCostData {
    RECORD(CanyonCostData)

    /// "Coins" or "Gems".
    std::string type;
    int price = 0;
    int oldPrice = 0;
    int discount = 0;  // percent
};

/// A dragon on offer in a package.
struct CanyonConditionData {
    RECORD(CanyonConditionData)

    /// The store's product id.
    std::string packageName;
    std::string dragon;
    std::string icon;
    std::string desc;
    int price = 0;  // yuan
    int oldPrice = 0;
    int discount = 0;  // percent
    float rate = 0.f;
};

/// A slot of the wheel, or a drawn copy of one. With offers, it pays its currency only once the drawn offer is bought.
struct CanyonPackageData {
    RECORD(CanyonPackageData)

    bool CanFreeClaim() const { return conditions.empty(); }
    /// Its place on the screen: bought offers, plain currency, offers not yet bought.
    int SortIndex() const { return CanFreeClaim() ? 1 : hasBuy ? 0 : 2; }
    /// The drawn offer, or none.
    const CanyonConditionData* currentCondition() const;
    void Reset();

    int id = 0;
    /// "Coins" or "Gems".
    std::string type;
    int amount = 0;
    std::string icon;
    std::string title;
    float rate = 0.f;
    std::vector<CanyonConditionData> conditions;

    int conditionIndex = -1;
    bool hasBuy = false;
};

struct RandomPackConfig {
    RECORD(RandomPackConfig)

    /// The local hour at which the day turns.
    int refreshTime = 0;
    /// Of the first, second, ... draw of a day.
    std::vector<CanyonCostData> costs;
    std::vector<CanyonPackageData> packages;
};

/// The dragon valley: a weekend lottery, whose drawn packages wait in a treasure list until the day turns.
class KPXRandomPackageManager : public Singleton<KPXRandomPackageManager> {
public:
    using Package = Shared<CanyonPackageData>;

    static constexpr std::string_view CONFIG_PATH = "Config/randomPack";
    static constexpr int ENABLE_GAMEROUND = 4;

    void InitConfig();
    /// Turns the day.
    void OnUpdate();
    bool IsActive() const;
    int refreshTime() const { return m_config.refreshTime; }
    /// Seconds until the refresh hour of tomorrow.
    int64_t leftRefreshTime() const;

    // The wheel
    const std::vector<CanyonPackageData>& canyonPackageDataList() const { return m_config.packages; }
    const CanyonPackageData* GetRandomPackageData(int id) const;
    int totalFreeCount() const;
    /// Negative once paid draws were made.
    int freeCount() const { return totalFreeCount() - m_CurLotteryCount; }
    bool hasFreeLottery() const { return freeCount() > 0; }
    /// None when today's draws are used up.
    const CanyonCostData* currentCostData() const;
    /// Counts a draw, and puts a copy of the wheel's package at the head of the treasure list.
    Package AddRandomPackage(const CanyonPackageData& data, int condition);

    // The treasure list
    std::vector<Package>& currentPackageList() { return m_CurrentPackageList; }
    bool hasActivePackage() const { return !m_CurrentPackageList.empty(); }
    bool HasUnClaimedPackageReward() const;
    void HasBuyRandomPackage(Package data);
    /// Drops the offers of that dragon which are not bought.
    void RemovePackageIfDragonUnlock(std::string_view dragon);
    Package GetRandomPackageForReplacement(std::string_view packageName) const;
    /// The caller grants the goods.
    void ClaimRandomPackageReward(Package data);

    void ProcessRandomPackageSavedData(std::string_view json);
    std::string randomPackageDataToJson() const;
    void Reset();

    bool isFirstLottery = true;
    /// The treasure trove wants to open again once the player is back at the dragons.
    bool needReopenUI = false;

private:
    RandomPackConfig m_config;
    std::vector<Package> m_CurrentPackageList;
    int m_CurLotteryCount = 0;
    int64_t m_lastRefreshTime = 0;
};

}  // namespace game
