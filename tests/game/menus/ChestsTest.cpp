#include "engine/resources/Resources.h"
#include "game/StartedGameFixture.h"
#include "game/app/GameSettings.h"
#include "game/app/InstanceManager.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/chests/ChestsScreen.h"
#include "game/menus/goals/GoalsScreenController.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/meta/rewards/chests/ChestManager.h"
#include "game/meta/rewards/chests/ChestViewController.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/widgets/SelectableButton.h"

namespace game {
namespace {

class ChestsTest : public StartedGameFixture, public Trackable {
protected:
    ChestsTest() { WaitForMenu(); }
};

TEST_F(ChestsTest, AChestOpensOnItsRewardAloneAndItsBurstEndsWhileTheGameIsPaused) {
    SceneObject& chest = *Resources::LoadTemplate(ChestViewController::TEMPLATE_PATH)->Instantiate();
    ChestViewController& view = *chest.GetComponent<ChestViewController>();
    int opened = 0;
    view.OnChestOpen.Add({this, [&] { ++opened; }});

    view.Open(ChestRewardType::SC, true);
    view.Open(ChestRewardType::PC, false);
    EXPECT_FALSE(chest.Find("rewards/coins")->activeSelf());
    EXPECT_TRUE(chest.Find("rewards/gems")->activeSelf());
    EXPECT_FALSE(chest.Find("rewards/fragments")->activeSelf());

    view.OnLidOpen();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(chest.Find("rewards/burst_pc")->activeSelf());
    EXPECT_TRUE(chest.Find("rewards/loop")->activeSelf());
    Time::setScale(0.f);
    RunFor(2);
    Time::setScale(1.f);
    EXPECT_FALSE(chest.Find("rewards/burst_pc")->activeSelf());
    EXPECT_TRUE(chest.Find("rewards/loop")->activeSelf());

    view.Close();
    EXPECT_FALSE(chest.Find("rewards/loop")->activeSelf());
    EXPECT_FALSE(chest.Find("glow")->activeSelf());
}

TEST_F(ChestsTest, AChestsTabOfANewPlayerIsGreyedAndTheChestsScreenOpensTheChestsFoundToday) {
    MenuSceneController& menu = *InstanceManager::menuSceneController();
    UserProfile& user = *UsersManager::currentUser();
    user.setGamesPlayed(GameSettings::ENABLE_CHESTS_AT_RUN() - 1);
    // The tabs show from the second run's lesson on, which may come before the chests.
    user.SetTutorialStepCompleted(TutorialStep::SECOND_RUN, true);
    menu.GoToScreen(MenuScreen::MISSIONS, true);
    RunFor(1.5);
    SceneObject& goals = menu.GetScreenData(MenuScreen::MISSIONS)->ui->object();
    GoalsScreenController& tabs = *goals.Find("Goals")->GetComponent<GoalsScreenController>();
    EXPECT_FALSE(goals.Find("Goals/tabs/chests")->GetComponent<SelectableButton>()->selectionAllowed());
    EXPECT_FALSE(goals.Find("Goals/tabs/leagues")->GetComponent<SelectableButton>()->selectionAllowed());
    tabs.OnChestsButton();
    RunFor(1);
    EXPECT_EQ(menu.currentScreen(), MenuScreen::MISSIONS);

    user.setGamesPlayed(GameSettings::ENABLE_CHESTS_AT_RUN());
    ChestManager::dailyChests()[0]->ChangeState(ChestState::COLLECTED);
    ChestManager::dailyChests()[0]->setCollectionOrder(1);
    tabs.OnChestsButton();
    RunFor(1.5);
    ASSERT_EQ(menu.currentScreen(), MenuScreen::CHESTS);
    auto& scene = dynamic_cast<ChestsSceneController&>(*menu.GetScreenData(MenuScreen::CHESTS)->scene3d);
    scene.RefreshChests();
    ASSERT_EQ(scene.chestSlots().size(), 5u);
    EXPECT_EQ(ChestManager::collectedChests(), 1);
    EXPECT_TRUE(scene.chestSlots()[0]->collected());
    EXPECT_FALSE(scene.chestSlots()[1]->collected());
}

}  // namespace
}  // namespace game
