/*
 * Runs a two-step loop between two popups that share their state through the
 * KPXRandomPackageManager singleton. PopupRandomPackage draws a slot, hands the package to the
 * manager at once, and only then plays the wheel towards it; when the wheel stops it opens
 * PopupTreasureTrove. The trove makes one tab for each current package and shows the selected one
 * in CNTreasureDetail, where currency is claimed or a dragon offer is bought. A claim leads back
 * to the wheel. A purchase comes back through BUY_CN_OFFER, closes the trove and grants the goods
 * through ChinaGrants.
 */
#include "game/menus/china/DragonValley.h"

#include "engine/base/Random.h"
#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Image.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/analytics/TrackingEnums.h"
#include "game/analytics/ads/PopupAdBlocker.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/china/features/common/CNRewardPopup.h"
#include "game/china/platform/ChinaUi.h"
#include "game/china/platform/KPXManager.h"
#include "game/china/platform/KPXTool.h"
#include "game/china/platform/channel/PaymentPopups.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/text/StringUtils.h"
#include "game/core/time/RoutineRunner.h"
#include "game/core/time/TimeUtils.h"
#include "game/menus/china/ChinaGrants.h"
#include "game/menus/china/PopupCNOffer.h"
#include "game/menus/popups/PopupDragonInfo.h"
#include "game/meta/roster/DragonManager.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/shop/ResourcesFlow.h"
#include "game/shop/store/GameStoreManager.h"
#include "game/ui/UIConstants.h"
#include "game/ui/popups/PopupManager.h"

