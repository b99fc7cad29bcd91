/*
 * Carries a shop pill's purchase from the button to its result, and fills, refreshes and grants
 * the currency packs. OnBuyButton sends gem prices to a ResourcesFlow and real money to the store,
 * whose answer arrives as a Messenger event. Both routes finish in EndPurchase, which has the
 * subclass apply the pack and then tells the listeners. m_transactionInProgress blocks a second
 * purchase in between. The currency pill also polls each frame for its icon, the store's prices
 * and the happy hour. A free pack's ad reward is granted directly, without EndPurchase.
 */
#include "game/menus/shop/PopupShopPills.h"

#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/analytics/ads/PopupAdBlocker.h"
#include "game/china/platform/channel/PurchaseRoad.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/events/ShopEvents.h"
#include "game/core/text/StringUtils.h"
#include "game/devtools/ControlPanel.h"
#include "game/live/perks/HappyHourManager.h"
#include "game/menus/currency/CurrencyCounters.h"
#include "game/menus/shop/OfferPopups.h"
#include "game/menus/shop/ShopController.h"
#include "game/platform/native/DeviceUtilsManager.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/shop/ResourcesFlow.h"
#include "game/shop/offers/OfferPack.h"
#include "game/shop/store/GameStoreManager.h"
#include "game/ui/UIConstants.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/text/Localizer.h"
#include "game/ui/text/UIFeedbackText.h"

