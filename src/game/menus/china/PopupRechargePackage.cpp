/*
 * Shows a ladder of rewards for the total amount recharged during a limited period, and hands them
 * out. On each enable the popup collects its item slots, looks up the period and its
 * configuration, and either fills one slot for each rung or says that the rewards are over. A slot
 * compares the total with its rung's threshold and the profile's claim record to appear locked,
 * claimable or claimed. Claiming gives the goods by type, records the claim and saves. The player
 * can ask for a fresh total, limited by a cooldown whose start is kept in the channel manager.
 */
#include "game/menus/china/PopupRechargePackage.h"

#include "engine/reflect/Enum.h"
#include "game/china/platform/ChinaUi.h"
#include "game/dragon/portraits/SkinPortraits.h"
#include "game/menus/pets/PetPortraits.h"
#include "game/menus/shop/ShopController.h"

#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/analytics/TrackingEnums.h"
#include "game/app/InstanceManager.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/china/features/KPXModify.h"
#include "game/china/features/common/CNCountdown.h"
#include "game/china/features/common/CNRewardPopup.h"
#include "game/china/features/offers/CNLimitedActivitiesManager.h"
#include "game/china/platform/KPXManager.h"
#include "game/china/platform/KPXTool.h"
#include "game/china/platform/channel/PaymentPopups.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/framework/KestioUtils.h"
#include "game/core/text/StringUtils.h"
#include "game/core/time/RoutineRunner.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/china/ChinaGrants.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/menus/pets/PopupPetInfo.h"
#include "game/menus/popups/PopupDragonInfo.h"
#include "game/menus/rewards/PendingRewardScreen.h"
#include "game/meta/rewards/Reward.h"
#include "game/meta/rewards/eggs/RewardEgg.h"
#include "game/meta/roster/DragonDataSpecial.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/IDragonData.h"
#include "game/meta/roster/Wardrobe.h"
#include "game/platform/native/DeviceUtilsManager.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/UIConstants.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"

