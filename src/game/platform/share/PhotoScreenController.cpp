/*
 * Runs the photo screen in its modes, where m_mode selects the ModeSetup whose container, drag
 * control and zoom control are in use. The show and hide steps switch those controls and bind them
 * to the dragon or egg in view, while a listener for menu transitions keeps the photo camera's
 * framing up to date. Pictures go through a ShareScreenDragon, which draws the scene again for a
 * normal photo and captures the device's screen for an AR one. The AR flow reports back through
 * events subscribed in OnCreate, and these decide which parts of the interface stay visible.
 */
#include "game/platform/share/PhotoScreenController.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/app/InstanceManager.h"
#include "game/app/SceneController.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/assets/flow/AssetsDownloadFlow.h"
#include "game/china/platform/KPXTool.h"
#include "game/core/events/MenuEvents.h"
#include "game/core/time/RoutineRunner.h"
#include "game/devtools/ControlPanel.h"
#include "game/fx/rendering/GodRays.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/navigation/CameraSnapPoint.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/menus/rewards/RewardSceneController.h"
#include "game/menus/selection/DragonSelectionScene.h"
#include "game/menus/selection/MenuDragonPreview.h"
#include "game/menus/selection/MenuDragonScroller.h"
#include "game/meta/roster/IDragonData.h"
#include "game/platform/ar/AnimojiScreenController.h"
#include "game/platform/share/ShareScreenDragon.h"
#include "game/platform/share/ShareScreensManager.h"
#include "game/ui/widgets/Buttons.h"
#include "game/ui/widgets/DragControl.h"
#include "game/ui/widgets/DragControlZoom.h"

namespace game {
namespace {

// The canvas camera comes back once the picture of the screen has been taken.
constexpr int UI_CAMERA_FRAMES = 5;

// Null when no menu is running; the callers test for it.
Ptr<MenuTransitionManager> Transitions() {
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    return menu ? menu->transitionManager() : nullptr;
}

Ptr<RewardSceneController> OpenEggScene() {
    const Ptr<MenuTransitionManager> transitions = Transitions();
    const ScreenData* screen = transitions ? transitions->GetScreenData(MenuScreen::OPEN_EGG) : nullptr;
    // The cast gives null when the screen's scene is of another type, so callers need only one
    // test.
    return screen && screen->scene3d ? dynamic_cast<RewardSceneController*>(screen->scene3d.get()) : nullptr;
}

void ShowGodrays(bool shown) {
    const Ptr<RewardSceneController> scene = OpenEggScene();
    const RewardSceneSetup* setup = scene ? scene->currentRewardSetup() : nullptr;
    // The rays are optional in a reward's setup, and without them the call does nothing.
    if (setup && setup->godrays) setup->godrays->object().SetActive(shown);
}

}  // namespace

DESCRIBE(PhotoScreenController::ModeSetup, uiContainer, dragControl, zoomControl)
DESCRIBE(PhotoScreenController, m_modes, m_bottomBar, m_arButton, m_animojiButton, m_arFlow, m_assetsDownloadFlow,
         m_mode, OnTakePictureButton, OnBackButton, OnARButton, OnAnimojiButton, OnShowPreAnimation,
         OnShowPostAnimation, OnHidePreAnimation)

Ptr<PhotoScreenController> PhotoScreenController::OfMenu() {
    const Ptr<MenuTransitionManager> transitions = Transitions();
    const ScreenData* screen = transitions ? transitions->GetScreenData(MenuScreen::PHOTO) : nullptr;
    return screen && screen->ui ? screen->ui->GetComponent<PhotoScreenController>() : nullptr;
}

std::string_view PhotoScreenController::LocationFor(MenuScreen previousScreen) {
    // Coming from DRAGON_UNLOCK gives "dragon_acquired"; every other screen gives "dragon". The
    // result picks the share screen and is also passed to its Init.
    return previousScreen == MenuScreen::DRAGON_UNLOCK ? "dragon_acquired" : "dragon";
}

void PhotoScreenController::OnCreate() {
    m_rootUICanvas = Canvas::Of(object()).get();
    // Moves from the canvas found for this object to the root one, whose camera is switched off
    // during an AR picture.
    if (m_rootUICanvas) m_rootUICanvas = m_rootUICanvas->rootCanvas().get();
    m_isARAvailable = false;  // nothing offers AR in this edition
    if (m_arFlow) {
        // Kept inactive until StartFlow, which also makes IsARFlowRunning answer false until then.
        m_arFlow->object().SetActive(false);
        m_arFlow->onStateChanged.Add({this, &PhotoScreenController::OnARStateChanged});
        m_arFlow->onExit.Add({this, &PhotoScreenController::OnARExit});
        m_arFlow->onTakePicture.Add({this, &PhotoScreenController::OnARTakePicture});
    }
    // Gives every mode a slot whatever was filled in before. An added slot has empty references,
    // which the null tests in the other methods pass over.
    m_modes.resize(static_cast<size_t>(Mode::COUNT));
    SetMode(m_mode);
    // Registered for the object's whole life, not just while the screen shows, because the framing
    // is picked up from screens visited before this one. OnDestroy removes it.
    Messenger::AddListener<MessengerEvents::MENU_SCREEN_TRANSITION_START>(
        {this, &PhotoScreenController::OnMenuScreenTransitionStart});
    if (const Ptr<RectTransform> rect = GetComponent<RectTransform>()) KPXTool::matchNotchSafeZone(rect.get());
}

void PhotoScreenController::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::MENU_SCREEN_TRANSITION_START>(
        {this, &PhotoScreenController::OnMenuScreenTransitionStart});
}

