/*
 * Runs two popups of the hall: one offers a free and two paid packages, the other pays out the
 * level rewards of a ladder and sells the unlock of its extra ones. Both take their state from
 * KPXDragonHallManager, pay into the current user's profile and list the payment in a
 * CNRewardPopup. A purchase starts in GameStoreManager and is answered by a BUY_CN_OFFER message,
 * which both popups hear from OnCreate to OnDestroy and filter by product. The level popup needs
 * InitData before its buttons are used, since that call sets the ladder and the lists to pay.
 */
#include "game/china/features/hall/PopupHallPackages.h"

#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/analytics/TrackingEnums.h"
#include "game/app/InstanceManager.h"
#include "game/china/features/KPXModify.h"
#include "game/china/features/common/CNRewardPopup.h"
#include "game/china/features/hall/HallPurchases.h"
#include "game/china/features/hall/KPXDragonHallManager.h"
#include "game/china/features/hall/PopupDragonHall.h"
#include "game/china/platform/ChinaUi.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/text/StringUtils.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/menus/rewards/PendingRewardScreen.h"
#include "game/meta/rewards/Reward.h"
#include "game/meta/rewards/eggs/RewardEgg.h"
#include "game/meta/roster/DragonManager.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/shop/store/GameStoreManager.h"
#include "game/ui/UIConstants.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/widgets/SelectableButton.h"

#include <algorithm>

namespace game {
namespace {

using ChinaUi::Localize;
using ChinaUi::SetShown;
using ChinaUi::SetText;

// Dereferences the manager without a test, so it has to exist before either popup calls in.
KPXDragonHallManager& Hall() {
    return *KPXDragonHallManager::instance();
}

void ShowAnimated(const Ref<NavigationShowHideAnimator>& animator) {
    if (animator) animator->Show(true);
}

// A price from a package record: 30 gives "30" followed by the localized text of TID_YUAN.
std::string Price(int yuan) {
    return std::to_string(yuan) + Localize("TID_YUAN");
}

// The price of a ladder's unlock comes from the refPrice of its shop definition, not from a hall
// record. A sku without a definition yields the unit text alone.
std::string UnlockPrice(std::string_view sku) {
    const Definition def = DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::SHOP_PACKS, sku);
    return (def ? def->Get("refPrice") : std::string()) + Localize("TID_YUAN");
}

/// The egg whose definition shows this icon.
Definition EggOfIcon(std::string_view icon) {
    // An egg reward is looked up by its icon name, so the eggs are walked one by one. The first
    // match wins: if two eggs shared an icon, both would resolve to the earlier one.
    for (const Definition& egg : DefinitionsManager::SharedInstance()->GetDefinitionsList(DefinitionsCategory::EGGS)) {
        if (egg->Get("icon") == icon) return egg;
    }
    // Callers test for this null: InitData then leaves the egg's name text alone, and AddReward
    // pushes no egg.
    return nullptr;
}

// Used for tracking only; an empty string stands for no current dragon.
std::string CurrentDragon() {
    const Shared<IDragonData> dragon = DragonManager::CurrentDragon();
    return dragon ? dragon->sku() : std::string();
}

}  // namespace

// A member renamed in the class has to be renamed in these lists too. OnBtnBackClick and
// ClosePopupLoading are listed, while the other click handlers are hooked to their buttons in
// OnCreate.
DESCRIBE(PopupBuyHallExpPackage, freeAnimator, txtFreeTitle, txtFreeDesc, btnMission, iconFreeList, txtFreeList,
         btnFreeClaim, freeClaimedObj, smallAnimator, txtSmallTitle, txtSmallDesc, iconSmallList, txtSmallList,
         btnSmallBuy, txtSmallCostPrice, btnSmallClaim, smallClaimedObj, normalAnimator, txtNormalTitle, txtNormalDesc,
         iconNormalList, txtNormalList, btnNormalBuy, txtNormalCostOldPrice, txtNormalCostPrice, btnNormalClaim,
         normalClaimedObj, OnBtnBackClick, ClosePopupLoading)
