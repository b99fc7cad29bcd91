/*
 * Takes one ready egg through its opening. StartFlow moves the egg from the inventory to the
 * user's reward stack and tells m_scene to open it; after that the scene's two animation events
 * drive everything. m_state goes IDLE, INTRO, OPENING, REWARD_IN and back to IDLE, and decides
 * whether a new egg or the call to action is accepted. The scene's events are held only from
 * StartFlow to the end of the reveal, while the menu transition listeners last from OnCreate to
 * OnDestroy.
 */
#include "game/menus/eggs/OpenEggScreenController.h"

#include "engine/reflect/Describe.h"
#include "engine/ui/RectTransform.h"
#include "game/app/InstanceManager.h"
#include "game/china/features/tutorial/CNTutorialManager.h"
#include "game/china/platform/KPXTool.h"
#include "game/core/events/MenuEvents.h"
#include "game/core/time/RoutineRunner.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/hud/MenuHUD.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/menus/pets/PetsScreenController.h"
#include "game/menus/popups/PopupInfoGoldenFragments.h"
#include "game/menus/rewards/RewardInfoUI.h"
#include "game/menus/rewards/RewardSceneController.h"
#include "game/meta/rewards/RewardItems.h"
#include "game/meta/rewards/eggs/Egg.h"
#include "game/meta/rewards/eggs/EggManager.h"
#include "game/meta/rewards/eggs/RewardEgg.h"
#include "game/meta/roster/DragonManager.h"
#include "game/platform/share/PhotoScreenController.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/text/Localizer.h"
#include "game/ui/widgets/DragControl.h"

