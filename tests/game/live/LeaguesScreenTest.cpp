#include "game/app/InstanceManager.h"
#include "game/live/LiveFixture.h"
#include "game/live/leagues/GVLeagueController.h"
#include "game/live/leagues/GVSeasonData.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/leagues/LeaguesScreen.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/navigation/NavigationScreen.h"

namespace game {
namespace {

using Panel = LeaguesScreenController::Panel;

class LeaguesScreenTest : public LiveFixture {};

TEST_F(LeaguesScreenTest, AScreenWithNoSeasonAsksForTheLeaguesOnceAndWaitsOnItsLoadingPanel) {
    MenuSceneController& menu = *InstanceManager::menuSceneController();
    LeaguesScreenController& screen =
        *menu.GetScreenData(MenuScreen::LEAGUES)->ui->GetComponent<LeaguesScreenController>();
    const int asked = backend().CountRequests("/api/levent/getMyEvents");
    Pass(TimeSpan::FromMinutes(1));
    GVLiveDataManager::league().CleanData();
    ASSERT_EQ(GVLiveDataManager::league().season().state(), GVSeasonData::State::NONE);

    // Shown, the screen starts on its loading panel, whose periodic check must not call back into the refresh.
    menu.GoToScreen(MenuScreen::LEAGUES, true);
    RunFrames(1);
    EXPECT_EQ(screen.activePanel(), Panel::LOADING);
    RunFor(2);
    EXPECT_EQ(backend().CountRequests("/api/levent/getMyEvents"), asked + 1);
    screen.Refresh();
    RunFor(1);
    EXPECT_EQ(backend().CountRequests("/api/levent/getMyEvents"), asked + 1)
        << "a refresh 30 s after the last asks again";
}

}  // namespace
}  // namespace game