namespace game {
namespace {

constexpr int SLOTS = 8;
// Applied to each of three stats, so a special dragon gets 30 upgrades from one claim.
constexpr int UPGRADES_A_STAT = 10;
// Compared with Level() + 1. For a dragon that starts at 0 and gains one level an upgrade, the
// 4th, 15th and 26th upgrades also raise its power.
constexpr int POWER_LEVELS[] = {5, 16, 27};
// Lets the claim finish, with its record and save, before the popup is closed and the dragon
// presented.
constexpr float CLOSE_DELAY = 0.1f;

using ChinaUi::Localize;

Definition Rule(std::string_view category, std::string_view sku) {
    return DefinitionsManager::SharedInstance()->GetDefinition(category, sku);
}

/// A shop icon by name, or the plain one of its currency where the shop has none of that name.
std::shared_ptr<Sprite> ShopIcon(std::string_view name, std::string_view fallback) {
    // A missing icon makes Load return null, and the fallback is then loaded by its full path,
    // without the shop's icon folder.
    std::shared_ptr<Sprite> sprite = Resources::Load<Sprite>(UIConstants::SHOP_ICONS_PATH() + std::string(name));
    return sprite ? sprite : Resources::Load<Sprite>(fallback);
}

std::string Date(int64_t seconds) {
    // The timestamp is in seconds and the converter takes milliseconds. Month and day are not
    // padded, as in 2024/3/5.
    return KestioUtils::UnixTimeStampToDateTime(seconds * 1000).ToString("yyyy/M/d");
}

void CloseRechargePopup() {
    PopupManager::ClosePopup(PopupRechargePackage::PATH, true);
}

}  // namespace

DESCRIBE(KPXRechargeItem, txtTitle, txtRechargeInfo, desc, itemTexture, btnInfo, btnLocked, hugeIcon, propertyInfo,
         claimFrame, btnClaimed, claimedIcon, btnClaim, OnBtnClaimClick, OnBtnInfoClick)
DESCRIBE(PopupRechargePackage, btnRefresh, btnRecharge, btnOpenShop, btnInfo, backGround, txtTotal, txtCoolDown,
         txtTipsDate, m_CoolDown, countDown, RefreshRecharge, GotoRechargePage, ShowRechargeInfo, OnBackButton)

// One rung

void KPXRechargeItem::OnCreate() {
    btnClaim->onClick().Add({this, &Self::OnBtnClaimClick});
}

// Draws one rung and can be run again whenever the total changes. It keeps a copy of the rung's
// data, because the claim and info buttons work from that copy later. The index counts from 0 but
// is stored from 1, the form in which the claim is tracked.
void KPXRechargeItem::SetItemData(const RechargeRewardInfo& info, int itemIndex, int currentRechargeCount) {
    _dataInfo = info;
    _itemIndex = itemIndex + 1;
    _currentRechargeCount = currentRechargeCount;
    txtRechargeInfo->setText(Localize("TID_RECHARGE_PACKAGE_BTN_NOTCLAIM",
                                      {fmt::format("{}/{}", StringUtils::FormatNumber(currentRechargeCount),
                                                   StringUtils::FormatNumber(info.rechargeCount()))}));
    if (const Ptr<SceneObject> level = object().FindDescendant("LevelInfo")) level->SetActive(false);
    // Hidden for each type first; only the pet branch shows it again.
    propertyInfo->SetActive(false);

    const std::string count = StringUtils::FormatNumber(info.itemCount());
    switch (info.itemType()) {
        case RechargeItemType::CurrencyType:
            btnInfo->SetActive(false);
            if (info.itemKey() == "Gems") {
                // Only the first rung uses the smaller-numbered gem icon; gems on later rungs
                // share icon_shop_gems_1.
                itemTexture->setSprite(
                    ShopIcon(itemIndex == 0 ? "icon_shop_gems_0" : "icon_shop_gems_1", "UI/Common/Icons/icon_pc"));
                txtTitle->setText(ChinaUi::Amount(count, false));
            } else if (info.itemKey() == "Coins") {
                itemTexture->setSprite(ShopIcon("icon_shop_coins_5", "UI/Common/Icons/icon_sc"));
                txtTitle->setText(ChinaUi::Amount(count, true));
            }
            break;
        case RechargeItemType::ConsumablesType:
            btnInfo->SetActive(false);
            // An egg without a definition keeps the slot's picture, but its title is still written
            // from the key and the count.
            if (const Definition egg = Rule(DefinitionsCategory::EGGS, info.itemKey())) {
                itemTexture->setSprite(Resources::Load<Sprite>(UIConstants::EGG_ICONS_PATH() + egg->Get("icon")));
                itemTexture->SetNativeSize();
            }
            txtTitle->setText(Localize("TID_CN_EGG_AMOUNT", {count, KPXModify::eggName(info.itemKey())}));
            break;
        case RechargeItemType::PetType:
            if (const Definition pet = Rule(DefinitionsCategory::PETS, info.itemKey())) {
                txtTitle->setText(Localize(pet->Get("tidName")));
                if (const Definition power = Rule(DefinitionsCategory::POWERUPS, pet->Get("powerup")))
                    desc->setText(Localize(power->Get("tidName")));
                // Each lookup for a pet stands alone, so a missing power or portrait leaves just
                // that part of the slot unchanged.
                if (const std::shared_ptr<Sprite> portrait = PetPortraits::OrIcon(pet))
                    itemTexture->setSprite(portrait);
            }
            propertyInfo->SetActive(true);
            break;
        case RechargeItemType::ItemType: btnInfo->SetActive(true); break;
        case RechargeItemType::DragonType:
            btnInfo->SetActive(true);
            if (const std::shared_ptr<Sprite> portrait =
                    SkinPortraits::Of(IDragonData::GetDefaultDisguise(info.itemKey()))) {
                itemTexture->setSprite(portrait);
            } else {
                // Without a portrait of the default skin, the icon is found by the dragon's key
                // and enlarged 1.4 times in width and height.
                itemTexture->setSprite(Resources::Load<Sprite>("CN/UI/Icon/" + info.itemKey()));
                itemTexture->transform().setLocalScale({1.4f, 1.4f, 1.f});
            }
            if (const Definition dragon = Rule(DefinitionsCategory::DRAGONS, info.itemKey()))
                txtTitle->setText(Localize(dragon->Get("tidName")));
            break;
    }

    // Looked up by activePlatformID, the key that OnBtnClaimClick records, so a claimed rung still
    // shows as claimed when the popup is opened again.
    const bool claimed = UsersManager::currentUser()->HasClaimRecharge(info.activePlatformID());
    btnClaimed->SetActive(claimed);
    claimedIcon->SetActive(claimed);
    if (hugeIcon) hugeIcon->SetActive(!claimed);
    // With the claim record this gives one of three looks. Against a threshold of 1000, a total of
    // 500 is locked and 1000 is claimable, since reaching the amount exactly is enough. A claimed
    // rung shows neither the claim button nor the lock, whatever the total.
    const bool reached = currentRechargeCount >= info.rechargeCount();
    btnClaim->object().SetActive(!claimed && reached);
    claimFrame->SetActive(!claimed && reached);
    btnLocked->SetActive(!claimed && !reached);
}

void KPXRechargeItem::OnBtnInfoClick() {
    if (_dataInfo.itemType() == RechargeItemType::DragonType) {
        PopupDragonInfo::OpenPopupForDragon(DragonManager::GetDragonData(_dataInfo.itemKey()), {});
    } else if (_dataInfo.itemType() == RechargeItemType::PetType) {
        const Definition pet =
            DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::PETS, _dataInfo.itemKey());
        // A pet without a definition loads no popup, so the press then does nothing.
        const Ptr<PopupController> popup = pet ? PopupManager::LoadPopup(PopupPetInfo::PATH) : nullptr;
        if (popup) {
            if (const Ptr<PopupPetInfo> info = popup->GetComponent<PopupPetInfo>()) info->InitPet(pet, false);
            popup->Open();
        }
    } else if (_dataInfo.itemKey() == "GoldenFragments") {
        PopupManager::OpenPopupInstant("UI/Popups/Tutorial/PF_PopupInfoGoldenFragments");
    }
}

