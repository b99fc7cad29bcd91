/*
 * Runs a reward screen as a sequence of steps: a short delay, an intro, one step per opened
 * reward, then the finish. StartFlow resets everything and AdvanceStep moves on, driven by a
 * timer, by animation events or by the player's tap. The 3D scene controller reports the start and
 * end of its animations, and m_state decides whether a tap counts in between. Menu transitions
 * separately switch the HUD, the photo mode and the drag control as the screen comes and goes.
 */
#include "game/menus/rewards/IRewardScreen.h"

#include "engine/audio/AudioController.h"
#include "engine/reflect/Describe.h"
#include "game/app/InstanceManager.h"
#include "game/core/events/MenuEvents.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/hud/MenuHUD.h"
#include "game/menus/leagues/LeaguesScreen.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/popups/PopupInfoGoldenFragments.h"
#include "game/menus/rewards/RewardInfoUI.h"
#include "game/menus/rewards/RewardSceneController.h"
#include "game/meta/rewards/eggs/RewardEgg.h"
#include "game/platform/share/PhotoScreenController.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/widgets/DragControl.h"

namespace game {

DESCRIBE(IRewardScreen, m_initialDelay, m_tapToContinue, m_continueArea, m_rewardInfo, m_rewardDragController,
         m_sceneController, OnContinueButton, OnShowPreAnimation)
DESCRIBE(RewardScreenAnimationEvents, m_parentScreen, AdvanceStep, ShowTapToContinue, HideTapToContinue,
         SetAnimationState, SwitchLeagueInfo)

namespace {

// m_step is a plain int, so the steps are converted once here for use in comparisons and case
// labels.
constexpr int STEP_INIT = static_cast<int>(IRewardScreen::Step::INIT);
constexpr int STEP_INITIAL_DELAY = static_cast<int>(IRewardScreen::Step::INITIAL_DELAY);
constexpr int STEP_INTRO = static_cast<int>(IRewardScreen::Step::INTRO);
constexpr int STEP_REWARD = static_cast<int>(IRewardScreen::Step::REWARD);
constexpr int STEP_FINISH = static_cast<int>(IRewardScreen::Step::FINISH);

bool StackIsEmpty() {
    const Ptr<UserProfile> user = UsersManager::currentUser();
    // Without a user the stack counts as empty, which leads the flow to its finish instead of
    // another reward step.
    return !user || user->rewardStack().empty();
}

Ptr<ShowHideAnimator> HudAnimator() {
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    const Ptr<MenuHUD> hud = menu ? menu->hud() : nullptr;
    return hud ? hud->animator() : nullptr;
}

}  // namespace

void IRewardScreen::OnCreate() {
    Messenger::AddListener<MessengerEvents::MENU_SCREEN_TRANSITION_START>(
        {this, &IRewardScreen::OnMenuScreenTransitionStart});
    Messenger::AddListener<MessengerEvents::MENU_SCREEN_TRANSITION_END>(
        {this, &IRewardScreen::OnMenuScreenTransitionEnd});
}

void IRewardScreen::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::MENU_SCREEN_TRANSITION_START>(
        {this, &IRewardScreen::OnMenuScreenTransitionStart});
    Messenger::RemoveListener<MessengerEvents::MENU_SCREEN_TRANSITION_END>(
        {this, &IRewardScreen::OnMenuScreenTransitionEnd});
    // The scene controller is a separate object, so its events must let go of this screen before
    // it is destroyed.
    SubscribeToScene(false);
}

// An assigned scene controller is kept. Otherwise it is taken from the 3D scene the menu registers
// for this screen, and it stays null if there is no menu, no scene or a scene of another type.
void IRewardScreen::ValidateReferences() {
    if (!m_sceneController) {
        const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
        if (ScreenData* const data = menu ? menu->GetScreenData(screenID()) : nullptr; data && data->scene3d)
            m_sceneController = dynamic_cast<RewardSceneController*>(data->scene3d.get());
    }
    if (m_sceneController) m_sceneController->InitReferences(m_rewardDragController.get(), m_rewardInfo.get());
}

