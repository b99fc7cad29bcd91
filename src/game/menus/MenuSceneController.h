#pragma once

#include "game/app/SceneController.h"

namespace game {

/// The controller of the menu scene.
// TODO(menus): the screens, their navigation and the dragon selection
class MenuSceneController : public SceneController {
    CLASS(MenuSceneController, SceneController)

public:
    static constexpr std::string_view NAME = "SC_Menu";

    /// Starts a run, unless a scene is loading.
    void GoToGame();
};

}  // namespace game
