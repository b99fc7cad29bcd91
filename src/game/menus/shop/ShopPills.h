#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "game/content/DefinitionNode.h"
#include "game/core/events/Broadcaster.h"
#include "game/profile/Currency.h"

namespace engine {
class Button;
class Json;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

enum class EEconomyGroup;
class Localizer;
class MultiCurrencyButton;
class OfferItemSlot;
class OfferPack;
class OfferPackItem;
class ParticlesTrailFX;
class PopupController;
class ResourcesFlow;
class ShopTooltip;

/// The tile that sells one offer. Money goes through the store behind the loading popup, gems through a
/// `ResourcesFlow`; free offers are claimed by the kinds that have them. What was bought is given once, and then
/// `OnPurchaseSuccess` is raised.
class IShopPill : public Component {
    CLASS(IShopPill, Component)

public:
    using ShopPillEvent = Event<IShopPill&>;

    const Definition& def() const { return m_def; }
    Currency currency() const { return m_currency; }
    float price() const { return m_price; }
    bool transactionInProgress() const { return m_transactionInProgress; }
    bool loadPillPreview() const { return m_loadPillPreview; }
    void setLoadPillPreview(bool load) { m_loadPillPreview = load; }

    void OnBuyButton();
    /// The price in yuan, as the China edition shows it.
    static std::string GetLocalizedIAPPrice(float referencePrice);

    virtual std::string GetIAPSku() const = 0;
    virtual EEconomyGroup GetTrackingId() const = 0;
    virtual void InitFromOfferPack(const Shared<OfferPack>& pack) {}
    virtual void RefreshTimer() {}

    ShopPillEvent OnPurchaseSuccess;
    ShopPillEvent OnPurchaseError;

protected:
    /// Gives what was bought. For money, only after the claim of its delivery.
    virtual void ApplyShopPack() = 0;
    virtual void ShowPurchaseSuccessFeedback() = 0;
    virtual void OnPurchaseStarted() {}
    virtual void OnPurchaseFinished(bool success) {}

    void OnEnable() override;
    void OnDestroy() override;

    void EndPurchase(bool success);
    void ShowFeedback(std::string_view tid, Vec2 viewportPosition = {0.5f, 0.5f});
    RectTransform* CanvasRect() const;

    Definition m_def;
    Currency m_currency = Currency::REAL;
    float m_price = 0.f;
    bool m_transactionInProgress = false;
    bool m_loadPillPreview = true;

private:
    void RequestIAP();
    void TrackIAPEvents(bool on);
    void OnIAPSuccess(const std::string& sku, const std::string& transactionId, const Json& receipt);
    void OnIAPFailed(const std::string& sku);
    void OnResourcesFlowFinished(ResourcesFlow& flow);

    Ref<PopupController> m_loadingPopupController;
    bool m_awaitingPurchaseConfirmation = false;
    /// Whether the goods of the money purchase that just ended were claimed here.
    bool m_claimed = false;
    Shared<ResourcesFlow> m_flow;
};

/// Shows an offer pack: its name, time, discount, banner, price and items.
class ShopBasePill : public IShopPill, public IBroadcastListener {
    CLASS(ShopBasePill, IShopPill)

public:
    enum class InfoButtonMode { NONE, POPUP, TOOLTIP };

    const Shared<OfferPack>& pack() const { return m_pack; }
    /// The crossed-out price, written with up to two decimals and with the currency's symbol where the price text
    /// has it: before or after the number, with a space between when the price text has one. A price text with the
    /// symbol at neither end gets the bare number.
    static std::string FormatPreviousPrice(std::string_view priceText, float previousPrice, std::string_view symbol);

    std::string GetIAPSku() const override;
    EEconomyGroup GetTrackingId() const override;
    void InitFromOfferPack(const Shared<OfferPack>& pack) override;
    void RefreshTimer() override;

    virtual void OnInfoButton() { OpenInfoPopup(true); }
    void OnPillHit() { OpenInfoPopup(true); }
    void OnBuyButtonOpenInfo() { OpenInfoPopup(true); }
    /// Tells the shops that this pack changed.
    void LaunchChangedEvent();

protected:
    void ApplyShopPack() override;
    void ShowPurchaseSuccessFeedback() override {}
    void OnPurchaseStarted() override;
    void OnPurchaseFinished(bool success) override;
    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;
    /// The name and the price follow a change of language.
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;
    void RefreshTexts();

