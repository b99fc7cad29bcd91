#include "game/StartedGameFixture.h"

#include "engine/scene/Scenes.h"
#include "game/app/GameSceneManager.h"
#include "game/app/InstanceManager.h"
#include "game/app/run/GameSceneController.h"
#include "game/app/startup/LoadingSceneController.h"
#include "game/menus/MenuSceneController.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"

namespace game {

StartedGameFixture::StartedGameFixture(Start start) {
    if (start == Start::AtOnce) StartGame();
}

StartedGameFixture::StartedGameFixture(Start start, EngineOptions options) : ContentFixture(std::move(options)) {
    if (start == Start::AtOnce) StartGame();
}

StartedGameFixture::~StartedGameFixture() {
    StopEngine();
}

void StartedGameFixture::StartGame() {
    Scenes::LoadNow(LoadingSceneController::NAME);
    WaitForMenu();
}

void StartedGameFixture::WaitForMenu() {
    Await("the menu", [] { return InstanceManager::menuSceneController() && !GameSceneManager::isLoading(); });
}

GameSceneController& StartedGameFixture::StartRun() {
    UsersManager::currentUser()->tutorialStep = TutorialStep::ALL;
    InstanceManager::menuSceneController()->GoToGame();
    Await("the run", [] {
        const Ptr<GameSceneController> run = InstanceManager::gameSceneController();
        return run && run->state() == RunState::RUNNING;
    });
    return *InstanceManager::gameSceneController();
}

void StartedGameFixture::Await(std::string_view what, const std::function<bool()>& condition) {
    constexpr int MOST_FRAMES = 900;
    if (!RunUntil(condition, MOST_FRAMES)) throw std::runtime_error(fmt::format("the game did not get to {}", what));
}

}  // namespace game
