/*
 * Hooks the popups of a run into the events of their PopupController, so that opening and closing
 * pause and resume the run and hold back or release its start. The pausing popups share the base's
 * handlers: one that overrides OnCreate or OnOpenPreAnimation calls the base first, or it would
 * lose its listeners or its pause. The controls lesson stands apart from that base: it polls the
 * level's progress each frame, and its OnPlayButton works only between the end of loading and the
 * first press.
 */
#include "game/hud/popups/PopupPauseBase.h"

#include "game/hud/popups/PopupInGame.h"

#include "engine/base/Strings.h"
#include "engine/input/Input.h"
#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Text.h"
#include "game/analytics/FunnelSteps.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/app/ApplicationManager.h"
#include "game/app/GameSettings.h"
#include "game/app/InstanceManager.h"
#include "game/app/SceneController.h"
#include "game/app/run/GameSceneController.h"
#include "game/content/LocalizationManager.h"
#include "game/core/text/StringUtils.h"
#include "game/dragon/DragonPlayer.h"
#include "game/menus/loading/LoadingScreen.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/menus/popups/PopupDragonInfo.h"
#include "game/meta/roster/DragonManager.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/input/KeyTap.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/widgets/SelectableButton.h"

namespace game {

DESCRIBE(PopupPauseBase)
DESCRIBE(PopupPause, m_3dTouch, m_tabs, OnEndGameButton, OnDragonInfoButton, OnSettingsButton)
DESCRIBE(PopupExitRunConfirmation, OnExitRun, OnDontShowAgainToggled)
DESCRIBE(PopupTutorialControls, m_loadingInfo, m_playButton, m_loadingTxt, OnPlayButton)

// Any pause popup.

void PopupPauseBase::OnCreate() {
    m_popup = GetComponent<PopupController>();
    if (m_popup) {
        m_popup->OnOpenPreAnimation.Add({this, &PopupPauseBase::OnOpenPreAnimation});
        m_popup->OnClosePostAnimation.Add({this, &PopupPauseBase::OnClosePostAnimation});
    }
    Broadcaster::AddListener(BroadcastEventType::GAME_ENDED, this);
}

// Each handler is removed with the same object and method pair that OnCreate added, so neither the
// controller nor the broadcaster keeps a pointer to a destroyed popup.
void PopupPauseBase::OnDestroy() {
    if (m_popup) {
        m_popup->OnOpenPreAnimation.Remove({this, &PopupPauseBase::OnOpenPreAnimation});
        m_popup->OnClosePostAnimation.Remove({this, &PopupPauseBase::OnClosePostAnimation});
    }
    Broadcaster::RemoveListener(BroadcastEventType::GAME_ENDED, this);
}

void PopupPauseBase::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    if (eventType == BroadcastEventType::GAME_ENDED) OnGameEnd();
}

void PopupPauseBase::OnOpenPreAnimation() {
    if (const Ptr<GameSceneController> run = InstanceManager::gameSceneController()) run->PauseGame(true, false);
}

// Gives back the one pause taken in OnOpenPreAnimation; the two calls have to stay paired, because
// pauses are counted.
void PopupPauseBase::OnClosePostAnimation() {
    if (const Ptr<GameSceneController> run = InstanceManager::gameSceneController()) run->PauseGame(false, false);
}

// Destroys the popup outright instead of closing it through m_popup; the listeners then go in
// OnDestroy.
void PopupPauseBase::OnGameEnd() {
    object().Destroy();
}

// The pause.

void PopupPause::OnCreate() {
    PopupPauseBase::OnCreate();
    // Only a screen that feels pressure has a use for its option.
    if (m_3dTouch) m_3dTouch->SetActive(false);
}

void PopupPause::OnOpenPreAnimation() {
    PopupPauseBase::OnOpenPreAnimation();
    GVTrackingManager::Instance()->NotifyIngamePause();
    // With no user the count of games is not checked, so only a tournament locks the missions.
    const Ptr<UserProfile> user = UsersManager::currentUser();
    const bool missionsLocked = (user && user->gamesPlayed() < GameSettings::ENABLE_MISSIONS_AT_RUN()) ||
                                SceneController::mode() == SceneMode::TOURNAMENT;
    // The tabs stay as the template has them when missions are open, or when the popup is shown in
    // the scene SC_Popups.
    if (!missionsLocked || Scenes::active().name() == "SC_Popups") return;
    const Ptr<TabSystem> system = tabs();
    if (!system) return;
    const int options = static_cast<int>(Tabs::OPTIONS);
    // The options become both the starting tab and the current one before the missions' button is
    // hidden, so the popup does not open on a tab that has no button.
    system->SetInitialScreen(options);
    system->GoToScreenInstant(options);
    if (const Ptr<SelectableButton> missions = system->GetTabButton(static_cast<int>(Tabs::MISSIONS)))
        missions->object().SetActive(false);
}

// Looks the component up on first use and keeps it; while none is found, the next call looks
// again.
Ptr<TabSystem> PopupPause::tabs() {
    if (!m_tabs) m_tabs = GetComponent<TabSystem>();
    return m_tabs;
}

// Closes on release, not on press: GameHUD opens the pause while this same control is held, so a
// close with the control still down could open it again. A release during the opening is ignored,
// because the popup is not ready yet.
void PopupPause::OnFrame() {
    if (!m_popup || !m_popup->isReady()) return;
    const Pad* pad = Input::activePad();
    if (pad && pad->WasReleased(PadControl::Command)) m_popup->Close(false);
}

