/*
 * Plays whole runs from the menu and back to check the popups a run opens: boss results, beaten
 * boss, bonus results, video chests and the first lesson. The fixture's helpers start each kind of
 * run, wait until a popup takes input, leave it by key or by button, and wait for the menu.
 * Everything waits on a condition with a limit in frames, because scenes load and popups move over
 * many frames. Most tests play the same run twice in one game, so each pass must leave the menu
 * ready for the next.
 */
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/controls/Button.h"
#include "game/StartedGameFixture.h"
#include "game/app/FlowManager.h"
#include "game/app/InstanceManager.h"
#include "game/app/SceneController.h"
#include "game/app/run/GameSceneController.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/bosses/BossCampaign.h"
#include "game/bosses/bonus/BonusController.h"
#include "game/bosses/bonus/BonusPopups.h"
#include "game/bosses/boss/BossPopups.h"
#include "game/bosses/boss/BossViziru.h"
#include "game/china/features/tutorial/CNTutorialManager.h"
#include "game/china/features/tutorial/CNTutorialStep.h"
#include "game/china/features/videochests/KPXAdsManager.h"
#include "game/china/features/videochests/PopupGameVideoChest.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/events/ScoreEvents.h"
#include "game/devtools/DebugSettings.h"
#include "game/dragon/DragonPlayer.h"
#include "game/hud/popups/PopupPauseBase.h"
#include "game/menus/MenuSceneController.h"
#include "game/meta/rewards/chests/Chest.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/IDragonData.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/world/collectibles/Collectible.h"
#include "game/world/collectibles/CollectiblesManager.h"
#include "game/world/entities/IEntity.h"
#include "game/world/entities/Reward.h"

namespace game {
namespace {

constexpr std::string_view BOSS = "boss_viziru";
// A count of frames used as the limit of a wait. At thirty frames a second, 1800 frames make sixty
// seconds.
constexpr int A_MINUTE = 1800;

/// The popups that a run opens over its scene, each left by the back key and, in another run, by its own button, as a
/// player leaves them.
class RunPopupsTest : public StartedGameFixture {
protected:
    static UserProfile& User() { return *UsersManager::currentUser(); }
    static BossCampaign& Campaign() { return *User().bossCampaign(); }
    // Looked up afresh at each call, since the controller comes and goes with the run's scene. It
    // is null on the menu.
    static Ptr<GameSceneController> Run() { return InstanceManager::gameSceneController(); }

    void Back() {
        // The key goes down for one frame and up again, so that a later Back counts as a new
        // press. The three frames after it let the popup react.
        Input::Inject(input::KeyChange{Key::Escape, true});
        RunFrames(1);
        Input::Inject(input::KeyChange{Key::Escape, false});
        RunFrames(3);
    }

    void Press(PopupController& popup, std::string_view button) {
        const Ptr<SceneObject> found = popup.object().Find(button);
        // A button that exists but is hidden fails too, as a player could not press it. A failed
        // assertion ends this helper alone and not the test that called it.
        ASSERT_TRUE(found && found->activeInHierarchy()) << button;
        found->GetComponent<Button>()->Press();
        RunFrames(3);
    }

    /// The popup, once it stands open and takes input.
    Ref<PopupController> AwaitPopup(std::string_view path, int frames = A_MINUTE) {
        // An EXPECT, because ASSERT cannot be used in a function that returns a value. If the wait
        // runs out, the result can be empty, which is why the tests assert on it.
        EXPECT_TRUE(RunUntil(
            [path] {
                const Ptr<PopupController> popup = PopupManager::GetOpenPopup(path);
                return popup && popup->isReady();
            },
            frames))
            << path;
        return PopupManager::GetOpenPopup(path).get();
    }

    void AwaitRunning() {
        // While the scene is loading there may be no controller yet, so it is checked before its
        // state is read.
        ASSERT_TRUE(RunUntil([] { return Run() && Run()->state() == RunState::RUNNING; }, A_MINUTE));
    }

    /// Back on the menu, on the screen that the run's mode leads to, with no popup of the run left standing.
    void ExpectMenu(MenuScreen screen) {
        // Asks for the menu to be there and the run to be gone: during the change of scene one of
        // them alone does not mean that it is over.
        ASSERT_TRUE(
            RunUntil([] { return InstanceManager::menuSceneController() && !InstanceManager::gameSceneController(); },
                     A_MINUTE));
        WaitForMenu();
        EXPECT_TRUE(
            RunUntil([screen] { return InstanceManager::menuSceneController()->currentScreen() == screen; }, A_MINUTE));
        // Gives closing popups a second to disappear before they are counted.
        RunFor(1);
        EXPECT_EQ(PopupManager::openPopupsCount(), 0);
    }

