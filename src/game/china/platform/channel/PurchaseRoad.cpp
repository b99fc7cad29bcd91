/*
 * Places orders, then works through the stored ones in rounds: QueryOrder fetches the paid ids,
 * Reconcile compares them with QuickSave, Deliver offers and saves what is paid, and TryAgain
 * schedules the next round. Offer and ClaimDelivery meet in s_offered, which is set only while an
 * order is being offered. The hub's productid names the purchase that the store still waits for
 * and so decides how an order is offered. The profile's cnDeliveredOrders keeps an order from
 * being granted twice.
 */
#include "game/china/platform/channel/PurchaseRoad.h"

#include "engine/base/FrameStep.h"
#include "engine/base/Numbers.h"
#include "engine/base/Preferences.h"
#include "engine/base/Strings.h"
#include "game/china/features/events/CNEventManager.h"
#include "game/china/features/offers/CNLimitedActivitiesManager.h"
#include "game/china/platform/channel/HttpTool.h"
#include "game/china/platform/channel/OriginQuick.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/china/platform/channel/QuickSave.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/time/RoutineRunner.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/profile/storage/PersistenceLocalDriver.h"

namespace game::PurchaseRoad {

namespace {

// The highest count that still sends a query. A chain from AFTER_PAYMENT asks at counts 0 to 5,
// six times; one from AFTER_LOGIN asks at 4 and 5, twice. A further round, at count 6, ends in
// Fail.
constexpr int LAST_TRY = 5;
constexpr float SECONDS_BETWEEN_TRIES = 2.f;
constexpr size_t REMEMBERED_ORDERS = 100;
constexpr std::string_view MONTH_SPENDING_KEY = "OfficeMonthPay";

// Not owned: it points to the order of whoever called Offer, and is null when there is nothing to
// claim.
const PaidOrder* s_offered = nullptr;
[[clang::no_destroy]] Callback<const PaidOrder&> s_replacementReceiver;

Ptr<PlatformChannelSDKManager> Hub() {
    return PlatformChannelSDKManager::ShareInstance();
}

void Fail() {
    Hub()->IAP_Failed(false);
}

bool WasDelivered(std::string_view orderId) {
    return std::ranges::count(UsersManager::currentUser()->cnDeliveredOrders, orderId) > 0;
}

/// What spending money counts towards, once for each order that is delivered.
void CountSpending(const PaidOrder& order) {
    UserProfile& user = *UsersManager::currentUser();
    user.isFirstbuy = false;
    const int yuan = OriginQuick::GetPrice(order.productId);
    Preferences::SetInt(MONTH_SPENDING_KEY, Preferences::GetInt(MONTH_SPENDING_KEY) + yuan);
    // Of two products at 30 yuan, both add 30 to the month's spending, but only one with "gem" in
    // its id adds 30 to dovrelRecharge, and only while the activity runs.
    if (Strings::Contains(order.productId, "gem") &&
        CNLimitedActivitiesManager::SharedInstance()->IsActive(LimitedActivities::RECHARGE)) {
        user.dovrelRecharge += yuan;
    }
}

void Offer(const PaidOrder& order, bool throughStore) {
    // Used as a scope guard, not as an owner: the deleter frees nothing and only clears s_offered,
    // on whichever way the function is left. Without it the pointer could outlive the order.
    const std::unique_ptr<const PaidOrder, void (*)(const PaidOrder*)> withdraw(
        &order, [](const PaidOrder*) { s_offered = nullptr; });
    s_offered = &order;
    if (throughStore) {
        // IAP_Success passes orderid on to the listeners, so it has to be set first.
        PlatformChannelSDKManager::orderid = order.id;
        Hub()->IAP_Success();
        // Null by now means that a listener claimed the order during IAP_Success.
        if (!s_offered)
            CNEventManager::SharedInstance()->UpdateCNEvent(CNSubEventType::EVENT_TYPE_RECHARGE,
                                                            OriginQuick::GetPrice(order.productId));
    }
    // Reached with the offer still open if the store was passed over or none of its listeners
    // claimed. The replacement receiver is then the last to get it in this round.
    if (s_offered) s_replacementReceiver(order);
}

void TryAgain(int times) {
    RoutineRunner::DelayedCall([times] { QueryOrder(times + 1); }, SECONDS_BETWEEN_TRIES, true);
}

// LoadOrders returns a copy, so orders can be cleaned from the store while the loop runs. With A
// paid and B not, A is delivered and B alone causes another round.
void Reconcile(const std::vector<std::string>& paid, int times) {
    bool awaitsPayment = false;
    for (const auto& [id, sku] : QuickSave::LoadOrders()) {
        if (std::ranges::count(paid, id) > 0) {
            const PaidOrder order{id, sku,
                                  HttpTool::GetTimeFromOrder(id).value_or(
                                      LocalizationManager::SharedInstance()->Localize("TID_CN_ORDER_TIME_UNKNOWN"))};
            // Read afresh for each order, because IAP_Success empties productid. If two stored
            // orders for one sku are paid, the first goes through the store and the second then
            // goes to the replacement receiver.
            const bool inProgress = sku == PlatformChannelSDKManager::productid;
            // An order that could not be delivered or saved stays stored for a later query, but
            // does not by itself ask for another round.
            if (Deliver(order, inProgress)) HttpTool::CloseOrder(id, [id] { QuickSave::CleanOrder(id); });
        } else if (WasDelivered(id)) {
            QuickSave::CleanOrder(id);  // it was closed, and only the answer was lost
        } else {
            awaitsPayment = true;
        }
    }
    if (awaitsPayment) TryAgain(times);
}

}  // namespace

FRAME_STEP(Phase::Shutdown, [] { PlatformChannelSDKManager::productid.clear(); })

void Start(const std::string& sku, std::string_view price) {
    PlatformChannelSDKManager::productid = sku;
    const Definition pack = DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::SHOP_PACKS, sku);
    const int yuan = Numbers::ParseInt(price).value_or(0);
    if (!pack || yuan < 1 || yuan != OriginQuick::GetPrice(sku)) return Fail();

