/*
 * Exercises the leagues screen, its error and reward panels, the leaderboard and the reward screen
 * against a season served by the test backend. A typical test schedules a season, loads it through
 * the league manager, moves the clock or edits the store, and then reads the season's state, the
 * active panel or the text keys. What the client knows and what the server holds are changed apart
 * from each other, so several tests turn on a Schedule or store edit that the client has not
 * loaded yet. Requests are counted against a baseline taken after the setup, since loading the
 * season makes requests of its own. The reward screen tests have their own fixture, which works on
 * the menu's screen itself.
 */
#include <fmt/core.h>

#include "engine/base/Time.h"
#include "engine/device/Device.h"
#include "engine/reflect/Enum.h"
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/graphics/Image.h"
#include "game/app/InstanceManager.h"
#include "game/china/features/revival/RevivalData.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/time/TimeUtils.h"
#include "game/dragon/portraits/SkinPortraits.h"
#include "game/live/LiveFixture.h"
#include "game/live/leagues/GVLeagueController.h"
#include "game/live/leagues/GVSeasonData.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/leagues/LeaguesScreen.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/menus/quests/GlobalEventsScreen.h"
#include "game/results/LeagueSyncStep.h"
#include "game/results/ResultsScreenController.h"
#include "game/ui/UIConstants.h"
#include "game/ui/text/Localizer.h"

