#pragma once

#include "engine/scene/Component.h"
#include "game/menus/MenuScreen.h"
#include "game/ui/input/BackButtonHandler.h"

namespace game {

class MenuTransitionManager;
class NavigationScreen;

/// A menu button that leads to a screen, goes back, or starts a run. Each action takes the shared guard against double
/// taps first.
class MenuNavigationButton : public Component {
    CLASS(MenuNavigationButton, Component)

public:
    MenuScreen targetScreen() const { return m_targetScreen; }

    void OnNavigationButton();
    /// Back along the history, unless it is empty or its top is excluded: then to the target screen.
    void OnBackButton();
    void OnStartGameButton();

protected:
    void OnStart() override;
    void GoToTarget();
    void StartGame();

    MenuScreen m_targetScreen = MenuScreen::NONE;
    std::vector<MenuScreen> m_excludedScreens;
    Ref<MenuTransitionManager> m_transitionManager;
};

/// The title screen's play button: the very first play starts a run at once, any later one leads on into the menu.
/// Until the channel has a signed-in player it only asks the channel to sign in.
class MenuPlayButton : public MenuNavigationButton {
    CLASS(MenuPlayButton, MenuNavigationButton)

public:
    void OnPlayButton();
    void OnPlayButtonWW();
    void OnBtnRealNameClick();
};

/// Goes to a menu screen on the back key, while it is enabled.
class NavigationBackButtonHandler : public BackButtonHandler {
    CLASS(NavigationBackButtonHandler, BackButtonHandler)

public:
    void Trigger() override;

private:
    void OnCreate() override;
    void OnEnable() override { Register(); }
    void OnDisable() override { Unregister(); }

    MenuScreen m_targetScreen = MenuScreen::NONE;
    Ref<MenuTransitionManager> m_transitionManager;
};

/// On the menu's base screen: the back key asks whether to leave the game.
class ExitGameBackButtonHandler : public BackButtonHandler {
    CLASS(ExitGameBackButtonHandler, BackButtonHandler)

public:
    void Trigger() override;

private:
    void OnEnable() override { Register(); }
    void OnDisable() override { Unregister(); }
};

/// Does a screen's own back action while that screen is shown.
class ScreenBackButtonHandler : public BackButtonHandler {
    CLASS(ScreenBackButtonHandler, BackButtonHandler)

public:
    void Trigger() override { OnBackButton.Invoke(); }

    BoundEvent<> OnBackButton;

private:
    void OnCreate() override;
    void OnDestroy() override;

    Ref<NavigationScreen> m_screen;
};

}  // namespace game