namespace game {
namespace {

using Package = KPXRandomPackageManager::Package;

// Wheel slots, counted from 0, that pay out currency without a dragon offer. RandomReward hands
// these to the manager with -1 instead of an offer index, and picks the first lottery from these
// two alone.
constexpr int CURRENCY_SLOTS[] = {4, 9};
// Seconds that the drawn slot stays on show before the wheel closes and the trove opens.
constexpr float CLOSE_DELAY = 1.5f;

Ptr<KPXRandomPackageManager> Valley() {
    return KPXRandomPackageManager::instance();
}

using ChinaUi::Localize;

std::shared_ptr<Sprite> ShopIcon(std::string_view name) {
    return Resources::Load<Sprite>(UIConstants::SHOP_ICONS_PATH() + std::string(name));
}

// Does nothing when either the image or the sprite is missing, so the image keeps whatever picture
// it had before. With nativeSize the image is also resized to the sprite, which has to come after
// the sprite is set.
void SetSprite(const Ref<Image>& image, std::shared_ptr<Sprite> sprite, bool nativeSize = false) {
    if (!image || !sprite) return;
    image->setSprite(std::move(sprite));
    if (nativeSize) image->SetNativeSize();
}

// Built anew from the manager's remaining time at each call; both the detail panel and the wheel
// call it every frame to keep their countdown running.
std::string LeftTime() {
    return Localize("TID_TIME_COUNTDOWN_ENDS_IN",
                    {TimeUtils::FormatTime(static_cast<double>(Valley()->leftRefreshTime()), TimeUtils::EFormat::DIGITS,
                                           3, TimeUtils::EPrecision::HOURS, true)});
}

// A dragon without data counts as not owned, so RandomReward can still draw an offer for it.
bool Owned(std::string_view dragon) {
    const Shared<IDragonData> data = DragonManager::GetDragonData(dragon);
    return data && data->isOwned();
}

void OpenValleyInfo() {
    PopupRechargeInfo::Open(Localize("TID_CN_DRAGON_VALLEY_TITLE"), Localize("TID_CN_DRAGON_VALLEY_INFO"));
}

}  // namespace

DESCRIBE(CNTreasureDetail, normalState, rewardState, txtTitle, txtSubTitle, txtDesc, txtOldPrice, txtNewPrice, txtCost,
         txtSale, txtGetItem, txtCoinAmount, txtSmallItem, txtCoolDownTime, dragonImage, dragonSmallImage, coinImage,
         rewardBigItemIcon, rewardSmallItemIcon, itemFrameObj, skinFrameObj, skinIconList, btnBuy, btnClaim,
         OnInfoButton)
DESCRIBE(CNTreasureToggle, iconImage, txtName, claimTypeObj0, claimTypeObj1, claimTypeHasBuy)
DESCRIBE(PopupTreasureTrove, btnGroup, btnTreasure, txtDesc, treasureToggleObj, treasureDetail, OnBackButton,
         OnBtnInfoClick)
DESCRIBE(PopupRandomPackage, packageObjList, btnFree, btnAdsOpen, btnGemsOpen, btnTreasure, buttonGroup, backButtonObj,
         txtDesc, txtMax, txtCoolDownTime, txtFreeCount, txtCostIcon, txtCostSale, txtCostOldPrice, txtCostNewPrice,
         rewardStateObj, goblinCoinObj, goblinGemObj, m_startLoopTime, m_loopTimes, m_startDur, m_durationVal,
         OnBackButtonClick, OnBtnInfoClick)

// The detail of the trove

void CNTreasureDetail::OnCreate() {
    btnBuy->onClick().Add({this, &Self::OnBtnBuyClick});
    btnClaim->onClick().Add({this, &Self::OnBtnClaimClick});
}

// Fills the panel for one package, either as an offer to buy or as currency to collect. It runs
// again for each tab selected and after a language change, so whatever one package switches on or
// off has to be set again for the next. The callback is kept for OnBtnClaimClick.
void CNTreasureDetail::InitData(Package data, Callback<> callBack) {
    m_PackageData = std::move(data);
    m_CallBack = std::move(callBack);
    const CanyonPackageData& package = *m_PackageData;
    normalState->SetActive(!package.hasBuy);
    rewardState->SetActive(package.hasBuy);
    txtTitle->setText(Localize(package.title));
    txtSubTitle->setText(Localize("TID_CN_DRAGON_VALLEY_PACKUI_TEXT01"));
    const std::string currency = package.type == "Coins"  ? ChinaUi::CurrencyName(true, package.amount)
                                 : package.type == "Gems" ? ChinaUi::CurrencyName(false, package.amount)
                                                          : "";
    // A plain pointer that may be null, fetched again with every package so that the info and buy
    // buttons act on the offer now on show.
    m_ConditionData = package.currentCondition();
    // The offer is shown only while it can still be bought: the package is not a free claim, has a
    // condition and has not been paid for. Anything else falls to the branch below, which shows
    // the currency itself.
    if (!package.CanFreeClaim() && m_ConditionData && !package.hasBuy) {
        const CanyonConditionData& offer = *m_ConditionData;
        SetSprite(dragonImage, Resources::Load<Sprite>("CN/UI/Icon/" + offer.icon), true);
        const std::string yuan = Localize("TID_YUAN");
        txtOldPrice->setText(fmt::format("{}{}", offer.oldPrice, yuan));
        txtNewPrice->setText(fmt::format("{}{}", offer.price, yuan));
        txtCost->setText(fmt::format("{}{}", offer.price, yuan));
        // A price of 0 would divide by zero below, so 1 is the least that counts.
        const float price = static_cast<float>(std::max(offer.price, 1));
        // Worth of the currency as a percentage of the price, taking 2000 coins or 10 gems as one
        // unit of price. For example, 20000 coins at a price of 5 give 20000 / 2000 / 5 * 100 =
        // 200, shown as 200%. Other package types show 0%.
        const float value = package.type == "Coins"  ? package.amount / 2000.f / price * 100.f
                            : package.type == "Gems" ? package.amount / 10.f / price * 100.f
                                                     : 0.f;
        txtDesc->setText(Localize(offer.desc, {StringUtils::FormatNumber(package.amount), currency}));
        txtSale->setText(Localize(
            "TID_CN_DRAGON_VALLEY_PACKUI_TEXT06",
            {std::to_string(offer.discount), currency, fmt::format("{}%", static_cast<int>(std::nearbyint(value)))}));
        SetSprite(dragonSmallImage, Resources::Load<Sprite>("CN/UI/exchange/" + offer.dragon));
        const Shared<IDragonData> dragon = DragonManager::GetDragonData(offer.dragon);
        // A special dragon is shown with the coins of its shop pack, any other dragon with its
        // skins. A dragon without data is not special, so it gets the skin frame.
        const bool special = dragon && dragon->type() == IDragonData::Type::SPECIAL;
        itemFrameObj->SetActive(special);
        skinFrameObj->SetActive(!special);
        if (special) {
            SetSprite(coinImage, ShopIcon("icon_shop_coins_8"));
            const Definition pack =
                DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::SHOP_PACKS, offer.packageName);
            // The coin count is read from the shop pack that is sold, not from the package's own
            // amount; a missing pack shows x0.
            txtCoinAmount->setText("x" + StringUtils::FormatNumber(pack ? pack->GetAsInt("amount", 0) : 0));
        } else {
            std::vector<Definition> skins = DefinitionsManager::SharedInstance()->GetDefinitionsByVariable(
                DefinitionsCategory::DISGUISES, "dragonSku", offer.dragon);
            std::ranges::sort(skins, {}, [](const Definition& skin) { return skin->GetAsInt("shopOrder", 0); });
            // The skin with the lowest shopOrder is left out: with orders 0, 1 and 2, the icons
            // show 1 and 2. The check keeps erase away from an empty list.
            if (!skins.empty()) skins.erase(skins.begin());
            for (size_t i = 0; i < skinIconList.size(); ++i) {
                if (!skinIconList[i]) continue;
                // Hidden first, since the icon may still show a skin of the package selected
                // before.
                skinIconList[i]->SetActive(false);
                // Icon i belongs to skin i, so a skipped skin leaves a gap rather than moving the
                // others up. If the second skin has unlockSeason, icon 1 stays hidden and the
                // third skin still uses icon 2.
                if (i >= skins.size() || skins[i]->Has("unlockSeason")) continue;
                if (const Ptr<SceneObject> slot = skinIconList[i]->Find("skin"))
                    SetSprite(slot->GetComponent<Image>(),
                              GVAddressablesManager::Instance()->LoadAsset<Sprite>(skins[i]->Get("icon")));
                skinIconList[i]->SetActive(true);
            }
        }
    } else {
        // Replaces the subtitle set above, with one text for a free claim and another for the
        // remaining cases, such as an offer already bought.
        txtSubTitle->setText(
            Localize(package.CanFreeClaim() ? "TID_CN_DRAGON_VALLEY_GIFT_TEXT01" : "TID_CN_DRAGON_VALLEY_GIFT_TEXT02"));
        SetSprite(rewardBigItemIcon, ShopIcon(package.icon));
        SetSprite(rewardSmallItemIcon, ShopIcon(package.icon));
        txtSmallItem->setText("x" + StringUtils::FormatNumber(package.amount));
    }
    if (package.type == "Coins" || package.type == "Gems") {
        txtGetItem->setText(
            Localize("TID_CN_DRAGON_VALLEY_PACKUI_TEXT05",
                     {package.type == "Coins" ? ChinaUi::CurrencyName(true, package.amount) : Localize("TID_GEM"),
                      StringUtils::FormatNumber(package.amount)}));
    }
}

