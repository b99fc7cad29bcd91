/*
 * Runs the shop window with its tabs, and the smaller popups that sell one offer pack, sell ad
 * removal, start a promoted purchase or tease a portal. A popup is loaded, handed its data and
 * then opened; the pills inside it do the buying and report through purchase events, which the
 * popups answer by closing. The offers tab refills pooled pills from the active list of
 * OffersManager when that list changes or the tab is shown. The offer-pack and featured-offer
 * popups also check their pack once a second and close when it stops being active. Listeners added
 * in OnCreate or OnStart are removed in OnDestroy, and a new one needs the same pair.
 */
#include "game/menus/shop/OfferPopups.h"

#include "engine/base/Time.h"
#include "engine/device/Device.h"
#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/ScrollView.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/app/GameSettings.h"
#include "game/app/InstanceManager.h"
#include "game/china/platform/KPXTool.h"
#include "game/china/platform/channel/PaymentPopups.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/events/ShopEvents.h"
#include "game/core/objects/SceneObjectExt.h"
#include "game/core/time/RoutineRunner.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/china/PopupCNOffer.h"
#include "game/menus/shop/OfferItemSlot.h"
#include "game/menus/shop/ShopController.h"
#include "game/menus/shop/ShopPills.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/modifiers/ModifierEconomy.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/shop/offers/OfferPack.h"
#include "game/shop/offers/OfferPackItem.h"
#include "game/shop/offers/OfferPackKinds.h"
#include "game/shop/offers/OffersManager.h"
#include "game/shop/store/GameStoreManager.h"
#include "game/ui/UIConstants.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/scroll/ScrollRectExt.h"
#include "game/ui/text/ComposedText.h"
#include "game/ui/text/Localizer.h"
#include "game/ui/text/UIFeedbackText.h"
#include "game/ui/widgets/SelectableButton.h"

