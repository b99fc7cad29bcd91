#include "engine/base/Strings.h"
#include "engine/text/Text.h"
#include "game/app/GameSettings.h"
#include "game/app/InstanceManager.h"
#include "game/core/events/LiveEvents.h"
#include "game/core/events/Messenger.h"
#include "game/core/time/TimeUtils.h"
#include "game/live/LiveFixture.h"
#include "game/live/events/GVTournamentManager.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/loading/LoadingScreen.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/menus/tournament/TournamentScreens.h"

namespace game {
namespace {

using State = GVLiveEventData::State;

class TournamentSetupScreenTest : public LiveFixture {};

/// A tournament that runs from now for an hour, its `CODE` and whether it is called off (`REFUND`) to be filled in.
constexpr std::string_view TOURNAMENT = R"({'code': CODE, 'startTimestamp': $0, 'endTimestamp': $1, 'refund': REFUND,
    'entrance': {'type': 'sc', 'amount': 100, 'dailyFreeTimer': 3600}, 'build': {'dragon': 'dragon_classic'},
    'goal': {'type': 'kill', 'gameMode': {'type': 'normal'}}, 'rewards': []})";

// A tournament that ends while its information or its dragon's setup is shown asks for its rewards there, under the
// busy veil, and the answer takes the player to them, whether the player has scored in it or not (one who has not gets
// none); until its end the screen waits for nothing.
TEST_F(TournamentSetupScreenTest, ATournamentThatEndsWhileItsScreensAreShownAsksForItsRewardsJoinedOrNot) {
    user().setGamesPlayed(GameSettings::ENABLE_TOURNAMENTS_AT_RUN());
    MenuSceneController& menu = *InstanceManager::menuSceneController();
    GVTournamentManager& tournament = GVLiveDataManager::tournament();
    int code = 7;
    for (const MenuScreen shown : {MenuScreen::TOURNAMENT_INFO, MenuScreen::TOURNAMENT_DRAGON_SETUP}) {
        const TournamentScreenBase& screen = *menu.GetScreenData(shown)->ui->GetComponent<TournamentScreenBase>();
        for (const bool joined : {false, true}) {
            SCOPED_TRACE(testing::Message() << EnumName(shown) << (joined ? ", joined" : ", not joined"));
            Schedule("tournament",
                     Strings::Replace(Strings::Replace(TOURNAMENT, "CODE", std::to_string(++code)), "REFUND", "false"));
            Refresh();
            ASSERT_TRUE(tournament.IsRunning());
            // An entrance paid is not yet a place on the leaderboard: a score is.
            tournament.SendEntrance("free", 0);
            if (joined) tournament.SendScore(100);
            Settle();
            ASSERT_EQ(tournament.data().m_state, joined ? State::JOINED : State::NOT_JOINED);
            menu.GoToScreen(shown, true);
            RunFor(1.5);
            EXPECT_FALSE(screen.waitingForRewards()) << "the tournament runs";
            EXPECT_EQ(BusyScreen::state(), BusyScreen::State::HIDDEN);
            Pass(TimeSpan::FromHours(1));
            EXPECT_TRUE(RunUntil([&] { return screen.waitingForRewards(); }, 90)) << "the tournament is over";
            EXPECT_NE(BusyScreen::state(), BusyScreen::State::HIDDEN);
            // Asked, the event moves on with the clock: with rewards to take for one who scored, or else over.
            EXPECT_EQ(tournament.data().m_state, joined ? State::REWARD_AVAILABLE : State::FINALIZED);
            EXPECT_TRUE(RunUntil([&] { return menu.currentScreen() == MenuScreen::TOURNAMENT_REWARD; }))
                << "the rewards' answer";
            EXPECT_FALSE(screen.waitingForRewards());
            RunFor(1);
            EXPECT_EQ(BusyScreen::state(), BusyScreen::State::HIDDEN);
            menu.GoToScreen(MenuScreen::PLAY, true);
            RunFor(1);
            tournament.ClearEvent();
        }
    }
}