DESCRIBE(PopupClaimDragonHallReward, progressBar, iconLastReward, txtLastReward, eggFlashObj, eggClaimedObj,
         unlockedNormalState, iconNormalTitle, txtUnlockNormalTitle, normalContentTrans, txtUnlockedNothing, btnClaim,
         txtClaim, lockedNormalState, iconLockedTitle, txtLockedNormalTitle, lockedContentTrans, txtLockedNothing,
         iconExtraTitle, txtExtraTitle, saleObj, txtSale, extraContentTrans, btnExtraUnlock, txtExtraUnlockPrice,
         txtInfo, buttonGroup, btnGroupClaim, txtGroupClaim, btnGroupUnlock, txtGroupUnlockPrice, lockedNormalAnimator,
         unlockedNormalAnimator, extraAnimator, baseNormalRewardTemplate, OnBtnBackClick)

// ---------------------------------------------------------------------------------------------------------------------
// The packages

auto PopupBuyHallExpPackage::Records() -> Packages {
    // The pointers lead to the manager's records, not to copies made here. Buy sets isBuying
    // through them, and Claim tells the packages apart by address.
    KPXDragonHallManager& hall = Hall();
    return {&hall.freeIapPackage(), &hall.smallIapPackage(), &hall.normalIapPackage()};
}

void PopupBuyHallExpPackage::OnCreate() {
    if (btnMission) btnMission->onClick().Add({this, &Self::OnBtnGoToMissionClick});
    if (btnFreeClaim) btnFreeClaim->onClick().Add({this, &Self::OnBtnFreeClaimClick});
    if (btnSmallBuy) btnSmallBuy->onClick().Add({this, &Self::OnBtnSmallBuyClick});
    if (btnSmallClaim) btnSmallClaim->onClick().Add({this, &Self::OnBtnSmallClaimClick});
    if (btnNormalBuy) btnNormalBuy->onClick().Add({this, &Self::OnBtnNormalBuyClick});
    if (btnNormalClaim) btnNormalClaim->onClick().Add({this, &Self::OnBtnNormalClaimClick});
    // OnDestroy removes this same pair of object and method; without that the messenger would keep
    // a call into a destroyed popup.
    Messenger::AddListener<MessengerEvents::BUY_CN_OFFER>({this, &Self::OnBuyHallPackageEvent});
}

void PopupBuyHallExpPackage::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::BUY_CN_OFFER>({this, &Self::OnBuyHallPackageEvent});
    KPXComponent::OnDestroy();
}

void PopupBuyHallExpPackage::OnEnable() {
    // Runs at each enable, not once in OnCreate, so that purchases and claims made since the popup
    // was last shown are picked up.
    InitData();
    ShowAnimated(freeAnimator);
    ShowAnimated(smallAnimator);
    ShowAnimated(normalAnimator);
}

void PopupBuyHallExpPackage::Fill(const Group& group, const HallIAPPackage& package) {
    SetText(group.title, Localize(package.title));
    SetText(group.desc, Localize(package.desc));
    for (size_t i = 0; i < group.icons.size(); ++i) {
        // Slots and rewards are matched by index. With three icons and two rewards, slots 0 and 1
        // are shown and filled, and slot 2 is hidden and skipped.
        const bool has = i < package.rewardList.size();
        if (group.icons[i]) group.icons[i]->object().SetActive(has);
        if (i < group.counts.size() && group.counts[i]) group.counts[i]->object().SetActive(has);
        if (!has) continue;
        const HallRewardData& reward = package.rewardList[i];
        std::shared_ptr<Sprite> icon;
        if (reward.type == "Coins" || reward.type == "Gems")
            icon = Resources::Load<Sprite>(UIConstants::SHOP_ICONS_PATH() + reward.icon);
        else if (reward.type == "HallExp")
            icon = Resources::Load<Sprite>("CN/UI/Icon/" + reward.icon);
        // A reward of another type, or an image that did not load, leaves the slot's sprite as it
        // is; the count is written all the same.
        if (icon && group.icons[i]) group.icons[i]->setSprite(icon);
        if (i < group.counts.size()) SetText(group.counts[i], "x" + StringUtils::FormatNumber(reward.amount));
    }
}

