/*
 * Shows the weekly pass on four tabs: daily missions, weekly missions, and the hall and palace
 * ladders. The popup picks a tab, hides what was there and fills a pool of rows, which hold
 * pointers to the hall manager's own records instead of copies. Changes go to the manager first;
 * DRAGON_HALL_UPDATE or BUY_CN_OFFER then makes the popup read the manager again and redraw the
 * ladder, the claim button and the notify dots. The tab's name and the last ladder shown are the
 * state that ties these steps together.
 */
#include "game/china/features/hall/PopupDragonHall.h"

#include "engine/reflect/Describe.h"
#include "engine/reflect/Enum.h"
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/analytics/TrackingEnums.h"
#include "game/app/InstanceManager.h"
#include "game/china/features/common/CNRewardPopup.h"
#include "game/china/features/hall/HallPurchases.h"
#include "game/china/features/hall/KPXDragonHallManager.h"
#include "game/china/features/hall/PopupHallPackages.h"
#include "game/china/features/revival/KPXDragonRevivalManager.h"
#include "game/china/features/revival/PopupDragonRevival.h"
#include "game/china/platform/ChinaUi.h"
#include "game/china/platform/KPXTool.h"
#include "game/china/platform/channel/PaymentPopups.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/text/StringUtils.h"
#include "game/core/time/TimeUtils.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/menus/shop/ShopController.h"
#include "game/meta/roster/DragonManager.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/shop/store/GameStoreManager.h"
#include "game/ui/UIConstants.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/widgets/SelectableButton.h"

#include <fmt/core.h>

#include <algorithm>

namespace game {
namespace {

// One second short of 86,400, since the test is a strict "greater than": exactly 24 hours left
// still takes the format with days.
constexpr int64_t A_DAY = 86'399;  // seconds; above it the countdown starts at days

using ChinaUi::Localize;
using ChinaUi::SetShown;
using ChinaUi::SetText;

// The result is dereferenced unchecked, so the singleton must exist before any row or popup here
// is filled.
KPXDragonHallManager& Hall() {
    return *KPXDragonHallManager::instance();
}

// Gives 0 for a missing bar. Call it while the bar still has its full width, before `SetBar` has
// narrowed it.
float BarWidth(const Ref<SceneObject>& bar) {
    const Ptr<RectTransform> rect = bar ? RectTransform::Of(*bar) : nullptr;
    return rect ? rect->sizeDelta().x : 0.f;
}

// The fraction applies to the width recorded at creation, not to the present one. A 200-wide bar
// at 0.25 becomes 50; measuring it anew at the next refresh would give 12.5. The height is kept.
void SetBar(const Ref<SceneObject>& bar, float fullWidth, float fraction) {
    if (const Ptr<RectTransform> rect = bar ? RectTransform::Of(*bar) : nullptr)
        rect->setSizeDelta({fullWidth * fraction, rect->sizeDelta().y});
}

/// The shop's icons for coins and gems, the eggs' for eggs; none for another kind.
std::shared_ptr<Sprite> RewardIcon(const HallRewardData& reward) {
    if (reward.type == "Coins" || reward.type == "Gems")
        return Resources::Load<Sprite>(UIConstants::SHOP_ICONS_PATH() + reward.icon);
    if (reward.type == "Eggs") return Resources::Load<Sprite>(UIConstants::EGG_ICONS_PATH() + reward.icon);
    return nullptr;
}

// A null sprite leaves the image as it is, so a failed load or a reward kind without an icon does
// not blank it.
void SetIcon(const Ref<Image>& image, const std::shared_ptr<Sprite>& sprite) {
    if (image && sprite) image->setSprite(sprite);
}

// Tracking takes an empty sku when no dragon is current.
std::string CurrentDragon() {
    const Shared<IDragonData> dragon = DragonManager::CurrentDragon();
    return dragon ? dragon->sku() : std::string();
}

// The price comes from the shop pack's definition, with the localized unit after it. With no
// definition for the sku, the unit stands alone.
std::string UnlockPrice(std::string_view sku) {
    const Definition def = DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::SHOP_PACKS, sku);
    return (def ? def->Get("refPrice") : std::string()) + Localize("TID_YUAN");
}

// Does nothing when there is no menu scene controller.
void GoTo(MenuScreen screen) {
    if (const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController()) menu->GoToScreen(screen);
}

}  // namespace

// The popup's entry names four handlers besides its fields: info, back, reset and add-exp.
// `OnCreate` attaches none of these four to a button, so a search for `onClick` will not find
// them.
DESCRIBE(DragonHallMissionItem, titleText, finishedObj, claimedObj, lockState, txtLockBaseExp, lockBaseCurrencyIcon,
         txtLockBaseCurrency, txtLockTips, normalState, txtDesc, progressBarObj, txtProgress, txtNormalBaseExp,
         normalBaseCurrencyIcon, txtNormalBaseCurrency, btnClaim, btnGoTo)