void CNTreasureDetail::OnFrame() {
    if (txtCoolDownTime) txtCoolDownTime->setText(LeftTime());
}

void CNTreasureDetail::OnInfoButton() {
    if (m_ConditionData) PopupDragonInfo::OpenPopupForDragon(DragonManager::GetDragonData(m_ConditionData->dragon), {});
}

// The loading popup opened here is closed by PopupTreasureTrove::OnBuyRandomPackageSuccess,
// whether the purchase succeeded or not. Nothing is granted in this method.
void CNTreasureDetail::OnBtnBuyClick() {
    if (!m_ConditionData) return;
    PopupManager::PopupLoading_Open();
    GameStoreManager::SharedInstance()->Buy(m_ConditionData->packageName);
}

// Collects the currency of a package. The claim is made with the manager before the currency is
// earned, and the save is requested after both, so that it covers the two together.
void CNTreasureDetail::OnBtnClaimClick() {
    // The handle is copied because the callback closes the trove this panel belongs to; from there
    // on the method reads the local package and no longer the panel's fields.
    const Package package = m_PackageData;
    if (!package) return;
    Valley()->ClaimRandomPackageReward(package);
    // Goes back to the wheel, whose OnEnable closes the other open popups and clears the queue.
    // The reward popup is therefore shown after this call; shown before it, it would be closed
    // along with them.
    m_CallBack();
    UserProfile& user = *UsersManager::currentUser();
    if (package->type == "Coins")
        user.EarnCurrency(Currency::SOFT, package->amount, false, EEconomyGroup::RANDOM_PACKAGE);
    if (package->type == "Gems")
        user.EarnCurrency(Currency::HARD, package->amount, false, EEconomyGroup::RANDOM_PACKAGE);
    PersistenceFacade::instance()->Save_Request();
    if (package->type == "Coins") CNRewardPopup::Show({{"coin", package->amount}});
    if (package->type == "Gems") CNRewardPopup::Show({{"gem", package->amount}});
}

