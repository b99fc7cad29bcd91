/*
 * Leads the player through the rewards waiting on the profile's stack, then leaves for the screen
 * that fits. `StartFlow` resets the run, `AdvanceStep` picks the next step and switches the
 * panels, and `LaunchStep` does that step's work. A step begins as ANIMATING, which blocks taps,
 * until a timer or the scene's finished event makes it IDLE. The scene controller opens the
 * rewards and reports through two events, so it has to be found and subscribed before the first
 * step.
 */
#include "game/menus/rewards/PendingRewardScreen.h"

#include "engine/audio/AudioController.h"
#include "engine/reflect/Describe.h"
#include "game/app/InstanceManager.h"
#include "game/china/features/tutorial/CNTutorialManager.h"
#include "game/core/events/MenuEvents.h"
#include "game/live/GVLiveDataManager.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/eggs/TenEggs.h"
#include "game/menus/hud/MenuHUD.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/popups/PopupInfoGoldenFragments.h"
#include "game/menus/rewards/RewardInfoUI.h"
#include "game/menus/rewards/RewardSceneController.h"
#include "game/meta/rewards/RewardItems.h"
#include "game/meta/rewards/eggs/RewardEgg.h"
#include "game/meta/roster/DragonDataSpecial.h"
#include "game/meta/roster/DragonManager.h"
#include "game/platform/share/PhotoScreenController.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/widgets/DragControl.h"

namespace game {

DESCRIBE(PendingRewardScreen, m_initialDelay, m_introScreen, m_rewardScreen, m_tapToContinue, m_continueArea,
         m_rewardInfo, m_rewardDragController, m_sceneController, OnContinueButton, OnShowPreAnimation)

namespace {

constexpr float INTRO_SECONDS = 0.5f;  // real time before the intro takes a tap

// No user counts as an empty stack, so the flow ends instead of asking for another reward.
bool StackIsEmpty() {
    const Ptr<UserProfile> user = UsersManager::currentUser();
    return !user || user->rewardStack().empty();
}

Ptr<MenuHUD> Hud() {
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    return menu ? menu->hud() : nullptr;
}

void SetPanel(const Ref<ShowHideAnimator>& panel, bool visible) {
    if (!panel) return;
    if (visible) {
        panel->Show();
    } else {
        panel->Hide();
    }
}

}  // namespace

void PendingRewardScreen::OnCreate() {
    // Followed from creation on, not just during a flow, because the HUD and the photo mode change
    // with each visit.
    Messenger::AddListener<MessengerEvents::MENU_SCREEN_TRANSITION_START>(
        {this, &PendingRewardScreen::OnMenuScreenTransitionStart});
    Messenger::AddListener<MessengerEvents::MENU_SCREEN_TRANSITION_END>(
        {this, &PendingRewardScreen::OnMenuScreenTransitionEnd});
}

void PendingRewardScreen::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::MENU_SCREEN_TRANSITION_START>(
        {this, &PendingRewardScreen::OnMenuScreenTransitionStart});
    Messenger::RemoveListener<MessengerEvents::MENU_SCREEN_TRANSITION_END>(
        {this, &PendingRewardScreen::OnMenuScreenTransitionEnd});
    // The controller is a separate object and must not keep callbacks into a destroyed screen.
    SubscribeToScene(false);
}

void PendingRewardScreen::OnEnable() {
    if (m_rewardInfo) m_rewardInfo->Clear();
}

void PendingRewardScreen::ValidateReferences() {
    // A controller that is already wired is kept. Otherwise it comes from the 3D scene of
    // PENDING_REWARD; a scene of another type casts to null and is looked up again at the next
    // start.
    if (!m_sceneController) {
        const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
        if (ScreenData* const data = menu ? menu->GetScreenData(MenuScreen::PENDING_REWARD) : nullptr;
            data && data->scene3d)
            m_sceneController = dynamic_cast<RewardSceneController*>(data->scene3d.get());
    }
    if (m_sceneController) m_sceneController->InitReferences(m_rewardDragController.get(), m_rewardInfo.get());
}

void PendingRewardScreen::SubscribeToScene(bool subscribe) {
    if (!m_sceneController) return;
    // Removing first makes repeated calls harmless: two starts without a finish between them would
    // otherwise report each animation twice.
    m_sceneController->OnAnimStarted.Remove({this, &PendingRewardScreen::OnSceneAnimStarted});
    m_sceneController->OnAnimFinished.Remove({this, &PendingRewardScreen::OnSceneAnimFinished});
    if (!subscribe) return;
    m_sceneController->OnAnimStarted.Add({this, &PendingRewardScreen::OnSceneAnimStarted});
    m_sceneController->OnAnimFinished.Add({this, &PendingRewardScreen::OnSceneAnimFinished});
}

