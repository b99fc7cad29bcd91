#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Component.h"
#include "game/china/platform/Hooks.h"
#include "game/content/DefinitionNode.h"
#include "game/core/events/Broadcaster.h"
#include "game/core/events/LiveEvents.h"
#include "game/meta/rewards/missions/MissionEnums.h"
#include "game/ui/widgets/UITooltip.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace game {

class BaseIcon;
class Localizer;
class Mission;
class UISpriteAddressablesLoader;
class UITooltip;
class UITooltipTrigger;

/// The name and picture of the dragon that a mission recommends.
class RecommendedDragonTooltip : public UITooltip {
    CLASS(RecommendedDragonTooltip, UITooltip)

public:
    void InitFromDragonDefinition(const Definition& dragonDefinition);

private:
    Ref<Localizer> m_name;
    Ref<UISpriteAddressablesLoader> m_avatarIcon;
};

/// One slot of the missions: while active, what to do, how far along, the reward and a way to replace it; while it
/// cools down, the time left and ways to shorten it.
class MissionPill : public Component, public IBroadcastListener {
    CLASS(MissionPill, Component)

public:
    static constexpr std::string_view TID_SKIP_FREE = "TID_MISSIONS_SKIP_FREE";
    static constexpr std::string_view TID_SKIP_PARTIAL = "TID_MISSIONS_SKIP_PARTIAL";

    /// The slot's current mission; none outside normal runs.
    std::shared_ptr<Mission> mission();
    void Refresh();
    bool CanPayRemoveMissionWithAds();

    /// In the China edition each removal, paid or free, counts towards a daily limit.
    void OnRemoveMission();
    /// `stop` may refuse the removal before it is paid for; `onRemoved` runs once it has been.
    void OnRemoveMissionWW(const BoolVoid& stop, Callback<> onRemoved);
    void OnFreeRemoveMission();
    /// `stop` may refuse the removal before the ad is launched.
    void OnFreeRemoveMissionWW(const BoolVoid& stop);
    void OnNoAdsRemoveMission();
    void OnSkipTimeWithAd();
    void OnSkipMission();
    void OnRecommendedDragonTooltipOpen(UITooltip* tooltip, UITooltipTrigger* trigger);

    void OnBroadcastSignal(BroadcastEventType type, const BroadcastEventInfo& info) override { Refresh(); }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnMissionRemoved(const std::shared_ptr<Mission>& replacement);
    void OnMissionStateChanged(const std::shared_ptr<Mission>& mission, MissionState from, MissionState to);
    void OnLiveEventFinished(int eventId, ComunicationErrorCodes error);
    void RefreshActive(Mission& mission);
    void RefreshCooldownTimers(Mission& mission);
    void RefreshRemoveButtons(Mission& mission);
    void RefreshDifficulty();
    void RefreshZone(Mission& mission);
    void RefreshRecommendedDragon(Mission& mission);
    /// The China edition's daily allowance of removals; true when it is used up and the player was told so.
    bool DailyRemovalsUsedUp() const;
    void RemovedByAd();
    void ShowFeedback(std::string_view text, Color color) const;

    MissionDifficulty m_missionDifficulty = MissionDifficulty::EASY;
    Ref<SceneObject> m_activeObj;
    Ref<BaseIcon> m_missionIcon;
    Ref<Text> m_missionDescriptionText;
    Ref<Text> m_rewardText;
    Ref<SceneObject> m_missionCompletedObj;
    Ref<SceneObject> m_progressGroup;
    Ref<Text> m_progressText;
    Ref<Slider> m_progressBar;
    Ref<Localizer> m_removeCostText;
    Ref<SceneObject> m_removeFreeButton;
    Ref<SceneObject> m_removePaidButton;
    Ref<SceneObject> m_removeNoAdsButton;
    Ref<SceneObject> m_targetZone;
    Ref<Localizer> m_targetZoneText;
    Ref<SceneObject> m_recommendedDragonGroup;
    Ref<UISpriteAddressablesLoader> m_recommendedDragonIcon;
    Ref<Localizer> m_recommendedDragonText;
    Ref<SceneObject> m_cooldownObj;
    Ref<SceneObject> m_lockedObj;  ///< in place of both for a mission not yet open
    Ref<Localizer> m_cooldownInfoText;
    Ref<Text> m_cooldownTimeText;
    Ref<Slider> m_cooldownBar;
    Ref<SceneObject> m_cooldownSkipFreeButton;
    Ref<SceneObject> m_cooldownSkipPaidButton;
    Ref<Localizer> m_difficultyText;

    std::shared_ptr<Mission> m_mission;
    Ref<Localizer> m_cooldownSkipFreeText;  // found in the buttons
    Ref<Localizer> m_cooldownSkipPaidText;
    Definition m_recommendedDragonDefinition;
    int totalskipmission = 0;  ///< the China edition's daily removals
};

}  // namespace game