void PopupBuyHallExpPackage::InitData() {
    const Packages packages = Records();
    // The group is filled by position: animator, title, description, icons, counts, buy, claim,
    // claimed mark. The free package has no buy button, hence the empty sixth entry.
    Fill({freeAnimator, txtFreeTitle, txtFreeDesc, iconFreeList, txtFreeList, {}, btnFreeClaim, freeClaimedObj},
         *packages.free);
    Fill({smallAnimator, txtSmallTitle, txtSmallDesc, iconSmallList, txtSmallList, btnSmallBuy, btnSmallClaim,
          smallClaimedObj},
         *packages.small);
    Fill({normalAnimator, txtNormalTitle, txtNormalDesc, iconNormalList, txtNormalList, btnNormalBuy, btnNormalClaim,
          normalClaimedObj},
         *packages.normal);
    SetText(txtSmallCostPrice, Price(packages.small->price));
    SetText(txtNormalCostOldPrice, Price(packages.normal->oldPrice));
    SetText(txtNormalCostPrice, Price(packages.normal->price));
    RefreshAllButtonState();
}

// Turns the flags of the record into what is visible. A paid package goes through three states:
// not bought shows buy, bought but unclaimed shows claim, claimed shows the mark alone. A free one
// knows just the last two and returns before its empty buy entry is reached.
void PopupBuyHallExpPackage::Refresh(const Group& group, const HallIAPPackage& package, bool paid) {
    SetShown(group.claimed, package.hasClaimed);
    if (!paid) {
        SetShown(group.claim, !package.hasClaimed);
        return;
    }
    SetShown(group.claim, package.hasBuy && !package.hasClaimed);
    SetShown(group.buy, !package.hasBuy && !package.hasClaimed);
}

void PopupBuyHallExpPackage::RefreshAllButtonState() {
    const Packages packages = Records();
    // Refresh reads nothing but the buttons and the mark, so the leading entries stay empty.
    Refresh({{}, {}, {}, {}, {}, {}, btnFreeClaim, freeClaimedObj}, *packages.free, false);
    Refresh({{}, {}, {}, {}, {}, btnSmallBuy, btnSmallClaim, smallClaimedObj}, *packages.small, true);
    Refresh({{}, {}, {}, {}, {}, btnNormalBuy, btnNormalClaim, normalClaimedObj}, *packages.normal, true);
}

void PopupBuyHallExpPackage::OnBtnFreeClaimClick() {
    HallIAPPackage& free = *Records().free;
    // Asks the record and not the button, which only mirrors it.
    if (free.hasClaimed) return;
    AddReward(free);
    SetShown(btnFreeClaim, false);
    SetShown(freeClaimedObj, true);
}

void PopupBuyHallExpPackage::Buy(HallIAPPackage* package) {
    package->isBuying = true;
    // Set before the store is called, so the name is in place however soon the answer comes.
    // OnBuyHallPackageEvent reacts to this product alone, and a later purchase from this popup
    // replaces the name.
    m_CurrentPackageName = package->packageName;
    PopupManager::PopupLoading_Open();
    GameStoreManager::SharedInstance()->Buy(package->packageName);
}

void PopupBuyHallExpPackage::Claim(HallIAPPackage* package) {
    // Only a delivered package, once.
    if (!package->hasBuy || package->hasClaimed) return;
    AddReward(*package);
    // Compares addresses, so the package has to come from Records. Whatever is not the small
    // package is treated as the normal one; a further paid package would need a branch of its own
    // here.
    const bool small = package == Records().small;
    SetShown(small ? btnSmallClaim : btnNormalClaim, false);
    SetShown(small ? btnSmallBuy : btnNormalBuy, false);
    SetShown(small ? smallClaimedObj : normalClaimedObj, true);
}

void PopupBuyHallExpPackage::OnBuyHallPackageEvent(bool success, const std::string& productId) {
    // Comes before the checks, so that a failed purchase does not leave the player stuck behind
    // the loading popup.
    PopupManager::CloseLoadingPopup();
    // The same message also reports the ladder unlocks bought in the other popup, hence the test
    // of the product.
    if (!success || productId != m_CurrentPackageName) return;
    // The hall's one receiver of its products has already recorded the delivery, whether or not this popup is open.
    RefreshAllButtonState();
}