// Only the three currency keys change the profile here. Eggs, dragons and pets are given by the
// caller, which uses this method just to show them in the reward popup.
void KPXRechargeItem::AddRewards(const std::string& key, int count) {
    UserProfile& user = *UsersManager::currentUser();
    if (key == "Coins") user.EarnCurrency(Currency::SOFT, count, false, EEconomyGroup::REWARD_RUN);
    if (key == "Gems") user.EarnCurrency(Currency::HARD, count, false, EEconomyGroup::REWARD_RUN);
    if (key == "GoldenFragments")
        user.EarnCurrency(Currency::GOLDEN_FRAGMENTS, count, false, EEconomyGroup::REWARD_RUN);
    static constexpr std::pair<std::string_view, std::string_view> SHOWN_AS[] = {
        {"Coins", "coin"}, {"Gems", "gem"}, {"GoldenFragments", "goldfragment"}};
    // Currencies have other names in the reward popup, such as gem for Gems; a key without a row
    // is passed on as it is.
    const auto shown = std::ranges::find(SHOWN_AS, key, &std::pair<std::string_view, std::string_view>::first);
    CNRewardPopup::Show({{shown == std::end(SHOWN_AS) ? key : std::string(shown->second), count}});
}

// Gives the reward according to its type, redraws the slot, settles a conversion to gems, and only
// then records the claim, saves and tracks it. SetItemData offers the button only for a reached
// and unclaimed rung, and this method relies on that without testing it again.
void KPXRechargeItem::OnBtnClaimClick() {
    UserProfile& user = *UsersManager::currentUser();
    const std::string& key = _dataInfo.itemKey();
    bool converted = false;
    switch (_dataInfo.itemType()) {
        case RechargeItemType::CurrencyType: AddRewards(key, _dataInfo.itemCount()); break;
        case RechargeItemType::ConsumablesType: {
            // One reward is queued for each egg, so a count of 3 pushes three. They must be queued
            // before StartFlow below, which opens the screen for pending rewards.
            for (int i = 0; i < _dataInfo.itemCount(); ++i)
                user.PushReward(Metagame::Reward::CreateTypeEgg(key, "Recharge"));
            const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
            ScreenData* const screen = menu ? menu->GetScreenData(MenuScreen::PENDING_REWARD) : nullptr;
            if (screen && screen->ui) {
                if (const Ptr<PendingRewardScreen> pending = screen->ui->GetComponent<PendingRewardScreen>())
                    pending->StartFlow(false);
                menu->transitionManager()->GoToScreen(MenuScreen::PENDING_REWARD, true, false, true);
            }
            AddRewards(key, _dataInfo.itemCount());
            CloseRechargePopup();
            break;
        }
        case RechargeItemType::DragonType: {
            const Shared<IDragonData> dragon = DragonManager::GetDragonData(key);
            if (!dragon) break;
            // Three cases: a dragon not yet owned is acquired, the dark dragon in pre-use is
            // settled without gems, and any other owned dragon is marked for conversion after the
            // switch.
            if (!dragon->isOwned()) {
                dragon->Acquire(true);
                GVTrackingManager::Instance()->Notify_DragonUnlocked(key, dragon->GetOrder());
                AddRewards(key, 1);
                if (const Shared<DragonDataSpecial> special = DragonDataSpecial::From(dragon)) {
                    user.cnLabDragon = true;
                    for (const auto stat : {DragonDataSpecial::Stat::ENERGY, DragonDataSpecial::Stat::HEALTH,
                                            DragonDataSpecial::Stat::SPEED}) {
                        for (int i = 0; i < UPGRADES_A_STAT; ++i) {
                            // The power check follows each single upgrade, because a check after
                            // the whole loop would see only the final level and miss the steps in
                            // POWER_LEVELS.
                            special->UpgradeStat(stat);
                            // The levels as the player reads them, one above the roster's count.
                            if (std::ranges::count(POWER_LEVELS, special->Level() + 1) > 0) special->UpgradePower();
                        }
                    }
                }
                if (key == "dragon_dark") {
                    // The skin is marked as owned before it is equipped on the new dragon.
                    user.wardrobe()->SetSkinState("dragon_dark_5", SkinState::OWNED);
                    user.EquipDisguise(key, "dragon_dark_5", true);
                }
                // The key is captured by value: the call runs after this method has returned, when
                // a reference into _dataInfo might no longer hold.
                RoutineRunner::DelayedCall(
                    [key] {
                        CloseRechargePopup();
                        ChinaGrants::ShowNewDragon(key);
                    },
                    CLOSE_DELAY, true);
            } else if (key == "dragon_dark" && dragon->IsPreUse()) {
                // Reached when the dragon counts as owned but is still in pre-use. That state and
                // its limited entry are removed, and the reward is shown as the dragon and not
                // turned into gems.
                dragon->DeleteDragonPreUse();
                CNLimitedActivitiesManager::SharedInstance()->DeleteLimitedDragon(key);
                AddRewards(key, 1);
            } else {
                converted = true;
            }
            break;
        }
        case RechargeItemType::PetType:
            KPXManager::instance()->CheckAndUnlockPet(key, 1);
            AddRewards(key, 1);
            break;
        case RechargeItemType::ItemType: break;
    }
    ShowClaimed();
    if (converted) {
        const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupConversionReward::PATH);
        if (const Ptr<PopupConversionReward> conversion =
                popup ? popup->GetComponent<PopupConversionReward>() : nullptr)
            conversion->Config(key, _dataInfo.itemCount(), "gem", _dataInfo.conversionCount());
        // Outside the test for the popup, so the gems are paid even if it could not be loaded.
        // They are earned before it opens.
        user.EarnCurrency(Currency::HARD, _dataInfo.conversionCount(), false, EEconomyGroup::REWARD_RUN);
        if (popup) popup->Open();
    }
    // Must come before both saves, so that the goods and the record of the claim are stored
    // together; without the record the rung would be offered again.
    user.SaveRechargeInfo(_dataInfo.activePlatformID(), true);
    user.Save();
    PersistenceFacade::instance()->Save_Request(true);
    GVTrackingManager::Instance()->NotifyRechargeCollectReward(key, _dataInfo.itemCount(), _itemIndex, txtTitle->text(),
                                                               0, "Recharge", "RechargeSystem");
}

