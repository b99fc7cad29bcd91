#pragma once

#include "game/shop/store/StoreManager.h"

namespace game {

/// The one way to sell for real money. `Buy` starts a payment through the channel, and exactly one of
/// PURCHASE_SUCCESSFUL, PURCHASE_FAILED and PURCHASE_CANCELLED ends it. Whoever listens gives the goods, once
/// `PurchaseRoad::ClaimDelivery` agrees.
class GameStoreManager : private StoreListenerBase {
public:
    /// An error, which is empty on success, and the product ids.
    using RestoreCallback = Callback<const std::string&, const std::vector<std::string>&>;

    /// Never none.
    static Ptr<GameStoreManager> SharedInstance();

    /// Does its work once.
    void Initialize();
    /// Once a frame.
    void Update();

    /// Until the store sends its product list, which the China channels never do. Buying works regardless.
    bool IsInitializing() const { return m_isInitialising; }
    bool IsReady() const { return true; }
    /// Calls back when that ends, or after `timeOut` real seconds. It replaces an earlier waiter.
    void WaitForInitialization(Callback<> onDone, float timeOut);
    void ResetWaitForInitialization() { m_onWaitForInitializationDone = nullptr; }

    /// Empty or none when the store has not named the product.
    std::string GetLocalisedPrice(std::string_view sku) const;
    Ptr<const StoreProduct> GetStoreProduct(std::string_view sku) const;

    /// Whether no purchase is in flight.
    bool CanMakePayment() const { return m_purchaseSkuTriggeredByUser.empty(); }
    const std::string& GetPurchaseSkuTriggeredByUser() const { return m_purchaseSkuTriggeredByUser; }
    /// A sku that SHOP_PACKS gives no price, or that `ShopGrants::CanSell` refuses, fails at once.
    void Buy(const std::string& sku);

    /// Purchases that the player began in the platform's own store.
    bool HavePromotedIAPs() const { return !m_promotedIAPs.empty(); }
    /// The oldest, or empty.
    std::string GetNextPromotedIAP();

    /// No channel of this edition answers, so it ends in the error "TIMEOUT". It replaces an earlier callback.
    void RestorePurchases(RestoreCallback onCompleted);

private:
    void onPurchaseCompleted(Text sku, Text transactionId, const Json& receipt, Text platformOrderId) override;
    void onPurchaseCancelled(Text sku, Text transactionId) override;
    void onPurchaseFailed(Text sku, Text transactionId) override;
    void onStoreIsReady() override { m_isInitialising = false; }
    void onStoreIosInitFail(int errorCode) override { m_isInitialising = false; }
    void onIAPPromotedReceived(Text sku) override { m_promotedIAPs.push_back(sku); }
    void onRestorePurchasesCompleted(const std::vector<std::string>& skus) override { EndRestore("", skus); }
    void onRestorePurchasesFailed(Text error) override { EndRestore(error, {}); }

    void EndRestore(const std::string& error, const std::vector<std::string>& productIds);

    bool m_isFirstInit = true;
    bool m_isInitialising = false;
    std::string m_purchaseSkuTriggeredByUser;
    std::deque<std::string> m_promotedIAPs;

    // The deadlines are in real seconds.
    Callback<> m_onWaitForInitializationDone;
    double m_waitForInitializationExpiresAt = 0;
    RestoreCallback m_onRestoredPurchasesCompleted;
    double m_restoreExpiresAt = 0;
};

}  // namespace game