void PopupBuyHallExpPackage::AddReward(HallIAPPackage& package) {
    const Ptr<PopupController> popup = CNRewardPopup::Load();
    const Ptr<CNRewardPopup> rewards = popup ? popup->GetComponent<CNRewardPopup>() : nullptr;
    // Only the display depends on the reward popup: if it could not be loaded, the lines are
    // dropped and the rewards are still paid.
    const auto add = [&](const std::string& type, int amount) {
        if (rewards) rewards->Config(type, amount);
    };
    UserProfile& user = *UsersManager::currentUser();
    // Walks a copy of the list, because the package itself is handed to the hall inside the loop
    // and a change to its list there would upset the iteration.
    for (const HallRewardData& reward : std::vector(package.rewardList)) {
        // Experience goes to the hall along with its package, while coins and gems go to the
        // profile as soft and hard currency.
        if (reward.type == "HallExp") {
            add("hallExp", reward.amount);
            Hall().ClaimDragonHallIAPPackage(package, reward.amount);
        } else if (reward.type == "Coins") {
            user.EarnCurrency(Currency::SOFT, reward.amount, false, EEconomyGroup::MAIN_MISSION);
            add("coin", reward.amount);
        } else if (reward.type == "Gems") {
            user.EarnCurrency(Currency::HARD, reward.amount, false, EEconomyGroup::MAIN_MISSION);
            add("gem", reward.amount);
        }
    }
    if (popup) popup->Open();
    // Sent after the loop, so that listeners read the hall and the balances with the whole package
    // paid in.
    Messenger::Broadcast<MessengerEvents::DRAGON_HALL_UPDATE>();
}

void PopupBuyHallExpPackage::OnBtnBackClick() {
    if (const Ptr<PopupController> controller = GetComponent<PopupController>()) controller->Close(true);
}

void PopupBuyHallExpPackage::ClosePopupLoading() {
    PopupManager::CloseLoadingPopup();
}

// ---------------------------------------------------------------------------------------------------------------------
// The level rewards

void PopupClaimDragonHallReward::OnCreate() {
    if (btnClaim) btnClaim->onClick().Add({this, &Self::OnBtnNormalClaimClick});
    if (btnExtraUnlock) btnExtraUnlock->onClick().Add({this, &Self::OnBtnExtraUnlockClick});
    if (btnGroupClaim) btnGroupClaim->onClick().Add({this, &Self::OnBtnGroupClaimClick});
    if (btnGroupUnlock) btnGroupUnlock->onClick().Add({this, &Self::OnBtnGroupUnlockClick});
    // The full width is kept from here because InitData overwrites the bar's width with a share of
    // it. Measured there instead, the bar would start from its already shortened width at the next
    // call.
    if (const Ptr<RectTransform> rect = progressBar ? RectTransform::Of(*progressBar) : nullptr)
        m_barWidth = rect->sizeDelta().x;
    Messenger::AddListener<MessengerEvents::BUY_CN_OFFER>({this, &Self::OnUnlockRewardEvent});
}

void PopupClaimDragonHallReward::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::BUY_CN_OFFER>({this, &Self::OnUnlockRewardEvent});
    KPXComponent::OnDestroy();
}

void PopupClaimDragonHallReward::OnEnable() {
    // Only the animations start here. The contents wait for InitData, which has to be told the
    // ladder, the layout and the callback.
    ShowAnimated(lockedNormalAnimator);
    ShowAnimated(unlockedNormalAnimator);
    ShowAnimated(extraAnimator);
}

// Follows m_IsDragonHall, so the price, the purchase and the check of its answer all rely on
// InitData having set the ladder.
std::string PopupClaimDragonHallReward::UnlockSku() const {
    return std::string(m_IsDragonHall ? HallPurchases::HALL_UNLOCK : HallPurchases::PALACE_UNLOCK);
}

