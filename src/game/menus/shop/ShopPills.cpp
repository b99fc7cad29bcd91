/*
 * Shows packs as pills and takes each pill through its purchase. To show a pack, InitFromOfferPack
 * fills in the texts and price and queues the items, and OnFrame puts them in their slots later.
 * To sell it, OnBuyButton locks the pill, calls OnPurchaseStarted, then goes by currency to the
 * gems flow or the store, while free pills launch an ad from that hook. Every answer ends in
 * EndPurchase, which unlocks the pill, grants the pack or reports the failure, and calls
 * OnPurchaseFinished. Each kind of pill changes single steps of these two paths by overriding
 * them.
 */
#include "game/menus/shop/ShopPills.h"

#include "engine/audio/AudioController.h"
#include "engine/base/Numbers.h"
#include "engine/base/Preferences.h"
#include "engine/base/Strings.h"
#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/analytics/ads/PopupAdBlocker.h"
#include "game/app/InstanceManager.h"
#include "game/china/features/ChinaClock.h"
#include "game/china/platform/channel/PurchaseRoad.h"
#include "game/china/platform/server/CNConnectionManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/events/ShopEvents.h"
#include "game/core/text/StringUtils.h"
#include "game/core/time/TimeUtils.h"
#include "game/live/perks/HappyHourManager.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/currency/CurrencyCounters.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/popups/MenuInterstitialPopupsController.h"
#include "game/menus/rewards/PendingRewardScreen.h"
#include "game/menus/shop/OfferItemSlot.h"
#include "game/menus/shop/OfferPopups.h"
#include "game/menus/shop/ShopController.h"
#include "game/platform/native/DeviceUtilsManager.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/shop/RemoveAdsFeature.h"
#include "game/shop/ResourcesFlow.h"
#include "game/shop/ShopGrants.h"
#include "game/shop/offers/OfferPack.h"
#include "game/shop/offers/OfferPackItem.h"
#include "game/shop/offers/OffersManager.h"
#include "game/shop/store/GameStoreManager.h"
#include "game/ui/fx/ParticlesTrailFX.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/text/Localizer.h"
#include "game/ui/text/UIFeedbackText.h"
#include "game/ui/widgets/UITooltip.h"

