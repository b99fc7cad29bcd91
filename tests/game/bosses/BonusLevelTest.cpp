#include "game/StartedGameFixture.h"
#include "game/app/FlowManager.h"
#include "game/app/InstanceManager.h"
#include "game/app/SceneController.h"
#include "game/app/run/GameSceneController.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/bosses/BonusLevelChallenges.h"
#include "game/bosses/bonus/BonusController.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/events/PlayerEvents.h"
#include "game/core/events/ScoreEvents.h"
#include "game/dragon/DamageType.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/world/entities/IEntity.h"
#include "game/world/entities/Reward.h"

namespace game {
namespace {

/// The goblin hunt of the bonus course (six goblins in 60 s), from its start signal on. The kills and the clock's
/// time-out are sent as the dragon's mouth and the HUD's clock would send them.
class BonusLevelTest : public StartedGameFixture {
protected:
    BonusController& StartHunt() {
        WaitForMenu();
        UserProfile& user = *UsersManager::currentUser();
        user.tutorialStep = TutorialStep::ALL;
        SceneController::SetMode(SceneMode::BONUS);
        user.bonusLevelDragonSku = "dragon_reptile";
        FlowManager::GoToBonus("challenge2");
        EXPECT_TRUE(
            RunUntil([] { return PopupManager::GetOpenPopup(BonusController::PATH_BLESSINGS) != nullptr; }, 1200));
        PopupManager::GetOpenPopup(BonusController::PATH_BLESSINGS)->Dismiss();
        EXPECT_TRUE(RunUntil([] { return PopupManager::GetOpenPopup(BonusController::PATH_COUNTDOWN) != nullptr; }));
        EXPECT_TRUE(RunUntil([] { return PopupManager::GetOpenPopup(BonusController::PATH_COUNTDOWN) == nullptr; }));
        m_goblin = GVAddressablesManager::Instance()->LoadTemplate("PF_Worker")->Instantiate();
        return *BonusController::Find();
    }

    void KillGoblins(int count) {
        IEntity* goblin = m_goblin->GetComponent<IEntity>().get();
        for (int i = 0; i < count; ++i)
            Messenger::Broadcast<MessengerEvents::ENTITY_KILLED>(nullptr, goblin, Reward{}, KillType::EATEN);
    }

    static void TimeOut() { Messenger::Broadcast<MessengerEvents::BONUS_LEVEL_END>(false, "timeout"); }

    RunState End() {
        const Ptr<GameSceneController> run = InstanceManager::gameSceneController();
        EXPECT_TRUE(RunUntil(
            [&] { return run->state() == RunState::BONUS_VICTORY || run->state() == RunState::BONUS_DEFEATED; }, 600));
        return run->state();
    }

    static BonusLevelChallenges& Record() { return *UsersManager::currentUser()->bonusLevelChallenges(); }

    Ptr<SceneObject> m_goblin;
};

TEST_F(BonusLevelTest, TheLastGoblinWithASecondLeftWinsThoughTheClockRunsOut) {
    BonusController& level = StartHunt();
    KillGoblins(6);
    EXPECT_EQ(level.killedCounter(), 6);
    RunFor(1);
    TimeOut();
    EXPECT_EQ(End(), RunState::BONUS_VICTORY);
    EXPECT_TRUE(level.IsVictory());
}

TEST_F(BonusLevelTest, AHuntShortOfItsGoalIsLostToTheClockAndKeepsItsBest) {
    BonusController& level = StartHunt();
    KillGoblins(5);
    level.GetConfig().m_earnedStars = 3;
    TimeOut();
    EXPECT_EQ(End(), RunState::BONUS_DEFEATED);
    EXPECT_EQ(Record().GetBonusLevelEarnedStars("challenge2"), 0);
    EXPECT_EQ(Record().GetBonusLevelHighscore("challenge2"), 3);
}

TEST_F(BonusLevelTest, AKnockOutAfterTheGoalLeavesTheVictoryStanding) {
    BonusController& level = StartHunt();
    KillGoblins(6);
    level.GetConfig().m_earnedStars = 4;
    Messenger::Broadcast<MessengerEvents::PLAYER_KO>(DamageType::NORMAL, nullptr);
    Messenger::Broadcast<MessengerEvents::PLAYER_DIED>();
    EXPECT_EQ(End(), RunState::BONUS_VICTORY);
    EXPECT_EQ(Record().GetBonusLevelEarnedStars("challenge2"), 4);
}

}  // namespace
}  // namespace game
