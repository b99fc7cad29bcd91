/*
 * Declares a popup whose tabs come in two kinds, missions and ladders, together with the row
 * components that fill them. Each row keeps what it shows as a member and has its own click
 * handlers, while the popup holds the rows in lists: daily missions, weekly missions and ladder
 * levels. The variant of a tab or row is picked by a bool: true stands for daily or for the hall,
 * false for weekly or for the palace.
 */
#pragma once

#include "game/china/features/hall/HallData.h"
#include "game/china/platform/KPXComponent.h"
#include "game/core/events/Broadcaster.h"

#include <functional>
#include <vector>

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class SelectableButtonGroup;

/// One mission of the daily or weekly tab: its progress, its rewards, and a claim or a way to where it is done.
class DragonHallMissionItem : public Component {
    CLASS(DragonHallMissionItem, Component)

public:
    void InitHallMission(HallMissionData& mission, bool isDaily);
    void OnBtnClaimRewardClick();
    void OnBtnGoToClick();
    // Null until the row has been given a mission, so a caller has to test it before use.
    const HallMissionData* mission() const { return m_HallMissionData; }

private:
    void OnCreate() override;

    Ref<Text> titleText;
    Ref<SceneObject> finishedObj;
    Ref<SceneObject> claimedObj;
    Ref<SceneObject> lockState;
    Ref<Text> txtLockBaseExp;
    Ref<Image> lockBaseCurrencyIcon;
    Ref<Text> txtLockBaseCurrency;
    Ref<Text> txtLockTips;
    Ref<SceneObject> normalState;
    Ref<Text> txtDesc;
    Ref<SceneObject> progressBarObj;
    Ref<Text> txtProgress;
    Ref<Text> txtNormalBaseExp;
    Ref<Image> normalBaseCurrencyIcon;
    Ref<Text> txtNormalBaseCurrency;
    Ref<Button> btnClaim;
    Ref<Button> btnGoTo;

    float m_barWidth = 0;
    // A plain pointer that owns nothing: neither a destructor nor an OnDestroy is declared here to
    // free it. The record has to stay at its address for as long as the row uses it; a vector that
    // reallocates its records would leave this dangling.
    HallMissionData* m_HallMissionData = nullptr;
    bool m_IsDaily = true;
};

/// The head of a ladder tab: its experience, and the extra rewards' lock with its price.
class DragonFirstExpItem : public Component {
    CLASS(DragonFirstExpItem, Component)

public:
    void InitExpData(bool isDragonHall, std::function<void()> goMissionCallBack);
    void OnBtnGoMissionClick();
    void OnBtnUnlockClick();

private:
    void OnCreate() override;

    Ref<Text> txtLevel;
    Ref<SceneObject> progressObj;
    Ref<SceneObject> lockedObj;
    Ref<SceneObject> unlockedObj;
    Ref<SceneObject> iconLock;
    Ref<Button> btnGoMission;
    Ref<Button> btnUnlock;
    Ref<Text> txtUnlockPrice;
    Ref<SceneObject> iconLockHall;
    Ref<SceneObject> iconLockPalace;
    Ref<SceneObject> iconUnlockHall;
    Ref<SceneObject> iconUnlockPalace;
    Ref<SceneObject> bgHall;
    Ref<SceneObject> bgPalace;

    std::string m_sku;
    // Empty at first, and calling an empty std::function throws std::bad_function_call, so it
    // needs a target or a test before it is run.
    std::function<void()> m_GoMissionCallBack;
};

/// One level of a ladder: the experience that reaches it, its base reward and its extra rewards.
class DragonNormalExpItem : public Component {
    CLASS(DragonNormalExpItem, Component)

public:
    void InitExpData(const HallLevelUpData& level, bool isDragonHall);
    void RefreshNormalItemState(bool isDragonHall);
    void OnBtnAddExpClick();

private:
    void OnCreate() override;

    Ref<SceneObject> unReachedObj;
    Ref<SceneObject> progressBarObj;
    Ref<Text> txtProgress;
    Ref<Image> iconNormal;
    Ref<Text> txtNormalCount;
    Ref<SceneObject> normalClaimedObj;
    Ref<SceneObject> normalFlashObj;
    std::vector<Ref<Image>> iconExtraList;
    std::vector<Ref<Text>> txtExtraList;
    Ref<SceneObject> extraClaimedObj;
    Ref<SceneObject> extraFlashObj1;
    Ref<SceneObject> extraFlashObj2;
    Ref<SceneObject> bgOrange;
    Ref<SceneObject> bgYellow;
    Ref<Button> btnAddExp;
    Ref<SceneObject> notifyAddExp;
    Ref<SceneObject> lockedObj;