void IRewardScreen::SubscribeToScene(bool subscribe) {
    if (!m_sceneController) return;
    // Both handlers are removed first, so subscribing again for a later flow doesn't make them run
    // twice per animation.
    m_sceneController->OnAnimStarted.Remove({this, &IRewardScreen::OnSceneAnimStarted});
    m_sceneController->OnAnimFinished.Remove({this, &IRewardScreen::OnSceneAnimFinished});
    if (!subscribe) return;
    m_sceneController->OnAnimStarted.Add({this, &IRewardScreen::OnSceneAnimStarted});
    m_sceneController->OnAnimFinished.Add({this, &IRewardScreen::OnSceneAnimFinished});
}

void IRewardScreen::StartFlow() {
    // A flow already running is left alone. FLOW_NOT_STARTED returns only when the finish step is
    // launched.
    if (m_state != State::FLOW_NOT_STARTED) return;
    // The controller must be found before the subscription, since SubscribeToScene does nothing
    // without one.
    ValidateReferences();
    SubscribeToScene(true);
    if (m_sceneController) m_sceneController->Clear();
    OnStartFlow();
    m_state = State::IDLE;
    m_step = STEP_INIT;
    for (int step = 0; step < numSteps(); ++step)
        if (const Ptr<ShowHideAnimator> panel = GetStepScreen(step)) panel->ForceHide(false);
    if (m_tapToContinue) {
        m_tapToContinue->ForceHide(false);
        m_tapToContinue->object().SetActive(false);
    }
    if (m_rewardDragController) m_rewardDragController->object().SetActive(false);
    if (m_continueArea) m_continueArea->SetActive(true);
    // On a hidden screen the first step waits for the screen to show.
    if (activeAndEnabled()) AdvanceStep();
}

// The initial delay reaches the intro through the default case. REWARD repeats until the stack is
// empty: if each opening takes one reward off, two rewards give INIT, INITIAL_DELAY, INTRO,
// REWARD, REWARD, FINISH.
int IRewardScreen::SelectNextStep() {
    switch (m_step) {
        case STEP_INIT: return STEP_INITIAL_DELAY;
        case STEP_INTRO: return STEP_REWARD;
        case STEP_REWARD: return StackIsEmpty() ? STEP_FINISH : STEP_REWARD;
        default: return STEP_INTRO;
    }
}

void IRewardScreen::AdvanceStep() {
    const int previous = m_step;
    const int next = SelectNextStep();
    ToggleTapToContinue(false);
    // From here on taps are ignored, until the scene animation ends, an animation event sets
    // another state or the delay runs out.
    m_state = State::ANIMATING;
    m_step = next;
    ShowScreen(next);
    if (m_rewardInfo && m_rewardInfo->showHideAnimator()) {
        if (next == STEP_REWARD) {
            m_rewardInfo->showHideAnimator()->Show();
        } else {
            m_rewardInfo->showHideAnimator()->Hide();
        }
    }
    if (m_rewardDragController) m_rewardDragController->object().SetActive(next == STEP_REWARD);
    // This comes last because launching a step may override what was just set: FINISH replaces
    // ANIMATING with FLOW_NOT_STARTED, and an egg turns the drag control off again.
    OnLaunchNewStep(previous, next);
}

void IRewardScreen::ShowScreen(int step) {
    for (int i = 0; i < numSteps(); ++i) {
        const Ptr<ShowHideAnimator> panel = GetStepScreen(i);
        if (!panel) continue;
        if (i == step) {
            panel->Show();
        } else {
            panel->Hide();
        }
    }
}

// Waits in real time, so a changed time scale doesn't stretch the delay, then moves on without a
// tap.
Routine IRewardScreen::IdleAndAdvanceAfter(float seconds) {
    co_await RealSeconds(seconds);
    m_state = State::IDLE;
    AdvanceStep();
}

void IRewardScreen::OnLaunchNewStep(int prevStep, int newStep) {
    switch (newStep) {
        case STEP_INITIAL_DELAY:
            if (m_sceneController) m_sceneController->Clear();
            StartRoutine(IdleAndAdvanceAfter(m_initialDelay));
            break;
        case STEP_INTRO: break;  // the intro's animation goes on through RewardScreenAnimationEvents
        case STEP_REWARD:
            AudioController::Play("UI_Light FX");
            if (m_sceneController) {
                m_sceneController->OpenReward();
                // An egg takes neither the continue tap nor the drag at first. OnSceneAnimFinished
                // switches the continue area back on.
                if (dynamic_cast<Metagame::RewardEgg*>(m_sceneController->currentReward().get())) {
                    if (m_continueArea) m_continueArea->SetActive(false);
                    if (m_rewardDragController) m_rewardDragController->object().SetActive(false);
                }
            }
            break;
        case STEP_FINISH:
            SubscribeToScene(false);
            m_state = State::FLOW_NOT_STARTED;
            break;
        default: break;
    }
}

