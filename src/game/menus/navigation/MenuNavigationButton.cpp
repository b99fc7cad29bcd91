/*
 * Turns button presses and the back key into menu moves, game starts or exit dialogs. Screen
 * changes go through the menu's transition manager, which the components fetch once at start or
 * creation; without a menu scene it is null and those moves do nothing. Press handlers ask
 * ButtonExtended for permission first, then call the unguarded GoToTarget or StartGame, so code
 * calling those two directly must do its own check. The play button adds a login step and a
 * tutorial detour before the same two outcomes.
 */
#include "game/menus/navigation/MenuNavigationButton.h"

#include "engine/reflect/Describe.h"
#include "game/analytics/FunnelSteps.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/app/InstanceManager.h"
#include "game/app/SceneController.h"
#include "game/china/features/tutorial/CNTutorialManager.h"
#include "game/china/platform/channel/OriginQuick.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/live/GVLiveDataManager.h"
#include "game/menus/GameVars.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/meta/roster/PetCollection.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/popups/SimplePopups.h"
#include "game/ui/widgets/Buttons.h"

namespace game {

DESCRIBE(MenuNavigationButton, m_targetScreen, m_excludedScreens, OnNavigationButton, OnBackButton, OnStartGameButton)
DESCRIBE(MenuPlayButton, OnPlayButton, OnBtnRealNameClick)
DESCRIBE(NavigationBackButtonHandler, m_targetScreen)
DESCRIBE(ExitGameBackButtonHandler)
DESCRIBE(ScreenBackButtonHandler, OnBackButton)

namespace {

// Null when no menu scene controller exists, so callers must test the result before use.
Ptr<MenuTransitionManager> MenuNavigator() {
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    return menu ? menu->transitionManager() : nullptr;
}

}  // namespace

// MenuNavigationButton

void MenuNavigationButton::OnStart() {
    m_transitionManager = MenuNavigator().get();
}

// Has no press check of its own, because OnNavigationButton, OnBackButton and OnPlayButtonWW have
// already made it.
void MenuNavigationButton::GoToTarget() {
    if (m_transitionManager) m_transitionManager->GoToScreen(m_targetScreen, true, false, true);
}

void MenuNavigationButton::StartGame() {
    if (const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController()) menu->GoToGame();
}

void MenuNavigationButton::OnNavigationButton() {
    if (ButtonExtended::checkMultitouchAvailability()) GoToTarget();
}

void MenuNavigationButton::OnBackButton() {
    if (!ButtonExtended::checkMultitouchAvailability() || !m_transitionManager) return;
    const auto& history = m_transitionManager->screenHistory();
    // The emptiness test must come first, since back() on an empty container is undefined. Going
    // back is allowed only if the latest history entry is not excluded: with PETS excluded and
    // last in the history, the button goes to `m_targetScreen` instead, as it does with no
    // history.
    if (!history.empty() && std::ranges::find(m_excludedScreens, history.back()) == m_excludedScreens.end()) {
        m_transitionManager->Back(true);
    } else {
        GoToTarget();
    }
}

void MenuNavigationButton::OnStartGameButton() {
    if (ButtonExtended::checkMultitouchAvailability()) StartGame();
}

// MenuPlayButton

void MenuPlayButton::OnPlayButton() {
    if (OriginQuick::userInfo.uid.empty()) {
        OriginQuick::Login();
        return;
    }
    OnPlayButtonWW();
}

void MenuPlayButton::OnPlayButtonWW() {
    if (!ButtonExtended::checkMultitouchAvailability()) return;
    // The mode is set before the branches below, so it is in place whether the press starts a run
    // or only changes screen.
    SceneController::SetMode(SceneMode::DEFAULT);
    GVLiveDataManager::instance()->SwitchToGameMode(GVLiveDataManager::GameMode::QUEST);
    const Ptr<UserProfile> user = UsersManager::currentUser();
    const Ptr<PlatformChannelSDKManager> channel = PlatformChannelSDKManager::ShareInstance();
    // A player who has not finished the first run, or has no profile, skips the menu screens and
    // goes straight into the game.
    if (user && user->IsTutorialStepCompleted(TutorialStep::FIRST_RUN)) {
        if (channel) channel->SendEventName("14");
        // A game cut off on the way from the guide's free egg to its pet goes back to the pets.
        const CNTutorialManager& tutorial = CNTutorialManager::SharedInstance();
        // All conditions must hold: exactly one pet unlocked, the second egg tip finished and the
        // first egg talk not. With two pets, or once the talk is finished, play leads to the usual
        // target.
        if (user->petCollection() && user->petCollection()->unlockedPetsCount() == 1 &&
            tutorial.IsStepFinish(CNTutorialStep::CNTUTORIAL_TIP_EGG_2) &&
            !tutorial.IsStepFinish(CNTutorialStep::CNTUTORIAL_TALK_EGG_1) && m_transitionManager) {
            m_transitionManager->GoToScreen(MenuScreen::PETS, true, false, true);
        } else {
            GoToTarget();
        }
    } else {
        StartGame();
        if (channel) channel->SendEventName("14");
    }
    // Reached from both branches, so the flag and the funnel step are recorded for each accepted
    // press, but not for one that was refused or sent to the login.
    GameVars::setPlayScreenShown(true);
    GVTrackingManager::Instance()->Notify_Kestio_Funnel_Load(LoadFunnelStep::click_play);
}

// The popup closes first, even when there is no channel to go on with. An empty open id means
// nobody is logged in on the channel, so login comes before the real-name page.
void MenuPlayButton::OnBtnRealNameClick() {
    PopupManager::ClosePopup("UI/Popups/Message/PF_PopupMessage");
    const Ptr<PlatformChannelSDKManager> channel = PlatformChannelSDKManager::ShareInstance();
    if (!channel) return;
    if (OriginQuick::getChannelOpenid().empty()) {
        channel->callSDKLogin();
    } else {
        channel->callSDKRealNameInfo();
    }
}

// Back key handlers

void NavigationBackButtonHandler::OnCreate() {
    m_transitionManager = MenuNavigator().get();
}

void NavigationBackButtonHandler::Trigger() {
    if (m_transitionManager) m_transitionManager->GoToScreen(m_targetScreen, true, false, true);
}

void ExitGameBackButtonHandler::Trigger() {
    const Ptr<PlatformChannelSDKManager> channel = PlatformChannelSDKManager::ShareInstance();
    // A true result means the channel's own exit dialog has taken over, so the game's popup is not
    // opened on top of it. With no channel, or a false result, the confirmation popup is used.
    if (channel && channel->callChannelExitDialog()) return;
    PopupManager::OpenPopupInstant(PopupExitGameConfirmation::PATH);
}

// Ties the handler to its screen: registered when the screen shows and unregistered when it hides,
// so a hidden screen does not answer the back key. On an object without a NavigationScreen nothing
// is hooked up.
void ScreenBackButtonHandler::OnCreate() {
    m_screen = GetComponent<NavigationScreen>().get();
    if (!m_screen) return;
    m_screen->OnShow.Add({this, &ScreenBackButtonHandler::Register});
    m_screen->OnHide.Add({this, &ScreenBackButtonHandler::Unregister});
}

// Removes the same two callbacks that OnCreate added, so that a screen outliving this component
// does not call into it.
void ScreenBackButtonHandler::OnDestroy() {
    if (m_screen) {
        m_screen->OnShow.Remove({this, &ScreenBackButtonHandler::Register});
        m_screen->OnHide.Remove({this, &ScreenBackButtonHandler::Unregister});
    }
}

}  // namespace game