namespace game {

// The entries name members of each class, so renaming a member means changing its entry here as
// well.
DESCRIBE(PopupShop, m_shopController, m_closeAfterPurchase, OnOpenPreAnimation, OnOpenPostAnimation,
         OnClosePreAnimation, Refresh)
DESCRIBE(IPopupShopTab, m_scrollList, m_pillTemplate)
DESCRIBE(PopupShopCurrencyTab, m_type, OnTabShow)
DESCRIBE(PopupShopOffersTab, m_textOffersEmpty, m_offersCount, m_freeOfferPillTemplate, m_removeAdsPillTemplate,
         OnTabShow, OnTabHide)
DESCRIBE(PopupShopOfferPack, m_rootPill, OnShowPostAnimation, OnShopButton)
DESCRIBE(PopupShopOfferPackSkins, m_bigPreview, OnSelectItem)
DESCRIBE(PopupShopWelcomeBackOfferPack)
DESCRIBE(PopupShopWelcomeBackOfferPackSkins)
DESCRIBE(PopupFeaturedOffer, m_basicLayoutPill, m_featuredLayoutPill, m_singleItemLayoutPill, OnShowPostAnimation,
         OnShopButton)
DESCRIBE(PopupRemoveAdsOffer, m_singleItemLayoutPill, OnShowPostAnimation, OnShopButton)
DESCRIBE(PopupPromotedIAPs, m_pill, OnOpenPostAnimation)
DESCRIBE(PopupCouncilTeaser, OnClickDragonOffers)
DESCRIBE(OfferFeaturedIcon, OnTap)
DESCRIBE(DragonDiscountIcon, m_rootAnim, m_timerText, m_discountText, m_arrow, OnScrollToTargetDragon)

namespace {

// The offers queue their own popups.
[[maybe_unused]] const bool s_loaderGiven =
    (OfferPack::SetPopupLoader(&PopupShopOfferPack::LoadPopupForOfferPack), true);

// Searches upwards from the given component, so it works from the popup's root or from a child.
// Without a PopupController above, it does nothing.
void CloseAndDestroy(const Component& inside) {
    if (const Ptr<PopupController> popup = inside.GetComponentInParents<PopupController>()) popup->Close(true);
}

// The component's own flag is not enough: a tab can be enabled while a parent is hidden, and the
// periodic work should rest then.
bool ActiveAndEnabled(const Component& component) {
    return component.enabled() && component.object().activeInHierarchy();
}

/// Runs `refresh` at once and then once a second, counting real time.
template <class F>
void EverySecond(float& timer, F&& refresh) {
    // A timer at zero fires on the first frame. It is then set to 1 rather than increased by 1, so
    // lateness is not carried over: a frame of 3.5 s gives one refresh, not three, and the next
    // comes a full second later.
    timer -= Time::UnscaledDelta();
    if (timer > 0.f) return;
    timer = 1.f;
    refresh();
}

Ptr<PopupShop> OpenShop(std::string_view origin) {
    return PopupShop::Open(ShopMode::DEFAULT, origin);
}

}  // namespace

// The shop popup

Ptr<PopupShop> PopupShop::Open(ShopMode mode, std::string_view origin) {
    // Init comes between loading and opening because OnOpenPreAnimation passes on the origin that
    // Init stores. A popup without a PopupShop component still opens, but the caller gets null.
    const Ptr<PopupController> popup = PopupManager::LoadPopup(PATH);
    if (!popup) return nullptr;
    const Ptr<PopupShop> shop = popup->GetComponent<PopupShop>();
    if (shop) shop->Init(mode, origin);
    popup->Open();
    return shop;
}

// The origin is stored first, even if no controller is found. Without a controller nothing is
// registered with InstanceManager.
void PopupShop::Init(ShopMode mode, std::string_view origin) {
    m_openOrigin = origin;
    if (!m_shopController) m_shopController = GetComponentInChildren<ShopController>();
    if (!m_shopController) return;
    m_shopController->Init(mode, {this, &PopupShop::OnPurchaseSuccessful});
    m_shopController->Refresh();
    // Makes this shop the current one for code that asks InstanceManager. OnClosePreAnimation
    // takes it back.
    InstanceManager::setShopController(m_shopController);
}

void PopupShop::OnStart() {
    // The window, the popup's panel, stands clear of a notch.
    if (const Ptr<SceneObject> panel = object().Find("window"))
        KPXTool::matchNotchSafeZone(RectTransform::Of(*panel).get());
}

void PopupShop::OnOpenPreAnimation() {
    if (m_shopController) m_shopController->OnShopEnter(m_openOrigin);
    // The list of purchases covers one opening of the shop, so it starts empty each time.
    m_packsPurchased.clear();
}

void PopupShop::OnClosePreAnimation() {
    // Clears the shared pointer only if it still names this shop's controller. If another shop has
    // registered since, its entry must stay.
    if (InstanceManager::shopController() == m_shopController) InstanceManager::setShopController(nullptr);
}

// The purchase is recorded before the check on closing, so m_packsPurchased also fills up in a
// shop that stays open. Currency pills close the popup after CURRENCY_CLOSE_DELAY, other pills at
// once.
void PopupShop::OnPurchaseSuccessful(IShopPill& pill) {
    m_packsPurchased.push_back(pill.def());
    if (!m_closeAfterPurchase) return;
    const Ptr<PopupController> popup = GetComponent<PopupController>();
    if (!popup) return;
    if (dynamic_cast<ShopCurrencyPill*>(&pill)) {
        RoutineRunner::DelayedCall(
            [popup = Ref<PopupController>(popup)] {
                // The popup may have gone during the delay, so the reference is tested again when
                // the call runs.
                if (popup) popup->Close(true);
            },
            CURRENCY_CLOSE_DELAY, true);
    } else {
        popup->Close(false);
    }
}

void PopupShop::OnpurchaseError(IShopPill&) {
    if (const Ptr<PopupController> popup = GetComponent<PopupController>()) popup->Close(true);
}

// Tabs

Ptr<SceneObject> IPopupShopTab::content() const {
    // Without a scroll list the tab's own object serves as the parent of the pills. Clear then
    // destroys the children of the tab itself, so nothing lasting should be placed there.
    if (m_scrollList && m_scrollList->content()) return &m_scrollList->content()->object();
    return &object();
}

void IPopupShopTab::Clear() {
    // Works on the children of content(), not on m_pills, so objects that were never recorded as
    // pills are removed too. The list is emptied afterwards so that it keeps no entries for
    // destroyed pills.
    TransformExt::DestroyAllChildren(content().get(), false);
    m_pills.clear();
}

void PopupShopCurrencyTab::OnStart() {
    m_timer = 0.f;
}

void PopupShopCurrencyTab::OnFrame() {
    EverySecond(m_timer, [this] { PeriodicRefresh(); });
}

// Rebuilds the tab from nothing: the old pills go, then each enabled pack of this tab's type gets
// a fresh copy of the template. OnPillListChanged fires last, when listeners can read the full
// list.
void PopupShopCurrencyTab::Init() {
    Clear();
    std::vector<Definition> packs =
        DefinitionsManager::SharedInstance()->GetDefinitionsByVariable(DefinitionsCategory::SHOP_PACKS, "type", m_type);
    // Order is compared as a float, so a pack with 1.5 falls between 1 and 2. The sort is stable:
    // packs with equal order keep the sequence in which the definitions came.
    std::ranges::stable_sort(packs, {}, [](const Definition& def) { return def->GetAsFloat("order"); });
    for (const Definition& def : packs) {
        // The pack tied to advertisements is left out when ads are turned off, whatever its own
        // enabled flag says.
        if (def->sku() == "com.pellmark.gorvland.shop_pack_hc_advertisement" &&
            !FeatureSettingsManager::AreAdsEnabled())
            continue;
        if (!def->GetAsBool("enabled") || !m_pillTemplate) continue;
        const Ptr<SceneObject> copy = m_pillTemplate->Instantiate(content().get(), Keep::Local);
        // The template may be kept inactive in the scene, and a copy would inherit that.
        copy->SetActive(true);
        const Ptr<ShopCurrencyPill> pill = copy->GetComponent<ShopCurrencyPill>();
        if (!pill) {
            // A copy without the pill component would otherwise stay in the list as a dead entry
            // that m_pills knows nothing about.
            copy->Destroy();
            continue;
        }
        pill->InitFromDef(def);
        m_pills.emplace_back(pill.get());
    }
    if (m_scrollList) m_scrollList->setHorizontalNormalizedPosition(0.f);
    OnPillListChanged.Invoke(*this);
}

// Scrolls to the first gem pill with a running happy hour and stops there, so two such pills do
// not compete for the scroll position. With none, the list stays where it is.
void PopupShopCurrencyTab::OnTabShow() {
    for (const Ref<IShopPill>& pill : m_pills) {
        const auto* gems = dynamic_cast<const ShopHCPill*>(pill.get());
        if (!gems || !gems->happyHourActive() || !m_scrollList) continue;
        ScrollRectExt::DOGoToItem(*m_scrollList, pill->transform(), 1.f).Delay(0.5f).Ease(Ease::OutQuad);
        return;
    }
}

void PopupShopCurrencyTab::PeriodicRefresh() {
    if (!ActiveAndEnabled(*this)) return;
    for (const Ref<IShopPill>& pill : m_pills) {
        if (dynamic_cast<ShopCurrencyPill*>(pill.get())) pill->RefreshTimer();
    }
}

void PopupShopOffersTab::OnStart() {
    // Remembers that the listeners were added. An object can be destroyed before it ever starts,
    // and OnDestroy then has nothing to remove.
    m_started = true;
    m_timer = 0.f;
    Messenger::AddListener<MessengerEvents::OFFERS_RELOADED>({this, &PopupShopOffersTab::OnOffersReloaded});
    Messenger::AddListener<MessengerEvents::OFFERS_CHANGED>({this, &PopupShopOffersTab::OnOffersChanged});
}

void PopupShopOffersTab::OnDestroy() {
    if (!m_started) return;
    Messenger::RemoveListener<MessengerEvents::OFFERS_RELOADED>({this, &PopupShopOffersTab::OnOffersReloaded});
    Messenger::RemoveListener<MessengerEvents::OFFERS_CHANGED>({this, &PopupShopOffersTab::OnOffersChanged});
}

void PopupShopOffersTab::OnFrame() {
    EverySecond(m_timer, [this] { PeriodicRefresh(); });
}

void PopupShopOffersTab::OnOffersReloaded() {
    // A hidden tab skips the update without losing it, because OnTabShow refreshes the pills
    // again.
    if (ActiveAndEnabled(*this)) RefreshOfferPills();
}

void PopupShopOffersTab::OnOffersChanged(const std::vector<std::shared_ptr<OfferPack>>&) {
    if (ActiveAndEnabled(*this)) RefreshOfferPills();
}

void PopupShopOffersTab::Init() {
    Clear();
    RefreshOfferPills();
}

void PopupShopOffersTab::Clear() {
    // The pools and the free pill refer to the same objects that the base Clear destroys. They
    // must be emptied along with m_pills, or the next refresh would try to reuse destroyed pills.
    m_pills.clear();
    m_freeOfferPill = nullptr;
    m_normalOfferPills.clear();
    m_removeAdsPills.clear();
    IPopupShopTab::Clear();
}

// Copies the template and records the new pill in m_pills, where RefreshOfferPills expects it
// until the pill is given an offer. The copy is not activated here. Returns null for a missing
// template or one without a reward pill.
Ptr<ShopMonoRewardPill> PopupShopOffersTab::InstantiatePill(const SceneObject* source) {
    if (!source) return nullptr;
    const Ptr<SceneObject> copy = source->Instantiate(content().get(), Keep::Local);
    const Ptr<ShopMonoRewardPill> pill = copy->GetComponent<ShopMonoRewardPill>();
    if (!pill) {
        copy->Destroy();
        return nullptr;
    }
    m_pills.emplace_back(pill.get());
    return pill;
}

// Matches pills to the active offers and creates one only when its pool runs out. With offers
// remove-ads, A, B, the first takes slot 0 of the remove-ads pool while A and B take slots 0 and 1
// of the normal pool. If only A is left next time, it reuses normal slot 0 and the other two pills
// become spares. m_pills holds the pills not yet used during the loop, and fresh builds the new
// list.
void PopupShopOffersTab::RefreshOfferPills() {
    std::vector<Ref<IShopPill>> fresh;
    const OffersManager::Packs& offers = OffersManager::activeOffers();
    // Each pool is used from its start: counted by the offers' places in the whole list, a pool would grow by a pill
    // at every refresh in which an offer of another kind comes before.
    size_t removeAdsUsed = 0;
    size_t normalUsed = 0;
    // A template whose pill is not of the pool's kind gives none.
    const auto takeFrom = [this]<class Pill>(std::vector<Ref<Pill>>& pool, size_t& used,
                                             const SceneObject* source) -> Ptr<ShopMonoRewardPill> {
        Ptr<Pill> pill;
        // The counter never passes the pool's size, so a new pill is appended exactly at index
        // `used`.
        if (pool.size() > used) {
            pill = pool[used].get();
        } else if (const Ptr<ShopMonoRewardPill> made = InstantiatePill(source)) {
            pill = dynamic_cast<Pill*>(made.get());
            if (pill) {
                pool.emplace_back(pill.get());
            } else {
                // InstantiatePill has already recorded this copy. It must leave m_pills before it
                // is destroyed, or the loop over unused pills would pick it up.
                std::erase(m_pills, Ref<IShopPill>(made.get()));
                made->object().Destroy();
            }
        }
        // Counts only when a pill was found, so a failed attempt does not skip a slot in the pool.
        if (pill) ++used;
        return pill.get();
    };
    for (size_t i = 0; i < offers.size(); ++i) {
        const Shared<OfferPack>& offer = offers[i];
        Ptr<ShopMonoRewardPill> pill;
        if (offer->type() == OfferPackType::REMOVE_ADS) {
            pill = takeFrom(m_removeAdsPills, removeAdsUsed, m_removeAdsPillTemplate.get());
        } else if (offer->type() == OfferPackType::FREE) {
            // The free offer has one pill of its own instead of a pool. It is made on first need
            // and kept until Clear.
            if (!m_freeOfferPill) m_freeOfferPill = InstantiatePill(m_freeOfferPillTemplate.get()).get();
            pill = m_freeOfferPill;
        } else {
            pill = takeFrom(m_normalOfferPills, normalUsed, m_pillTemplate.get());
        }
        if (!pill) continue;
        pill->object().SetActive(true);
        pill->InitFromOfferPack(offer);
        // Pooled pills were created in some earlier order, so each is moved to its offer's place
        // in the list.
        pill->object().setSiblingIndex(static_cast<int>(i));
        fresh.emplace_back(pill.get());
        // What remains in m_pills after the loop is exactly the set of pills without an offer.
        std::erase(m_pills, Ref<IShopPill>(pill.get()));
    }
    for (const Ref<IShopPill>& unused : m_pills) {
        if (!unused) continue;
        // Spare pills are given no pack but stay in the list behind the used ones, so Clear and
        // later refreshes still know them.
        unused->InitFromOfferPack(nullptr);
        fresh.push_back(unused);
    }
    m_pills = std::move(fresh);
    if (m_scrollList) m_scrollList->setHorizontalNormalizedPosition(0.f);
    if (m_textOffersEmpty) m_textOffersEmpty->object().SetActive(offers.empty());
    if (m_offersCount) m_offersCount->setText(std::to_string(offers.size()));
    OnPillListChanged.Invoke(*this);
}

void PopupShopOffersTab::OnTabShow() {
    // Refreshing first means that the offers reported below are the ones now on display. They are
    // reported each time the tab is shown, not at each refresh. Pills without a definition are
    // passed over.
    RefreshOfferPills();
    for (const Ref<IShopPill>& pill : m_pills) {
        if (!pill || !pill->def()) continue;
        GVTrackingManager::Instance()->Notify_OfferShown(
            true, pill->GetIAPSku(), OffersManager::GenerateTrackingOfferName(pill->def()), pill->def()->Get("type"));
    }
}

void PopupShopOffersTab::PeriodicRefresh() {
    if (!ActiveAndEnabled(*this)) return;
    for (const Ref<IShopPill>& pill : m_pills) {
        if (dynamic_cast<ShopMonoRewardPill*>(pill.get())) pill->RefreshTimer();
    }
}

// Offer packs

Ptr<PopupController> PopupShopOfferPack::LoadPopupForOfferPack(const Shared<OfferPack>& pack) {
    // Two questions choose the layout: is it a welcome-back pack, and does it hold more than one
    // skin? A welcome-back pack with two skins gets the welcome-back skins popup, while one with a
    // single skin gets the plain welcome-back popup. The popup is returned filled but not opened;
    // that is up to the caller.
    if (!pack) return nullptr;
    const bool welcomeBack = pack->type() == OfferPackType::WELCOME_BACK;
    const bool skins = pack->GetDragonsSkinsCount() > 1;
    std::string_view path = welcomeBack ? PopupShopWelcomeBackOfferPack::PATH : PATH;
    if (skins) path = welcomeBack ? PopupShopWelcomeBackOfferPackSkins::PATH : PopupShopOfferPackSkins::PATH;
    const Ptr<PopupController> popup = PopupManager::LoadPopup(path);
    if (!popup) return nullptr;
    if (const Ptr<PopupShopOfferPack> offer = popup->GetComponent<PopupShopOfferPack>()) offer->InitFromOfferPack(pack);
    return popup;
}

void PopupShopOfferPack::OnCreate() {
    if (m_rootPill) m_rootPill->OnPurchaseSuccess.Add({this, &PopupShopOfferPack::OnPurchaseSuccessful});
}

void PopupShopOfferPack::OnDestroy() {
    if (m_rootPill) m_rootPill->OnPurchaseSuccess.Remove({this, &PopupShopOfferPack::OnPurchaseSuccessful});
}

void PopupShopOfferPack::InitFromOfferPack(const Shared<OfferPack>& pack) {
    // The pill is emptied at once and filled later by OnFrame, so it does not show an earlier pack
    // meanwhile.
    if (m_rootPill) m_rootPill->InitFromOfferPack(nullptr);
    m_pack = pack;
    // Counts frames: the first OnFrame takes it from 2 to 1, the second to 0, and that one calls
    // Refresh. The value then rests at -1, which means nothing is pending.
    if (pack) m_initializationPending = 2;
}

void PopupShopOfferPack::Refresh() {
    if (m_rootPill) m_rootPill->InitFromOfferPack(m_pack);
}

void PopupShopOfferPack::OnFrame() {
    if (m_initializationPending > 0 && --m_initializationPending == 0) {
        Refresh();
        m_initializationPending = -1;
    }
    if (!ActiveAndEnabled(*this)) return;
    EverySecond(m_timer, [this] {
        if (m_rootPill) m_rootPill->RefreshTimer();
        // Closes the popup within about a second of the pack running out, and also when no pack
        // was ever set.
        if (!m_pack || !m_pack->isActive()) ClosePopup();
    });
}

void PopupShopOfferPack::ClosePopup() {
    CloseAndDestroy(*this);
}

void PopupShopOfferPack::OnShowPostAnimation() {
    if (m_pack) m_pack->NotifyPopupDisplayed();
}

void PopupShopOfferPack::OnPurchaseSuccessful(IShopPill&) {
    ClosePopup();
}

void PopupShopOfferPack::OnShopButton() {
    ClosePopup();
    // When the shop is already open, closing this popup is enough to return to it, and a second
    // shop is not stacked on top.
    if (!PopupManager::GetOpenPopup(PopupShop::PATH)) OpenShop("Featured_Offer");
}

void PopupShopOfferPackSkins::OnStart() {
    // The preview starts hidden; the delayed step in Refresh brings it in once it has an item.
    if (m_bigPreview)
        if (const Ptr<ShowHideAnimator> animator = m_bigPreview->GetComponent<ShowHideAnimator>())
            animator->ForceHide(false);
}

// Hides the big preview, waits 0.3 s and shows it again with the selected item, so the content
// changes out of sight. The slot buttons are marked at once, without waiting.
void PopupShopOfferPackSkins::Refresh() {
    PopupShopOfferPack::Refresh();
    if (!m_bigPreview) return;
    const Ptr<ShowHideAnimator> animator = m_bigPreview->GetComponent<ShowHideAnimator>();
    if (animator) animator->Hide(true, false);
    RoutineRunner::DelayedCall(
        [self = Ref<PopupShopOfferPackSkins>(this)] {
            // The popup, its preview or its pack may be gone by the time this runs. The index is
            // also read now, not when the call was queued: after picks at 0 s and 0.1 s, both
            // calls show the second pick.
            if (!self || !self->m_bigPreview || !self->m_pack) return;
            // Emptied first, so an index beyond the pack's items leaves an empty preview rather
            // than the previous item.
            self->m_bigPreview->InitFromItem(nullptr);
            const auto& items = self->m_pack->items();
            if (self->m_itemIndexSelected < static_cast<int>(items.size()))
                self->m_bigPreview->InitFromItem(items[self->m_itemIndexSelected]);
            if (const Ptr<ShowHideAnimator> shown = self->m_bigPreview->GetComponent<ShowHideAnimator>())
                shown->ForceShow(true);
        },
        0.3f, true);
    if (m_rootPill && m_rootPill->currentLayout()) {
        const auto& slots = m_rootPill->currentLayout()->itemSlots;
        for (size_t i = 0; i < slots.size(); ++i) {
            if (!slots[i]) continue;
            // Slots and items are matched by position: slot 2 is marked when item 2 is selected.
            // The layout must list its slots in the order of the pack's items.
            if (const Ptr<SelectableButton> button = slots[i]->GetComponent<SelectableButton>())
                button->SetSelected(static_cast<int>(i) == m_itemIndexSelected, false);
        }
    }
}

void PopupShopOfferPackSkins::OnSelectItem(int index) {
    // With three items, indices 0 to 2 are accepted. Picking the current item again is ignored,
    // which spares the preview a needless hide and show.
    if (!m_pack || index < 0 || index >= static_cast<int>(m_pack->items().size()) || index == m_itemIndexSelected)
        return;
    m_itemIndexSelected = index;
    Refresh();
}

// Featured offer

void PopupFeaturedOffer::OnCreate() {
    // All three pills are listened to, because the one to be used is known only when a pack
    // arrives.
    for (ShopMonoRewardPill* pill :
         {m_basicLayoutPill.get(), m_featuredLayoutPill.get(), m_singleItemLayoutPill.get()}) {
        if (pill) pill->OnPurchaseSuccess.Add({this, &PopupFeaturedOffer::OnPurchaseSuccessful});
    }
}

void PopupFeaturedOffer::OnDestroy() {
    for (ShopMonoRewardPill* pill :
         {m_basicLayoutPill.get(), m_featuredLayoutPill.get(), m_singleItemLayoutPill.get()}) {
        if (pill) pill->OnPurchaseSuccess.Remove({this, &PopupFeaturedOffer::OnPurchaseSuccessful});
    }
}

void PopupFeaturedOffer::InitFromOfferPack(const Shared<OfferPack>& pack) {
    for (ShopMonoRewardPill* pill :
         {m_basicLayoutPill.get(), m_featuredLayoutPill.get(), m_singleItemLayoutPill.get()}) {
        // Layouts filled for an earlier pack are emptied, since only one of the three is filled
        // below.
        if (pill) pill->InitFromOfferPack(nullptr);
    }
    m_pack = pack;
    if (!pack) return;
    const bool anyFeatured = std::ranges::any_of(pack->items(), [](const auto& item) { return item->featured(); });
    // The item count is tested first, so a pack with one item uses the single layout even if that
    // item is featured. Three items with one featured use the featured layout; three with none use
    // the basic one.
    m_activePill = pack->items().size() == 1 ? m_singleItemLayoutPill
                   : anyFeatured             ? m_featuredLayoutPill
                                             : m_basicLayoutPill;
    if (m_activePill) m_activePill->InitFromOfferPack(pack);
}

void PopupFeaturedOffer::OnFrame() {
    if (!ActiveAndEnabled(*this)) return;
    EverySecond(m_timer, [this] {
        // Only the chosen pill shows the pack, so only its timer needs updating.
        if (m_activePill) m_activePill->RefreshTimer();
        if (!m_pack || !m_pack->isActive()) CloseAndDestroy(*this);
    });
}

void PopupFeaturedOffer::OnShowPostAnimation() {
    if (m_pack) m_pack->NotifyPopupDisplayed();
}

void PopupFeaturedOffer::OnPurchaseSuccessful(IShopPill&) {
    CloseAndDestroy(*this);
}

void PopupFeaturedOffer::OnShopButton() {
    CloseAndDestroy(*this);
    OpenShop("Featured_Offer");
}

// Remove ads

void PopupRemoveAdsOffer::OnCreate() {
    if (m_singleItemLayoutPill)
        m_singleItemLayoutPill->OnPurchaseSuccess.Add({this, &PopupRemoveAdsOffer::OnPurchaseSuccessful});
}

void PopupRemoveAdsOffer::OnDestroy() {
    if (m_singleItemLayoutPill)
        m_singleItemLayoutPill->OnPurchaseSuccess.Remove({this, &PopupRemoveAdsOffer::OnPurchaseSuccessful});
}

// Takes the first remove-ads pack among the active offers. If there is none, the popup has nothing
// to sell and closes itself.
void PopupRemoveAdsOffer::Init() {
    const OffersManager::Packs& offers = OffersManager::activeOffers();
    const auto found = std::ranges::find_if(
        offers, [](const Shared<OfferPack>& pack) { return pack->type() == OfferPackType::REMOVE_ADS; });
    if (found == offers.end()) return CloseAndDestroy(*this);
    InitFromOfferPack(*found);
}

void PopupRemoveAdsOffer::InitFromOfferPack(const Shared<OfferPack>& pack) {
    if (m_singleItemLayoutPill) m_singleItemLayoutPill->InitFromOfferPack(nullptr);
    m_pack = pack;
    if (pack && m_singleItemLayoutPill) m_singleItemLayoutPill->InitFromOfferPack(pack);
}

void PopupRemoveAdsOffer::OnShowPostAnimation() {
    if (m_pack) m_pack->NotifyPopupDisplayed();
}

void PopupRemoveAdsOffer::OnPurchaseSuccessful(IShopPill&) {
    CloseAndDestroy(*this);
}

void PopupRemoveAdsOffer::OnShopButton() {
    CloseAndDestroy(*this);
    OpenShop("Featured_Offer");
}

// Promoted purchase

void PopupPromotedIAPs::OnCreate() {
    // Listening starts at creation, well before OnOpenPostAnimation starts the purchase, so an
    // error raised straight away is still caught.
    if (m_pill) m_pill->OnPurchaseError.Add({this, &PopupPromotedIAPs::OnPurchaseError});
}

void PopupPromotedIAPs::OnDestroy() {
    if (m_pill) m_pill->OnPurchaseError.Remove({this, &PopupPromotedIAPs::OnPurchaseError});
}

// Starts the purchase without a tap, once the opening animation is over. The pill must be given
// its sku before OnBuyButton, which acts on what the pill holds.
void PopupPromotedIAPs::OnOpenPostAnimation() {
    if (!m_pill) return;
    m_pill->InitFromSku(GameStoreManager::SharedInstance()->GetNextPromotedIAP());
    m_pill->OnBuyButton();
}

void PopupPromotedIAPs::OnPurchaseError(IShopPill&) {
    CloseAndDestroy(*this);
}

// Council teaser

void PopupCouncilTeaser::OnCreate() {
    ShowWhatOpensThePortal();
    // The button is found by name at any depth, so renaming it in the scene leaves its label as it
    // was. The teaser still works without it.
    const Ptr<SceneObject> button = SceneObjectExt::FindObjectRecursive(object(), "ButtonDragonOffers");
    if (!button) return;
    if (const Ptr<Localizer> text = button->GetComponentInChildren<Localizer>())
        text->Localize("TID_MONETIZATION_ICON_PACK");
}

void PopupCouncilTeaser::ShowWhatOpensThePortal() {
    // The size of dragon that the portal lets by, named as the roster names its tiers.
    const Ptr<SceneObject> message = object().Find("window/body/message");
    const Ptr<Text> label = message ? message->GetComponent<Text>() : nullptr;
    if (!label) return;
    const std::vector<Definition> configs =
        DefinitionsManager::SharedInstance()->GetDefinitionsList(DefinitionsCategory::BOSS_FEATURE_CONFIG);
    // The first configuration decides, and 0 is used when there is none. An unlockTier of 2 leads
    // to the definition "tier_2" below.
    const int tier = configs.empty() ? 0 : configs.front()->GetAsInt("unlockTier");
    // The tier is captured by value, so the text can be composed after this method has returned.
    // If the tier has no definition, the message gets an empty string in its place.
    ComposedText::Show(*label, [tier] {
        const Definition def = DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::DRAGON_TIERS,
                                                                                   fmt::format("tier_{}", tier));
        return LocalizationManager::SharedInstance()->Localize("TID_BOSS_TEASER_MESSAGE",
                                                               {def ? UIConstants::GetTierTag(def) : std::string()});
    });
}