namespace game {
namespace {

using Panel = LeaguesScreenController::Panel;

// ZonesOf is a member because it needs the fixture's Schedule, Settle and backend.
class LeaguesScreenTest : public LiveFixture {
protected:
    std::string ZonesOf(int order, std::string_view ranges);
};

TEST_F(LeaguesScreenTest, AScreenWithNoSeasonAsksForTheLeaguesOnceAndWaitsOnItsLoadingPanel) {
    MenuSceneController& menu = *InstanceManager::menuSceneController();
    LeaguesScreenController& screen =
        *menu.GetScreenData(MenuScreen::LEAGUES)->ui->GetComponent<LeaguesScreenController>();
    const int asked = backend().CountRequests("/api/levent/getMyEvents");
    // Moves past the pause that the leagues keep between two requests, so that showing the screen
    // is free to ask.
    Pass(TimeSpan::FromMinutes(1));
    GVLiveDataManager::league().CleanData();
    ASSERT_EQ(GVLiveDataManager::league().season().state(), GVSeasonData::State::NONE);

    // Shown, the screen starts on its loading panel, whose periodic check must not call back into the refresh.
    menu.GoToScreen(MenuScreen::LEAGUES, true);
    RunFrames(1);
    EXPECT_EQ(screen.activePanel(), Panel::LOADING);
    // Two seconds give the loading panel's periodic check time to run. If it led back into the
    // refresh, the count below would rise by more than one.
    RunFor(2);
    EXPECT_EQ(backend().CountRequests("/api/levent/getMyEvents"), asked + 1);
    // Only about two seconds have passed since the request, well inside the pause, so a direct
    // Refresh must not ask again.
    screen.Refresh();
    RunFor(1);
    EXPECT_EQ(backend().CountRequests("/api/levent/getMyEvents"), asked + 1)
        << "a refresh 30 s after the last asks again";
}

TEST_F(LeaguesScreenTest, OfflineTheScreenSaysSoRatherThanReportingAnUnknownError) {
    MenuSceneController& menu = *InstanceManager::menuSceneController();
    SceneObject& ui = menu.GetScreenData(MenuScreen::LEAGUES)->ui->object();
    LeaguesScreenController& screen = *ui.GetComponent<LeaguesScreenController>();
    LeaguesPanelError& error = *ui.FindDescendant("Error")->GetComponent<LeaguesPanelError>();
    // Compares text keys and not the displayed words, so the result does not depend on the
    // language.
    const auto texts = [&] {
        return std::pair{error.object().Find("panel/title")->GetComponent<Localizer>()->tid(),
                         error.object().Find("panel/message")->GetComponent<Localizer>()->tid()};
    };
    Device::SetReachability(Reachability::None);
    menu.GoToScreen(MenuScreen::LEAGUES, true);
    RunFor(1);
    EXPECT_EQ(screen.activePanel(), Panel::ERROR);
    using Texts = std::pair<std::string, std::string>;
    EXPECT_EQ(texts(), Texts("TID_LEAGUES_OFFLINE_TITLE", "TID_LEAGUES_OFFLINE_MESSAGE"));
    // A season that failed for no reason the game knows of.
    error.SetErrorGroup(LeaguesPanelError::ErrorGroup::SEASON);
    EXPECT_EQ(texts().first, "TID_EVENT_RESULTS_UNKNOWN_ERROR");

    // Back on line, a season that the server would not give says there was no answer, and one that it refused
    // gives the server's number.
    Device::SetReachability(Reachability::LocalArea);
    GVSeasonData& season = GVLiveDataManager::league().season();
    using Fault = standin::Backend::Fault;
    // The fault is limited to the action that fetches the season. A status of 500 reaches the
    // season as NET_ERROR, the case of a server that gave no usable answer.
    backend().SetFault({.kind = Fault::Kind::Status, .only = "/", .status = 500, .action = "leagues/season/get"});
    season.RequestData(true);
    Settle();
    // Cleared before the next request, so that the second failure is a refusal that the server
    // words itself.
    backend().SetFault({});
    ASSERT_EQ(season.liveDataError(), ComunicationErrorCodes::NET_ERROR);
    error.SetErrorGroup(LeaguesPanelError::ErrorGroup::SEASON);
    EXPECT_EQ(texts(), Texts("TID_LEAGUES_OFFLINE_TITLE", "TID_NO_RESPONSE"));
    // Without a season in the schedule the server answers with an error code of its own. The two
    // ASSERT_NE below make sure of that before the text is checked.
    ASSERT_TRUE(backend().WithStore([](standin::Store& store) { store.Document("schedule").Remove("season"); }));
    season.RequestData(true);
    Settle();
    ASSERT_NE(season.liveDataError(), ComunicationErrorCodes::NET_ERROR);
    ASSERT_NE(season.liveDataError(), ComunicationErrorCodes::NO_ERROR);
    error.SetErrorGroup(LeaguesPanelError::ErrorGroup::SEASON);
    EXPECT_EQ(texts(), Texts("TID_EVENT_RESULTS_UNKNOWN_ERROR", "TID_REWARD_AMOUNT"));
    // The number is worked out from the season's current error, so the test does not fix which
    // code the server sends. The second replacement is expected to be empty.
    EXPECT_EQ(error.object().Find("panel/message")->GetComponent<Localizer>()->replacements(),
              (std::vector<std::string>{std::to_string(ErrorCodeEnumToInt(season.liveDataError())), ""}));
}

TEST_F(LeaguesScreenTest, ThePanelsForRewardsThatCouldNotBeFetchedSayWhy) {
    // A season's and a quest's alike; a layout gives them their text.
    const auto panel = [this]<class T>(std::type_identity<T>, std::string_view kind) {
        // T picks the component to fetch and `kind` names it in the layout, so the two must mean
        // the same class. Passing a type_identity lets T be deduced from an ordinary call.
        return MakeTemplate(fmt::format("{{'components': {{'{}': {{'errorText': 'text'}}}}, 'children': {{'text': "
                                        "{{'rect': 'fill', 'components': {{'Text': {{}}, 'Localizer': {{}}}}}}}}}}",
                                        kind))
            .Instantiate()
            ->template GetComponent<T>();
    };
    const Ptr<LeaguesPanelRetryRewards> season =
        panel(std::type_identity<LeaguesPanelRetryRewards>(), "LeaguesPanelRetryRewards");
    const Ptr<GlobalEventsPanelRetryRewards> quest =
        panel(std::type_identity<GlobalEventsPanelRetryRewards>(), "GlobalEventsPanelRetryRewards");
    using enum ComunicationErrorCodes;
    // Two codes have a text of their own; the other two stand for the rest and share the unknown
    // error. Both panels get each code, so the season's and the quest's texts cannot drift apart.
    for (const auto& [code, tid] : {std::pair{NET_ERROR, "TID_NET_ERROR"}, std::pair{NO_RESPONSE, "TID_NO_RESPONSE"},
                                    std::pair{LDATA_NOT_FOUND, "TID_EVENT_RESULTS_UNKNOWN_ERROR"},
                                    std::pair{OTHER_ERROR, "TID_EVENT_RESULTS_UNKNOWN_ERROR"}}) {
        season->SetError(code);
        quest->SetError(code);
        EXPECT_EQ(season->object().Find("text")->GetComponent<Localizer>()->tid(), tid) << EnumName(code);
        EXPECT_EQ(quest->object().Find("text")->GetComponent<Localizer>()->tid(), tid) << EnumName(code);
    }
}

TEST_F(LeaguesScreenTest, AScoreThatTheSeasonNoLongerTakesRefreshesTheLeaguesAndSkipsTheLeaderboard) {
    Schedule("season", R"({'startTimestamp': $0, 'closeTimestamp': $2, 'extraTimeTimestamp': $3, 'endTimestamp': $5,
        'leagues': [{'sku': 'league_0', 'rewards': [{'type': 'sc', 'amount': 100, 'target': 5}]}]})");
    // Loads the open season into the client. The second Schedule below is deliberately not
    // followed by a Refresh, so the client goes on believing that the season runs.
    Refresh();
    GVSeasonData& season = GVLiveDataManager::league().season();
    ASSERT_TRUE(season.IsRunning());
    // The servers have closed the season's extra time, which the game has not heard of yet.
    Schedule("season", R"({'startTimestamp': $0, 'closeTimestamp': $0, 'extraTimeTimestamp': $0, 'endTimestamp': $5,
        'leagues': [{'sku': 'league_0', 'rewards': [{'type': 'sc', 'amount': 100, 'target': 5}]}]})");