// A free claim shows the first marker and a package with an offer the second. Once such an offer
// is bought, the bought marker is shown in addition to the second one, not instead of it.
void CNTreasureToggle::InitData(const CanyonPackageData& data) {
    SetSprite(iconImage, ShopIcon(data.icon));
    const std::string amount = KPXTool::FormatCurrencyString(data.amount, 1);
    if (data.type == "Coins") txtName->setText(Localize("TID_CN_DRAGON_VALLEY_GIFT_ICON02", {amount}));
    if (data.type == "Gems") txtName->setText(Localize("TID_CN_DRAGON_VALLEY_GIFT_ICON03", {amount}));
    claimTypeObj0->SetActive(data.CanFreeClaim());
    claimTypeObj1->SetActive(!data.CanFreeClaim());
    claimTypeHasBuy->SetActive(!data.CanFreeClaim() && data.hasBuy);
}

// The trove

void PopupTreasureTrove::OnCreate() {
    // The purchase and language listeners last from creation to destruction rather than from
    // enable to disable. OnDestroy has to remove the same pairs, or the events would go on calling
    // a destroyed popup.
    btnTreasure->onClick().Add({this, &Self::OnBtnTreasureClick});
    RefreshDesc();
    Messenger::AddListener<MessengerEvents::BUY_CN_OFFER>({this, &Self::OnBuyRandomPackageSuccess});
    Broadcaster::AddListener(BroadcastEventType::LANGUAGE_CHANGED, this);
}

void PopupTreasureTrove::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::BUY_CN_OFFER>({this, &Self::OnBuyRandomPackageSuccess});
    Broadcaster::RemoveListener(BroadcastEventType::LANGUAGE_CHANGED, this);
}

void PopupTreasureTrove::RefreshDesc() {
    txtDesc->setText(Localize("TID_CN_DRAGON_VALLEY_TIP01", {std::to_string(Valley()->refreshTime())}));
}

// A new language rewrites the texts put together here: the tip, each tab's name and the selected package's detail.
void PopupTreasureTrove::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    if (eventType != BroadcastEventType::LANGUAGE_CHANGED) return;
    RefreshDesc();
    // Tab i was built from package i, so the index alone pairs them; the double bound covers lists
    // of different length.
    for (size_t i = 0; i < m_tabs.size() && i < m_currentPackageList.size(); ++i) {
        if (m_tabs[i]) m_tabs[i]->GetComponent<CNTreasureToggle>()->InitData(*m_currentPackageList[i]);
    }
    if (m_CurrentPackData) treasureDetail->InitData(m_CurrentPackData, {this, &Self::OnClaimPackageRewardCallBack});
}

// Rebuilds the tabs from the manager's list each time the popup is enabled, since a draw or a
// claim may have changed it. The tabs of the last opening are destroyed first, or they would
// remain beside the new ones.
void PopupTreasureTrove::OnEnable() {
    KPXComponent::OnEnable();
    toggleList.clear();
    for (const Ref<SceneObject>& tab : m_tabs) {
        if (tab) tab->Destroy();
    }
    m_tabs.clear();
    // This object is only the template for the tabs: it stays hidden, and each clone is switched
    // on by itself once it is filled.
    treasureToggleObj->SetActive(false);
    // A reference, so the sort below reorders the manager's own list. Being stable, it leaves
    // packages with the same SortIndex in the order they had.
    std::vector<Package>& list = Valley()->currentPackageList();
    std::ranges::stable_sort(list, {}, [](const Package& package) { return package->SortIndex(); });
    // The popup keeps its own copy, so that tab indices go on matching their packages even if the
    // manager's list changes while the trove is open.
    m_currentPackageList = list;
    for (size_t i = 0; i < m_currentPackageList.size(); ++i) {
        const Ptr<SceneObject> tab = treasureToggleObj->Instantiate(treasureToggleObj->parent());
        tab->setName(fmt::format("toggle_{}", i));
        tab->GetComponent<CNTreasureToggle>()->InitData(*m_currentPackageList[i]);
        tab->SetActive(true);
        const Ptr<Toggle> toggle = tab->GetComponent<Toggle>();
        toggle->setGroup(btnGroup.get());
        // The first tab is switched on silently, and the listener is added only afterwards, so
        // that building the tabs selects no page. ShowSelectedPage(0) does that once, at the end.
        toggle->SetWithoutNotify(i == 0);
        toggle->onValueChanged().Add({this, [this](bool) { OnToggleValueChanged(); }});
        toggleList.push_back(tab->GetComponent<PackButton>());
        m_tabs.push_back(tab);
    }
    treasureDetail->object().SetActive(!m_currentPackageList.empty());
    if (m_currentPackageList.empty()) return;
    ShowSelectedPage(0);
}

