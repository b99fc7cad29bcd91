/*
 * Ties the ladder of rewards to a recharge period, keeping its claims as JSON text in the profile
 * and starting over when the period's start time changes.
 */
#include "game/china/platform/cloud/IAPRechargeRewards_CN.h"

#include "engine/reflect/Describe.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"

namespace game {

DESCRIBE(RechargeRewardInfo, m_rewardsID, m_rewardsName, m_activePlatformID, m_itemKey, m_itemCount, m_itemType,
         m_itemScale, m_conversionKey, m_conversionCount, m_rechargeCount)
DESCRIBE(IAPRechargeRewards_CN, m_rechargeStartTime, m_rechargeEndTime, m_packageCloseTime, m_rechargeIsWebTime,
         m_rechargeNotEnd, m_iapRechargeRewardsList)

void IAPRechargeRewards_CN::PlatformConfiguration(int64_t startTime) {
    UserProfile& user = *UsersManager::currentUser();
    Json claims = user.cnRechargeInfo.empty() ? Json::Object() : Json::Parse(user.cnRechargeInfo);
    if (!claims.isObject()) claims = Json::Object();
    // A profile without any claims text is not a new period, so a total it already holds is kept.
    const bool newPeriod = !user.cnRechargeInfo.empty() && claims["rechargeStartTime"].AsLong() != startTime;
    if (newPeriod) {
        // The period's claims and its total go together, once, and are saved together.
        claims = Json::Object();
        user.dovrelRecharge = 0;
    }
    for (RechargeRewardInfo& rung : m_iapRechargeRewardsList) {
        // A start of 1000 and a rung "r1" give the key "1000_r1". Keys already present are left
        // alone, so a second call in the same period does not reopen a claimed rung.
        rung.setActivePlatformID(fmt::format("{}_{}", startTime, rung.rewardsID()));
        if (!claims.Has(rung.activePlatformID())) claims.Set(rung.activePlatformID(), false);
    }
    claims.Set("rechargeStartTime", startTime);
    user.cnRechargeInfo = claims.ToString();
    if (newPeriod) PersistenceFacade::instance()->Save_Request(true);
}

}  // namespace game