namespace game {

DESCRIBE(IShopPill, OnBuyButton)
DESCRIBE(ShopBasePill, m_packNameText, m_remainingTimeText, m_infoButton, m_discountObj, m_discountText, m_bannerObj,
         m_bannerText, m_loadingIcon, m_priceButtonGroup, m_priceLoadingPlaceholder, OnInfoButton, OnPillHit,
         OnBuyButtonOpenInfo)
DESCRIBE(ShopMonoRewardPill, m_offerItemSlot, m_itemIndex)
DESCRIBE(ShopMultiRewardPill::OffersLayout, container, itemSlots)
DESCRIBE(ShopMultiRewardPill, m_layouts)
DESCRIBE(ShopCurrencyPill, m_bonusAmountText, m_trailSoundFx)
DESCRIBE(ShopHCPill, m_happyHourButtonFx)
DESCRIBE(ShopRotationalOfferPill)
DESCRIBE(ShopRemoveAdsPill)
DESCRIBE(PromotedIAPShopPill)
DESCRIBE(ShopFreePill, m_watchAdButton, m_watchAdText, m_freeButton, m_freeText, m_pillHitButton, m_cooldownRoot,
         m_activeRoot)
DESCRIBE(ShopDailyFreePill, m_watchAdButton, m_watchAdText, m_freeButton, m_freeText, m_activeRoot, m_amountText,
         OnAdButtonClick)

namespace {

std::string Localized(std::string_view tid, const std::vector<std::string>& parameters = {}) {
    return LocalizationManager::SharedInstance()->Localize(tid, parameters);
}

bool IsOnline() {
    const Ptr<DeviceUtilsManager> device = DeviceUtilsManager::SharedInstance();
    // With no device manager the game counts as online, so a purchase is not refused merely
    // because the state cannot be read.
    return !device || device->isOnline();
}

bool RemoveAdsActive() {
    const Ptr<UserProfile> user = UsersManager::currentUser();
    // Without a user, or without the feature's data, ads are taken as still on.
    return user && user->removeAds() && user->removeAds()->IsActive();
}

void SetShopReady(bool ready) {
    if (const Ptr<ShopController> shop = InstanceManager::shopController()) shop->ShopReady = ready;
}

/// The pack's rewards wait on the stack; the reward screen hands them out.
void OpenPendingRewards(bool returnToShop) {
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    // Read before GoToScreen below, which changes the current screen; asked later, the answer
    // would no longer tell where the player came from.
    const bool wasInShop = menu && menu->currentScreen() == MenuScreen::SHOP;
    PopupManager::Clear(true);
    if (!menu) return;
    if (ScreenData* screen = menu->GetScreenData(MenuScreen::PENDING_REWARD); screen && screen->ui) {
        if (const Ptr<PendingRewardScreen> rewards = screen->ui->GetComponent<PendingRewardScreen>())
            rewards->StartFlow(false);
    }
    menu->GoToScreen(MenuScreen::PENDING_REWARD, false);
    // The way back is only a flag that the menu's popup controller holds for later, and it is set
    // only for a player who was in the shop when the pack was given.
    if (returnToShop && wasInShop && menu->interstitialPopupsController())
        menu->interstitialPopupsController()->SetFlag(MenuInterstitialPopupsController::StateFlag::OPEN_SHOP, true);
}

std::string FormatTimer(double seconds) {
    // The tag keeps the countdown on one line, and the clamp shows zero, not a negative time, for
    // a pack that has just run out.
    return "<nobr>" +
           TimeUtils::FormatTime(std::max(0.0, seconds), TimeUtils::EFormat::ABBREVIATIONS, 2,
                                 TimeUtils::EPrecision::YEARS, false) +
           "</nobr>";
}

}  // namespace

// The purchase

std::string IShopPill::GetLocalizedIAPPrice(float referencePrice) {
    // The number comes first and the yuan text right after it. FormatPreviousPrice looks at this
    // finished text to place the sign of the crossed-out price.
    return StringUtils::FormatNumber(referencePrice, 2, 0, true, false) + Localized("TID_YUAN");
}

void IShopPill::OnEnable() {
    // Lets ShopBasePill::OnFrame load the queued items, so a pill that has never been enabled
    // spends nothing on previews.
    m_loadPillPreview = true;
}

void IShopPill::OnDestroy() {
    // Both subscriptions are dropped here, since a store answer or a finished flow could otherwise
    // call into a destroyed pill. TrackIAPEvents(false) does nothing if no order is open, so it
    // needs no test.
    TrackIAPEvents(false);
    if (m_flow) m_flow->OnFinished.Remove({this, &IShopPill::OnResourcesFlowFinished});
}

RectTransform* IShopPill::CanvasRect() const {
    // Null when the pill sits under no canvas; callers that need a parent for a tooltip or an
    // effect have to check.
    const Ptr<Canvas> canvas = GetComponentInParents<Canvas>();
    return canvas ? &canvas->rectTransform() : nullptr;
}

void IShopPill::ShowFeedback(std::string_view tid, Vec2 viewportPosition) {
    UIFeedbackText::CreateAndLaunch(Localized(tid), viewportPosition, CanvasRect(), "UIFeedbackText");
}

// A pill without a def, such as one whose pack is missing or inactive, cannot be bought, and a
// second tap is ignored while a purchase runs. Each path below therefore has to reach EndPurchase
// in the end, or the pill stays locked.
void IShopPill::OnBuyButton() {
    if (!m_def || m_transactionInProgress) return;
    m_transactionInProgress = true;
    GVTrackingManager::Instance()->Notify_StoreItemView(m_def->sku());
    OnPurchaseStarted();

    // OnPurchaseStarted has already run. For a free pill it may even have ended the purchase, as
    // when ads are removed, so nothing after this switch may assume that one is still open. Only
    // HARD and REAL are charged here; any other paid currency ends as a failure.
    switch (m_currency) {
        case Currency::NONE: return;  // the kind ends it
        case Currency::HARD:
            m_flow = ResourcesFlow::Create(object().name());
            m_flow->setConfirmationPopupBehaviour(ConfirmationPopupBehaviour::FORCE);
            // Subscribed before Begin, so that a flow which finishes inside that call is still
            // heard.
            m_flow->OnFinished.Add({this, &IShopPill::OnResourcesFlowFinished});
            // RefreshPrice has already rounded a HARD price to a whole number, so the cast drops
            // no fraction.
            m_flow->Begin(static_cast<int64_t>(m_price), Currency::HARD, GetTrackingId(), m_def, true);
            return;
        case Currency::REAL:
            // Offline no order is made at all.
            if (!IsOnline()) {
                // Unlocks the pill and sets ShopReady again. No loading popup was opened on this
                // path, and EndPurchase checks for that.
                EndPurchase(false);
                return ShowFeedback("TID_GEN_NO_CONNECTION");
            }
            m_loadingPopupController = PopupManager::PopupLoading_Open().get();
            // Stays false until EndPurchase, which puts it back on success and on failure alike.
            SetShopReady(false);
            return RequestIAP();
        default: return EndPurchase(false);
    }
}

void IShopPill::RequestIAP() {
    // Listening starts before Buy, so that an answer given during the call itself is not lost.
    TrackIAPEvents(true);
    m_claimed = false;
    GameStoreManager::SharedInstance()->Buy(GetIAPSku());
}

void IShopPill::TrackIAPEvents(bool on) {
    // Makes the call repeatable: a second request for the same state returns at once, so the four
    // listeners are added once and removed once. Keep the two lists below the same, or a listener
    // outlives its order.
    if (m_awaitingPurchaseConfirmation == on) return;
    m_awaitingPurchaseConfirmation = on;
    using enum MessengerEvents;
    if (on) {
        Messenger::AddListener<PURCHASE_SUCCESSFUL>({this, &IShopPill::OnIAPSuccess});
        Messenger::AddListener<PURCHASE_FAILED>({this, &IShopPill::OnIAPFailed});
        Messenger::AddListener<PURCHASE_CANCELLED>({this, &IShopPill::OnIAPFailed});
        Messenger::AddListener<PURCHASE_ERROR>({this, &IShopPill::OnIAPFailed});
    } else {
        Messenger::RemoveListener<PURCHASE_SUCCESSFUL>({this, &IShopPill::OnIAPSuccess});
        Messenger::RemoveListener<PURCHASE_FAILED>({this, &IShopPill::OnIAPFailed});
        Messenger::RemoveListener<PURCHASE_CANCELLED>({this, &IShopPill::OnIAPFailed});
        Messenger::RemoveListener<PURCHASE_ERROR>({this, &IShopPill::OnIAPFailed});
    }
}

void IShopPill::OnIAPSuccess(const std::string& sku, const std::string&, const Json&) {
    // These events go to every listener, so a pill reacts only to its own product and keeps
    // waiting when another sku is reported.
    if (sku != GetIAPSku()) return;
    TrackIAPEvents(false);
    // Granted here only once it is claimed; an order that nobody claims is delivered later, and never twice.
    m_claimed = PurchaseRoad::ClaimDelivery();
    // An unclaimed delivery ends here as a failure: nothing is granted or celebrated,
    // OnPurchaseError is called, and the pill can be tapped again.
    EndPurchase(m_claimed);
}

// Serves the failed, cancelled and error events alike, so the handlers of OnPurchaseError cannot
// tell them apart.
void IShopPill::OnIAPFailed(const std::string& sku) {
    if (sku != GetIAPSku()) return;
    TrackIAPEvents(false);
    EndPurchase(false);
}

void IShopPill::OnResourcesFlowFinished(ResourcesFlow& flow) {
    // Compares skus to be sure that the flow belongs to the pack shown now; the pill may have been
    // given another def since the flow began.
    if (!flow.itemDef() || !m_def || flow.itemDef()->sku() != m_def->sku()) return;
    flow.OnFinished.Remove({this, &IShopPill::OnResourcesFlowFinished});
    const bool success = flow.successful();
    // Dropped before EndPurchase, so that OnDestroy finds no finished flow to unsubscribe from if
    // the pill goes away during the handlers.
    m_flow = nullptr;
    EndPurchase(success);
}

// The one exit of a purchase, whatever started it. The lock is lifted first, then the pack is
// granted, then the feedback is shown, because the feedback reads what the grant gave, such as
// m_amountApplied. Handlers come after both and find the pack already granted.
void IShopPill::EndPurchase(bool success) {
    m_transactionInProgress = false;
    if (success) {
        ApplyShopPack();
        ShowPurchaseSuccessFeedback();
        OnPurchaseSuccess.Invoke(*this);
    } else {
        OnPurchaseError.Invoke(*this);
    }
    if (m_currency == Currency::REAL) {
        // Closed only if this pill opened it: an order refused for lack of a connection arrives
        // here without a popup.
        if (m_loadingPopupController) PopupManager::CloseLoadingPopup();
        m_loadingPopupController = nullptr;
        SetShopReady(true);
    }
    // Last on purpose: ShopBasePill turns the automatic refresh of offers back on here, so that
    // offers are not refreshed while the pack is still being granted.
    OnPurchaseFinished(success);
}

// Showing a pack

std::string ShopBasePill::GetIAPSku() const {
    // Takes the store's product from the def's own field. ShopCurrencyPill uses the def's sku
    // instead, so the two ids must not be mixed up. Empty for a pack that is not sold for real
    // money.
    return m_def && m_currency == Currency::REAL ? m_def->Get("iapSku") : "";
}

EEconomyGroup ShopBasePill::GetTrackingId() const {
    return EEconomyGroup::SHOP_OFFER_PACK;
}

void ShopBasePill::OnPurchaseStarted() {
    // Holds the offers still until OnPurchaseFinished. An override that replaces this hook has to
    // call it, as the free pills do, to keep the pack from changing in mid-purchase.
    OffersManager::setAutoRefreshEnabled(false);
}

void ShopBasePill::OnPurchaseFinished(bool) {
    OffersManager::setAutoRefreshEnabled(true);
}

void ShopBasePill::ClearSlots() {
    // Items and slots to set are matched by index, so these two lists are always cleared and
    // filled together. The active slots hold what the pill has already shown.
    m_itemsToSet.clear();
    m_slotsToSet.clear();
    m_activeSlots.clear();
}

// Only notes what goes where; the preview is loaded by OnFrame. Both lists grow by one here, which
// keeps their indices in step.
void ShopBasePill::SetItemPending(OfferItemSlot* slot, const Shared<OfferPackItem>& item) {
    m_slotsToSet.emplace_back(slot);
    m_itemsToSet.push_back(item);
}

bool ShopBasePill::ShowPackAndName(const Shared<OfferPack>& pack) {
    m_pack = pack;
    // Cleared before the test, so that a pill hidden for a missing or inactive pack has no def and
    // OnBuyButton refuses it.
    m_def = nullptr;
    ClearSlots();
    if (!pack || !pack->isActive()) {
        object().SetActive(false);
        return false;
    }
    object().SetActive(true);
    m_def = pack->def();
    m_currency = pack->currency();
    m_discount = m_def->GetAsFloat("discount", 0.f);
    // Keeps the share below 1, because the earlier price is found by dividing by 1 - discount. A
    // discount of 1 becomes 0.99, which gives 100 times the price and not a division by zero. Zero
    // or less is left alone and means no discount.
    if (m_discount > 0.f) m_discount = std::clamp(m_discount, 0.01f, 0.99f);
    if (m_packNameText) m_packNameText->setText(m_def->GetLocalized("tidName"));
    return true;
}

void ShopBasePill::InitFromOfferPack(const Shared<OfferPack>& pack) {
    // The pack is already hidden when this returns, so the rest may rely on m_def being set.
    if (!ShowPackAndName(pack)) return;
    if (m_remainingTimeText) {
        m_remainingTimeText->object().SetActive(pack->isTimed());
        RefreshTimer();
    }
    if (m_discountObj) m_discountObj->SetActive(m_discount > 0.f);
    if (m_discountText && m_discount > 0.f)
        m_discountText->Localize("TID_OFFER_DISCOUNT_PERCENTAGE", {StringUtils::FormatNumber(m_discount * 100.f, 0)});
    if (m_bannerObj) {
        const bool best = m_def->GetAsBool("bestValue");
        // Both flags may be set, but there is one banner: best value wins over most popular.
        const bool popular = m_def->GetAsBool("mostPopular");
        m_bannerObj->SetActive(best || popular);
        if (m_bannerText && (best || popular))
            m_bannerText->Localize(best ? "TID_SHOP_BEST_VALUE" : "TID_SHOP_MOST_POPULAR");
    }
    // Kept in a field because later steps need it too: OpenInfoPopup chooses between tooltip and
    // popup by it, and the free pills consult it when a claim becomes possible again.
    m_infoButtonMode = GetInfoButtonMode();
    if (m_infoButton) m_infoButton->SetActive(m_infoButtonMode != InfoButtonMode::NONE);
    RefreshPrice();
    // Stays on until OnFrame has filled the slots.
    if (m_loadingIcon) m_loadingIcon->SetActive(true);
}

void ShopBasePill::RefreshPrice() {
    if (!m_def) return;
    const bool ready = GameStoreManager::SharedInstance()->IsReady();
    switch (m_currency) {
        case Currency::SOFT:
        case Currency::HARD:
            if (m_priceLoadingPlaceholder) m_priceLoadingPlaceholder->SetActive(false);
            // Rounded to a whole amount, as gems and coins have no fractions: 49.6 becomes 50.
            // With a price of 80 and a discount of 0.2, the earlier price below is 80 / 0.8 = 100.
            m_price = std::round(m_def->GetAsFloat("refPrice", 1.f));
            m_previousPrice = m_discount > 0.f ? m_price / (1.f - m_discount) : 0.f;
            if (m_priceButtonGroup) {
                m_priceButtonGroup->object().SetActive(true);
                m_priceButtonGroup->SetAmount(m_price, m_currency, m_previousPrice);
            }
            break;
        case Currency::REAL: {
            if (m_priceLoadingPlaceholder) m_priceLoadingPlaceholder->SetActive(!ready);
            // Makes OnFrame call this method again once the store is ready; that second pass
            // clears the flag, so the polling stops by itself.
            m_waitingForPrice = !ready;
            m_price = m_def->GetAsFloat("refPrice", 1.f);
            const Ptr<const StoreProduct> product =
                ready ? GameStoreManager::SharedInstance()->GetStoreProduct(GetIAPSku()) : nullptr;
            // The store's own price replaces the reference price when the product is known. If the
            // store is ready but has no such product, the reference price stays.
            if (product) m_price = product->m_fLocalisedPriceValue;
            // The price before keeps the cents of the price, so that 9.99 at half price was 19.99.
            m_previousPrice =
                m_discount > 0.f ? std::floor(m_price / (1.f - m_discount)) + (m_price - std::floor(m_price)) : m_price;
            // Until the store answers, the button is hidden and the placeholder stands in for it,
            // so no price is shown that the store might contradict.
            if (!ready) {
                if (m_priceButtonGroup) m_priceButtonGroup->object().SetActive(false);
                break;
            }
            const std::string priceText = GetLocalizedIAPPrice(m_price);
            const std::string previous =
                m_discount > 0.f
                    ? FormatPreviousPrice(priceText, m_previousPrice, product ? product->m_strCurrencySymbol : "$")
                    : std::string();
            if (m_priceButtonGroup) {
                m_priceButtonGroup->object().SetActive(true);
                m_priceButtonGroup->SetAmount(priceText, m_currency, previous);
            }
            break;
        }
        default: break;
    }
}

std::string ShopBasePill::FormatPreviousPrice(std::string_view priceText, float previousPrice,
                                              std::string_view symbol) {
    const std::string number = StringUtils::FormatNumber(previousPrice, 2, 0, true, false);
    // Both texts are compared in lower case, but the symbol is written as it was given. For "9.99
    // eur", symbol "EUR" and an earlier price of 19.99, the first three tests fail and the result
    // is "19.99 EUR" or whatever FormatNumber makes of the number, with the same spacing.
    const std::string text = Strings::ToLower(priceText);
    const std::string sign = Strings::ToLower(symbol);
    // The form with a space is tested before the one without, here and at the end of the text; the
    // shorter test would match "$ 9.99" too and lose the space.
    if (text.starts_with(sign + " ")) return fmt::format("{} {}", symbol, number);
    if (text.starts_with(sign)) return fmt::format("{}{}", symbol, number);
    if (text.ends_with(" " + sign)) return fmt::format("{} {}", number, symbol);
    if (text.ends_with(sign)) return fmt::format("{}{}", number, symbol);
    // The sign was found at neither end, so the number stands alone and no wrong place is guessed
    // for it.
    return number;
}

void ShopBasePill::RefreshTimer() {
    if (!m_pack || !m_pack->isTimed() || !m_remainingTimeText) return;
    // An expired pack hides the pill by showing no pack at all. InitFromOfferPack may come back to
    // this method, but with m_pack now null the first test ends that call, so the two do not loop.
    if (!m_pack->isActive()) return InitFromOfferPack(nullptr);
    m_remainingTimeText->setText(FormatTimer(m_pack->remainingTime().totalSeconds()));
}

void ShopBasePill::OnEnable() {
    IShopPill::OnEnable();
    Broadcaster::AddListener(BroadcastEventType::LANGUAGE_CHANGED, this);
    // The language may have changed while the pill was away, out of view or behind another tab.
    RefreshTexts();
}

void ShopBasePill::OnBroadcastSignal(BroadcastEventType, const BroadcastEventInfo&) {
    RefreshTexts();
}

void ShopBasePill::RefreshTexts() {
    if (!m_def) return;
    if (m_packNameText) m_packNameText->setText(m_def->GetLocalized("tidName"));
    // The price text holds a localized part as well, so it is built again along with the name.
    RefreshPrice();
}

void ShopBasePill::OnFrame() {
    // Waits for both the first enable and a queued item, so the work of loading previews falls in
    // a frame of its own and not in InitFromOfferPack.
    if (m_loadPillPreview && !m_itemsToSet.empty()) {
        for (size_t i = 0; i < m_slotsToSet.size(); ++i) {
            // A slot may have been destroyed between being queued and this frame; its item is then
            // skipped, and the index still moves on for both lists.
            if (!m_slotsToSet[i]) continue;
            m_slotsToSet[i]->InitFromItem(m_itemsToSet[i], m_pack ? m_pack->order() : 0);
            // Only slots that were really filled are listed, and OpenInfoPopup looks for its item
            // among them.
            m_activeSlots.push_back(m_slotsToSet[i]);
        }
        m_itemsToSet.clear();
        m_slotsToSet.clear();
        if (m_loadingIcon) m_loadingIcon->SetActive(false);
    }
    if (m_waitingForPrice && GameStoreManager::SharedInstance()->IsReady()) RefreshPrice();
}

void ShopBasePill::OnDisable() {
    Broadcaster::RemoveListener(BroadcastEventType::LANGUAGE_CHANGED, this);
    // The tooltip hangs under the canvas, not under the pill, so it would stay on screen when the
    // pill is disabled.
    if (m_tooltip && m_tooltip->object().activeSelf()) m_tooltip->Hide();
}

void ShopBasePill::ApplyShopPack() {
    if (!m_pack) return;
    // Money goes through the one table of what each product gives; the rest is the pack's own.
    if (m_currency == Currency::REAL) {
        ShopGrants::Grant(GetIAPSku(), {.group = GetTrackingId()});
    } else {
        m_pack->Apply();
    }
    // Both branches only prepare the rewards; the player receives them on the screen opened here.
    // ReturnsToShop decides whether the shop opens again afterwards.
    OpenPendingRewards(ReturnsToShop());
}

void ShopBasePill::LaunchChangedEvent() {
    Messenger::Broadcast<MessengerEvents::OFFERS_CHANGED>(std::vector<std::shared_ptr<OfferPack>>{m_pack});
}

void ShopBasePill::OpenInfoPopup(bool track) {
    if (!m_pack) return;
    switch (m_infoButtonMode) {
        case InfoButtonMode::TOOLTIP: {
            // Takes the first filled slot that has an item and a preview. Before OnFrame has
            // filled the slots there is none, and the tap does nothing.
            const auto shown = std::ranges::find_if(
                m_activeSlots, [](const Ref<OfferItemSlot>& slot) { return slot && slot->item() && slot->preview(); });
            if (shown == m_activeSlots.end()) return;
            // Created on first use and kept for later openings, so most of the cost is paid only
            // by pills whose tooltip is really asked for.
            if (!m_tooltip) {
                const Ptr<SceneObject> source = Resources::LoadTemplate(ShopSettings::shopTooltipPath());
                RectTransform* canvas = CanvasRect();
                if (!source || !canvas) return;
                const Ptr<SceneObject> copy = source->Instantiate(&canvas->object(), Keep::Local);
                m_tooltip = copy->GetComponent<ShopTooltip>().get();
                if (!m_tooltip) return copy->Destroy();
                // Inactive until it has its content and place, so that it is not seen at the
                // template's own position.
                copy->SetActive(false);
            }
            // Already open: a second tap neither restarts it nor counts as another view.
            if (m_tooltip->object().activeSelf()) return;
            m_tooltip->object().SetActive(true);
            if (m_tooltip->tooltip()) (*shown)->preview()->InitTooltip(*m_tooltip->tooltip());
            // Placed beside the info button, or beside the whole pill when it has none, with a
            // shift of 20 along x.
            m_tooltip->Init(
                m_infoButton ? m_infoButton->GetComponent<RectTransform>().get() : GetComponent<RectTransform>().get(),
                {20.f, 0.f});
            m_tooltip->Show();
            if (track) GVTrackingManager::Instance()->Notify_InfoPopup("PF_ShopTooltip", "offer_shop");
            return;
        }
        case InfoButtonMode::POPUP: {
            const Ptr<PopupController> popup = PopupShopOfferPack::LoadPopupForOfferPack(m_pack);
            if (!popup) return;
            popup->Open();
            if (track) GVTrackingManager::Instance()->Notify_InfoPopup(popup->object().name(), "offer_shop");
            return;
        }
        case InfoButtonMode::NONE: return;
    }
}

// One item

void ShopMonoRewardPill::setOfferItemSlot(OfferItemSlot* slot) {
    m_offerItemSlot = slot;
    // Shows the current pack again so that the new slot gets its item. Without a pack this hides
    // the pill until one is set.
    InitFromOfferPack(m_pack);
}

void ShopMonoRewardPill::InitFromOfferPack(const Shared<OfferPack>& pack) {
    ShopBasePill::InitFromOfferPack(pack);
    if (!m_offerItemSlot) return;
    // Emptied at once, since the new item arrives only in a later frame and the old one would be
    // seen under the new name and price until then.
    m_offerItemSlot->InitFromItem(nullptr);
    if (m_pack && m_itemIndex < static_cast<int>(m_pack->items().size()) && m_pack->items()[m_itemIndex])
        SetItemPending(m_offerItemSlot.get(), m_pack->items()[m_itemIndex]);
}

// Several items

void ShopMultiRewardPill::InitFromOfferPack(const Shared<OfferPack>& pack) {
    ShopBasePill::InitFromOfferPack(pack);
    m_currentLayout = nullptr;
    // An inactive pack counts as having no items, which matches no layout, so all of them are
    // switched off below.
    const size_t count = m_pack && m_pack->isActive() ? m_pack->items().size() : 0;
    for (size_t i = 0; i < m_layouts.size(); ++i) {
        OffersLayout& layout = m_layouts[i];
        for (const Ref<OfferItemSlot>& slot : layout.itemSlots) {
            if (slot) slot->InitFromItem(nullptr);
        }
        // Layout i is made for i + 1 items: a pack of three uses m_layouts[2] and leaves the
        // others hidden. A pack with more items than there are layouts, or whose layout has no
        // container, shows none.
        const bool current = count == i + 1 && layout.container;
        if (current) {
            // Points into m_layouts, so that vector must not be resized while the layout is in
            // use.
            m_currentLayout = &layout;
            for (size_t j = 0; j < count && j < layout.itemSlots.size(); ++j) {
                if (layout.itemSlots[j]) SetItemPending(layout.itemSlots[j].get(), m_pack->items()[j]);
            }
        }
        if (layout.container) layout.container->SetActive(current);
    }
    if (count > 0) UsersManager::currentUser()->progressionPacksDiscovered = true;
}

// Currency

void ShopCurrencyPill::InitFromDef(const Definition& def) {
    // The pill keeps the pack it makes from a def in m_ownPack, apart from m_pack, which can be
    // replaced by any later call.
    m_ownPack = def ? OfferPack::CreateFromDefinition(def) : nullptr;
    InitFromOfferPack(m_ownPack);
}

void ShopCurrencyPill::InitFromOfferPack(const Shared<OfferPack>& pack) {
    ShopMonoRewardPill::InitFromOfferPack(pack);
    object().SetActive(m_def != nullptr);
    if (!m_def) return;
    m_type = UserProfile::SkuToCurrency(m_def->Get("type"));
    if (m_bonusAmountText) {
        const float bonus = m_def->GetAsFloat("bonusAmount", 1.f);
        m_bonusAmountText->object().SetActive(bonus > 0.f);
        if (bonus > 0.f)
            m_bonusAmountText->Localize("TID_SHOP_BONUS_AMOUNT", {StringUtils::MultiplierToPercentage(bonus)});
    }
}

std::string ShopCurrencyPill::GetIAPSku() const {
    // A currency pack is its own store product, so the def's sku serves here and no separate field
    // is read.
    return m_def && m_currency == Currency::REAL ? m_def->sku() : "";
}

EEconomyGroup ShopCurrencyPill::GetTrackingId() const {
    if (m_type == Currency::KEYS) return EEconomyGroup::SHOP_KEYS_PACK;
    return m_type == Currency::HARD ? EEconomyGroup::SHOP_PC_PACK : EEconomyGroup::SHOP_COINS_PACK;
}

void ShopCurrencyPill::ApplyShopPack() {
    // Reset first, so that an early return leaves zero and not the amount of the purchase before.
    m_amountApplied = 0;
    if (!m_pack || m_pack->items().empty() || !m_pack->items().front()->reward()) return;
    // Granted through the table by sku, not by the pack's own Apply, and without the pending
    // reward screen: the amount that came back is shown over the shop instead. The happy hour is
    // considered for gems only.
    const ShopGrants::Granted granted =
        ShopGrants::Grant(m_def->sku(), {.group = EEconomyGroup::SHOP_EXCHANGE, .happyHour = m_type == Currency::HARD});
    m_amountApplied = m_type == Currency::HARD ? granted.gems : granted.coins;
    if (m_type != Currency::HARD) return;
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    // True only for a purchase made on the shop screen itself. A running game, another menu screen
    // or either of the two popups makes it false, so listeners can tell where the gems were
    // bought.
    const bool inShop = !InstanceManager::gameSceneController() && menu && menu->currentScreen() == MenuScreen::SHOP &&
                        !PopupManager::GetOpenPopup("UI/Popups/Economy/PF_PopupShop") &&
                        !PopupManager::GetOpenPopup("UI/Popups/Economy/PF_PopupMissingPC");
    Messenger::Broadcast<MessengerEvents::HC_PACK_ACQUIRED>(inShop, m_def->sku());
}

void ShopCurrencyPill::ShowPurchaseSuccessFeedback() {
    if (!m_def) return;
    const Ptr<UINotificationShop> notification = UINotificationShop::CreateAndLaunch(
        UserProfile::SkuToCurrency(m_def->Get("type")), m_amountApplied, {0.f, -150.f, 0.f}, CanvasRect());
    RectTransform* canvas = CanvasRect();
    // The notice is already up by now; only the trail and its sound are left out when there is no
    // counter to fly to or no canvas to draw on.
    if (!currencyHudCounter || !canvas) return;
    // Starts at the item's slot when there is one, otherwise at the middle of the pill's own
    // transform.
    const Vec3 from = m_offerItemSlot ? m_offerItemSlot->transform().position() : transform().position();
    m_currencyFX = ParticlesTrailFX::LoadAndLaunch(ParticlesTrailFX::GetDefaultTemplatePathForCurrency(m_type),
                                                   &canvas->transform(), from + Vec3{0.f, 0.f, 0.5f},
                                                   currencyHudCounter->position() - Vec3{0.f, 0.f, 0.5f})
                       .get();
    if (m_currencyFX) m_currencyFX->setTotalDuration(0.5f);
    // The trail flows behind the plate that tells what the pack gave, whose icon and amount it would cover.
    if (notification) notification->object().setSiblingIndex(std::numeric_limits<int>::max());
    if (!m_trailSoundFx.empty()) AudioController::Play(m_trailSoundFx);
}

// Gems

void ShopHCPill::OnCreate() {
    // Listens from creation to destruction, not from enable to disable, so a pill that is out of
    // view follows the happy hour as well.
    Messenger::AddListener<MessengerEvents::HAPPY_HOUR_CHANGED>({this, &ShopHCPill::RefreshHappyHour});
}

void ShopHCPill::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::HAPPY_HOUR_CHANGED>({this, &ShopHCPill::RefreshHappyHour});
    // The base also drops the store and flow subscriptions, so this call must stay.
    ShopCurrencyPill::OnDestroy();
}