// needUnlockExtra picks the layout: false shows what can be claimed, true shows an offer to
// unlock, with the sale mark and the info text. It comes from the caller and is separate from the
// unlocked flag read from the hall; the buttons depend on both.
void PopupClaimDragonHallReward::InitData(bool needUnlockExtra, bool isDragonHall, std::function<void()> callBack) {
    m_CallBack = std::move(callBack);
    m_IsDragonHall = isDragonHall;
    const KPXDragonHallManager& hall = Hall();
    SetText(txtSale, Localize(isDragonHall ? "TID_CN_DRAGONHALL_TIP14" : "TID_CN_DRAGONHALL_TIP15"));
    SetText(txtInfo, Localize(isDragonHall ? "TID_CN_DRAGONHALL_TIP10" : "TID_CN_DRAGONHALL_TIP11"));
    const std::shared_ptr<Sprite> ladderIcon =
        Resources::Load<Sprite>(isDragonHall ? "CN/UI/Icon/icon_hall" : "CN/UI/Icon/icon_palace");
    if (iconExtraTitle && ladderIcon) iconExtraTitle->setSprite(ladderIcon);
    if (iconLockedTitle && ladderIcon) iconLockedTitle->setSprite(ladderIcon);
    if (iconNormalTitle) iconNormalTitle->setSprite(Resources::Load<Sprite>("CN/UI/Icon/icon_hallExp"));

    const bool unlocked = isDragonHall ? hall.extraHallUnlocked() : hall.extraPalaceUnlocked();
    SetShown(unlockedNormalState, !needUnlockExtra);
    SetShown(lockedNormalState, needUnlockExtra);
    SetShown(saleObj, needUnlockExtra);
    SetShown(txtInfo, needUnlockExtra);
    SetShown(buttonGroup, needUnlockExtra || unlocked);
    SetText(txtUnlockNormalTitle, Localize("TID_CN_DRAGONHALL_TIP06"));
    SetText(txtExtraTitle, Localize("TID_CN_DRAGONHALL_TIP07"));
    if (needUnlockExtra) {
        SetText(txtLockedNormalTitle, Localize("TID_CN_DRAGONHALL_TIP08"));
        // Replaces the title set just before, so this block has to stay below it.
        SetText(txtExtraTitle, Localize("TID_CN_DRAGONHALL_TIP09"));
    }
    // The exact opposite of the condition for buttonGroup, so one of the two is switched on and
    // the other off.
    SetShown(btnExtraUnlock, !needUnlockExtra && !unlocked);
    SetText(txtExtraUnlockPrice, UnlockPrice(UnlockSku()));
    SetText(txtGroupUnlockPrice, UnlockPrice(UnlockSku()));

    const int exp = isDragonHall ? hall.hallExp() : hall.palaceExp();
    const int total = hall.GetTotalExp(isDragonHall);
    if (const Ptr<RectTransform> rect = progressBar ? RectTransform::Of(*progressBar) : nullptr) {
        // The cast comes before the division, which would otherwise drop the fraction. With a full
        // width of 400, 150 of 200 gives 0.75 and a bar of 300; 250 of 200 is capped and gives
        // 400. A total of 0 gives an empty bar instead of a division by zero.
        const float fraction = total > 0 ? static_cast<float>(std::min(exp, total)) / total : 0.f;
        rect->setSizeDelta({m_barWidth * fraction, rect->sizeDelta().y});
    }

    // The lists change their meaning with the layout. For a claim they are the unclaimed base
    // rewards and the unclaimed extra ones; for the offer they are the unclaimed extra rewards and
    // the ladder's total of extra ones. Read m_NormalRewardList as base rewards only when
    // needUnlockExtra was false.
    m_NormalRewardList =
        needUnlockExtra ? hall.UnClaimedExtraRewardList(isDragonHall) : hall.UnClaimedBaseRewardList(isDragonHall);
    m_ExtraRewardList =
        needUnlockExtra ? hall.GetTotalExtraRewardList(isDragonHall) : hall.UnClaimedExtraRewardList(isDragonHall);
    // The same list goes into both containers, since needUnlockExtra has switched on just one of
    // the two states.
    InitRewardItem(m_NormalRewardList, normalContentTrans);
    InitRewardItem(m_NormalRewardList, lockedContentTrans);
    InitRewardItem(m_ExtraRewardList, extraContentTrans);

    const HallLevelUpData& last = hall.HallLastLevelUpData(isDragonHall);
    if (iconLastReward) {
        if (const std::shared_ptr<Sprite> egg =
                Resources::Load<Sprite>(UIConstants::EGG_ICONS_PATH() + last.baseReward.icon)) {
            iconLastReward->setSprite(egg);
            iconLastReward->SetNativeSize();
        }
    }
    if (const Definition egg = EggOfIcon(last.baseReward.icon)) SetText(txtLastReward, KPXModify::eggName(egg->sku()));
    // Below the total neither object shows. From the total on, the last level's base reward either
    // flashes as still to be claimed or carries the claimed mark.
    SetShown(eggFlashObj, exp >= total && !last.hasBaseClaimed);
    SetShown(eggClaimedObj, exp >= total && last.hasBaseClaimed);

    SetShown(txtUnlockedNothing, m_NormalRewardList.empty());
    SetShown(txtLockedNothing, m_NormalRewardList.empty());
    // For example, a locked ladder with extra rewards switches on btnClaim and btnGroupUnlock, and
    // an unlocked one with extra rewards switches on btnGroupClaim alone.
    SetShown(btnClaim, !unlocked || m_ExtraRewardList.empty());
    SetShown(btnGroupClaim, unlocked && (!m_NormalRewardList.empty() || !m_ExtraRewardList.empty()));
    SetShown(btnGroupUnlock, !unlocked && !m_ExtraRewardList.empty());
    SetText(txtClaim, Localize("TID_CN_DRAGONHALL_BTN01"));
    SetText(txtGroupClaim, Localize("TID_CN_DRAGONHALL_BTN01"));
}

