#pragma once

#include "engine/scene/Component.h"
#include "game/menus/MenuScreen.h"

namespace game {

class DragControlRotation;
class RewardInfoUI;
class RewardSceneController;
class ShowHideAnimator;

/// A reward screen with steps of its own: a pause, an intro that its animation drives, one step per reward on the
/// profile's stack, then the end, where the subclass leaves the screen. A running flow is never started again.
class IRewardScreen : public Component {
    CLASS(IRewardScreen, Component)

public:
    enum class Step { INIT, INITIAL_DELAY, INTRO, REWARD, FINISH };
    enum class State { ANIMATING, IDLE, FLOW_NOT_STARTED };

    void StartFlow();
    void AdvanceStep();
    /// Shows or hides the prompt at once, animated.
    void ToggleTapToContinue(bool show);
    void SetAnimatingState(State state) { m_state = state; }
    void ShowScreen(int step);

    int step() const { return m_step; }
    State state() const { return m_state; }

    virtual MenuScreen screenID() const = 0;
    virtual int numSteps() const = 0;
    virtual Ptr<ShowHideAnimator> GetStepScreen(int step) const = 0;
    virtual void OnContinueButton();
    virtual void OnShowPreAnimation();

protected:
    virtual void OnStartFlow() = 0;
    void OnCreate() override;
    void OnDestroy() override;
    virtual int SelectNextStep();
    virtual void OnLaunchNewStep(int prevStep, int newStep);
    virtual void ValidateReferences();
    virtual void OnSceneAnimStarted();
    virtual void OnSceneAnimFinished();
    virtual void OnMenuScreenTransitionStart(MenuScreen from, MenuScreen to);
    virtual void OnMenuScreenTransitionEnd(MenuScreen from, MenuScreen to);

    Ptr<RewardSceneController> scene() const { return m_sceneController; }

    float m_initialDelay = 0.f;  // seconds of real time
    Ref<ShowHideAnimator> m_tapToContinue;
    /// The area over the screen that goes on at a tap; an egg being opened takes its taps itself.
    Ref<SceneObject> m_continueArea;
    Ref<RewardInfoUI> m_rewardInfo;
    Ref<DragControlRotation> m_rewardDragController;
    Ref<RewardSceneController> m_sceneController;
    State m_state = State::FLOW_NOT_STARTED;
    /// A `Step`, or a step of the subclass.
    int m_step = static_cast<int>(Step::INIT);

private:
    void SubscribeToScene(bool subscribe);
    Routine IdleAndAdvanceAfter(float seconds);
};

/// Carries the animation events of a reward screen's intro to the screen.
class RewardScreenAnimationEvents : public Component {
    CLASS(RewardScreenAnimationEvents, Component)

public:
    void AdvanceStep();
    void ShowTapToContinue();
    void HideTapToContinue();
    void SetAnimationState(IRewardScreen::State state);
    void SwitchLeagueInfo();

private:
    Ref<IRewardScreen> m_parentScreen;
};

}  // namespace game
