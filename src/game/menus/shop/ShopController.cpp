/*
 * Builds the shop's strip of categories, pills and shortcuts over many frames and looks after it
 * while it scrolls. Refresh creates the shortcuts and queues the categories; OnFrame then takes
 * one category at a time, and each category makes at most one pill a frame. EndBuild applies the
 * starting scroll and sets ShopReady, which the timers, the offer-driven rebuilds and the hiding
 * of distant pills all wait for. Init only chooses the mode and empties the strip, so a Refresh
 * has to follow it. The tooltip and the notification at the end are small state machines of their
 * own.
 */
#include "game/menus/shop/ShopController.h"
#include "game/menus/navigation/CameraSnapPoint.h"

#include "engine/base/Strings.h"
#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/layout/Fitters.h"
#include "engine/ui/layout/Layout.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/app/InstanceManager.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/MenuEvents.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/events/ShopEvents.h"
#include "game/core/objects/SceneObjectExt.h"
#include "game/core/text/StringUtils.h"
#include "game/core/time/RoutineRunner.h"
#include "game/core/time/TimeUtils.h"
#include "game/live/perks/HappyHourManager.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/popups/MenuInterstitialPopupsController.h"
#include "game/menus/shop/ShopPills.h"
#include "game/profile/UsersManager.h"
#include "game/shop/ReferralManager.h"
#include "game/shop/offers/OfferPack.h"
#include "game/shop/offers/OfferPackItem.h"
#include "game/shop/offers/OffersManager.h"
#include "game/shop/offers/ShopCategory.h"
#include "game/ui/UIConstants.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/scroll/ScrollRectExt.h"
#include "game/ui/text/ComposedText.h"
#include "game/ui/text/Localizer.h"
#include "game/ui/widgets/SelectableButton.h"
#include "game/ui/widgets/UITooltip.h"

namespace game {

DESCRIBE(ShopSettings::ShopPill, offerPackType, path)
DESCRIBE(ShopSettings::ItemTemplateSetup, type, path2d, path3d)
DESCRIBE(ShopSettings, m_itemTypesSetup, m_shopPillsSetup, m_HcIconTemplates, m_ScIconTemplates, m_shopTooltipPath)
DESCRIBE(ShopCategoryShortcut, m_text, m_selected, OnClick)
DESCRIBE(CategoryController, m_pillsContainer, m_header, m_anchor, m_title)
DESCRIBE(HcCategoryController, m_HcPillTemplate, m_HcBigPillTemplate, m_bigPillOrder, m_bigPillContainer, m_timer,
         m_happyHourBadge, m_happyHourBadgeText)
DESCRIBE(DailyFreeCategoryController, m_CoinPillTemplate)
DESCRIBE(ShopController, m_categoriesContainer, m_scrollView, m_shortcutsContainer, m_shortcutTemplate,
         m_scCounterPosition, m_hcCounterPosition, m_scrollViewOffset, OnScrollChanged)
DESCRIBE(ShopScreenController, OnShowPreAnimation)
DESCRIBE(ShopTooltip, m_tooltip, m_safeFrames)
DESCRIBE(UINotificationShop, m_timeOnScreen, m_value, OnShowPostAnimation, OnHidePostAnimation)

namespace {

constexpr float SCROLL_SECONDS = 0.5f;
// Both limits are in viewport widths from its left edge. In a viewport 1000 wide, pills placed
// from 200 before the left edge to 200 past the right one count as visible, so they are active
// shortly before they scroll in.
constexpr float VISIBLE_BAND_MIN = -0.2f;
constexpr float VISIBLE_BAND_MAX = 1.2f;

// An empty path gives null, so callers treat a template that was not configured like one that
// failed to load.
Ptr<SceneObject> LoadTemplate(std::string_view path) {
    return path.empty() ? nullptr : Resources::LoadTemplate(path);
}

// Switches only the layout components on this very object, not those on its children.
// SetLayoutGroupsActive therefore has to call it for each level of the strip.
void SetLayoutsEnabled(SceneObject* object, bool on) {
    if (!object) return;
    if (const Ptr<HorizontalLayout> layout = object->GetComponent<HorizontalLayout>()) layout->setEnabled(on);
    if (const Ptr<VerticalLayout> layout = object->GetComponent<VerticalLayout>()) layout->setEnabled(on);
    if (const Ptr<GridLayout> layout = object->GetComponent<GridLayout>()) layout->setEnabled(on);
    if (const Ptr<SizeFitter> fitter = object->GetComponent<SizeFitter>()) fitter->setEnabled(on);
}

bool IsActiveAndEnabled(const Component& component) {
    return component.enabled() && component.object().activeInHierarchy();
}

/// The visible part of an item in the viewport's space.
Rect InViewport(const ScrollView& scroll, const RectTransform& item) {
    return TransformExt::TransformRect(item, item.rect(), &scroll.viewport());
}

}  // namespace

// Settings

Ptr<SceneObject> ShopSettings::GetPillTemplate(OfferPackType type) {
    // The settings hold the type as text, so the enum is turned into its name before the search.
    // The first matching row decides, even when its path is empty and the result is null.
    const std::string name = OfferPack::TypeToString(type);
    for (const ShopPill& row : instance()->m_shopPillsSetup) {
        if (row.offerPackType == name) return LoadTemplate(row.path);
    }
    return nullptr;
}

Ptr<SceneObject> ShopSettings::GetTemplate(std::string_view itemType, OfferItemPreviewLook look) {
    // Without this test COUNT would fall through to the 2D path below, since only _3D is told
    // apart there.
    if (look == OfferItemPreviewLook::COUNT) return nullptr;
    for (const ItemTemplateSetup& row : instance()->m_itemTypesSetup) {
        if (row.type == itemType) return LoadTemplate(look == OfferItemPreviewLook::_3D ? row.path3d : row.path2d);
    }
    return nullptr;
}

Ptr<SceneObject> ShopSettings::GetHcIconTemplate(int order) {
    const auto& list = instance()->m_HcIconTemplates;
    // An order outside the list gives null. With three icons, order 2 loads the last one, while 3
    // and -1 load nothing.
    return order >= 0 && order < static_cast<int>(list.size()) ? LoadTemplate(list[order]) : nullptr;
}

Ptr<SceneObject> ShopSettings::GetScIconTemplate(int order) {
    const auto& list = instance()->m_ScIconTemplates;
    return order >= 0 && order < static_cast<int>(list.size()) ? LoadTemplate(list[order]) : nullptr;
}

// Shortcuts

void ShopCategoryShortcut::Initialize(std::string_view titleTid, ShopController* shop) {
    // The shop is needed to answer a click, so without one the shortcut keeps its former id and
    // title.
    if (!shop) return;
    m_id = titleTid;
    if (m_text) m_text->Localize(titleTid);
    m_shopController = shop;
}

void ShopCategoryShortcut::Select(bool value) {
    // The flag is stored even when there is no SelectableButton to show it.
    m_selected = value;
    if (const Ptr<SelectableButton> button = GetComponent<SelectableButton>()) button->SetSelected(value, false);
}

void ShopCategoryShortcut::OnClick() {
    // Passes itself along, because the shop finds the category to scroll to through the shortcut's
    // categoryController().
    if (m_shopController) m_shopController->OnShortcutSelected(*this);
}

void ShopCategoryShortcut::OnEnable() {
    if (const Ptr<ShowHideAnimator> animator = GetComponent<ShowHideAnimator>()) animator->ForceShow(true);
}

// Categories

void CategoryController::OnCreate() {
    // The limit is read before any pills are queued, as PopulatePills uses it. Without a settings
    // definition the member keeps the value it had; with one that lacks the key,
    // DEFAULT_OFFERS_AVAILABLE applies.
    const Definition settings =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::SETTINGS, OffersManagerSettings::SKU);
    if (settings) m_offersAvailable = settings->GetAsInt("offersAvailable", DEFAULT_OFFERS_AVAILABLE);
}