DESCRIBE(DragonFirstExpItem, txtLevel, progressObj, lockedObj, unlockedObj, iconLock, btnGoMission, btnUnlock,
         txtUnlockPrice, iconLockHall, iconLockPalace, iconUnlockHall, iconUnlockPalace, bgHall, bgPalace)
DESCRIBE(DragonNormalExpItem, unReachedObj, progressBarObj, txtProgress, iconNormal, txtNormalCount, normalClaimedObj,
         normalFlashObj, iconExtraList, txtExtraList, extraClaimedObj, extraFlashObj1, extraFlashObj2, bgOrange,
         bgYellow, btnAddExp, notifyAddExp, lockedObj)
DESCRIBE(PopupDragonHall, titleText, txtRefresh, contentDaily, contentHallAndPalace, contentWeekly, dailyPanelTrans,
         hallAndPalacePanelTrans, weeklyPanelTrans, btnTabsGroup, btnDaily, btnHall, btnWeekly, btnPalace, notifyDaily,
         notifyHall, notifyWeekly, notifyPalace, dragonHallMissionTemplate, dragonFirstExpTemplate,
         dragonNormalExpTemplate, btnClaim, txtBtnClaim, cantClaimButton, OnBtnInfoClick, OnBackButton, OnBtnResetClick,
         OnBtnAddExpClick)

// ---------------------------------------------------------------------------------------------------------------------
// A mission

void DragonHallMissionItem::OnCreate() {
    // Measured before `InitHallMission` first sets the bar, as every later fraction is taken of
    // this width.
    m_barWidth = BarWidth(progressBarObj);
    if (btnClaim) btnClaim->onClick().Add({this, &Self::OnBtnClaimRewardClick});
    if (btnGoTo) btnGoTo->onClick().Add({this, &Self::OnBtnGoToClick});
}

// The row keeps the mission's address, so the record must outlive the row's use of it. Rows are
// filled again whenever their tab is shown, which is why each state is set both ways and nothing
// is left over from the mission before.
void DragonHallMissionItem::InitHallMission(HallMissionData& mission, bool isDaily) {
    m_HallMissionData = &mission;
    m_IsDaily = isDaily;
    SetText(titleText, Localize(mission.title));
    SetText(txtDesc, Localize(mission.desc, {StringUtils::FormatNumber(mission.count)}));
    // Open or locked depends on owning a dragon of the mission's tier. The texts and icons of both
    // states are filled below regardless, and this choice decides which state is seen.
    const bool open = KPXDragonRevivalManager::HasDragonOwnedWithTier(mission.dragonCondition);
    SetShown(normalState, open);
    SetShown(lockState, !open);
    const std::shared_ptr<Sprite> currency =
        Resources::Load<Sprite>(UIConstants::SHOP_ICONS_PATH() + mission.reward.icon);
    SetIcon(normalBaseCurrencyIcon, currency);
    SetIcon(lockBaseCurrencyIcon, currency);
    SetText(txtNormalBaseExp, StringUtils::FormatNumber(mission.rewardExp));
    SetText(txtLockBaseExp, StringUtils::FormatNumber(mission.rewardExp));
    SetText(txtNormalBaseCurrency, StringUtils::FormatNumber(mission.reward.amount));
    SetText(txtLockBaseCurrency, StringUtils::FormatNumber(mission.reward.amount));
    SetText(txtLockTips, Localize("TID_CN_DRAGONHALL_TIP13",
                                  {Localize(fmt::format("TID_DRAGON_{}_NAME", mission.dragonCondition))}));
    // Progress can run past the goal, so the text is capped: 7 of 5 reads "5/5".
    const int shown = std::min(mission.currentCount, mission.count);
    SetText(txtProgress,
            fmt::format("{}/{}", StringUtils::FormatNumber(shown), StringUtils::FormatNumber(mission.count)));
    // The cast comes before the division, or 3 of 4 would be 0 in whole numbers instead of 0.75. A
    // goal of zero counts as full, which also avoids dividing by it.
    SetBar(progressBarObj, m_barWidth,
           mission.count > 0 ? std::min(1.f, static_cast<float>(mission.currentCount) / mission.count) : 1.f);
    // At most one button shows: claim when the goal is met, go when it is not, and neither once
    // the reward is claimed.
    const bool done = mission.currentCount >= mission.count;
    SetShown(btnClaim, done && !mission.hasClaimed);
    SetShown(btnGoTo, !done && !mission.hasClaimed);
    SetShown(claimedObj, mission.hasClaimed);
    SetShown(finishedObj, mission.hasClaimed);
}

