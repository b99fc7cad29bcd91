#include "game/menus/MenuSceneController.h"

#include "engine/reflect/Describe.h"
#include "game/app/FlowManager.h"
#include "game/app/GameSceneManager.h"

namespace game {

DESCRIBE(MenuSceneController, GoToGame)

void MenuSceneController::GoToGame() {
    if (GameSceneManager::isLoading()) return;
    // TODO(menus): LoadingScreen::Toggle, to show it
    FlowManager::GoToGame();
}

}  // namespace game