void CategoryController::OnStart() {
    if (m_header)
        if (const Ptr<ShowHideAnimator> animator = m_header->GetComponent<ShowHideAnimator>())
            animator->ForceShow(true);
    // InitializeCategory normally sets the shop already; the search through the parents serves a
    // category that was placed by other means.
    if (!m_shopController) m_shopController = GetComponentInParents<ShopController>();
}

void CategoryController::Initialize(const Shared<ShopCategory>& category,
                                    const std::vector<Shared<OfferPack>>& offers) {
    m_category = category;
    // The lambda owns a copy of the tid, so it does not depend on the category staying alive.
    // Without a title object or a tid the title is left alone.
    if (m_title && category && !category->tidShortcut.empty())
        ComposedText::Show(
            *m_title, [tid = category->tidShortcut] { return LocalizationManager::SharedInstance()->Localize(tid); });
    Refresh(&offers);
}

// A null list means that the offers are fetched again from OffersManager for the stored category.
// Clearing comes first, as PopulatePills only appends to the queue.
void CategoryController::Refresh(const std::vector<Shared<OfferPack>>* offers) {
    Clear();
    PopulatePills(offers);
}

void CategoryController::RefreshTimers() {
    for (const Ref<IShopPill>& pill : m_offerPills) {
        if (pill) pill->RefreshTimer();
    }
}

void CategoryController::SetLayoutGroupsActive(bool on) {
    SetLayoutsEnabled(&object(), on);
    SetLayoutsEnabled(m_pillsContainer.get(), on);
}

// The queue is emptied along with the finished pills; otherwise offers left over from an earlier
// fill would still turn into pills on the next frames.
void CategoryController::Clear() {
    TransformExt::DestroyAllChildren(pillsContainer().get(), true);
    m_offers.clear();
    m_offerPills.clear();
    m_pillsToInitialize.clear();
}

void CategoryController::PopulatePills(const std::vector<Shared<OfferPack>>* offers) {
    std::vector<Shared<OfferPack>> fetched;
    // The pointer is redirected to the local list, which lives until the function returns. Without
    // a category that list stays empty and no pills are queued.
    if (!offers) {
        if (m_category) fetched = OffersManager::GetOfferPacksByCategory(*m_category);
        offers = &fetched;
    }
    int counted = 0;
    for (const Shared<OfferPack>& offer : *offers) {
        const bool limited = offer->type() == OfferPackType::PROGRESSION || offer->type() == OfferPackType::PUSHED;
        // Only PROGRESSION and PUSHED offers are counted, because the increment is skipped for the
        // other types. With a limit of 3 and five such offers, the fourth and fifth are left out,
        // while an offer of another type after them is still queued.
        if (limited && ++counted > m_offersAvailable) continue;
        m_pillsToInitialize.push_back(offer);
    }
}

// Creates one pill a frame to spread the cost of instantiating. The offer leaves the queue before
// its pill is made, so an offer without a usable template is dropped and not tried again on every
// frame.
void CategoryController::OnFrame() {
    if (m_pillsToInitialize.empty()) return;
    const Shared<OfferPack> offer = m_pillsToInitialize.front();
    m_pillsToInitialize.pop_front();
    InitializePill(offer);
}

void CategoryController::InitializePill(const Shared<OfferPack>& offer) {
    if (!m_shopController) m_shopController = GetComponentInParents<ShopController>();
    // The shop hands out the template for the type, from its cache when it can. Without a shop
    // there is no source, and the offer gets no pill.
    const Ptr<SceneObject> source = m_shopController ? m_shopController->GetPillTemplate(offer->type()) : nullptr;
    if (!source) return;
    const Ptr<SceneObject> copy = source->Instantiate(pillsContainer().get(), Keep::Local);
    if (const Ptr<IShopPill> pill = copy->GetComponent<IShopPill>()) {
        SetUpPill(*pill, offer, *pillsContainer(), true);
    } else {
        // A copy without an IShopPill could never be filled or tracked, so it must not stay behind
        // as an empty place in the container.
        copy->Destroy();
    }
}

void CategoryController::SetUpPill(IShopPill& pill, const Shared<OfferPack>& offer, SceneObject& container,
                                   bool withCounter) {
    // Previews are switched off before the pill is filled from its offer. ShowPreviewInActivePills
    // switches them on once the strip is complete, for the pills in the visible band.
    pill.setLoadPillPreview(false);
    pill.object().setName(offer->def()->sku());
    pill.InitFromOfferPack(offer);
    // The parent changes only when the pill is not directly under its container, so a pill that
    // was instantiated there keeps its place among its siblings.
    if (&pill.object().transform().parent()->object() != &container)
        pill.transform().SetParent(&container.transform(), Keep::Local);
    m_offers.push_back(offer);
    m_offerPills.emplace_back(&pill);
    // The handler is attached only if a callback is set at this moment. It reads the callback
    // again from the shop at the time of purchase, as it may have been replaced or cleared since.
    if (m_shopController && m_shopController->purchaseCompletedCallback()) {
        pill.OnPurchaseSuccess.Add([shop = m_shopController](IShopPill& bought) {
            if (shop && shop->purchaseCompletedCallback()) shop->purchaseCompletedCallback()(bought);
        });
    }
    if (const Ptr<ShowHideAnimator> animator = pill.GetComponent<ShowHideAnimator>()) animator->ForceShow(true);
    // From here on only the HUD counter is set. It concerns ShopCurrencyPill alone, and a counter
    // position that the shop lacks leaves the pill's own value in place.
    if (!withCounter || !m_shopController) return;
    auto* currencyPill = dynamic_cast<ShopCurrencyPill*>(&pill);
    if (!currencyPill) return;
    if (offer->type() == OfferPackType::HC && m_shopController->hcCounterPosition())
        currencyPill->currencyHudCounter = m_shopController->hcCounterPosition();
    if (offer->type() == OfferPackType::SC && m_shopController->scCounterPosition())
        currencyPill->currencyHudCounter = m_shopController->scCounterPosition();
}

