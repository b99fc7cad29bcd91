/*
 * Declares the shop screen, from the screen's entry point down to the tooltip and the notice over
 * it. ShopScreenController holds the mode and origin and finds the ShopController on its own
 * object; that controller keeps a queue of categories to build, and each CategoryController keeps
 * a queue of offers that still need a pill. Building is spread over frames, so the lists of
 * containers, shortcuts and pills may be partly filled when they are read. Components point at
 * each other through Ref, which has to be tested before use because the object behind it can be
 * destroyed.
 */
#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "game/core/singletons/SingletonAsset.h"
#include "game/menus/MenuScreen.h"
#include "game/menus/shop/OfferItemSlot.h"
#include "game/profile/Currency.h"
#include "game/shop/OfferPackType.h"
#include "game/shop/ShopMode.h"

namespace engine {
class RectTransform;
class ScrollView;
class Text;
}  // namespace engine

namespace game {

class CategoryController;
// Only declared here, so this header can hold pills by Ref or pointer but cannot call them; a
// source file that does needs ShopPills.h as well.
class IShopPill;
class Localizer;
class OfferPack;
class SelectableButton;
class CameraTraveling;
// Declared ahead of its definition because ShopCategoryShortcut and CategoryController, which come
// first, take pointers to it.
class ShopController;
struct ShopCategory;
class ShowHideAnimator;
class UITooltipMultidirectional;

/// Which template each kind of offer and item is shown with.
class ShopSettings : public SingletonAsset<ShopSettings> {
    CLASS(ShopSettings, SingletonAsset<ShopSettings>)

public:
    static constexpr std::string_view PATH = "UI/Shop/ShopSettings";

    // One row that ties a pack type, written as text, to the path of its pill template.
    // GetPillTemplate takes the enum, so the text has to agree with the name of the enum value or
    // the row is not found.
    struct ShopPill {
        RECORD(ShopPill)

        std::string offerPackType;
        std::string path;
    };
    // One row for an item type, with a separate path for the flat and the 3D look; GetTemplate is
    // given the type and the look, which together pick a path.
    struct ItemTemplateSetup {
        RECORD(ItemTemplateSetup)

        std::string type = "sc";
        std::string path2d;
        std::string path3d;
    };

    /// None for a type with no row, or a path that loads nothing.
    static Ptr<SceneObject> GetPillTemplate(OfferPackType type);
    static Ptr<SceneObject> GetTemplate(std::string_view itemType, OfferItemPreviewLook look);
    /// None past the end of the list.
    static Ptr<SceneObject> GetHcIconTemplate(int order);
    static Ptr<SceneObject> GetScIconTemplate(int order);
    // Returns a reference to the asset's own string, not a copy, so it must not be kept longer
    // than the asset itself.
    static const std::string& shopTooltipPath() { return instance()->m_shopTooltipPath; }

    std::vector<ItemTemplateSetup> m_itemTypesSetup;
    std::vector<ShopPill> m_shopPillsSetup;
    // The position in the list is the order that GetHcIconTemplate is asked for, so moving an
    // entry changes which icon a pack gets.
    std::vector<std::string> m_HcIconTemplates;
    std::vector<std::string> m_ScIconTemplates;
    std::string m_shopTooltipPath = "UI/Shop/PF_ShopTooltip";
};

/// A button of the shop's bar that jumps to a category, and is lit while it is in view.
class ShopCategoryShortcut : public Component {
    CLASS(ShopCategoryShortcut, Component)

public:
    const std::string& id() const { return m_id; }
    Ptr<CategoryController> categoryController() const { return m_categoryController; }

    void Initialize(std::string_view titleTid, ShopController* shop);
    // Separate from Initialize, which is given no category: a shortcut can exist before its
    // container is built, and categoryController() is null until this has been called.
    void SetCategory(CategoryController* category) { m_categoryController = category; }
    void Select(bool value);
    bool selected() const { return m_selected; }
    void OnClick();

private:
    void OnEnable() override;

    Ref<Localizer> m_text;
    Ref<ShopController> m_shopController;
    Ref<CategoryController> m_categoryController;
    std::string m_id;
    bool m_selected = false;
};

/// The offers of one category, one pill a frame.
class CategoryController : public Component {
    CLASS(CategoryController, Component)

public:
    static constexpr int DEFAULT_OFFERS_AVAILABLE = 3;