// Pays the currency, reports it, opens the reward popup and then has the manager mark the claim.
// `CanClaim` is asked first, so a tap on a mission that cannot be claimed pays nothing. The
// experience is displayed and reported here, while its bookkeeping is left to
// `ClaimDragonHallMission`.
void DragonHallMissionItem::OnBtnClaimRewardClick() {
    HallMissionData* mission = m_HallMissionData;
    if (!mission || !mission->CanClaim()) return;
    const Ptr<PopupController> popup = CNRewardPopup::Load();
    const Ptr<CNRewardPopup> rewards = popup ? popup->GetComponent<CNRewardPopup>() : nullptr;
    // Without a reward popup this does nothing; the payment and the claim still go ahead.
    const auto add = [&](const std::string& type, int amount) {
        if (rewards) rewards->Config(type, amount);
    };
    add("hallExp", mission->rewardExp);
    // Ids up to 9 are padded to two digits: daily mission 7 is "DT_07", weekly mission 12 is
    // "WT_12".
    const std::string taskId =
        fmt::format("{}{}{}", m_IsDaily ? "DT_" : "WT_", mission->id <= 9 ? "0" : "", mission->id);
    // Read before the claim, so both reports below carry the hall level the player had when
    // tapping, even for a weekly mission.
    const int level = Hall().GetDragonHallLevel();
    const EEconomyGroup group = m_IsDaily ? EEconomyGroup::BATTLEPASS_DAILY : EEconomyGroup::BATTLEPASS_WEEKLY;
    const HallRewardData& reward = mission->reward;
    // Any kind other than coins falls to HARD here, but the value is used only inside the check
    // for coins or gems, so another kind pays no currency.
    const Currency currency = reward.type == "Coins" ? Currency::SOFT : Currency::HARD;
    if (reward.type == "Coins" || reward.type == "Gems") {
        UsersManager::currentUser()->EarnCurrency(currency, reward.amount, false, group);
        add(reward.type == "Coins" ? "coin" : "gem", reward.amount);
        GVTrackingManager::Instance()->Notify_CNBattlePass(CurrentDragon(), taskId, reward.type, reward.amount, level);
    }
    // A claim that pays currency sends two reports under the same task id, one for the currency
    // and one for the experience.
    GVTrackingManager::Instance()->Notify_CNBattlePass(CurrentDragon(), taskId, "xp", mission->rewardExp, level);
    if (popup) popup->Open();
    Hall().ClaimDragonHallMission(*mission);
    // The row switches its own state because the broadcast below refreshes the ladder, the claim
    // button and the dots, but not the mission rows.
    SetShown(btnClaim, false);
    SetShown(btnGoTo, false);
    SetShown(claimedObj, true);
    SetShown(finishedObj, true);
    // Comes after the claim, since the popup answers by reading the manager's state again.
    Messenger::Broadcast<MessengerEvents::DRAGON_HALL_UPDATE>();
}