void ShopHCPill::OnEnable() {
    ShopCurrencyPill::OnEnable();
    RefreshHappyHour();
}

void ShopHCPill::InitFromOfferPack(const Shared<OfferPack>& pack) {
    ShopCurrencyPill::InitFromOfferPack(pack);
    // Needed after each new pack, because the base has just set the discount badge and the bonus
    // text from the pack alone.
    if (m_def) RefreshHappyHour();
}

void ShopHCPill::RefreshHappyHour() {
    const Ptr<HappyHourManager> happyHour = HappyHourManager::instance();
    // A happy hour can cover some packs and not others, so both the hour and this pack are asked.
    m_happyHourActive = m_def && happyHour->IsActive() && happyHour->IsPackAffected(m_def);
    if (m_happyHourButtonFx) m_happyHourButtonFx->SetActive(m_happyHourActive);
    // Only a slot made for gems can show a raised amount; with any other slot the cast gives null
    // and the step is skipped.
    if (auto* slot = dynamic_cast<OfferItemSlotHC*>(m_offerItemSlot.get())) {
        slot->setApplyHappyHour(m_happyHourActive);
        slot->Refresh();
    }
    if (m_bonusAmountText && m_happyHourActive) m_bonusAmountText->object().SetActive(false);
    // A pack with no discount of its own wears the happy hour's share in the discount's badge, so that the amount
    // before it, above the gems, and the raised one below read as a bonus.
    if (m_discount > 0.f || !m_discountObj) return;
    m_discountObj->SetActive(m_happyHourActive);
    if (m_discountText && m_happyHourActive)
        m_discountText->Set(
            StringUtils::MultiplierToPercentageIncrease(1.0 + happyHour->happyHour().extraGemsFactor(), true));
}

