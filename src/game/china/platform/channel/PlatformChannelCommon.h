#pragma once

#include "engine/base/Json.h"
#include "engine/base/Ref.h"

namespace game {

/// Base of the adapters whose store hands over a signed purchase, which the game confirms with the pay server, delivers
/// and then consumes.
class PlatformChannelCommon : public Trackable {
public:
    struct Purchase {
        std::string channelName;  ///< For the servers.
        std::string channel_sdk;  ///< For analytics.
        std::string transactionID;
        std::string orderID;
        std::string productID;
        std::string purchaseToken;
        Json queryData;      ///< What the store signed.
        bool isPay = false;  ///< Just paid for, rather than handed over again.
    };

    /// Takes "code;data". False for any but the two codes of a purchase.
    bool callBackFromJava(std::string_view msg);
    void doConsume(const Purchase& purchase);
    /// Only a player who has just paid is told.
    void doConsumeFail(bool isPay);
    /// In whole yuan.
    static int getDefinePrice(std::string_view sku);

protected:
    /// Reads the store's record, and calls `doConsume`.
    virtual void onPaySuccess(std::string_view jsonString, bool isPay) = 0;
    virtual void modifyReplenishment(std::string_view orderID, std::string_view json, bool complete) = 0;
    /// None unless that order is pending.
    virtual Json orderJSON(std::string_view orderID) = 0;
    virtual void callConsumeOwnedPurchase(std::string_view purchaseToken) {}

private:
    void OnOrderStatus(const Purchase& purchase, const Json& reply);
    /// Says whether the goods are now safely saved.
    bool Deliver(const Purchase& purchase);
    void Drop(const Purchase& purchase);
};

}  // namespace game