void DragonHallMissionItem::OnBtnGoToClick() {
    if (!m_HallMissionData) return;
    // Copied before the popup closes: the popup destroys its mission rows in `OnDestroy`, so
    // nothing after the close may rely on this row's members.
    const HallMissionType type = m_HallMissionData->type;
    PopupManager::ClosePopup(PopupDragonHall::PATH, true);
    switch (type) {
        case HallMissionType::PLAY_GAME:
        case HallMissionType::COLLECT_COINS:
        case HallMissionType::COLLECT_SCORE:
        case HallMissionType::TRIGGER_FIRE:
        case HallMissionType::RANDOM_MISSION:
        case HallMissionType::FIND_GEMS_PIG:
        case HallMissionType::VIDEO_CHEST:
        case HallMissionType::TRIGGER_SUPER_FIRE: GoTo(MenuScreen::MISSIONS); break;
        case HallMissionType::COLLECT_CHEST: GoTo(MenuScreen::CHESTS); break;
        case HallMissionType::DISCOVERY_MISSON:
        case HallMissionType::SPECIAL_DISCOVERY_MISSON: PopupManager::OpenPopupInstant(PopupDragonRevival::PATH); break;
        // The shop is told which screen the player comes from, and this has to happen before
        // `GoToScreen` leaves that screen. If the shop's screen data or controller is absent, the
        // move still takes place without an origin.
        case HallMissionType::EXCHANGE_COINS:
            if (const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController()) {
                if (ScreenData* shop = menu->GetScreenData(MenuScreen::SHOP); shop && shop->ui) {
                    if (const Ptr<ShopScreenController> screen = shop->ui->GetComponent<ShopScreenController>())
                        screen->setTrackingOrigin(EnumName(menu->currentScreen()));
                }
                menu->GoToScreen(MenuScreen::SHOP);
            }
            break;
        case HallMissionType::OPEN_EGG: GoTo(MenuScreen::PETS); break;
        case HallMissionType::DEFEAT_BOSS: GoTo(MenuScreen::BOSS_PORTAL); break;
        // A mission kind without a destination just closes the popup.
        default: break;
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// The head of a ladder

void DragonFirstExpItem::OnCreate() {
    if (btnGoMission) btnGoMission->onClick().Add({this, &Self::OnBtnGoMissionClick});
    if (btnUnlock) btnUnlock->onClick().Add({this, &Self::OnBtnUnlockClick});
}

// One head serves both ladders, so every call sets the sku, the callback and the artwork afresh. A
// stale sku would make the unlock button sell the other ladder's extras.
void DragonFirstExpItem::InitExpData(bool isDragonHall, std::function<void()> goMissionCallBack) {
    m_GoMissionCallBack = std::move(goMissionCallBack);
    m_sku = std::string(isDragonHall ? HallPurchases::HALL_UNLOCK : HallPurchases::PALACE_UNLOCK);
    const KPXDragonHallManager& hall = Hall();
    const int exp = isDragonHall ? hall.hallExp() : hall.palaceExp();
    const bool unlocked = isDragonHall ? hall.extraHallUnlocked() : hall.extraPalaceUnlocked();
    SetShown(progressObj, exp > 0);
    SetShown(btnUnlock, !unlocked);
    SetShown(iconLock, !unlocked);
    SetShown(lockedObj, !unlocked);
    SetShown(unlockedObj, unlocked);
    SetText(txtLevel, Localize("TID_CN_DRAGONHALL_TIP04", {std::to_string(exp)}));
    SetText(txtUnlockPrice, UnlockPrice(m_sku));
    // The hall and palace pictures are exact opposites, so switching ladders hides one set as it
    // shows the other.
    SetShown(iconLockHall, isDragonHall);
    SetShown(iconUnlockHall, isDragonHall);
    SetShown(bgHall, isDragonHall);
    SetShown(iconLockPalace, !isDragonHall);
    SetShown(iconUnlockPalace, !isDragonHall);
    SetShown(bgPalace, !isDragonHall);
}

void DragonFirstExpItem::OnBtnGoMissionClick() {
    if (m_GoMissionCallBack) m_GoMissionCallBack();
}

// Only starts the purchase; nothing is unlocked here. The loading popup stays up until the popup's
// `OnUnlockExtraRewardEvent` takes it down, on success or failure.
void DragonFirstExpItem::OnBtnUnlockClick() {
    PopupManager::PopupLoading_Open();
    GameStoreManager::SharedInstance()->Buy(m_sku);
}

// ---------------------------------------------------------------------------------------------------------------------
// A level of a ladder

void DragonNormalExpItem::OnCreate() {
    // As with the missions, the full width has to be taken before the first refresh scales the
    // bar.
    m_barWidth = BarWidth(progressBarObj);
    if (btnAddExp) btnAddExp->onClick().Add({this, &Self::OnBtnAddExpClick});
}

// Binds the row to a level inside the manager's list and keeps its address, so the row must be
// bound again if that list is rebuilt. What changes with play is left to `RefreshNormalItemState`,
// which can then run alone.
void DragonNormalExpItem::InitExpData(const HallLevelUpData& level, bool isDragonHall) {
    m_LevelUpData = &level;
    SetIcon(iconNormal, RewardIcon(level.baseReward));
    SetText(txtNormalCount, "x" + KPXTool::FormatCurrencyString(level.baseReward.amount, 1));
    // Slots without a reward are hidden: three slots and two rewards leave the third dark. Rewards
    // beyond the last slot are not drawn. The text list is checked separately because it may be
    // shorter than the icon list.
    for (size_t i = 0; i < iconExtraList.size(); ++i) {
        const bool has = i < level.extraRewardList.size();
        if (iconExtraList[i]) iconExtraList[i]->object().SetActive(has);
        if (i < txtExtraList.size() && txtExtraList[i]) txtExtraList[i]->object().SetActive(has);
        if (!has) continue;
        SetIcon(iconExtraList[i], RewardIcon(level.extraRewardList[i]));
        if (i < txtExtraList.size())
            SetText(txtExtraList[i], "x" + KPXTool::FormatCurrencyString(level.extraRewardList[i].amount, 1));
    }
    // Shows the running total that reaches this level, not the level's own cost: with levels
    // costing 100 and 150, the second row reads 250.
    SetText(txtProgress, StringUtils::FormatNumber(Hall().GetTotalHallExpWithLevel(level.level, isDragonHall)));
    SetShown(bgYellow, isDragonHall);
    SetShown(bgOrange, !isDragonHall);
    RefreshNormalItemState(isDragonHall);
}

// Reads the ladder's experience, unlock and claims again for the level already bound. The flag has
// to match the ladder that level belongs to, because the experience is compared with its cost.
void DragonNormalExpItem::RefreshNormalItemState(bool isDragonHall) {
    if (!m_LevelUpData) return;
    const KPXDragonHallManager& hall = Hall();
    const HallLevelUpData& level = *m_LevelUpData;
    const bool unlocked = isDragonHall ? hall.extraHallUnlocked() : hall.extraPalaceUnlocked();
    SetShown(lockedObj, !unlocked);
    const int exp = isDragonHall ? hall.hallExp() : hall.palaceExp();
    // Experience gained within this level. If earlier levels take 100 and this one costs 150, a
    // ladder at 180 gives 80 and a bar of about 0.53; at 50 it gives -50, drawn as empty; at 300
    // it gives 200, which is reached and full.
    m_Exp = static_cast<float>(exp - hall.GetPrevHallExpByLevel(level.level, isDragonHall));
    const bool reached = m_Exp >= level.exp;
    // Rows past the next level would fill below nothing: they show empty.
    SetBar(progressBarObj, m_barWidth, reached ? 1.f : std::max(0.f, m_Exp / std::max(1, level.exp)));
    SetShown(btnAddExp, !reached);
    SetShown(unReachedObj, !reached);
    const int ladderLevel = isDragonHall ? hall.GetDragonHallLevel() : hall.GetDragonPalaceLevel();
    // Just one row can carry this dot, the next level to reach: on a ladder at level 4 that is row
    // 5, and only while a package reward waits to be claimed.
    SetShown(notifyAddExp, level.level == ladderLevel + 1 && hall.HasUnClaimedPackageReward());
    SetShown(normalClaimedObj, level.hasBaseClaimed);
    SetShown(extraClaimedObj, level.hasExtraClaimed);
    SetShown(normalFlashObj, reached && !level.hasBaseClaimed);
    // Being unlocked is not part of the test, so the extras of a reached level flash behind a
    // locked ladder too.
    SetShown(extraFlashObj1, reached && !level.hasExtraClaimed);
    SetShown(extraFlashObj2, reached && !level.hasExtraClaimed);
}

void DragonNormalExpItem::OnBtnAddExpClick() {
    PopupManager::OpenPopupInstant(PopupBuyHallExpPackage::PATH);
}

// ---------------------------------------------------------------------------------------------------------------------
// The popup

void PopupDragonHall::OnCreate() {
    // All panels start hidden; `ShowMissions` or `ShowLadder` later turns on the one it needs.
    SetShown(contentDaily, false);
    SetShown(contentHallAndPalace, false);
    SetShown(contentWeekly, false);
    if (btnDaily) btnDaily->onClick().Add({this, &Self::OnBtnDailyClick});
    if (btnHall) btnHall->onClick().Add({this, &Self::OnBtnHallClick});
    if (btnWeekly) btnWeekly->onClick().Add({this, &Self::OnBtnWeeklyClick});
    if (btnPalace) btnPalace->onClick().Add({this, &Self::OnBtnPalaceClick});
    if (btnClaim) btnClaim->onClick().Add({this, &Self::OnBtnClaimClick});
    // The head is made once, ahead of any level row in the shared panel, and is refilled when the
    // ladder changes. It stays null if the template or panel is missing, so later uses check it.
    if (dragonFirstExpTemplate && hallAndPalacePanelTrans) {
        const Ptr<SceneObject> head = dragonFirstExpTemplate->Instantiate(hallAndPalacePanelTrans.get(), Keep::Local);
        head->SetActive(true);
        m_FirstExpItem = head->GetComponent<DragonFirstExpItem>();
    }
    // These stay registered from creation to destruction, not just while the popup is enabled.
    // Each needs its matching removal in `OnDestroy`, or an event would call a popup that is gone.
    Messenger::AddListener<MessengerEvents::BUY_CN_OFFER>({this, &Self::OnUnlockExtraRewardEvent});
    Messenger::AddListener<MessengerEvents::DRAGON_HALL_UPDATE>({this, &Self::OnDragonHallUpdateEvent});
    Broadcaster::AddListener(BroadcastEventType::LANGUAGE_CHANGED, this);
}

void PopupDragonHall::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::BUY_CN_OFFER>({this, &Self::OnUnlockExtraRewardEvent});
    Messenger::RemoveListener<MessengerEvents::DRAGON_HALL_UPDATE>({this, &Self::OnDragonHallUpdateEvent});
    Broadcaster::RemoveListener(BroadcastEventType::LANGUAGE_CHANGED, this);
    // Generic because the mission lists and the level list hold different row types. Clearing the
    // list afterwards leaves no handles to destroyed rows.
    const auto destroy = [](auto& list) {
        for (const auto& item : list) {
            if (item) item->object().Destroy();
        }
        list.clear();
    };
    destroy(m_DailyMissionItemList);
    destroy(m_WeeklyMissionItemList);
    destroy(m_NormalExpItemList);
    if (m_FirstExpItem) m_FirstExpItem->object().Destroy();
    m_FirstExpItem = nullptr;
    KPXComponent::OnDestroy();
}

// Each time it is enabled, the popup starts on the daily missions, whichever tab was open before.
// Marking the tab button and filling the list are two separate calls.
void PopupDragonHall::OnEnable() {
    if (btnTabsGroup) btnTabsGroup->SelectButton(0);
    InitDailyMissionData();
}

// Texts are localized when a tab is filled, so a change of language fills the current tab again.
// An empty name means that no tab has been shown yet.
void PopupDragonHall::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    if (eventType != BroadcastEventType::LANGUAGE_CHANGED || m_CurrentTabName.empty()) return;
    if (m_CurrentTabName == "DailyMission" || m_CurrentTabName == "WeeklyMission") {
        ShowMissions(m_CurrentTabName == "DailyMission");
    } else {
        ShowLadder(m_CurrentIsHall);
    }
}

