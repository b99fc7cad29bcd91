#pragma once

#include "engine/reflect/BoundEvent.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/platform/ar/ARGameManager.h"

namespace engine {
class Camera;
}

namespace game {

class MenuDragonLoader;
class ShowHideAnimator;

/// The photo screen's AR photo: it asks for the camera, places the menu's arena with the selected dragon on a surface
/// that the camera finds, and lets the player confirm the place, pick another, take pictures and leave. Each step
/// shows one of its screens.
class PhotoScreenARFlow : public NavigationScreenSystem {
    CLASS(PhotoScreenARFlow, NavigationScreenSystem)

public:
    enum class State { OFF, INIT, DETECTING_SURFACE, DETECTED_SURFACE, FINISH, COUNT };
    enum class Screen { INIT, DETECTING_SURFACE, DETECTED_SURFACE, COUNT };
    /// The state before, and the state now.
    using StateChangedEvent = BoundEvent<State, State>;

    class ARGameListener : public ARGameManager::ARGameListenerBase {
    public:
        explicit ARGameListener(PhotoScreenARFlow& flow) : parentFlow(flow) {}
        void onProceedWithARSurfaceSelector(bool cameraIsGranted) override {
            parentFlow.OnCameraPermission(cameraIsGranted);
        }
        void onNeedToAskForCameraPermission() override {
            ARGameManager::SharedInstance()->RequestNativeCameraPermission();
        }

        PhotoScreenARFlow& parentFlow;
    };

    static constexpr std::string_view ARENA_PATH = "MenuScene3D/ARBasePrefab/Arena";
    /// The arena, active or not: out of AR it is put away.
    static Ptr<SceneObject> FindArena();
    static constexpr float CONTENT_SCALE = 0.1f;
    static constexpr float DETECTED_ZOOM = 1.f;
    static constexpr int TARGET_FRAME_RATE = 30;

    State state() const { return m_state; }
    Ptr<MenuDragonLoader> dragonLoader() const { return m_dragonLoader; }

    void StartFlow();
    void EndFlow();
    void ChangeState(State newState);
    void OnCameraPermission(bool cameraPermissionGranted);

    void OnExitButton() { onExit.Invoke(); }
    void OnTakePictureButton() { onTakePicture.Invoke(); }
    void OnConfirmSurfaceButton() { ChangeState(State::DETECTED_SURFACE); }
    void OnChangeSurfaceButton() { ChangeState(State::DETECTING_SURFACE); }
    void OnCameraPermissionGoToSettings();

    StateChangedEvent onStateChanged;
    BoundEvent<> onExit;
    BoundEvent<> onTakePicture;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;
    void EnterFinish();
    void OnDragonLoaded(MenuDragonLoader* loader);
    void ShowScreen(Screen screen) { GoToScreen(static_cast<int>(screen)); }
    void SetContentCamerasEnabled(bool enabled);
    void SetMainCamerasEnabled(bool enabled);
    static void SetTooltip(const Ref<ShowHideAnimator>& tooltip, bool shown, bool animate);

    Ref<SceneObject> m_zoomIndicator;
    Ref<ShowHideAnimator> m_confirmSurfaceButtonAnim;
    Ref<ShowHideAnimator> m_tooltip1;
    Ref<ShowHideAnimator> m_tooltip2;
    Ref<ShowHideAnimator> m_tooltip3;

    State m_state = State::OFF;
    Ref<MenuDragonLoader> m_dragonLoader;
    std::unique_ptr<ARGameListener> m_arGameListener;
    std::vector<Ref<Camera>> m_mainSceneCameras;
    std::vector<Ref<Camera>> m_contentCameras;
};

}  // namespace game
