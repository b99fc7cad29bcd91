/*
 * Runs the video chest board from the pause of the run to its end. Open pauses the game and shows
 * the popup, OnEnable fills the slots, and a watched ad or a gem payment leads to DrawPrize, which
 * grants and saves the prize at once. OnGetVideoReward then plans the light's path to
 * m_targetIndex, OnUpdate plays it, and Finish reveals the result. The back button closes the
 * popup and lets the run go on. Slot numbers index both the config's board and chestObjList, so
 * the two must be in the same order.
 */
#include "game/china/features/videochests/PopupGameVideoChest.h"

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Routine.h"
#include "engine/text/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/analytics/TrackingEnums.h"
#include "game/analytics/ads/PopupAdBlocker.h"
#include "game/app/InstanceManager.h"
#include "game/app/run/GameSceneController.h"
#include "game/china/features/hall/KPXDragonHallManager.h"
#include "game/china/features/videochests/KPXAdsManager.h"
#include "game/china/platform/ChinaUi.h"
#include "game/china/platform/KPXManager.h"
#include "game/china/platform/channel/PaymentPopups.h"
#include "game/content/LocalizationManager.h"
#include "game/core/text/StringUtils.h"
#include "game/hud/root/GameHUD.h"
#include "game/hud/root/HUDMessage.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/shop/ResourcesFlow.h"
#include "game/ui/UIConstants.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"

#include <fmt/core.h>

namespace game {
namespace {

constexpr float START_DURATION = 0.01f;    // seconds of each fast step
constexpr float DURATION_GROWTH = 0.005f;  // seconds more for each slow step
constexpr int START_LOOP_TIMES = 4;        // passes over slot 0 before slowing down
constexpr int LOOP_TIMES = 3;              // passes over slot 0 in the slow phase
// The draw takes no slot past this number, even from a longer board.
constexpr int SLOTS = 10;

using ChinaUi::Localize;

std::vector<VideoChestReward>& Board() {
    return KPXAdsManager::instance()->adsChestRewardList();
}

/// A whole amount between two of the slot's bounds.
int AmountBetween(const VideoChestReward& slot, size_t low) {
    // With no upper bound to go with `low`, the last amount is paid as it is, and an empty list
    // pays 0.
    if (slot.amounts.size() <= low + 1) return slot.amounts.empty() ? 0 : static_cast<int>(slot.amounts.back());
    // Neighbouring ranges share a bound: with amounts 100, 200, 400, 800, range 0 runs from 100 to
    // 200 and range 1 from 200 to 400. The cast drops the fraction, so 149.7 pays 149.
    return static_cast<int>(Random::Range(slot.amounts[low], slot.amounts[low + 1]));
}

Ptr<SceneObject> Child(const Ref<SceneObject>& slot, std::string_view name) {
    return slot ? slot->FindDescendant(name) : nullptr;
}

}  // namespace

DESCRIBE(PopupGameVideoChest, backButtonObj, chestObjList, btnAdsOpen, btnGemsOpen, txtGemIcon, txtRealPrice,
         OnBtnInfoClick, OnBackButtonClick)

void PopupGameVideoChest::Open() {
    // Both pauses are undone in OnBackButtonClick, so a new way to close the popup must undo them
    // too.
    if (const Ptr<GameSceneController> game = InstanceManager::gameSceneController()) game->PauseGame(true);
    if (const Ptr<GameHUD> hud = InstanceManager::gameHUD()) hud->CNPauseGame(true);
    PopupManager::OpenPopupInstant(PATH);
}

// Adds the percentages up until they pass the roll. With rates 70, 25, 5 a roll of 69 gives range
// 0, 70 gives 1, 95 gives 2, and 100 still gives 2. With rates that add up to 90, a roll of 95
// gives none.
std::optional<int> PopupGameVideoChest::RateRange(const std::vector<int>& rates, int c) {
    int below = 0;
    for (int range = 0; range < 3 && range < std::ssize(rates); ++range) {
        below += rates[range];
        // The last range takes its upper bound in.
        if (c < below || (range == 2 && c == below)) return range;
    }
    return std::nullopt;
}

std::vector<PopupGameVideoChest::StepData> PopupGameVideoChest::BuildSteps(int count, int start, int target) {
    // The starting slot comes first with no wait, so even an empty ring gives one step and the
    // caller may take front().
    std::vector<StepData> steps{{start, 0.f}};
    if (count <= 0) return steps;
    int passes = 0;
    int slowPasses = 0;
    bool slow = false;
    float slowWait = 0;
    for (int p = start;;) {
        p = (p + 1) % count;
        // Read before `slow` can change, so the arrival at slot 0 that begins the slow phase is
        // not counted as one of its passes.
        const bool slowBefore = slow;
        if (p == 0) {
            ++passes;
            if (slowBefore) ++slowPasses;
        }
        if (passes >= START_LOOP_TIMES) slow = true;
        if (slow) slowWait += DURATION_GROWTH;
        steps.push_back({p, slow ? slowWait : START_DURATION});
        // Tested after the pass is counted, so a target of 0 stops on the third slow pass itself
        // and not a round later.
        if (slow && slowPasses == LOOP_TIMES && p == target) break;
    }
    return steps;
}

void PopupGameVideoChest::OnCreate() {
    if (btnAdsOpen) btnAdsOpen->onClick().Add({this, &Self::OnBtnAdsOpenClick});
    if (btnGemsOpen) btnGemsOpen->onClick().Add({this, &Self::OnBtnGemsOpenClick});
    Broadcaster::AddListener(BroadcastEventType::LANGUAGE_CHANGED, this);
}

void PopupGameVideoChest::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    if (eventType != BroadcastEventType::LANGUAGE_CHANGED) return;
    for (int i = 0; i < std::ssize(m_textList); ++i) {
        // The draw has already raised this slot's level, so writing it again now would give the
        // prize away while the light still runs.
        if (m_isStart && i == m_targetIndex) continue;
        FillSlot(i);
    }
    // FillSlot has just put the slot's general text back over the amount won.
    if (m_prizeShown) ShowPrizeAmount();
    if (txtGemIcon) txtGemIcon->setText(Localize("TID_ICON_PC"));
}