void HcCategoryController::OnCreate() {
    CategoryController::OnCreate();
    Messenger::AddListener<MessengerEvents::HAPPY_HOUR_CHANGED>({this, &HcCategoryController::RefreshHappyHour});
}

void HcCategoryController::OnDestroy() {
    // Has to name the same object and method as the registration in OnCreate, so that the
    // messenger holds no call to a destroyed category.
    Messenger::RemoveListener<MessengerEvents::HAPPY_HOUR_CHANGED>({this, &HcCategoryController::RefreshHappyHour});
}

void HcCategoryController::Initialize(const Shared<ShopCategory>& category,
                                      const std::vector<Shared<OfferPack>>& offers) {
    CategoryController::Initialize(category, offers);
    // Sets the badge and timer at once; otherwise they would show their template state until the
    // next periodic refresh.
    RefreshHappyHour();
}

void HcCategoryController::RefreshTimers() {
    CategoryController::RefreshTimers();
    RefreshHappyHour();
}

void HcCategoryController::Clear() {
    CategoryController::Clear();
    // The base class empties pillsContainer() only, and the big pill may live in a container of
    // its own. Left alone, it would appear twice after a refill.
    if (m_bigPillContainer) TransformExt::DestroyAllChildren(m_bigPillContainer.get(), true);
}

void HcCategoryController::InitializePill(const Shared<OfferPack>& offer) {
    // One order value is reserved for the big pill. If m_bigPillOrder is 5, the offer with order 5
    // gets the big template and container, and all others the ordinary ones. Without a big
    // container that offer becomes an ordinary pill too.
    const bool big = offer->order() == m_bigPillOrder && m_bigPillContainer;
    const Ptr<SceneObject> source = LoadTemplate(big ? m_HcBigPillTemplate : m_HcPillTemplate);
    if (!source) return;
    SceneObject& container = big ? *m_bigPillContainer : *pillsContainer();
    const Ptr<SceneObject> copy = source->Instantiate(&container, Keep::Local);
    if (const Ptr<IShopPill> pill = copy->GetComponent<IShopPill>()) {
        // Only HC offers get a HUD counter here; an offer of another type listed in this category
        // goes without.
        SetUpPill(*pill, offer, container, offer->type() == OfferPackType::HC);
    } else {
        copy->Destroy();
    }
}

void HcCategoryController::RefreshHappyHour() {
    // Timer and badge are shown and hidden as a pair, so if either is missing the other is left
    // untouched. The badge text is optional.
    if (!m_timer || !m_happyHourBadge) return;
    const HappyHour& happyHour = HappyHourManager::instance()->happyHour();
    if (!happyHour.IsActive()) {
        m_timer->object().SetActive(false);
        m_happyHourBadge->SetActive(false);
        return;
    }
    m_timer->setText(TimeUtils::FormatTime(happyHour.TimeLeftSecs(), TimeUtils::EFormat::ABBREVIATIONS_WITHOUT_0_VALUES,
                                           3, TimeUtils::EPrecision::YEARS, false));
    m_timer->object().SetActive(true);
    // The factor is a fraction: 0.5 gives 50%, and 0.333 gives 33.3, which is rounded to 33.
    const float percent = happyHour.extraGemsFactor() * 100.f;
    if (m_happyHourBadgeText)
        m_happyHourBadgeText->Localize("TID_SHOP_BONUS_AMOUNT", {fmt::format("{}%", std::nearbyint(percent))});
    m_happyHourBadge->SetActive(true);
}

void DailyFreeCategoryController::InitializePill(const Shared<OfferPack>& offer) {
    // The first item alone decides between the coin and the HC template. An offer without items
    // takes the HC one, and the emptiness test must come first because front() needs an element.
    const bool coins = !offer->items().empty() && offer->items().front()->type() == "sc";
    const Ptr<SceneObject> source = LoadTemplate(coins ? m_CoinPillTemplate : m_HcPillTemplate);
    if (!source) return;
    const Ptr<SceneObject> copy = source->Instantiate(pillsContainer().get(), Keep::Local);
    if (const Ptr<IShopPill> pill = copy->GetComponent<IShopPill>()) {
        // Pills in this category never get a HUD counter, whatever their type.
        SetUpPill(*pill, offer, *pillsContainer(), false);
    } else {
        copy->Destroy();
    }
}

// The shop

void ShopController::OnCreate() {
    m_cameraTraveling = GetComponent<CameraTraveling>().get();
    ReferralManager::instance()->GetInfoFromServer();
    Messenger::AddListener<MessengerEvents::OFFERS_RELOADED>({this, &ShopController::OnOffersReloaded});
    Messenger::AddListener<MessengerEvents::OFFERS_CHANGED>({this, &ShopController::OnOffersChanged});
    Messenger::AddListener<MessengerEvents::MENU_SCREEN_TRANSITION_START>({this, &ShopController::OnTransitionStart});
    Messenger::AddListener<MessengerEvents::MENU_SCREEN_TRANSITION_END>({this, &ShopController::OnTransitionEnd});
    if (m_scrollView) m_scrollView->onValueChanged().Add({this, &ShopController::OnScrollChanged});
}

// Mirrors OnCreate one for one. A listener added there needs its removal here, or an event would
// reach a shop that no longer exists.
void ShopController::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::OFFERS_RELOADED>({this, &ShopController::OnOffersReloaded});
    Messenger::RemoveListener<MessengerEvents::OFFERS_CHANGED>({this, &ShopController::OnOffersChanged});
    Messenger::RemoveListener<MessengerEvents::MENU_SCREEN_TRANSITION_START>(
        {this, &ShopController::OnTransitionStart});
    Messenger::RemoveListener<MessengerEvents::MENU_SCREEN_TRANSITION_END>({this, &ShopController::OnTransitionEnd});
    if (m_scrollView) m_scrollView->onValueChanged().Remove({this, &ShopController::OnScrollChanged});
}

void ShopController::OnEnable() {
    // Each time the shop is enabled the wait for the view report starts afresh, so a short earlier
    // visit does not count towards it.
    m_trackingViewTimer = TRACKING_VIEW_MIN_DURATION;
    m_cameraTravelingEnabled = true;
    ReferralManager::instance()->GetInfoFromServer();
}

void ShopController::OnDisable() {
    m_cameraTravelingEnabled = false;
}

void ShopController::OnStart() {
    ShopReady = false;
    // A timer at zero makes PeriodicRefresh run on the first active frame. It does nothing until
    // ShopReady, and is then tried again every REFRESH_FREQUENCY seconds.
    m_refreshTimer = 0.f;
}

