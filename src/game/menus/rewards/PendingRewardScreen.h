#pragma once

#include "engine/scene/Component.h"
#include "game/menus/MenuScreen.h"

namespace game {

class DragControlRotation;
class RewardInfoUI;
class RewardSceneController;
class ShowHideAnimator;

/// The screen PENDING_REWARD, which shows and grants every reward on the profile's stack, one tap at a time: a pause,
/// an optional intro, one step per reward, then back to where the player came from.
///
/// A feature pushes its rewards, calls `StartFlow` on this screen's component and goes to PENDING_REWARD.
class PendingRewardScreen : public Component {
    CLASS(PendingRewardScreen, Component)

public:
    enum class Step { INIT, INITIAL_DELAY, INTRO, REWARD, FINISH };
    enum class State { ANIMATING, IDLE };

    /// Starts again from the beginning, whatever it was doing.
    void StartFlow(bool showIntroScreen);
    void AdvanceStep();
    /// Taps while a step is animating are ignored.
    void OnContinueButton();
    void OnShowPreAnimation();
    Ptr<ShowHideAnimator> GetScreen(Step step) const;

    Step step() const { return m_step; }
    State state() const { return m_state; }
    Ptr<RewardSceneController> scene() const { return m_sceneController; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;
    void ValidateReferences();
    void SubscribeToScene(bool subscribe);
    void LaunchStep();
    void Finish();
    void OnSceneAnimStarted();
    void OnSceneAnimFinished();
    void OnMenuScreenTransitionStart(MenuScreen from, MenuScreen to);
    void OnMenuScreenTransitionEnd(MenuScreen from, MenuScreen to);
    Routine SetIdleAfter(float seconds, bool advance);

    float m_initialDelay = 0.f;  // seconds of real time
    Ref<ShowHideAnimator> m_introScreen;
    Ref<ShowHideAnimator> m_rewardScreen;
    Ref<ShowHideAnimator> m_tapToContinue;
    /// Over the whole screen, so that a tap anywhere goes on.
    Ref<SceneObject> m_continueArea;
    Ref<RewardInfoUI> m_rewardInfo;
    Ref<DragControlRotation> m_rewardDragController;
    Ref<RewardSceneController> m_sceneController;

    Step m_step = Step::INIT;
    State m_state = State::ANIMATING;
    bool m_showIntro = true;
    bool m_specialDragonUnlocked = false;
};

}  // namespace game
