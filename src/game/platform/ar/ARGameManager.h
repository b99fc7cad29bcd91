#pragma once

#include "engine/scene/Component.h"
#include "game/platform/ar/ARKitManager.h"

namespace game {

/// The game's side of the AR photo mode: the time scale kept while it lasts, the camera's permission handed to the
/// screen that drives the flow, the zoom slider and the pictures.
class ARGameManager : public Component {
    CLASS(ARGameManager, Component)

public:
    enum class eARUITabs { E_TAB_INIT, E_TAB_SURFACE_SELECT, E_TAB_CONTENT_ZOOM, E_TAB_GAME, E_TAB_UNKNOWN };
    enum class eARButtonActions {
        BUTTON_AR_START,
        BUTTON_AR_SURFACE_SELECT_BACK,
        BUTTON_AR_SURFACE_SELECT_PIVOT,
        BUTTON_AR_CONTENT_ZOOM_BACK,
        BUTTON_AR_CONTENT_ZOOM_SELECTED,
        BUTTON_AR_FROM_GAME
    };

    class ARGameListenerBase {
    public:
        virtual ~ARGameListenerBase() = default;
        virtual void onProceedWithARSurfaceSelector(bool bCameraIsGranted) {}
        virtual void onNeedToAskForCameraPermission() {}
    };

    class ARKitListener : public ARKitManager::ARKitListenerBase {
    public:
        explicit ARKitListener(ARGameManager& manager) : m_kARGameManager(manager) {}
        void onCameraPermissionGranted(bool bGranted) override;

    private:
        ARGameManager& m_kARGameManager;
    };

    static constexpr float c_fDefaultZoomValue = 1.f;
    /// The templates and the layer of the session's rig. The content is the scene's object named "ARContent".
    static ARKitManager::ARConfig DefaultConfig();

    static Ptr<ARGameManager> SharedInstance();

    void Initialise();
    void UnInitialise();
    bool isInitialised() const { return m_bInitialised; }
    void SetListener(ARGameListenerBase* listener) { m_pARGameListener = listener; }
    ARGameListenerBase* listener() const { return m_pARGameListener; }
    void onPressedButtonAR();
    void RequestNativeCameraPermission();
    void ProceedWithARSurfaceSelector(bool bCameraPermissionGranted);
    bool IsAskingForCameraPermission() const { return m_bAskingForCameraPermission; }
    void onZoomSliderChange(float fValue);
    void onPressedScreenshotButton();
    /// The name under the persistent data folder that the next picture takes.
    std::string NextScreenshotName() const;

    std::string screenShotName = "Screenshot";

private:
    ARGameListenerBase* m_pARGameListener = nullptr;
    bool m_bInitialised = false;
    bool m_bAskingForCameraPermission = false;
    std::unique_ptr<ARKitListener> m_pARKitListener;
    float m_backupTimeScale = 1.f;
    float m_backupFixedDeltaTime = 0.f;
};

}  // namespace game