    /// As the portal's play button does, with the portal opened for nothing if it was closed.
    void StartBossRun() {
        SkipTheLessons();
        if (Campaign().GetPortalState() != BossPortalState::OPEN) Campaign().OpenPortal(BOSS);
        Campaign().OnPreGameStart();
        // The mode is set before the scene is asked for, so that the run starts under the boss
        // rules.
        SceneController::SetMode(SceneMode::BOSS);
        FlowManager::GoToBoss();
        AwaitRunning();
    }

    /// A boss whose earlier runs have worn it down, dealt its last blow as soon as it is awake.
    void BeatTheBoss() {
        // Opened here, ahead of the health, so that the same check in StartBossRun finds the
        // portal open and does not open it again after the health was set.
        if (Campaign().GetPortalState() != BossPortalState::OPEN) Campaign().OpenPortal(BOSS);
        Campaign().SetBossHealth(BOSS, 30.f);
        StartBossRun();
        Ptr<BossViziru> boss;
        ASSERT_TRUE(RunUntil(
            [&boss] {
                // The boss is kept in the outer variable while polling, so it is at hand once the
                // wait succeeds.
                boss = Scenes::FindComponent<BossViziru>();
                return boss && boss->GetCurrentPhase() != BossPhaseId::PHASE_INIT;
            },
            A_MINUTE));
        // A blow of 100 against the 30 health left is enough in one hit, but only once the opening
        // phase is over, hence the wait above.
        boss->ReceiveDamage(100.f);
        ASSERT_EQ(boss->GetCurrentPhase(), BossPhaseId::PHASE_BOSS_DEAD);
    }

    /// The goblin hunt of the bonus course, from its start signal on, won by six goblins or lost to the clock.
    void PlayBonusHunt(bool win) {
        SkipTheLessons();
        SceneController::SetMode(SceneMode::BONUS);
        User().bonusLevelDragonSku = "dragon_reptile";
        FlowManager::GoToBonus("challenge2");
        AwaitPopup(BonusController::PATH_BLESSINGS)->Dismiss();
        // First waits for the countdown to appear, then for it to go. Without the first wait, the
        // second would be true at once, before the countdown had even opened.
        ASSERT_TRUE(RunUntil([] { return PopupManager::GetOpenPopup(BonusController::PATH_COUNTDOWN) != nullptr; }));
        ASSERT_TRUE(RunUntil([] { return PopupManager::GetOpenPopup(BonusController::PATH_COUNTDOWN) == nullptr; }));
        const Ptr<SceneObject> goblin = GVAddressablesManager::Instance()->LoadTemplate("PF_Worker")->Instantiate();
        // A lost hunt reports no kills. A won one reports the same goblin six times by message, so
        // no goblin has to be chased in the level.
        for (int kill = 0; win && kill < 6; ++kill)
            Messenger::Broadcast<MessengerEvents::ENTITY_KILLED>(nullptr, goblin->GetComponent<IEntity>().get(),
                                                                 Reward{}, KillType::EATEN);
        RunFor(1);
        // Sent for both outcomes with the same arguments, so the kills alone decide between
        // victory and defeat.
        Messenger::Broadcast<MessengerEvents::BONUS_LEVEL_END>(false, "timeout");
    }

    /// A run of a player past the China guide and the runs that bring video chests, whose dragon of the third tier is
    /// given two of the day's video chests, in the highland where they lie.
    void StartRunWithVideoChests() {
        SkipTheLessons();
        CNTutorialManager::SharedInstance().InitTutorialStep(CNTutorialStep::END);
        // Just enough runs for video chests to be enabled.
        User().setGamesPlayed(KPXAdsManager::ENABLE_VIDEO_CHESTS_AT_RUN);
        // A dragon already owned is left as it is.
        if (const Shared<IDragonData> dragon = DragonManager::GetDragonData("dragon_bug");
            dragon->lockState() != DragonLockState::OWNED)
            dragon->Acquire(false);
        User().CurrentDragon = "dragon_bug";
        // Its runs begin by the fen, and the day's chests lie in the highland: this one begins there.
        DebugSettings::overrideSpawnPoint = true;
        DebugSettings::spawnArea = "area1";
        DebugSettings::spawnPoint.clear();
        InstanceManager::menuSceneController()->GoToGame();
        AwaitRunning();
        // The override is shared state, so it is switched off as soon as this run has started and
        // later ones begin where they normally do.
        DebugSettings::overrideSpawnPoint = false;
    }

