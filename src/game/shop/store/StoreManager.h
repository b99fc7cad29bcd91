#pragma once

#include "engine/base/Json.h"
#include "engine/base/OrderedMap.h"
#include "engine/scene/Component.h"

namespace game {

struct StoreProduct {
    std::string m_strSKU;
    /// As the store shows it.
    std::string m_strLocalisedPrice;
    std::string m_strCurrencySymbol;
    std::string m_strCurrencyCode;
    float m_fPrice = 0.f;
    float m_fLocalisedPriceValue = 0.f;
};

class StoreListenerBase : public Trackable {
public:
    using Text = const std::string&;

    /// The receipt may be none.
    virtual void onPurchaseCompleted(Text sku, Text transactionId, const Json& receipt, Text platformOrderId) {}
    virtual void onPurchaseCancelled(Text sku, Text transactionId) {}
    virtual void onPurchaseFailed(Text sku, Text transactionId) {}
    virtual void onAddPendingTransaction(const Json& transaction) {}
    virtual void onPurchaseVerificationResult(Text transactionId, int resultCode) {}
    virtual void onConsumeItem(Text purchaseData, Text signature) {}
    virtual void onStoreIsReady() {}
    virtual void onIAPPromotedReceived(Text sku) {}
    virtual void onStoreIosInitFail(int errorCode) {}
    virtual void onRestorePurchasesCompleted(const std::vector<std::string>& skus) {}
    virtual void onRestorePurchasesFailed(Text error) {}
};

/// The framework's end of the phone's store. It hands the store's events to its listeners, keeps the product list, and
/// has the game server verify the purchases that ask for it, one at a time. The game uses it through
/// `GameStoreManager`.
class StoreManager : public Component {
    CLASS(StoreManager, Component)

public:
    using StoreProduct = game::StoreProduct;
    using StoreListenerBase = game::StoreListenerBase;

    static constexpr std::string_view VERIFY_ENDPOINT = "/api/googlePayment/apply";

    static Ptr<StoreManager> SharedInstance();

    void Initialise(std::span<const std::string> skus, bool avoidVerification);
    bool IsInitialised() const { return m_bInitialised; }
    /// Whether the product list has come.
    bool IsShopReady() const { return m_bInitialised && m_bShopReady; }
    /// May be none.
    Ptr<const StoreProduct> GetStoreProduct(std::string_view sku) const { return m_kStoreProducts.Find(sku); }
    /// Adding one twice does nothing.
    void AddListener(StoreListenerBase* listener);

    /// `{"EVENT_NAME": "StoreTransactionFinished", "sku": ...}`. Anything unknown is ignored.
    void onNativeEventStore(const std::string& jsonEvent);

    // Either keeps every purchase waiting for verification.
    void SetTestAvoidVerification(bool avoid) { m_bTestAvoidVerification = avoid; }
    void SetTestAvoidConsume(bool avoid) { m_bTestAvoidConsume = avoid; }
    /// As if the server had verified it.
    void MockVerifyPurchaseFromServer(const Json& purchase) { Settle(purchase, 200); }

private:
    void OnFrame() override;
    template <class Method, class... Arguments>
    void Tell(Method method, const Arguments&... arguments);
    void OnProducts(const Json& products);
    void SendVerification();
    bool OnVerifyPurchaseResponse(const std::string& body, const std::string& url, int status);
    void Settle(const Json& purchase, int status);
    void RetryLater(const Json& purchase);

    std::vector<Ref<StoreListenerBase>> m_kStoreListeners;
    OrderedMap<std::string, StoreProduct> m_kStoreProducts;
    bool m_bInitialised = false;
    bool m_bShopReady = false;
    bool m_bAvoidVerification = false;
    bool m_bTestAvoidVerification = false;
    bool m_bTestAvoidConsume = false;

    std::deque<Json> m_kPendingTransactions;
    Json m_kPendingTransactionBeingVerified;
    double m_nextVerificationAt = 0;  // real seconds
};

}  // namespace game
