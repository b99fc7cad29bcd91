#pragma once

#include "engine/base/Delegate.h"

namespace game {

/// An order that the order server says is paid.
struct PaidOrder {
    std::string id;
    std::string productId;
    /// When it was made, for the player to read.
    std::string time;
};

/// The way of a purchase from the store's button to the goods, such that no interruption loses or doubles it:
///
///  1. The order server makes an order, which is written to the device. Only then does the channel take the money.
///  2. The order server is asked, again and again, which orders are paid.
///  3. A paid order is offered to a receiver, who claims it and grants the goods. The profile notes the claim, and so
///  is
///     saved with both or with neither.
///  4. Once that save is on the disk, the order is closed on the server and then dropped from the device.
///
/// An order that nobody claims stays pending, and is offered again after the next login.
namespace PurchaseRoad {

/// How many of a chain's tries count as used up when it starts.
inline constexpr int AFTER_PAYMENT = 0;
inline constexpr int AFTER_LOGIN = 4;

/// `price` is in whole yuan. Always ends in the hub's `IAP_Success` or `IAP_Failed`.
void Start(const std::string& sku, std::string_view price);
/// Delivers the pending orders that are paid, and asks again while some are not.
void QueryOrder(int times);

/// For whoever hears that a purchase succeeded, before granting it. True once for each order: grant only then.
[[nodiscard]] bool ClaimDelivery();
/// Gets the paid orders that the store no longer waits for. It claims each like any other receiver.
void SetReplacementReceiver(Callback<const PaidOrder&> receiver);

/// Offers the order to a receiver unless it was delivered before. Says whether the goods are now safely saved.
bool Deliver(const PaidOrder& order, bool throughStore);

}  // namespace PurchaseRoad

}  // namespace game
