#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/tween/Tween.h"
#include "game/core/time/DeltaTimer.h"
#include "game/core/values/Range.h"
#include "game/platform/ar/ARGameManager.h"

namespace engine {
class Button;
class Camera;
class Slider;
}  // namespace engine

namespace game {

class DragControlRotation;
class MenuDragonLoader;
class PhotoScreenARFlow;

/// The AR surface screen: it walks the player through finding a surface, confirming it, choosing the zoom and the AR
/// view with its photo button, and covers the arena's move out of the scene and back for a second.
class IARSurface : public Component {
    CLASS(IARSurface, Component)

public:
    enum class eARSurfaceState { INIT, DETECTING_SURFACE, DETECTED_SURFACE, AR, FINISH };

    class ARSurfaceTemplateListenerBase {
    public:
        virtual ~ARSurfaceTemplateListenerBase() = default;
        virtual void onBackPressed() {}
        virtual void onSurfaceDetectedPressed() {}
        virtual void onARChangedState(eARSurfaceState eState) {}
    };

    static constexpr float c_fDefaultZoomValue = 2.f;
    static constexpr float COVER_MS = 1000.f;

    void SetListener(ARSurfaceTemplateListenerBase* listener) { mListener = listener; }
    eARSurfaceState getState() const { return mARSurfaceState; }
    void CanHideAffectedObjects(bool canHide) { mCanHideAffectedObjects = canHide; }
    void EnableARTab(bool bEnabled, bool bAvoidARUI);
    void SetMainCamerasEnabled(bool bEnabled);
    void SetSelectSurfaceButtonEnabled(bool bEnabled);
    void setState(eARSurfaceState state);
    void selectSurfacePressed();
    void back();
    void ZoomChanged(float fValue);

    void __buttonDetectedPressed();
    void __buttonGoPressed();
    void __sliderValueChanged(float v);
    void __buttonOptionsPressed();
    void __doScreenshot();

private:
    void OnStart() override;
    void OnFrame() override;
    Routine TakePicture();

    eARSurfaceState mARSurfaceState = eARSurfaceState::INIT;
    Ref<SceneObject> mGOAR;
    Ref<SceneObject> mGODetectingSurface;
    Ref<SceneObject> mGODetectedSurface;
    Ref<SceneObject> mGOBackground;
    Ref<SceneObject> mGOPhoto;
    Ref<SceneObject> mGOStatus;
    Ref<SceneObject> mGOStatusText;
    Ref<SceneObject> mZoomIndicator;
    Ref<SceneObject> mGOARButtonOptions;
    Ref<SceneObject> mButtonsContainer;
    Ref<Button> mButtonSurfaceDetected;
    Ref<Button> mButtonSelectSurface;
    Ref<Button> mButtonClose;
    Ref<Slider> mZoomSlider;
    std::vector<Ref<Camera>> mMainSceneCameras;
    std::optional<DeltaTimer> mBackgroundTimer;
    bool mAvoidARUI = false;
    bool m_bNeedToSetSelectSurfaceButtonEnabled = false;
    bool m_bNeedToSetSelectSurfaceButtonEnabledValue = false;
    bool mCanHideAffectedObjects = false;
    ARSurfaceTemplateListenerBase* mListener = nullptr;
    bool mExpanded = false;
};

/// Plays the options' opening or closing on a buttons container, and says which it is now.
void ToggleAROptions(SceneObject* buttonsContainer, bool& expanded);
/// Content cameras: every camera on an active object under the session's scene content object.
void SetARContentCamerasEnabled(bool enabled);
/// The session's time scale while the arena is out of the scene or back.
void SetARCoverTimeScale(float scale);

/// A menu screen's door to the AR surface screen for the selected dragon.
class ARDragonManager : public Component {
    CLASS(ARDragonManager, Component)

public:
    using eARUITabs = ARGameManager::eARUITabs;
    using eARButtonActions = ARGameManager::eARButtonActions;

    class ARGameListener : public ARGameManager::ARGameListenerBase {
    public:
        explicit ARGameListener(ARDragonManager& source) : m_kSource(source) {}
        void onProceedWithARSurfaceSelector(bool b) override { m_kSource.onProceedWithARSurfaceSelector(b); }
        void onNeedToAskForCameraPermission() override {
            if (m_kSource.AsksForCamera()) ARGameManager::SharedInstance()->RequestNativeCameraPermission();
        }

    private:
        ARDragonManager& m_kSource;
    };