void PopupCouncilTeaser::OnClickDragonOffers() {
    // Asked of the device now: the manager's reading may be a poll old.
    if (Device::reachability() == Reachability::None) {
        PopupManager::OpenPopupInstant(PopupNoNetwork::PATH);
        return;
    }
    CloseAndDestroy(*this);
    PopupManager::OpenPopupInstant(PopupPacks::PATH);
}

// Featured-offer icon

void OfferFeaturedIcon::OnCreate() {
    object().Destroy();
}

void OfferFeaturedIcon::OnTap() {
    const Shared<OfferPack> target = OffersManager::featuredOffer();
    // The featured offer is asked for at the moment of the tap and may have ended since the icon
    // was drawn, in which case the tap does nothing.
    if (!target || !target->isActive()) return;
    if (const Ptr<PopupController> popup = PopupShopOfferPack::LoadPopupForOfferPack(target)) popup->Open();
    GVTrackingManager::Instance()->Notify_OfferShown(true, target->def()->Get("iapSku"),
                                                     OffersManager::GenerateTrackingOfferName(target->def()),
                                                     target->def()->Get("type"));
}

// Dragon discount icon

void DragonDiscountIcon::OnCreate() {
    if (m_rootAnim) m_rootAnim->ForceHide(false);
    object().Destroy();
}