void PopupGameVideoChest::OnEnable() {
    // Nothing else may stand over the run's pause.
    for (const Ref<PopupController>& popup : PopupManager::openedPopups()) {
        if (popup && popup.get() != GetComponent<PopupController>().get()) popup->Close(true);
    }
    const std::vector<VideoChestReward>& board = Board();
    if (board.empty()) return;
    m_selectedStateObjList.clear();
    m_flashStateObjList.clear();
    m_textList.clear();
    m_prizeShown = false;
    for (size_t i = 0; i < chestObjList.size(); ++i) {
        const Ref<SceneObject>& slotObject = chestObjList[i];
        const Ptr<SceneObject> flash = Child(slotObject, "FlashStateIcon");
        const Ptr<SceneObject> selected = Child(slotObject, "SelectedState");
        const Ptr<SceneObject> countObject = Child(slotObject, "TextCount");
        const Ptr<Text> count = countObject ? countObject->GetComponent<Text>() : nullptr;
        if (flash) flash->SetActive(false);
        if (selected) selected->SetActive(false);
        // Missing children are stored as null, so that a place in these lists stays the slot's
        // number.
        m_flashStateObjList.push_back(flash.get());
        m_selectedStateObjList.push_back(selected.get());
        m_textList.push_back(count.get());
        // Must follow the push into m_textList, where FillSlot looks for the slot's label.
        FillSlot(static_cast<int>(i));
    }
    if (txtGemIcon) txtGemIcon->setText(Localize("TID_ICON_PC"));
    if (txtRealPrice) txtRealPrice->setText(StringUtils::FormatNumber(KPXAdsManager::instance()->videoChestGemsCost()));
}

