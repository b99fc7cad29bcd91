#include "game/devtools/ar/ARSurfaceTest.h"

#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/controls/Button.h"
#include "game/devtools/DeveloperScene.h"
#include "game/ui/UIUtils.h"

namespace game {

DESCRIBE(ARSurfaceTest, __arButtonPressed, __buttonOptionsPressed, onPressedButtonReturnToMainMenu)

namespace {

using State = IARSurface::eARSurfaceState;

constexpr float CONTENT_SCALE = 0.05f;

void SetActive(const Ref<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void Bind(const Ref<Button>& button, Callback<> handler) {
    if (!button) return;
    button->onClick().Remove(handler);
    button->onClick().Add(std::move(handler));
}

}  // namespace

void ARSurfaceTest::OnCreate() {
    m_refused = DeveloperScene::Refused(*this);
    if (m_refused) return;
    object().Walk(true, [this](SceneObject& child) {
        const std::string& name = child.name();
        if (name == "Container") mGOScreenContainer = &child;
        if (name == "ButtonsContainer") mButtonsContainer = &child;
        if (name == "ButtonAROptions") mGOARButtonOptions = &child;
        if (name == "ButtonSelectSurface") mButtonSelectSurface = child.GetComponent<Button>();
        if (name == "ButtonClose") mButtonClose = child.GetComponent<Button>();
        return false;
    });
    Bind(mButtonSelectSurface, {this, &ARSurfaceTest::surfaceSelectionAR});
    Bind(mButtonClose, {this, &ARSurfaceTest::backAR});
    // The scene has no menu screen to hand the camera's answer to it; it takes it itself.
    m_pARGameListener = std::make_unique<ARGameListener>(*this);
}

void ARSurfaceTest::OnFrame() {
    if (m_refused) return;
    const ARKitManager::eARState state = ARKitManager::SharedInstance()->GetARState();
    if ((state == ARKitManager::eARState::E_AR_SEARCHING_SURFACES || state == ARKitManager::eARState::E_AR_FINISH) &&
        mARSurfaceComponent)
        mARSurfaceComponent->CanHideAffectedObjects(true);
}

void ARSurfaceTest::ShowContainer(bool shown) {
    if (mGOScreenContainer) UIUtils::setGOVisible(mGOScreenContainer.get(), shown, shown);
}

void ARSurfaceTest::__arButtonPressed() {
    if (ARKitManager::SharedInstance()->GetARState() == ARKitManager::eARState::E_AR_PLAYING) {
        __buttonOptionsPressed();
        return;
    }
    const Ptr<ARGameManager> game = ARGameManager::SharedInstance();
    game->SetListener(m_pARGameListener.get());
    game->Initialise();
    game->onPressedButtonAR();
}

void ARSurfaceTest::surfaceSelectionAR() {
    __buttonOptionsPressed();
    ShowContainer(false);
    SetActive(mGOARButtonOptions, false);
    if (mARSurfaceComponent) mARSurfaceComponent->selectSurfacePressed();
}

void ARSurfaceTest::backAR() {
    if (!mARSurfaceComponent) return;
    __buttonOptionsPressed();
    mARSurfaceComponent->setState(State::FINISH);
}

void ARSurfaceTest::loadARSurfaceTemplate() {
    const Ptr<SceneObject> source =
        Resources::LoadTemplate(std::string(ARDragonManager::SCREENS_PATH) + ARDragonManager::arSurfaceTemplate);
    mGOARSurfaceTemplate = source ? source->Instantiate(&object(), Keep::Local) : nullptr;
}

void ARSurfaceTest::onProceedWithARSurfaceSelector(bool bCameraIsGranted) {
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
    session->SetHiddenARObjects({Scenes::FindObject("Arena/Model/Env_skybox")});
    std::vector<Ref<SceneObject>> affected;
    if (const Ptr<SceneObject> arena = Scenes::FindObject("Arena")) affected.emplace_back(arena);
    session->SetAffectedARObjects(affected, CONTENT_SCALE);
}

void ARSurfaceTest::onPressedARSurfaceBack() {
    ARKitManager::SharedInstance()->ResetAffectedARObjectsTransform();
    ARGameManager::SharedInstance()->UnInitialise();
    SetActive(mGOARButtonOptions, m_bARToBeActive);
    ShowContainer(true);
    if (mARSurfaceComponent) mARSurfaceComponent->SetMainCamerasEnabled(true);
    if (mGOARSurfaceTemplate) mGOARSurfaceTemplate->Destroy();
    mGOARSurfaceTemplate = nullptr;
    mARSurfaceComponent = nullptr;
    onChangeState(State::INIT);
}

void ARSurfaceTest::onChangeState(IARSurface::eARSurfaceState eState) {
    switch (eState) {
        case State::DETECTING_SURFACE:
            if (mARSurfaceComponent) mARSurfaceComponent->CanHideAffectedObjects(false);
            SetARCoverTimeScale(10.f);
            break;
        case State::AR:
            SetActive(mGOARButtonOptions, true);
            ShowContainer(true);
            break;
        default: break;
    }
    SetARContentCamerasEnabled(eState == State::DETECTED_SURFACE || eState == State::AR);
}

void ARSurfaceTest::onSurfaceDetectedPressed() {
    ARKitManager::SharedInstance()->RotateAffectedARObjects({0.f, 20.f, 0.f}, false);
}

}  // namespace game