void PopupClaimDragonHallReward::InitRewardItem(const Rewards& rewards, const Ref<SceneObject>& container) {
    // Entries are added behind whatever the container already holds; nothing is cleared here, so a
    // list is meant to go in once.
    if (!baseNormalRewardTemplate || !container) return;
    for (const HallRewardData& reward : rewards) {
        const Ptr<SceneObject> entry = baseNormalRewardTemplate->Instantiate(container.get(), Keep::Local);
        std::shared_ptr<Sprite> sprite;
        if (reward.type == "Coins" || reward.type == "Gems")
            sprite = Resources::Load<Sprite>(UIConstants::SHOP_ICONS_PATH() + reward.icon);
        else if (reward.type == "Eggs")
            sprite = Resources::Load<Sprite>(UIConstants::EGG_ICONS_PATH() + reward.icon);
        if (const Ptr<SceneObject> icon = entry->FindDescendant("Icon"); icon && sprite) {
            if (const Ptr<Image> image = icon->GetComponent<Image>()) image->setSprite(sprite);
        }
        if (const Ptr<SceneObject> count = entry->FindDescendant("CountText")) {
            if (const Ptr<Text> text = count->GetComponent<Text>())
                text->setText("x" + StringUtils::FormatNumber(reward.amount));
        }
        // Switched on last, after the icon and the count are set, whatever state the template was
        // copied in.
        entry->SetActive(true);
    }
}

void PopupClaimDragonHallReward::TurnOff(const Ref<Button>& button, const Ref<Text>& label) {
    if (button) {
        if (const Ptr<SelectableButton> selectable = button->object().GetComponent<SelectableButton>())
            selectable->SetSelected(false, true);
        // The claim handlers test this flag first. It matters because the reward lists are kept
        // after a claim, and another run would pay them again.
        button->setInteractable(false);
    }
    SetText(label, Localize("TID_CN_DRAGONHALL_EXPPACK01_BTN03"));
}

void PopupClaimDragonHallReward::OnBtnNormalClaimClick() {
    if (btnClaim && !btnClaim->interactable()) return;
    const bool stays = AddReward(m_NormalRewardList);
    // Recorded before the result is looked at, because the rewards have been paid whether or not
    // the popup stays.
    Hall().ClaimDragonLevelUpRewards(m_IsDragonHall, false);
    // With eggs, AddReward has already closed this popup and the hall, so neither the button nor
    // the callback is of use.
    if (!stays) return;
    TurnOff(btnClaim, txtClaim);
    if (m_CallBack) m_CallBack();
}

void PopupClaimDragonHallReward::OnBtnGroupClaimClick() {
    if (btnGroupClaim && !btnGroupClaim->interactable()) return;
    Rewards rewards = m_ExtraRewardList;
    // Base rewards join the extra ones and are merged, so that one payment and one reward popup
    // cover both. Without base rewards the extra list is paid as it stands.
    if (!m_NormalRewardList.empty()) {
        rewards.insert(rewards.end(), m_NormalRewardList.begin(), m_NormalRewardList.end());
        rewards = KPXDragonHallManager::MergeSameRewardTypeData(rewards);
        m_ExtraRewardList = rewards;
    }
    const bool stays = AddReward(rewards);
    // One call for each of the two lists just paid; the plain claim makes only the first.
    Hall().ClaimDragonLevelUpRewards(m_IsDragonHall, false);
    Hall().ClaimDragonLevelUpRewards(m_IsDragonHall, true);
    if (!stays) return;
    TurnOff(btnGroupClaim, txtGroupClaim);
    if (m_CallBack) m_CallBack();
}