    class ARSurfaceTemplateListener : public IARSurface::ARSurfaceTemplateListenerBase {
    public:
        explicit ARSurfaceTemplateListener(ARDragonManager& source) : mSource(source) {}
        void onBackPressed() override { mSource.onPressedARSurfaceBack(); }
        void onSurfaceDetectedPressed() override { mSource.onSurfaceDetectedPressed(); }
        void onARChangedState(IARSurface::eARSurfaceState s) override { mSource.onChangeState(s); }

    private:
        ARDragonManager& mSource;
    };

    static constexpr float c_fDefaultZoomValue = 1.f;
    static inline std::string arSurfaceTemplate = "ARSurfacePrefab";
    static constexpr std::string_view SCREENS_PATH = "AR/UI/Screens/";

    void __arButtonPressed();
    void surfaceSelectionAR();
    void backAR();
    virtual void onPressedButtonReturnToMainMenu();
    void __buttonOptionsPressed() { ToggleAROptions(mButtonsContainer.get(), mExpanded); }
    void onProceedWithARSurfaceSelector(bool bCameraIsGranted);
    void onSurfaceDetectedPressed();
    void onPressedARSurfaceBack();
    void onChangeState(IARSurface::eARSurfaceState eState);

    Ptr<IARSurface> surfaceScreen() const { return mARSurfaceComponent; }
    bool expanded() const { return mExpanded; }

protected:
    void OnCreate() override;
    void OnFrame() override;
    /// The scene's arena, which goes onto the surface, if there is one.
    virtual Ptr<SceneObject> FindArena() const;
    /// What is hidden while AR is shown.
    virtual std::vector<Ref<SceneObject>> ObjectsHiddenInAR() const;
    /// Whether the device is asked for its camera when the session finds it not yet granted.
    virtual bool AsksForCamera() const { return true; }

private:
    void loadARSurfaceTemplate();
    void ShowContainer(bool shown);

    Ref<MenuDragonLoader> m_dragonLoader;
    Ref<SceneObject> mGOScreenContainer;
    Ref<SceneObject> mButtonsContainer;
    Ref<SceneObject> mGOARButtonOptions;
    Ref<Button> mButtonSelectSurface;
    Ref<Button> mButtonClose;
    Ref<SceneObject> mGOARSurfaceTemplate;
    Ref<IARSurface> mARSurfaceComponent;
    bool m_bARToBeActive = true;
    std::unique_ptr<ARGameListener> m_pARGameListener;
    std::unique_ptr<ARSurfaceTemplateListener> mARSurfaceListener;
    eARUITabs m_eCurrentTab = eARUITabs::E_TAB_UNKNOWN;
    bool mExpanded = false;
};

/// On the photo screen's AR photo, dragging turns the dragon that stands on the surface.
class DetectedSurfaceController : public Component {
    CLASS(DetectedSurfaceController, Component)

private:
    void OnStart() override { Bind(); }
    void OnEnable() override { Bind(); }
    void Bind();

    Ref<PhotoScreenARFlow> m_arFlow;
    Ref<DragControlRotation> m_dragRotation;
};

/// Pinch zoom of the AR content, relative to where it started.
class DragControlARZoom : public Component {
    CLASS(DragControlARZoom, Component)

public:
    struct Touch {
        Vec2 position;
        Vec2 deltaPosition;
        float deltaTime = 0.f;
    };

    Range range() const { return m_range; }
    void setRange(Range range) { SetRange(range); }
    float speed() const { return m_speed; }
    void setSpeed(float speed) { m_speed = speed; }
    bool restoreOnDisable() const { return m_restoreOnDisable; }
    void setRestoreOnDisable(bool restore) { m_restoreOnDisable = restore; }
    float restoreDuration() const { return m_restoreDuration; }
    void setRestoreDuration(float seconds) { m_restoreDuration = seconds; }
    float value() const { return m_value; }
    Range actualRange() const { return m_actualRange; }

    void SetRange(Range r);
    void ApplyValue(float v);
    void RestoreOriginalValue();
    static Vec2 FixTouchDelta(const Touch& touch);
    /// One frame's pinch; `mobile` is true on Android and iPhone.
    void Pinch(std::span<const Touch> touches, bool mobile);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    Range m_range{0.f, 10.f};
    float m_speed = 0.5f;
    bool m_restoreOnDisable = true;
    float m_restoreDuration = 0.25f;
    float m_initialValue = 1.f;
    float m_value = 1.f;
    Range m_actualRange{1.f, 11.f};
    Tween m_restore;
};

}  // namespace game