void ShopController::Init(Mode mode, PurchaseCompleted purchaseCompletedCallback) {
    m_mode = mode;
    switch (mode) {
        case Mode::DEFAULT: UsersManager::currentUser()->hasEnteredShop = true; break;
        case Mode::SC_ONLY:
        case Mode::PC_ONLY:
            // Refresh compares this sku with each category and queues only the one that matches,
            // so the popup modes show a single category.
            m_categoryToShow = std::string(mode == Mode::SC_ONLY ? SC_CATEGORY_SKU : PC_CATEGORY_SKU);
            if (m_scrollView) {
                // Six packs are wider than a popup on a narrow screen, so the strip is not locked: it still scrolls
                // across, and keeps to its ends.
                for (SceneObject* lock : {&m_scrollView->object(), &m_scrollView->viewport().object()}) {
                    if (lock->GetComponent<HorizontalLayout>() && lock->GetComponent<SizeFitter>())
                        SetLayoutsEnabled(lock, true);
                }
            }
            break;
        case Mode::JUMP_TO_PC:
            m_initialCategorySku = PC_CATEGORY_SKU;
            // EndBuild looks for an initial item before an initial category, so a leftover item
            // sku would win over the jump.
            m_initialItemSku.clear();
            break;
    }
    Clear();
    // Has to be in place before the pills are built, because SetUpPill attaches its purchase
    // handler only when a callback exists.
    m_purchaseCompletedCallback = std::move(purchaseCompletedCallback);
}

// Drops the objects together with every list that refers to them, including the build queue and
// the category being filled, so that a build cut short does not go on in the next frame. ShopReady
// and m_optimizationActive are left as they are; Refresh deals with both.
void ShopController::Clear() {
    if (m_categoriesContainer) TransformExt::DestroyAllChildren(m_categoriesContainer.get(), false);
    if (m_shortcutsContainer) TransformExt::DestroyAllChildren(m_shortcutsContainer.get(), false);
    m_activeCategories.clear();
    m_categoryContainers.clear();
    m_pills.clear();
    m_shortcuts.clear();
    m_skuToShorcut.clear();
    m_categoriesToInitialize.clear();
    m_catBeingInitialized = nullptr;
    m_visiblePills.clear();
    m_layoutGropusActive = false;
    m_hidePillsOutOfView = false;
}

void ShopController::Refresh() {
    m_trackingViewTimer = TRACKING_VIEW_MIN_DURATION;
    Clear();
    // The lists are empty by now, so if the optimisation was on, this mainly switches the outer
    // container's layouts on again. The new categories need them to be placed.
    SetOptimizationActive(false);
    ShopReady = false;
    // Otherwise the first title of this build could be taken for a repeat of the last one in the
    // previous build, and its shortcut would be left out.
    m_lastShortcut.reset();
    for (const Shared<ShopCategory>& category : OffersManager::activeCategories()) {
        if ((m_categoryToShow && *m_categoryToShow != category->sku) || !category->enabled) continue;
        // The list is stored in the shared category object, from which InitializeCategory reads it
        // some frames later. Categories without offers get neither a shortcut nor a place in the
        // queue.
        category->offers = OffersManager::GetOfferPacksByCategory(*category);
        if (category->offers.empty()) continue;
        m_activeCategories.push_back(category);
        CreateShortcut(*category);
        m_categoriesToInitialize.push_back(category);
    }
    // Set even if nothing was queued, so that OnFrame still reaches EndBuild and an empty shop
    // becomes ready.
    m_building = true;
}

void ShopController::CreateShortcut(const ShopCategory& category) {
    const std::string& tid = category.tidShortcut;
    Ptr<SceneObject> source = m_shortcutTemplate;
    if (Strings::Contains(tid, "TID_CN_DAILY_ADS_TITLE")) {
        // The shortcut is left out when ads are off, just as InitializeCategory leaves out the ad
        // categories themselves.
        if (!PlatformChannelSDKManager::isNeedAD) return;
        if (const Ptr<SceneObject> china = LoadTemplate(CN_SHOP_CATEGORIES_Shortcut_CONTAINER_TEMPLATES_PATH))
            source = china;
    }
    // Neighbouring categories with the same title share one shortcut. Titles A, A, B give two
    // shortcuts, linked to the first and third category; the second has no entry in
    // m_skuToShorcut, so lookups there have to allow for a miss.
    if (tid.empty() || tid == m_lastShortcut || !source || !m_shortcutsContainer) return;
    const Ptr<SceneObject> copy = source->Instantiate(&m_shortcutsContainer->object(), Keep::Local);
    copy->SetActive(true);
    copy->setName(category.sku);
    const Ptr<ShopCategoryShortcut> shortcut = copy->GetComponent<ShopCategoryShortcut>();
    if (!shortcut) return copy->Destroy();
    shortcut->Initialize(tid, this);
    m_shortcuts.emplace_back(shortcut.get());
    m_skuToShorcut[category.sku] = shortcut.get();
    // Recorded only after a shortcut was really made, so a failed copy does not keep the next
    // category with the same title from getting one.
    m_lastShortcut = tid;
}

// Returns null for a category that cannot be shown. As OnFrame has already taken it off the queue,
// the build simply goes on with the next one.
Ptr<CategoryController> ShopController::InitializeCategory(const Shared<ShopCategory>& category) {
    const bool adCategory = category->sku == "freePacks" || category->sku == "dailyadfreePacks";
    if (adCategory && !PlatformChannelSDKManager::isNeedAD) return nullptr;
    Ptr<SceneObject> source;
    // This category first tries the folder for China; if nothing loads from there, the common
    // folder below is tried with the same template name.
    if (category->sku == "dailyadfreePacks")
        source = LoadTemplate(std::string(CN_SHOP_CATEGORIES_CONTAINER_TEMPLATES_PATH) + category->containerTemplate);
    if (category->offers.empty()) return nullptr;
    if (!source)
        source = LoadTemplate(std::string(SHOP_CATEGORIES_CONTAINER_TEMPLATES_PATH) + category->containerTemplate);
    if (!source || !m_categoriesContainer) return nullptr;
    const Ptr<SceneObject> copy = source->Instantiate(&m_categoriesContainer->object(), Keep::Local);
    copy->setName(category->sku);
    const Ptr<CategoryController> container = copy->GetComponent<CategoryController>();
    if (!container) {
        copy->Destroy();
        return nullptr;
    }
    // The shop is set before Initialize, so the category has no need to search its parents when it
    // makes its pills.
    container->setShopController(this);
    container->Initialize(category, category->offers);
    m_categoryContainers.emplace_back(container.get());
    // The shortcut was made in Refresh, before its category existed, and only now learns where a
    // click should lead. Until then OnShortcutSelected finds no category and does not scroll.
    if (const auto shortcut = m_skuToShorcut.find(category->sku); shortcut != m_skuToShorcut.end() && shortcut->second)
        shortcut->second->SetCategory(container.get());
    return container;
}