namespace {

// CheckVisibility and OnScrollToTargetDragon both take their target from here, so the icon leads
// to the same dragon it was shown for. Null means that no discount is running or that it has no
// modifier naming a dragon.
Shared<IDragonData> DiscountedDragon() {
    const Shared<OfferPackDragonDiscount> discount = OffersManager::activeDragonDiscount();
    if (!discount || !discount->isActive() || !discount->mod()) return nullptr;
    return DragonManager::GetDragonData(discount->mod()->dragonSku());
}

}  // namespace

// Besides the answer, it tells the caller whether the change may be animated. With no menu, or too
// few games played, animation is refused; on another screen, or without a target, the icon may
// animate away. At a threshold of 3, a player with exactly 3 games passes.
bool DragonDiscountIcon::CheckVisibility(bool& allowAnimation) const {
    allowAnimation = true;
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    if (!menu || UsersManager::currentUser()->gamesPlayed() < GameSettings::ENABLE_DRAGON_DISCOUNTS_AT_RUN()) {
        allowAnimation = false;
        return false;
    }
    if (menu->currentScreen() != MenuScreen::DRAGON_SELECTION) return false;
    const Shared<IDragonData> target = DiscountedDragon();
    // The icon leads to the discounted dragon, so it has no use while that dragon is already
    // selected.
    if (!target || menu->selectedDragon() == target->sku()) return false;
    if (m_arrow) {
        const Shared<IDragonData> selected = menu->selectedDragonData();
        // The arrow shows only when the target comes later in the roster: with the target at 5 it
        // is on for a selected dragon at 2 and off for one at 7.
        m_arrow->SetActive(selected && selected->GetOrder() < target->GetOrder());
    }
    return true;
}

void DragonDiscountIcon::OnScrollToTargetDragon() {
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    if (const Shared<IDragonData> target = DiscountedDragon(); target && menu) menu->SetSelectedDragon(target->sku());
}

}  // namespace game
