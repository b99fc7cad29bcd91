/*
 * Sends two requests to the China servers and writes their replies into the current user's
 * profile. Each usable card reply refreshes the days left, while the purchase and claim times and
 * the sum spent are derived once, guarded by the saved flags isSucceedCard and isSucceedRecharge.
 * The card path needs a second answer, the time, before it can finish.
 */
#include "game/china/platform/cloud/DvTools.h"

#include "game/china/platform/channel/HttpTool.h"
#include "game/china/platform/channel/OriginQuick.h"
#include "game/china/platform/channel/PayReply.h"
#include "game/china/platform/server/CNConnectionManager.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"

namespace game::DvTools {
namespace {

constexpr int64_t SECONDS_PER_DAY = 86400;
constexpr int MONTHLY_CARD_DAYS = 30;
constexpr int WEEKLY_CARD_DAYS = 7;

void DeriveCardTimes(const Json& cards, int64_t now) {
    UserProfile& user = *UsersManager::currentUser();
    // The purchase time is worked back from the days left: with 12 of 30 days remaining, the card
    // was bought 18 days, or 1555200 seconds, before `now`.
    user.buyMonthlyTime = now - (MONTHLY_CARD_DAYS - user.cnMonthlyCardLeftDay) * SECONDS_PER_DAY;
    user.buyWeeklyTime = now - (WEEKLY_CARD_DAYS - user.cnWeeklyCardLeftDay) * SECONDS_PER_DAY;
    // A claim time is replaced only when the reply marks the reward as drawn; otherwise the
    // profile keeps its earlier value.
    if (cards["monthly"]["dailyRewardDrawn"].AsBool()) user.lastClaimedMonthlyTime = now;
    if (cards["weekly"]["dailyRewardDrawn"].AsBool()) user.lastClaimedWeeklyTime = now;
    user.isSucceedCard = true;
    user.Save();
}

void OnCards(const Json&, const Json& cards) {
    const Ptr<UserProfile> user = UsersManager::currentUser();
    if (!user || !cards.Has("weekly") || !cards.Has("monthly")) return;
    user->cnMonthlyCardLeftDay = cards["monthly"]["dayRemain"].AsInt();
    user->cnWeeklyCardLeftDay = cards["weekly"]["dayRemain"].AsInt();
    // The time arrives through a callback, so the cards are captured by value to outlast this
    // reply.
    if (!user->isSucceedCard) HttpTool::QueryTime([cards](int64_t now) { DeriveCardTimes(cards, now); });
}

void OnRechargeAmount(const Json&, const Json& reply) {
    const PayReply answer(reply);
    UserProfile& user = *UsersManager::currentUser();
    if (!answer.succeeded() || user.isSucceedRecharge) return;
    user.dovrelRecharge = answer.data["amount"].AsInt();
    user.isSucceedRecharge = true;
    user.Save();
}

}  // namespace

void CardRequest() {
    CNConnectionManager::SharedInstance()->SendV2HttpRequest(CNProtocol::V2_QUERYALLCARDINFO, OnCards);
}

void RechargeRequest() {
    CNConnectionManager::SharedInstance()->SendPayChannelHttpRequest(CNProtocol::ACCAMOUNT,
                                                                     OriginQuick::getChannelName(), OnRechargeAmount);
}

}  // namespace game::DvTools