// Sets the claimed look directly, without SetItemData, so the slot changes before the popup or a
// new total causes a redraw. The button goes too, which prevents a second press.
void KPXRechargeItem::ShowClaimed() {
    btnClaim->object().SetActive(false);
    claimFrame->SetActive(false);
    btnLocked->SetActive(false);
    claimedIcon->SetActive(true);
    btnClaimed->SetActive(true);
}

// The popup

void PopupRechargePackage::OnCreate() {
    btnOpenShop->onClick().Add({this, &Self::GotoRechargePage});
}

void PopupRechargePackage::OnEnable() {
    KPXComponent::OnEnable();
    if (const Ptr<SceneObject> panel = object().Find("Panel")) {
        if (const Ptr<RectTransform> rect = panel->GetComponent<RectTransform>())
            KPXTool::matchNotchSafeZone(rect.get());
    }
    // The total of a new period was cleared with its claims, once, when the period was configured.
    rechargeItemList.clear();
    // Slots are found by name, Item0 to Item7, and a missing one is left out. The later ones then
    // move up, because rungs are matched to slots by position in this list and not by the number
    // in the name.
    for (int i = 0; i < SLOTS; ++i) {
        if (const Ptr<SceneObject> item = object().FindDescendant(fmt::format("Item{}", i)))
            rechargeItemList.push_back(item->GetComponent<KPXRechargeItem>());
    }
    rechargeData = CNLimitedActivitiesManager::SharedInstance()->GetLimitedActivity(LimitedActivities::RECHARGE);
    // Without a period there are no dates, no claim keys and no total to show: only that the rewards are over.
    const bool running = rechargeData && PlatformChannelSDKManager::ShareInstance()->rechargeConfig();
    // The ladder and the row of the total go, and the line that says so stands alone in the middle.
    for (const Ref<KPXRechargeItem>& item : rechargeItemList) {
        if (item && item->object().parent()) item->object().parent()->SetActive(running);
    }
    if (const Ptr<SceneObject> row = txtTotal->object().parent()) row->SetActive(running);
    if (!running) {
        txtTipsDate->setText(Localize("TID_RECHARGE_PACKAGE_OVER"));
        m_CoolDown->SetActive(false);
        OnRechargeOver();
        return;
    }
    btnRecharge->SetActive(true);
    if (countDown) countDown->SetActive(true);
    // No total can equal -1, so initRefreshButton below fills the rungs even when the total is 0
    // or has not changed since the last opening.
    _currentRechargeCount = -1;
    initRefreshButton();
    txtTipsDate->setText(
        Localize("TID_RECHARGE_PACKAGE_DATE", {Date(rechargeData->startTime) + " - " + Date(rechargeData->deadline)}));
    if (const Ptr<CNCountdown> countdown = countDown ? countDown->GetComponent<CNCountdown>() : nullptr) {
        countdown->init(LimitedActivities::RECHARGE, "TID_TIME_COUNTDOWN_ENDS_IN");
        // Removed before it is added, so that enabling the popup several times leaves one handler
        // and not one for each opening.
        countdown->onCountdown().Remove({this, &Self::OnRechargeOver});
        countdown->onCountdown().Add({this, &Self::OnRechargeOver});
    }
    // The cooldown outlives the popup because the channel manager holds its start. Reopening
    // during it keeps the button locked, and OnUpdate takes up the remaining time.
    const bool coolingDown = PlatformChannelSDKManager::ShareInstance()->refreshCoolDownTime > 0;
    btnRefresh->setInteractable(!coolingDown);
    if (!coolingDown) m_CoolDown->SetActive(false);
}

