/*
 * Takes a signed store purchase from the channel's message to delivered goods. callBackFromJava
 * passes the store's record to the adapter's onPaySuccess, which builds a Purchase and calls
 * doConsume. The pay server is then asked about the order, and OnOrderStatus delivers it, drops it
 * or leaves it pending. The adapter's pending record carries the order between these steps, so it
 * has to outlive delivery.
 */
#include "game/china/platform/channel/PlatformChannelCommon.h"

#include "engine/base/Numbers.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/china/platform/KPXManager.h"
#include "game/china/platform/channel/ChannelMessage.h"
#include "game/china/platform/channel/OriginQuick.h"
#include "game/china/platform/channel/PayReply.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/china/platform/channel/PurchaseRoad.h"
#include "game/china/platform/server/CNConnectionManager.h"

namespace game {
namespace {

// The servers and analytics take the price in hundredths of a yuan: a pack of 6 yuan gives 600.
int PriceInFen(std::string_view sku) {
    return PlatformChannelCommon::getDefinePrice(sku) * 100;
}

}  // namespace

bool PlatformChannelCommon::callBackFromJava(std::string_view msg) {
    // Splits at the first semicolon, so the data after it may contain more of them. Text without
    // one is refused.
    const size_t separator = msg.find(';');
    if (separator == msg.npos) return false;
    const auto code = static_cast<ChannelCode>(Numbers::ParseInt(msg.substr(0, separator)).value_or(0));
    if (code != ChannelCode::PAYMENT_SUCCESS && code != ChannelCode::REPLACEMENT_SUCCESS) return false;
    onPaySuccess(msg.substr(separator + 1), code == ChannelCode::PAYMENT_SUCCESS);
    return true;
}

int PlatformChannelCommon::getDefinePrice(std::string_view sku) {
    return OriginQuick::GetPrice(sku);
}

void PlatformChannelCommon::doConsume(const Purchase& purchase) {
    // An order with no pending record has nothing to deliver: the purchase under way ends, and the
    // store's token is consumed without asking the server.
    if (orderJSON(purchase.orderID).isNone()) {
        doConsumeFail(purchase.isPay);
        return callConsumeOwnedPurchase(purchase.purchaseToken);
    }
    // The callback holds its own copy of the purchase, since the reference may be gone when the
    // reply comes.
    CNConnectionManager::SharedInstance()->SendPayChannelHttpRequest(
        CNProtocol::QUERYORDER, purchase.channelName,
        {this, [this, purchase](const Json&, const Json& reply) { OnOrderStatus(purchase, reply); }},
        {purchase.orderID, std::to_string(PriceInFen(purchase.productID))}, purchase.queryData);
}

// A successful reply with a status other than those handled here changes nothing, and the record
// stays pending. A failed one ends the purchase but also keeps the record, so that the order can
// be asked about again.
void PlatformChannelCommon::OnOrderStatus(const Purchase& purchase, const Json& reply) {
    const PayReply answer(reply);
    if (answer.Says("paid") && KPXManager::PaymentSafetyVerify(purchase.orderID, answer.data)) {
        // Only goods that are saved let the order go.
        if (!Deliver(purchase)) return doConsumeFail(purchase.isPay);
        // Must follow Deliver, which still reads extendInfo from the record that this removes.
        Drop(purchase);
        PlatformChannelSDKManager::ShareInstance()->SendCloseOrderRequest(purchase.orderID);
    } else if (answer.Says("closed") || answer.FailsWith(PayReply::ORDER_VOID)) {
        doConsumeFail(purchase.isPay);
        Drop(purchase);
    } else if (!answer.succeeded()) {
        doConsumeFail(purchase.isPay);
    }
}

bool PlatformChannelCommon::Deliver(const Purchase& purchase) {
    GVTrackingManager::Instance()->Notify_ChannelIAPVerification(purchase.channelName, purchase.channel_sdk,
                                                                 purchase.orderID, purchase.transactionID,
                                                                 PriceInFen(purchase.productID), purchase.productID);
    // The purchase under way is only the one of its product; any other order is delivered in its own right.
    const bool inProgress = purchase.isPay && purchase.productID == PlatformChannelSDKManager::productid;
    return PurchaseRoad::Deliver(
        {purchase.orderID, purchase.productID, orderJSON(purchase.orderID)["extendInfo"].AsString()}, inProgress);
}

// Removes the pending record and consumes the store's token, for orders that are delivered or
// void.
void PlatformChannelCommon::Drop(const Purchase& purchase) {
    modifyReplenishment(purchase.orderID, "", true);
    callConsumeOwnedPurchase(purchase.purchaseToken);
}

void PlatformChannelCommon::doConsumeFail(bool isPay) {
    // An empty productid means that no purchase is in progress, so there is nothing to end and
    // nobody to tell.
    if (isPay && !PlatformChannelSDKManager::productid.empty())
        PlatformChannelSDKManager::ShareInstance()->IAP_Failed(true);
}

}  // namespace game
