#pragma once

#include "game/platform/ar/ARSurfaces.h"

namespace game {

/// The AR photo mode on a scene of its own: its arena goes on the surface that the camera finds, without a dragon.
class ARSurfaceTest : public Component {
    CLASS(ARSurfaceTest, Component)

public:
    using eARUITabs = ARGameManager::eARUITabs;
    using eARButtonActions = ARGameManager::eARButtonActions;

    class ARGameListener : public ARGameManager::ARGameListenerBase {
    public:
        explicit ARGameListener(ARSurfaceTest& source) : m_kSource(source) {}
        void onProceedWithARSurfaceSelector(bool b) override { m_kSource.onProceedWithARSurfaceSelector(b); }
        void onNeedToAskForCameraPermission() override { ARGameManager::SharedInstance(); }

    private:
        ARSurfaceTest& m_kSource;
    };

    class ARSurfaceTemplateListener : public IARSurface::ARSurfaceTemplateListenerBase {
    public:
        explicit ARSurfaceTemplateListener(ARSurfaceTest& source) : mSource(source) {}
        void onBackPressed() override { mSource.onPressedARSurfaceBack(); }
        void onSurfaceDetectedPressed() override { mSource.onSurfaceDetectedPressed(); }
        void onARChangedState(IARSurface::eARSurfaceState s) override { mSource.onChangeState(s); }

    private:
        ARSurfaceTest& mSource;
    };

    static constexpr float c_fDefaultZoomValue = 1.f;

    void surfaceSelectionAR();
    void backAR();
    void __arButtonPressed();
    void __buttonOptionsPressed() { ToggleAROptions(mButtonsContainer.get(), mExpanded); }
    void onPressedButtonReturnToMainMenu() { ARKitManager::SharedInstance(); }
    void onProceedWithARSurfaceSelector(bool bCameraIsGranted);
    void onPressedARSurfaceBack();
    void onChangeState(IARSurface::eARSurfaceState eState);
    void onSurfaceDetectedPressed();

    Ptr<IARSurface> surfaceScreen() const { return mARSurfaceComponent; }
    bool expanded() const { return mExpanded; }

private:
    void OnCreate() override;
    void OnFrame() override;
    void loadARSurfaceTemplate();
    void ShowContainer(bool shown);

    bool m_bAskingForCameraPermission = false;
    Ref<SceneObject> mGOScreenContainer;
    Ref<SceneObject> mGOARSurfaceTemplate;
    Ref<IARSurface> mARSurfaceComponent;
    Ref<SceneObject> mButtonsContainer;
    Ref<SceneObject> mGOARButtonOptions;
    Ref<Button> mButtonSelectSurface;
    Ref<Button> mButtonClose;
    bool m_bARToBeActive = true;
    std::unique_ptr<ARGameListener> m_pARGameListener;
    std::unique_ptr<ARSurfaceTemplateListener> mARSurfaceListener;
    eARUITabs m_eCurrentTab = eARUITabs::E_TAB_UNKNOWN;
    bool mExpanded = false;
    float m_fImageRot = 0.f;
    bool m_refused = false;
};

}  // namespace game
