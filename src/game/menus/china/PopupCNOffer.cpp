/*
 * Sells packs in two settings that share one offer component: a popup for a single pack, or a page
 * inside the tabbed packs popup. An offer is told its sku, sends it to the store and waits for a
 * messenger event; a match closes the popup and claims the order, and rewards are shown only if
 * that claim grants them. The packs popup opens its first active tab, whose number picks both a
 * page object and a row of a fixed table, so tabs, pages and table must keep one order. Both add
 * their listeners on creation and remove them on destruction.
 */
#include "game/menus/china/PopupCNOffer.h"

#include "engine/base/Numbers.h"
#include "engine/base/Strings.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Sprite.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Image.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/app/InstanceManager.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/china/features/common/CNCountdown.h"
#include "game/china/features/common/CNRewardPopup.h"
#include "game/china/platform/ChinaUi.h"
#include "game/china/platform/channel/PaymentPopups.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/china/platform/channel/PopupCNChannel.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/time/RoutineRunner.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/china/ChinaGrants.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/menus/popups/PopupDragonInfo.h"
#include "game/meta/roster/DragonManager.h"
#include "game/shop/ShopGrants.h"
#include "game/shop/store/GameStoreManager.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/popups/PopupManager.h"

namespace game {
namespace {

using ChinaUi::Localize;

using PacksName = PopupPacks::PacksName;

struct Page {
    std::string_view sku;
    LimitedActivities countdown;
};

// Read by position: row i belongs to toggleList[i] and packageList[i], and the rows follow the
// values of PacksName. DARKDRAGON is 2, so the third row holds the dark dragon's sku and activity.
// A row put in the middle shifts the later pages to other skus unless enum, tabs and pages move
// with it. NONE means that the page is given no countdown.
constexpr Page PAGES[] = {
    {"com.tesvor.gv.pack.lieyan_new", LimitedActivities::FLAMESOFFER},
    {"com.tesvor.gv.pack.lieyan", LimitedActivities::NONE},
    {"com.pellmark.gorvland.shop_dark_dragon", LimitedActivities::DARKDRAGON},
    {"com.pellmark.gorvland.shop_ice_dragon", LimitedActivities::ICEDRAGON},
    {"com.tesvor.gv.pack.bosaidong", LimitedActivities::NONE},
    {"com.pellmark.gorvland.shop_dino_dragon", LimitedActivities::DINODRAGON},
    {"com.pellmark.gorvland.shop_hedgehog_dragon", LimitedActivities::HEDGEHOGDRAGON},
};

// Searched by sku, so the order is free here, unlike in PAGES. A sku without a row, such as
// com.tesvor.gv.pack.lieyan, makes OnInfoButton show dragon_classic.
constexpr std::pair<std::string_view, std::string_view> INFO_DRAGONS[] = {
    {"com.pellmark.gorvland.shop_offer_jawfrey", "dragon_jawfrey"},
    {"com.tesvor.gv.pack.bosaidong", "dragon_balrog"},
    {"com.pellmark.gorvland.shop_hedgehog_dragon", "dragon_hedgehog"},
    {"com.pellmark.gorvland.shop_dino_dragon", "dragon_dino"},
    {"com.pellmark.gorvland.shop_dark_dragon", "dragon_dark"},
    {"com.pellmark.gorvland.shop_ice_dragon", "dragon_ice"},
};

// Holds back the disguise change and the new dragon's presentation, so that CNRewardPopup is put
// up first.
constexpr float DRESS_DELAY = 1.f;

}  // namespace

DESCRIBE(PopupCNOffer, btnBuy, countdownTime, picture, OnBtnRechargeClick, OnBackButton, OnInfoButton)
DESCRIBE(PackButton, selectedObject)
DESCRIBE(PopupPacks, btnGroup, toggleList, packageList, onFocusChanged, onBackButton)

// One pack

void PopupCNOffer::OnCreate() {
    btnBuy->onClick().Add({this, &Self::OnBtnRechargeClick});
    Messenger::AddListener<MessengerEvents::BUY_CN_OFFER>({this, &Self::OnBuyOfferSuccess});
    // The popup goes when its activity is over.
    if (const Ptr<CNCountdown> countdown = Countdown()) countdown->onCountdown().Add({this, &Self::OnBackButton});
}

// Mirrors OnCreate with the same object and method pairs, so that neither the messenger nor the
// countdown goes on calling a destroyed popup.
void PopupCNOffer::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::BUY_CN_OFFER>({this, &Self::OnBuyOfferSuccess});
    if (const Ptr<CNCountdown> countdown = Countdown()) countdown->onCountdown().Remove({this, &Self::OnBackButton});
}

