#pragma once

#include "engine/base/Json.h"

namespace game {

/// The part of the `UserProfile` that only the China edition has. Times are Unix seconds by the China server's clock.
class ChinaProfile {
public:
    /// Flying pigs to eat, and eggs to buy, in a day.
    static constexpr int DAILY_ALLOWANCE = 20;

    bool CNHasMonthlyCard() const { return cnMonthlyCardLeftDay > 0 || cnWeeklyCardLeftDay > 0; }

    int cnLoginDay() const { return m_cnLoginDay; }
    int64_t cn7dayLastClaimTime() const { return m_cn7dayLastClaimTime; }
    void Save7dayLoginInfo(int day, int64_t time);
    int64_t cnLastWeekRefreshTime() const { return m_cnLastWeekRefreshTime; }
    void SaveWeekRefreshTime(int64_t time);

    bool HasClaimRecharge(std::string_view key) const;
    void SaveRechargeInfo(std::string_view key, bool claimed);

    // Monthly and weekly cards. The days left come from the recharge service and are not saved.
    bool hasBuyMonthly = false;
    int64_t buyMonthlyTime = 0;
    int64_t lastClaimedMonthlyTime = 0;
    int cnMonthlyCardLeftDay = 0;
    bool hasBuyWeekly = false;
    int64_t buyWeeklyTime = 0;
    int64_t lastClaimedWeeklyTime = 0;
    int cnWeeklyCardLeftDay = 0;

    // Purchases
    int dovrelRecharge = 0;
    /// The latest orders whose goods this profile has.
    std::vector<std::string> cnDeliveredOrders;
    /// Until the first paid order has been delivered.
    bool isFirstbuy = true;
    /// Whether the recharge service's amount, and its cards, have been taken over.
    bool isSucceedRecharge = false;
    bool isSucceedCard = false;

    /// The number of runs played when the map was last unlocked.
    int cnMapGamesPlayed = 0;
    /// Gems on top of the price of the next map.
    int cnMapPrice = 0;
    int cnEatPigCount = DAILY_ALLOWANCE;
    int cnBuyEgg = DAILY_ALLOWANCE;
    /// Eggs bought towards a guaranteed rare pet.
    int cnEggRare = 0;
    /// 1 when the next egg holds an epic pet.
    int cnEggEpic = 0;
    bool cnLabDragon = false;

    // What the cloud save is bound to.
    std::string cnFirstBingDeviceId;
    std::string cnBindOpenId;

    // The features' own JSON texts, as last loaded or saved. Those of features with a manager are in `ChinaSaves`.
    std::string cn7dayLoginInfo;
    std::string cnWeeklyLoginInfo;
    std::string cnRechargeInfo;
    std::string cnCrossPromotion;

protected:
    /// Only the profile in play has its state in the managers; another may be loaded just to be compared with it.
    bool IsPlaying() const;

    /// All three also act on the features' managers. `members` is the document's "userProfile".
    void ResetChina();
    void LoadChina(const Json& members);
    void SaveChina(Json& members);

private:
    void LoadSevenDayLogin(const Json& members);
    void LoadWeeklyLogin(const Json& members);
    void LoadFeatures(const Json& members);
    void EnsureWeeklyLoginInfo();

    int m_cnLoginDay = 0;
    int64_t m_cn7dayLastClaimTime = 0;
    int64_t m_cnLastWeekRefreshTime = 0;
};

}  // namespace game
