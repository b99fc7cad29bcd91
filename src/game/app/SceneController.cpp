/*
 * Keeps the registry's scene controller in step with the life of each scene, and answers for the
 * current scene through that registry. The mode is static and shared by the scenes, while the
 * camera depends on which class of controller is registered.
 */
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
#include "game/meta/roster/DragonManager.h"
#include "game/results/ResultsSceneController.h"

namespace game {

DESCRIBE(SceneController, m_standalone, m_mainCamera)

void SceneController::OnCreate() {
    // No previous scene means that this one was opened first.
    if (!m_standalone && GameSceneManager::prevScene().empty()) {
        ApplicationManager::CreateInstance();  // whose frames drive the switch
        FlowManager::Restart();
    }
    // Done even after asking for a restart, as the switch comes with later frames and this scene
    // looks up its controller until then.
    InstanceManager::setSceneController(this);
}

void SceneController::OnDestroy() {
    // Clears just its own entry: the next scene's controller may already have taken the slot.
    if (InstanceManager::isInstanceCreated() && InstanceManager::sceneController() == this) {
        InstanceManager::setSceneController(nullptr);
    }
}

void SceneController::SetMode(Mode newMode) {
    const Mode oldMode = std::exchange(s_mode, newMode);
    if (newMode == Mode::DEFAULT) {
        const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
        const auto dragon = DragonManager::CurrentDragon();
        // Comes before the event, so its listeners find the dragon already selected.
        if (menu && dragon) menu->SetSelectedDragon(dragon->sku());
    }
    Messenger::Broadcast<MessengerEvents::GAME_MODE_CHANGED>(oldMode, newMode);
}

Ptr<Camera> SceneController::GetMainCameraForCurrentScene() {
    if (const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController()) return menu->mainCamera();
    const Ptr<GameSceneController> run = InstanceManager::gameSceneController();
    // The run's controller stays registered while its results show, so they are asked first.
    if (run && run->resultsScene()) return run->resultsScene()->mainCamera();
    return run ? run->mainCamera() : nullptr;
}

}  // namespace game
