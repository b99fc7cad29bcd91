/*
 * Connects the simulator scene's two buttons to the game flow, unless DeveloperScene refuses the
 * scene. The answer is taken once in OnCreate, and both handlers check it before doing anything.
 */
#include "game/devtools/debug/SimulatorSceneController.h"

#include "engine/reflect/Describe.h"
#include "game/app/FlowManager.h"
#include "game/devtools/DeveloperScene.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/storage/PersistenceLocalDriver.h"

namespace game {

DESCRIBE(SimulatorSceneController, OnPlayButton, OnResetButton)

void SimulatorSceneController::OnCreate() {
    SceneController::OnCreate();
    m_refused = DeveloperScene::Refused(*this);
}

void SimulatorSceneController::OnPlayButton() {
    if (m_refused) return;
    FlowManager::GoToGame();
}

void SimulatorSceneController::OnResetButton() {
    if (m_refused) return;
    const Ptr<PersistenceFacade> persistence = PersistenceFacade::instance();
    const Ptr<PersistenceLocalDriver> local = persistence ? persistence->LocalDriver() : nullptr;
    // Without a persistence facade or local driver nothing is overwritten, but the game still
    // restarts.
    if (local) local->OverrideWithDefault([] {});
    FlowManager::Restart();
}

}  // namespace game