    const Shared<ShopCategory>& category() const { return m_category; }
    // Falls back to the category's own object when no anchor is set, so the result is never null
    // and there is always something to scroll to.
    Ptr<SceneObject> anchor() const { return m_anchor ? Ptr<SceneObject>(m_anchor) : Ptr<SceneObject>(&object()); }
    const std::vector<Ref<IShopPill>>& offerPills() const { return m_offerPills; }
    void setShopController(ShopController* shop) { m_shopController = shop; }

    virtual void Initialize(const Shared<ShopCategory>& category, const std::vector<Shared<OfferPack>>& offers);
    virtual void RefreshTimers();
    virtual void SetLayoutGroupsActive(bool on);
    virtual void Clear();
    void Refresh(const std::vector<Shared<OfferPack>>* offers);
    // Counts built pills only. It is also true at the start of a build, while the offers still
    // wait in m_pillsToInitialize, so pair it with IsFinished before taking a category as having
    // nothing to sell.
    bool IsEmpty() const { return m_offerPills.empty(); }
    // True once no offer waits for its pill. The queue also starts empty, so a category that was
    // never initialized counts as finished too.
    bool IsFinished() const { return m_pillsToInitialize.empty(); }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void PopulatePills(const std::vector<Shared<OfferPack>>* offers);
    // Virtual so that a kind of category can choose its own template and container for an offer;
    // the gems and the daily free category both override it.
    virtual void InitializePill(const Shared<OfferPack>& offer);
    /// Steps 2 to 6 of a new pill: `container` is where it goes.
    void SetUpPill(IShopPill& pill, const Shared<OfferPack>& offer, SceneObject& container, bool withCounter);
    // Pills go straight under the category's object when the layout names no container, so this
    // never returns null either.
    Ptr<SceneObject> pillsContainer() const {
        return m_pillsContainer ? Ptr<SceneObject>(m_pillsContainer) : Ptr<SceneObject>(&object());
    }

    Ref<SceneObject> m_pillsContainer;
    Ref<SceneObject> m_header;
    Ref<SceneObject> m_anchor;
    Ref<Text> m_title;

    Shared<ShopCategory> m_category;
    Ref<ShopController> m_shopController;
    std::vector<Shared<OfferPack>> m_offers;
    // Offers still without a pill, kept apart from m_offers so that the build can stop after one
    // pill and go on in the next frame.
    std::deque<Shared<OfferPack>> m_pillsToInitialize;
    std::vector<Ref<IShopPill>> m_offerPills;
    int m_offersAvailable = DEFAULT_OFFERS_AVAILABLE;
};

/// The gems, with a bigger pill for one pack and the happy hour's badge.
class HcCategoryController : public CategoryController {
    CLASS(HcCategoryController, CategoryController)

public:
    void Initialize(const Shared<ShopCategory>& category, const std::vector<Shared<OfferPack>>& offers) override;
    void RefreshTimers() override;
    void Clear() override;
    void RefreshHappyHour();

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void InitializePill(const Shared<OfferPack>& offer) override;

    std::string m_HcPillTemplate;
    std::string m_HcBigPillTemplate;
    // Picks the one pack that gets the bigger pill. It is a field, not a constant, so it can
    // differ between containers.
    int m_bigPillOrder = 6;
    Ref<SceneObject> m_bigPillContainer;
    Ref<Text> m_timer;
    Ref<SceneObject> m_happyHourBadge;
    Ref<Localizer> m_happyHourBadgeText;
};

/// Gems and coins for an ad, each day.
class DailyFreeCategoryController : public HcCategoryController {
    CLASS(DailyFreeCategoryController, HcCategoryController)

public:
    // Goes straight to CategoryController, past the override that HcCategoryController adds for
    // the gems, since this category only borrows that class for its pills.
    void RefreshTimers() override { CategoryController::RefreshTimers(); }

protected:
    void InitializePill(const Shared<OfferPack>& offer) override;

    std::string m_CoinPillTemplate;
};

/// The shop: a strip of categories that scrolls across, built one category and one pill a frame, with a bar of
/// shortcuts that follows the scroll.
class ShopController : public Component {
    CLASS(ShopController, Component)

public:
    using Mode = ShopMode;
    using PurchaseCompleted = Callback<IShopPill&>;

    // A folder that ends in a slash, so a template's name can be appended as it is.
    static constexpr std::string_view SHOP_CATEGORIES_CONTAINER_TEMPLATES_PATH = "UI/Shop/CategoryContainers/";
    static constexpr std::string_view CN_SHOP_CATEGORIES_CONTAINER_TEMPLATES_PATH = "CN/Prefabs/Shop/";
    // Unlike the two paths above, this is the whole path of one template and takes no name after
    // it.
    static constexpr std::string_view CN_SHOP_CATEGORIES_Shortcut_CONTAINER_TEMPLATES_PATH =
        "CN/Prefabs/Shop/PF_ShopDailyFreeCategoryShortcut";
    static constexpr float REFRESH_FREQUENCY = 1.f;
    static constexpr std::string_view PC_CATEGORY_SKU = "hcPacks";
    static constexpr std::string_view SC_CATEGORY_SKU = "scPacks";
    static constexpr float TRACKING_VIEW_MIN_DURATION = 1.f;