// Also the callback of a refresh. The total's text is written each time, while the rungs are
// redrawn only if the total differs from the one last drawn.
void PopupRechargePackage::initRefreshButton() {
    const int total = UsersManager::currentUser()->dovrelRecharge;
    txtTotal->setText(Localize("TID_RECHARGE_PACKAGE_BTN_REFRESH", {StringUtils::FormatNumber(total)}));
    if (total != _currentRechargeCount) initItemData();
}

void PopupRechargePackage::initItemData() {
    _currentRechargeCount = UsersManager::currentUser()->dovrelRecharge;
    // Held until the loop ends, because the ladder may be a reference into the object that this
    // pointer keeps alive.
    const std::shared_ptr<IAPRechargeRewards_CN> config = PlatformChannelSDKManager::ShareInstance()->rechargeConfig();
    if (!config) return;
    const std::vector<RechargeRewardInfo>& ladder = config->iapRechargeRewardsList();
    // Stops at the shorter list: with 8 slots and 6 rungs the first six are filled, and rungs
    // beyond the slots are not drawn.
    for (size_t i = 0; i < rechargeItemList.size() && i < ladder.size(); ++i) {
        if (rechargeItemList[i])
            rechargeItemList[i]->SetItemData(ladder[i], static_cast<int>(i), _currentRechargeCount);
    }
}