void PopupGameVideoChest::FillSlot(int i) const {
    const std::vector<VideoChestReward>& board = Board();
    // The board and the scene may differ in length; a slot that lacks either side is left alone.
    if (i < 0 || i >= std::ssize(board) || i >= std::ssize(chestObjList)) return;
    const Ref<SceneObject>& slotObject = chestObjList[i];
    const VideoChestReward& slot = board[i];
    const Ptr<Text> count = i < std::ssize(m_textList) ? m_textList[i].get() : nullptr;
    const Ptr<SceneObject> iconObject = Child(slotObject, "Icon");
    const Ptr<Image> icon = iconObject ? iconObject->GetComponent<Image>() : nullptr;
    const Ptr<SceneObject> levels = Child(slotObject, "LevelGroup");
    if (slot.type == "Coins" || slot.type == "Gems") {
        if (icon) icon->setSprite(Resources::Load<Sprite>(UIConstants::SHOP_ICONS_PATH() + slot.icon));
        if (levels) levels->SetActive(false);
        if (count) count->setText(Localize(slot.desc));
    } else if (slot.type == "Skills") {
        std::shared_ptr<Sprite> sprite = Resources::Load<Sprite>(UIConstants::POWER_ICONS_PATH() + slot.icon);
        // Skill icons come from two folders: the powers are tried first, then the pets. If neither
        // has it, the old sprite stays.
        if (!sprite) sprite = Resources::Load<Sprite>("UI/Metagame/Pet/" + slot.icon);
        if (icon && sprite) icon->setSprite(sprite);
        if (levels) {
            levels->SetActive(true);
            const bool last = i + 1 == std::ssize(board);
            for (int mark = 0; mark < 4; ++mark) {
                const Ptr<SceneObject> level = levels->Find(fmt::format("IconLevel{}", mark));
                // The marks show the level that the next win would bring: index 0 lights the first
                // mark and index 2 the third. The board's last slot has the top mark lit whatever
                // its index.
                if (level) level->SetActive(last ? mark == 3 : mark == slot.index);
            }
        }
        // The value that the next win of this slot gives.
        const size_t next = std::min<size_t>(slot.index, slot.amounts.empty() ? 0 : slot.amounts.size() - 1);
        // Reads amounts[index], one further than buffValue() for a slot already won: with values
        // 10, 20, 30 and index 1 the board offers 20 while the active buff is worth 10. An index
        // past the end shows the last value.
        const float value = slot.amounts.empty() ? 0.f : slot.amounts[next];
        if (count) count->setText(Localize(slot.desc, {fmt::format("{}", value)}));
    }
}

void PopupGameVideoChest::OnDestroy() {
    Broadcaster::RemoveListener(BroadcastEventType::LANGUAGE_CHANGED, this);
    m_hasOpenChest = m_isStart = false;
    m_targetAmount = 0;
    m_chestRewardType.clear();
    KPXComponent::OnDestroy();
}

void PopupGameVideoChest::ShowButtons(bool shown) {
    if (backButtonObj) backButtonObj->SetActive(shown);
    if (btnAdsOpen) btnAdsOpen->object().SetActive(shown);
    if (btnGemsOpen) btnGemsOpen->object().SetActive(shown);
}

void PopupGameVideoChest::OnBtnAdsOpenClick() {
    if (m_hasOpenChest) return;
    // Hidden before the ad starts, so that neither button can be pressed while its result is
    // awaited. A failed ad brings them back.
    ShowButtons(false);
    PopupAdBlocker::LaunchAd(true, EAdPurpose::GAME_VIDEO_CHEST, {this, &Self::OnAdFinished});
}

void PopupGameVideoChest::OnAdFinished(bool watched) {
    if (!watched) {
        m_hasOpenChest = false;
        ShowButtons(true);
        KPXManager::ShowPopupErrorMessage(Localize("TID_AD_ERROR"));
        GVTrackingManager::Instance()->Notify_CNIgnoreVideoChest("ad_fail");
        return;
    }
    // Set before the draw, so that a gem payment that ends later cannot draw a second prize.
    m_hasOpenChest = true;
    // DrawPrize picks m_targetIndex, so it has to come before the light's path is planned.
    DrawPrize();
    OnGetVideoReward(m_targetIndex);
}