// A tournament called off pays back its entrance and has no rewards to ask for, even when its end passes on one of its
// screens before the entrance comes back.
TEST_F(TournamentSetupScreenTest, ATournamentCalledOffAsksForNoRewardsWhenItEnds) {
    user().setGamesPlayed(GameSettings::ENABLE_TOURNAMENTS_AT_RUN());
    MenuSceneController& menu = *InstanceManager::menuSceneController();
    GVTournamentManager& tournament = GVLiveDataManager::tournament();
    const std::string running = Strings::Replace(TOURNAMENT, "CODE", "20");
    Schedule("tournament", Strings::Replace(running, "REFUND", "false"));
    Refresh();
    ASSERT_TRUE(tournament.IsRunning());
    // The entrance's way back is held up.
    backend().SetFault({.kind = standin::Backend::Fault::Kind::Silent, .only = "/", .action = "tournaments/refund"});
    Schedule("tournament", Strings::Replace(running, "REFUND", "true"));
    tournament.RequestDefinition(true);
    Settle();
    ASSERT_EQ(tournament.data().m_state, State::REFUND);
    Pass(TimeSpan::FromHours(1));
    for (const MenuScreen shown : {MenuScreen::TOURNAMENT_INFO, MenuScreen::TOURNAMENT_DRAGON_SETUP}) {
        SCOPED_TRACE(EnumName(shown));
        menu.GoToScreen(shown, true);
        RunFor(1.5);
        EXPECT_FALSE(menu.GetScreenData(shown)->ui->GetComponent<TournamentScreenBase>()->waitingForRewards());
        EXPECT_EQ(BusyScreen::state(), BusyScreen::State::HIDDEN);
    }
    backend().SetFault({});
}

// The information screen of a tournament still to come counts down to its end, as once it runs, and its start passes
// with nothing to collect.
TEST_F(TournamentSetupScreenTest, TheInformationOfATournamentToComeCountsDownToItsEndAndStaysThroughItsStart) {
    user().setGamesPlayed(GameSettings::ENABLE_TOURNAMENTS_AT_RUN());
    MenuSceneController& menu = *InstanceManager::menuSceneController();
    GVTournamentManager& tournament = GVLiveDataManager::tournament();
    Schedule("tournament", R"({'code': 30, 'startTimestamp': $1, 'endTimestamp': $4, 'entrance': {'type': 'sc',
        'amount': 100}, 'build': {'dragon': 'dragon_classic'}, 'goal': {'type': 'kill', 'gameMode': {'type': 'normal'}},
        'rewards': []})");
    Refresh();
    ASSERT_TRUE(tournament.IsTeasing());
    menu.GoToScreen(MenuScreen::TOURNAMENT_INFO, true);
    RunFor(1.5);
    SceneObject& ui = menu.GetScreenData(MenuScreen::TOURNAMENT_INFO)->ui->object();
    const Text& timer = *ui.Find("Header/timer")->GetComponent<Text>();
    // Hours to its end, where its start is less than one away.
    const auto hours = [](int count) {
        return TimeUtils::FormatTime(count * 3600, TimeUtils::EFormat::ABBREVIATIONS, 1);
    };
    EXPECT_TRUE(Strings::Contains(timer.text(), hours(3))) << timer.text();
    Pass(TimeSpan::FromMinutes(62));
    RunFor(1.5);
    EXPECT_TRUE(tournament.IsRunning());
    EXPECT_FALSE(ui.GetComponent<TournamentInfoScreen>()->waitingForRewards());
    EXPECT_EQ(menu.currentScreen(), MenuScreen::TOURNAMENT_INFO);
    EXPECT_TRUE(Strings::Contains(timer.text(), hours(2))) << timer.text();
}

}  // namespace
}  // namespace game