    const Ptr<ResultsScreenController> controller = MakeTemplate("{'components': {'ResultsScreenController': {}}}")
                                                        .Instantiate()
                                                        ->GetComponent<ResultsScreenController>();
    LeagueSyncStep step(MakeTemplate(LeagueSyncStep::TEMPLATE), *controller);
    // Long enough after the last refresh for the leagues to be asked for again.
    Pass(TimeSpan::FromMinutes(1));
    const int asked = backend().CountRequests("/api/levent/getMyEvents");
    // A minute has passed, and the season must still look open to the client, or the score would
    // not meet the server's refusal.
    ASSERT_TRUE(season.IsRunning());
    step.sync.SendScore();
    EXPECT_TRUE(step.root.Find("busy")->activeSelf());
    // Stops as soon as the reply is in; the two frames after it let the step notice the new state.
    ASSERT_TRUE(RunUntil([&] { return season.scoreDataState() != GVLiveData::State::WAITING_RESPONSE; }));
    RunFrames(2);
    EXPECT_EQ(season.scoreDataState(), GVLiveData::State::ERROR);
    EXPECT_EQ(season.scoreDataError(), ComunicationErrorCodes::SEASON_IS_NOT_ACTIVE);
    // The step ends exactly once and by dismissal, with the error object hidden: the player is not
    // held up by a season that is over.
    EXPECT_EQ(step.finished, 1);
    EXPECT_TRUE(step.sync.hasBeenDismissed());
    EXPECT_FALSE(step.root.Find("error")->activeSelf());
    Settle();
    EXPECT_EQ(backend().CountRequests("/api/levent/getMyEvents"), asked + 1);
}

TEST_F(LeaguesScreenTest, RetryingRewardsThatTheServerSaysAreNotDueRefreshesTheLeaguesInstead) {
    using Season = GVSeasonData::State;
    Schedule("season", R"({'startTimestamp': $0, 'closeTimestamp': $2, 'extraTimeTimestamp': $3, 'endTimestamp': $5,
        'leagues': [{'sku': 'league_0', 'rewards': [{'type': 'sc', 'amount': 100, 'target': 5}]}]})");
    Refresh();
    GVSeasonData& season = GVLiveDataManager::league().season();
    season.SetScore(500, true);
    Settle();
    // UpdateState runs after every hour, so the season goes through its states in turn and does
    // not jump from running to its end. After the third hour the rewards must be pending.
    for (int hour = 0; hour < 3; ++hour) {
        Pass(TimeSpan::FromHours(1));
        season.UpdateState();
    }
    ASSERT_EQ(season.state(), Season::PENDING_REWARDS);
    // Another device of the player's has already finished the season.
    EXPECT_TRUE(backend().WithStore([](standin::Store& store) {
        Json players = store.Document("leaguePlayers");
        std::vector<std::pair<std::string, Json>> finished;
        // Copies are changed and gathered here and written in the loop after it, so the walk over
        // the members has ended before anything is set. With `next` at 0 the server no longer
        // holds rewards for the player.
        for (const auto& [user, player] : players.members()) finished.emplace_back(user, player.Clone().Set("next", 0));
        for (const auto& [user, player] : finished) players.Set(user, player);
    }));
    season.RequestMyRewards();
    Settle();
    ASSERT_EQ(season.rewardDataError(), ComunicationErrorCodes::USER_IS_NOT_PENDING_REWARDS);

    SceneObject& ui = InstanceManager::menuSceneController()->GetScreenData(MenuScreen::LEAGUES)->ui->object();
    LeaguesPanelError& error = *ui.FindDescendant("Error")->GetComponent<LeaguesPanelError>();
    error.SetErrorGroup(LeaguesPanelError::ErrorGroup::REWARDS);
    // As the leagues are not asked for twice in quick succession, a minute must pass before the
    // retry can lead to a request.
    Pass(TimeSpan::FromMinutes(1));
    const int events = backend().CountRequests("/api/levent/getMyEvents");
    error.OnRetryButton();
    // Read before Settle: a new reward request would already have moved the state away from ERROR.
    EXPECT_EQ(season.rewardDataState(), GVLiveData::State::ERROR) << "the rewards are not asked for again";
    Settle();
    EXPECT_EQ(backend().CountRequests("/api/levent/getMyEvents"), events + 1);
}

