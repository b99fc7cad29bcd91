#pragma once

#include "engine/scene/Component.h"
#include "game/core/events/Broadcaster.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

class PopupController;
class ShowHideAnimator;
class GameSceneController;
class TabSystem;

/// Makes a popup stop the run while it is on screen: a pause from the start of its opening to the end of its closing.
/// Pauses are counted, so stacked popups resume the run when the last has closed. The end of the run destroys it.
class PopupPauseBase : public Component, public IBroadcastListener {
    CLASS(PopupPauseBase, Component)

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;
    virtual void OnOpenPreAnimation();
    virtual void OnClosePostAnimation();
    void OnGameEnd();

    Ref<PopupController> m_popup;
};

/// The pause of a run: its missions, its options and the controls, and the way out.
class PopupPause : public PopupPauseBase {
    CLASS(PopupPause, PopupPauseBase)

public:
    static constexpr std::string_view PATH = "UI/Popups/InGame/PF_PopupPause";
    enum class Tabs { MISSIONS, OPTIONS, FAQ, COUNT };

    void OnEndGameButton();
    void OnDragonInfoButton();
    /// Opens the run's settings over the pause.
    void OnSettingsButton();
    /// It is on top and has finished opening.
    bool CanReturn() const;
    /// The tabs, in the order of `Tabs`: the popup's own unless the template names others.
    Ptr<TabSystem> tabs();

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnOpenPreAnimation() override;

    Ref<SceneObject> m_3dTouch;
    Ref<TabSystem> m_tabs;
};

/// Asks before the run is given up.
class PopupExitRunConfirmation : public PopupPauseBase {
    CLASS(PopupExitRunConfirmation, PopupPauseBase)

public:
    static constexpr std::string_view PATH = "UI/Popups/Message/PF_PopupConfirmationExitRun";

    void OnExitRun();
    void OnDontShowAgainToggled(bool newValue);
};

/// On the first run it explains the controls while the level loads, then turns into the button that starts the run.
class PopupTutorialControls : public Component {
    CLASS(PopupTutorialControls, Component)

public:
    static constexpr std::string_view PATH = "UI/Popups/Tutorial/PF_PopupTutorialControls";
    static constexpr std::string_view LOADING_BG_PATH = "CN/Prefabs/PopupSettings/CN_TutorialLoadingBg";

    void OnPlayButton();
    bool buttonReady() const { return m_buttonReady; }

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnOpenPreAnimation();
    void OnOpenPostAnimation();
    void OnClosePreAnimation();

    Ref<ShowHideAnimator> m_loadingInfo;
    Ref<ShowHideAnimator> m_playButton;
    Ref<Text> m_loadingTxt;
    Ref<GameSceneController> m_sceneController;
    std::string m_localizedLoadingString;
    float m_loadProgress = 0.f;
    bool m_loading = true;
    bool m_buttonReady = false;
};

}  // namespace game