    void Init(Mode mode, PurchaseCompleted purchaseCompletedCallback);
    void Refresh();
    void OnShopEnter(std::string_view origin);
    // Only stored: nothing scrolls at this call. The same goes for SetInitialCategory, so both are
    // meant to be set before the shop is built.
    void SetInitialItem(std::string_view itemSku) { m_initialItemSku = itemSku; }
    void SetInitialCategory(std::string_view categorySku) { m_initialCategorySku = categorySku; }
    void ScrollToItem(SceneObject* anchor);
    void ScrollToPosition(float pos);
    void ScrollToStart();
    void OnShortcutSelected(ShopCategoryShortcut& shortcut);
    void OnScrollChanged(Vec2 position);
    /// The menu camera stays where it is until the controller is enabled again.
    void StopCameraTraveling() { m_cameraTravelingEnabled = false; }
    void RefreshCategory(const Shared<ShopCategory>& category);
    Ptr<SceneObject> GetPillTemplate(OfferPackType type);

    // Written by the pills as well: IShopPill::OnBuyButton clears it when a real-money order
    // starts, and EndPurchase sets it again whatever the result. Code that reads it sees false for
    // as long as an order is open.
    bool ShopReady = false;
    const PurchaseCompleted& purchaseCompletedCallback() const { return m_purchaseCompletedCallback; }
    Ptr<Transform> scCounterPosition() const { return m_scCounterPosition; }
    Ptr<Transform> hcCounterPosition() const { return m_hcCounterPosition; }
    // This and the two lists further down are returned by reference and change while the shop is
    // being built or cleared, so do not keep iterators into them from one frame to the next.
    const std::vector<Ref<CategoryController>>& categoryContainers() const { return m_categoryContainers; }
    const std::vector<Ref<ShopCategoryShortcut>>& shortcuts() const { return m_shortcuts; }
    const std::vector<Ref<IShopPill>>& pills() const { return m_pills; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnDestroy() override;

    void Clear();
    void CreateShortcut(const ShopCategory& category);
    Ptr<CategoryController> InitializeCategory(const Shared<ShopCategory>& category);
    void EndBuild();
    void PeriodicRefresh();
    void SelectShortcut(const ShopCategoryShortcut* shortcut);
    float ShortcutStartPosition(size_t index) const;
    Shared<ShopCategory> GetCategoryAtPosition(float x) const;
    void CalculateCategoryBounds(const ShopCategory& category);
    void NotifyViewTracking();
    void SetOptimizationActive(bool on);
    void UpdatePillsVisibility();
    void SetLayoutGroupsActive(bool on);
    void ShowPreviewInActivePills();
    bool InVisibleBand(const IShopPill& pill) const;

    void OnOffersReloaded();
    // Takes the same kind of list that ShopBasePill::LaunchChangedEvent broadcasts with
    // OFFERS_CHANGED, where it holds a single pack.
    void OnOffersChanged(const std::vector<std::shared_ptr<OfferPack>>& changed);
    void OnTransitionStart(MenuScreen from, MenuScreen to);
    void OnTransitionEnd(MenuScreen from, MenuScreen to);

    Ref<RectTransform> m_categoriesContainer;
    Ref<ScrollView> m_scrollView;
    /// On the controller's own object, when the screen slides the menu camera as it scrolls.
    Ref<CameraTraveling> m_cameraTraveling;
    bool m_cameraTravelingEnabled = false;
    Ref<RectTransform> m_shortcutsContainer;
    Ref<SceneObject> m_shortcutTemplate;
    Ref<Transform> m_scCounterPosition;
    Ref<Transform> m_hcCounterPosition;
    float m_scrollViewOffset = 0.f;

    Mode m_mode = Mode::DEFAULT;
    std::optional<std::string> m_categoryToShow;
    std::string m_initialItemSku;
    std::string m_initialCategorySku;
    std::vector<Shared<ShopCategory>> m_activeCategories;
    std::vector<Ref<CategoryController>> m_categoryContainers;
    std::vector<Ref<IShopPill>> m_pills;
    std::map<OfferPackType, Ref<SceneObject>> m_pillTemplates;
    std::vector<Ref<ShopCategoryShortcut>> m_shortcuts;
    // The std::less<> comparator lets the map be searched with a string_view, without building a
    // std::string for each lookup.
    std::map<std::string, Ref<ShopCategoryShortcut>, std::less<>> m_skuToShorcut;
    std::optional<std::string> m_lastShortcut;
    float categoryLeftBorder = 0.f;
    // Starts below the left border, which makes the range empty: no position lies between 0 and
    // -1, so nothing matches until real bounds have been calculated.
    float categoryRightBorder = -1.f;
    bool m_scrolling = false;
    bool m_building = false;
    bool m_useOptimization = true;
    bool m_optimizationActive = false;
    bool m_optimizationPending = false;
    bool m_hidePillsOutOfView = false;
    bool m_layoutGropusActive = false;
    float m_normalizedViewportWidth = 1.f;
    std::vector<Ref<IShopPill>> m_visiblePills;
    // Categories that have no container yet. One container can still be filling with pills, held
    // in m_catBeingInitialized, while others wait here.
    std::deque<Shared<ShopCategory>> m_categoriesToInitialize;
    Ref<CategoryController> m_catBeingInitialized;
    float m_lastScrollPos = 0.f;
    PurchaseCompleted m_purchaseCompletedCallback;
    std::string m_trackingOrigin;
    float m_trackingViewTimer = -1.f;
    float m_refreshTimer = 0.f;
};

/// The menu's shop screen: it sets its shop up each time it is shown.
class ShopScreenController : public Component {
    CLASS(ShopScreenController, Component)

public:
    // Kept for the next time the screen is shown, like the tracking origin; the call itself does
    // nothing to a shop that is already up.
    void setMode(ShopMode mode) { m_mode = mode; }
    void setTrackingOrigin(std::string_view origin) { m_trackingOrigin = origin; }
    // Looks the component up on this same object at each call, and gives null if the object
    // carries no ShopController.
    Ptr<ShopController> shopController() const { return GetComponent<ShopController>(); }
    void OnShowPreAnimation();

private:
    void OnEnable() override;