// The pointer goes into m_modes, so it must not be kept across a resize. A mode outside the list
// gives null.
PhotoScreenController::ModeSetup* PhotoScreenController::Current() {
    const auto index = static_cast<size_t>(m_mode);
    return index < m_modes.size() ? &m_modes[index] : nullptr;
}

void PhotoScreenController::SetMode(Mode mode) {
    // Goes through all the modes, so the parts of the previous one are switched off in the same
    // pass that switches on the new ones.
    for (size_t i = 0; i < m_modes.size(); ++i) {
        const bool shown = i == static_cast<size_t>(mode);
        const ModeSetup& setup = m_modes[i];
        if (setup.uiContainer) setup.uiContainer->SetActive(shown);
        if (setup.dragControl) setup.dragControl->object().SetActive(shown);
        if (setup.zoomControl) setup.zoomControl->object().SetActive(shown);
    }
    if (m_bottomBar) m_bottomBar->SetActive(true);
    m_mode = mode;
}

// Touches only the drag and zoom controls of the current mode; its container stays as it is.
void PhotoScreenController::ShowControls(bool shown) {
    if (ModeSetup* setup = Current()) {
        if (setup->dragControl) setup->dragControl->object().SetActive(shown);
        if (setup->zoomControl) setup->zoomControl->object().SetActive(shown);
    }
}

void PhotoScreenController::OnShowPreAnimation() {
    // A screen shown at once has run its after-showing step already, and keeps the controls that it showed.
    if (!m_showFinished) ShowControls(false);
    if (m_arButton) m_arButton->SetActive(m_mode == Mode::DRAGON && m_isARAvailable);
    if (m_arFlow) m_arFlow->object().SetActive(false);
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    // Support is asked about only in DRAGON mode and with a menu present, since it depends on the
    // selected dragon.
    m_isAnimojiAvailable =
        m_mode == Mode::DRAGON && menu && AnimojiScreenController::IsSupported(menu->selectedDragon());
    if (m_animojiButton) m_animojiButton->SetActive(m_isAnimojiAvailable);
    if (m_assetsDownloadFlow)
        m_assetsDownloadFlow->InitWithHandle(GVAddressablesManager::Instance()->GetHandleForAllDownloadables());
}