Ptr<SceneObject> ShopController::GetPillTemplate(OfferPackType type) {
    // An entry whose object is gone counts as missing and is loaded again. Failed loads are not
    // stored, so they are looked up afresh each time.
    if (const auto cached = m_pillTemplates.find(type); cached != m_pillTemplates.end() && cached->second)
        return cached->second;
    const Ptr<SceneObject> source = ShopSettings::GetPillTemplate(type);
    if (source) m_pillTemplates[type] = source.get();
    return source;
}

void ShopController::OnFrame() {
    if (Input::WasPressed(Key::R)) OnOffersChanged({});
    if (!object().activeInHierarchy()) return;
    // The optimisation starts one frame after the strip is ready. The pending flag keeps the
    // following frames from scheduling it again.
    if (ShopReady && m_useOptimization && !m_optimizationActive && !m_optimizationPending) {
        m_optimizationPending = true;
        RoutineRunner::DelayedCallByFrames(
            [self = Ref<ShopController>(this)] {
                // By the time this runs the shop may have been destroyed, or a rebuild may have
                // cleared ShopReady. The pending flag is lowered before that second test, so the
                // optimisation can be scheduled again once the rebuild is done.
                if (!self) return;
                self->m_optimizationPending = false;
                if (!self->ShopReady) return;
                self->SetOptimizationActive(true);
                self->ShowPreviewInActivePills();
            },
            1);
    }

    // A category's pills enter the shop's list only when all of them exist, so a category still
    // being filled takes no part in visibility or tracking.
    if (m_catBeingInitialized && m_catBeingInitialized->IsFinished()) {
        for (const Ref<IShopPill>& pill : m_catBeingInitialized->offerPills()) m_pills.push_back(pill);
        m_catBeingInitialized = nullptr;
    }
    if (!m_categoriesToInitialize.empty() && !m_catBeingInitialized) {
        const Shared<ShopCategory> category = m_categoriesToInitialize.front();
        m_categoriesToInitialize.pop_front();
        m_catBeingInitialized = InitializeCategory(category).get();
    }
    // All three conditions matter: an empty queue alone would end the build while the last
    // category is still making its pills.
    if (m_building && m_categoriesToInitialize.empty() && !m_catBeingInitialized) EndBuild();

    // Reports once, when the timer crosses zero. It then rests at or below zero until scrolling, a
    // refresh or enabling the shop sets it again.
    if (m_trackingViewTimer > 0.f) {
        m_trackingViewTimer -= Time::UnscaledDelta();
        if (m_trackingViewTimer <= 0.f) NotifyViewTracking();
    }
    m_refreshTimer -= Time::UnscaledDelta();
    if (m_refreshTimer <= 0.f) {
        m_refreshTimer = REFRESH_FREQUENCY;
        PeriodicRefresh();
    }
}

void ShopController::EndBuild() {
    m_building = false;
    // The starting place is chosen by rank: a requested item, then a requested category, then the
    // position saved before a rebuild. Requests are cleared even when nothing matched, so they
    // cannot affect a later build.
    if (!m_initialItemSku.empty()) {
        for (const Ref<IShopPill>& pill : m_pills) {
            if (pill && pill->def() && pill->def()->sku() == m_initialItemSku) {
                ScrollToItem(&pill->object());
                break;
            }
        }
        m_initialItemSku.clear();
        m_initialCategorySku.clear();
    } else if (m_initialCategorySku.empty()) {
        // The exchange resets the saved position, so it is restored once only. A position of 0 is
        // the start of the strip and needs no scroll.
        if (m_lastScrollPos != 0.f) ScrollToPosition(std::exchange(m_lastScrollPos, 0.f));
    } else {
        for (const Ref<CategoryController>& container : m_categoryContainers) {
            if (container && container->category()->sku == m_initialCategorySku) {
                ScrollToItem(container->anchor().get());
                break;
            }
        }
        m_initialCategorySku.clear();
    }
    if (!m_shortcuts.empty() && m_shortcuts.front()) SelectShortcut(m_shortcuts.front().get());
    // Comes last, since this lets the scroll handler, the timers and new rebuilds in.
    ShopReady = true;
}

bool ShopController::InVisibleBand(const IShopPill& pill) const {
    if (!m_scrollView) return true;
    // From the viewport's left edge, in its widths.
    const RectTransform& viewport = m_scrollView->viewport();
    // Measures the pill's position only, not its width. With a viewport from -500 to 500, a pill
    // at 600 gives (600 + 500) / 1000 = 1.1 and is visible; one at 750 gives 1.25 and is not. The
    // lower limit of 1 for the width prevents a division by zero.
    const Rect box = viewport.rect();
    const float relative =
        (viewport.InverseTransformPoint(pill.transform().position()).x - box.xMin()) / std::max(box.width, 1.f);
    return VISIBLE_BAND_MIN < relative && relative < VISIBLE_BAND_MAX;
}

void ShopController::SetOptimizationActive(bool on) {
    if (on == m_optimizationActive) return;
    m_optimizationActive = on;
    if (on) {
        // The places that the layouts last gave stay when they are off: they must be final first.
        if (m_categoriesContainer) Layout::RebuildNow(*m_categoriesContainer);
        UpdatePillsVisibility();
        SetLayoutGroupsActive(false);
        m_hidePillsOutOfView = true;
    } else {
        // The pills hidden for being out of view are shown again before the layouts return, so
        // that the layouts arrange the complete set.
        for (const Ref<IShopPill>& pill : m_pills) {
            if (pill) pill->object().SetActive(true);
        }
        SetLayoutGroupsActive(true);
        m_hidePillsOutOfView = false;
    }
}

// Rebuilds the visible list from nothing on each call, including each scroll step while the
// optimisation is on. A pill without a definition is skipped and keeps its active state.
void ShopController::UpdatePillsVisibility() {
    if (m_scrollView && m_scrollView->content())
        m_normalizedViewportWidth =
            m_scrollView->viewport().rect().width / std::max(m_scrollView->content()->rect().width, 1.f);
    m_visiblePills.clear();
    for (const Ref<IShopPill>& pill : m_pills) {
        if (!pill || !pill->def()) continue;
        const bool visible = InVisibleBand(*pill);
        pill->object().SetActive(visible);
        if (visible) m_visiblePills.push_back(pill);
    }
}

// Covers the categories and the container around them. A layout still running at either level
// could move the remaining pills whenever one is hidden.
void ShopController::SetLayoutGroupsActive(bool on) {
    for (const Ref<CategoryController>& container : m_categoryContainers) {
        if (container) container->SetLayoutGroupsActive(on);
    }
    if (m_categoriesContainer) SetLayoutsEnabled(&m_categoriesContainer->object(), on);
    m_layoutGropusActive = on;
}