    virtual void RefreshPrice();
    virtual void OpenInfoPopup(bool trackInfoPopupEvent);
    virtual InfoButtonMode GetInfoButtonMode() const { return InfoButtonMode::POPUP; }
    /// Whether the reward screen brings the player back to the shop.
    virtual bool ReturnsToShop() const { return false; }

    /// Shows the pack's name and takes its definition, currency and discount; hides the pill and gives false for no
    /// pack or one that is not active.
    bool ShowPackAndName(const Shared<OfferPack>& pack);
    /// Queues an item for a slot, shown once previews may load.
    void SetItemPending(OfferItemSlot* slot, const Shared<OfferPackItem>& item);
    void ClearSlots();

    Ref<Text> m_packNameText;
    Ref<Text> m_remainingTimeText;
    Ref<SceneObject> m_infoButton;
    Ref<SceneObject> m_discountObj;
    Ref<Localizer> m_discountText;
    Ref<SceneObject> m_bannerObj;
    Ref<Localizer> m_bannerText;
    Ref<SceneObject> m_loadingIcon;
    Ref<MultiCurrencyButton> m_priceButtonGroup;
    Ref<SceneObject> m_priceLoadingPlaceholder;

    Shared<OfferPack> m_pack;
    float m_discount = 0.f;
    float m_previousPrice = 0.f;
    bool m_waitingForPrice = false;
    InfoButtonMode m_infoButtonMode = InfoButtonMode::POPUP;
    Ref<ShopTooltip> m_tooltip;
    std::vector<Shared<OfferPackItem>> m_itemsToSet;
    std::vector<Ref<OfferItemSlot>> m_slotsToSet;
    std::vector<Ref<OfferItemSlot>> m_activeSlots;
};

/// One item of the pack, in one slot.
class ShopMonoRewardPill : public ShopBasePill {
    CLASS(ShopMonoRewardPill, ShopBasePill)

public:
    Ptr<OfferItemSlot> offerItemSlot() const { return m_offerItemSlot; }
    /// Shows the current pack again, in the new slot.
    void setOfferItemSlot(OfferItemSlot* slot);
    void InitFromOfferPack(const Shared<OfferPack>& pack) override;

protected:
    Ref<OfferItemSlot> m_offerItemSlot;
    int m_itemIndex = 0;
};

/// Every item of the pack, in the layout made for their number.
class ShopMultiRewardPill : public ShopBasePill {
    CLASS(ShopMultiRewardPill, ShopBasePill)

public:
    struct OffersLayout {
        RECORD(OffersLayout)

        Ref<SceneObject> container;
        std::vector<Ref<OfferItemSlot>> itemSlots;
    };

    const OffersLayout* currentLayout() const { return m_currentLayout; }
    void InitFromOfferPack(const Shared<OfferPack>& pack) override;

protected:
    bool ReturnsToShop() const override { return true; }

    std::vector<OffersLayout> m_layouts;
    const OffersLayout* m_currentLayout = nullptr;
};

/// A pack of currency: what it gives goes straight to the counters, with no reward screen.
class ShopCurrencyPill : public ShopMonoRewardPill {
    CLASS(ShopCurrencyPill, ShopMonoRewardPill)

public:
    /// Shows a pack of SHOP_PACKS.
    void InitFromDef(const Definition& def);
    void InitFromOfferPack(const Shared<OfferPack>& pack) override;
    std::string GetIAPSku() const override;
    EEconomyGroup GetTrackingId() const override;

    Currency type() const { return m_type; }
    int64_t amountApplied() const { return m_amountApplied; }
    /// Where bought currency flies to; none for no trail.
    Ref<Transform> currencyHudCounter;

protected:
    void ApplyShopPack() override;
    void ShowPurchaseSuccessFeedback() override;
    InfoButtonMode GetInfoButtonMode() const override { return InfoButtonMode::NONE; }

    Ref<Localizer> m_bonusAmountText;
    std::string m_trailSoundFx;
    Currency m_type = Currency::NONE;
    int64_t m_amountApplied = 0;
    Shared<OfferPack> m_ownPack;  // made from a SHOP_PACKS row
    Ref<ParticlesTrailFX> m_currencyFX;
};

/// A pack of gems, which shows the happy hour's extra.
class ShopHCPill : public ShopCurrencyPill {
    CLASS(ShopHCPill, ShopCurrencyPill)

public:
    bool happyHourActive() const { return m_happyHourActive; }
    void InitFromOfferPack(const Shared<OfferPack>& pack) override;

protected:
    void ApplyShopPack() override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;
    void RefreshHappyHour();