// Pays the rewards, tracks them and shows them. Returns true if this popup stays open, and false
// if eggs were among them, in which case it has closed itself and moved on to the pending-reward
// screen.
bool PopupClaimDragonHallReward::AddReward(const Rewards& rewards) {
    const KPXDragonHallManager& hall = Hall();
    const int level = m_IsDragonHall ? hall.GetDragonHallLevel() : hall.GetDragonPalaceLevel();
    const Ptr<PopupController> popup = CNRewardPopup::Load();
    const Ptr<CNRewardPopup> lines = popup ? popup->GetComponent<CNRewardPopup>() : nullptr;
    const auto add = [&](const std::string& type, int amount) {
        if (lines) lines->Config(type, amount);
    };
    const std::string ladder = m_IsDragonHall ? "dragon_hall" : "dragon_palace";
    UserProfile& user = *UsersManager::currentUser();
    bool eggs = false;
    for (const HallRewardData& reward : rewards) {
        // Tracking names coins and gems by their type but an egg by its sku, so the egg branch
        // overwrites this.
        std::string prize = reward.type;
        if (reward.type == "Coins") {
            user.EarnCurrency(Currency::SOFT, reward.amount, false, EEconomyGroup::MAIN_MISSION);
            add("coin", reward.amount);
        } else if (reward.type == "Gems") {
            user.EarnCurrency(Currency::HARD, reward.amount, false, EEconomyGroup::MAIN_MISSION);
            add("gem", reward.amount);
        } else if (reward.type == "Eggs") {
            const Definition egg = EggOfIcon(reward.icon);
            if (egg) {
                prize = egg->sku();
                // The profile gets one reward for each egg, the popup a single line: an amount of
                // 3 pushes three rewards and adds one line with the count 3.
                for (int i = 0; i < reward.amount; ++i) user.PushReward(Metagame::Reward::CreateTypeEgg(prize, ""));
                add(prize, reward.amount);
                eggs = true;
            }
        }
        GVTrackingManager::Instance()->Notify_CNBattlePass(CurrentDragon(), ladder, prize, reward.amount, level);
    }
    if (popup) popup->Open();
    if (!eggs) return true;
    // The eggs open on the pending-reward screen: the hall makes way for it.
    PopupManager::ClosePopup(PopupDragonHall::PATH, true);
    // The eggs were pushed to the profile in the loop, so they are there before the flow starts.
    // The flow is started before the change of screen, and a missing screen or component skips
    // only its own step.
    if (const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController()) {
        if (ScreenData* screen = menu->GetScreenData(MenuScreen::PENDING_REWARD); screen && screen->ui) {
            if (const Ptr<PendingRewardScreen> pending = screen->ui->GetComponent<PendingRewardScreen>())
                pending->StartFlow(false);
        }
        menu->GoToScreen(MenuScreen::PENDING_REWARD);
    }
    if (const Ptr<PopupController> controller = GetComponent<PopupController>()) controller->Close(true);
    return false;
}

void PopupClaimDragonHallReward::BuyUnlock() {
    PopupManager::PopupLoading_Open();
    GameStoreManager::SharedInstance()->Buy(UnlockSku());
}

void PopupClaimDragonHallReward::OnUnlockRewardEvent(bool success, const std::string& productId) {
    PopupManager::CloseLoadingPopup();
    // A failed purchase, or one of another product such as a package, leaves the popup open, and
    // the unlock can be tried again.
    if (!success || productId != UnlockSku()) return;
    // The hall's one receiver of its products has unlocked the ladder already; the popup makes way.
    const std::function<void()> callBack = m_CallBack;
    // The callback is copied to a local first, because closing may take this component and its
    // m_CallBack away.
    if (const Ptr<PopupController> controller = GetComponent<PopupController>()) controller->Close(true);
    if (callBack) callBack();
}

void PopupClaimDragonHallReward::OnBtnBackClick() {
    if (const Ptr<PopupController> controller = GetComponent<PopupController>()) controller->Close(true);
}

}  // namespace game