// Before a season starts, and after it closes while its results are worked out, the screen's header shows the player's
// league with its title, and the time to the start or to the results, counting down once a second; the ladder below
// starts at the player's league.
TEST_F(LeaguesScreenTest, ASeasonToComeOrAwaitingItsResultsShowsThePlayersLeagueAndTheTimeItWaits) {
    using Season = GVSeasonData::State;
    const std::string leagues = "'leagues': [{'sku': 'league_0'}, {'sku': 'league_1'}, {'sku': 'league_2'}]";
    GVSeasonData& season = GVLiveDataManager::league().season();
    // The player stands in the second league.
    const auto placeInSecond = [&] {
        // The first request makes the server create the player's line, without which the loop
        // below would have nothing to change. The second one brings the new order back to the
        // client. Orders count from 0, so 1 is the second league.
        season.RequestData(true);
        Settle();
        EXPECT_TRUE(backend().WithStore([&](standin::Store& store) {
            Json players = store.Document("leaguePlayers");
            for (const auto& [user, player] : players.members()) players.Set(user, TestJson("{'order': 1}"));
        }));
        season.RequestData(true);
        Settle();
        season.UpdateState();
    };
    MenuSceneController& menu = *InstanceManager::menuSceneController();
    SceneObject& ui = menu.GetScreenData(MenuScreen::LEAGUES)->ui->object();
    SceneObject& panel = ui.GetComponentInChildren<LeaguesPanelActive>(true)->object();
    const auto text = [&](std::string_view path) { return panel.Find(path)->GetComponent<Text>()->text(); };
    const auto tid = [&](std::string_view path) { return panel.Find(path)->GetComponent<Localizer>()->tid(); };
    const auto shown = [&](std::string_view path) { return panel.Find(path)->activeInHierarchy(); };
    // Refreshed once a second, the text may stand a second behind the clock.
    const auto counts = [](const std::string& shown, TimeSpan left) {
        // A label that lags shows more time left, never less, so only an added second is allowed.
        // With 90 s left, the texts for 90 and 91 both pass. The lower bound of 0 covers a time
        // that has already run out.
        for (const double late : {0.0, 1.0}) {
            if (shown == TimeUtils::FormatTime(std::max(left.totalSeconds() + late, 0.0),
                                               TimeUtils::EFormat::ABBREVIATIONS_WITHOUT_0_VALUES, 4))
                return true;
        }
        return false;
    };
    // `left` is a function and not a value because the time is read twice, before and after the
    // clock moves.
    struct Row {
        const char* name;
        std::string schedule;
        Season state;
        std::string_view title;
        std::function<TimeSpan()> left;
    };
    const Row rows[] = {
        {"to come",
         "{'startTimestamp': $1, 'closeTimestamp': $2, 'extraTimeTimestamp': $3, 'endTimestamp': $5, " + leagues + "}",
         Season::TEASING, "TID_LEAGUES_TEASING_TITLE", [&] { return season.timeToStart(); }},
        {"awaiting its results",
         "{'startTimestamp': $0, 'closeTimestamp': $0, 'extraTimeTimestamp': $3, 'endTimestamp': $5, " + leagues + "}",
         Season::WAITING_RESULTS, "TID_LEAGUES_REWARDS_PROCESSING", [&] { return season.timeToResuts(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Schedule("season", row.schedule);
        // Drops the season of the previous row, so that its state and league cannot carry over
        // into this one.
        GVLiveDataManager::league().CleanData();
        placeInSecond();
        // placeInSecond has just replaced the player's whole line. The season is therefore opened
        // again until $1, joined with a score, and then an hour passes, which takes it beyond its
        // close but not to the end of its extra time.
        if (row.state == Season::WAITING_RESULTS) {
            // Joined before the season closed.
            Schedule("season",
                     "{'startTimestamp': $0, 'closeTimestamp': $1, 'extraTimeTimestamp': $3, "
                     "'endTimestamp': $5, " +
                         leagues + "}");
            season.RequestData(true);
            Settle();
            season.SetScore(500, true);
            Settle();
            Pass(TimeSpan::FromHours(1));
            season.UpdateState();
        }
        ASSERT_EQ(season.state(), row.state);
        ASSERT_TRUE(season.currentLeague());
        ASSERT_EQ(season.currentLeague()->order(), 1);
        const GVLeagueData& second = *season.currentLeague();
        menu.GoToScreen(MenuScreen::LEAGUES, true);
        RunFor(2);
        ASSERT_TRUE(panel.activeInHierarchy());
        EXPECT_TRUE(shown("Header/teasing"));
        EXPECT_FALSE(shown("Header/joined"));
        EXPECT_FALSE(shown("Header/notJoined"));
        EXPECT_FALSE(shown("Board"));
        EXPECT_EQ(tid("Header/teasing/title/label"), row.title);
        EXPECT_EQ(panel.Find("Header/teasing/icon")->GetComponent<Image>()->sprite(),
                  Resources::Load<Sprite>(UIConstants::LEAGUE_ICONS_PATH() + second.icon()));
        // The name in the header is checked only for a season to come; the ladder's name below is
        // checked for both rows.
        if (row.state == Season::TEASING) EXPECT_EQ(tid("Header/teasing/name"), second.tidName());
        const Ptr<GVLeagueData> selected = panel.GetComponentInChildren<LeagueSelector>(true)->selectedLeague();
        ASSERT_TRUE(selected);
        EXPECT_EQ(selected->order(), 1) << "the ladder starts at the player's league";
        EXPECT_EQ(tid("Ladder/name"), second.tidName());
        EXPECT_TRUE(shown("Ladder/current"));
        EXPECT_TRUE(counts(text("Header/teasing/timer/label"), row.left())) << text("Header/teasing/timer/label");

        const std::string first = text("Header/teasing/timer/label");
        // Both clocks move by the same five minutes to stay in step. The 1.1 s that follow are a
        // little more than one refresh of the label, so it must have been written anew.
        Time::SkipReal(TimeSpan::FromMinutes(5).totalSeconds());
        WallClock::Advance(TimeSpan::FromMinutes(5));
        RunFor(1.1);
        EXPECT_NE(text("Header/teasing/timer/label"), first);
        EXPECT_TRUE(counts(text("Header/teasing/timer/label"), row.left())) << "counting down";
        // Leaves the screen, so that the next row opens it afresh and does not find it already
        // shown.
        menu.GoToScreen(MenuScreen::PLAY, true);
        RunFor(1);
    }
}

/// The season's five leagues against five rivals, the player placed in the league of `order`; the letters of the
/// leaderboard's zones from its top: P promotion, - safe, D demotion.
std::string LeaguesScreenTest::ZonesOf(int order, std::string_view ranges) {
    // `ranges` is placed straight before 'leagues', so it must be empty or end with a comma. The
    // doubled braces come out of fmt::format as single ones.
    const std::string season = fmt::format(R"({{'startTimestamp': $0, 'closeTimestamp': $2, 'extraTimeTimestamp': $3,
        'endTimestamp': $5, {} 'leagues': [{{'sku': 'league_0'}}, {{'sku': 'league_1'}}, {{'sku': 'league_2'}},
        {{'sku': 'league_3'}}, {{'sku': 'league_4'}}]}})",
                                           ranges);
    Schedule("season", season);
    Schedule("rivals",
             "[{'name': 'A', 'score': 5}, {'name': 'B', 'score': 4}, {'name': 'C', 'score': 3}, "
             "{'name': 'D', 'score': 2}, {'name': 'E', 'score': 1}]");
    // Changes only lines that are already in the store, so the season must have been requested
    // before. The edit comes ahead of RequestData, which then loads the chosen league.
    EXPECT_TRUE(backend().WithStore([&](standin::Store& store) {
        Json players = store.Document("leaguePlayers");
        for (const auto& [user, player] : players.members())
            players.Set(user, TestJson(fmt::format("{{'order': {}}}", order)));
    }));
    GVSeasonData& data = GVLiveDataManager::league().season();
    data.RequestData(true);
    Settle();
    // This text can match none of the expected zone strings, so a missing league shows up as a
    // readable mismatch.
    if (!data.currentLeague()) return "no league";
    EXPECT_EQ(data.currentLeague()->order(), order);
    std::string zones;
    // The area's number is the index into the three letters: 0 gives P, 1 gives - and 2 gives D.
    // Reordering the enum's values would silently change the letters.
    for (const auto& item : LeaguesLeaderboardView::Items(data)) zones += "P-D"[static_cast<int>(item.data.area)];
    return zones;
}