void PendingRewardScreen::StartFlow(bool showIntroScreen) {
    // Comes before `SubscribeToScene`, which does nothing while the controller is null.
    ValidateReferences();
    m_specialDragonUnlocked = false;
    SubscribeToScene(true);
    if (m_sceneController) m_sceneController->Clear();
    // A pause still running from the last flow would otherwise wake up and advance the new one by
    // a step.
    StopAllRoutines();
    m_step = Step::INIT;
    m_state = State::IDLE;
    m_showIntro = showIntroScreen;
    if (m_introScreen) m_introScreen->ForceHide(false);
    if (m_rewardScreen) m_rewardScreen->ForceHide(false);
    if (m_tapToContinue) {
        m_tapToContinue->ForceHide(false);
        m_tapToContinue->object().SetActive(false);
    }
    if (m_rewardDragController) m_rewardDragController->object().SetActive(false);
    if (m_continueArea) m_continueArea->SetActive(true);
    // On a hidden screen the first step waits for the screen to show.
    if (activeAndEnabled()) AdvanceStep();
}

void PendingRewardScreen::OnShowPreAnimation() {
    // Picks up a flow that was started while hidden. Past INIT it does nothing, so coming back
    // into sight does not skip a reward.
    if (m_step == Step::INIT) AdvanceStep();
}

Ptr<ShowHideAnimator> PendingRewardScreen::GetScreen(Step step) const {
    if (step == Step::REWARD) return m_rewardScreen;
    if (step == Step::INTRO) return m_introScreen;
    return nullptr;
}

// With a pause and no intro the order is INITIAL_DELAY, REWARD until the stack is found empty,
// then FINISH. With a pause of 0 and an intro it is INTRO, REWARD, FINISH.
void PendingRewardScreen::AdvanceStep() {
    Step next = Step::REWARD;
    switch (m_step) {
        // The stack is consulted only on leaving a reward step, so the step follows itself while
        // rewards are left.
        case Step::REWARD: next = StackIsEmpty() ? Step::FINISH : Step::REWARD; break;
        case Step::INTRO: next = Step::REWARD; break;
        case Step::INITIAL_DELAY: next = m_showIntro ? Step::INTRO : Step::REWARD; break;
        case Step::INIT:
        case Step::FINISH:
            next = m_initialDelay > 0.f ? Step::INITIAL_DELAY : m_showIntro ? Step::INTRO : Step::REWARD;
            break;
    }
    if (m_tapToContinue) m_tapToContinue->Hide();
    m_step = next;
    m_state = State::ANIMATING;
    SetPanel(m_introScreen, next == Step::INTRO);
    SetPanel(m_rewardScreen, next == Step::REWARD);
    if (m_rewardInfo && m_rewardInfo->showHideAnimator())
        SetPanel(m_rewardInfo->showHideAnimator(), next == Step::REWARD);
    if (m_rewardDragController) m_rewardDragController->object().SetActive(next == Step::REWARD);
    // Has to come last: an egg step switches the drag control off again, which the line above
    // would undo.
    LaunchStep();
}

// Counts real time, so the game's time scale does not stretch the wait. With `advance` the IDLE
// state ends at once, as `AdvanceStep` sets ANIMATING again; without it the step stays until a
// tap.
Routine PendingRewardScreen::SetIdleAfter(float seconds, bool advance) {
    co_await RealSeconds(seconds);
    m_state = State::IDLE;
    if (advance) AdvanceStep();
}

void PendingRewardScreen::LaunchStep() {
    switch (m_step) {
        case Step::INITIAL_DELAY:
            if (m_sceneController) m_sceneController->Clear();
            StartRoutine(SetIdleAfter(m_initialDelay, true));
            break;
        case Step::INTRO:
            if (m_sceneController) m_sceneController->Clear();
            StartRoutine(SetIdleAfter(INTRO_SECONDS, false));
            break;
        // No timer here: the step stays ANIMATING until the scene reports its end to
        // `OnSceneAnimFinished`.
        case Step::REWARD: {
            if (!m_sceneController) break;
            // What is shown is known only once it is open: a pack of several goods opens the first of them.
            m_sceneController->OpenReward();
            const Metagame::RewardPtr shown = m_sceneController->currentReward();
            // An egg waits for taps of its own, which the area that goes on would otherwise catch.
            if (dynamic_cast<Metagame::RewardEgg*>(shown.get())) {
                // `OnSceneAnimFinished` switches the area back on.
                if (m_continueArea) m_continueArea->SetActive(false);
                if (m_rewardDragController) m_rewardDragController->object().SetActive(false);
            }
            if (const auto dragon = std::dynamic_pointer_cast<Metagame::RewardDragon>(shown)) {
                // Written only for a dragon; a reward of another type leaves the flag as it was
                // for `Finish` to read.
                m_specialDragonUnlocked =
                    dynamic_cast<DragonDataSpecial*>(DragonManager::GetDragonData(dragon->sku()).get()) != nullptr;
            }
            break;
        }
        case Step::FINISH: Finish(); break;
        case Step::INIT: break;
    }
}

