/*
 * Starts a purchase and announces how it ended. callSDKPay hands it to PurchaseRoad or makes a
 * channel order itself, and in both cases the product is noted in productid. IAP_Success and
 * IAP_Failed take that id, empty it, and pass it to Announce, which tells the listeners and then
 * the store. GiveReplacementOrder comes in from the side: it turns a text record into a paid order
 * for PurchaseRoad::Deliver.
 */
#include "engine/base/Numbers.h"
#include "game/china/platform/channel/OriginQuick.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/china/platform/channel/PurchaseRoad.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/ShopEvents.h"
#include "game/shop/store/StoreManager.h"
#include "game/ui/popups/PopupManager.h"

namespace game {

// How the channel hub tells the store and the China features that a purchase has ended.

namespace {

/// What is said of a purchase that did not go through.
constexpr std::string_view IAP_TIPS_PATH = "Popups/PF_PopupIAPTips";

// Ids whose result goes out as BUY_CN_OFFER. They are compared whole, so a product that is missing
// here still reaches the store but not the listeners of that event.
constexpr std::string_view CHINA_OFFERS[] = {
    "com.tesvor.gv.pack.jianmianli1",
    "com.tesvor.gv.pack.jianmianli2",
    "com.tesvor.gv.pack.jianmianli3",
    "com.tesvor.gv.pack.jianmianli4",
    "com.tesvor.gv.pack.jianmianli5",
    "com.tesvor.gv.pack.penhuoyu1",
    "com.tesvor.gv.pack.penhuoyu2",
    "com.tesvor.gv.pack.penhuoyu3",
    "com.tesvor.gv.pack.penhuoyu4",
    "com.tesvor.gv.pack.penhuoyu5",
    "com.tesvor.gv.pack.penhuoyu6",
    "com.tesvor.gv.pack.penhuoyu7",
    "com.tesvor.gv.pack.bosaidong",
    "com.tesvor.gv.pack.lieyan",
    "com.tesvor.gv.pack.lieyan_new",
    "com.tesvor.gv.bpxiaoxiao",
    "com.tesvor.gv.bpzhulong",
    "com.tesvor.gv.bpzhulongdian",
    "com.tesvor.gv.bpzhulonggong",
    "com.pellmark.gorvland.shop_offer_jawfrey",
    "com.pellmark.gorvland.shop_hedgehog_dragon",
    "com.pellmark.gorvland.shop_dino_dragon",
    "com.pellmark.gorvland.shop_ice_dragon",
    "com.pellmark.gorvland.c_huawei",
    "com.pellmark.gorvland.c_oppo",
    "com.pellmark.gorvland.c_vivo",
    "com.pellmark.gorvland.c_other",
    "com.tesvor.gv.pack.random.yixing1",
    "com.tesvor.gv.pack.random.danding1",
    "com.tesvor.gv.pack.random.anying1",
    "com.tesvor.gv.pack.random.dianman1",
    "com.tesvor.gv.pack.random.bawang1",
    "com.tesvor.gv.pack.random.longma1",
    "com.tesvor.gv.pack.random.dadao1",
    "com.tesvor.gv.pack.random.qiongqi1",
    "com.tesvor.gv.pack.random.binglong1",
    "com.tesvor.gv.pack.random.jugangtisi1",
    "com.tesvor.gv.pack.random.weijing1",
    // These two are registered with the channels as they are spelled here.
    "ccom.tesvor.gv.pack.random.qiujia1",
    "om.tesvor.gv.pack.random.hailien1",
};

// The tests don't exclude one another, and the store's event goes out for any sku. A weekly card
// that succeeds gives BUY_WEEKLY_CARD_SUCCESS with its order id, then StoreTransactionFinished
// with its sku. When PurchaseRoad is offering an order, a listener has to call ClaimDelivery
// before its handler returns, because the offer is withdrawn soon after.
void Announce(bool success, const std::string& sku, const std::string& orderId) {
    using enum MessengerEvents;
    if (sku == "com.tesvor.gv.cardmonthly") Messenger::Broadcast<BUY_MONTHLY_CARD_SUCCESS>(success);
    if (sku == "com.tesvor.gv.cardweekly") Messenger::Broadcast<BUY_WEEKLY_CARD_SUCCESS>(success, orderId);
    if (sku == "com.pellmark.gorvland.shop_dark_dragon")
        Messenger::Broadcast<BUY_LIMITED_DRAGON_SUCCESS>(success, "dragon_dark", orderId);
    if (std::ranges::count(CHINA_OFFERS, sku) > 0) Messenger::Broadcast<BUY_CN_OFFER>(success, sku);
    const std::string_view name = success ? "StoreTransactionFinished" : "StoreTransactionFailed";
    StoreManager::SharedInstance()->onNativeEventStore(Json::Object({{"EVENT_NAME", name}, {"sku", sku}}).ToString());
}

}  // namespace

void PlatformChannelSDKManager::callSDKPay(const std::string& sku, std::string_view price) {
    if (ThroughChannelSdk()) return PurchaseRoad::Start(sku, price);
    // Noted before the price is checked, so that a refusal can still name the product in
    // IAP_Failed.
    productid = sku;
    const int yuan = Numbers::ParseInt(price).value_or(0);
    // A price that can't be read becomes 0 and is refused, even if GetPrice gave 0 as well. If
    // GetPrice says 30, "30" goes on to an order and "25" ends here without the tips popup.
    if (yuan < 1 || yuan != OriginQuick::GetPrice(sku)) return IAP_Failed(false);
    CreateChannelOrder(sku, yuan);
}

void PlatformChannelSDKManager::IAP_Success() {
    PopupManager::CloseLoadingPopup();
    // The exchange empties productid before any listener runs, so a purchase that a listener
    // starts keeps its own id. A second ending with no new purchase in between would announce an
    // empty sku.
    Announce(true, std::exchange(productid, {}), orderid);
    ClearBillingOrder();
    RefreshTotalRechargeCount({});
}

void PlatformChannelSDKManager::IAP_Failed(bool showPopup) {
    PopupManager::CloseLoadingPopup();
    Messenger::Broadcast<MessengerEvents::OFFERS_CHANGED>(std::vector<std::shared_ptr<OfferPack>>());
    Announce(false, std::exchange(productid, {}), "");
    if (showPopup) PopupManager::OpenPopupInstant(IAP_TIPS_PATH);
}

// The order number may stand under either of two names, with "cpOrderNumber" tried first. The
// false passed to Deliver keeps the order away from IAP_Success and sends it to the replacement
// receiver. An order that was delivered before is not granted again, yet still gives true once the
// save is written.
bool PlatformChannelSDKManager::GiveReplacementOrder(std::string_view record) {
    const Json order = Json::Parse(record);
    const std::string id = order["cpOrderNumber"].AsString(order["cpOrder"].AsString());
    if (id.empty() || !order.Has("productId")) return false;
    return PurchaseRoad::Deliver({id, order["productId"].AsString(), order["extendInfo"].AsString()}, false);
}

}  // namespace game
