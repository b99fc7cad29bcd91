#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "game/content/DefinitionNode.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/shop/ShopMode.h"

namespace engine {
class RectTransform;
class ScrollView;
class Text;
}  // namespace engine

namespace game {

class IShopPill;
class MenuShowConditionally;
class OfferItemSlot;
class OfferPack;
class PopupController;
class PromotedIAPShopPill;
class ShopController;
class ShopFreePill;
class ShopMonoRewardPill;
class ShopMultiRewardPill;
class ShopRemoveAdsPill;
class ShowHideAnimator;

/// The shop over the current screen. Whoever opens it loads it, calls `Init` and opens it:
///
///     const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupShop::PATH);
///     popup->GetComponent<PopupShop>()->Init(ShopMode::PC_ONLY, "Missing_Resources");
///     popup->Open();
class PopupShop : public Component {
    CLASS(PopupShop, Component)

public:
    static constexpr std::string_view PATH = "UI/Popups/Economy/PF_PopupShop";
    /// A currency pack bought in a popup that closes after a purchase lets its trail land first.
    static constexpr float CURRENCY_CLOSE_DELAY = 1.5f;

    /// Loads, sets up and opens it.
    static Ptr<PopupShop> Open(ShopMode mode, std::string_view origin);

    void Init(ShopMode mode, std::string_view origin);
    bool closeAfterPurchase() const { return m_closeAfterPurchase; }
    void setCloseAfterPurchase(bool close) { m_closeAfterPurchase = close; }
    const std::vector<Definition>& packsPurchased() const { return m_packsPurchased; }
    Ptr<ShopController> shopController() const { return m_shopController; }

    void OnOpenPreAnimation();
    void OnOpenPostAnimation() {}
    void OnClosePreAnimation();
    void Refresh() {}
    void OnPurchaseSuccessful(IShopPill& pill);
    void OnpurchaseError(IShopPill& pill);

private:
    void OnStart() override;

    Ref<ShopController> m_shopController;
    bool m_closeAfterPurchase = false;
    std::vector<Definition> m_packsPurchased;
    std::string m_openOrigin;
};

/// A tab of pills in a row.
class IPopupShopTab : public Tab {
    CLASS(IPopupShopTab, Tab)

public:
    using ShopTabEvent = Event<IPopupShopTab&>;

    Ptr<ScrollView> scrollList() const { return m_scrollList; }
    const std::vector<Ref<IShopPill>>& pills() const { return m_pills; }

    virtual void Init() = 0;
    virtual void Clear();

    ShopTabEvent OnPillListChanged;

protected:
    Ptr<SceneObject> content() const;

    Ref<ScrollView> m_scrollList;
    Ref<SceneObject> m_pillTemplate;
    std::vector<Ref<IShopPill>> m_pills;
};

/// The packs of one currency.
class PopupShopCurrencyTab : public IPopupShopTab {
    CLASS(PopupShopCurrencyTab, IPopupShopTab)

public:
    static constexpr float REFRESH_FREQUENCY = 1.f;

    void Init() override;
    void OnTabShow();
    void PeriodicRefresh();

private:
    void OnStart() override;
    void OnFrame() override;

    std::string m_type = "sc";
    float m_timer = 0.f;
};

/// The offers on now.
class PopupShopOffersTab : public IPopupShopTab {
    CLASS(PopupShopOffersTab, IPopupShopTab)

public:
    static constexpr float REFRESH_FREQUENCY = 1.f;

    void Init() override;
    void Clear() override;
    void OnTabShow();
    void OnTabHide() {}
    void RefreshOfferPills();
    void PeriodicRefresh();

private:
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;
    void OnOffersReloaded();
    void OnOffersChanged(const std::vector<std::shared_ptr<OfferPack>>& changed);
    Ptr<ShopMonoRewardPill> InstantiatePill(const SceneObject* source);

    Ref<Text> m_textOffersEmpty;
    Ref<Text> m_offersCount;
    Ref<SceneObject> m_freeOfferPillTemplate;
    Ref<SceneObject> m_removeAdsPillTemplate;
    std::vector<Ref<ShopMonoRewardPill>> m_normalOfferPills;
    Ref<ShopMonoRewardPill> m_freeOfferPill;
    std::vector<Ref<ShopRemoveAdsPill>> m_removeAdsPills;
    float m_timer = 0.f;
    bool m_started = false;
};

/// Sells one offer pack, with one pill that shows all of it.
class PopupShopOfferPack : public Component {
    CLASS(PopupShopOfferPack, Component)

public:
    static constexpr std::string_view PATH = "UI/Popups/Economy/PF_PopupShopOfferPack";
    static constexpr float REFRESH_FREQUENCY = 1.f;

    /// The popup that fits the pack, set up and not yet open; none for none.
    static Ptr<PopupController> LoadPopupForOfferPack(const Shared<OfferPack>& pack);

    const Shared<OfferPack>& pack() const { return m_pack; }
    virtual void InitFromOfferPack(const Shared<OfferPack>& pack);
    virtual void Refresh();
    void OnShowPostAnimation();
    void OnShopButton();

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;
    void OnPurchaseSuccessful(IShopPill& pill);
    void ClosePopup();