// Takes the first exit that fits: a special dragon, the guide's egg, then the way back. The state
// is still ANIMATING from `AdvanceStep`, so more taps on the continue button do nothing while the
// screen changes.
void PendingRewardScreen::Finish() {
    SubscribeToScene(false);
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    if (!menu) return;
    if (m_specialDragonUnlocked) {
        // The mode is switched before the move, so the selection screen is entered with LEAGUE
        // already requested.
        GVLiveDataManager::instance()->SwitchToGameMode(GVLiveDataManager::GameMode::LEAGUE);
        menu->GoToScreen(MenuScreen::DRAGON_SELECTION, false);
        return;
    }
    const Ptr<MenuTransitionManager> transitions = menu->transitionManager();
    if (!transitions) return;
    // The guide's free egg goes on to the pets, where it shows what hatched.
    if (CNTutorialManager::SharedInstance().currentStep() == CNTutorialStep::CNTUTORIAL_TIP_EGG_2) {
        transitions->GoToScreen(MenuScreen::PETS, true, true, false);
        return;
    }
    // With no history there is nothing to go back to, so the dragon selection serves as home.
    if (transitions->screenHistory().empty()) {
        transitions->GoToScreen(MenuScreen::DRAGON_SELECTION, true, true, false);
    } else {
        transitions->Back(true);
    }
    // A ten-egg draw that sent a pet here comes back into sight and reveals it.
    if (const Ptr<PopupController> draw = PopupManager::GetOpenPopup(PopupTenEggs::PATH)) {
        draw->transform().setLocalPosition(Vec3::zero);
        if (const Ptr<PopupTenEggs> popup = draw->GetComponent<PopupTenEggs>()) popup->showAnim();
    }
}

void PendingRewardScreen::OnContinueButton() {
    // Returns before the sound, so an ignored tap is silent too.
    if (m_state == State::ANIMATING) return;
    AudioController::Play("UI_Click");
    AdvanceStep();
}

void PendingRewardScreen::OnSceneAnimStarted() {
    if (m_sceneController)
        PopupInfoGoldenFragments::CheckAndShow(m_sceneController->currentReward(), 1.5f,
                                               PopupLauncher::TrackingAction::INFO_POPUP_AUTO);
}

void PendingRewardScreen::OnSceneAnimFinished() {
    // Set before the widgets are tested, so a screen without a prompt still takes the next tap.
    m_state = State::IDLE;
    if (m_continueArea) m_continueArea->SetActive(true);
    if (!m_tapToContinue) return;
    // `StartFlow` made the object inactive, so it is activated before the animator is asked to
    // show it.
    m_tapToContinue->object().SetActive(true);
    m_tapToContinue->Show();
}

void PendingRewardScreen::OnMenuScreenTransitionStart(MenuScreen from, MenuScreen to) {
    const Ptr<MenuHUD> hud = Hud();
    const Ptr<ShowHideAnimator> hudAnimator = hud ? hud->animator() : nullptr;
    // Both ends are tested so that a move from this screen to itself counts as arriving, not
    // leaving.
    if (from == MenuScreen::PENDING_REWARD && to != MenuScreen::PENDING_REWARD) {
        if (hudAnimator) hudAnimator->Show();
        if (m_rewardDragController) m_rewardDragController->object().SetActive(false);
        // On the way to PHOTO the mode stays EGG_REWARD; any other exit returns it to DRAGON.
        if (const Ptr<PhotoScreenController> photo = PhotoScreenController::OfMenu(); photo && to != MenuScreen::PHOTO)
            photo->setMode(PhotoScreenController::Mode::DRAGON);
    } else if (to == MenuScreen::PENDING_REWARD) {
        if (hudAnimator) hudAnimator->Hide();
        if (const Ptr<PhotoScreenController> photo = PhotoScreenController::OfMenu())
            photo->setMode(PhotoScreenController::Mode::EGG_REWARD);
    }
}

void PendingRewardScreen::OnMenuScreenTransitionEnd(MenuScreen from, MenuScreen to) {
    // Without a target there is nothing to turn, so the control stays off.
    if (to == MenuScreen::PENDING_REWARD && m_rewardDragController)
        m_rewardDragController->object().SetActive(m_rewardDragController->target() != nullptr);
}

}  // namespace game
