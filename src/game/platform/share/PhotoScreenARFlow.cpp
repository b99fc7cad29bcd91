/*
 * Runs an AR photo session as a state machine: INIT, then the search for a surface, then the
 * confirmed surface, then FINISH, which falls through to OFF. ChangeState does the entry work of
 * each state and then tells the subscribers of onStateChanged. INIT does not move on by itself:
 * the AR manager's listener calls OnCameraPermission, which collects the cameras, the arena and
 * the dragon and starts the search. The menu's cameras and the content's cameras are switched as
 * two separate groups, and EnterFinish hands the display back to the menu's group.
 */
#include "game/platform/share/PhotoScreenARFlow.h"

#include "engine/base/Time.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"
#include "game/app/InstanceManager.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/selection/MenuDragonLoader.h"
#include "game/menus/selection/MenuDragonPreview.h"
#include "game/platform/ar/ARKitManager.h"
#include "game/platform/native/PermissionsManager.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/popups/IPopupMessage.h"
#include "game/ui/popups/PopupManager.h"

namespace game {

DESCRIBE(PhotoScreenARFlow, m_zoomIndicator, m_confirmSurfaceButtonAnim, m_tooltip1, m_tooltip2, m_tooltip3,
         OnExitButton, OnTakePictureButton, OnConfirmSurfaceButton, OnChangeSurfaceButton,
         OnCameraPermissionGoToSettings)

Ptr<SceneObject> PhotoScreenARFlow::FindArena() {
    // The path is cut at its first slash: "MenuScene3D" is looked up among the scenes, then
    // "ARBasePrefab/Arena" below it. A missing root gives null.
    const std::string_view path = ARENA_PATH;
    const size_t slash = path.find('/');
    const Ptr<SceneObject> root = Scenes::FindObject(path.substr(0, slash));
    return root ? root->Find(path.substr(slash + 1)) : nullptr;
}

// Without a menu or its main camera the list stays empty, and the loops over it do nothing.
void PhotoScreenARFlow::OnCreate() {
    if (const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController())
        if (const Ptr<Camera> camera = menu->mainCamera()) m_mainSceneCameras.emplace_back(camera);
}

// The comparison leaves a listener alone that someone else has set since.
void PhotoScreenARFlow::OnDestroy() {
    // The AR game manager outlives the menu; it must not call a flow that is gone.
    if (m_arGameListener)
        if (const Ptr<ARGameManager> ar = ARGameManager::SharedInstance();
            ar && ar->listener() == m_arGameListener.get())
            ar->SetListener(nullptr);
}

void PhotoScreenARFlow::StartFlow() {
    // OFF deactivates this object, so it has to be woken before INIT shows its screen.
    object().SetActive(true);
    ChangeState(State::INIT);
}

void PhotoScreenARFlow::EndFlow() {
    // FINISH lasts only while EnterFinish runs, so the test stops a second finish from starting
    // inside the first.
    if (m_state != State::FINISH) ChangeState(State::FINISH);
}

void PhotoScreenARFlow::OnCameraPermissionGoToSettings() {
    if (const Ptr<PermissionsManager> permissions = PermissionsManager::SharedInstance())
        permissions->OpenPermissionSettings();
}

void PhotoScreenARFlow::SetTooltip(const Ref<ShowHideAnimator>& tooltip, bool shown, bool animate) {
    if (tooltip) tooltip->ForceSet(shown, animate);
}

void PhotoScreenARFlow::SetContentCamerasEnabled(bool enabled) {
    for (const Ref<Camera>& camera : m_contentCameras)
        if (camera) camera->setEnabled(enabled);
}

void PhotoScreenARFlow::SetMainCamerasEnabled(bool enabled) {
    for (const Ref<Camera>& camera : m_mainSceneCameras)
        if (camera) camera->setEnabled(enabled);
}

void PhotoScreenARFlow::ChangeState(State newState) {
    const State previous = m_state;
    // Stored before the entry work, so whatever that work calls already sees the new state.
    m_state = newState;
    const Ptr<ARKitManager> session = ARKitManager::SharedInstance();
    switch (newState) {
        case State::OFF:
            GoToScreen(SCREEN_NONE);
            object().SetActive(false);
            break;
        case State::INIT: {
            ShowScreen(Screen::INIT);
            const Ptr<ARGameManager> ar = ARGameManager::SharedInstance();
            // The listener is made and registered at the first start, and later starts keep using
            // it.
            if (!m_arGameListener) {
                m_arGameListener = std::make_unique<ARGameListener>(*this);
                ar->SetListener(m_arGameListener.get());
            }
            if (session->GetARState() != ARKitManager::eARState::E_AR_PLAYING) {
                ar->Initialise();
                ar->onPressedButtonAR();
            }
            break;
        }
        case State::DETECTING_SURFACE:
            // Also entered from a confirmed surface when the player picks another, so it has to
            // undo what DETECTED_SURFACE switched on: the content cameras and the AR objects.
            session->ResetScene();
            ShowScreen(Screen::DETECTING_SURFACE);
            SetMainCamerasEnabled(false);
            SetContentCamerasEnabled(false);
            session->SetAffectedARObjectsEnabled(false);
            session->ResetAffectedARObjectsTransform();
            session->StartSurfaceDetection();
            // Both go away without animation; OnFrame then shows the one that fits what the
            // session has found.
            SetTooltip(m_tooltip1, false, false);
            SetTooltip(m_tooltip2, false, false);
            break;
        case State::DETECTED_SURFACE:
            ShowScreen(Screen::DETECTED_SURFACE);
            session->SelectCurrentPositionAsARPivot();
            SetContentCamerasEnabled(true);
            session->ChangeZoom(DETECTED_ZOOM);
            if (m_tooltip3) m_tooltip3->RestartShow();
            session->SetAffectedARObjectsEnabled(true);
            break;
        case State::FINISH: EnterFinish(); break;
        case State::COUNT: break;
    }
    // When the flow ends from DETECTED_SURFACE, EnterFinish has already moved the state on to OFF
    // by the time this runs. Subscribers therefore get FINISH to OFF from the inner call first,
    // then DETECTED_SURFACE to OFF from this one.
    onStateChanged.Invoke(previous, m_state);
}

// Takes down the session first, then gives the cameras back, releases the dragon and ends in OFF.
// The managers are tested for null, so the menu gets its cameras back even when they are gone.
void PhotoScreenARFlow::EnterFinish() {
    if (const Ptr<ARKitManager> session = ARKitManager::SharedInstance()) {
        session->ResetAffectedARObjectsTransform();
        session->SetAffectedARObjectsEnabled(false);
        session->FinishingARSession();
    }
    if (const Ptr<ARGameManager> ar = ARGameManager::SharedInstance()) ar->UnInitialise();
    SetMainCamerasEnabled(true);
    SetContentCamerasEnabled(false);
    if (m_dragonLoader) {
        // Unsubscribed before the unload, so that a late load no longer reaches a finished flow.
        m_dragonLoader->onDragonLoaded.Remove({this, &PhotoScreenARFlow::OnDragonLoaded});
        m_dragonLoader->UnloadDragon();
    }
    Time::setTargetRate(TARGET_FRAME_RATE);
    ChangeState(State::OFF);
}

void PhotoScreenARFlow::OnCameraPermission(bool cameraPermissionGranted) {
    if (!cameraPermissionGranted) {
        // Finishing comes before the popup, so the menu's cameras are on again behind it.
        if (m_state != State::FINISH) ChangeState(State::FINISH);
        IPopupMessage::Config config;
        config.TitleTid = "TID_POPUP_AR_CAMERA_PERMISSION_TITLE";
        config.MessageTid = "TID_POPUP_AR_CAMERA_PERMISSION_SETTINGS_DESC";
        config.ConfirmButtonTid = "TID_POPUP_ANDROID_PERMISSION_SETTINGS";
        config.OnConfirm = {this, &PhotoScreenARFlow::OnCameraPermissionGoToSettings};
        config.ButtonMode = IPopupMessage::Config::EButtonsMode::Confirm;
        config.BackButtonStrategy = IPopupMessage::Config::EBackButtonStratety::Close;
        PopupManager::PopupMessage_Open(config);
        return;
    }
    const Ptr<ARKitManager> session = ARKitManager::SharedInstance();
    std::vector<Ref<SceneObject>> hidden;
    for (const Ref<Camera>& camera : m_mainSceneCameras)
        if (camera) hidden.emplace_back(&camera->object());
    session->SetHiddenARObjects(std::move(hidden));

    std::vector<Ref<SceneObject>> affected;
    if (const Ptr<SceneObject> arena = FindArena()) {
        affected.emplace_back(arena);
        // The arena may still be inactive here, since it is activated only below; the search has
        // to cover inactive children.
        m_dragonLoader = arena->GetComponentInChildren<MenuDragonLoader>(true);
        // Put away between visits; the search for a surface hides it again.
        arena->SetActive(true);
        if (m_dragonLoader) {
            // Subscribed before the load is asked for, so a dragon that is ready at once is
            // handled too.
            m_dragonLoader->onDragonLoaded.Add({this, &PhotoScreenARFlow::OnDragonLoaded});
            if (const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController())
                m_dragonLoader->LoadDragon(menu->selectedDragon());
        }
        // Refilled on each visit so that entries do not pile up. The search starts at the arena's
        // parent, which also takes in cameras that sit beside the arena.
        m_contentCameras.clear();
        if (const Ptr<SceneObject> parent = arena->parent())
            for (Camera* camera : parent->GetComponentsInChildren<Camera>(true)) m_contentCameras.emplace_back(camera);
    }
    // If no arena was found, the list is empty and the search for a surface starts all the same.
    session->SetAffectedARObjects(affected, CONTENT_SCALE);
    ChangeState(State::DETECTING_SURFACE);
}

void PhotoScreenARFlow::OnDragonLoaded(MenuDragonLoader* loader) {
    // The dragon on the surface is only to be looked at: it takes no touches and no knocks.
    const Ptr<MenuDragonPreview> dragon = loader ? loader->dragonInstance() : nullptr;
    if (!dragon) return;
    for (Collider* collider : dragon->object().GetComponentsInChildren<Collider>(true)) collider->setEnabled(false);
}

void PhotoScreenARFlow::OnFrame() {
    if (m_state != State::DETECTING_SURFACE) return;
    const Ptr<ARKitManager> session = ARKitManager::SharedInstance();
    // Both answers must be yes. With surfaces found but no pivot possible, the confirm button and
    // second tooltip are hidden, while the zoom indicator and first tooltip are shown.
    const bool canConfirm = session->AreARSurfacesFound() && session->IsPossibleARPivotSet();
    if (m_confirmSurfaceButtonAnim && m_confirmSurfaceButtonAnim->visible() != canConfirm)
        m_confirmSurfaceButtonAnim->ForceSet(canConfirm, true);
    if (m_zoomIndicator) m_zoomIndicator->SetActive(!canConfirm);
    // The first tooltip is wanted exactly when confirming is not possible, so being equal to
    // canConfirm means it is in the wrong state. Comparing first means an animation is started on
    // a change and not again in every frame.
    if (m_tooltip1 && m_tooltip1->visible() == canConfirm) m_tooltip1->Set(!canConfirm);
    if (m_tooltip2 && m_tooltip2->visible() != canConfirm) m_tooltip2->Set(canConfirm);
}

}  // namespace game