TEST_F(LeaguesScreenTest, TheLeaderboardsZonesFollowThePromotionsEndAndTheDemotionsStart) {
    // The player's line is in the store once the season has been asked for.
    Schedule("season", R"({'startTimestamp': $0, 'closeTimestamp': $2, 'extraTimeTimestamp': $3, 'endTimestamp': $5,
        'leagues': [{'sku': 'league_0'}]})");
    Refresh();
    const std::string ranged = "'promoteRange': {'lower': 1, 'upper': 2}, 'demoteRange': {'lower': 3, 'upper': 4},";
    // Orders 0 and 4 are the ends of the ladder. The lowest league demotes nobody, and the highest
    // promotes nobody even with an upper bound of 10. Without ranges the first line is promoted
    // and the rest are demoted, again except at the ends.
    const struct {
        int order;
        std::string ranges;
        std::string zones;
    } cases[] = {
        {2, ranged, "PP-DD"},
        {4, "'promoteRange': {'lower': 0, 'upper': 10}, 'demoteRange': {'lower': 3, 'upper': 5},", "---DD"},
        {0, ranged, "PP---"},
        {2, "", "PDDDD"},
        {4, "", "DDDDD"},
        {0, "", "P----"},
    };
    for (const auto& c : cases) EXPECT_EQ(ZonesOf(c.order, c.ranges), c.zones) << c.order << " " << c.ranges;
}