    float m_barWidth = 0;
    // Const, unlike the mission row's pointer: the row can read its level but cannot mark it
    // claimed through this. Null until a level is set.
    const HallLevelUpData* m_LevelUpData = nullptr;
    float m_Exp = 0;
};

/// The dragon hall: the daily and weekly missions and the two ladders that they climb, the hall and, at the weekend,
/// the palace.
class PopupDragonHall : public KPXComponent, public IBroadcastListener {
    CLASS(PopupDragonHall, KPXComponent)

public:
    // Also the key by which the level reward popup closes this one, through
    // PopupManager::ClosePopup, when eggs are about to open.
    static constexpr std::string_view PATH = "CN/DragonHall/PF_PopupDragonHall";

    // A click on Palace, for example, runs InitPalaceData and so ShowLadder(false). A change to
    // how a tab opens belongs in the two Show methods, where it reaches both tabs of the pair.
    void OnBtnDailyClick() { InitDailyMissionData(); }
    void OnBtnHallClick() { InitHallData(); }
    void OnBtnWeeklyClick() { InitWeeklyMissionData(); }
    void OnBtnPalaceClick() { InitPalaceData(); }
    void OnBtnClaimClick();
    void OnBtnInfoClick();
    void OnBackButton() override;
    void GoToDailyMission();
    void OnBtnResetClick();
    void OnBtnAddExpClick();
    void RefreshAllState();
    // Returns a reference to the member, which changes with the tab and ends with the popup; copy
    // it to keep the name.
    const std::string& currentTabName() const { return m_CurrentTabName; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDestroy() override;
    /// A change of language while open: the tab on show is written again in the new one.
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

    void InitDailyMissionData() { ShowMissions(true); }
    void InitWeeklyMissionData() { ShowMissions(false); }
    void InitHallData() { ShowLadder(true); }
    void InitPalaceData() { ShowLadder(false); }
    void ShowMissions(bool daily);
    void ShowLadder(bool isDragonHall);
    void HideAll();
    void UpdateButtonNotifyState();
    void RefreshClaimButton(bool isDragonHall);
    void RefreshUnlockState(bool isDragonHall);
    void OnDragonHallUpdateEvent();
    // Has the same parameters as the BUY_CN_OFFER handlers of the hall's other popups: the outcome
    // first, then the product it belongs to.
    void OnUnlockExtraRewardEvent(bool success, const std::string& productId);
    void SetRefreshLine();

    Ref<Text> titleText;
    Ref<Text> txtRefresh;
    Ref<SceneObject> contentDaily;
    Ref<SceneObject> contentHallAndPalace;
    Ref<SceneObject> contentWeekly;
    Ref<SceneObject> dailyPanelTrans;
    Ref<SceneObject> hallAndPalacePanelTrans;
    Ref<SceneObject> weeklyPanelTrans;
    Ref<SelectableButtonGroup> btnTabsGroup;
    Ref<Button> btnDaily;
    Ref<Button> btnHall;
    Ref<Button> btnWeekly;
    Ref<Button> btnPalace;
    Ref<SceneObject> notifyDaily;
    Ref<SceneObject> notifyHall;
    Ref<SceneObject> notifyWeekly;
    Ref<SceneObject> notifyPalace;
    Ref<SceneObject> dragonHallMissionTemplate;
    Ref<SceneObject> dragonFirstExpTemplate;
    Ref<SceneObject> dragonNormalExpTemplate;
    Ref<Button> btnClaim;
    Ref<Text> txtBtnClaim;
    Ref<SceneObject> cantClaimButton;

    std::vector<Ptr<DragonHallMissionItem>> m_DailyMissionItemList;
    std::vector<Ptr<DragonHallMissionItem>> m_WeeklyMissionItemList;
    Ptr<DragonFirstExpItem> m_FirstExpItem;
    std::vector<Ptr<DragonNormalExpItem>> m_NormalExpItemList;
    bool m_NeedUnlock = false;
    // True from the start, so the hall and not the palace counts as the current ladder until
    // something sets it.
    bool m_CurrentIsHall = true;
    std::string m_CurrentTabName;
};

}  // namespace game