// Null when the prefab has no countdown object and also when that object lacks the component, so
// callers must test the result.
Ptr<CNCountdown> PopupCNOffer::Countdown() const {
    return countdownTime ? countdownTime->GetComponent<CNCountdown>() : nullptr;
}

// Runs again each time PopupPacks shows the page, so the buy button follows the current sale
// state. offerSku is both what the store is asked for and what the purchase event is matched
// against, so it must be set before the player can buy.
void PopupCNOffer::Init(std::string_view sku) {
    offerSku = sku;
    skutype = sku;
    // A pack that is not on sale shows no way to pay for it.
    if (btnBuy) btnBuy->object().SetActive(ShopGrants::CanSell(sku));
    // The dragon that the pack gives, as it will look on the roster; any other pack keeps the picture it has.
    if (const Definition skin = picture ? ChinaGrants::SkinWornOf(sku) : Definition{}) {
        if (const auto sprite = GVAddressablesManager::Instance()->LoadAsset<Sprite>(skin->Get("icon")))
            picture->setSprite(sprite);
    }
    if (const Ptr<PopupCNChannel> channel = GetComponent<PopupCNChannel>()) channel->Init(sku);
}

void PopupCNOffer::setLimitedActivity(LimitedActivities limitType) {
    if (!countdownTime) return;
    if (const Ptr<CNCountdown> countdown = Countdown()) countdown->init(limitType, "TID_TIME_COUNTDOWN_ENDS_IN");
    countdownTime->SetActive(true);
}

void PopupCNOffer::OnBtnRechargeClick() {
    PopupManager::PopupLoading_Open();
    GameStoreManager::SharedInstance()->Buy(offerSku);
}

// Each live offer hears this event, whatever was bought, hence the comparison. The loading popup
// is closed before it, so that a failed purchase does not leave it up. If offerSku is the ice
// dragon's and productId the dark one's, the method stops there and the offer stays open.
void PopupCNOffer::OnBuyOfferSuccess(bool succ, const std::string& productId) {
    ClosePopupLoading();
    if (!succ || productId != offerSku) return;
    btnBuy->object().SetActive(false);
    OnBtnClaimClick();
}

void PopupCNOffer::OnBtnClaimClick() {
    // Copied before closing, so that the claim does not depend on the member once Close has been
    // called.
    const std::string sku = offerSku;
    OnBackButton();
    const std::vector<std::pair<std::string, int>> rewards = ChinaGrants::RewardsOf(sku);
    // The order is claimed before anything is given; an order that this popup did not claim is another's to give.
    const ShopGrants::Granted granted =
        ChinaGrants::ClaimAndGrant(sku, PlatformChannelSDKManager::orderid, EEconomyGroup::SHOP_PROMOTED_IAP);
    if (!granted.granted) return;
    ChinaGrants::ShowRewards(rewards);
    if (const std::string dragon = ChinaGrants::DragonOf(sku); !dragon.empty()) ChinaGrants::ShowNewDragon(dragon);
    Messenger::Broadcast<MessengerEvents::BUY_CN_OFFER_GOT>();
    skutype.clear();
}

// An offer with a PopupController on its own object closes itself. A page has none and hands over
// to the open packs popup, so a page whose activity ends closes the whole popup and not just its
// tab.
void PopupCNOffer::OnBackButton() {
    if (const Ptr<PopupController> popup = GetComponent<PopupController>()) {
        // The exchange returns the old flag: false on the first call, which closes, and true on
        // later ones, which do nothing.
        if (!std::exchange(m_closing, true)) popup->Close(true);
        return;
    }
    if (const Ptr<PopupController> packs = PopupManager::GetOpenPopup(PopupPacks::PATH))
        packs->GetComponent<PopupPacks>()->onBackButton();
}