namespace game {

DESCRIBE(IPopupShopPill, OnBuyButton)
DESCRIBE(PopupShopCurrencyPill, m_iconContainer, m_amountText, m_bonusAmountText, m_priceButtons,
         m_loadingPricePlaceholder, m_bestValueObj, m_bestValueText, m_purpleBground, m_amountBeforeOffer,
         m_discountBadge, m_discountBadgeText)

namespace {

std::string Localized(std::string_view tid, const std::vector<std::string>& parameters = {}) {
    return LocalizationManager::SharedInstance()->Localize(tid, parameters);
}

// Without a device manager the player counts as online, so the purchase is not held back.
bool IsOnline() {
    const Ptr<DeviceUtilsManager> device = DeviceUtilsManager::SharedInstance();
    return !device || device->isOnline();
}

// Follows a grant, so that new currency doesn't have to wait for some later save.
void SaveNow() {
    PersistenceFacade::instance()->Save_Request(true);
}

std::string WithIcon(int64_t amount, Currency currency) {
    return UIConstants::GetIconString(amount, UIConstants::GetCurrencyIcon(currency), UIConstants::IconAlignment::LEFT);
}

}  // namespace

// The purchase

std::string IPopupShopPill::GetLocalizedIAPPrice(float referencePrice) {
    // Built from the pack's own reference price and the localized word for yuan; the store is not
    // asked for a price.
    return StringUtils::FormatNumber(referencePrice, 2, 0, true, false) + Localized("TID_YUAN");
}

void IPopupShopPill::Log(std::string_view message) {
    ControlPanel::Log("[ShopPill]" + std::string(message), ELogChannel::Store);
}

// Undoes what an unfinished purchase leaves behind: the store listeners, the flow's handler and
// the loading popup, which would otherwise stay up with nobody to close it.
void IPopupShopPill::OnDestroy() {
    TrackIAPEvents(false);
    if (m_flow) m_flow->OnFinished.Remove({this, &IPopupShopPill::OnResourcesFlowFinished});
    if (m_loadingPopupController) PopupManager::CloseLoadingPopup();
}

// Null when the pill is not under a canvas.
RectTransform* IPopupShopPill::CanvasRect() const {
    const Ptr<Canvas> canvas = GetComponentInParents<Canvas>();
    return canvas ? &canvas->rectTransform() : nullptr;
}

void IPopupShopPill::ShowFeedback(std::string_view text, float duration) {
    const Ptr<UIFeedbackText> feedback =
        UIFeedbackText::CreateAndLaunch(text, {0.5f, 0.5f}, CanvasRect(), "UIFeedbackText");
    // A duration of 0, the default, leaves the text the duration it was created with.
    if (feedback && duration > 0.f) feedback->setDuration(duration);
}

void IPopupShopPill::OnBuyButton() {
    if (!m_def || m_transactionInProgress) return;
    // Set before anything below can end the purchase. EndPurchase may run within this very call,
    // as when offline, and a flag set after it would lock the pill.
    m_transactionInProgress = true;
    GVTrackingManager::Instance()->Notify_StoreItemView(m_def->sku());
    OnPurchaseStarted();

    switch (m_currency) {
        case Currency::HARD:
            m_flow = ResourcesFlow::Create(std::string(objectClass().name()));
            m_flow->setConfirmationPopupBehaviour(ConfirmationPopupBehaviour::FORCE);
            // The handler goes on before Begin, or a flow that finishes within that call would go
            // unheard.
            m_flow->OnFinished.Add({this, &IPopupShopPill::OnResourcesFlowFinished});
            // The cast drops any fraction of the price: 99.5 is passed on as 99.
            m_flow->Begin(static_cast<int64_t>(m_price), Currency::HARD, GetTrackingId(), m_def, true);
            return;
        case Currency::REAL:
            // Checked before the loading popup opens, so that an offline press shows just the
            // message.
            if (!IsOnline()) {
                EndPurchase(false);
                return ShowFeedback(Localized("TID_GEN_NO_CONNECTION"));
            }
            m_loadingPopupController = PopupManager::PopupLoading_Open().get();
            return RequestIAP();
        // Only gems and real money can pay here; another currency ends as a purchase error.
        default: return EndPurchase(false);
    }
}

void IPopupShopPill::RequestIAP() {
    const Ptr<GameStoreManager> store = GameStoreManager::SharedInstance();
    if (!store->CanMakePayment()) {
        // Closes the loading popup that OnBuyButton opened, before the message is shown.
        EndPurchase(false);
        return ShowFeedback(Localized("TID_CHECK_PAYMENT_METHOD", {Localized("TID_PAYMENT_METHOD_GOOGLE")}), 4.f);
    }
    // Listening starts before Buy, so that an answer given during the call is not missed.
    TrackIAPEvents(true);
    Log("Buying " + GetIAPSku());
    store->Buy(GetIAPSku());
}

// The flag keeps adding and removing in balance: a call that asks for the present state does
// nothing. That lets OnDestroy and the result handlers all turn the listeners off without checking
// first.
void IPopupShopPill::TrackIAPEvents(bool on) {
    if (m_awaitingPurchaseConfirmation == on) return;
    m_awaitingPurchaseConfirmation = on;
    using enum MessengerEvents;
    if (on) {
        Messenger::AddListener<PURCHASE_SUCCESSFUL>({this, &IPopupShopPill::OnIAPSuccess});
        Messenger::AddListener<PURCHASE_FAILED>({this, &IPopupShopPill::OnIAPFailed});
        Messenger::AddListener<PURCHASE_CANCELLED>({this, &IPopupShopPill::OnIAPFailed});
        Messenger::AddListener<PURCHASE_ERROR>({this, &IPopupShopPill::OnIAPFailed});
    } else {
        Messenger::RemoveListener<PURCHASE_SUCCESSFUL>({this, &IPopupShopPill::OnIAPSuccess});
        Messenger::RemoveListener<PURCHASE_FAILED>({this, &IPopupShopPill::OnIAPFailed});
        Messenger::RemoveListener<PURCHASE_CANCELLED>({this, &IPopupShopPill::OnIAPFailed});
        Messenger::RemoveListener<PURCHASE_ERROR>({this, &IPopupShopPill::OnIAPFailed});
    }
}

void IPopupShopPill::OnIAPSuccess(const std::string& sku, const std::string&, const Json&) {
    // The event is broadcast to all listeners, so a pill has to pick out the answer to its own
    // sku.
    if (sku != GetIAPSku()) return;
    // Off before the purchase ends, so that a repeated message for this sku can't apply the pack
    // again.
    TrackIAPEvents(false);
    // Only the receiver that claims the order grants it, so that no order is given twice.
    EndPurchase(PurchaseRoad::ClaimDelivery());
}

// Serves failed, cancelled and error events alike; the pill makes no difference between them.
void IPopupShopPill::OnIAPFailed(const std::string& sku) {
    if (sku != GetIAPSku()) return;
    TrackIAPEvents(false);
    EndPurchase(false);
}

void IPopupShopPill::OnResourcesFlowFinished(ResourcesFlow& flow) {
    // A flow for another item is ignored, and the handler stays on.
    if (!flow.itemDef() || !m_def || flow.itemDef()->sku() != m_def->sku()) return;
    flow.OnFinished.Remove({this, &IPopupShopPill::OnResourcesFlowFinished});
    // Read before m_flow is cleared, because that may release the last reference to the flow.
    // `flow` must not be used after that.
    const bool success = flow.successful();
    m_flow = nullptr;
    EndPurchase(success);
}

void IPopupShopPill::FinalizeIAP() {
    if (m_loadingPopupController) PopupManager::CloseLoadingPopup();
    // CloseLoadingPopup takes no argument, so a reference kept here could make OnDestroy close a
    // loading popup that someone else opened later.
    m_loadingPopupController = nullptr;
}

// The order matters. The pack is applied first because the feedback shows the amount that applying
// it has recorded, and listeners hear of success only when the currency is granted. The loading
// popup closes after the listeners have run, and OnPurchaseFinished comes last, for success and
// failure alike.
void IPopupShopPill::EndPurchase(bool success) {
    m_transactionInProgress = false;
    if (success) {
        ApplyShopPack();
        ShowPurchaseSuccessFeedback();
        OnPurchaseSuccess.Invoke(*this);
    } else {
        OnPurchaseError.Invoke(*this);
    }
    if (m_currency == Currency::REAL) FinalizeIAP();
    OnPurchaseFinished(success);
}

// A currency pack

void PopupShopCurrencyPill::InitFromDef(const Definition& def) {
    // Can be called again on a pill in use: Refresh does so to bring back the normal look when a
    // happy hour ends.
    m_def = def;
    object().SetActive(def != nullptr);
    if (!def) return;
    m_type = UserProfile::SkuToCurrency(def->Get("type"));

    if (m_iconContainer) {
        // Walks a copy of the list, since destroying a child may change the original.
        for (SceneObject* child : std::vector(m_iconContainer->object().children())) child->Destroy();
        // Drops a load still under way for the previous pack, whose icon would otherwise land in
        // this one.
        m_iconLoadTask = nullptr;
        if (const std::string icon = def->Get("icon"); !icon.empty())
            m_iconLoadTask = Resources::LoadAsync<SceneObject>(UIConstants::SHOP_ICONS_PATH() + icon);
    }
    const int64_t amount = def->GetAsLong("amount", 0);
    if (m_amountText) m_amountText->setText(WithIcon(amount, m_type));
    if (m_bonusAmountText) {
        // A row without bonusAmount reads as 1 and so shows the text; 0 hides it.
        const float bonus = def->GetAsFloat("bonusAmount", 1.f);
        m_bonusAmountText->object().SetActive(bonus > 0.f);
        m_bonusAmountText->Localize("TID_SHOP_BONUS_AMOUNT", {StringUtils::MultiplierToPercentage(bonus)});
    }
    if (m_bestValueObj) {
        const bool best = def->GetAsBool("bestValue");
        const bool popular = def->GetAsBool("mostPopular");
        m_bestValueObj->SetActive(best || popular);
        // A pack marked as both gets the best value text.
        if (m_bestValueText && (best || popular))
            m_bestValueText->Localize(best ? "TID_SHOP_BEST_VALUE" : "TID_SHOP_MOST_POPULAR");
    }
    // Clears the happy hour's look. Refresh puts it back on the next frame if one is running.
    if (m_purpleBground) m_purpleBground->SetActive(false);
    if (m_discountBadge) m_discountBadge->SetActive(false);
    if (m_amountBeforeOffer) m_amountBeforeOffer->object().SetActive(false);

    m_price = def->GetAsFloat("refPrice", 1.f);
    // The rows write real money as "real", as the offers read it.
    m_currency = OfferPack::StringToCurrency(def->Get("currency"));
    // Reads m_price and m_currency, so both must be set by now.
    RefreshPrice();
}

void PopupShopCurrencyPill::RefreshPrice() {
    if (m_currency != Currency::REAL) {
        if (m_priceButtons) m_priceButtons->SetAmount(m_price, m_currency, 0.f);
        return;
    }
    // Until the store is ready, the placeholder stands in for the button, and m_waitingForPrice
    // makes OnFrame call this again.
    const bool ready = GameStoreManager::SharedInstance()->IsReady();
    if (m_priceButtons) {
        m_priceButtons->object().SetActive(ready);
        if (ready) m_priceButtons->SetAmount(GetLocalizedIAPPrice(m_price), m_currency);
    }
    if (m_loadingPricePlaceholder) m_loadingPricePlaceholder->SetActive(!ready);
    m_waitingForPrice = !ready;
}

void PopupShopCurrencyPill::OnStart() {
    // InitFromDef must have run before this; a pill that starts without a pack gets no ad button.
    if (!m_def) return;
    if (m_bonusAmountText)
        m_bonusAmountText->Localize("TID_SHOP_BONUS_AMOUNT",
                                    {StringUtils::FormatNumber(m_def->GetAsFloat("bonusAmount", 1.f), 0)});
    // Besides a price of 0, the button's object must be named "BuyButtons". Renaming it in the
    // prefab turns the ad button off.
    if (m_price != 0.f || !m_priceButtons || m_priceButtons->object().name() != "BuyButtons") return;

    // A free pack: an ad instead of a price.
    m_priceButtons->SetAmount(Localized("TID_GAME_REVIVE_WITH_ADS"), m_currency);
    SceneObject& buttons = m_priceButtons->object();
    if (!buttons.children().empty()) buttons.children().front()->SetActive(false);
    const Ptr<SceneObject> source = Resources::LoadTemplate(AD_BUTTON_PATH);
    if (!source) return Log("No ad button");
    const Ptr<SceneObject> adButton = source->Instantiate(&buttons);
    // Clears any scale, offset and size the template brought along, so that the button sits where
    // its new parent puts it.
    if (auto* rect = dynamic_cast<RectTransform*>(&adButton->transform())) {
        rect->setLocalScale(Vec3{1.f, 1.f, 1.f});
        rect->setLocalPosition(Vec3{});
        rect->setSizeDelta(Vec2{});
        rect->setAnchoredPosition(Vec2{});
    }
    if (const Ptr<CurrencyButton> button = adButton->GetComponentInChildren<CurrencyButton>();
        button && button->button())
        button->button()->onClick().Add({this, &PopupShopCurrencyPill::OnAdButton});
}

void PopupShopCurrencyPill::OnAdButton() {
    PopupAdBlocker::LaunchAd(true, EAdPurpose::STORE_FREE_GEMS, {this, &PopupShopCurrencyPill::OnAdFinished});
}

// An ad not completed gives nothing. The reward is the pack's plain amount in gems, without its
// bonus, and OnPurchaseSuccess is not invoked.
void PopupShopCurrencyPill::OnAdFinished(bool success) {
    if (!success || !m_def) return;
    UsersManager::currentUser()->EarnCurrency(Currency::HARD, m_def->GetAsLong("amount", 0), false,
                                              EEconomyGroup::REWARD_AD);
    SaveNow();
}

void PopupShopCurrencyPill::OnFrame() {
    // The icon is put in once, when its load is done; dropping the task keeps later frames from
    // adding another.
    if (m_iconLoadTask && m_iconLoadTask->done()) {
        if (const Ptr<SceneObject> icon = m_iconLoadTask->templateRoot(); icon && m_iconContainer)
            icon->Instantiate(&m_iconContainer->object());
        m_iconLoadTask = nullptr;
    }
    if (m_waitingForPrice && GameStoreManager::SharedInstance()->IsReady()) RefreshPrice();
    Refresh();
}

// Only gem packs change with the happy hour, so coins and keys leave at once.
void PopupShopCurrencyPill::Refresh() {
    if (m_type != Currency::HARD || !m_def) return;
    const HappyHour* happyHour = nullptr;
    if (const Ptr<HappyHourManager> manager = HappyHourManager::instance()) happyHour = &manager->happyHour();
    if (happyHour && happyHour->IsActive()) {
        // Remembers that the look was changed, so that it is restored just once when the happy
        // hour ends.
        m_happyHourActive = true;
        const float factor = happyHour->extraGemsFactor();
        if (m_amountBeforeOffer) {
            m_amountBeforeOffer->object().SetActive(true);
            m_amountBeforeOffer->setText(WithIcon(m_def->GetAsLong("amount", 0), m_type));
        }
        if (m_purpleBground) m_purpleBground->SetActive(true);
        // The pack's own bonus gives way to the badge with the happy hour's rate.
        if (m_bonusAmountText) m_bonusAmountText->object().SetActive(false);
        if (m_discountBadge) {
            m_discountBadge->SetActive(factor > 0.f);
            if (m_discountBadgeText && factor > 0.f)
                m_discountBadgeText->Localize("TID_SHOP_BONUS_AMOUNT", {StringUtils::MultiplierToPercentage(factor)});
        }
        // The amount with the extra included, cut to a whole number: 75 gems at a factor of 0.5
        // give 1.5 * 75 = 112.5, shown as 112.
        if (m_amountText)
            m_amountText->setText(
                WithIcon(static_cast<int64_t>((factor + 1.f) * m_def->GetAsFloat("amount", 1.f)), m_type));
    } else if (m_happyHourActive) {
        m_happyHourActive = false;
        // Filling the pill anew brings back the amount, the bonus and the hidden badge, and also
        // loads the icon again.
        InitFromDef(m_def);
    }
}

// Empty for a pack not sold for real money, which has no business with the store.
std::string PopupShopCurrencyPill::GetIAPSku() const {
    return m_def && m_currency == Currency::REAL ? m_def->sku() : "";
}

// Names the group under which a gem payment is booked. A type other than keys or gems counts as
// coins.
EEconomyGroup PopupShopCurrencyPill::GetTrackingId() const {
    if (m_type == Currency::KEYS) return EEconomyGroup::SHOP_KEYS_PACK;
    return m_type == Currency::HARD ? EEconomyGroup::SHOP_PC_PACK : EEconomyGroup::SHOP_COINS_PACK;
}

void PopupShopCurrencyPill::ApplyShopPack() {
    // The bonus is passed as a function and is read from the row only if ApplyShopPackWW calls it.
    ApplyShopPackWW({this, [this] { return m_def ? m_def->GetAsInt("bonusAmount", 0) : 0; }});
}

void PopupShopCurrencyPill::ApplyShopPackWW(const IntVoid& bonus) {
    // Reset first, so that a pack that can't be applied doesn't show the amount of an earlier
    // purchase.
    m_amountApplied = 0;
    const Ptr<UserProfile> user = UsersManager::currentUser();
    if (!m_def || !user) return;
    const int64_t amount = m_def->GetAsLong("amount", 0);
    switch (m_type) {
        case Currency::KEYS:
        // Coins and keys get the plain amount; `bonus` is not called for them.
        case Currency::SOFT:
            m_amountApplied = amount;
            user->EarnCurrency(m_type, amount, true, EEconomyGroup::SHOP_EXCHANGE);
            break;
        case Currency::HARD:
            // An amount of 100 with a bonus of 20 grants 120, and the feedback shows the same
            // figure.
            m_amountApplied = amount + bonus();
            user->EarnCurrency(Currency::HARD, m_amountApplied, true, EEconomyGroup::SHOP_EXCHANGE);
            // Sent after the gems are credited. The first argument says whether the shop popup is
            // open.
            Messenger::Broadcast<MessengerEvents::HC_PACK_ACQUIRED>(
                PopupManager::GetOpenPopup(PopupShop::PATH) != nullptr, m_def->sku());
            break;
        default: break;
    }
    SaveNow();
}

// Depends on ApplyShopPack having run, since it shows the amount stored there.
void PopupShopCurrencyPill::ShowPurchaseSuccessFeedback() {
    if (!m_def) return;
    UINotificationShop::CreateAndLaunch(UserProfile::SkuToCurrency(m_def->Get("type")), m_amountApplied,
                                        {0.f, -150.f, 0.f}, CanvasRect());
}

}  // namespace game