// Polled because the palace can open or close while the popup is on screen. The weekly missions'
// tab follows the palace's hours as well.
void PopupDragonHall::OnUpdate() {
    const KPXDragonHallManager& hall = Hall();
    const bool palace = hall.IsWeeklyPalaceActive();
    SetShown(btnWeekly, palace);
    SetShown(btnPalace, palace);
    SetRefreshLine();
}

// The daily tab shows the configured refresh time; the others count down to the turn of the week.
// It depends on `m_CurrentTabName`, so the name must be set before the call.
void PopupDragonHall::SetRefreshLine() {
    const KPXDragonHallManager& hall = Hall();
    if (m_CurrentTabName == "DailyMission") {
        SetText(txtRefresh, Localize("TID_CN_DRAGONHALL_TIP01", {std::to_string(hall.refreshTime())}));
        return;
    }
    // Once the palace has closed, its tab and the weekly missions' keep the last text written; the
    // hall's countdown goes on.
    if (m_CurrentTabName != "DragonHall" && !hall.IsWeeklyPalaceActive()) return;
    const int64_t left = hall.weeklyPalaceLeftRefreshTime();
    const std::string time =
        left > A_DAY
            ? TimeUtils::FormatTime(left, TimeUtils::EFormat::ABBREVIATIONS, 4, TimeUtils::EPrecision::DAYS, true)
            : TimeUtils::FormatTime(left, TimeUtils::EFormat::ABBREVIATIONS_WITHOUT_0_VALUES, 4,
                                    TimeUtils::EPrecision::HOURS, true);
    SetText(txtRefresh, Localize("TID_TIME_COUNTDOWN_ENDS_IN", {time}));
}

