#pragma once

#include "game/menus/MenuScreen.h"
#include "game/platform/share/PhotoScreenARFlow.h"

namespace engine {
class Canvas;
}

namespace game {

class AssetsDownloadFlow;
class DragControlRotation;
class DragControlZoom;

/// The menu screen PHOTO: the player turns and zooms the selected dragon, or the reward just opened, and takes its
/// picture through the dragon share screen. The animoji entry shows for dragons that the animoji screen supports. The
/// AR photo, which places the dragon's arena on a surface that the camera sees, is built, but its entry stays hidden in
/// this edition.
class PhotoScreenController : public Component {
    CLASS(PhotoScreenController, Component)

public:
    enum class Mode { DRAGON = 0, EGG_REWARD = 1, COUNT = 2 };

    struct ModeSetup {
        RECORD(ModeSetup)
        Ref<SceneObject> uiContainer;
        Ref<DragControlRotation> dragControl;
        Ref<DragControlZoom> zoomControl;
    };

    /// The one of the menu, or none.
    static Ptr<PhotoScreenController> OfMenu();

    Mode mode() const { return m_mode; }
    void setMode(Mode mode) { SetMode(mode); }
    bool isAnimojiAvailable() const { return m_isAnimojiAvailable; }

    void OnTakePictureButton();
    void OnBackButton();
    void OnARButton();
    void OnAnimojiButton();
    void OnShowPreAnimation();
    void OnShowPostAnimation();
    void OnHidePreAnimation();
    void OnARStateChanged(PhotoScreenARFlow::State oldState, PhotoScreenARFlow::State newState);
    void OnARExit();
    void OnARTakePicture();
    Ptr<PhotoScreenARFlow> arFlow() const { return m_arFlow; }

    /// "dragon_acquired" after the dragon unlock screen, else "dragon".
    static std::string_view LocationFor(MenuScreen previousScreen);

private:
    void OnCreate() override;
    void OnDestroy() override;
    void SetMode(Mode mode);
    void ShowControls(bool shown);
    bool IsARFlowRunning() const;
    static void SetCanvasCameraEnabled(const Ref<Canvas>& canvas, bool enabled);
    void OnMenuScreenTransitionStart(MenuScreen from, MenuScreen to);
    ModeSetup* Current();

    std::vector<ModeSetup> m_modes;
    Ref<SceneObject> m_bottomBar;
    Ref<SceneObject> m_arButton;
    Ref<SceneObject> m_animojiButton;
    Ref<PhotoScreenARFlow> m_arFlow;
    Ref<AssetsDownloadFlow> m_assetsDownloadFlow;
    Mode m_mode = Mode::DRAGON;
    bool m_isARAvailable = false;
    bool m_isAnimojiAvailable = false;
    Ref<Canvas> m_rootUICanvas;
    /// Between the end of the showing and the start of the hiding.
    bool m_showFinished = false;
};

}  // namespace game
