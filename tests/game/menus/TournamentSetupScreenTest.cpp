#include "engine/base/Strings.h"
#include "game/app/GameSettings.h"
#include "game/app/InstanceManager.h"
#include "game/core/events/LiveEvents.h"
#include "game/core/events/Messenger.h"
#include "game/live/LiveFixture.h"
#include "game/live/events/GVTournamentManager.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/loading/LoadingScreen.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/menus/tournament/TournamentScreens.h"

namespace game {
namespace {

class TournamentSetupScreenTest : public LiveFixture {};

// A tournament that ends while its dragon is being set up asks for its rewards there, under the busy veil, whether the
// player has joined it or not; until its end the screen waits for nothing.
TEST_F(TournamentSetupScreenTest, ATournamentThatEndsWhileItsDragonIsSetUpAsksForItsRewardsJoinedOrNot) {
    user().setGamesPlayed(GameSettings::ENABLE_TOURNAMENTS_AT_RUN());
    MenuSceneController& menu = *InstanceManager::menuSceneController();
    GVTournamentManager& tournament = GVLiveDataManager::tournament();
    const TournamentBuildScreen& screen =
        *menu.GetScreenData(MenuScreen::TOURNAMENT_DRAGON_SETUP)->ui->GetComponent<TournamentBuildScreen>();
    int code = 7;
    for (const bool joined : {false, true}) {
        SCOPED_TRACE(joined ? "joined" : "not joined");
        Schedule("tournament", Strings::Replace(R"({'code': CODE, 'startTimestamp': $0, 'endTimestamp': $1,
            'entrance': {'type': 'sc', 'amount': 100, 'dailyFreeTimer': 3600}, 'build': {'dragon': 'dragon_classic'},
            'goal': {'type': 'kill', 'gameMode': {'type': 'normal'}}, 'rewards': []})",
                                                "CODE", std::to_string(++code)));
        Refresh();
        ASSERT_TRUE(tournament.IsRunning());
        if (joined) {
            tournament.SendEntrance("free", 0);
            Settle();
        }
        // The rewards' answer is held back.
        backend().SetFault(
            {.kind = standin::Backend::Fault::Kind::Silent, .only = "/", .action = "tournaments/rewards/get"});
        menu.GoToScreen(MenuScreen::TOURNAMENT_DRAGON_SETUP, true);
        RunFor(1.5);
        EXPECT_FALSE(screen.waitingForRewards()) << "the tournament runs";
        EXPECT_EQ(BusyScreen::state(), BusyScreen::State::HIDDEN);
        Pass(TimeSpan::FromHours(1));
        RunFor(1.5);
        EXPECT_TRUE(screen.waitingForRewards()) << "the tournament is over";
        EXPECT_NE(BusyScreen::state(), BusyScreen::State::HIDDEN);
        Messenger::Broadcast<MessengerEvents::LIVE_EVENT_REWARDS_RECEIVED>(tournament.data().m_eventId,
                                                                           ComunicationErrorCodes::NET_ERROR);
        RunFor(1.5);
        EXPECT_FALSE(screen.waitingForRewards());
        EXPECT_EQ(BusyScreen::state(), BusyScreen::State::HIDDEN);
        backend().SetFault({});
        Settle();
        tournament.ClearEvent();
    }
}

}  // namespace
}  // namespace game