    ShopMode m_mode = ShopMode::DEFAULT;
    std::string m_trackingOrigin;
};

/// The item tooltip of a pill, beside its info button; the next touch closes it.
class ShopTooltip : public Component {
    CLASS(ShopTooltip, Component)

public:
    // The tooltip goes through these in order. Show enters SAFE_FRAMES, not WAITING_FOR_TOUCH, so
    // that the touch which opened the tooltip is not taken for the one that closes it; Hide jumps
    // to CLOSING from any state.
    enum class State { IDLE, SAFE_FRAMES, WAITING_FOR_TOUCH, CLOSING };

    Ptr<UITooltipMultidirectional> tooltip() const { return m_tooltip; }
    State state() const { return m_state; }
    // Comes before Show, with the object already active, as in ShopBasePill::OpenInfoPopup. The
    // tooltip is reused for later openings, so the anchor and offset have to be given again each
    // time.
    void Init(RectTransform* anchor, Vec2 offset);
    void Show() { ChangeState(State::SAFE_FRAMES); }
    void Hide() { ChangeState(State::CLOSING); }

private:
    void OnFrame() override;
    void ChangeState(State state);

    Ref<UITooltipMultidirectional> m_tooltip;
    int m_safeFrames = 5;
    Ref<RectTransform> m_anchor;
    Vec2 m_offset;
    State m_state = State::IDLE;
    float m_stateTimer = -1.f;
};

/// What a currency pack gave, floated over the shop for a moment.
class UINotificationShop : public Component {
    CLASS(UINotificationShop, Component)

public:
    static constexpr std::string_view DEFAULT_TEMPLATE_PATH = "UI/Popups/Economy/PF_UINotificationShop";

    // Test the result before use, as ShopCurrencyPill::ShowPurchaseSuccessFeedback does before it
    // moves the notice in front of its currency trail.
    static Ptr<UINotificationShop> CreateAndLaunch(Currency currency, int64_t amount, Vec3 localPosition,
                                                   RectTransform* parent);
    void Show(Currency currency, int64_t amount);
    void OnShowPostAnimation();
    void OnHidePostAnimation();

private:
    void OnCreate() override;
    void OnFrame() override;

    float m_timeOnScreen = 1.5f;
    Ref<Text> m_value;
    Ref<ShowHideAnimator> m_animator;
    float m_timer = 0.f;
    bool m_visible = false;
    bool m_shown = false;
};

}  // namespace game