void PopupCNOffer::OnInfoButton() {
    GVTrackingManager::Instance()->Notify_InfoPopup("PF_PopupTierPreyInfo", "info_button");
    const auto found = std::ranges::find(INFO_DRAGONS, offerSku, &std::pair<std::string_view, std::string_view>::first);
    const std::string_view dragon = found == std::end(INFO_DRAGONS) ? "dragon_classic" : found->second;
    PopupDragonInfo::OpenPopupForDragon(DragonManager::GetDragonData(dragon), {});
}

void PopupCNOffer::ClosePopupLoading() {
    PopupManager::CloseLoadingPopup();
}

// Tabs

void PackButton::onSelected(bool isSelected) {
    for (const Ref<SceneObject>& shown : selectedObject) {
        if (shown) shown->SetActive(isSelected);
    }
}

// The packs popup

void PopupPacks::OnCreate() {
    // A toggle reports going off as well as on, so one change of tab can call the handler twice.
    // It drops the bool and looks for the tab that is on, returning at once if that is already the
    // current one.
    for (const Ref<SceneObject>& tab : toggleList) {
        if (tab) tab->GetComponent<Toggle>()->onValueChanged().Add({this, [this](bool) { onFocusChanged(); }});
    }
    CheckNoPacksPopup();
    for (const Ref<SceneObject>& tab : toggleList) {
        if (!tab || !tab->activeSelf()) continue;
        // Set before the toggle goes on, so that an onFocusChanged raised by it finds this same
        // button and returns.
        currentBtn = tab->GetComponent<PackButton>();
        tab->GetComponent<Toggle>()->setIsOn(true);
        currentBtn->onSelected(true);
        break;
    }
    Messenger::AddListener<MessengerEvents::BUY_LIMITED_DRAGON_SUCCESS>({this, &Self::OnBuyLimitedDragonSuccess});
    // Drops any page number that a toggle event may have stored above; CheckOpenWhichPage opens a
    // page only while this is -1.
    _openPacksName = -1;
    ShowBottomBar(false);
    CheckOpenWhichPage();
}

void PopupPacks::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::BUY_LIMITED_DRAGON_SUCCESS>({this, &Self::OnBuyLimitedDragonSuccess});
    ShowBottomBar(true);
}

// Settles which tabs can be seen, so it must run before one is chosen. The first pass hides packs
// that are not on sale; the second lets activity tabs update themselves until one active tab is
// found, which is enough to keep the popup. With none, a notice replaces it.
void PopupPacks::CheckNoPacksPopup() {
    // A tab whose pack cannot be sold, being off sale or for a dragon that the roster lacks, is never there; any
    // other tab that belongs to no activity always is.
    const auto onSale = [](size_t i) { return i >= std::size(PAGES) || ShopGrants::CanSell(PAGES[i].sku); };
    // An index past PAGES has no sku to ask about and counts as on sale: with seven rows, a tab at
    // index 7 is not hidden.
    for (size_t i = 0; i < toggleList.size(); ++i) {
        if (toggleList[i] && !onSale(i)) toggleList[i]->SetActive(false);
    }
    for (size_t i = 0; i < toggleList.size(); ++i) {
        const Ref<SceneObject>& tab = toggleList[i];
        if (!tab || !onSale(i)) continue;
        if (const Ptr<CNLimitActivateButton> button = tab->GetComponent<CNLimitActivateButton>())
            button->checkActivate();
        if (tab->activeSelf()) return;
    }
    object().Destroy();
    const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupNoNetwork::PATH);
    popup->GetComponent<PopupNoNetwork>()->Init(Localize("TID_MONETIZATION_ICON_PACK_NOPACK"),
                                                Localize("TID_SHOP_EXPIRE_TITLE17"), true);
    popup->Open();
}

// With tabs 0 and 1 inactive and tab 2 active, page 2 is opened. With no active tab the index
// stays 0.
void PopupPacks::CheckOpenWhichPage() {
    int first = 0;
    for (size_t i = 0; i < toggleList.size(); ++i) {
        if (toggleList[i] && toggleList[i]->activeSelf()) {
            first = static_cast<int>(i);
            break;
        }
    }
    if (_openPacksName != -1) return;
    SetToggleButtonSelected(static_cast<PacksName>(first));
    ShowSelectedPage(static_cast<PacksName>(first));
}

