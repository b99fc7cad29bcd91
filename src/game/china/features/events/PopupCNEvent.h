#pragma once

#include "engine/scene/Routine.h"
#include "game/china/features/events/CNEventData.h"
#include "game/china/platform/KPXComponent.h"
#include "game/core/events/Broadcaster.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class Image;
class ScrollView;
class Sprite;
class Text;
}  // namespace engine

namespace game {

/// What a task or a chest gives, gathered from its rewards and granted at once: coins, gems and golden fragments by
/// their sums, and eggs and pets one by one.
struct CNEventRewardBag {
    /// Shows the reward in the next of the three slots, when one is left; every reward is kept for the grant.
    void Add(CNEventRewardType type, int amount, const std::string& sku, const std::vector<Ref<Text>>& texts,
             const std::vector<Ref<Image>>& images);
    /// Grants it all and lists it in the reward popup. `premiumEgg` is the egg definition for a premium egg.
    void Collect() const;
    bool HasPremiumEgg() const;

    int64_t coin = 0;
    int64_t gem = 0;
    int64_t goldennumber = 0;
    /// "egg_standard", "egg_premium" or a pet sku, in the order given.
    std::vector<std::string> allreward;
    size_t listindex = 0;
};

/// One task of an event: what to do, how far it is, its rewards and their claim.
class PopupCNSubEvent : public Component {
    CLASS(PopupCNSubEvent, Component)

public:
    void Init(CNEventData& event, CNSubEvent& task);
    void IsClaimedUI(bool claimed);
    void DoCollect();
    void OnClaimClick();
    const CNEventRewardBag& rewards() const { return m_rewards; }

private:
    void OnCreate() override;
    void SetButton(bool interactable, std::string_view tid);

    Ref<Text> text_desc;
    Ref<Text> text_process;
    Ref<Button> bt_reward;
    Ref<Text> text_reward;
    std::vector<Ref<Text>> text_all;
    std::vector<Ref<Image>> image_all;

    CNEventRewardBag m_rewards;
    std::string trackingEventid;
    CNEventData* m_event = nullptr;
    CNSubEvent* m_task = nullptr;
};

/// A chest of an event, which opens once so many of its tasks are finished.
class PopupCNExtra : public Component {
    CLASS(PopupCNExtra, Component)

public:
    void Init(CNExtraReward& chest, int index, int finished);
    void OnClickBox();
    void UpdateUIBox();

private:
    void OnCreate() override;
    void SetSprite(std::string_view state);

    Ref<Text> t_process;
    Ref<Button> button;
    Ref<Image> image;
    int indexbox = 0;
    bool iscanreward = false;
    CNExtraReward* m_chest = nullptr;
};

/// The contents of a chest, and its claim once it is open.
class PopupCNExtraList : public Component, public IBroadcastListener {
    CLASS(PopupCNExtraList, Component)

public:
    static constexpr std::string_view PATH = "CN/Prefabs/CNEvent/PF_PopupExtraRewardList";

    void Init(CNExtraReward& chest, bool canClaim, SceneObject* caller);
    void IsClaimedUI(bool claimed);
    void DoCollect();
    void OnClaimClick();
    const CNEventRewardBag& rewards() const { return m_rewards; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;
    void SetButton(bool interactable, std::string_view tid);

    std::vector<Ref<Text>> text_all;
    std::vector<Ref<Image>> image_all;
    Ref<Button> bt_reward;
    Ref<Text> text_reward;
    Ref<SceneObject> m_caller;

    CNEventRewardBag m_rewards;
    CNExtraReward* m_chest = nullptr;
    std::string m_buttonTid;
};

/// The China events: a button for each on the left, and on the right the chosen one's page with its tasks and chests.
class PopupCNEventTab : public KPXComponent, public IBroadcastListener {
    CLASS(PopupCNEventTab, KPXComponent)

public:
    static constexpr std::string_view PATH = "CN/Prefabs/CNEvent/PF_PopupCNEvent";

    void Init();
    void OnClickEventBtn(SceneObject* button);
    void ConfigEventPage(const std::string& id);
    void CloseSelf();
    const std::string& shownEvent() const { return m_shownEvent; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnUpdate() override;
    void OnBackButton() override { CloseSelf(); }
    void OnEventDataReceive();
    /// In a new language the tabs and the first event's page are written again.
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;
    void ChangeImg(SceneObject* selected);
    void ClearPage();
    Routine ResizeLeft();
    Routine ResizeRight();

    Ref<SceneObject> m_eventbt;
    Ref<SceneObject> m_eventitem;
    Ref<SceneObject> m_eventextra;
    Ref<SceneObject> m_content_left;
    Ref<SceneObject> m_content_right;
    Ref<SceneObject> m_content_extra;
    Ref<SceneObject> m_specialpanel;
    std::string texture_selected;
    std::string texture_unselect;
    Ref<Text> text_eventdesc;
    Ref<Text> text_eventtime;
    Ref<Text> text_eventremaintime;
    Ref<Text> text_totalprocess;
    Ref<ScrollView> scroll_subevent;
    Ref<SceneObject> minVersionObj;
    Ref<SceneObject> eventContentObj;

    bool isdaily = false;
    int64_t m_eventendtime = 0;
    float timer = 0;
    std::vector<std::pair<Ref<SceneObject>, std::string>> list_button;
    Ref<SceneObject> temp_selecetdbtn;
    std::vector<Ref<SceneObject>> temp_subitem;
    std::vector<Ref<SceneObject>> temp_extraitem;
    std::string m_shownEvent;
};

}  // namespace game