    Ref<ShopMultiRewardPill> m_rootPill;
    Shared<OfferPack> m_pack;
    int m_initializationPending = -1;
    float m_timer = 0.f;
};

/// A pack of several dragons or skins, with a big preview of the one picked.
class PopupShopOfferPackSkins : public PopupShopOfferPack {
    CLASS(PopupShopOfferPackSkins, PopupShopOfferPack)

public:
    static constexpr std::string_view PATH = "UI/Popups/Economy/PF_PopupShopOfferPackSkins";

    int itemIndexSelected() const { return m_itemIndexSelected; }
    void Refresh() override;
    void OnSelectItem(int index);

private:
    void OnStart() override;

    Ref<OfferItemSlot> m_bigPreview;
    int m_itemIndexSelected = 0;
};

class PopupShopWelcomeBackOfferPack : public PopupShopOfferPack {
    CLASS(PopupShopWelcomeBackOfferPack, PopupShopOfferPack)

public:
    static constexpr std::string_view PATH = "UI/Popups/Economy/PF_PopupShopWelcomeBackOfferPack";
};

class PopupShopWelcomeBackOfferPackSkins : public PopupShopOfferPackSkins {
    CLASS(PopupShopWelcomeBackOfferPackSkins, PopupShopOfferPackSkins)

public:
    static constexpr std::string_view PATH = "UI/Popups/Economy/PF_PopupShopWelcomeBackOfferPackSkins";
};

/// A featured offer in one of three layouts.
class PopupFeaturedOffer : public Component {
    CLASS(PopupFeaturedOffer, Component)

public:
    static constexpr std::string_view PATH = "UI/Popups/Economy/PF_PopupFeaturedOffer";
    static constexpr float REFRESH_FREQUENCY = 1.f;

    void InitFromOfferPack(const Shared<OfferPack>& pack);
    Ptr<ShopMonoRewardPill> activePill() const { return m_activePill; }
    void OnShowPostAnimation();
    void OnShopButton();

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;
    void OnPurchaseSuccessful(IShopPill& pill);

    Ref<ShopMonoRewardPill> m_basicLayoutPill;
    Ref<ShopMonoRewardPill> m_featuredLayoutPill;
    Ref<ShopMonoRewardPill> m_singleItemLayoutPill;
    Shared<OfferPack> m_pack;
    Ref<ShopMonoRewardPill> m_activePill;
    float m_timer = 0.f;
};

/// The offer that ends the advertisements.
class PopupRemoveAdsOffer : public Component {
    CLASS(PopupRemoveAdsOffer, Component)

public:
    static constexpr std::string_view PATH = "UI/Popups/Economy/PF_PopupRemoveAdsOffer";

    void Init();
    void InitFromOfferPack(const Shared<OfferPack>& pack);
    void OnShowPostAnimation();
    void OnShopButton();

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnPurchaseSuccessful(IShopPill& pill);

    Ref<ShopMonoRewardPill> m_singleItemLayoutPill;
    Shared<OfferPack> m_pack;
};

/// A purchase begun in the platform's store: it presses buy by itself once open.
class PopupPromotedIAPs : public Component {
    CLASS(PopupPromotedIAPs, Component)

public:
    static constexpr std::string_view PATH = "UI/Popups/Economy/PF_PopupPromotedIAPs";

    void OnOpenPostAnimation();

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnPurchaseError(IShopPill& pill);

    Ref<PromotedIAPShopPill> m_pill;
};

/// The boss portal is out of reach: bigger dragons are on offer.
class PopupCouncilTeaser : public Component {
    CLASS(PopupCouncilTeaser, Component)

public:
    static constexpr std::string_view PATH = "UI/Popups/Menu/PF_PopupCouncilTeaser";

    void OnClickDragonOffers();

private:
    void OnCreate() override;
    /// Its message names the smallest size of dragon that the portal lets by.
    void ShowWhatOpensThePortal();
};

/// The menu's icon of the featured offer. This edition shows none: it removes itself as it is made.
class OfferFeaturedIcon : public Component {
    CLASS(OfferFeaturedIcon, Component)

public:
    static constexpr float UPDATE_FREQUENCY = 1.f;

    void OnTap();

private:
    void OnCreate() override;
};

/// The roster's notice of the dragon on discount, which scrolls the roster to it. This edition shows none: it removes
/// itself as it is made.
class DragonDiscountIcon : public Component {
    CLASS(DragonDiscountIcon, Component)

public:
    static constexpr float UPDATE_FREQUENCY = 1.f;

    void OnScrollToTargetDragon();
    /// Whether it would show now, and whether the change may be animated.
    bool CheckVisibility(bool& allowAnimation) const;

private:
    void OnCreate() override;

    Ref<ShowHideAnimator> m_rootAnim;
    Ref<Text> m_timerText;
    Ref<Text> m_discountText;
    Ref<SceneObject> m_arrow;
};

}  // namespace game