void ShopHCPill::ApplyShopPack() {
    ShopCurrencyPill::ApplyShopPack();
}

// Rotational

void ShopRotationalOfferPill::InitFromOfferPack(const Shared<OfferPack>& pack) {
    ShopMonoRewardPill::InitFromOfferPack(pack);
    RefreshTimer();
}

// Remove ads

void ShopRemoveAdsPill::InitFromOfferPack(const Shared<OfferPack>& pack) {
    // No timer, banner, info mode, items or loading icon: the popup tells the rest.
    if (ShowPackAndName(pack)) RefreshPrice();
}

EEconomyGroup ShopRemoveAdsPill::GetTrackingId() const {
    return EEconomyGroup::SHOP_REMOVE_ADS_PACK;
}

// Ignores the info mode, which this kind never works out in InitFromOfferPack, and always opens
// its own popup.
void ShopRemoveAdsPill::OpenInfoPopup(bool track) {
    if (!m_pack) return;
    const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupRemoveAdsOffer::PATH);
    if (!popup) return;
    if (const Ptr<PopupRemoveAdsOffer> offer = popup->GetComponent<PopupRemoveAdsOffer>()) offer->Init();
    popup->Open();
    if (track) GVTrackingManager::Instance()->Notify_InfoPopup("PF_PopupRemoveAdsOffer", "offer_shop");
}

