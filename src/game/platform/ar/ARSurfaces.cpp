#include "game/platform/ar/ARSurfaces.h"

#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "engine/tween/TweenPlayer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "game/app/InstanceManager.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/selection/MenuDragonLoader.h"
#include "game/platform/share/PhotoScreenARFlow.h"
#include "game/ui/UIUtils.h"
#include "game/ui/widgets/DragControl.h"

namespace game {

DESCRIBE(DetectedSurfaceController, m_arFlow, m_dragRotation)
DESCRIBE(IARSurface, ZoomChanged)
DESCRIBE(ARDragonManager, __arButtonPressed, onPressedButtonReturnToMainMenu, __buttonOptionsPressed)
DESCRIBE(DragControlARZoom, m_range, m_speed, m_restoreOnDisable, m_restoreDuration)

namespace {

using State = IARSurface::eARSurfaceState;

constexpr float PHYSICS_STEP = 0.005f;
constexpr float COVER_TIME_SCALE = 10.f;
constexpr float PICTURE_DELAY = 0.5f;
constexpr float PICTURE_PAUSE = 1.5f;

void SetActive(const Ref<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void SetActive(const Ref<Button>& button, bool active) {
    if (button) button->object().SetActive(active);
}

/// Binds once, however often it is asked.
void Bind(const Ref<Button>& button, Callback<> handler) {
    if (!button) return;
    button->onClick().Remove(handler);
    button->onClick().Add(std::move(handler));
}

/// Shows or hides through the object's canvas group: alpha, interaction and pointer blocking together.
void ShowGroup(SceneObject* object, bool shown) {
    if (object) UIUtils::setGOVisible(object, shown, shown);
}

std::vector<Camera*> ContentCameras() {
    const Ptr<SceneObject> content = ARKitManager::SharedInstance()->GetSceneContentObject();
    return content ? content->GetComponentsInChildren<Camera>(false) : std::vector<Camera*>{};
}

}  // namespace

void ToggleAROptions(SceneObject* buttonsContainer, bool& expanded) {
    if (buttonsContainer) {
        if (expanded) {
            // Without a closing of its own, the opening plays backwards.
            const std::vector<TweenPlayer*> closing = TweenPlayer::On(*buttonsContainer, "ButtonAROptions-Scale-Inv");
            for (TweenPlayer* player : closing) player->Restart();
            if (closing.empty())
                for (TweenPlayer* player : TweenPlayer::On(*buttonsContainer, "ButtonAROptions-Scale"))
                    player->PlayBackwards();
        } else {
            for (TweenPlayer* player : TweenPlayer::On(*buttonsContainer, "ButtonAROptions-Scale"))
                player->PlayForwards();
        }
    }
    expanded = !expanded;
}

void SetARContentCamerasEnabled(bool enabled) {
    for (Camera* camera : ContentCameras()) camera->setEnabled(enabled);
}

void SetARCoverTimeScale(float scale) {
    Time::setScale(scale);
    Time::setPhysicsStep(scale * PHYSICS_STEP);
}

// The surface screen

void IARSurface::OnStart() {
    if (const Ptr<SceneObject> cameras = Scenes::FindObject("Scene Cameras")) {
        for (Camera* camera : cameras->GetComponentsInChildren<Camera>(false)) {
            mMainSceneCameras.emplace_back(camera);
            camera->setEnabled(false);
        }
    }
    object().Walk(true, [this](SceneObject& child) {
        const std::string& name = child.name();
        if (name == "AR") mGOAR = &child;
        if (name == "DetectingSurface") mGODetectingSurface = &child;
        if (name == "DetectedSurface") mGODetectedSurface = &child;
        if (name == "ARBackground") mGOBackground = &child;
        if (name == "ButtonPhoto") mGOPhoto = &child;
        if (name == "Status") mGOStatus = &child;
        if (name == "StatusText") mGOStatusText = &child;
        if (name == "ZoomIndicator") mZoomIndicator = &child;
        if (name == "ButtonAROptions") mGOARButtonOptions = &child;
        if (name == "ButtonsContainer") mButtonsContainer = &child;
        if (name == "ButtonDetected") mButtonSurfaceDetected = child.GetComponent<Button>();
        if (name == "ButtonSelectSurface") mButtonSelectSurface = child.GetComponent<Button>();
        if (name == "ButtonClose") mButtonClose = child.GetComponent<Button>();
        if (name == "Slider") mZoomSlider = child.GetComponent<Slider>();
        if (name == "ButtonGo") Bind(child.GetComponent<Button>(), {this, &IARSurface::__buttonGoPressed});
        return false;
    });
    if (mGOPhoto) {
        Bind(mGOPhoto->GetComponent<Button>(), {this, &IARSurface::__doScreenshot});
        mGOPhoto->SetActive(false);
    }
    Bind(mButtonSurfaceDetected, {this, &IARSurface::__buttonDetectedPressed});
    SetActive(mButtonSurfaceDetected, false);
    if (mZoomSlider) {
        mZoomSlider->onValueChanged().Remove({this, &IARSurface::__sliderValueChanged});
        mZoomSlider->onValueChanged().Add({this, &IARSurface::__sliderValueChanged});
    }
    if (mGOARButtonOptions)
        Bind(mGOARButtonOptions->GetComponent<Button>(), {this, &IARSurface::__buttonOptionsPressed});
    Bind(mButtonClose, {this, &IARSurface::back});
    Bind(mButtonSelectSurface, {this, &IARSurface::selectSurfacePressed});
    setState(State::DETECTING_SURFACE);
}

void IARSurface::EnableARTab(bool bEnabled, bool bAvoidARUI) {
    if (GetComponent<CanvasGroup>()) ShowGroup(&object(), bEnabled);
    mAvoidARUI = bAvoidARUI;
}

void IARSurface::SetMainCamerasEnabled(bool bEnabled) {
    for (const Ref<Camera>& camera : mMainSceneCameras)
        if (camera) camera->setEnabled(bEnabled);
}

void IARSurface::SetSelectSurfaceButtonEnabled(bool bEnabled) {
    if (mButtonSelectSurface) mButtonSelectSurface->setInteractable(bEnabled);
    m_bNeedToSetSelectSurfaceButtonEnabled = true;
    m_bNeedToSetSelectSurfaceButtonEnabledValue = bEnabled;
}

void IARSurface::setState(eARSurfaceState state) {
    if (mExpanded) __buttonOptionsPressed();
    const Ptr<ARKitManager> session = ARKitManager::SharedInstance();
    switch (state) {
        case State::INIT:
            mCanHideAffectedObjects = false;
            if (mListener) mListener->onARChangedState(State::INIT);
            mARSurfaceState = state;
            return;
        case State::DETECTING_SURFACE:
            SetActive(mZoomIndicator, false);
            SetActive(mGOBackground, true);
            if (mAvoidARUI) SetActive(mGOARButtonOptions, true);
            SetSelectSurfaceButtonEnabled(false);
            SetActive(mGOPhoto, false);
            break;
        case State::DETECTED_SURFACE:
            SetSelectSurfaceButtonEnabled(true);
            session->ChangeZoom(c_fDefaultZoomValue);
            if (mZoomSlider) mZoomSlider->setValue(c_fDefaultZoomValue);
            break;
        case State::AR:
            if (mAvoidARUI) SetActive(mGOARButtonOptions, false);
            session->SelectedZoom();
            break;
        case State::FINISH:
            mCanHideAffectedObjects = false;
            SetActive(mGOBackground, true);
            mBackgroundTimer.emplace();
            mBackgroundTimer->Start(COVER_MS);
            SetARCoverTimeScale(COVER_TIME_SCALE);
            session->FinishingARSession();
            break;
    }
    ShowGroup(mGODetectingSurface.get(), state == State::DETECTING_SURFACE);
    ShowGroup(mGODetectedSurface.get(), state == State::DETECTED_SURFACE);
    ShowGroup(mGOAR.get(), state == State::AR);
    if (mListener) mListener->onARChangedState(state);
    mARSurfaceState = state;
}

void IARSurface::OnFrame() {
    const Ptr<ARKitManager> session = ARKitManager::SharedInstance();
    if (mARSurfaceState != State::FINISH) {
        if (!mBackgroundTimer && mCanHideAffectedObjects && mGOBackground && mGOBackground->activeInHierarchy()) {
            mBackgroundTimer.emplace();
            mBackgroundTimer->Start(COVER_MS);
        } else if (mBackgroundTimer && mBackgroundTimer->IsFinished()) {
            session->SetAffectedARObjectsEnabled(false);
            SetARCoverTimeScale(1.f);
            session->ResetAffectedARObjectsTransform();
            SetActive(mGOBackground, false);
            mBackgroundTimer.reset();
            SetActive(mZoomIndicator, true);
        }
    } else if (mBackgroundTimer && mCanHideAffectedObjects && mBackgroundTimer->IsFinished()) {
        SetARCoverTimeScale(1.f);
        mBackgroundTimer.reset();
        back();
        return;
    }
    if (mARSurfaceState == State::DETECTING_SURFACE && mButtonSurfaceDetected && mZoomIndicator &&
        session->AreARSurfacesFound()) {
        SetActive(mButtonSurfaceDetected, session->IsPossibleARPivotSet());
        SetActive(mZoomIndicator, false);
    }
    if (m_bNeedToSetSelectSurfaceButtonEnabled && mButtonSelectSurface)
        mButtonSelectSurface->setInteractable(m_bNeedToSetSelectSurfaceButtonEnabledValue);
}

void IARSurface::selectSurfacePressed() {
    ARKitManager::SharedInstance()->StartSurfaceDetection();
    setState(State::DETECTING_SURFACE);
}

void IARSurface::back() {
    SetMainCamerasEnabled(true);
    if (mListener) mListener->onBackPressed();
}

void IARSurface::__buttonDetectedPressed() {
    ARKitManager::SharedInstance()->SelectCurrentPositionAsARPivot();
    if (mListener) mListener->onSurfaceDetectedPressed();
    setState(State::DETECTED_SURFACE);
}

void IARSurface::__buttonGoPressed() {
    setState(State::AR);
    SetActive(mGOPhoto, true);
}

void IARSurface::__sliderValueChanged(float v) {
    ARKitManager::SharedInstance()->ChangeZoom(v);
}

void IARSurface::__buttonOptionsPressed() {
    ToggleAROptions(mButtonsContainer.get(), mExpanded);
}

void IARSurface::ZoomChanged(float fValue) {
    const Ptr<ARKitManager> session = ARKitManager::SharedInstance();
    const float far = (12.f - 0.4f * fValue) * (0.1f / session->GetAffectedARObjectsScale());
    if (const Ptr<SceneObject> tracking = session->GetTrackingCamera())
        if (const Ptr<Camera> camera = tracking->GetComponentInChildren<Camera>()) camera->setFarClip(far);
    for (Camera* camera : ContentCameras())
        if (!camera->orthographic()) camera->setFarClip(far);
}

void IARSurface::__doScreenshot() {
    SetActive(mGOPhoto, false);
    SetActive(mGOARButtonOptions, false);
    StartRoutine(TakePicture());
}

Routine IARSurface::TakePicture() {
    // The buttons are out of the picture.
    co_await Seconds(PICTURE_DELAY);
    ARGameManager::SharedInstance()->onPressedScreenshotButton();
    co_await Seconds(PICTURE_PAUSE);
    SetActive(mGOPhoto, true);
    SetActive(mGOARButtonOptions, true);
}

// The menu screen's door

void ARDragonManager::OnCreate() {
    object().Walk(true, [this](SceneObject& child) {
        const std::string& name = child.name();
        if (name == "Container") mGOScreenContainer = &child;
        if (name == "ButtonsContainer") mButtonsContainer = &child;
        if (name == "ButtonAROptions") mGOARButtonOptions = &child;
        if (name == "ButtonSelectSurface") mButtonSelectSurface = child.GetComponent<Button>();
        if (name == "ButtonClose") mButtonClose = child.GetComponent<Button>();
        return false;
    });
    Bind(mButtonSelectSurface, {this, &ARDragonManager::surfaceSelectionAR});
    Bind(mButtonClose, {this, &ARDragonManager::backAR});
    m_pARGameListener = std::make_unique<ARGameListener>(*this);
}

void ARDragonManager::OnFrame() {
    const ARKitManager::eARState state = ARKitManager::SharedInstance()->GetARState();
    const bool hiding =
        state == ARKitManager::eARState::E_AR_SEARCHING_SURFACES || state == ARKitManager::eARState::E_AR_FINISH;
    if (hiding && mARSurfaceComponent) mARSurfaceComponent->CanHideAffectedObjects(true);
}

void ARDragonManager::ShowContainer(bool shown) {
    ShowGroup(mGOScreenContainer.get(), shown);
}

void ARDragonManager::__arButtonPressed() {
    if (ARKitManager::SharedInstance()->GetARState() == ARKitManager::eARState::E_AR_PLAYING) {
        __buttonOptionsPressed();
        return;
    }
    const Ptr<ARGameManager> game = ARGameManager::SharedInstance();
    game->SetListener(m_pARGameListener.get());
    game->Initialise();
    game->onPressedButtonAR();
}

void ARDragonManager::surfaceSelectionAR() {
    __buttonOptionsPressed();
    ShowContainer(false);
    SetActive(mGOARButtonOptions, false);
    if (mARSurfaceComponent) mARSurfaceComponent->selectSurfacePressed();
}

void ARDragonManager::backAR() {
    if (!mARSurfaceComponent) return;
    __buttonOptionsPressed();
    mARSurfaceComponent->setState(State::FINISH);
}

void ARDragonManager::onPressedButtonReturnToMainMenu() {
    backAR();
    onPressedARSurfaceBack();
    ARGameManager::SharedInstance()->UnInitialise();
}

void ARDragonManager::loadARSurfaceTemplate() {
    if (arSurfaceTemplate.empty()) return;
    const Ptr<SceneObject> source = Resources::LoadTemplate(std::string(SCREENS_PATH) + arSurfaceTemplate);
    mGOARSurfaceTemplate = source ? source->Instantiate(&object(), Keep::Local) : nullptr;
}

void ARDragonManager::onProceedWithARSurfaceSelector(bool bCameraIsGranted) {
    if (!bCameraIsGranted) {
        ARGameManager::SharedInstance()->UnInitialise();
        return;
    }
    SetActive(mGOARButtonOptions, false);
    ShowContainer(false);
    loadARSurfaceTemplate();
    if (mGOARSurfaceTemplate) {
        mARSurfaceComponent = mGOARSurfaceTemplate->GetComponent<IARSurface>();
        if (mARSurfaceComponent) {
            mARSurfaceComponent->EnableARTab(true, true);
            mARSurfaceListener = std::make_unique<ARSurfaceTemplateListener>(*this);
            mARSurfaceComponent->SetListener(mARSurfaceListener.get());
        }
    }
    if (mARSurfaceComponent) mARSurfaceComponent->setState(State::INIT);
    const Ptr<ARKitManager> session = ARKitManager::SharedInstance();
    session->SetHiddenARObjects(ObjectsHiddenInAR());
    std::vector<Ref<SceneObject>> affected;
    if (const Ptr<SceneObject> arena = FindArena()) {
        m_dragonLoader = arena->GetComponentInChildren<MenuDragonLoader>(true);
        const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
        if (m_dragonLoader && menu) m_dragonLoader->LoadDragon(menu->selectedDragon());
        affected.emplace_back(arena);
    }
    session->SetAffectedARObjects(affected, 0.05f);
}

Ptr<SceneObject> ARDragonManager::FindArena() const {
    // Put away, out of AR.
    const Ptr<SceneObject> scene = Scenes::FindObject("MenuScene3D");
    return scene ? scene->Find("ARBasePrefab/Arena") : nullptr;
}

std::vector<Ref<SceneObject>> ARDragonManager::ObjectsHiddenInAR() const {
    return {Scenes::FindObject("MenuScene3D/PF_MenuCameraSetup/Camera3D")};
}

void ARDragonManager::onSurfaceDetectedPressed() {
    ARKitManager::SharedInstance()->RotateAffectedARObjects({0.f, 20.f, 0.f}, false);
}

void ARDragonManager::onPressedARSurfaceBack() {
    ARKitManager::SharedInstance()->ResetAffectedARObjectsTransform();
    ARGameManager::SharedInstance()->UnInitialise();
    SetActive(mGOARButtonOptions, m_bARToBeActive);
    ShowContainer(true);
    if (m_dragonLoader) m_dragonLoader->UnloadDragon();
    if (mARSurfaceComponent) mARSurfaceComponent->SetMainCamerasEnabled(true);
    if (mGOARSurfaceTemplate) mGOARSurfaceTemplate->Destroy();
    mGOARSurfaceTemplate = nullptr;
    mARSurfaceComponent = nullptr;
    onChangeState(State::INIT);
}

void ARDragonManager::onChangeState(IARSurface::eARSurfaceState eState) {
    switch (eState) {
        case State::DETECTING_SURFACE:
            if (mARSurfaceComponent) mARSurfaceComponent->CanHideAffectedObjects(false);
            SetARCoverTimeScale(10.f);
            SetARContentCamerasEnabled(false);
            break;
        case State::DETECTED_SURFACE: SetARContentCamerasEnabled(true); break;
        case State::AR:
            SetActive(mGOARButtonOptions, true);
            ShowContainer(true);
            SetARContentCamerasEnabled(true);
            break;
        case State::INIT:
        case State::FINISH: SetARContentCamerasEnabled(false); break;
    }
}

// The pinch

void DragControlARZoom::SetRange(Range r) {
    m_range = r;
    m_actualRange = {m_initialValue + r.min, m_initialValue + r.max};
}

void DragControlARZoom::ApplyValue(float v) {
    const float clamped = m_actualRange.Clamp(v);
    ARKitManager::SharedInstance()->ChangeZoom(clamped);
    m_value = clamped;
}

Vec2 DragControlARZoom::FixTouchDelta(const Touch& touch) {
    float factor = Time::UnscaledDelta() / touch.deltaTime;
    if (!std::isfinite(factor)) factor = 1.f;
    return touch.deltaPosition * factor;
}

void DragControlARZoom::Pinch(std::span<const Touch> touches, bool mobile) {
    if (m_speed <= 0.f || touches.size() != 2) return;
    const Vec2 previous0 = touches[0].position - FixTouchDelta(touches[0]);
    const Vec2 previous1 = touches[1].position - FixTouchDelta(touches[1]);
    const float before = Vec2::Distance(previous0, previous1);
    const float now = Vec2::Distance(touches[0].position, touches[1].position);
    const float change = m_speed * (before - now) * (mobile ? -0.5f : -1.f);
    ApplyValue(m_value + change);
}

void DragControlARZoom::OnFrame() {
    std::vector<Touch> down;
    for (const engine::Touch& touch : Input::touches()) {
        if (touch.isDown()) down.push_back({touch.position, touch.delta, Time::UnscaledDelta()});
    }
    // This edition runs on desktops.
    Pinch(down, false);
}

void DragControlARZoom::OnEnable() {
    m_initialValue = 1.f;
    SetRange(m_range);
    ApplyValue(1.f);
}

void DragControlARZoom::OnDisable() {
    if (m_restoreOnDisable) RestoreOriginalValue();
}

void DragControlARZoom::RestoreOriginalValue() {
    m_restore.Kill();
    if (m_restoreDuration <= 0.f) {
        ApplyValue(m_initialValue);
        return;
    }
    const float from = m_value;
    const float to = m_initialValue;
    m_restore = Tween::Over(this, m_restoreDuration, [this, from, to](float t) { ApplyValue(from + (to - from) * t); })
                    .Ease(Ease::InOutQuad)
                    .Unscaled();
}

void DetectedSurfaceController::Bind() {
    const Ptr<MenuDragonLoader> loader = m_arFlow ? m_arFlow->dragonLoader() : nullptr;
    if (loader && m_dragRotation) m_dragRotation->InitFromTarget(&loader->transform(), true);
}

}  // namespace game