void PopupGameVideoChest::OnBtnGemsOpenClick() {
    if (m_hasOpenChest) return;
    const Shared<ResourcesFlow> flow = ResourcesFlow::Create("GAME_VIDEO_CHEST");
    // The buttons stay up until the payment succeeds, so a purchase that is given up leaves the
    // board usable.
    flow->OnSuccess.Add({this, &Self::OnGemsPaid});
    flow->Begin(KPXAdsManager::instance()->videoChestGemsCost(), Currency::HARD, EEconomyGroup::GAME_VIDEO_CHEST);
}

void PopupGameVideoChest::OnGemsPaid(ResourcesFlow&) {
    if (m_hasOpenChest) return;
    m_hasOpenChest = true;
    ShowButtons(false);
    DrawPrize();
    OnGetVideoReward(m_targetIndex);
}

void PopupGameVideoChest::DrawPrize() {
    std::vector<VideoChestReward>& board = Board();
    if (board.empty()) return;
    const int slots = std::min<int>(SLOTS, static_cast<int>(board.size()));
    // Rolls again until a slot accepts. The slot's number, not its type, decides the rule: 0 and 8
    // are currency won once a day, 2 and 6 currency with no limit, 5 a skill won once a day, and
    // the rest skills that gain a level. Slots 2 and 6 never refuse, which is what ends the loop
    // late in the day, so the board must reach at least slot 2.
    for (;;) {
        const int a = Random::Range(0, slots);
        VideoChestReward& slot = board[a];
        if (a == 0 || a == 8) {
            if (slot.hasGet) continue;
            m_chestRewardType = slot.type;
            const int c = Random::Range(0, 101);
            // A roll past the rates sets no amount; on the popup's first draw it is then still 0,
            // and the checks below pay nothing.
            if (const std::optional<int> range = RateRange(slot.rates, c)) m_targetAmount = AmountBetween(slot, *range);
        } else if (a == 2 || a == 6) {
            m_chestRewardType = slot.type;
            m_targetAmount = AmountBetween(slot, 0);
        } else if (a == 5) {
            if (slot.hasGet) continue;
            slot.isCurrentObtain = true;
            KPXAdsManager::instance()->ApplyVideoChestBuff();
        } else {
            slot.isCurrentObtain = true;
            if (slot.index >= std::ssize(slot.amounts) - 1) continue;
            // Raised before the buffs are applied, because buffValue() reads the level: going from
            // 1 to 2 applies amounts[1].
            ++slot.index;
            KPXAdsManager::instance()->ApplyVideoChestBuff();
        }
        // Reached by an accepted roll alone, so refused slots leave no mark on the target.
        m_targetIndex = a;
        slot.hasGet = true;
        break;
    }
    // The prize is the player's now, and saved with the gems or the ad that paid for it: the light only shows it.
    UserProfile& user = *UsersManager::currentUser();
    const VideoChestReward& won = board[m_targetIndex];
    if (won.type == "Coins" && m_targetAmount > 0)
        user.EarnCurrency(Currency::SOFT, m_targetAmount, false, EEconomyGroup::GAME_VIDEO_CHEST);
    if (won.type == "Gems" && m_targetAmount > 0)
        user.EarnCurrency(Currency::HARD, m_targetAmount, false, EEconomyGroup::GAME_VIDEO_CHEST);
    // Comes after the currency is paid, so that the save holds the prize together with the slot's
    // new state.
    PersistenceFacade::instance()->Save_Request(true);
}

