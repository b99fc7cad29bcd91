#include "game/app/startup/LoadingSceneController.h"

#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/text/Text.h"
#include "engine/ui/controls/Slider.h"
#include "game/app/ApplicationManager.h"
#include "game/app/FlowManager.h"
#include "game/content/ContentManager.h"

namespace game {

DESCRIBE(LoadingSceneController, m_loadingTxt, m_loadingBar)

void LoadingSceneController::OnCreate() {
    SceneController::OnCreate();
    ApplicationManager::instance()->Init();
}

void LoadingSceneController::OnStart() {
    ContentManager::InitContent();
    SetMode(Mode::DEFAULT);
}

void LoadingSceneController::OnFrame() {
    if (ContentManager::ready()) FlowManager::GoToMenu();
}

}  // namespace game
