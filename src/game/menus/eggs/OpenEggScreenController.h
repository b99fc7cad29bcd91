#pragma once

#include "engine/scene/Component.h"
#include "game/menus/MenuScreen.h"

namespace game {

class DragControlRotation;
class Egg;
class Localizer;
class RewardInfoUI;
class RewardSceneController;
class ShowHideAnimator;

/// The screen on which a ready egg is opened: it hands the egg to the reward scene, follows the reveal, and then
/// offers its buttons: back, another egg, and the way to the pets.
class OpenEggScreenController : public Component {
    CLASS(OpenEggScreenController, Component)

public:
    enum class State { IDLE, INTRO, OPENING, REWARD_IN };

    /// Only for a ready egg, and not while an egg is being shown or opened.
    void StartFlow(const Shared<Egg>& egg);
    void OnCallToActionButton();

    State state() const { return m_state; }
    Ptr<RewardSceneController> scene() const { return m_scene; }

private:
    void OnCreate() override;
    void OnDisable() override { m_state = State::IDLE; }
    void OnDestroy() override;
    void OnSceneAnimStarted();
    void OnSceneAnimFinished();
    void OnIntroFinished() { m_state = State::OPENING; }
    void OnMenuScreenTransitionStart(MenuScreen from, MenuScreen to);
    void OnMenuScreenTransitionEnd(MenuScreen from, MenuScreen to);
    void SubscribeToScene(bool subscribe);
    void ToggleMenuHUD(bool show);

    Ref<SceneObject> m_backButton;
    Ref<SceneObject> m_buyEggButton;
    Ref<SceneObject> m_callToActionButton;
    Ref<Localizer> m_callToActionText;
    Ref<ShowHideAnimator> m_finalPanel;
    Ref<RewardInfoUI> m_rewardInfo;
    Ref<DragControlRotation> m_rewardDragController;
    Ref<RewardSceneController> m_scene;
    bool m_goldenFragmentsInfo = false;
    State m_state = State::IDLE;
};

}  // namespace game