// The listener ignores the new value and so also runs for the tab that is switched off. That is
// why the tab now on is looked up here, and why nothing happens while none is on.
void PopupTreasureTrove::OnToggleValueChanged() {
    std::optional<size_t> selected;
    for (size_t i = 0; i < m_tabs.size(); ++i) {
        if (m_tabs[i] && m_tabs[i]->GetComponent<Toggle>()->isOn()) selected = i;
    }
    if (!selected) return;
    KPXManager::LogInfo("TreasureTrove", fmt::format("tab {}", *selected));
    ShowSelectedPage(*selected);
}

// Makes one package current for the whole trove: its tab is marked, the detail is filled, and a
// purchase result is later compared with this package. An index past the list leaves the present
// selection alone.
void PopupTreasureTrove::ShowSelectedPage(size_t index) {
    if (index >= m_currentPackageList.size()) return;
    m_CurrentPackData = m_currentPackageList[index];
    for (size_t i = 0; i < toggleList.size(); ++i) {
        if (toggleList[i]) toggleList[i]->onSelected(i == index);
    }
    treasureDetail->InitData(m_CurrentPackData, {this, &Self::OnClaimPackageRewardCallBack});
}

void PopupTreasureTrove::OnBtnTreasureClick() {
    OnBackButton();
    PopupManager::OpenPopupInstant(PopupRandomPackage::PATH);
}

void PopupTreasureTrove::OnBackButton() {
    GetComponent<PopupController>()->Close(true);
}

void PopupTreasureTrove::OnBtnInfoClick() {
    OpenValleyInfo();
}

void PopupTreasureTrove::OnClaimPackageRewardCallBack() {
    OnBtnTreasureClick();
}

void PopupTreasureTrove::ClosePopupLoading() {
    PopupManager::CloseLoadingPopup();
}

// Hears of purchases through the messenger, so the product may be another one than the selected
// offer. The loading popup is closed before any check, since a failed or unrelated purchase must
// not leave it open. Only a successful purchase of the selected package's product is marked as
// bought and granted.
void PopupTreasureTrove::OnBuyRandomPackageSuccess(bool succ, const std::string& productId) {
    ClosePopupLoading();
    const CanyonConditionData* offer = m_CurrentPackData ? m_CurrentPackData->currentCondition() : nullptr;
    if (!succ || !offer || productId != offer->packageName) return;
    Valley()->HasBuyRandomPackage(m_CurrentPackData);
    OnGetRandomPackageReward();
}

// Needs a current package with a condition, which OnBuyRandomPackageSuccess has checked.
void PopupTreasureTrove::OnGetRandomPackageReward() {
    // The product and the dragon are copied as strings before the popup closes, because both are
    // still needed afterwards.
    const std::string sku = m_CurrentPackData->currentCondition()->packageName;
    const std::string dragon = m_CurrentPackData->currentCondition()->dragon;
    OnBackButton();
    // Claimed before it is given, and given through the shop's table, as a re-delivery of the same order would be.
    const ShopGrants::Granted granted = ChinaGrants::ClaimAndGrant(sku, PlatformChannelSDKManager::orderid);
    // Without an order to claim or goods to give, no reward popup is shown and the roster is not
    // opened.
    if (!granted.granted) return;
    std::vector<CNRewardPopup::Entry> rewards = {{dragon, 1}};
    if (granted.coins > 0) rewards.emplace_back("coin", static_cast<int>(granted.coins));
    CNRewardPopup::Show(rewards);
    if (DragonManager::GetDragonData(dragon)) {
        // Asked for once the way to the roster is taken, so that the trove comes back after the dragon's unlock and
        // not over it.
        ChinaGrants::ShowNewDragon(dragon);
        Valley()->needReopenUI = true;
    }
}

// The lottery

void PopupRandomPackage::OnCreate() {
    btnAdsOpen->onClick().Add({this, &Self::OnBtnAdsOpenClick});
    btnGemsOpen->onClick().Add({this, &Self::OnBtnCurrencyOpenClick});
    btnFree->onClick().Add({this, &Self::OnBtnFreeClick});
    btnTreasure->onClick().Add({this, &Self::OnBtnTreasureClick});
}