void PhotoScreenController::OnShowPostAnimation() {
    ModeSetup* setup = Current();
    if (!setup) return;
    if (setup->dragControl) {
        setup->dragControl->object().SetActive(true);
        // Stays null when there is no egg view or dragon preview, and is still passed on below, so
        // the control does not go on turning an object from an earlier visit.
        Transform* target = nullptr;
        if (m_mode == Mode::EGG_REWARD) {
            const Ptr<RewardSceneController> scene = OpenEggScene();
            const RewardSceneSetup* reward = scene ? scene->currentRewardSetup() : nullptr;
            if (reward && reward->view) target = &reward->view->transform();
            // The rays are off only while the photo screen shows the egg; OnHidePreAnimation turns
            // them on again.
            ShowGodrays(false);
        } else if (const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController()) {
            const Ptr<MenuDragonScroller> scroller = menu->dragonScroller();
            const Ptr<MenuDragonPreview> preview =
                scroller ? scroller->GetDragonPreview(menu->selectedDragon()) : nullptr;
            if (preview) target = &preview->transform();
        }
        setup->dragControl->setTarget(target);
    }
    if (setup->zoomControl) {
        setup->zoomControl->object().SetActive(true);
        // Bound afresh, the zoom starts from what the camera frames now.
        const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
        setup->zoomControl->setCamera(nullptr);
        setup->zoomControl->setCamera(menu ? menu->mainCamera().get() : nullptr);
    }
    m_showFinished = true;
}

void PhotoScreenController::OnHidePreAnimation() {
    // Cleared so that the next showing hides the controls again until its animation has ended.
    m_showFinished = false;
    ShowControls(false);
    if (m_mode == Mode::EGG_REWARD) ShowGodrays(true);
}

void PhotoScreenController::OnMenuScreenTransitionStart(MenuScreen, MenuScreen to) {
    const Ptr<MenuTransitionManager> transitions = Transitions();
    if (to == MenuScreen::NONE || !transitions) return;
    const ScreenData* target = transitions->GetScreenData(to);
    ScreenData* photo = transitions->GetScreenData(MenuScreen::PHOTO);
    // A target without a 3D scene changes nothing. Going from the roster to such a screen and then
    // to the photo still frames the roster's snap point.
    if (!target || !target->scene3d || !photo) return;
    // The photo frames whatever the last reward or roster scene showed.
    CameraSnapPoint* snap = nullptr;
    if (const auto* rewards = dynamic_cast<RewardSceneController*>(target->scene3d.get()))
        snap = rewards->photoCameraSnapPoint().get();
    else if (const auto* roster = dynamic_cast<DragonSelectionScene*>(target->scene3d.get()))
        snap = roster->photoCameraSnapPoint().get();
    // Other kinds of scene, and scenes without a snap point, leave the earlier framing in place.
    if (snap) photo->cameraSetup = snap;
}

void PhotoScreenController::OnTakePictureButton() {
    if (!ButtonExtended::checkMultitouchAvailability()) return;
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    const Ptr<MenuTransitionManager> transitions = Transitions();
    if (!menu || !transitions) return;
    const std::string_view location = LocationFor(transitions->prevScreen());
    // A share screen of another type, or none, ends the press without a picture.
    const Ptr<ShareScreenDragon> screen =
        dynamic_cast<ShareScreenDragon*>(ShareScreensManager::GetShareScreen(location).get());
    if (!screen) return;
    // This mode draws the scene again, so it needs the camera the player is looking through; the
    // AR picture passes none.
    screen->Init(location, SceneController::GetMainCameraForCurrentScene().get(), menu->selectedDragonData(), false,
                 nullptr);
    screen->TakePicture(IShareScreen::CaptureMode::RENDER_TEXTURE);
}

bool PhotoScreenController::IsARFlowRunning() const {
    // The flow's own OFF state deactivates its object, so the answer turns false once the flow has
    // finished.
    return m_arFlow && m_arFlow->object().activeInHierarchy() && m_arFlow->enabled();
}

void PhotoScreenController::OnBackButton() {
    // While AR runs, this button does nothing, and the player leaves through the flow's exit event
    // instead.
    if (!ButtonExtended::checkMultitouchAvailability() || IsARFlowRunning()) return;
    if (const Ptr<MenuTransitionManager> transitions = Transitions()) transitions->Back(true);
}