TEST_F(LeaguesScreenTest, ALinesPillShowsTheBuildsSkinAndAnEmptyReplyKeepsTheLines) {
    SceneObject& screen = *Resources::LoadTemplate("UI/Kit/Screen")->Instantiate();
    // Works on a copy of the shipped view under a screen of its own, so the menu's leaderboard
    // keeps its state for other tests.
    SceneObject& made = *InstanceManager::menuSceneController()
                             ->GetScreenData(MenuScreen::LEAGUES)
                             ->ui->GetComponentsInChildren<LeaguesLeaderboardView>(true)
                             .at(0)
                             ->object()
                             .Instantiate(&screen);
    LeaguesScrollRect& list = *made.GetComponentsInChildren<LeaguesScrollRect>(true).at(0);
    SceneObject& board = *list.object().parent()->parent();
    LeaguesLeaderboardPill& pill =
        *board.Find("pills/player")->Instantiate(&board)->GetComponent<LeaguesLeaderboardPill>();
    LeaguesLeaderboardPillData data;
    data.record.name = "p";
    data.record.build.dragon = "dragon_classic";
    data.record.build.skin = "dragon_classic_1";
    // The level is stored from 0 and shown from 1, so 3 is displayed as 4.
    data.record.build.level = 3;
    pill.InitWithData(data);
    EXPECT_EQ(pill.object().Find("level")->GetComponent<Text>()->text(),
              LocalizationManager::SharedInstance()->Localize("TID_LEAGUES_DRAGON_LEVEL", {"4"}));
    const Ptr<Image> icon = pill.object().Find("dragon")->GetComponent<Image>();
    const auto skin = [](std::string_view sku) {
        return SkinPortraits::OrIcon(
            DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::DISGUISES, sku));
    };
    ASSERT_TRUE(icon && icon->sprite());
    EXPECT_EQ(icon->sprite(), skin("dragon_classic_1"));
    // Without this, a picture shared by both skins, or a fallback to the first skin, would pass
    // the check above.
    EXPECT_NE(icon->sprite(), skin("dragon_classic_0"));

    // Five lines, then a reply without any: the five stay, and the loading icon goes.
    Schedule("season", R"({'startTimestamp': $0, 'closeTimestamp': $2, 'extraTimeTimestamp': $3, 'endTimestamp': $5,
        'leagues': [{'sku': 'league_0'}]})");
    Refresh();
    // Called for what it sets up, not for its result: it schedules the five rivals and loads the
    // season with the player in the second league.
    ZonesOf(1, "");
    LeaguesLeaderboardView& view = *made.GetComponent<LeaguesLeaderboardView>();
    made.SetActive(true);
    view.Refresh();
    RunFrames(2);
    // Counts active pills inside the list. The pill made earlier hangs under the board, outside
    // the list, and does not add to the number.
    const auto shown = [&] { return list.object().GetComponentsInChildren<LeaguesLeaderboardPill>(false).size(); };
    const size_t lines = shown();
    ASSERT_GE(lines, 5u);
    // Puts the empty reply straight into the leaderboard, without a request, so the next Refresh
    // finds no lines to show.
    GVLiveDataManager::league().season().currentLeague()->leaderboard().LoadData(
        TestJson("{'l': [], 'u': {'rank': -1}}"));
    // Switched on by hand, so that finding it off afterwards can be credited to the refresh.
    view.ToggleLoading(true);
    view.Refresh();
    RunFrames(2);
    EXPECT_EQ(shown(), lines);
    EXPECT_FALSE(board.Find("loading")->activeSelf());
    screen.DestroyNow();
}