// Prepares the wheel: closes the other popups, resets and fills the slots, then shows the free
// button, the paid buttons or the limit text.
void PopupRandomPackage::OnEnable() {
    KPXComponent::OnEnable();
    const Ptr<PopupController> self = GetComponent<PopupController>();
    for (const Ref<PopupController>& other : PopupManager::openedPopups()) {
        if (other && other.get() != self.get()) other->Close(true);
    }
    PopupManager::ClearQueue();

    const std::vector<CanyonPackageData>& wheel = Valley()->canyonPackageDataList();
    m_selectedStateObjList.clear();
    m_textList.clear();
    for (size_t i = 0; i < packageObjList.size(); ++i) {
        SceneObject& slot = *packageObjList[i];
        // A slot that flashed or was lit by an earlier draw is cleared before the wheel is shown.
        slot.Find("FlashStateIcon")->SetActive(false);
        const Ptr<SceneObject> selected = slot.Find("SelectedState");
        selected->SetActive(false);
        m_selectedStateObjList.push_back(selected);
        const Ptr<Text> count = slot.Find("TextCount")->GetComponent<Text>();
        m_textList.push_back(count);
        // Slots beyond the wheel's data are left as they are, but only after their objects went
        // into both lists, so that index i means the same slot everywhere.
        if (i >= wheel.size()) continue;
        slot.Find("Tips/ClaimTypeImage0")->SetActive(wheel[i].CanFreeClaim());
        slot.Find("Tips/ClaimTypeImage1")->SetActive(!wheel[i].CanFreeClaim());
        if (wheel[i].type == "Coins" || wheel[i].type == "Gems") {
            if (const std::shared_ptr<Sprite> icon = ShopIcon(wheel[i].icon))
                slot.Find("Icon")->GetComponent<Image>()->setSprite(icon);
            count->setText(StringUtils::FormatNumber(wheel[i].amount));
        }
    }
    rewardStateObj->SetActive(false);
    // Without a cost entry no draw is offered at all, not even the free button; the limit text
    // takes their place.
    if (const CanyonCostData* cost = Valley()->currentCostData()) {
        txtCostIcon->setText(Localize(cost->type == "Coins" ? "TID_ICON_SC" : "TID_ICON_PC"));
        txtCostSale->setText(Localize("TID_CN_DRAGON_VALLEY_DISCOUNTTXT", {std::to_string(cost->discount)}));
        txtCostOldPrice->setText(StringUtils::FormatNumber(cost->oldPrice));
        txtCostNewPrice->setText(StringUtils::FormatNumber(cost->price));
        RefreshLotteryState();
        txtMax->SetActive(false);
    } else {
        btnFree->object().SetActive(false);
        buttonGroup->SetActive(false);
        txtMax->SetActive(true);
    }
    btnTreasure->setInteractable(Valley()->hasActivePackage());
    txtDesc->setText(Localize("TID_CN_DRAGON_VALLEY_TIP01", {std::to_string(Valley()->refreshTime())}));
}

void PopupRandomPackage::OnDestroy() {
    m_selectedStateObjList.clear();
    m_textList.clear();
    m_isStart = false;
    m_rewardType.clear();
}

// Free draws come first: the paid and ad buttons appear only once no free draw is left, so the two
// choices are never shown together.
void PopupRandomPackage::RefreshLotteryState() {
    const KPXRandomPackageManager& valley = *Valley();
    txtFreeCount->setText(
        Localize("TID_CN_DRAGON_VALLEY_BTN01", {fmt::format("{}/{}", valley.freeCount(), valley.totalFreeCount())}));
    btnFree->object().SetActive(valley.hasFreeLottery());
    buttonGroup->SetActive(!valley.hasFreeLottery());
}

// With true, locks the popup for the length of a draw, so that no second draw can be started and
// the back button is gone. False undoes this after an ad that was not watched; after a real draw,
// SetPostion brings back the back button and the trove opens by itself.
void PopupRandomPackage::StartLottery(bool isStart) {
    backButtonObj->SetActive(!isStart);
    btnAdsOpen->object().SetActive(!isStart);
    btnGemsOpen->object().SetActive(!isStart);
    txtCoolDownTime->object().SetActive(!isStart);
    btnTreasure->setInteractable(!isStart);
    if (isStart) return btnFree->object().SetActive(false);
    RefreshLotteryState();
}