// Promoted

void PromotedIAPShopPill::InitFromSku(const std::string& sku) {
    // Offers are searched first by their store product, then the shop packs by sku. If neither
    // knows the sku, m_def stays null and OnBuyButton does nothing.
    m_offerPack = OffersManager::GetOfferPackByIAP(sku);
    // Cleared so that GetIAPSku cannot return the pack of an earlier call when this sku leads to
    // an offer or to nothing.
    m_shopPackSku.clear();
    m_currency = Currency::REAL;
    if (m_offerPack) {
        m_def = m_offerPack->def();
    } else {
        m_def = DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::SHOP_PACKS, sku);
        if (m_def) m_shopPackSku = sku;
    }
}

std::string PromotedIAPShopPill::GetIAPSku() const {
    if (m_offerPack) return m_offerPack->def()->Get("iapSku");
    return m_shopPackSku;
}

EEconomyGroup PromotedIAPShopPill::GetTrackingId() const {
    return EEconomyGroup::SHOP_PROMOTED_IAP;
}

void PromotedIAPShopPill::ApplyShopPack() {
    ShopGrants::Grant(GetIAPSku(), {.group = GetTrackingId()});
    // A promoted purchase does not ask for the shop afterwards, wherever the player was.
    OpenPendingRewards(false);
}