void ShopController::ShowPreviewInActivePills() {
    if (m_scrollView && m_scrollView->content())
        m_normalizedViewportWidth =
            m_scrollView->viewport().rect().width / std::max(m_scrollView->content()->rect().width, 1.f);
    for (const Ref<IShopPill>& pill : m_pills) {
        // Only ever turns previews on; a pill outside the band is left as it is.
        if (pill && InVisibleBand(*pill)) pill->setLoadPillPreview(true);
    }
}

void ShopController::PeriodicRefresh() {
    if (!IsActiveAndEnabled(*this) || !ShopReady) return;
    for (const Ref<CategoryController>& container : m_categoryContainers) {
        if (container) container->RefreshTimers();
    }
}

// Refills one category in place while the others stay. It uses the same frame-by-frame path as a
// full build, so the shop is not ready again until EndBuild has run.
void ShopController::RefreshCategory(const Shared<ShopCategory>& category) {
    if (!category || !category->enabled) return;
    const auto found = std::ranges::find_if(m_categoryContainers, [&](const Ref<CategoryController>& container) {
        return container && container->category()->sku == category->sku;
    });
    if (found == m_categoryContainers.end()) return;
    // A copy of the reference, because the iterator's element disappears if the category is erased
    // below.
    const Ref<CategoryController> container = *found;
    SetOptimizationActive(false);
    ShopReady = false;
    // Must precede Initialize, which empties offerPills(); after that the old pills could no
    // longer be recognised and would stay in the shop's list.
    std::erase_if(m_pills,
                  [&](const Ref<IShopPill>& pill) { return std::ranges::count(container->offerPills(), pill); });
    category->offers = OffersManager::GetOfferPacksByCategory(*category);
    if (category->offers.empty()) {
        container->object().Destroy();
        m_categoryContainers.erase(found);
        if (const auto shortcut = m_skuToShorcut.find(category->sku); shortcut != m_skuToShorcut.end()) {
            // The shortcut leaves the list before its object is destroyed and its map entry goes
            // last, as both earlier steps read the reference from that entry.
            std::erase(m_shortcuts, shortcut->second);
            if (shortcut->second) shortcut->second->object().Destroy();
            m_skuToShorcut.erase(shortcut);
        }
        // Nothing is left to build in this case, so EndBuild will not run and the flag has to be
        // restored here.
        ShopReady = true;
        return;
    }
    container->Initialize(category, category->offers);
    // Hands the container to OnFrame as if it had just come off the queue. OnFrame then collects
    // its new pills when it is finished and calls EndBuild.
    m_catBeingInitialized = container;
    m_building = true;
}

void ShopController::OnShopEnter(std::string_view origin) {
    m_trackingOrigin = origin;
    const Ptr<GVTrackingManager> tracking = GVTrackingManager::Instance();
    tracking->Notify_StoreVisited(origin);
    int position = 0;
    for (const Shared<ShopCategory>& category : OffersManager::activeCategories()) {
        // Disabled categories do not use up a position: enabled, disabled, enabled is reported as
        // 0 and 1.
        if (category->enabled) tracking->Notify_StoreCategoryOrder(category->sku, position++);
    }
}

// Scrolling

void ShopController::ScrollToItem(SceneObject* anchor) {
    if (!anchor || !m_scrollView) return;
    // While this is set OnScrollChanged leaves the shortcuts alone, so the selection does not jump
    // through the categories passed on the way. The tween may outlive the shop, hence the tested
    // reference in its completion handler.
    m_scrolling = true;
    ScrollRectExt::DOGoToItem(*m_scrollView, anchor->transform(), SCROLL_SECONDS, 0.001f, 0.f)
        .Ease(Ease::OutBack)
        .OnComplete([self = Ref<ShopController>(this)] {
            if (self) self->m_scrolling = false;
        });
}

// Takes a normalised horizontal position, in contrast to ScrollToItem, which works from an object.
// It raises the same m_scrolling flag.
void ShopController::ScrollToPosition(float pos) {
    if (!m_scrollView) return;
    m_scrolling = true;
    ScrollRectExt::DOGoToNormalizedPosition(*m_scrollView, {pos, 0.f}, SCROLL_SECONDS)
        .Ease(Ease::OutBack)
        .OnComplete([self = Ref<ShopController>(this)] {
            if (self) self->m_scrolling = false;
        });
}

void ShopController::ScrollToStart() {
    if (!m_pills.empty() && m_pills.front()) ScrollToItem(&m_pills.front()->object());
}

// Compares by identity, so exactly the given shortcut ends up selected; a null argument deselects
// them all.
void ShopController::SelectShortcut(const ShopCategoryShortcut* selected) {
    for (const Ref<ShopCategoryShortcut>& shortcut : m_shortcuts) {
        if (shortcut) shortcut->Select(shortcut.get() == selected);
    }
}

void ShopController::OnShortcutSelected(ShopCategoryShortcut& shortcut) {
    // The click is reported even if the category is not there yet and no scroll follows.
    GVTrackingManager::Instance()->Notify_StoreShortcutClick(shortcut.id());
    const Ptr<CategoryController> container = shortcut.categoryController();
    if (!container) return;
    // Lowered first because ScrollToItem returns early without an anchor. The flag from an earlier
    // scroll would otherwise carry over.
    m_scrolling = false;
    SelectShortcut(&shortcut);
    ScrollToItem(container->anchor().get());
}

// Gives the normalised scroll position at which a category begins. It checks nothing itself: the
// shortcut, its category, the anchor and m_scrollView must all exist. Both callers skip shortcuts
// that have no category.
float ShopController::ShortcutStartPosition(size_t index) const {
    const Ptr<CategoryController> container = m_shortcuts[index]->categoryController();
    return ScrollRectExt::GetNormalizedPositionForItem(*m_scrollView, container->anchor()->transform(), true, true).x +
           m_scrollViewOffset;
}

Shared<ShopCategory> ShopController::GetCategoryAtPosition(float x) const {
    Shared<ShopCategory> first;
    for (size_t i = m_shortcuts.size(); i-- > 0;) {
        if (!m_shortcuts[i] || !m_shortcuts[i]->categoryController()) continue;
        first = m_shortcuts[i]->categoryController()->category();
        if (ShortcutStartPosition(i) <= x) return first;
    }
    return first;
}

