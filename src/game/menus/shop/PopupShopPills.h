#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "game/china/platform/Hooks.h"
#include "game/content/DefinitionNode.h"
#include "game/profile/Currency.h"

namespace engine {
class AssetLoad;
class Json;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

enum class EEconomyGroup;
class Localizer;
class MultiCurrencyButton;
class PopupController;
class ResourcesFlow;

/// A buyable row of the shop popup. One purchase at a time: money through the store behind the loading popup, gems
/// through a `ResourcesFlow`. The result is told by `OnPurchaseSuccess` or `OnPurchaseError`.
class IPopupShopPill : public Component {
    CLASS(IPopupShopPill, Component)

public:
    using ShopPillEvent = Event<IPopupShopPill&>;

    const Definition& def() const { return m_def; }
    Currency currency() const { return m_currency; }
    float price() const { return m_price; }
    bool transactionInProgress() const { return m_transactionInProgress; }

    void OnBuyButton();
    /// The price in yuan.
    static std::string GetLocalizedIAPPrice(float referencePrice);

    virtual std::string GetIAPSku() const = 0;
    virtual EEconomyGroup GetTrackingId() const = 0;

    ShopPillEvent OnPurchaseSuccess;
    ShopPillEvent OnPurchaseError;

protected:
    virtual void ApplyShopPack() = 0;
    virtual void ShowPurchaseSuccessFeedback() = 0;
    virtual void OnPurchaseStarted() {}
    virtual void OnPurchaseFinished(bool success) {}

    void OnDestroy() override;

    void EndPurchase(bool success);
    void ShowFeedback(std::string_view text, float duration = 0.f);
    RectTransform* CanvasRect() const;
    static void Log(std::string_view message);

    Definition m_def;
    Currency m_currency = Currency::REAL;
    float m_price = 0.f;
    bool m_transactionInProgress = false;

private:
    void RequestIAP();
    void TrackIAPEvents(bool on);
    void FinalizeIAP();
    void OnIAPSuccess(const std::string& sku, const std::string& storeTransactionID, const Json& receipt);
    void OnIAPFailed(const std::string& sku);
    void OnResourcesFlowFinished(ResourcesFlow& flow);

    Ref<PopupController> m_loadingPopupController;
    bool m_awaitingPurchaseConfirmation = false;
    Shared<ResourcesFlow> m_flow;
};

/// A pack of coins, gems or keys from SHOP_PACKS, with its icon, amount, bonus and banner, and the happy hour's extra
/// on gems. A free pack is had for a rewarded ad.
class PopupShopCurrencyPill : public IPopupShopPill {
    CLASS(PopupShopCurrencyPill, IPopupShopPill)

public:
    static constexpr std::string_view AD_BUTTON_PATH = "CN/Prefabs/Shop/CNADButton";

    /// Shows a pack; none hides the pill.
    void InitFromDef(const Definition& def);
    Currency type() const { return m_type; }
    bool happyHourActive() const { return m_happyHourActive; }
    int64_t amountApplied() const { return m_amountApplied; }

    std::string GetIAPSku() const override;
    EEconomyGroup GetTrackingId() const override;

protected:
    /// In the China edition a pack of gems gives its bonus on top.
    void ApplyShopPack() override;
    /// A pack of gems gives its amount and what `bonus` adds.
    void ApplyShopPackWW(const IntVoid& bonus);
    void ShowPurchaseSuccessFeedback() override;
    void OnStart() override;
    void OnFrame() override;

private:
    void RefreshPrice();
    void Refresh();
    void OnAdButton();
    void OnAdFinished(bool success);

    Ref<RectTransform> m_iconContainer;
    Ref<Text> m_amountText;
    Ref<Localizer> m_bonusAmountText;
    Ref<MultiCurrencyButton> m_priceButtons;
    Ref<SceneObject> m_loadingPricePlaceholder;
    Ref<SceneObject> m_bestValueObj;
    Ref<Localizer> m_bestValueText;
    Ref<SceneObject> m_purpleBground;
    Ref<Text> m_amountBeforeOffer;
    Ref<SceneObject> m_discountBadge;
    Ref<Localizer> m_discountBadgeText;

    Currency m_type = Currency::NONE;
    std::shared_ptr<AssetLoad> m_iconLoadTask;
    bool m_waitingForPrice = false;
    bool m_happyHourActive = false;
    int64_t m_amountApplied = 0;
};

}  // namespace game
