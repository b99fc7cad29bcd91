#include "engine/scene/Scenes.h"
#include "game/StartedGameFixture.h"
#include "game/app/ApplicationManager.h"
#include "game/app/startup/LoadingSceneController.h"
#include "game/assets/DeliveryFixture.h"
#include "game/content/DefinitionsManager.h"
#include "game/meta/rewards/chests/ChestManager.h"
#include "game/meta/roster/DragonManager.h"
#include "game/ui/popups/PopupManager.h"
#include "standin/phone/Phone.h"

namespace game {
namespace {

using standin::Phone;
using AppServicesTest = StartedGameFixture;

TEST_F(AppServicesTest, RemindersExistOnlyWhileTheGameIsAwayAndSpareTheNight) {
    constexpr int HOUR = 3600;
    const auto& scheduled = Phone::current()->notifications();
    DefinitionsManager::SharedInstance()->GetDefinition("gameSettings")->SetValue("notificationComeBackTimer", "60");
    WallClock::Set(DateTime::Today().AddHours(22.5).ToUtc());
    Engine::SetPaused(true);
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled.at("sku.not.14").seconds, 19 * HOUR / 2);
    Engine::SetPaused(false);
    EXPECT_TRUE(scheduled.empty());

    ChestManager::dailyChests()[0]->ChangeState(ChestState::COLLECTED);
    Engine::SetPaused(true);
    EXPECT_NEAR(scheduled.at("sku.not.03").seconds, ChestManager::timeToReset().totalSeconds() + 8 * HOUR, 1);
}

TEST_F(AppServicesTest, ACancelledSignInIsNotRepeatedAtLaunchUntilOneSucceeds) {
    ApplicationManager::instance()->GameCenter_Init();
    for (const Phone::Answer answer : {Phone::Answer::No, Phone::Answer::Yes}) {
        Phone::current()->SetAnswer(Phone::Request::GameService, answer);
        ApplicationManager::GameCenter_Login();
        RunFor(1);
        EXPECT_EQ(ApplicationManager::GameCenter_LoginOnStart(), answer == Phone::Answer::Yes);
    }
}

using MissingContentTest = DeliveryFixture;

TEST_F(MissingContentTest, StartUpWaitsForWhatAnEquippedPetNeeds) {
    using State = LoadingSceneController::State;
    Scenes::LoadNow(LoadingSceneController::NAME);
    const Ref<LoadingSceneController> loading = Scenes::FindComponent<LoadingSceneController>();
    ASSERT_TRUE(RunUntil([&] { return loading->state() == State::WAITING_SAVE_FACADE; }));
    ASSERT_TRUE(Files::Write(DownloadOf("odd.name"), m_far));
    assets().Reset();
    Start();
    DefinitionsManager::SharedInstance()->GetDefinition("pet_0")->SetValue("gamePrefab", "letter");
    DragonManager::CurrentDragon()->pets() = {"pet_0"};

    ASSERT_TRUE(RunUntil([&] { return loading->state() == State::DOWNLOADING_MISSING_BUNDLES; }));
    RunFor(2);
    EXPECT_EQ(loading->state(), State::DOWNLOADING_MISSING_BUNDLES);
    EXPECT_EQ(PopupManager::openPopupsCount(), 1);
    assets().GetHandleForAllDownloadables()->SetIsPermissionRequested(true);
    EXPECT_TRUE(RunUntil([&] { return loading->state() == State::DONE; }));
}

}  // namespace
}  // namespace game
