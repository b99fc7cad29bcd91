/*
 * Takes the game through its loading scene to the menu, and from there into a run, by running
 * frames until a condition holds. `Await` runs those frames for both steps and throws when they
 * are used up, so `StartGame` and `StartRun` return only once their goal is reached. `StartRun`
 * takes the menu's controller as given, so the menu must be reached first, by the constructor or,
 * with `Later`, by the test.
 */
#include "game/StartedGameFixture.h"

#include "engine/reflect/Enum.h"
#include "engine/scene/Scenes.h"
#include "game/analytics/tracking/TrackingManager.h"
#include "game/app/GameSceneManager.h"
#include "game/app/InstanceManager.h"
#include "game/app/run/GameSceneController.h"
#include "game/app/startup/LoadingSceneController.h"
#include "game/china/features/tutorial/CNTutorialStep.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/core/values/Prefs.h"
#include "game/menus/MenuSceneController.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "standin/phone/Phone.h"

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

void StartedGameFixture::AfterFrame() {
    if (const Ptr<TrackingManager> tracking = TrackingManager::SharedInstance()) tracking->WaitForLogWrites();
}

void StartedGameFixture::StartGame() {
    Scenes::LoadNow(LoadingSceneController::NAME);
    WaitForMenu();
}

void StartedGameFixture::WaitForMenu() {
    // A menu controller alone is not enough, as it may be there while the scene is still loading.
    Await("the menu", [] { return InstanceManager::menuSceneController() && !GameSceneManager::isLoading(); });
}

void StartedGameFixture::SkipTheLessons() {
    UsersManager::currentUser()->tutorialStep = TutorialStep::ALL;
    // Nor the guide's hints of a run, which this device has shown.
    for (int step = 0; step <= static_cast<int>(CNTutorialTriggerSteps::F_CLASSIC_DEATHTALK2); ++step)
        Prefs::SetStringPlayer(EnumName(static_cast<CNTutorialTriggerSteps>(step)), "OK");
}

GameSceneController& StartedGameFixture::StartRun() {
    SkipTheLessons();
    InstanceManager::menuSceneController()->GoToGame();
    Await("the run", [] {
        // Looked up afresh each time, since there may be no run yet in the first frames.
        const Ptr<GameSceneController> run = InstanceManager::gameSceneController();
        return run && run->state() == RunState::RUNNING;
    });
    return *InstanceManager::gameSceneController();
}

void StartedGameFixture::Await(std::string_view what, const std::function<bool()>& condition) {
    constexpr int MOST_FRAMES = 900;
    if (!RunUntil(condition, MOST_FRAMES)) throw std::runtime_error(fmt::format("the game did not get to {}", what));
}

void StartedGameFixture::OnPlainAndNotchedScreens(const std::function<void(bool notch)>& body) {
    // The store's edition asks the phone about its screen; the channel SDK's edition never does.
    standin::Phone::current()->SetStoreChannel("xiaomi");
    PlatformChannelSDKManager::ShareInstance()->InstallChannel("xiaomi");
    for (const bool notch : {false, true}) {
        SCOPED_TRACE(notch ? "notched" : "plain");
        standin::Phone::current()->SetNotch(notch);
        body(notch);
    }
    // The loop ends on the notched screen, so the plain one is put back here.
    standin::Phone::current()->SetNotch(false);
}

}  // namespace game