// Stores the range in which the selection need not change, so OnScrollChanged can return early.
// With starts 0.1, 0.3 and 0.7, the second category gets 0.3 to 0.7. The first and last are open
// towards their outer side, so every position belongs to some category.
void ShopController::CalculateCategoryBounds(const ShopCategory& category) {
    const auto registered = m_skuToShorcut.find(category.sku);
    if (registered == m_skuToShorcut.end()) return;
    // Shortcuts without a category have no start position, so neighbours are sought among the
    // linked ones only.
    std::vector<size_t> linked;
    for (size_t i = 0; i < m_shortcuts.size(); ++i) {
        if (m_shortcuts[i] && m_shortcuts[i]->categoryController()) linked.push_back(i);
    }
    const auto at = std::ranges::find_if(linked, [&](size_t i) { return m_shortcuts[i] == registered->second; });
    if (at == linked.end()) return;
    categoryLeftBorder = at == linked.begin() ? -std::numeric_limits<float>::max() : ShortcutStartPosition(*at);
    categoryRightBorder =
        std::next(at) == linked.end() ? std::numeric_limits<float>::max() : ShortcutStartPosition(*std::next(at));
}

void ShopController::OnScrollChanged(Vec2 position) {
    // Each movement restarts the wait, so a view is reported only when the strip has rested for
    // the minimum time.
    m_trackingViewTimer = TRACKING_VIEW_MIN_DURATION;
    if (m_cameraTraveling && m_cameraTravelingEnabled && m_scrollView) {
        const Ptr<RectTransform> content = m_scrollView->content();
        const bool wider = content && content->rect().width > m_scrollView->viewport().rect().width;
        // Content that fits the viewport has no meaningful scroll position, so the camera is kept
        // in the middle.
        m_cameraTraveling->UpdateCameraPosition(wider ? m_scrollView->horizontalNormalizedPosition() : 0.5f);
    }
    // Stands before the early return below, because pills must also appear and disappear during a
    // scroll started by the shop itself.
    if (m_hidePillsOutOfView) UpdatePillsVisibility();
    if (m_scrolling || !ShopReady || !m_scrollView) return;
    // Values beyond either end of the strip are treated as the end itself.
    const float x = std::clamp(position.x, 0.f, 1.f);
    // Both borders belong to the current range. With a range of 0.3 to 0.7, the selection stays at
    // exactly 0.7 and changes just beyond it.
    if (categoryLeftBorder <= x && x <= categoryRightBorder) return;
    const Shared<ShopCategory> category = GetCategoryAtPosition(x);
    if (!category) return;
    CalculateCategoryBounds(*category);
    if (const auto shortcut = m_skuToShorcut.find(category->sku); shortcut != m_skuToShorcut.end())
        SelectShortcut(shortcut->second.get());
}

// Reports which pills and sections the player is looking at. Pills under the viewport's centre are
// preferred; if there are none, the nearest ones stand in for them.
void ShopController::NotifyViewTracking() {
    if (!m_scrollView) return;
    const Rect viewport = m_scrollView->viewport().rect();
    const float centre = viewport.center().x;
    std::vector<std::string> fullyVisible, central, nearest;
    float best = std::numeric_limits<float>::max();
    std::string centralSection;
    const IShopPill* firstChosen = nullptr;
    for (const Ref<IShopPill>& pill : m_pills) {
        if (!pill || !pill->def() || !pill->object().activeInHierarchy() || !pill->GetComponent<RectTransform>())
            continue;
        if (!InVisibleBand(*pill)) continue;
        const Rect box = InViewport(*m_scrollView, *pill->GetComponent<RectTransform>());
        // The comparisons are strict, so a pill whose edge just touches the viewport's border is
        // not fully visible. A central pill has to be fully visible and also span the centre.
        const bool full = viewport.xMin() < box.xMin() && box.xMax() < viewport.xMax();
        const bool isCentral = full && box.xMin() < centre && centre < box.xMax();
        if (full) fullyVisible.push_back(pill->def()->sku());
        if (isCentral) central.push_back(pill->def()->sku());
        if (isCentral && !firstChosen) firstChosen = pill.get();
        // Distances matter only while no central pill has been found. Partly visible pills take
        // part as well, so there can be a nearest pill when none fits entirely.
        if (central.empty() && !isCentral) {
            const float distance = std::abs(box.center().x - centre);
            if (distance < best) {
                best = distance;
                // A closer pill replaces the list and an equally close one joins it. Distances
                // 120, 80 and 80 leave the last two, for example when two pills stand above each
                // other.
                nearest = {pill->def()->sku()};
            } else if (distance == best) {
                nearest.push_back(pill->def()->sku());
            }
        }
    }
    const std::vector<std::string>& chosen = central.empty() ? nearest : central;
    if (!chosen.empty()) {
        // The section is taken from the first chosen pill's definition, not from the container
        // that holds it. Without a definition it stays empty.
        const Definition def = DefinitionsManager::SharedInstance()->GetDefinition(chosen.front());
        if (def) centralSection = def->Get("shopCategory");
    }
    std::vector<std::string> sections;
    float bestShare = -1.f;
    std::string bestSection;
    for (const Ref<CategoryController>& container : m_categoryContainers) {
        if (!container || !container->GetComponent<RectTransform>()) continue;
        const Rect box = InViewport(*m_scrollView, *container->GetComponent<RectTransform>());
        if (viewport.xMin() < box.xMin() && viewport.xMax() > box.xMax())
            sections.push_back(container->category()->sku);
        // The share of the viewport that the category covers. For a viewport from 0 to 1000 and a
        // box from -400 to 700 it is (700 - 0) / 1000 = 0.7. A box entirely outside gives a
        // negative value, such as -0.2 for one that starts at 1200.
        const float share = (std::min(box.xMax(), viewport.xMax()) - std::max(box.xMin(), viewport.xMin())) /
                            std::max(viewport.width, 1.f);
        if (share > bestShare) {
            bestShare = share;
            bestSection = container->category()->sku;
        }
    }
    // The category with the largest share is used only if none fits completely, as happens when
    // one is wider than the viewport.
    if (sections.empty() && !bestSection.empty()) sections.push_back(bestSection);
    GVTrackingManager::Instance()->Notify_StoreView(centralSection, chosen, sections, fullyVisible);
}

// What makes it rebuild

void ShopController::OnOffersReloaded() {
    // A build in progress is not started over, because ShopReady is false until it ends.
    if (IsActiveAndEnabled(*this) && ShopReady) Refresh();
}

void ShopController::OnOffersChanged(const std::vector<std::shared_ptr<OfferPack>>&) {
    if (!IsActiveAndEnabled(*this) || !ShopReady) return;
    // Read before Refresh destroys the content that the position refers to. EndBuild scrolls back
    // to it unless an initial item or category was asked for.
    if (m_scrollView) m_lastScrollPos = m_scrollView->horizontalNormalizedPosition();
    Refresh();
}

// Matters only when the shop is the screen being left. Pills that are already inactive are
// skipped, as there is nothing to hide.
void ShopController::OnTransitionStart(MenuScreen from, MenuScreen) {
    if (from != MenuScreen::SHOP) return;
    for (const Ref<IShopPill>& pill : m_pills) {
        if (!pill || !pill->object().activeInHierarchy()) continue;
        if (const Ptr<ShowHideAnimator> animator = pill->GetComponent<ShowHideAnimator>()) animator->Hide(true);
    }
}