void PhotoScreenController::OnARButton() {
    if (!ButtonExtended::checkMultitouchAvailability()) return;
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    // Without a menu an empty id is asked for. A handle that is null counts as not available below
    // and leads to the download popup.
    const Shared<Downloadables::Handle> dragon =
        GVAddressablesManager::Instance()->GetHandleForClassicDragon(menu ? menu->selectedDragon() : std::string());
    // AR needs only the selected dragon's assets, but the popup offers all downloadables.
    if (dragon && dragon->IsAvailable()) {
        if (IsARFlowRunning() || !m_arFlow) return;
        if (m_bottomBar) m_bottomBar->SetActive(false);
        ShowControls(false);
        m_arFlow->StartFlow();
    } else if (m_assetsDownloadFlow) {
        m_assetsDownloadFlow->InitWithHandle(GVAddressablesManager::Instance()->GetHandleForAllDownloadables());
        m_assetsDownloadFlow->OpenPopupByState(AssetsDownloadPopupType::ANY, AssetsDownloadContext::PLAYER_CLICKS_AR);
    }
}

void PhotoScreenController::OnARStateChanged(PhotoScreenARFlow::State, PhotoScreenARFlow::State newState) {
    using State = PhotoScreenARFlow::State;
    ModeSetup* setup = Current();
    // INIT and DETECTED_SURFACE keep the container but hide the bar and the controls.
    // DETECTING_SURFACE hides all three, and OFF brings all three back.
    if (setup && setup->uiContainer) setup->uiContainer->SetActive(newState != State::DETECTING_SURFACE);
    const bool idle = newState == State::OFF || newState == State::FINISH;
    if (m_bottomBar) m_bottomBar->SetActive(idle);
    ShowControls(idle);
}

void PhotoScreenController::OnARExit() {
    // Finishing reports OFF through OnARStateChanged, which restores the bar and the controls, so
    // nothing has to be restored here.
    if (m_arFlow && m_arFlow->state() != PhotoScreenARFlow::State::FINISH)
        m_arFlow->ChangeState(PhotoScreenARFlow::State::FINISH);
}

void PhotoScreenController::SetCanvasCameraEnabled(const Ref<Canvas>& canvas, bool enabled) {
    // A null canvas, or one without a camera, is passed over, so the delayed call can run even if
    // the canvas is gone by then.
    if (const Ptr<Camera> camera = canvas ? canvas->worldCamera() : nullptr) camera->setEnabled(enabled);
}

void PhotoScreenController::OnARTakePicture() {
    ControlPanel::LogToCPConsole("AR TAKE PICTURE", ELogChannel::General, "#ffff00");
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    const Ptr<ShareScreenDragon> screen =
        dynamic_cast<ShareScreenDragon*>(ShareScreensManager::GetShareScreen("dragon").get());
    // Tested before the canvas camera is switched off; a return after that point would leave the
    // interface invisible.
    if (!screen || !menu) return;
    screen->Init("dragon", nullptr, menu->selectedDragonData(), false, nullptr);
    // The menu's interface stays out of the picture of the device's screen.
    SetCanvasCameraEnabled(m_rootUICanvas, false);
    screen->TakePicture(IShareScreen::CaptureMode::SCREEN_CAPTURE);
    // The canvas is captured by value, so the same one that was switched off is switched on again,
    // whatever m_rootUICanvas holds by then.
    RoutineRunner::DelayedCallByFrames({this, [canvas = m_rootUICanvas] { SetCanvasCameraEnabled(canvas, true); }},
                                       UI_CAMERA_FRAMES);
}

void PhotoScreenController::OnAnimojiButton() {
    if (!ButtonExtended::checkMultitouchAvailability()) return;
    const Shared<Downloadables::Handle> all = GVAddressablesManager::Instance()->GetHandleForAllDownloadables();
    // Unlike AR, which asks for one dragon's assets, this needs every downloadable to be present
    // before it opens the screen.
    if (all && all->IsAvailable()) {
        if (const Ptr<MenuTransitionManager> transitions = Transitions())
            transitions->GoToScreen(MenuScreen::ANIMOJI, true, false, true);
    } else if (m_assetsDownloadFlow) {
        m_assetsDownloadFlow->InitWithHandle(all);
        m_assetsDownloadFlow->OpenPopupByState(AssetsDownloadPopupType::ANY,
                                               AssetsDownloadContext::PLAYER_CLICKS_ANIMOJIS);
    }
}

}  // namespace game