void PopupGameVideoChest::OnGetVideoReward(int slot) {
    const int count = static_cast<int>(chestObjList.size());
    // The start is random for looks alone; the path ends on the slot already drawn.
    m_pieceList = BuildSteps(count, count > 0 ? Random::Range(0, count) : 0, slot);
    m_playIdx = 0;
    m_time = 0;
    m_isStart = true;
    // The first step is lit here, as OnUpdate begins with the step after it.
    Light(m_pieceList.front().index);
    const VideoChestReward& won = Board()[slot];
    const bool currency = won.type == "Coins" || won.type == "Gems";
    // A currency is reported by its type and amount, a skill by its icon without the first five
    // characters and a count of 1: "icon_score_up" becomes "score_up".
    GVTrackingManager::Instance()->Notify_CNVideoChest(
        currency ? won.type : (won.icon.size() > 5 ? won.icon.substr(5) : std::string()),
        currency ? m_targetAmount : 1);
    KPXDragonHallManager::instance()->UpdateDragonHallMission(HallMissionType::VIDEO_CHEST, 1);
}

void PopupGameVideoChest::Light(int slot) {
    for (size_t i = 0; i < m_selectedStateObjList.size(); ++i) {
        if (m_selectedStateObjList[i]) m_selectedStateObjList[i]->SetActive(static_cast<int>(i) == slot);
    }
}

void PopupGameVideoChest::OnUpdate() {
    if (!m_isStart) return;
    // Unscaled time keeps the light moving while the run is paused.
    m_time += Time::UnscaledDelta();
    // Checked before the next step is read, which would lie past the end. The prize is thus
    // revealed no sooner than the frame after the last slot is lit.
    if (m_playIdx + 1 >= m_pieceList.size()) {
        m_isStart = false;
        Finish();
        return;
    }
    if (m_time < m_pieceList[m_playIdx + 1].waitTime) return;
    // Time left over is dropped and a frame takes one step at most, so the light skips no slot. At
    // 60 frames a second a wait of 0.01 seconds lasts a whole frame, and a slow frame rate
    // stretches the run of the light.
    m_time = 0;
    ++m_playIdx;
    Light(m_pieceList[m_playIdx].index);
}

void PopupGameVideoChest::Finish() {
    Light(m_targetIndex);
    // Shows the level gained, held back until now. It must come before ShowPrizeAmount, whose
    // number it would otherwise overwrite.
    FillSlot(m_targetIndex);
    m_prizeShown = true;
    ShowPrizeAmount();
    if (m_targetIndex < std::ssize(m_flashStateObjList) && m_flashStateObjList[m_targetIndex])
        m_flashStateObjList[m_targetIndex]->SetActive(true);
    // The two buttons that open the chest stay hidden, since it has been opened.
    if (backButtonObj) backButtonObj->SetActive(true);
}

void PopupGameVideoChest::ShowPrizeAmount() {
    const VideoChestReward& won = Board()[m_targetIndex];
    // A skill keeps the text that FillSlot wrote, as it has no amount to show.
    if ((won.type == "Coins" || won.type == "Gems") && m_targetIndex < std::ssize(m_textList) &&
        m_textList[m_targetIndex])
        m_textList[m_targetIndex]->setText(StringUtils::FormatNumber(m_targetAmount));
}

void PopupGameVideoChest::OnBtnInfoClick() {
    PopupRechargeInfo::Open(Localize("TID_CN_ADCHESTS_TITLE"), Localize("TID_CN_ADCHESTS_DETAIL"));
}

void PopupGameVideoChest::OnBackButtonClick() {
    if (const Ptr<GameHUD> hud = InstanceManager::gameHUD()) {
        if (const Ptr<SceneObject> levelUp = hud->object().FindDescendant("LevelUpText")) {
            // The HUD's message learns whether the chest was left unopened.
            if (const Ptr<HUDMessage> message = levelUp->GetComponent<HUDMessage>())
                message->CNVideoChestDisappear(!m_hasOpenChest);
        }
    }
    // An ad that failed has already been reported as "ad_fail"; leaving after it reports "ignore"
    // as well.
    if (!m_hasOpenChest) GVTrackingManager::Instance()->Notify_CNIgnoreVideoChest("ignore");
    if (const Ptr<PopupController> controller = GetComponent<PopupController>()) controller->Close(true);
    if (const Ptr<GameSceneController> game = InstanceManager::gameSceneController()) game->PauseGame(false);
    if (const Ptr<GameHUD> hud = InstanceManager::gameHUD()) hud->CNPauseGame(false);
}

}  // namespace game