// Rows are kept for reuse, so all are hidden before a tab shows those it needs. If one ladder had
// 30 levels and the other 20, rows 21 to 30 would otherwise stay on screen.
void PopupDragonHall::HideAll() {
    SetShown(contentDaily, false);
    SetShown(contentHallAndPalace, false);
    SetShown(contentWeekly, false);
    for (const auto* list : {&m_DailyMissionItemList, &m_WeeklyMissionItemList}) {
        for (const auto& item : *list) item->object().SetActive(false);
    }
    for (const auto& item : m_NormalExpItemList) item->object().SetActive(false);
}

void PopupDragonHall::ShowMissions(bool daily) {
    m_CurrentTabName = daily ? "DailyMission" : "WeeklyMission";
    SetText(titleText, Localize(daily ? "TID_CN_DRAGONHALL_TITLE02" : "TID_CN_DRAGONHALL_TITLE03"));
    // The weekly tab's line is left to the next `OnUpdate`, which writes it anyway.
    if (daily) SetRefreshLine();
    HideAll();
    SetShown(daily ? contentDaily : contentWeekly, true);
    KPXDragonHallManager::Missions& missions = daily ? Hall().dailyMissionList() : Hall().weeklyMissionList();
    // Sorts the manager's own list through the reference, not a copy. Being stable, it keeps
    // missions with an equal index in their previous order.
    std::ranges::stable_sort(missions, {}, [](const HallMissionData* mission) { return mission->SortIndex(); });
    auto& rows = daily ? m_DailyMissionItemList : m_WeeklyMissionItemList;
    const Ref<SceneObject>& container = daily ? dailyPanelTrans : weeklyPanelTrans;
    // Rows are created when the list first outgrows the pool and reused after that. The template
    // must carry a `DragonHallMissionItem`, since the row is used unchecked. Without a template or
    // container, the loop ends after the rows that already exist.
    for (size_t i = 0; i < missions.size(); ++i) {
        if (i >= rows.size()) {
            if (!dragonHallMissionTemplate || !container) break;
            const Ptr<SceneObject> row = dragonHallMissionTemplate->Instantiate(container.get(), Keep::Local);
            rows.push_back(row->GetComponent<DragonHallMissionItem>());
        }
        rows[i]->object().SetActive(true);
        rows[i]->InitHallMission(*missions[i], daily);
    }
    UpdateButtonNotifyState();
}