// Works on the menu's own reward screen and not on a copy, and league results and chapters share
// that screen. That is why a test compares its texts and sizes with those from before the flow.
class LeaguesRewardScreenTest : public LiveFixture {
protected:
    LeaguesRewardScreenTest()
        : menu(*InstanceManager::menuSceneController()),
          ui(menu.GetScreenData(MenuScreen::LEAGUES_REWARD)->ui->object()),
          screen(*ui.GetComponent<LeaguesRewardScreen>()) {}

    // TextOf gives the words as displayed, with the numbers filled in, while TidOf gives the key
    // behind them. The key is what tells whether a league text has been put back.
    std::string TextOf(std::string_view path) const { return ui.Find(path)->GetComponent<Text>()->text(); }
    std::string TidOf(std::string_view path) const { return ui.Find(path)->GetComponent<Localizer>()->tid(); }
    Vec2 SizeOf(std::string_view path) const { return RectTransform::Of(*ui.Find(path))->sizeDelta(); }
    Vec3 PlaceOf(std::string_view path) const { return ui.Find(path)->transform().localPosition(); }

    /// On to the result, as the player taps through the intro.
    void StartChapter(const KPX::ChapterData& chapter) {
        // The flow is started and the chapter filled in before the screen is shown, and the helper
        // returns once the intro step is reached. A failed ASSERT here leaves only this helper,
        // not the test that called it. Steps are compared as int because step() can hold a value
        // of either Step or CustomStep.
        screen.StartFlow();
        screen.InitChapterCompleteUI(chapter);
        menu.GoToScreen(MenuScreen::LEAGUES_REWARD, true);
        ASSERT_TRUE(RunUntil([&] { return screen.step() == static_cast<int>(IRewardScreen::Step::INTRO); }));
        RunFor(0.5);
    }

    // The order of these three matters: members are initialised as declared, `ui` is found through
    // `menu`, and `screen` through `ui`.
    MenuSceneController& menu;
    SceneObject& ui;
    LeaguesRewardScreen& screen;
};