void PopupPause::OnEndGameButton() {
    const Ptr<PopupController> confirmation = PopupManager::OpenPopupInstant(PopupExitRunConfirmation::PATH);
    if (!confirmation) return;
    // Only z is replaced; x and y stay as the popup was placed.
    Vec3 position = confirmation->transform().localPosition();
    position.z = -1000.f;
    confirmation->transform().setLocalPosition(position);
}

void PopupPause::OnSettingsButton() {
    PopupManager::OpenPopupInstant(PopupInGameSettings::PATH);
}

void PopupPause::OnDragonInfoButton() {
    const Ptr<DragonPlayer> player = InstanceManager::player();
    // The dragon being played comes first; without a player the roster's current dragon is shown.
    PopupDragonInfo::OpenPopupForDragon(player ? player->data() : DragonManager::CurrentDragon(), "pause");
}

bool PopupPause::CanReturn() const {
    return m_popup && PopupManager::IsLastOpenPopup(m_popup) && m_popup->isReady();
}

// Giving up the run.

void PopupExitRunConfirmation::OnExitRun() {
    // The run is told to end before the popup closes, since the end of the closing gives back this
    // popup's pause.
    if (const Ptr<GameSceneController> run = InstanceManager::gameSceneController()) run->EndGame(true);
    if (m_popup) m_popup->Close(true);
}

void PopupExitRunConfirmation::OnDontShowAgainToggled(bool newValue) {
    // Stored inverted: ticking "don't show again" passes true and saves false.
    GameSettings::Set(GameSettings::SHOW_EXIT_RUN_CONFIRMATION_POPUP, !newValue);
}

// The controls, on the first run.

void PopupTutorialControls::OnCreate() {
    m_sceneController = InstanceManager::gameSceneController();
    // The "{0}" stays in the cached text, and OnFrame fills in the number, so the text is looked
    // up once and not each frame.
    m_localizedLoadingString = LocalizationManager::SharedInstance()->Localize("TID_GEN_LOADING") + " {0}%";
    m_loading = true;
    m_buttonReady = false;
    if (const Ptr<PopupController> popup = GetComponent<PopupController>()) {
        popup->OnOpenPreAnimation.Add({this, &PopupTutorialControls::OnOpenPreAnimation});
        popup->OnOpenPostAnimation.Add({this, &PopupTutorialControls::OnOpenPostAnimation});
        popup->OnClosePreAnimation.Add({this, &PopupTutorialControls::OnClosePreAnimation});
    }
    // The loading picture behind the lesson, under its window.
    if (const Ptr<SceneObject> source = Resources::LoadTemplate(LOADING_BG_PATH)) {
        const Ptr<SceneObject> window = object().Find("window");
        const Ptr<SceneObject> background = source->Instantiate(&object());
        background->transform().setLocalScale(Vec3::one);
        background->transform().setLocalPosition(Vec3::zero);
        // The picture takes the window's own place among the children, which moves the window one
        // further on: from 2 to 3, say, with the picture at 2. Without a window it goes to 2.
        background->setSiblingIndex(window ? window->siblingIndex() : 2);
    }
}

void PopupTutorialControls::OnOpenPreAnimation() {
    // Keeps a level that finishes loading from starting under the lesson; OnClosePreAnimation
    // lifts this.
    if (m_sceneController) m_sceneController->setStartWhenLoaded(false);
    if (m_loadingInfo) m_loadingInfo->Show(false);
    if (m_playButton) m_playButton->Hide(false);
}

void PopupTutorialControls::OnOpenPostAnimation() {
    // The loading screen goes only now, when the popup has finished opening and can take its
    // place.
    LoadingScreen::Toggle(false, false, false);
}

void PopupTutorialControls::OnFrame() {
    // Without a scene controller there is nothing to wait for, so progress counts as complete and
    // the button still appears.
    m_loadProgress = m_sceneController ? m_sceneController->levelActivationProgress() : 1.f;
    const bool loaded = m_loadProgress >= 1.f;
    if (m_loadingInfo) m_loadingInfo->Set(!loaded, true);
    if (m_playButton && loaded && !m_playButton->visible()) m_playButton->Show(true);
    if (m_loadingTxt) {
        // The cast cuts off the fraction: a progress of 0.437 reads 43.
        m_loadingTxt->setText(Strings::Replace(m_localizedLoadingString, "{0}",
                                               StringUtils::FormatNumber(static_cast<int>(m_loadProgress * 100.f))));
    }
    // m_loading makes this happen once. Without it the funnel step would be reported each frame,
    // and the button would become ready again after OnPlayButton had used it up.
    if (loaded && m_loading) {
        GVTrackingManager::Instance()->Notify_Funnel_FirstUX(FirstUXFunnelStep::loading_done);
        m_loading = false;
        m_buttonReady = true;
    }
    // The lesson teaches the keys, and takes them too.
    if (m_buttonReady && KeyTap::GoOnPressed()) OnPlayButton();
    // In test mode the lesson closes by itself, without passing through OnPlayButton and so
    // without its funnel step.
    if (loaded && ApplicationManager::appMode() == ApplicationManager::Mode::TEST) {
        if (const Ptr<PopupController> popup = GetComponent<PopupController>()) popup->Close(true);
    }
}

void PopupTutorialControls::OnPlayButton() {
    if (!m_buttonReady) return;
    // Cleared before anything else, so that a second tap or key press during the closing neither
    // reports the step nor closes again.
    m_buttonReady = false;
    GVTrackingManager::Instance()->Notify_Funnel_FirstUX(FirstUXFunnelStep::clicked_play);
    if (const Ptr<PopupController> popup = GetComponent<PopupController>()) popup->Close(true);
}

void PopupTutorialControls::OnClosePreAnimation() {
    if (m_sceneController) m_sceneController->setStartWhenLoaded(true);
}

}  // namespace game