// Tests the connection before the cooldown, so a try without a network shows the notice and costs
// no waiting time.
void PopupRechargePackage::RefreshRecharge() {
    if (!DeviceUtilsManager::SharedInstance()->isOnline()) {
        PopupManager::OpenPopupInstant(PopupNoNetwork::PATH);
        return;
    }
    const Ptr<PlatformChannelSDKManager> hub = PlatformChannelSDKManager::ShareInstance();
    if (hub->refreshCoolDownTime > 0) return;
    // Stores the moment of the request, not a duration; a value above 0 also serves as the sign
    // that a cooldown is running. It is set before the request, so a second press is refused while
    // the answer is awaited.
    hub->refreshCoolDownTime = Time::Real();
    btnRefresh->setInteractable(false);
    hub->RefreshTotalRechargeCount({this, &Self::initRefreshButton});
}

void PopupRechargePackage::OnUpdate() {
    const Ptr<PlatformChannelSDKManager> hub = PlatformChannelSDKManager::ShareInstance();
    if (hub->refreshCoolDownTime <= 0 || !btnRefresh->object().activeInHierarchy()) return;
    m_CoolDown->SetActive(true);
    // Worked out from the clock on each frame and not counted down, so frames missed while the
    // popup was closed do not lengthen the wait. A _coolDownTime of 90 with 25 seconds gone leaves
    // 65, shown as 01:05.
    const double remaining = _coolDownTime - (Time::Real() - hub->refreshCoolDownTime);
    if (remaining <= 0) {
        // Zero ends the cooldown for OnUpdate, RefreshRecharge and the next OnEnable alike, since
        // all three test this field.
        hub->refreshCoolDownTime = 0;
        m_CoolDown->SetActive(false);
        txtCoolDown->setText("");
        btnRefresh->setInteractable(true);
        return;
    }
    const int minutes = static_cast<int>(remaining / 60);
    const int seconds = static_cast<int>(std::fmod(remaining, 60.0));
    txtCoolDown->setText(fmt::format("{:02}:{:02}", minutes, seconds));
}

void PopupRechargePackage::GotoRechargePage() {
    OnBackButton();
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    if (!menu || !menu->transitionManager()) return;
    if (ScreenData* shop = menu->GetScreenData(MenuScreen::SHOP); shop && shop->ui) {
        // The origin is taken before the transition, while currentScreen still names the screen
        // that the player is leaving.
        if (const Ptr<ShopScreenController> screen = shop->ui->GetComponent<ShopScreenController>())
            screen->setTrackingOrigin(EnumName(menu->currentScreen()));
    }
    menu->transitionManager()->GoToScreen(MenuScreen::SHOP, true, false, true);
}

void PopupRechargePackage::ShowRechargeInfo() {
    PopupRechargeInfo::Open(Localize("TID_RECHARGE_PACKAGE_TITLE"), "", rechargeData);
}

void PopupRechargePackage::OnBackButton() {
    backGround->SetActive(false);
    GetComponent<PopupController>()->Close(true);
    // The menu's recharge button shows its hint again while a reached reward is left to claim.
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    // The button belongs to the menu and may be absent, in which case closing goes ahead without
    // updating the hint.
    const Ptr<SceneObject> button = menu ? menu->object().FindDescendant("BtnCNLimitRechargePackage") : nullptr;
    if (const Ptr<CNLimitActivateButton> hint = button ? button->GetComponent<CNLimitActivateButton>() : nullptr)
        hint->UpdateNotifyHint();
}

// Called when the countdown ends and by OnEnable outside a period. It leaves the rungs alone, so a
// reward already reached can still be claimed if the period ends while the popup is open.
void PopupRechargePackage::OnRechargeOver() {
    btnRecharge->SetActive(false);
    if (countDown) countDown->SetActive(false);
}

}  // namespace game
