#include "game/app/SceneController.h"

#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "game/app/ApplicationManager.h"
#include "game/app/FlowManager.h"
#include "game/app/GameSceneManager.h"
#include "game/app/InstanceManager.h"
#include "game/app/run/GameSceneController.h"
#include "game/core/events/AppEvents.h"
#include "game/menus/MenuSceneController.h"

namespace game {

DESCRIBE(SceneController, m_standalone, m_mainCamera)

void SceneController::OnCreate() {
    if (!m_standalone && GameSceneManager::prevScene().empty()) {
        ApplicationManager::CreateInstance();  // whose frames drive the switch
        FlowManager::Restart();
    }
    InstanceManager::setSceneController(this);
}

void SceneController::OnDestroy() {
    if (InstanceManager::isInstanceCreated() && InstanceManager::sceneController() == this) {
        InstanceManager::setSceneController(nullptr);
    }
}

void SceneController::SetMode(Mode newMode) {
    const Mode oldMode = std::exchange(s_mode, newMode);
    // TODO(menus): MenuSceneController::SetSelectedDragon with the sku of DragonManager::CurrentDragon, when the new
    // mode is DEFAULT and there is an InstanceManager::menuSceneController
    Messenger::Broadcast<MessengerEvents::GAME_MODE_CHANGED>(oldMode, newMode);
}

Ptr<Camera> SceneController::GetMainCameraForCurrentScene() {
    if (const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController()) return menu->mainCamera();
    const Ptr<GameSceneController> run = InstanceManager::gameSceneController();
    // TODO(menus): ResultsSceneController::mainCamera, in place of the run's while it has a resultsScene
    return run ? run->mainCamera() : nullptr;
}

}  // namespace game