void PopupPacks::SetToggleButtonSelected(PacksName pack) {
    // The unsigned cast lets one comparison cover both ends: -1 becomes a huge index and is
    // refused.
    const auto index = static_cast<size_t>(pack);
    if (index >= toggleList.size() || !toggleList[index]) return;
    toggleList[index]->GetComponent<Toggle>()->setIsOn(true);
    // The old look goes off before the new one comes on, so choosing the current tab again leaves
    // it selected.
    if (currentBtn) currentBtn->onSelected(false);
    currentBtn = toggleList[index]->GetComponent<PackButton>();
    currentBtn->onSelected(true);
}

// The number is stored even if there is no page for it; all pages are then left hidden.
void PopupPacks::ShowSelectedPage(PacksName pack) {
    _openPacksName = static_cast<int>(pack);
    for (const Ref<SceneObject>& page : packageList) {
        if (page) page->SetActive(false);
    }
    const auto index = static_cast<size_t>(pack);
    if (index >= packageList.size() || !packageList[index]) return;
    packageList[index]->SetActive(true);
    if (const Ptr<PopupCNOffer> offer = packageList[index]->GetComponent<PopupCNOffer>()) {
        // PAGES is read at the page's own index, so a page that holds an offer needs a row there.
        offer->Init(PAGES[index].sku);
        if (PAGES[index].countdown != LimitedActivities::NONE) offer->setLimitedActivity(PAGES[index].countdown);
    }
}

void PopupPacks::onFocusChanged() {
    for (const Ref<SceneObject>& tab : toggleList) {
        if (!tab || !tab->activeInHierarchy() || !tab->GetComponent<Toggle>()->isOn()) continue;
        const Ptr<PackButton> button = tab->GetComponent<PackButton>();
        if (button == currentBtn) return;
        if (currentBtn) currentBtn->onSelected(false);
        currentBtn = button;
        currentBtn->onSelected(true);
        const std::string& name = tab->name();
        // The page number follows the first underscore: Tab_3 gives 3, and a name without an
        // underscore or without a number after it gives 0. CheckOpenWhichPage goes by position in
        // toggleList instead, so a tab's name and its position have to agree.
        const size_t mark = name.find('_');
        const int page = mark == name.npos ? 0 : Numbers::ParseInt(name.substr(mark + 1)).value_or(0);
        return ShowSelectedPage(static_cast<PacksName>(page));
    }
}

void PopupPacks::onBackButton() {
    // A page's countdown asks on every frame once its activity is over: the popup closes once.
    if (std::exchange(m_closing, true)) return;
    GetComponent<PopupController>()->Close(true);
}

void PopupPacks::OnBuyLimitedDragonSuccess(bool success, const std::string& dragonSku, const std::string& orderId) {
    currentDragonSku = dragonSku;
    PopupManager::CloseLoadingPopup();
    if (!success) return;
    // The limited dragon is given through the shop's table, which puts it in use and books the order.
    const ShopGrants::Granted granted = ChinaGrants::ClaimAndGrant("com.pellmark.gorvland.shop_dark_dragon", orderId);
    if (!granted.granted) return;
    // The lambda takes a copy of the sku and no pointer to the popup, because onBackButton below
    // closes the popup before the delay is over.
    RoutineRunner::DelayedCall(
        [dragonSku] {
            Messenger::Broadcast<MessengerEvents::MENU_DRAGON_DISGUISE_CHANGE>(dragonSku);
            ChinaGrants::ShowNewDragon(dragonSku);
        },
        DRESS_DELAY, true);
    CNRewardPopup::Show({{dragonSku, 1}});
    onBackButton();
}

void PopupPacks::ShowBottomBar(bool value) {
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    ScreenData* const roster = menu ? menu->GetScreenData(MenuScreen::DRAGON_SELECTION) : nullptr;
    if (!roster || !roster->ui) return;
    const Ptr<SceneObject> bar = roster->ui->object().Find("BottomBar");
    const Ptr<ShowHideAnimator> animator = bar ? bar->GetComponent<ShowHideAnimator>() : nullptr;
    if (!animator) return;
    // Only showing switches the object on, and it does so before the animator is set; when hiding,
    // the object is left to the animator.
    if (value) bar->SetActive(true);
    animator->ForceSet(value);
}

}  // namespace game