void PopupRandomPackage::OnBtnFreeClick() {
    StartLottery(true);
    // The result is fixed before the wheel turns, because the animation is built backwards from
    // its goal: ShowItemRotateAnimation needs the target to know where to stop. The ad and
    // currency draws keep the same order.
    m_targetIndex = RandomReward();
    OnGetPackageReward(m_targetIndex, "free");
}

void PopupRandomPackage::OnBtnAdsOpenClick() {
    // Locked before the ad starts, so that the buttons cannot be pressed again while it is on its
    // way.
    StartLottery(true);
    PopupAdBlocker::LaunchAd(true, EAdPurpose::RANDOM_PACKAGE,
                             {this, [this](bool watched) {
                                  if (!watched) {
                                      StartLottery(false);
                                      return KPXManager::ShowPopupErrorMessage(Localize("TID_AD_ERROR"));
                                  }
                                  m_targetIndex = RandomReward();
                                  OnGetPackageReward(m_targetIndex, "video");
                              }});
}

void PopupRandomPackage::OnBtnCurrencyOpenClick() {
    const CanyonCostData* cost = Valley()->currentCostData();
    if (!cost) return;
    // Copied for the callback, which may run after this method has returned and should not lean on
    // the cost pointer.
    const std::string type = cost->type;
    const Shared<ResourcesFlow> flow = ResourcesFlow::Create("RANDOM_PACKAGE");
    // The draw happens only once the payment has succeeded; until then the popup is not locked,
    // and a payment that falls through leaves it as it was.
    flow->OnSuccess.Add({this, [this, type](ResourcesFlow&) {
                             StartLottery(true);
                             m_targetIndex = RandomReward();
                             OnGetPackageReward(m_targetIndex, type);
                         }});
    flow->Begin(cost->price, type == "Coins" ? Currency::SOFT : Currency::HARD, EEconomyGroup::RANDOM_PACKAGE);
}

// Draws a slot, hands its package to the manager and returns the slot; the wheel then only plays
// out a result already decided. An empty wheel returns 0 and adds nothing. Once every dragon on
// offer is owned, only slots 4 and 9 can end the loop, so the wheel has to reach at least slot 4.
int PopupRandomPackage::RandomReward() {
    const std::vector<CanyonPackageData>& wheel = Valley()->canyonPackageDataList();
    const int slots = static_cast<int>(wheel.size());
    if (slots == 0) return 0;
    int slot = Random::Range(0, slots);
    if (Valley()->isFirstLottery) {
        // The upper bound of Range is exclusive, so this picks entry 0 or 1, that is slot 4 or
        // slot 9. The flag is cleared right after, and later draws use the whole wheel.
        slot = CURRENCY_SLOTS[Random::Range(0, 2)];
        Valley()->isFirstLottery = false;
    }
    for (;;) {
        if (slot >= slots) break;
        const CanyonPackageData drawn = wheel[static_cast<size_t>(slot)];
        m_rewardType = drawn.type;
        if (std::ranges::count(CURRENCY_SLOTS, slot) > 0) {
            Valley()->AddRandomPackage(drawn, -1);
            break;
        }
        // Checked before an offer is picked: with at least one dragon not owned, the loop below is
        // sure to find one in the end. A package without conditions fails the check and leads to a
        // new draw.
        if (std::ranges::any_of(drawn.conditions,
                                [](const CanyonConditionData& offer) { return !Owned(offer.dragon); })) {
            int offer = Random::Range(0, static_cast<int>(drawn.conditions.size()));
            // Owned dragons are drawn again rather than skipped in order, so each offer still open
            // has the same chance.
            while (Owned(drawn.conditions[static_cast<size_t>(offer)].dragon))
                offer = Random::Range(0, static_cast<int>(drawn.conditions.size()));
            Valley()->AddRandomPackage(drawn, offer);
            break;
        }
        slot = Random::Range(0, slots);  // every dragon here is owned: draw again
    }
    m_targetIndex = slot;
    KPXManager::LogInfo("randomreward", std::to_string(slot));
    return slot;
}

