#pragma once

#include "engine/base/Vector.h"
#include "game/china/features/revival/RevivalData.h"
#include "game/china/platform/KPXComponent.h"
#include "game/core/events/Broadcaster.h"

#include <vector>

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class BaseIcon;
class CNRewardPopup;
class IDragonData;

/// A chapter's card: its current main mission with the way to it and its reward, or the chapter completed and the
/// buff it gives the discoveries.
class CNChapterMissionItem : public Component {
    CLASS(CNChapterMissionItem, Component)

public:
    /// `hasDiscoverBuff`: the card shows the chapter as completed.
    void InitChapterMission(KPX::ChapterData& chapterData, bool hasDiscoverBuff);
    void OnBtnInfoClick();
    void OnBtnGoToClick();
    void OnBtnClaimRewardClick();
    void ShowChapterFinishAnimation();

private:
    void OnCreate() override;
    std::string MissionTarget() const;

    Ref<Text> titleText;
    Ref<BaseIcon> baseIcon;
    Ref<SceneObject> icon3dContainer;
    Ref<Image> icon2d;
    Ref<SceneObject> activeStateObj;
    Ref<Text> missionDescText;
    Ref<SceneObject> missionProgressObj;
    Ref<Text> missionProgressText;
    Ref<Button> btnInfo;
    Ref<Image> rewardIcon;
    Ref<Text> rewardText;
    Ref<Button> btnGoto;
    Ref<Button> btnClaim;
    Ref<SceneObject> completeStateObj;
    Ref<SceneObject> allCompleteIconObj;
    Ref<Text> completeDescText;
    Ref<Text> buffText;

    KPX::ChapterData* m_chapterData = nullptr;
    KPX::MainMissionData* m_mainMissionData = nullptr;
};

/// A discovery's card: locked until the player owns a dragon of its tier, then idle with its start buttons, running
/// with its countdown, and finished with its claim.
class CNDragonRevivalItem : public Component {
    CLASS(CNDragonRevivalItem, Component)

public:
    void InitMission(KPX::MissionData& mission);
    void UpdateState();
    void UpdateDiscoverState();
    void OnBtnInfoClick();
    void OnBtnDiscoverClick();
    void OnBtnAdsDiscoverClick();
    void OnBtnClaimRewardClick();
    /// Grants one reward of the discovery and lists it.
    void AddReward(const KPX::RewardData& reward, CNRewardPopup& popup);
    const KPX::MissionData* mission() const { return m_missionData; }

private:
    void OnCreate() override;
    void OnFrame() override { UpdateDiscoverState(); }
    void OnAdFinished(bool watched);
    std::string SkinName() const;

    Ref<Text> titleText;
    Ref<Text> descText;
    Ref<Text> specialConditionText;
    Ref<Button> btnInfo;
    Ref<Image> dragonDiscoverStateIcon;
    Ref<Image> dragonRewardStateIcon;
    Ref<SceneObject> correctImage;
    Ref<Image> baseRewardStateImage;
    Ref<Text> baseRewardStateText;
    Ref<Image> baseRewardLockedStateImage;
    Ref<Text> baseRewardLockedStateText;
    Ref<Image> specialRewardStateImage;
    Ref<Text> specialRewardStateText;
    std::vector<Ref<Image>> specialRewardLockedStateImageList;  ///< [0] gems, [1] an egg
    std::vector<Ref<Text>> specialRewardLockedStateTextList;
    Ref<SceneObject> progressBarObj;
    /// What the bar fills, shown and hidden with it.
    Ref<SceneObject> progressBarBack;
    Ref<Text> progressText;
    Ref<Text> lockedTipsText;
    Ref<Button> btnDiscover;
    Ref<Button> btnAdsDiscover;
    Ref<SceneObject> disableBtnObj;
    Ref<Text> disableBtnText;
    Ref<Button> btnClaim;
    Ref<SceneObject> lockState;
    Ref<SceneObject> discoverState;
    Ref<SceneObject> rewardState;
    Ref<Text> specialRewardUnCompleteText;
    Ref<SceneObject> specialRewardStateObj;

    KPX::MissionData* m_missionData = nullptr;
    Vec2 _progressBarVec;
};

/// The dragon revival: the current chapter's card, the chapter completed last, and a card for each discovery, in one
/// row that scrolls sideways.
class PopupDragonRevival : public KPXComponent, public IBroadcastListener {
    CLASS(PopupDragonRevival, KPXComponent)

public:
    static constexpr std::string_view PATH = "CN/DragonRevival/PF_PopupDragonRevival";
    /// How far the row moves for each card.
    static constexpr float CARD_STEP = 700.f;
    static constexpr float BAR_WIDTH = 380.f;

    void InitChapterData(KPX::ChapterData& chapterData, bool hasDiscoverBuff);
    void InitDragonRevival(std::vector<KPX::MissionData>& missionDataList);
    void ScrollToItemId(int id);
    void OnBackButton() override;
    void onDragonRevivalUpdate();
    void OnCheatResetClick();
    void OnCheatChapterClick();
    void OnCheatMissionClick();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    /// A change of language writes every card again.
    void OnBroadcastSignal(BroadcastEventType, const BroadcastEventInfo&) override;
    void WriteRefreshText();

    Ref<Text> titleText;
    Ref<SceneObject> contentTrans;
    Ref<Text> refreshText;
    Ref<SceneObject> chapterMissionItemTemplate;
    Ref<SceneObject> discoverMissionItemTemplate;
    Ref<Button> btnCheatRest;
    Ref<Button> btnCheatChapter;
    Ref<Button> btnCheatMission;

    std::vector<Ref<CNChapterMissionItem>> _chapterItemList;
    std::vector<Ref<CNDragonRevivalItem>> _revivalItemList;
};

/// Under the dragon on the roster while a discovery is chosen: whether the dragon shown can go, and why not.
class CNDragonDiscoverState : public Component {
    CLASS(CNDragonDiscoverState, Component)

public:
    static constexpr std::string_view PATH = "CN/DragonRevival/CNDragonDiscoverState";

    void SetCurrentDragonData(std::shared_ptr<IDragonData> data, bool isDragonSelectMode);

private:
    void OnFrame() override;

    Ref<SceneObject> discoveringObj;
    Ref<SceneObject> unavailableObj;
    Ref<Text> descText;

    std::shared_ptr<IDragonData> m_dragonData;
    bool m_isDragonSelectMode = false;
};

}  // namespace game