namespace game {

DESCRIBE(OpenEggScreenController, m_backButton, m_buyEggButton, m_callToActionButton, m_callToActionText, m_finalPanel,
         m_rewardInfo, m_rewardDragController, m_scene, OnCallToActionButton)

namespace {

constexpr float INTRO_SECONDS = 0.25f;  // real time, before the egg takes taps

void SetActive(const Ref<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void OpenEggScreenController::OnCreate() {
    // Registered for the life of the object and not per enabling, so OnDestroy has to remove the
    // same two delegates.
    Messenger::AddListener<MessengerEvents::MENU_SCREEN_TRANSITION_START>(
        {this, &OpenEggScreenController::OnMenuScreenTransitionStart});
    Messenger::AddListener<MessengerEvents::MENU_SCREEN_TRANSITION_END>(
        {this, &OpenEggScreenController::OnMenuScreenTransitionEnd});
    KPXTool::matchNotchSafeZone(GetComponent<RectTransform>().get());
}

void OpenEggScreenController::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::MENU_SCREEN_TRANSITION_START>(
        {this, &OpenEggScreenController::OnMenuScreenTransitionStart});
    Messenger::RemoveListener<MessengerEvents::MENU_SCREEN_TRANSITION_END>(
        {this, &OpenEggScreenController::OnMenuScreenTransitionEnd});
    // A reveal may still be under way here, with the scene holding delegates to this object.
    SubscribeToScene(false);
}

// Removing before adding makes this repeatable: a second StartFlow before the first reveal has
// ended still leaves one subscription, so no event is handled twice.
void OpenEggScreenController::SubscribeToScene(bool subscribe) {
    if (!m_scene) return;
    m_scene->OnAnimStarted.Remove({this, &OpenEggScreenController::OnSceneAnimStarted});
    m_scene->OnAnimFinished.Remove({this, &OpenEggScreenController::OnSceneAnimFinished});
    if (!subscribe) return;
    m_scene->OnAnimStarted.Add({this, &OpenEggScreenController::OnSceneAnimStarted});
    m_scene->OnAnimFinished.Add({this, &OpenEggScreenController::OnSceneAnimFinished});
}

void OpenEggScreenController::StartFlow(const Shared<Egg>& egg) {
    if (!egg || egg->state() != EggState::READY) return;
    // REWARD_IN is let through besides IDLE, so another egg can start while the last reward is
    // still coming in. INTRO and OPENING are refused.
    if (m_state != State::IDLE && m_state != State::REWARD_IN) return;
    const Ptr<UserProfile> user = UsersManager::currentUser();
    if (!user) return;

    // Found on first use and kept. The cast gives null when the 3D scene is of another type, and
    // the flow then ends before the egg or the profile has been touched.
    if (!m_scene) {
        const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
        if (ScreenData* const data = menu ? menu->GetScreenData(MenuScreen::OPEN_EGG) : nullptr; data && data->scene3d)
            m_scene = dynamic_cast<RewardSceneController*>(data->scene3d.get());
    }
    if (!m_scene) {
        Log::Error("{}: the screen OPEN_EGG has no RewardSceneController", object().Path());
        return;
    }
    m_scene->InitReferences(m_rewardDragController.get(), m_rewardInfo.get());
    // Subscribed before OpenReward, so that the start event which sets INTRO is not missed.
    SubscribeToScene(true);
    m_scene->Clear();

    const Shared<Metagame::RewardEgg> reward = egg->rewardData();
    // The reward owns the egg, and the stack owns the reward from here on.
    user->PushReward(reward);
    // The push and the removal both precede the save request, so it covers the egg in its new
    // place and not in the inventory. The animation starts last.
    EggManager::RemoveEggFromInventory(egg);
    PersistenceFacade::instance()->Save_Request(true);
    m_scene->OpenReward();
}

void OpenEggScreenController::ToggleMenuHUD(bool show) {
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    const Ptr<MenuHUD> hud = menu ? menu->hud() : nullptr;
    const Ptr<ShowHideAnimator> animator = hud ? hud->animator() : nullptr;
    if (!animator) return;
    if (show) {
        animator->Show();
    } else {
        animator->Hide(object().activeInHierarchy());
    }
}

// Called for the egg itself and again for what came out of it; the type of the current reward
// tells the two apart. m_scene needs no check, since the subscription exists only once it is set.
void OpenEggScreenController::OnSceneAnimStarted() {
    const RewardPtr& reward = m_scene->currentReward();
    if (dynamic_cast<Metagame::RewardEgg*>(reward.get())) {
        ToggleMenuHUD(false);
        if (m_finalPanel) m_finalPanel->Hide(object().activeInHierarchy());
        m_state = State::INTRO;
        // Until this fires the state stays INTRO; OnIntroFinished then sets OPENING.
        RoutineRunner::DelayedCall({this, &OpenEggScreenController::OnIntroFinished}, INTRO_SECONDS, true);
        return;
    }
    if (m_callToActionText) m_callToActionText->Localize("TID_EGG_SHOW_REWARD");
    SetActive(m_callToActionButton, true);
    // A pet owned already comes as golden fragments, which are told of once the reward has come in.
    m_goldenFragmentsInfo = PopupInfoGoldenFragments::Check(reward);
    // The first egg must go on through the call to action.
    const Ptr<UserProfile> user = UsersManager::currentUser();
    // The step is completed in OnCallToActionButton, so until that button is used, back and buy
    // stay hidden on each reveal. Without a user the egg does not count as the first.
    const bool firstEgg = user && !user->IsTutorialStepCompleted(TutorialStep::EGG_REWARD);
    SetActive(m_backButton, !firstEgg);
    SetActive(m_buyEggButton, !firstEgg);
    m_state = State::REWARD_IN;
}

void OpenEggScreenController::OnSceneAnimFinished() {
    // Back to IDLE, which is the state OnCallToActionButton insists on.
    m_state = State::IDLE;
    if (m_finalPanel) m_finalPanel->Show();
    ToggleMenuHUD(true);
    SubscribeToScene(false);
    // The flag is read and cleared in one go, so one reveal leads to at most one popup.
    if (std::exchange(m_goldenFragmentsInfo, false))
        PopupInfoGoldenFragments::Show(PopupLauncher::TrackingAction::INFO_POPUP_AUTO, 0.25f);
    // The guide's free egg is open: it points at the way to what came out.
    if (m_callToActionButton && m_callToActionButton->activeInHierarchy())
        // At the button's own size, which the screen lays out.
        CNTutorialManager::SharedInstance().ShowTutorial(CNTutorialStep::CNTUTORIAL_TIP_EGG_2,
                                                         m_callToActionButton.get(), 0.f, 0.f);
}

// Works only once the reveal is over and the scene's egg is COLLECTED; a tap at any other time
// changes nothing.
void OpenEggScreenController::OnCallToActionButton() {
    if (m_state != State::IDLE || !m_scene) return;
    const Shared<Egg> egg = m_scene->eggData();
    if (!egg || egg->state() != EggState::COLLECTED) return;
    const Ptr<UserProfile> user = UsersManager::currentUser();
    if (user) user->SetTutorialStepCompleted(TutorialStep::EGG_REWARD);
    PersistenceFacade::instance()->Save_Request(false);
    // Brought back before the checks below, so a player whose reward is not a pet, and who
    // therefore stays on this screen, still has a way on.
    SetActive(m_backButton, true);
    SetActive(m_buyEggButton, true);

    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    if (!menu) return;
    // What the egg held is the reward shown now.
    const RewardPtr& content = m_scene->currentReward();
    if (!content || content->type() != Metagame::RewardPet::TYPE_CODE) return;
    // The pet goes on a dragon of the player's own: the guide's free egg comes while the roster shows the helicopter
    // that it lent, which takes back to the player's first dragon.
    if (user && !DragonManager::IsDragonOwned(user->CurrentDragon)) {
        user->CurrentDragon = std::string(CNTutorialManager::BABY);
        PersistenceFacade::instance()->Save_Request(false);
    }
    // Selected after the correction above, so the menu gets a dragon that replaced an unowned one
    // and not the one it replaced.
    if (user) menu->SetSelectedDragon(user->CurrentDragon);
    // The pets screen is given the new pet's sku before the transition to it is asked for.
    if (ScreenData* const pets = menu->GetScreenData(MenuScreen::PETS); pets && pets->ui)
        if (const Ptr<PetsScreenController> screen = pets->ui->GetComponent<PetsScreenController>())
            screen->Initialize(content->sku());
    // The transition waits one frame after the selection and the setup. The callback asks for the
    // menu again and captures nothing, so it copes with a menu that has gone by then.
    RoutineRunner::DelayedCallByFrames(
        {this,
         [] {
             if (const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
                 menu && menu->transitionManager())
                 menu->transitionManager()->GoToScreen(MenuScreen::PETS, true, false, false);
         }},
        1);
}

// Acts only when this screen is left or entered; a transition between two other screens, or from
// this one to itself, falls through both branches.
void OpenEggScreenController::OnMenuScreenTransitionStart(MenuScreen from, MenuScreen to) {
    if (from == MenuScreen::OPEN_EGG && to != MenuScreen::OPEN_EGG) {
        ToggleMenuHUD(true);
        if (m_rewardDragController) m_rewardDragController->object().SetActive(false);
        // On the way to the photo screen the mode is left alone, so that screen still has
        // EGG_REWARD to work with.
        if (const Ptr<PhotoScreenController> photo = PhotoScreenController::OfMenu(); photo && to != MenuScreen::PHOTO)
            photo->setMode(PhotoScreenController::Mode::DRAGON);
    } else if (to == MenuScreen::OPEN_EGG && from != MenuScreen::OPEN_EGG) {
        if (const Ptr<PhotoScreenController> photo = PhotoScreenController::OfMenu())
            photo->setMode(PhotoScreenController::Mode::EGG_REWARD);
    }
}

// The drag control, switched off when leaving, comes back only after the transition has ended, and
// only if it has a target to turn.
void OpenEggScreenController::OnMenuScreenTransitionEnd(MenuScreen from, MenuScreen to) {
    if (to == MenuScreen::OPEN_EGG && m_rewardDragController)
        m_rewardDragController->object().SetActive(m_rewardDragController->target() != nullptr);
}

}  // namespace game
