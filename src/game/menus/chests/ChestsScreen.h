#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "engine/ui/events/PointerEvent.h"
#include "game/menus/MenuScreenScene.h"
#include "game/meta/rewards/chests/Chest.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace game {

class ChestViewController;
class IDragonData;
class Localizer;

/// One of the five places on the chests screen: a chest that stands open once it has been found today. A touch makes
/// it jump and say whether it has been found.
class ChestsScreenSlot : public Component, public IPointerDownHandler {
    CLASS(ChestsScreenSlot, Component)

public:
    void Init(bool collected, std::optional<Chest::RewardData> rewardData);
    Ptr<Transform> uiAnchor() const { return m_uiAnchor; }
    Ptr<ChestViewController> view() const { return m_view; }
    bool collected() const { return m_collected; }
    void OnPointerDown(PointerEvent& event) override;

private:
    void OnCreate() override;

    Ref<Transform> m_uiAnchor;
    int m_numJumps = 1;
    float m_jumpForce = 0.15f;
    Ease m_jumpEase = Ease::OutQuad;
    float m_jumpDuration = 0.25f;  // seconds

    Ref<ChestViewController> m_view;
    bool m_collected = false;
    std::optional<Chest::RewardData> m_rewardData;
};

/// The 3D set of the chests screen: the day's five chests in a row, the first ones open.
class ChestsSceneController : public MenuScreenScene {
    CLASS(ChestsSceneController, MenuScreenScene)

public:
    static constexpr int NUM_SLOTS = 5;

    const std::vector<Ref<ChestsScreenSlot>>& chestSlots() const { return m_chestSlots; }
    void RefreshChests();

private:
    void OnCreate() override;
    void OnStart() override { RefreshChests(); }
    void OnDestroy() override;

    std::vector<Ref<ChestsScreenSlot>> m_chestSlots;
};

/// How many chests have been found today, and the time until they come back.
class ChestsScreenInfoPanel : public Component {
    CLASS(ChestsScreenInfoPanel, Component)

public:
    void Refresh();
    void RefreshTime();

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    /// Whether a feedback text of the screen's canvas lies over the panel now.
    bool UnderFeedback() const;

    Ref<Localizer> m_collectedText;
    Ref<Text> m_timerText;
    Ref<Slider> m_timerBar;
};

/// The label over one chest: its reward, and a tick once it is found.
class ChestsScreenTooltip : public Component {
    CLASS(ChestsScreenTooltip, Component)

public:
    void RefreshReward();
    void RefreshCollected();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnAfterFrame() override;
    void OnDragonAcquired(const std::shared_ptr<IDragonData>&) { RefreshReward(); }

    int m_chestIdx = 0;
    Ref<Text> m_rewardText;
    Ref<SceneObject> m_tick;
    Ref<Transform> m_3dAnchor;
};

}  // namespace game
