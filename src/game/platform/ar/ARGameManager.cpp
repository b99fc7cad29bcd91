/*
 * Runs the AR photo mode on top of the shared ARKitManager session. Initialise() comes first: it
 * keeps the time settings and hooks a listener into the session. Pressing the AR button starts the
 * session and either answers the game's listener at once or raises a flag and asks it to request
 * the camera. The system's reply then comes back through the session to ARKitListener, and
 * UnInitialise() undoes it all.
 */
#include "game/platform/ar/ARGameManager.h"

#include "engine/base/Files.h"
#include "engine/base/Time.h"
#include "engine/device/Screen.h"
#include "engine/reflect/Describe.h"
#include "game/core/framework/GameContext.h"
#include "game/platform/native/NativeBinding.h"
#include "game/platform/native/PermissionsManager.h"

namespace game {

DESCRIBE(ARGameManager, onPressedButtonAR, onZoomSliderChange, onPressedScreenshotButton)

ARKitManager::ARConfig ARGameManager::DefaultConfig() {
    return {.m_strARConnectionTemplate = "AR/Session/PF_ARConnection",
            .m_strARTrackingCameraTemplate = "AR/Session/PF_ARTrackingCamera",
            .m_strARContentCameraTemplate = "AR/Session/PF_ARContentCamera",
            .m_strSceneContentObject = "ARContent",
            .m_strSurfaceBaseTemplate = "AR/Session/PF_ARSurface",
            .m_strSurfaceSelectorTemplate = "AR/Session/PF_ARSurfaceSelector",
            .m_strARHitLayer = "ARHit"};
}

Ptr<ARGameManager> ARGameManager::SharedInstance() {
    return GameContext::MainComponent<ARGameManager>();
}

void ARGameManager::ARKitListener::onCameraPermissionGranted(bool bGranted) {
    // Replies that arrive while the button is not waiting for one, such as a camera request made
    // elsewhere, are dropped.
    if (!m_kARGameManager.m_bAskingForCameraPermission) return;
    if (m_kARGameManager.m_pARGameListener)
        m_kARGameManager.m_pARGameListener->onProceedWithARSurfaceSelector(bGranted);
    m_kARGameManager.m_bAskingForCameraPermission = false;
}

void ARGameManager::Initialise() {
    if (m_bInitialised) return;
    // The guard above keeps a second call from overwriting these backups before UnInitialise() has
    // restored them.
    m_backupTimeScale = Time::scale();
    m_backupFixedDeltaTime = Time::physicsStep();
    m_pARKitListener = std::make_unique<ARKitListener>(*this);
    ARKitManager::SharedInstance()->SetARKitListener(m_pARKitListener.get());
    m_bInitialised = true;
}

void ARGameManager::UnInitialise() {
    if (!m_bInitialised) return;
    const Ptr<ARKitManager> session = ARKitManager::SharedInstance();
    // The session keeps its reference; a listener that is gone must not be called, so it is taken back here too.
    if (session->arKitListener() == m_pARKitListener.get()) session->SetARKitListener(nullptr);
    m_pARKitListener.reset();
    session->UnInitialise();
    Time::setScale(m_backupTimeScale);
    Time::setPhysicsStep(m_backupFixedDeltaTime);
    m_bInitialised = false;
}

void ARGameManager::onPressedButtonAR() {
    ARKitManager::SharedInstance()->Initialise(DefaultConfig());
    const EPermissionStatus status =
        PermissionsManager::SharedInstance()->GetAndroidPermissionStatus(PermissionsManager::ANDROID_CAMERA_PERMISSION);
    if (status == EPermissionStatus::E_PERMISSION_GRANTED) {
        ProceedWithARSurfaceSelector(true);
    } else if (status == EPermissionStatus::E_PERMISSION_NOT_DETERMINED) {
        // Raised before the listener is told, because the listener may request the permission at
        // once and a reply that finds the flag down is ignored.
        m_bAskingForCameraPermission = true;
        if (m_pARGameListener) m_pARGameListener->onNeedToAskForCameraPermission();
    } else {
        // Any other status, such as denied or restricted, goes on as a refusal without asking.
        ProceedWithARSurfaceSelector(false);
    }
}

void ARGameManager::RequestNativeCameraPermission() {
    PermissionsManager::SharedInstance()->RequestAndroidPermission(PermissionsManager::ANDROID_CAMERA_PERMISSION);
}

void ARGameManager::ProceedWithARSurfaceSelector(bool bCameraPermissionGranted) {
    if (m_pARGameListener) m_pARGameListener->onProceedWithARSurfaceSelector(bCameraPermissionGranted);
    m_bAskingForCameraPermission = false;
}

void ARGameManager::onZoomSliderChange(float fValue) {
    ARKitManager::SharedInstance()->ChangeZoom(fValue);
}

std::string ARGameManager::NextScreenshotName() const {
    const std::filesystem::path folder = NativeBinding::Instance()->GetPersistentDataPath();
    // Takes the lowest free number: with Screenshot0.png and Screenshot2.png on disk the result is
    // Screenshot1.png, so deleted pictures leave names that are used again.
    for (int n = 0;; ++n) {
        std::string name = fmt::format("{}{}.png", screenShotName, n);
        if (!Files::Exists(folder / name)) return name;
    }
}

void ARGameManager::onPressedScreenshotButton() {
    const std::filesystem::path folder = NativeBinding::Instance()->GetPersistentDataPath();
    Screen::SaveScreenshot(folder / NextScreenshotName());
}

}  // namespace game