void IRewardScreen::ToggleTapToContinue(bool show) {
    if (!m_tapToContinue) return;
    if (show) {
        // StartFlow deactivates the object as well as hiding it, so it has to be active again
        // before it can be shown.
        m_tapToContinue->object().SetActive(true);
        m_tapToContinue->ForceShow(true);
    } else {
        m_tapToContinue->ForceHide(true);
    }
}

void IRewardScreen::OnContinueButton() {
    // A tap during an animation is dropped, not queued, so it can't skip the step in progress.
    if (m_state == State::ANIMATING) return;
    AudioController::Play("UI_Click");
    AdvanceStep();
}

void IRewardScreen::OnShowPreAnimation() {
    if (m_step == STEP_INIT) AdvanceStep();
}

void IRewardScreen::OnSceneAnimStarted() {
    if (m_sceneController)
        PopupInfoGoldenFragments::CheckAndShow(m_sceneController->currentReward(), 1.5f,
                                               PopupLauncher::TrackingAction::INFO_POPUP_AUTO);
}

// Makes the screen ready for a tap: the state leaves ANIMATING, the continue area returns in case
// an egg had closed it, and the hint appears.
void IRewardScreen::OnSceneAnimFinished() {
    m_state = State::IDLE;
    if (m_continueArea) m_continueArea->SetActive(true);
    ToggleTapToContinue(true);
}

void IRewardScreen::OnMenuScreenTransitionStart(MenuScreen from, MenuScreen to) {
    const Ptr<ShowHideAnimator> hud = HudAnimator();
    if (from == screenID() && to != screenID()) {
        if (hud) hud->Show();
        if (m_rewardDragController) m_rewardDragController->object().SetActive(false);
        // Going to the photo screen keeps the EGG_REWARD mode set on arrival, which that screen
        // still needs for the reward; any other destination puts it back to DRAGON.
        if (const Ptr<PhotoScreenController> photo = PhotoScreenController::OfMenu(); photo && to != MenuScreen::PHOTO)
            photo->setMode(PhotoScreenController::Mode::DRAGON);
    } else if (to == screenID()) {
        if (hud) hud->Hide();
        if (const Ptr<PhotoScreenController> photo = PhotoScreenController::OfMenu())
            photo->setMode(PhotoScreenController::Mode::EGG_REWARD);
    }
}

void IRewardScreen::OnMenuScreenTransitionEnd(MenuScreen from, MenuScreen to) {
    // On arrival the drag control is active only if it has a target to move.
    if (to == screenID() && m_rewardDragController)
        m_rewardDragController->object().SetActive(m_rewardDragController->target() != nullptr);
}

// RewardScreenAnimationEvents

void RewardScreenAnimationEvents::AdvanceStep() {
    if (m_parentScreen) m_parentScreen->AdvanceStep();
}

void RewardScreenAnimationEvents::ShowTapToContinue() {
    if (m_parentScreen) m_parentScreen->ToggleTapToContinue(true);
}

void RewardScreenAnimationEvents::HideTapToContinue() {
    if (m_parentScreen) m_parentScreen->ToggleTapToContinue(false);
}

// Lets an animation clip open or close the screen to taps, for instance by setting IDLE once an
// intro may be continued.
void RewardScreenAnimationEvents::SetAnimationState(IRewardScreen::State state) {
    if (m_parentScreen) m_parentScreen->SetAnimatingState(state);
}

void RewardScreenAnimationEvents::SwitchLeagueInfo() {
    // The cast limits this event to the leagues screen; with another parent, or none, nothing
    // happens.
    if (auto* leagues = dynamic_cast<LeaguesRewardScreen*>(m_parentScreen.get())) leagues->OnSwitchLeagueInfo();
}

}  // namespace game