// Both ladders share one panel, one head and one pool of rows. `m_CurrentIsHall` is remembered for
// the later refreshes and for the claim button, which are not told the ladder again.
void PopupDragonHall::ShowLadder(bool isDragonHall) {
    m_CurrentTabName = isDragonHall ? "DragonHall" : "DragonPalace";
    SetText(titleText, Localize(isDragonHall ? "TID_CN_DRAGONHALL_TITLE04" : "TID_CN_DRAGONHALL_TITLE05"));
    m_CurrentIsHall = isDragonHall;
    HideAll();
    SetShown(contentHallAndPalace, true);
    if (m_FirstExpItem) m_FirstExpItem->InitExpData(isDragonHall, [this] { GoToDailyMission(); });
    const std::vector<HallLevelUpData>& levels = isDragonHall ? Hall().hallLevelUpList() : Hall().palaceLevelUpList();
    for (size_t i = 0; i < levels.size(); ++i) {
        if (i >= m_NormalExpItemList.size()) {
            if (!dragonNormalExpTemplate || !hallAndPalacePanelTrans) break;
            const Ptr<SceneObject> row =
                dragonNormalExpTemplate->Instantiate(hallAndPalacePanelTrans.get(), Keep::Local);
            m_NormalExpItemList.push_back(row->GetComponent<DragonNormalExpItem>());
        }
        m_NormalExpItemList[i]->object().SetActive(true);
        m_NormalExpItemList[i]->InitExpData(levels[i], isDragonHall);
    }
    RefreshClaimButton(isDragonHall);
}

void PopupDragonHall::UpdateButtonNotifyState() {
    const KPXDragonHallManager& hall = Hall();
    // The extra list holds rewards whether or not they are unlocked, so the dot counts them only
    // after the unlock; base rewards count at once.
    const auto ladderWaits = [&](bool isDragonHall) {
        const bool unlocked = isDragonHall ? hall.extraHallUnlocked() : hall.extraPalaceUnlocked();
        return !hall.UnClaimedBaseRewardList(isDragonHall).empty() ||
               (unlocked && !hall.UnClaimedExtraRewardList(isDragonHall).empty());
    };
    SetShown(notifyDaily, hall.HasUnClaimedDailyMission());
    SetShown(notifyWeekly, hall.HasUnClaimedWeeklyMission());
    SetShown(notifyHall, ladderWaits(true));
    SetShown(notifyPalace, ladderWaits(false));
}

// Decides between claiming, offering the unlock, and nothing. At level 0 nothing can be claimed.
// On a locked ladder the button stays: at level 3 with all base rewards taken, `m_NeedUnlock`
// becomes true and the label changes to match. An unlocked ladder needs a base or extra reward
// still waiting.
void PopupDragonHall::RefreshClaimButton(bool isDragonHall) {
    const KPXDragonHallManager& hall = Hall();
    const int level = isDragonHall ? hall.GetDragonHallLevel() : hall.GetDragonPalaceLevel();
    const bool unlocked = isDragonHall ? hall.extraHallUnlocked() : hall.extraPalaceUnlocked();
    const bool base = !hall.UnClaimedBaseRewardList(isDragonHall).empty();
    const bool extra = !hall.UnClaimedExtraRewardList(isDragonHall).empty();
    m_NeedUnlock = false;
    bool claimable = false;
    if (level >= 1) {
        if (!unlocked) {
            claimable = true;
            m_NeedUnlock = !base;
        } else {
            claimable = base || extra;
        }
        // Left alone at level 0, where the button carrying this label is hidden.
        SetText(txtBtnClaim, Localize(m_NeedUnlock ? "TID_CN_DRAGONHALL_BTN06" : "TID_CN_DRAGONHALL_BTN01"));
    }
    SetShown(btnClaim, claimable);
    SetShown(cantClaimButton, !claimable);
    UpdateButtonNotifyState();
}

