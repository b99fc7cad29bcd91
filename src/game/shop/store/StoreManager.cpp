/*
 * Turns the JSON events of the phone's store into calls on the registered listeners, and takes
 * purchases that need checking through the game server. Such purchases wait in a queue; the frame
 * update takes one from the front, sends it, and the response handler passes the status to Settle.
 * Settle either announces the outcome or puts the purchase back for another try. The purchase
 * under verification sits in its own member, which doubles as the busy flag, so no second one
 * starts until the answer has emptied it.
 */
#include "game/shop/store/StoreManager.h"

#include "engine/base/Preferences.h"
#include "engine/reflect/Describe.h"
#include "game/analytics/identity/VXAManager.h"
#include "game/core/collections/ListExt.h"
#include "game/core/framework/GameContext.h"
#include "game/core/text/StringUtils.h"
#include "game/net/GameSessionManager.h"
#include "game/net/NetworkManager.h"
#include "game/net/ServerManager.h"

namespace game {

DESCRIBE(StoreManager)

namespace {

// Holds back the whole queue, not just the purchase that has to be tried again.
constexpr double SECONDS_BETWEEN_VERIFICATION_RETRIES = 5;

// What the server says to a purchase. 409 is one that it has verified before.
constexpr std::array VERIFIED = {200, 409};
// A refusal is final like a success: the purchase fails, but it is still handed on to be consumed.
constexpr std::array REFUSED = {402, 404, 406};
// These decide nothing about the purchase, so it goes back into the queue.
constexpr std::array SERVER_TROUBLE = {499, 500, 503};

// Rounds to two decimals but stays in whole currency units: 4.987 becomes 498.7, rounds to 499 and
// returns as 4.99.
float ToCents(const Json& price) {
    return std::round(price.AsFloat() * 100.f) / 100.f;
}

// The live profile ID counts only while the session is open. Otherwise the last one saved in the
// preferences is used, or the literal text NULL if there is none.
std::string DeviceId() {
    const Ptr<VXAManager> identity = VXAManager::SharedInstance();
    if (identity->CheckIfInitialised() && identity->CheckVXASessionOpened()) return identity->GetProfileID();
    return Preferences::GetString("PELLSERVICES.LastProfileID", "NULL");
}

}  // namespace

Ptr<StoreManager> StoreManager::SharedInstance() {
    return GameContext::MainComponent<StoreManager>();
}

// An empty list leaves m_bInitialised as it was, and the flag is then set by the
// StoreInitialisationFinished event.
void StoreManager::Initialise(std::span<const std::string> skus, bool avoidVerification) {
    m_bAvoidVerification = avoidVerification;
    // Opens the way for a new product list, since StoreGetProducts is ignored while the shop is
    // ready.
    m_bShopReady = false;
    if (!skus.empty()) m_bInitialised = true;
}

void StoreManager::AddListener(StoreListenerBase* listener) {
    ListExt::AddUnique(m_kStoreListeners, Ref<StoreListenerBase>(listener));
}

// Walks a copy of the list, so a listener may add another one during its call without upsetting
// the loop. The newcomer hears the next event, not this one. Empty references are skipped.
template <class Method, class... Arguments>
void StoreManager::Tell(Method method, const Arguments&... arguments) {
    for (const Ref<StoreListenerBase>& listener : std::vector(m_kStoreListeners)) {
        if (listener) std::invoke(method, *listener, arguments...);
    }
}

void StoreManager::onNativeEventStore(const std::string& jsonEvent) {
    const Json event = Json::Parse(jsonEvent);
    const std::string name = event["EVENT_NAME"].AsString();
    const std::string sku = event["sku"].AsString();
    const Json params = event["EVENT_PARAMS"];

    if (name == "StoreInitialisationFinished") {
        m_bInitialised = true;
    } else if (name == "StoreGetProducts") {
        if (!m_bShopReady) OnProducts(params["products"]);
    } else if (name == "StoreTransactionFinished") {
        // This purchase does not pass through verification, so there is no transaction id and no
        // receipt to hand over.
        Tell(&StoreListenerBase::onPurchaseCompleted, sku, "", Json(), "NULL");
    } else if (name == "StoreTransactionCancelled") {
        Tell(&StoreListenerBase::onPurchaseCancelled, sku, "");
    } else if (name == "StoreTransactionFailed") {
        Tell(&StoreListenerBase::onPurchaseFailed, sku, "");
    } else if ((name == "StoreVerifyPurchase" || name == "StoreVerifyRepurchase") && params.isObject()) {
        // Only queues the purchase; OnFrame sends it later, once the player is logged in.
        Tell(&StoreListenerBase::onAddPendingTransaction, params);
        m_kPendingTransactions.push_back(params);
    } else if (name == "StoreIAPPromoted") {
        Tell(&StoreListenerBase::onIAPPromotedReceived, params["sku"].AsString());
    } else if (name == "StoreIosInitFail") {
        Tell(&StoreListenerBase::onStoreIosInitFail, params["errorCode"].AsInt());
    } else if (name == "StoreRestorePurchasesCompleted") {
        std::vector<std::string> skus;
        for (const Json& restored : params["restoredPurchaseSkus"].items()) {
            if (!restored.isNull()) skus.push_back(restored.AsString());
        }
        Tell(&StoreListenerBase::onRestorePurchasesCompleted, skus);
    } else if (name == "StoreRestorePurchasesFailed") {
        Tell(&StoreListenerBase::onRestorePurchasesFailed, params["error"].AsString());
    }
}

// The old products go first, so none survives from an earlier list. An empty list leaves the shop
// not ready, and a later event can still fill it.
void StoreManager::OnProducts(const Json& products) {
    m_kStoreProducts.clear();
    if (products.items().empty()) return;

    for (const Json& product : products.items()) {
        if (!product.isObject()) continue;
        const std::string sku = product["sku"].AsString();
        // Keyed by sku, so a repeated sku keeps the last entry.
        m_kStoreProducts[sku] = {sku,
                                 StringUtils::DecodeEncodedNonAsciiCharacters(product["localisedPriceStr"].AsString()),
                                 StringUtils::DecodeEncodedNonAsciiCharacters(product["currencySymbol"].AsString()),
                                 product["currencyCode"].AsString(),
                                 ToCents(product["price"]),
                                 ToCents(product["localisedPrice"])};
    }
    // Set before the listeners are told, because they may look up IsShopReady in that very call.
    m_bShopReady = true;
    Tell(&StoreListenerBase::onStoreIsReady);
}

// Starts at most one purchase per frame, and none while another is being verified, the retry delay
// runs or the player is logged out.
void StoreManager::OnFrame() {
    if (!m_bInitialised || m_kPendingTransactions.empty() || !m_kPendingTransactionBeingVerified.isNone()) return;
    if (Time::Real() < m_nextVerificationAt || !GameSessionManager::SharedInstance()->IsLogged()) return;

    const Json purchase = m_kPendingTransactions.front();
    m_kPendingTransactions.pop_front();
    // Tested first, so it wins over m_bAvoidVerification: the purchase keeps going round the queue
    // and is never settled here.
    if (m_bTestAvoidVerification) {
        RetryLater(purchase);
    } else if (m_bAvoidVerification) {
        // Takes the same path as a server answer of 200, without a request.
        Settle(purchase, 200);
    } else {
        // Must be stored before the call, since SendVerification reads the purchase from this
        // member.
        m_kPendingTransactionBeingVerified = purchase;
        SendVerification();
    }
}

// The purchase data is itself JSON text. It is sent as the string it came as, and parsed here only
// to find the product.
void StoreManager::SendVerification() {
    const std::string purchaseData = m_kPendingTransactionBeingVerified["purchaseData"].AsString();
    const Ptr<GameSessionManager> session = GameSessionManager::SharedInstance();
    UrlParams parameters = {{"uid", session->GetUID()},
                            {"token", session->GetUserToken()},
                            {"signature", m_kPendingTransactionBeingVerified["signature"].AsString()},
                            {"deviceId", DeviceId()}};
    // The price is left out when the product is not in the list, for example before the list has
    // come.
    if (const auto product = GetStoreProduct(Json::Parse(purchaseData)["productId"].AsString()))
        parameters["localPrice"] = product->m_strLocalisedPrice;

    // These are the codes of the three lists above taken together. Settle sorts answers by those
    // lists, so a code added there belongs here too.
    NetworkManager::SharedInstance()->RegistryEndPoint(VERIFY_ENDPOINT, EPacketEncryption::E_ENCRYPTION_NONE,
                                                       {200, 402, 404, 406, 409, 499, 500, 503},
                                                       {this, &StoreManager::OnVerifyPurchaseResponse});
    ServerManager::SharedInstance()->SendCommand(VERIFY_ENDPOINT, parameters, purchaseData);
}

bool StoreManager::OnVerifyPurchaseResponse(const std::string& body, const std::string& url, int status) {
    // Empties the slot before settling, which lets OnFrame go on. A second answer for the same
    // request finds nothing and is ignored.
    const Json purchase = std::exchange(m_kPendingTransactionBeingVerified, Json());
    if (!purchase.isNone()) Settle(purchase, status);
    return false;
}

// Shared end of the server's answer, skipped verification and the mock call.
void StoreManager::Settle(const Json& purchase, int status) {
    const std::string purchaseData = purchase["purchaseData"].AsString();
    const Json receipt = Json::Parse(purchaseData);
    const std::string productId = receipt["productId"].AsString();
    const std::string orderId = receipt["orderId"].AsString();
    // Told for every status, including those that lead to a retry, so listeners may hear of one
    // order several times.
    Tell(&StoreListenerBase::onPurchaseVerificationResult, orderId, status);

    const bool verified = ListExt::Contains(VERIFIED, status);
    const bool decided = verified || ListExt::Contains(REFUSED, status);
    // A 503 goes back into the queue. With m_bTestAvoidConsume set, so does a 200, before any
    // goods are announced.
    if (ListExt::Contains(SERVER_TROUBLE, status) || (decided && m_bTestAvoidConsume)) return RetryLater(purchase);
    if (!decided) return;

    // The goods first: a purchase that is not consumed yet comes back after a crash.
    if (verified) {
        Tell(&StoreListenerBase::onPurchaseCompleted, productId, orderId, receipt, orderId);
    } else {
        Tell(&StoreListenerBase::onPurchaseFailed, productId, orderId);
    }
    // Reached by refused purchases as well: a 402 gives onPurchaseFailed and then this call.
    Tell(&StoreListenerBase::onConsumeItem, purchaseData, purchase["signature"].AsString());
}

// Goes to the back, so other purchases get their turn first. If this happens at 100 seconds,
// nothing is sent before 105.
void StoreManager::RetryLater(const Json& purchase) {
    m_kPendingTransactions.push_back(purchase);
    m_nextVerificationAt = Time::Real() + SECONDS_BETWEEN_VERIFICATION_RETRIES;
}

}  // namespace game