void ShopController::OnTransitionEnd(MenuScreen, MenuScreen to) {
    // Each arrival at the shop rebuilds the strip, which also fills it after Init has emptied it.
    if (to == MenuScreen::SHOP && object().activeInHierarchy()) Refresh();
}

// The screen

void ShopScreenController::OnEnable() {
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    const Ptr<MenuTransitionManager> transitions = menu ? menu->transitionManager() : nullptr;
    // Coming back from the pending rewards keeps the strip where it was; any other arrival, or one
    // whose previous screen is unknown, goes to the start.
    if (!transitions || transitions->prevScreen() != MenuScreen::PENDING_REWARD) {
        if (const Ptr<ShopController> shop = shopController()) shop->ScrollToStart();
    }
    if (menu && menu->interstitialPopupsController())
        menu->interstitialPopupsController()->SetFlag(MenuInterstitialPopupsController::StateFlag::OPEN_SHOP, false);
}

void ShopScreenController::OnShowPreAnimation() {
    const Ptr<ShopController> shop = shopController();
    if (!shop) return;
    shop->Init(m_mode, nullptr);
    // The mode holds for one opening. Without the reset, a jump to a category would be repeated at
    // every later visit.
    m_mode = ShopMode::DEFAULT;
    shop->OnShopEnter(m_trackingOrigin);
}

// The tooltip

void ShopTooltip::Init(RectTransform* anchor, Vec2 offset) {
    // Only stores the values; they take effect at the next change to SAFE_FRAMES, so this has to
    // be called before it.
    m_anchor = anchor;
    m_offset = offset;
}

void ShopTooltip::ChangeState(State state) {
    switch (state) {
        case State::SAFE_FRAMES:
            if (m_tooltip) {
                m_tooltip->object().SetActive(true);
                if (m_anchor) {
                    const auto direction = m_tooltip->CalculateBestDirection(
                        m_anchor->position(), UITooltipMultidirectional::BestDirectionOptions::HORIZONTAL_ONLY);
                    m_tooltip->SetupDirection(direction);
                    // The sign follows the chosen side, whatever the sign of the configured
                    // offset: 20 and -20 both give 20 to the right and -20 to the left. For any
                    // other direction the offset is used unchanged.
                    float x = m_offset.x;
                    if (direction == UITooltipMultidirectional::ShowDirection::RIGHT) x = std::abs(m_offset.x);
                    if (direction == UITooltipMultidirectional::ShowDirection::LEFT) x = -std::abs(m_offset.x);
                    UITooltip::PlaceAndShowTooltip(m_tooltip.get(), m_anchor.get(), {x, m_offset.y}, false, false);
                }
            }
            // In this state the timer counts frames, whereas in CLOSING it counts seconds.
            m_stateTimer = static_cast<float>(m_safeFrames);
            break;
        case State::CLOSING:
            m_stateTimer = 0.f;
            if (m_tooltip && m_tooltip->animator()) {
                // Puts the animator in its shown state first, so that the hide has something to
                // play from. Without an animator the timer stays at 0 and the next frame goes
                // straight to IDLE.
                m_tooltip->animator()->ForceShow(false);
                m_tooltip->animator()->Hide(true, true);
                m_stateTimer = m_tooltip->animator()->tweenDuration();
            }
            break;
        case State::IDLE:
            if (m_tooltip) m_tooltip->object().SetActive(false);
            break;
        case State::WAITING_FOR_TOUCH: break;
    }
    m_state = state;
}

void ShopTooltip::OnFrame() {
    switch (m_state) {
        // Ignores input for a while, so the touch that opened the tooltip does not close it as
        // well. With m_safeFrames at 3, the third frame brings the timer to 0 and touches are
        // looked at from the fourth.
        case State::SAFE_FRAMES:
            if (m_stateTimer > 0.f) m_stateTimer -= 1.f;
            if (m_stateTimer <= 0.f) m_state = State::WAITING_FOR_TOUCH;
            break;
        case State::WAITING_FOR_TOUCH:
            if (Input::touchCount() > 0 || Input::IsHeld(MouseButton::Left)) ChangeState(State::CLOSING);
            break;
        case State::CLOSING:
            if (m_stateTimer > 0.f) m_stateTimer -= Time::Delta();
            // Goes through ChangeState and does not set the state directly, since the switch to
            // IDLE also deactivates the tooltip object.
            if (m_stateTimer <= 0.f) ChangeState(State::IDLE);
            break;
        case State::IDLE: break;
    }
}

// The notification

Ptr<UINotificationShop> UINotificationShop::CreateAndLaunch(Currency currency, int64_t amount, Vec3 localPosition,
                                                            RectTransform* parent) {
    if (!parent) return nullptr;
    const Ptr<SceneObject> source = Resources::LoadTemplate(DEFAULT_TEMPLATE_PATH);
    if (!source) return nullptr;
    const Ptr<SceneObject> copy = source->Instantiate(&parent->object(), Keep::Local);
    copy->setName("NotificationShop");
    copy->transform().setLocalPosition(localPosition);
    const Ptr<UINotificationShop> notification = copy->GetComponent<UINotificationShop>();
    if (notification) notification->Show(currency, amount);
    return notification;
}

void UINotificationShop::OnCreate() {
    m_animator = GetComponent<ShowHideAnimator>();
}

void UINotificationShop::Show(Currency currency, int64_t amount) {
    if (m_value) m_value->setText(UIConstants::GetIconString(amount, currency, UIConstants::IconAlignment::LEFT));
    if (m_animator) {
        // Starts from the hidden state so that the show always plays in full. m_shown is still
        // false at first, so the end of this hide does not destroy the object.
        m_animator->ForceHide(false, false);
        m_animator->Show(true);
    } else {
        // Without an animator no animation will end, so the step that starts the stay is called
        // directly.
        OnShowPostAnimation();
    }
}

// The stay is timed from the end of the show animation, so m_timeOnScreen does not include the
// time spent appearing.
void UINotificationShop::OnShowPostAnimation() {
    m_visible = true;
    m_shown = true;
    m_timer = m_timeOnScreen;
}

void UINotificationShop::OnHidePostAnimation() {
    // The hide that readies the show ends at once too; only the hide after the stay ends the notification.
    if (m_shown) object().Destroy();
}

void UINotificationShop::OnFrame() {
    if (!m_visible) return;
    // Unscaled time lets the notification run out even while the game's time is slowed or paused.
    m_timer -= Time::UnscaledDelta();
    if (m_timer > 0.f) return;
    // Cleared before the hide starts, so the following frames return early and do not ask for it
    // again.
    m_visible = false;
    if (m_animator) {
        m_animator->Hide(true, false);
    } else {
        OnHidePostAnimation();
    }
}

}  // namespace game
