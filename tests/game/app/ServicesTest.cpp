#include "engine/scene/Scenes.h"
#include "game/StartedGameFixture.h"
#include "game/app/ApplicationManager.h"
#include "game/app/startup/LoadingSceneController.h"
#include "game/assets/DeliveryFixture.h"
#include "game/content/DefinitionsManager.h"
#include "game/meta/rewards/ServerClock.h"
#include "game/meta/rewards/chests/ChestManager.h"
#include "game/meta/rewards/daily/DailyRewardsSequence.h"
#include "game/meta/rewards/missions/Mission.h"
#include "game/meta/rewards/missions/UserMissions.h"
#include "game/meta/roster/DragonManager.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/popups/PopupManager.h"
#include "standin/phone/Phone.h"

namespace game {
namespace {

using standin::Phone;
using AppServicesTest = StartedGameFixture;

TEST_F(AppServicesTest, RemindersExistOnlyWhileTheGameIsAwayAndSpareTheNight) {
    constexpr int HOUR = 3600;
    // A reference, not a copy, so that every later check reads the phone's list as it stands after
    // the latest pause or resume.
    const auto& scheduled = Phone::current()->notifications();
    DefinitionsManager::SharedInstance()->GetDefinition("gameSettings")->SetValue("notificationComeBackTimer", "60");
    WallClock::Set(DateTime::Today().AddHours(22.5).ToUtc());
    Engine::SetPaused(true);
    ASSERT_EQ(scheduled.size(), 1u);
    // 22:30 plus nine and a half hours is 08:00: a reminder that would fall in the night is moved
    // to the morning.
    EXPECT_EQ(scheduled.at("sku.not.14").seconds, 19 * HOUR / 2);
    Engine::SetPaused(false);
    EXPECT_TRUE(scheduled.empty());

    ChestManager::dailyChests()[0]->ChangeState(ChestState::COLLECTED);
    Engine::SetPaused(true);
    EXPECT_NEAR(scheduled.at("sku.not.03").seconds, ChestManager::timeToReset().totalSeconds() + 8 * HOUR, 1);
    // Chests that came back a whole morning ago announce nothing; a second later, they do.
    for (const auto& [overdue, reminded] : {std::pair{8.0, false}, {8.0 - 1.0 / 3600, true}}) {
        Engine::SetPaused(false);
        // The reminder is due eight hours after the reset. A reset exactly eight hours old leaves
        // nothing to wait for and so no reminder; one a second younger still leaves a second.
        ChestManager::setResetTimestamp(ServerClock::Now() - TimeSpan::FromHours(overdue));
        Engine::SetPaused(true);
        EXPECT_EQ(scheduled.contains("sku.not.03"), reminded) << overdue;
    }
}

TEST_F(AppServicesTest, TheMissionsAndDailyRewardRemindersWaitForWhatTheyAnnounce) {
    const auto& scheduled = Phone::current()->notifications();
    const UserProfile& user = *UsersManager::currentUser();
    const Shared<Mission> easy = user.userMissions()->GetMission(MissionDifficulty::EASY);
    const Shared<Mission> medium = user.userMissions()->GetMission(MissionDifficulty::MEDIUM);
    ASSERT_TRUE(easy && medium);
    easy->ChangeState(MissionState::COOLDOWN);
    medium->ChangeState(MissionState::COOLDOWN);
    ASSERT_GT(medium->cooldownRemaining().totalSeconds(), 200.);
    // Leaves the easy mission about 100 seconds while the medium one has more than 200, so the
    // check below can tell the longest cooldown from the shortest.
    easy->DEBUG_SkipCooldownTimer(static_cast<float>(easy->cooldownRemaining().totalSeconds()) - 100.f);
    user.dailyRewards()->CollectNextReward();
    ASSERT_FALSE(user.dailyRewards()->CanCollectNextReward());
    Engine::SetPaused(true);
    // The longest cooldown; the daily reward in the morning after it can be had.
    EXPECT_NEAR(scheduled.at("sku.not.02").seconds, medium->cooldownRemaining().totalSeconds(), 1);
    EXPECT_NEAR(scheduled.at("sku.not.04").seconds, user.dailyRewards()->timeToCollection().totalSeconds() + 8 * 3600,
                1);
    Engine::SetPaused(false);

    // Cooldowns that have run out announce nothing.
    easy->DEBUG_SkipCooldownTimer(-1.f);
    medium->DEBUG_SkipCooldownTimer(-1.f);
    Engine::SetPaused(true);
    EXPECT_FALSE(scheduled.contains("sku.not.02"));
    EXPECT_TRUE(scheduled.contains("sku.not.04"));
}

TEST_F(AppServicesTest, ACancelledSignInIsNotRepeatedAtLaunchUntilOneSucceeds) {
    ApplicationManager::instance()->GameCenter_Init();
    // No has to come first: it turns the sign-in at launch off, and the Yes after it shows that
    // one success turns it on again.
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
    // The letter comes from the far bundle, which start-up still finds missing, so equipping this
    // pet gives it something to wait for.
    DefinitionsManager::SharedInstance()->GetDefinition("pet_0")->SetValue("gamePrefab", "letter");
    DragonManager::CurrentDragon()->pets() = {"pet_0"};

    ASSERT_TRUE(RunUntil([&] { return loading->state() == State::DOWNLOADING_MISSING_BUNDLES; }));
    RunFor(2);
    EXPECT_EQ(loading->state(), State::DOWNLOADING_MISSING_BUNDLES);
    EXPECT_EQ(PopupManager::openPopupsCount(), 1);
    // Two seconds passed above with the popup open and the state unchanged; with the permission
    // recorded, the download goes on and loading reaches its end.
    assets().GetHandleForAllDownloadables()->SetIsPermissionRequested(true);
    EXPECT_TRUE(RunUntil([&] { return loading->state() == State::DONE; }));
}

}  // namespace
}  // namespace game