// Free for an ad

void ShopFreePill::OnCreate() {
    if (m_watchAdText) m_watchAdText->Localize("TID_FREE_DAILY_REWARD_BUTTON");
}

ShopBasePill::InfoButtonMode ShopFreePill::GetInfoButtonMode() const {
    // Only the first item counts, as this pill shows one: an egg gets the tooltip, anything else
    // has no info button.
    return m_pack && !m_pack->items().empty() && m_pack->items().front()->type() == "egg" ? InfoButtonMode::TOOLTIP
                                                                                          : InfoButtonMode::NONE;
}

EEconomyGroup ShopFreePill::GetTrackingId() const {
    return EEconomyGroup::DAILY_BONUS_RANDOM;
}

void ShopFreePill::InitFromOfferPack(const Shared<OfferPack>& pack) {
    // Copied out of the pack now, so that OnAdFinished can still report the type and amount
    // without looking at the pack again.
    if (pack && !pack->items().empty() && pack->items().front()->reward()) {
        m_itemType = pack->items().front()->type();
        m_itemAmount = pack->items().front()->reward()->amount();
    }
    ShopMonoRewardPill::InitFromOfferPack(pack);
    // The pill may be in the same cooldown state as before, and the refresh would then leave the
    // buttons as the base has just set them; this makes it apply them all once.
    m_forceCooldownUpdate = true;
    RefreshTimer();
}