    /// Hands the dragon a video chest of the run that it has not found yet.
    static bool BringVideoChest() {
        const Ptr<DragonPlayer> player = InstanceManager::player();
        for (CollectibleChest* chest : CollectiblesManager::chests())
            if (player && chest && chest->chestData() && !chest->chestData()->collected() &&
                KPXAdsManager::instance()->IsCNVideoChest(chest->chestData())) {
                // The chest is moved to the dragon, which saves a flight through the level. Chests
                // already collected are passed over, so a second call brings the other one, and
                // false means that none is left.
                chest->transform().setPosition(player->transform().position());
                return true;
            }
        return false;
    }
};

TEST_F(RunPopupsTest, TheBossRunsResultsLeadBackToThePortalByTheBackKeyAsByTheirButton) {
    // Two full runs in one test: the second also shows that a boss run can be started again after
    // returning from the first.
    for (const bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "the back key" : "its button");
        StartBossRun();
        Run()->EndGame(true);
        Ref results = AwaitPopup(PopupResultsBoss::PATH);
        ASSERT_TRUE(results);
        byKey ? Back() : Press(*results, "window/buttons/back");
        ExpectMenu(MenuScreen::BOSS_PORTAL);
    }
}

TEST_F(RunPopupsTest, TheBeatenBossShowsItsRewardsAtTheFirstBackOrTapAndLeadsToTheMenuAtTheSecond) {
    for (const bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "the back key" : "its button");
        BeatTheBoss();
        Ref defeated = AwaitPopup(PopupBossDefeated::PATH);
        ASSERT_TRUE(defeated);
        byKey ? Back() : Press(*defeated, "window/buttons/main");
        RunFor(1);
        EXPECT_EQ(defeated->GetComponent<PopupBossDefeated>()->state(), PopupBossDefeated::State::REWARDS_CLAIMED);
        // The first back or tap only claims the rewards, so the run's scene must still be there.
        EXPECT_TRUE(Run()) << "the run waits for the second";
        byKey ? Back() : Press(*defeated, "window/buttons/main");
        // With rewards waiting, the portal hands them over first.
        ExpectMenu(MenuScreen::PENDING_REWARD);
        while (!User().rewardStack().empty()) User().PopReward();
        InstanceManager::menuSceneController()->GoToScreen(MenuScreen::PLAY);
        RunFor(2);
    }
}

TEST_F(RunPopupsTest, ABonusLevelsResultsWonOrLostLeadBackToTheChallengesByTheBackKeyAsByTheirButton) {
    // Four runs in all, each outcome left once in each way.
    for (const bool win : {true, false}) {
        for (const bool byKey : {true, false}) {
            SCOPED_TRACE(fmt::format("{} by {}", win ? "won" : "lost", byKey ? "the back key" : "its button"));
            PlayBonusHunt(win);
            Ref results = AwaitPopup(win ? PopupResultsBonus::PATH_VICTORY : PopupResultsBonus::PATH_DEFEAT);
            ASSERT_TRUE(results);
            byKey ? Back() : Press(*results, "window/buttons/back");
            ExpectMenu(MenuScreen::BONUS_CHALLENGES);
        }
    }
}

TEST_F(RunPopupsTest, TheVideoChestsBoardResumesTheRunByTheBackKeyAsByItsCloseButton) {
    StartRunWithVideoChests();
    for (const bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "the back key" : "its close button");
        // Each pass uses up one of the run's two video chests, so there is no third to bring.
        ASSERT_TRUE(BringVideoChest()) << "the run places two video chests for a dragon of this tier";
        // 300 frames are ten seconds at the rate of A_MINUTE, enough here because the run is
        // already going and no scene has to load.
        Ref board = AwaitPopup(PopupGameVideoChest::PATH, 300);
        ASSERT_TRUE(board);
        EXPECT_TRUE(Run()->paused());
        byKey ? Back() : Press(*board, "window/close");
        // The popup may be destroyed once closed, which empties the reference, so that is checked
        // before asking whether it is open.
        EXPECT_TRUE(RunUntil([&board] { return !board || !board->isOpen(); }));
        EXPECT_FALSE(Run()->paused());
        EXPECT_EQ(Run()->state(), RunState::RUNNING);
        EXPECT_EQ(PopupManager::openPopupsCount(), 0);
    }
}

TEST_F(RunPopupsTest, TheFirstRunsLessonIgnoresTheBackKeyAndItsPlayButtonStartsTheRunOnceTheLevelIsLoaded) {
    // The lessons are not skipped in this test: the popup under test appears only while the first
    // run's step is open.
    ASSERT_FALSE(User().IsTutorialStepCompleted(TutorialStep::FIRST_RUN));
    InstanceManager::menuSceneController()->GoToGame();
    Ref lesson = AwaitPopup(PopupTutorialControls::PATH);
    ASSERT_TRUE(lesson);
    // The button's readiness is awaited before the back key is tried, so the key is ignored even
    // when the lesson could already be left.
    ASSERT_TRUE(RunUntil([&lesson] { return lesson->GetComponent<PopupTutorialControls>()->buttonReady(); }, A_MINUTE));
    Back();
    RunFor(2);
    EXPECT_TRUE(lesson && lesson->isOpen()) << "the lesson waits for its button";
    // The level is loaded but the run has not begun: that takes the play button below.
    EXPECT_NE(Run()->state(), RunState::RUNNING);
    Press(*lesson, "window/buttons/play");
    EXPECT_TRUE(RunUntil([&lesson] { return !lesson || !lesson->isOpen(); }));
    AwaitRunning();
}

}  // namespace
}  // namespace game