TEST_F(LeaguesRewardScreenTest, AChapterIsCelebratedAsAStepUpAndLeadsToTheRosterWithTheLeagueTextsBack) {
    KPX::ChapterData chapter;
    // Chapters count from 0, so id 1 is the second one: the intro reports chapter 2 as complete
    // and leads on to chapter 3.
    chapter.id = 1;
    chapter.title = "TID_CN_CHAPTER_1";
    chapter.icon = "icon_chapter_1";
    // Button text, ring size and inner ring position are noted before StartChapter, which alters
    // them, and are compared again once the screen has been left.
    const std::string button = TidOf("Result/panel/ButtonGetReward/Text");
    const Vec2 ring = SizeOf("Result/halo/icon/Ring");
    const Vec3 innerRing = PlaceOf("Result/halo/icon/InnerRing");
    const GVSeasonData::State season = GVLiveDataManager::league().season().state();
    StartChapter(chapter);

    EXPECT_EQ(TextOf("Intro/panel/ResultTextNeutral"), "第2章完成");
    EXPECT_EQ(TextOf("Intro/panel/rank"), "前往第3章");
    EXPECT_EQ(TextOf("League/name/label"), "复苏：翻山越岭");
    EXPECT_EQ(SizeOf("Result/halo/icon/Ring"), Vec2(200, 200));
    EXPECT_EQ(PlaceOf("Result/halo/icon/InnerRing"), Vec3(0, 20, 0));

    // With no season ended, a league's result would be none of the three.
    screen.OnContinueButton();
    RunFor(0.5);
    // A chapter uses the promotion text of the league result, with its own words in it, whatever
    // state the season is in.
    EXPECT_TRUE(ui.Find("Result/panel/ResultTextPromotion")->activeSelf());
    EXPECT_FALSE(ui.Find("Result/panel/ResultTextNeutral")->activeSelf());
    EXPECT_EQ(TextOf("Result/panel/ResultTextPromotion"), "新章节开启！");
    EXPECT_EQ(TextOf("Result/panel/ButtonGetReward/Text"), "好的");

    // The season is not the chapter's: nothing is taken from it.
    screen.OnCollectRewardsButton();
    RunFor(1);
    EXPECT_EQ(screen.step(), static_cast<int>(IRewardScreen::Step::REWARD));
    // Collecting goes on to the REWARD step like a league result, but the season keeps its state
    // and no reward is pushed for the user.
    EXPECT_EQ(GVLiveDataManager::league().season().state(), season);
    EXPECT_TRUE(user().rewardStack().empty());
    screen.OnContinueButton();
    // The league texts are checked after the move to the dragon selection, when the chapter flow
    // is over. Left as they were, the next league result would show the chapter's words.
    ASSERT_TRUE(RunUntil([&] { return menu.currentScreen() == MenuScreen::DRAGON_SELECTION; }));

    EXPECT_FALSE(screen.isDragonRevival());
    EXPECT_EQ(TidOf("Result/panel/ButtonGetReward/Text"), button);
    EXPECT_EQ(TidOf("Result/panel/ResultTextPromotion"), "TID_LEAGUES_PROMOTED");
    EXPECT_EQ(TidOf("Result/panel/ResultTextNeutral"), "TID_LEAGUES_STAYED");
    EXPECT_EQ(TidOf("Result/panel/RankInfoText"), "TID_LEAGUES_NEXT_LEAGUE");
    EXPECT_EQ(TidOf("Intro/panel/ResultTextNeutral"), "TID_LEAGUES_FINAL_RANK");
    EXPECT_EQ(SizeOf("Result/halo/icon/Ring"), ring);
    EXPECT_EQ(PlaceOf("Result/halo/icon/InnerRing"), innerRing);
}

TEST_F(LeaguesRewardScreenTest, TheChapterNumbersFollowTheLanguageAndACollectWhileAnimatingWaits) {
    KPX::ChapterData chapter;
    // The id keeps its default, which the texts below count as chapter 1, with chapter 2 to
    // follow.
    chapter.title = "TID_CN_CHAPTER_0";
    chapter.icon = "icon_chapter_0";
    StartChapter(chapter);
    LocalizationManager::SharedInstance()->SetLanguage("lang_english");
    // Tells the texts already on screen about the new language. The chapter numbers have to be
    // filled in again with the English wording, or the lines would keep the old words or lose
    // their numbers.
    Broadcaster::Broadcast<BroadcastEventType::LANGUAGE_CHANGED>();
    RunFrames(2);
    EXPECT_EQ(TextOf("Intro/panel/rank"), "On to chapter 2");
    EXPECT_EQ(TextOf("Intro/panel/ResultTextNeutral"), "Chapter 1 complete");

    screen.OnContinueButton();
    // Sets the animating state by hand, so the tap surely falls within an animation. The test
    // above shows that the same tap otherwise reaches REWARD within a second; here the step must
    // stay at the season's result.
    screen.SetAnimatingState(IRewardScreen::State::ANIMATING);
    screen.OnCollectRewardsButton();
    RunFor(1);
    EXPECT_EQ(screen.step(), static_cast<int>(LeaguesRewardScreen::CustomStep::SEASON_RESULT));
}

}  // namespace
}  // namespace game