void ShopFreePill::RefreshTimer() {
    ShopBasePill::RefreshTimer();
    const double cooldown = OffersManager::freeOfferRemainingCooldown().totalSeconds();
    const bool onCooldown = cooldown > 0.0;
    // Buttons and roots are touched only when the state turns, or when forced, while the countdown
    // text further down is written on each refresh.
    if (onCooldown != m_isOnCooldown || std::exchange(m_forceCooldownUpdate, false)) {
        m_isOnCooldown = onCooldown;
        for (Button* button : {m_watchAdButton.get(), m_freeButton.get(), m_pillHitButton.get()}) {
            if (button) button->setInteractable(!onCooldown);
        }
        if (m_cooldownRoot) m_cooldownRoot->SetActive(onCooldown);
        if (m_activeRoot) m_activeRoot->SetActive(!onCooldown);
        if (!onCooldown) {
            // The countdown is written into these same labels, so the normal caption has to be put
            // back when the cooldown ends.
            if (m_watchAdText) m_watchAdText->Localize("TID_FREE_DAILY_REWARD_BUTTON");
            if (m_freeText) m_freeText->Localize("TID_FREE_DAILY_REWARD_BUTTON");
        }
        if (m_infoButton) m_infoButton->SetActive(!onCooldown && m_infoButtonMode != InfoButtonMode::NONE);
    }
    if (onCooldown) {
        const std::string left =
            TimeUtils::FormatTime(cooldown, TimeUtils::EFormat::DIGITS, 3, TimeUtils::EPrecision::YEARS, false);
        if (m_watchAdText) m_watchAdText->Set(left);
        if (m_freeText) m_freeText->Set(left);
    }
    // Looked up on each refresh, since removing ads can be bought while this pill is on screen.
    // One of the two buttons is then swapped for the other.
    const bool noAds = RemoveAdsActive();
    if (m_freeButton) m_freeButton->object().SetActive(noAds);
    if (m_watchAdButton) m_watchAdButton->object().SetActive(!noAds);
}

void ShopFreePill::OnPurchaseStarted() {
    ShopBasePill::OnPurchaseStarted();
    // Tested before the connection, so a player without ads gets the reward at once, even offline.
    if (RemoveAdsActive()) return OnAdFinished(true);
    if (!IsOnline()) {
        ShowFeedback("TID_AD_ERROR", {0.5f, 0.33f});
        return EndPurchase(false);
    }
    // The callback holds a Ref and not the bare pointer, because the pill can be destroyed while
    // the ad plays; it then does nothing.
    PopupAdBlocker::LaunchAd(true, EAdPurpose::DAILY_BONUS_RANDOM, [self = Ref<ShopFreePill>(this)](bool watched) {
        if (self) self->OnAdFinished(watched);
    });
}

void ShopFreePill::OnAdFinished(bool success) {
    if (success) {
        // The label for tracking: "sc" is reported as Coins, "pc" as Gems, and any other type
        // under its own name.
        const std::string label = m_itemType == "sc" ? "Coins" : m_itemType == "pc" ? "Gems" : m_itemType;
        GVTrackingManager::Instance()->NotifyDailyFreeCollectReward(label, static_cast<int>(m_itemAmount),
                                                                    "DailyBonusRandom", "DailyBonusRandom");
    }
    EndPurchase(success);
}

