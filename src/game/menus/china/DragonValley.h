/*
 * Declares two popups that hand over to each other, the wheel and the trove, with the two
 * components that make up the trove's tabs and detail panel. The packages themselves belong to
 * KPXRandomPackageManager: the popups hold handles to them and refill their views on each enable.
 * The wheel's state is a list of timed steps, built once per draw and played by OnUpdate.
 */
#pragma once

// The dragon valley: its lottery wheel, and the treasure trove of the packages drawn today.

#include "game/china/features/offers/KPXRandomPackageManager.h"
#include "game/china/platform/KPXComponent.h"
#include "game/core/events/Broadcaster.h"

namespace engine {
class Button;
class Image;
class Text;
class ToggleGroup;
}  // namespace engine

namespace game {

class PackButton;

/// The panel beside the trove's tabs: the selected package, and its buy or claim button.
class CNTreasureDetail : public Component {
    CLASS(CNTreasureDetail, Component)

public:
    // Can be called again at any time to show another package; the callback runs when the
    // package's currency is claimed, not when its offer is bought.
    void InitData(KPXRandomPackageManager::Package data, Callback<> callBack);
    void OnInfoButton();
    void OnBtnBuyClick();
    void OnBtnClaimClick();

private:
    void OnCreate() override;
    void OnFrame() override;

    Ref<SceneObject> normalState;
    Ref<SceneObject> rewardState;
    Ref<Text> txtTitle;
    Ref<Text> txtSubTitle;
    Ref<Text> txtDesc;
    Ref<Text> txtOldPrice;
    Ref<Text> txtNewPrice;
    Ref<Text> txtCost;
    Ref<Text> txtSale;
    Ref<Text> txtGetItem;
    Ref<Text> txtCoinAmount;
    Ref<Text> txtSmallItem;
    Ref<Text> txtCoolDownTime;
    Ref<Image> dragonImage;
    Ref<Image> dragonSmallImage;
    Ref<Image> coinImage;
    Ref<Image> rewardBigItemIcon;
    Ref<Image> rewardSmallItemIcon;
    Ref<SceneObject> itemFrameObj;
    Ref<SceneObject> skinFrameObj;
    std::vector<Ref<SceneObject>> skinIconList;
    Ref<Button> btnBuy;
    Ref<Button> btnClaim;
    KPXRandomPackageManager::Package m_PackageData;
    // Offer of m_PackageData, not owned here and null when it has none. InitData sets both
    // together, so neither should be changed alone.
    const CanyonConditionData* m_ConditionData = nullptr;
    Callback<> m_CallBack;
};

/// One tab of the trove.
class CNTreasureToggle : public Component {
    CLASS(CNTreasureToggle, Component)

public:
    void InitData(const CanyonPackageData& data);

private:
    Ref<Image> iconImage;
    Ref<Text> txtName;
    Ref<SceneObject> claimTypeObj0;
    Ref<SceneObject> claimTypeObj1;
    Ref<SceneObject> claimTypeHasBuy;
};

/// The packages drawn today: currency to claim, and dragon offers to buy before their currency is claimed.
class PopupTreasureTrove : public KPXComponent, public IBroadcastListener {
    CLASS(PopupTreasureTrove, KPXComponent)

public:
    static constexpr std::string_view PATH = "prefab/PF_PopupTreasureTrove";

    void OnBtnTreasureClick();
    void OnBackButton() override;
    void OnBtnInfoClick();
    void OnToggleValueChanged();
    void ShowSelectedPage(size_t index);
    void OnBuyRandomPackageSuccess(bool succ, const std::string& productId);
    // To be called only for a selected package that has an offer, as it reads the offer without
    // checking.
    void OnGetRandomPackageReward();
    void OnClaimPackageRewardCallBack();
    void ClosePopupLoading();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;
    void RefreshDesc();

    Ref<ToggleGroup> btnGroup;
    Ref<Button> btnTreasure;
    Ref<Text> txtDesc;
    Ref<SceneObject> treasureToggleObj;
    Ref<CNTreasureDetail> treasureDetail;
    // Tab i, its button in toggleList and package i of m_currentPackageList belong together;
    // OnEnable fills all three in the same order.
    std::vector<Ref<PackButton>> toggleList;
    std::vector<Ref<SceneObject>> m_tabs;
    std::vector<KPXRandomPackageManager::Package> m_currentPackageList;
    // The selected package, against which a purchase result is checked.
    KPXRandomPackageManager::Package m_CurrentPackData;
};

/// The dragon valley's lottery: ten packages on a wheel, drawn free, for an ad or for a price.
class PopupRandomPackage : public KPXComponent {
    CLASS(PopupRandomPackage, KPXComponent)

public:
    static constexpr std::string_view PATH = "prefab/PF_PopupRandomPackage";

    // One step of the wheel: the slot to light and the seconds to wait since the step before.
    struct StepData {
        int index = 0;
        float waitTime = 0.f;
    };

    void OnBtnFreeClick();
    void OnBtnAdsOpenClick();
    void OnBtnCurrencyOpenClick();
    void OnBtnTreasureClick();
    void OnBackButtonClick();
    void OnBtnInfoClick();
    void RefreshLotteryState();
    void StartLottery(bool isStart);
    // Besides returning the slot it stores the result in m_targetIndex and m_rewardType and gives
    // the package to the manager, so each call is a real draw.
    int RandomReward();
    void OnGetPackageReward(int index, std::string_view currency);
    void ShowItemRotateAnimation();
    void SetPostion(int index, bool isDone);
    int GetRightIndex(int idx) const;
    const std::vector<StepData>& steps() const { return m_pieceList; }
    // True from the moment the steps are built until the last one has been played; an ad or a
    // payment before that does not count.
    bool drawing() const { return m_isStart; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnUpdate() override;
    void OnBackButton() override { OnBackButtonClick(); }

    std::vector<Ref<SceneObject>> packageObjList;
    Ref<Button> btnFree;
    Ref<Button> btnAdsOpen;
    Ref<Button> btnGemsOpen;
    Ref<Button> btnTreasure;
    Ref<SceneObject> buttonGroup;
    Ref<SceneObject> backButtonObj;
    Ref<Text> txtDesc;
    Ref<SceneObject> txtMax;
    Ref<Text> txtCoolDownTime;
    Ref<Text> txtFreeCount;
    Ref<Text> txtCostIcon;
    Ref<Text> txtCostSale;
    Ref<Text> txtCostOldPrice;
    Ref<Text> txtCostNewPrice;
    Ref<SceneObject> rewardStateObj;
    Ref<SceneObject> goblinCoinObj;
    Ref<SceneObject> goblinGemObj;

    std::vector<Ref<SceneObject>> m_selectedStateObjList;
    std::vector<Ref<Text>> m_textList;
    // Type of the drawn package, kept from the draw until the wheel stops, when it decides which
    // goblin is shown.
    std::string m_rewardType;
    std::vector<StepData> m_pieceList;
    float m_time = 0.f;
    bool m_isStart = false;
    // Next step to play; when it reaches the size of m_pieceList, the draw is over.
    size_t m_playIdx = 0;
    int m_targetIndex = 0;
    // Visits to slot 0 before the wheel slows down, and below it the further visits before it may
    // stop: with 4 and 3, the target counts from the seventh visit on.
    int m_startLoopTime = 4;
    int m_loopTimes = 3;
    // Seconds per quick step, and below it the seconds added to the wait with each slow step:
    // 0.005, 0.010, 0.015 and so on.
    float m_startDur = 0.01f;
    float m_durationVal = 0.005f;
    float m_startSpeed = 0.08f;
};

}  // namespace game
