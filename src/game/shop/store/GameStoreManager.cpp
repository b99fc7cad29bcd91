/*
 * Takes a real-money purchase from the request to its result, and runs the deadlines for store
 * start-up and for restoring purchases. Buy notes the sku and hands the price to the channel. The
 * listener methods take that sku back, which frees the way for the next purchase, and broadcast
 * the outcome. A completed payment also goes through TransactionManager, which confirms it with
 * the server. Update has to keep running, as both deadlines are checked there.
 */
#include "game/shop/store/GameStoreManager.h"

#include "game/analytics/GVTrackingManager.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/ShopEvents.h"
#include "game/shop/ShopGrants.h"
#include "game/shop/store/TransactionManager.h"

namespace game {

namespace {

constexpr double RESTORE_TIMEOUT_SECONDS = 12;

}  // namespace

Ptr<GameStoreManager> GameStoreManager::SharedInstance() {
    static auto& store = *new GameStoreManager;  // outlives its callers at exit
    return &store;
}

void GameStoreManager::Initialize() {
    if (!std::exchange(m_isFirstInit, false)) return;
    // The flag and the listener are set before the store starts. If the store answered during
    // Initialise, the answer would otherwise be missed, or overwritten by this flag.
    m_isInitialising = true;
    StoreManager::SharedInstance()->AddListener(this);
    StoreManager::SharedInstance()->Initialise(
        DefinitionsManager::SharedInstance()->GetSkuList(DefinitionsCategory::SHOP_PACKS), false);
}

void GameStoreManager::Update() {
    // The field is emptied before the call, so a callback runs once and may register a new wait
    // itself. Before Initialize the flag is false, which also ends the wait.
    if (!m_isInitialising || Time::Real() >= m_waitForInitializationExpiresAt)
        std::exchange(m_onWaitForInitializationDone, nullptr)();
    if (m_onRestoredPurchasesCompleted && Time::Real() >= m_restoreExpiresAt) EndRestore("TIMEOUT", {});
}

void GameStoreManager::WaitForInitialization(Callback<> onDone, float timeOut) {
    m_onWaitForInitializationDone = std::move(onDone);
    m_waitForInitializationExpiresAt = Time::Real() + timeOut;
}

std::string GameStoreManager::GetLocalisedPrice(std::string_view sku) const {
    const auto product = GetStoreProduct(sku);
    return product ? product->m_strLocalisedPrice : "";
}

Ptr<const StoreProduct> GameStoreManager::GetStoreProduct(std::string_view sku) const {
    return StoreManager::SharedInstance()->GetStoreProduct(sku);
}

void GameStoreManager::Buy(const std::string& sku) {
    const Definition pack = DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::SHOP_PACKS, sku);
    // The price is rounded to a whole number: 5.6 is sent as "6", while 0.4 becomes 0 and is
    // refused. A row without "refPrice" counts as 1, and a sku without a row as 0.
    const int yuan = pack ? Math::ToInt(std::nearbyint(pack->GetAsFloat("refPrice", 1.f))) : 0;
    // Nor is what would give nothing: an offer past its purchase limit, or a product that is not on sale.
    if (yuan < 1 || !ShopGrants::CanSell(sku)) return Messenger::Broadcast<MessengerEvents::PURCHASE_FAILED>(sku);

    // Noted before the payment call, so that a result arriving during the call finds its sku.
    m_purchaseSkuTriggeredByUser = sku;
    GVTrackingManager::Instance()->Notify_IAPStarted();
    PlatformChannelSDKManager::ShareInstance()->callSDKPay(sku, std::to_string(yuan));
}

// The result is matched against the sku that Buy noted. Taking that sku also clears it, so
// CanMakePayment is true again before any listener hears of the success.
void GameStoreManager::onPurchaseCompleted(Text sku, Text transactionId, const Json& receipt, Text platformOrderId) {
    const Ptr<TransactionManager> transactions = TransactionManager::instance();
    // One from an earlier session reaches the player through the server's list.
    if (sku.empty() || sku != std::exchange(m_purchaseSkuTriggeredByUser, ""))
        return transactions->Pending_UrgeToRequestTransactions();

    // Captured by value, because the server may answer after this method has returned.
    const auto announce = [sku, transactionId, receipt] {
        Messenger::Broadcast<MessengerEvents::PURCHASE_SUCCESSFUL>(sku, transactionId, receipt);
    };
    const Transaction transaction(platformOrderId, Transaction::SOURCE_SHOP);
    // In this mode the goods wait for the server's answer. Otherwise they are announced at once
    // and the server is told afterwards.
    if (FeatureSettingsManager::NeedPendingTransactionsServerConfirm())
        return transactions->Pending_ConfirmTransactionWithServer(transaction, [announce](bool) { announce(); });

    // The id is saved together with the goods, and keeps the server's list from giving them again.
    transactions->Given_AddTransactionId(transactionId, false);
    // The announcement stands between adding the id and saving, because its listeners hand out the
    // goods that the save has to include.
    announce();
    transactions->Given_Save();
    transactions->Pending_ConfirmTransactionWithServer(transaction, [transactionId](bool confirmed) {
        // Without confirmation the id stays and goes on blocking a second delivery.
        if (confirmed) TransactionManager::instance()->Given_RemoveTransactionId(transactionId);
    });
}

void GameStoreManager::onPurchaseCancelled(Text sku, Text transactionId) {
    // Reports the sku noted by Buy, not the one passed in. It is cleared before the broadcast, so
    // a listener can start a new purchase right away.
    Messenger::Broadcast<MessengerEvents::PURCHASE_CANCELLED>(std::exchange(m_purchaseSkuTriggeredByUser, ""));
}

void GameStoreManager::onPurchaseFailed(Text sku, Text transactionId) {
    Messenger::Broadcast<MessengerEvents::PURCHASE_FAILED>(std::exchange(m_purchaseSkuTriggeredByUser, ""));
}

std::string GameStoreManager::GetNextPromotedIAP() {
    if (m_promotedIAPs.empty()) return {};
    // The text is moved out first, because pop_front destroys the element.
    std::string sku = std::move(m_promotedIAPs.front());
    m_promotedIAPs.pop_front();
    return sku;
}

void GameStoreManager::RestorePurchases(RestoreCallback onCompleted) {
    // This only stores the callback and a deadline 12 seconds ahead. Either a listener method or
    // Update then ends the restore.
    m_onRestoredPurchasesCompleted = std::move(onCompleted);
    m_restoreExpiresAt = Time::Real() + RESTORE_TIMEOUT_SECONDS;
}

void GameStoreManager::EndRestore(const std::string& error, const std::vector<std::string>& productIds) {
    // Emptied before the call, so a callback that starts another restore does not have its new
    // callback wiped.
    std::exchange(m_onRestoredPurchasesCompleted, nullptr)(error, productIds);
}

}  // namespace game