// Daily free

bool ShopDailyFreePill::SameClaimDay(int64_t a, int64_t b) {
    // Going back five hours makes a claim day run from 05:00 to 05:00. A claim at 04:59 on the 2nd
    // becomes 23:59 on the 1st and belongs to that day; one at 05:00 becomes 00:00 and starts the
    // new one.
    const auto day = [](int64_t seconds) { return CNConnectionManager::GetDT(seconds).AddHours(-5).date(); };
    return day(a) == day(b);
}

void ShopDailyFreePill::OnCreate() {
    const std::string last = Preferences::GetString(LAST_CLAIM_KEY);
    const std::optional<int64_t> lastClaim = Numbers::ParseLong(last);
    // A missing or unreadable time counts as a new day. Both allowances are refilled together,
    // which is harmless to repeat: until a claim stores today's time, the counts are still full.
    if (!lastClaim || !SameClaimDay(*lastClaim, ChinaClock::Now())) {
        Preferences::SetInt(PC_REMAINING_KEY, TOTAL_CLAIM_TIMES);
        Preferences::SetInt(SC_REMAINING_KEY, TOTAL_CLAIM_TIMES);
    }
}

EEconomyGroup ShopDailyFreePill::GetTrackingId() const {
    return isPC ? EEconomyGroup::DAILY_BONUS_GEMS : EEconomyGroup::DAILY_BONUS_COINS;
}

void ShopDailyFreePill::InitFromOfferPack(const Shared<OfferPack>& pack) {
    ShopMonoRewardPill::InitFromOfferPack(pack);
    if (!m_pack || m_pack->items().empty()) return;
    const Shared<OfferPackItem>& first = m_pack->items().front();
    isPC = first->type() == "pc";
    // Gems and coins are counted apart. OnCreate writes these values when a new day starts, and a
    // key that was never written reads as zero, which allows no claim.
    m_remainingClaimTimes = Preferences::GetInt(isPC ? PC_REMAINING_KEY : SC_REMAINING_KEY, 0);
    // The range that the gift is drawn from, so that the card promises what an ad can give.
    if (m_amountText) m_amountText->setText(OfferPackItem::DrawnAmountRange(m_pack->def(), 1));
    m_amount = first->reward() ? first->reward()->amount() : 0;
    m_forceCooldownUpdate = true;
    RefreshTimer();
}

void ShopDailyFreePill::RefreshTimer() {
    ShopBasePill::RefreshTimer();
    const bool exhausted = m_remainingClaimTimes < 1;
    const std::vector<std::string> claims{std::to_string(m_remainingClaimTimes), std::to_string(TOTAL_CLAIM_TIMES)};
    // Compares only whether any claim is left, not the count, so going from 2 to 1 leaves the
    // buttons alone.
    if (exhausted != m_exhausted || std::exchange(m_forceCooldownUpdate, false)) {
        m_exhausted = exhausted;
        for (Button* button : {m_watchAdButton.get(), m_freeButton.get()}) {
            if (button) button->setInteractable(!exhausted);
        }
        if (!exhausted && m_freeText) m_freeText->Localize("TID_FREE_DAILY_REWARD_BUTTON");
        if (m_activeRoot) m_activeRoot->SetActive(true);
        if (m_infoButton) m_infoButton->SetActive(!exhausted && m_infoButtonMode != InfoButtonMode::NONE);
    }
    // Outside the block above, because the count shown changes with each claim while the exhausted
    // state may not.
    if (m_watchAdText) m_watchAdText->Localize("TID_CN_DAILY_ADS_BTN", claims);
    const bool noAds = RemoveAdsActive();
    if (m_freeButton) m_freeButton->object().SetActive(noAds);
    if (m_watchAdButton) m_watchAdButton->object().SetActive(!noAds);
}

void ShopDailyFreePill::OnPurchaseStarted() {
    ShopBasePill::OnPurchaseStarted();
    // A claim past the day's allowance is refused like any other purchase that cannot be made.
    if (m_remainingClaimTimes < 1) return EndPurchase(false);
    if (RemoveAdsActive()) return OnAdFinished(true);
    if (!IsOnline()) {
        ShowFeedback("TID_AD_ERROR", {0.5f, 0.33f});
        return EndPurchase(false);
    }
    PopupAdBlocker::LaunchAd(true, isPC ? EAdPurpose::DAILY_BONUS_GEMS : EAdPurpose::DAILY_BONUS_COINS,
                             [self = Ref<ShopDailyFreePill>(this)](bool watched) {
                                 if (self) self->OnAdFinished(watched);
                             });
}

void ShopDailyFreePill::OnAdFinished(bool success) {
    if (success) {
        --m_remainingClaimTimes;
        // The count is stored before the pack is given, so a pill that is shown again during the
        // steps below already reads the reduced allowance.
        Preferences::SetInt(isPC ? PC_REMAINING_KEY : SC_REMAINING_KEY, m_remainingClaimTimes);
        // One time serves both currencies: a gems claim also marks the day for coins, and neither
        // count is refilled until the next claim day.
        Preferences::SetString(LAST_CLAIM_KEY, std::to_string(ChinaClock::Now()));
        GVTrackingManager::Instance()->NotifyDailyFreeCollectReward(isPC ? "Gems" : "Coins", static_cast<int>(m_amount),
                                                                    isPC ? "DailyBonusGems" : "DailyBonusCoins",
                                                                    isPC ? "DailyBonusGems" : "DailyBonusCoins");
    }
    // The pack is given before the offers are rebuilt, which would otherwise take it from under the pill.
    const Ref<ShopDailyFreePill> self(this);
    EndPurchase(success);
    OffersManager::InitFromDefinitions();
    // The rebuild may have destroyed this pill, so its fields are touched again only if the Ref
    // still holds.
    if (self) {
        m_forceCooldownUpdate = true;
        RefreshTimer();
    }
}

}  // namespace game