// Rows keep the levels that `ShowLadder` bound to them; only their state is read again, so icons
// and amounts are not reloaded.
void PopupDragonHall::RefreshUnlockState(bool isDragonHall) {
    if (m_FirstExpItem) m_FirstExpItem->InitExpData(isDragonHall, [this] { GoToDailyMission(); });
    for (const auto& row : m_NormalExpItemList) row->RefreshNormalItemState(isDragonHall);
}

// On a mission tab this works on the ladder last chosen, though its panel is hidden. It is still
// needed there: `RefreshClaimButton` ends by updating the dots on all tabs, which a claimed
// mission may change.
void PopupDragonHall::RefreshAllState() {
    RefreshUnlockState(m_CurrentIsHall);
    RefreshClaimButton(m_CurrentIsHall);
}

void PopupDragonHall::OnDragonHallUpdateEvent() {
    RefreshAllState();
}

void PopupDragonHall::OnUnlockExtraRewardEvent(bool success, const std::string& productId) {
    // Comes before the checks on purpose of order: a failed purchase, or one of another product,
    // must also take down the loading popup.
    PopupManager::CloseLoadingPopup();
    if (!success) return;
    // The purchase itself is recorded by the hall's one receiver of its products, popup or none; this shows it.
    bool isDragonHall = true;
    if (productId == HallPurchases::HALL_UNLOCK) {
        isDragonHall = true;
    } else if (productId == HallPurchases::PALACE_UNLOCK) {
        isDragonHall = false;
    } else {
        return;
    }
    // Runs after the manager has the unlock to show; the flags are read from it, not taken from
    // this event.
    RefreshUnlockState(isDragonHall);
    RefreshClaimButton(isDragonHall);
}

void PopupDragonHall::OnBtnClaimClick() {
    const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupClaimDragonHallReward::PATH);
    if (!popup) return;
    // `m_NeedUnlock` is what the last `RefreshClaimButton` found, so the reward popup opens in the
    // mode the button's label promised. The callback redraws this popup when the other one reports
    // back.
    popup->GetComponent<PopupClaimDragonHallReward>()->InitData(m_NeedUnlock, m_CurrentIsHall,
                                                                [this] { RefreshAllState(); });
    popup->Open();
}

void PopupDragonHall::OnBtnInfoClick() {
    // The keys must match the names that `ShowMissions` and `ShowLadder` store; a name absent from
    // the table opens nothing.
    static constexpr std::pair<std::string_view, std::pair<std::string_view, std::string_view>> INFO[] = {
        {"DailyMission", {"TID_CN_DRAGONHALL_TITLE02", "TID_CN_DRAGONHALL_TIP16"}},
        {"WeeklyMission", {"TID_CN_DRAGONHALL_TITLE03", "TID_CN_DRAGONHALL_TIP18"}},
        {"DragonHall", {"TID_CN_DRAGONHALL_TITLE04", "TID_CN_DRAGONHALL_TIP17"}},
        {"DragonPalace", {"TID_CN_DRAGONHALL_TITLE05", "TID_CN_DRAGONHALL_TIP19"}}};
    for (const auto& [tab, texts] : INFO) {
        if (tab == m_CurrentTabName) PopupRechargeInfo::Open(Localize(texts.first), Localize(texts.second));
    }
}

// The save is requested even if no controller is found to close, so claims made here do not wait
// for another occasion to be saved.
void PopupDragonHall::OnBackButton() {
    if (const Ptr<PopupController> controller = GetComponent<PopupController>()) controller->Close(true);
    PersistenceFacade::instance()->Save_Request(true);
}

// Called from the head of a ladder, so the tab button has to be moved by code as well as the
// content.
void PopupDragonHall::GoToDailyMission() {
    if (btnTabsGroup) btnTabsGroup->SelectButton(0);
    InitDailyMissionData();
}

void PopupDragonHall::OnBtnResetClick() {
    Hall().Reset();
}

// The experience goes to both ladders, but only the current one is redrawn; the other is read
// afresh when its tab is opened.
void PopupDragonHall::OnBtnAddExpClick() {
    Hall().AddDragonHallExp(100);
    RefreshUnlockState(m_CurrentIsHall);
    RefreshClaimButton(m_CurrentIsHall);
}

}  // namespace game