    const IAPOrder order{sku, pack->GetLocalized("cn_title"), static_cast<float>(yuan), pack->GetLocalized("cn_desc")};
    OriginQuick::CreatOrder(order, &Fail);
}

void QueryOrder(int times) {
    if (times > LAST_TRY) return Fail();
    // A failed query is repeated only while a purchase is under way. After a login without one,
    // the chain ends here silently.
    const auto onFailure = [times] {
        if (!PlatformChannelSDKManager::productid.empty()) TryAgain(times);
    };
    HttpTool::QueryOrder(
        {OriginQuick::getChannelName(), OriginQuick::userInfo.uid},
        [times](const std::vector<std::string>& paid) { Reconcile(paid, times); }, onFailure);
}

bool ClaimDelivery() {
    // Taking the pointer out first makes a second claim of the same offer return false. The order
    // itself lives on in Offer's caller.
    const PaidOrder* order = std::exchange(s_offered, nullptr);
    if (!order) return false;
    std::vector<std::string>& delivered = UsersManager::currentUser()->cnDeliveredOrders;
    // The oldest goes before the new one comes: with 100 held, it drops to 99 and then back to
    // 100.
    if (delivered.size() >= REMEMBERED_ORDERS) delivered.erase(delivered.begin());
    delivered.push_back(order->id);
    CountSpending(*order);
    return true;
}

void SetReplacementReceiver(Callback<const PaidOrder&> receiver) {
    s_replacementReceiver = std::move(receiver);
}

bool Deliver(const PaidOrder& order, bool throughStore) {
    PersistenceFacade& saves = *PersistenceFacade::instance();
    // The list of delivered orders belongs to the profile, so nothing is offered until the save is
    // loaded.
    if (!saves.LocalDriver()->IsLoadedInGame) return false;
    if (!WasDelivered(order.id)) Offer(order, throughStore);
    // Asked again to learn whether somebody claimed it. An order delivered earlier skips the offer
    // but still gets here, so that it can be saved and closed at last.
    if (!WasDelivered(order.id)) return false;
    // The order is closed only once its goods are on the disk. A save that fails waits for the player to try again,
    // and so is still under way.
    saves.Save_Request(true);
    saves.LocalDriver()->FinishWriting();
    return !saves.Save_IsSaving();
}

}  // namespace game::PurchaseRoad