// Starts the animation and reports the draw. The currency is "free", "video" or the cost's type,
// depending on the button. The steps are built before m_isStart is set, since OnUpdate takes an
// empty step list for a finished animation.
void PopupRandomPackage::OnGetPackageReward(int index, std::string_view currency) {
    ShowItemRotateAnimation();
    m_isStart = true;
    const std::vector<CanyonPackageData>& wheel = Valley()->canyonPackageDataList();
    if (index >= 0 && static_cast<size_t>(index) < wheel.size()) {
        GVTrackingManager::Instance()->Notify_CNRandomPackage(
            PlatformChannelSDKManager::ShareInstance()->currentPlatformChannel()->ChannelName(), currency,
            wheel[static_cast<size_t>(index)].type, wheel[static_cast<size_t>(index)].amount);
    }
}

int PopupRandomPackage::GetRightIndex(int idx) const {
    return idx >= static_cast<int>(packageObjList.size()) ? 0 : idx;
}

// Writes the whole run as a list of steps, which OnUpdate then plays. The target must be one of
// the slots in packageObjList, because the loop ends only when it lands there.
void PopupRandomPackage::ShowItemRotateAnimation() {
    m_pieceList.clear();
    m_time = 0.f;
    m_playIdx = 0;
    const int slots = static_cast<int>(packageObjList.size());
    if (slots == 0) return;
    const int first = Random::Range(0, slots);
    SetPostion(first, false);
    // Quick laps, then each step a little slower than the last, until it stops on the drawn slot.
    int landings = 0;
    float slowWait = 0.f;
    for (int index = first;; index = GetRightIndex(index + 1)) {
        // Laps are counted by visits to slot 0. Starting at slot 7 of ten, with 4 quick and 3 slow
        // laps, 33 quick steps come before the fourth visit. From there each wait grows by 0.005,
        // and after the seventh visit the run stops at the target: for slot 4 that is 35 slow
        // steps, the last waiting 0.175 seconds.
        if (index == 0) ++landings;
        if (landings >= m_startLoopTime) slowWait += m_durationVal;
        m_pieceList.push_back({index, landings >= m_startLoopTime ? slowWait : m_startDur});
        if (landings >= m_startLoopTime + m_loopTimes && index == m_targetIndex) break;
    }
}

// Lights one slot and puts out the others; an index outside the list lights none. With isDone it
// also reveals the reward and sets the timer that moves on to the trove, so it must be called that
// way only once per draw.
void PopupRandomPackage::SetPostion(int index, bool isDone) {
    for (const Ref<SceneObject>& selected : m_selectedStateObjList) {
        if (selected) selected->SetActive(false);
    }
    if (index >= 0 && static_cast<size_t>(index) < m_selectedStateObjList.size())
        m_selectedStateObjList[static_cast<size_t>(index)]->SetActive(true);
    if (!isDone) return;
    goblinCoinObj->SetActive(m_rewardType == "Coins");
    goblinGemObj->SetActive(m_rewardType == "Gems");
    if (static_cast<size_t>(m_targetIndex) < packageObjList.size())
        packageObjList[static_cast<size_t>(m_targetIndex)]->Find("FlashStateIcon")->SetActive(true);
    rewardStateObj->SetActive(true);
    backButtonObj->SetActive(true);
    RoutineRunner::DelayedCall({this,
                                [this] {
                                    GetComponent<PopupController>()->Close(true);
                                    PopupManager::OpenPopupInstant(PopupTreasureTrove::PATH);
                                }},
                               CLOSE_DELAY, true);
}

void PopupRandomPackage::OnUpdate() {
    if (m_isStart) {
        m_time += Time::UnscaledDelta();
        if (m_playIdx >= m_pieceList.size()) {
            // Cleared before the result is shown, so that the next frame does not finish the draw
            // again and set a second timer.
            m_isStart = false;
            SetPostion(m_targetIndex, true);
            return;
        }
        if (m_time >= m_pieceList[m_playIdx].waitTime) {
            // Set back to zero instead of reduced by the wait, so a long frame plays one step at
            // most and the light never jumps over a slot.
            m_time = 0.f;
            SetPostion(m_pieceList[m_playIdx++].index, false);
        }
    }
    if (txtCoolDownTime) txtCoolDownTime->setText(LeftTime());
}

void PopupRandomPackage::OnBtnTreasureClick() {
    GetComponent<PopupController>()->Close(true);
    PopupManager::OpenPopupInstant(PopupTreasureTrove::PATH);
}

void PopupRandomPackage::OnBackButtonClick() {
    GetComponent<PopupController>()->Close(true);
}

void PopupRandomPackage::OnBtnInfoClick() {
    // Information only: the day's draws and treasure list stay as they are.
    OpenValleyInfo();
}

}  // namespace game