    Ref<SceneObject> m_happyHourButtonFx;
    bool m_happyHourActive = false;
};

/// An offer that rotates with others; its items are told in a tooltip.
class ShopRotationalOfferPill : public ShopMonoRewardPill {
    CLASS(ShopRotationalOfferPill, ShopMonoRewardPill)

public:
    void InitFromOfferPack(const Shared<OfferPack>& pack) override;

protected:
    InfoButtonMode GetInfoButtonMode() const override { return InfoButtonMode::TOOLTIP; }
    bool ReturnsToShop() const override { return true; }
};

/// The offer that ends the advertisements: its name and price only; its info button opens its own popup.
class ShopRemoveAdsPill : public ShopMonoRewardPill {
    CLASS(ShopRemoveAdsPill, ShopMonoRewardPill)

public:
    void InitFromOfferPack(const Shared<OfferPack>& pack) override;
    EEconomyGroup GetTrackingId() const override;

protected:
    void OpenInfoPopup(bool trackInfoPopupEvent) override;
    bool ReturnsToShop() const override { return true; }
};

/// A purchase that the player began in the platform's own store.
class PromotedIAPShopPill : public IShopPill {
    CLASS(PromotedIAPShopPill, IShopPill)

public:
    void InitFromSku(const std::string& sku);
    std::string GetIAPSku() const override;
    EEconomyGroup GetTrackingId() const override;

protected:
    void ApplyShopPack() override;
    void ShowPurchaseSuccessFeedback() override {}

    Shared<OfferPack> m_offerPack;
    std::string m_shopPackSku;
};

/// The free offer of the moment, for an ad, with the cooldown between claims on its buttons.
class ShopFreePill : public ShopMonoRewardPill {
    CLASS(ShopFreePill, ShopMonoRewardPill)

public:
    void InitFromOfferPack(const Shared<OfferPack>& pack) override;
    void RefreshTimer() override;
    EEconomyGroup GetTrackingId() const override;

protected:
    void OnCreate() override;
    void OnPurchaseStarted() override;
    InfoButtonMode GetInfoButtonMode() const override;
    bool ReturnsToShop() const override { return true; }
    void OnAdFinished(bool success);

    Ref<Button> m_watchAdButton;
    Ref<Localizer> m_watchAdText;
    Ref<Button> m_freeButton;
    Ref<Localizer> m_freeText;
    Ref<Button> m_pillHitButton;
    Ref<SceneObject> m_cooldownRoot;
    Ref<SceneObject> m_activeRoot;
    bool m_isOnCooldown = false;
    bool m_forceCooldownUpdate = true;
    std::string m_itemType;
    int64_t m_itemAmount = 0;
};

/// Gems or coins for an ad, twice each claim day, which begins at five in the morning by the China server's clock.
class ShopDailyFreePill : public ShopMonoRewardPill {
    CLASS(ShopDailyFreePill, ShopMonoRewardPill)

public:
    static constexpr std::string_view LAST_CLAIM_KEY = "lastDailyFreeClaimTime";
    static constexpr std::string_view PC_REMAINING_KEY = "dailyFreePCRemainingTimes";
    static constexpr std::string_view SC_REMAINING_KEY = "dailyFreeSCRemainingTimes";
    static constexpr int TOTAL_CLAIM_TIMES = 2;

    /// Whether two moments, in Unix seconds, fall on the same claim day.
    static bool SameClaimDay(int64_t a, int64_t b);

    void InitFromOfferPack(const Shared<OfferPack>& pack) override;
    void RefreshTimer() override;
    EEconomyGroup GetTrackingId() const override;
    int remainingClaimTimes() const { return m_remainingClaimTimes; }
    /// The watch-ad button: the claim, guarded like any other purchase.
    void OnAdButtonClick() { OnBuyButton(); }

protected:
    void OnCreate() override;
    void OnPurchaseStarted() override;
    bool ReturnsToShop() const override { return true; }
    void OnAdFinished(bool success);

    Ref<Button> m_watchAdButton;
    Ref<Localizer> m_watchAdText;
    Ref<Button> m_freeButton;
    Ref<Localizer> m_freeText;
    Ref<SceneObject> m_activeRoot;
    Ref<Text> m_amountText;
    bool m_forceCooldownUpdate = true;
    bool m_exhausted = false;
    int m_remainingClaimTimes = 0;
    int64_t m_amount = 0;
    bool isPC = false;
};

}  // namespace game
