/*
 * Takes the game's timed events through their lives against a test backend: tournaments, quests,
 * league seasons, passive and global events, welcome back perks, happy hours and customised rules.
 * A typical test schedules a server reply, refreshes, acts on a manager, lets the requests settle,
 * moves the clock on and asks for the state again. The managers are largely shared instances, so
 * the order of steps matters within a test, and some loops put back what they changed before the
 * next case. Time, replies and failures are all set by the test, and the expected figures follow
 * from the scheduled data.
 */
#include "engine/reflect/Enum.h"
#include "engine/render/Texture.h"
#include "game/app/GameSettings.h"
#include "game/app/InstanceManager.h"
#include "game/app/run/GameSceneController.h"
#include "game/content/ContentManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/LiveEvents.h"
#include "game/core/events/Messenger.h"
#include "game/core/text/StringUtils.h"
#include "game/core/time/TimeUtils.h"
#include "game/dragon/powerups/DragonPowerUp.h"
#include "game/live/LiveFixture.h"
#include "game/live/customiser/CustomiserPopups.h"
#include "game/live/customiser/CustomizerManager.h"
#include "game/live/customiser/GVCustomizerManager.h"
#include "game/live/customiser/LiveEventsManager.h"
#include "game/live/data/ComunicationErrorCodes.h"
#include "game/live/events/GVPassiveEventManager.h"
#include "game/live/events/GVTournamentData.h"
#include "game/live/global/GlobalEvent.h"
#include "game/live/global/GlobalEventManager.h"
#include "game/live/perks/HappyHourManager.h"
#include "game/live/perks/WelcomeBackManager.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/loading/LoadingScreen.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/menus/quests/PassiveEventIcon.h"
#include "game/menus/shop/PopupHappyHour.h"
#include "game/menus/shop/ShopPills.h"
#include "game/meta/rewards/trackers/TrackerBase.h"
#include "game/meta/roster/DragonDataClassic.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/modifiers/Modifier.h"
#include "game/net/GameServerManager.h"
#include "game/platform/xpromo/XPromoManager.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/storage/PersistenceLocalDriver.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"

namespace game {

namespace {

using State = GVLiveEventData::State;
using GameMode = GVLiveDataManager::GameMode;

// A player's 500 falls between these two scores, which gives the zero-based rank 1 in the
// tournament and league tests.
constexpr const char* RIVALS = "[{'name': 'Ash', 'score': 900}, {'name': 'Birch', 'score': 300}]";
// The rewards are listed out of order, by targets 10, 1 and 2. Once read they stand as 1, 2 and 10
// with the amounts 50, 20 and 10, and each covers the places after the previous target. The last
// therefore covers places 3 to 10, which are the ranks 2 to 9 counted from 0.
constexpr const char* RANKED =
    R"([{'type': 'sc', 'amount': 10, 'target': 10}, {'type': 'pc', 'amount': 50, 'target': 1},
                                   {'type': 'pc', 'amount': 20, 'target': 2}])";

class LiveEventsTest : public LiveFixture {
protected:
    static GVLiveDataManager& live() { return *GVLiveDataManager::instance(); }

    /// The passive event's icon on the play screen, gone to from the menu.
    Ptr<PassiveEventIcon> PlayScreensPassiveIcon() {
        MenuSceneController& menu = *InstanceManager::menuSceneController();
        menu.GoToScreen(MenuScreen::PLAY, true);
        RunFor(1);
        return menu.GetScreenData(MenuScreen::PLAY)->ui->GetComponentInChildren<PassiveEventIcon>(true);
    }

    /// A passive event scheduled for a player past their first run, in the quests' mode, and its icon there.
    Ptr<PassiveEventIcon> PassiveEventOfAPlayerOnTheQuests(const std::string& event) {
        Schedule("passive", event);
        Refresh();
        // The player's progress comes before the switch of mode: while the first run is not yet
        // through, a switch to the quests leaves the events as they were and the passive event
        // would not become active.
        user().setGamesPlayed(10);
        user().SetTutorialStepCompleted(TutorialStep::FIRST_RUN);
        live().SwitchToGameMode(GVLiveDataManager::GameMode::QUEST);
        return PlayScreensPassiveIcon();
    }

    /// Its goal of that type, in that game mode.
    void ScheduleTournament(const std::string& mode = "{'type': 'normal'}", const std::string& type = "kill") {
        Schedule("rivals", RIVALS);
        // A number after a dollar sign is a time in hours from the scheduling, so this tournament
        // is open from now on and ends in two hours. The free entrance comes back after 3600
        // seconds.
        Schedule("tournament", R"({'code': 7, 'name': 'cup', 'startTimestamp': $0, 'endTimestamp': $2,
            'entrance': {'type': 'sc', 'amount': 100, 'dailyFreeTimer': 3600}, 'build': {'dragon': 'dragon_classic'},
            'goal': {'type': ')" + type +
                                   R"(', 'tidDesc': 'TID_TOURNAMENT_GOAL_KILL', 'gameMode': )" + mode +
                                   "}, 'rewards': " + RANKED + "}");
        Refresh();
    }

    void ScheduleSeason() {
        // The season starts now, closes after two hours, has its extra time until the third and
        // ends at the fifth. Only league_0 has rewards, so a player promoted to league_1 is in a
        // league that gives none. The promotion range 0 to 2 takes in the rank 1 that a score of
        // 500 earns.
        Schedule("rivals", RIVALS);
        Schedule("season", std::string(R"({'startTimestamp': $0, 'closeTimestamp': $2, 'extraTimeTimestamp': $3,
            'endTimestamp': $5, 'promoteRange': {'lower': 0, 'upper': 2}, 'leagues': [{'sku': 'league_0', 'rewards': )") +
                               RANKED + "}, {'sku': 'league_1'}]}");
        Refresh();
    }
};

TEST_F(LiveEventsTest, ATournamentIsEnteredScoredAndRewardedOnce) {
    GVTournamentManager& tournament = GVLiveDataManager::tournament();
    EXPECT_FALSE(tournament.EventExists());
    ScheduleTournament();
    ASSERT_TRUE(tournament.EventExists() && tournament.IsRunning());
    EXPECT_EQ(tournament.tournamentData().tournamentDef().m_rewards[2].ranks, RangeLong(2, 9));

    std::vector<ComunicationErrorCodes> answers;
    Messenger::AddListener<MessengerEvents::TOURNAMENT_ENTRANCE>(
        [&](ComunicationErrorCodes code, const std::string&, int64_t) { answers.push_back(code); });
    // Both entrances ask for the free one. The first uses it up and starts the timer of 3600
    // seconds, so the second, sent straight after, is refused by the server's answer and not by an
    // exception or a missing reply.
    for (int i = 0; i < 2; ++i) {
        tournament.SendEntrance("free", 0);
        Settle();
    }
    EXPECT_EQ(answers, (std::vector{ComunicationErrorCodes::NO_ERROR, ComunicationErrorCodes::ENTRANCE_FREE_INVALID}));
    // The margin of 30 seconds allows for the time that passes while the requests settle.
    EXPECT_NEAR(tournament.TimeToNextFree(), 3600, 30);

    tournament.SendScore(500);
    Settle();
    EXPECT_EQ(tournament.data().m_state, State::JOINED);
    // Ranks count from 0: with 500 against 900 and 300 the player is second, and the reward for
    // target 2, an amount of 20, is the one given below.
    EXPECT_EQ(tournament.data().m_rank, 1);

    // Three hours lead past the end at two. A joined event that has ended turns into one with a
    // reward to claim, and only then are the rewards requested.
    Pass(TimeSpan::FromHours(3));
    tournament.UpdateStateFromTimers();
    ASSERT_TRUE(tournament.IsRewardPending());
    tournament.RequestRewards();
    Settle();
    const auto rewards = tournament.GetMyRewards();
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].reward->amount(), 20);

    // The finish is never sent, as after a crash. The cache remembers, and the reward is not offered again.
    live().SaveEventsToCache();
    Refresh();
    // The test calls no FinishEvent itself, yet one finish has reached the server by the end of
    // the refresh, and the event is gone from the manager.
    EXPECT_EQ(backend().CountRequests("/api/levent/finish"), 1);
    EXPECT_FALSE(tournament.EventExists());
}

TEST_F(LiveEventsTest, AnEventsClockTeasesBeforeItsStartAndKeepsItOpenFromItsStartToItsEndBothIncluded) {
    GVLiveEventData& data = GVLiveDataManager::tournament().data();
    // Nothing is scheduled here. The ids, dates and state are written straight into the manager's
    // data, so that the outcome depends on the clock's rule alone.
    data.m_eventId = data.definition().m_eventId = 7;
    const TimeSpan ms = TimeSpan::FromMilliseconds(1);
    const TimeSpan hour = TimeSpan::FromHours(1);
    struct Case {
        TimeSpan start, end;  // from now
        State before, after;
    };
    // The rows stand at the edges. One millisecond before the start the event is teased, and at
    // the start itself it can be joined. At the very end a joined event is still joined; one
    // millisecond later it has a reward to give if it was joined, and is finalized if it was still
    // only teased.
    const Case cases[] = {
        {ms, hour, State::NOT_JOINED, State::TEASING},
        {TimeSpan::zero, hour, State::TEASING, State::NOT_JOINED},
        {-hour, TimeSpan::zero, State::JOINED, State::JOINED},
        {-hour, TimeSpan::zero, State::NOT_JOINED, State::NOT_JOINED},
        {-hour, -ms, State::JOINED, State::REWARD_AVAILABLE},
        {-hour, -ms, State::TEASING, State::FINALIZED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{} ms to the start, {} ms to the end, {}", c.start.totalMilliseconds(),
                                 c.end.totalMilliseconds(), EnumName(c.before)));
        // The server's estimated time holds for the frame.
        const DateTime now = GameServerManager::GetEstimatedServerTime();
        data.definition().m_startTimestamp = now + c.start;
        data.definition().m_endTimestamp = now + c.end;
        data.m_state = c.before;
        data.UpdateStateFromTimers();
        // The names are compared in place of the values so that a failure prints readable states.
        EXPECT_EQ(EnumName(data.m_state), EnumName(c.after));
    }
}

TEST_F(LiveEventsTest, ATournamentsGameModeIsReadByNameOrNumberAndAnythingElseIsNormal) {
    using Mode = GVTournamentDefinition::TournamentGoal::TournamentMode;
    // A mode is matched by its exact name or by its number as text. A different case, as in Boss,
    // a number past the last mode, as in 5, and an empty type all fall back to the normal mode.
    const std::pair<std::string, Mode> modes[] = {
        {"normal", Mode::NORMAL}, {"0", Mode::NORMAL},  {"time_attack", Mode::TIME_ATTACK},
        {"2", Mode::TIME_LIMIT},  {"race", Mode::RACE}, {"boss", Mode::BOSS},
        {"4", Mode::BOSS},        {"5", Mode::NORMAL},  {"Boss", Mode::NORMAL},
        {"", Mode::NORMAL},
    };
    for (const auto& [type, mode] : modes) {
        GVTournamentDefinition::TournamentGoal goal;
        goal.ParseGoal(Json::Parse(R"({"type": "kill", "gameMode": {"type": ")" + type + R"(", "seconds": 90}})"));
        EXPECT_EQ(goal.m_mode, mode) << '"' << type << '"';
        // Every goal in the loop carries 90 seconds, but only the time limit mode reads them. In
        // the other modes the field stays at -1, the mark of no limit.
        EXPECT_EQ(goal.m_seconds, mode == Mode::TIME_LIMIT ? 90 : -1) << '"' << type << '"';
    }
}

TEST_F(LiveEventsTest, ATournamentsScoreReadsAsPointsOrAsATimeAsItsGoalCounts) {
    GVTournamentManager& tournament = GVLiveDataManager::tournament();
    ScheduleTournament();
    ASSERT_TRUE(tournament.EventExists());
    EXPECT_FALSE(tournament.IsTimeBasedScore());
    EXPECT_EQ(tournament.FormatScore(125), StringUtils::FormatNumber(125)) << "a kill count is a number";
    // The same code 7 is scheduled again with another goal, and the refresh replaces what the
    // manager holds. Type 1 is the time attack, whose score is a length of time in seconds.
    ScheduleTournament("{'type': '1', 'amount': 50}");
    ASSERT_TRUE(tournament.IsTimeBasedScore());
    EXPECT_NE(tournament.FormatScore(125), StringUtils::FormatNumber(125)) << "a time attack's score is a time";
    // 125 seconds are 2 minutes and 5 seconds. There is no field for hours, so the 3725 seconds
    // below read as 62 minutes and 5 seconds.
    EXPECT_EQ(tournament.FormatScore(125), "2:05");
    EXPECT_EQ(tournament.FormatScore(3725), "62:05") << "the minutes take in the hours";
    // The goal's text takes the target of a time attack, the length of a timed run, and nothing in other modes.
    const auto goal = [](const std::vector<std::string>& parameters) {
        return LocalizationManager::SharedInstance()->Localize("TID_TOURNAMENT_GOAL_KILL", parameters);
    };
    // The expected text is made with the same formatter as the goal's, so the test fixes which
    // value is put in and not how a time is worded.
    const std::string timed = TimeUtils::FormatTime(90, TimeUtils::EFormat::WORDS_WITHOUT_0_VALUES, 3);
    for (const auto& [mode, description] : std::vector<std::pair<std::string, std::string>>{
             {"{'type': '1', 'amount': 1500}", goal({StringUtils::FormatNumber(1500)})},
             {"{'type': '2', 'seconds': 90}", goal({timed})},
             {"{'type': 'normal'}", goal({})}}) {
        ScheduleTournament(mode);
        EXPECT_EQ(tournament.GetDescription(), description) << mode;
    }
    // A race or a boss fight is ranked by nothing that the run counts: its run leaves no score.
    for (const char* mode : {"{'type': '3', 'loops': 2}", "{'type': '4'}"}) {
        ScheduleTournament(mode);
        ASSERT_TRUE(tournament.EventExists()) << mode;
        // A score of -1 means that there is none to send, as distinct from a run that counted 0.
        EXPECT_EQ(tournament.GetRunScore(), -1) << mode;
    }
    // Nor does a kill count or a timed run whose goal no tracker counts.
    for (const char* mode : {"{'type': 'normal'}", "{'type': '2', 'seconds': 90}"}) {
        ScheduleTournament(mode, "no_such_goal");
        ASSERT_TRUE(tournament.EventExists()) << mode;
        // An unknown goal type leaves the manager without a tracker, so GetRunScore has to cope
        // with a null one.
        ASSERT_FALSE(tournament.tracker()) << mode;
        EXPECT_EQ(tournament.GetRunScore(), -1) << mode;
    }
}

TEST_F(LiveEventsTest, ATimedTournamentEndsItsRun) {
    // Type 2 is the timed run. One second keeps the test short, as the run has to last until the
    // time is up.
    ScheduleTournament("{'type': '2', 'seconds': 1}");
    live().SwitchToGameMode(GameMode::TOURNAMENT);
    bool timesUp = false;
    Messenger::AddListener<MessengerEvents::TIMES_UP>([&] { timesUp = true; });
    const Ref<GameSceneController> run = &StartRun();
    // The tracker gets its value once the run is under way, so 12 stands for what the run had
    // counted when its time ran out.
    GVLiveDataManager::tournament().tracker()->SetValue(12);
    // The wait ends when the run's state reaches FINISHED or a later one, because the run may
    // already have moved on by the time it is looked at.
    ASSERT_TRUE(RunUntil([&] { return run->state() >= RunState::FINISHED; }));
    EXPECT_TRUE(timesUp);
    EXPECT_TRUE(GVLiveDataManager::tournament().WasLastRunValid());
    EXPECT_EQ(GVLiveDataManager::tournament().GetRunScore(), 12);
}

TEST_F(LiveEventsTest, AQuestPaysTheStepsThatWereReached) {
    // The goal of 3000 is split evenly over the three rewards, which puts their targets at 1000,
    // 2000 and 3000.
    Schedule("quest", R"({'code': 3, 'startTimestamp': $0, 'endTimestamp': $2, 'goal': {'type': 'kill', 'amount': 3000},
        'rewards': [{'type': 'sc', 'amount': 1}, {'type': 'sc', 'amount': 2}, {'type': 'sc', 'amount': 3}]})");
    Refresh();
    BaseQuestManager& quest = GVLiveDataManager::quest();
    ASSERT_TRUE(quest.IsRunning());
    EXPECT_EQ(quest.GetQuestDefinition().m_rewards[0].target, 1000);
    // The fraction is cut off before the multiplier is applied: 1234.9 counts as 1234, and 1234
    // times 1.5 is 1851. Multiplying first would give 1852.35 and so a score of 1852.
    quest.Contribute(1234.9f, 1.5f, false, false);
    Settle();
    EXPECT_EQ(quest.GetQuestData().m_globalScore, 1851);

    Pass(TimeSpan::FromHours(3));
    Refresh();
    ASSERT_TRUE(quest.IsRewardPending());
    quest.RequestRewards();
    Settle();
    // A global score of 1851 is past the first step at 1000 and short of the second at 2000, so
    // one reward is due.
    EXPECT_EQ(quest.GetMyRewards().size(), 1u);
    quest.FinishEvent();
    Settle();
    EXPECT_EQ(quest.data().m_state, State::FINALIZED);

    // The cache still holds the finalized quest. Loading it a week later must not bring the quest
    // back.
    Pass(TimeSpan::FromDays(7));
    live().LoadEventsFromCache();
    EXPECT_FALSE(quest.EventExists());
}

TEST_F(LiveEventsTest, ALeagueSeasonEndsInARewardAndAPromotion) {
    using Season = GVSeasonData::State;
    ScheduleSeason();
    GVSeasonData& season = GVLiveDataManager::league().season();
    ASSERT_EQ(season.state(), Season::NOT_JOINED);
    EXPECT_EQ(season.result(), GVSeasonData::Result::UNKNOWN) << "no result before the season's";
    // Each request waits, without an error, from its sending until its reply.
    const auto waiting = [](GVLiveData::State state, ComunicationErrorCodes error) {
        return state == GVLiveData::State::WAITING_RESPONSE && error == ComunicationErrorCodes::NO_ERROR;
    };
    // The first score is also what joins the season: the state was NOT_JOINED before it and is
    // JOINED at the first look below.
    season.SetScore(500, true);
    EXPECT_TRUE(waiting(season.scoreDataState(), season.scoreDataError()));
    Settle();
    EXPECT_EQ(season.scoreDataState(), GVLiveData::State::VALID);
    EXPECT_EQ(season.currentLeague()->leaderboard().playerRank(), 1);

    // The looks come one, two and three hours after the start. At one hour the season is open, at
    // two it has just closed and waits for results, and at three the extra time is over and the
    // rewards are due.
    for (const Season expected : {Season::JOINED, Season::WAITING_RESULTS, Season::PENDING_REWARDS}) {
        Pass(TimeSpan::FromHours(1));
        season.UpdateState();
        EXPECT_EQ(season.state(), expected);
    }
    season.RequestMyRewards();
    EXPECT_TRUE(waiting(season.rewardDataState(), season.rewardDataError()));
    Settle();
    // The rank 1 lies within the promotion range, so the result moves the player up a league.
    EXPECT_EQ(season.result(), GVSeasonData::Result::PROMOTION);
    // The result names the reward before it is collected, and naming it takes nothing.
    ASSERT_TRUE(season.PendingReward());
    EXPECT_EQ(season.PendingReward()->amount(), 20);
    EXPECT_EQ(season.state(), Season::PENDING_REWARDS);
    // Taking the reward hands it over once. A second call gives null, and the pending reward is
    // empty from then on.
    EXPECT_EQ(season.TakeReward()->amount(), 20);
    EXPECT_FALSE(season.TakeReward());
    EXPECT_FALSE(season.PendingReward());
    // Taking the reward sends nothing to the server. The finalize request is a step of its own,
    // which has to follow the taking and which leads on to the wait for a new season.
    ASSERT_EQ(season.finalizeDataState(), GVLiveData::State::EMPTY);
    season.RequestFinalize();
    EXPECT_TRUE(waiting(season.finalizeDataState(), season.finalizeDataError()));
    Settle();
    EXPECT_EQ(season.state(), Season::WAITING_NEW_SEASON);
    EXPECT_EQ(season.finalizeDataState(), GVLiveData::State::VALID);

    ScheduleSeason();
    // The promotion shows when the next season is read: the player is now in the second league of
    // the list.
    EXPECT_EQ(season.currentLeague()->sku(), "league_1");
    EXPECT_FALSE(GVLiveDataManager::league().GetLeagueData(99));
    // This league has no rewards, and asking for one gives null for an index past the end.
    EXPECT_FALSE(season.currentLeague()->GetReward(5));

    // The rewards in the order of their targets (1, 2, 10), by place in it and by rank; past the last target, the
    // last reward. A league without rewards has none for any rank.
    const Ptr<GVLeagueData> first = GVLiveDataManager::league().GetLeagueData(0);
    ASSERT_TRUE(first);
    const GVLeagueData& league = *first;
    // A missing reward is turned into -1, so that the tables below can state both cases as plain
    // numbers.
    const auto amount = [](const Shared<Metagame::Reward>& reward) { return reward ? reward->amount() : -1; };
    // The index is a position in the sorted rewards. Below 0 and past the last there is no reward,
    // with no clamping to the nearest.
    const std::pair<int, int64_t> byIndex[] = {{-1, -1}, {0, 50}, {1, 20}, {2, 10}, {3, -1}};
    for (const auto& [index, expected] : byIndex) EXPECT_EQ(amount(league.GetReward(index)), expected) << index;
    // Here the rank counts from 1, unlike the leaderboard's playerRank, which counts from 0. Rank
    // 3 has passed the target 2 and so takes the reward of target 10, and a rank past 10 keeps
    // that last reward.
    const std::pair<int, int64_t> byRank[] = {{1, 50}, {2, 20}, {3, 10}, {10, 10}, {11, 10}, {500, 10}};
    for (const auto& [rank, expected] : byRank) EXPECT_EQ(amount(league.GetRewardByRank(rank)), expected) << rank;
    const Ptr<GVLeagueData> bare = season.currentLeague();
    EXPECT_TRUE(bare->rewards().empty());
    EXPECT_FALSE(bare->GetRewardByRank(1));
    EXPECT_FALSE(bare->GetReward(0));
}

TEST_F(LiveEventsTest, AFinishTheServerMissesLeavesTheRewardCollectedAndCachedUntilTheSeasonsClockMovesItOn) {
    using Season = GVSeasonData::State;
    ScheduleSeason();
    GVSeasonData& season = GVLiveDataManager::league().season();
    season.SetScore(500, true);
    Settle();
    // Three hours lead past the close and the extra time. A single look at the clock afterwards is
    // enough to find the rewards pending.
    for (int hour = 0; hour < 3; ++hour) Pass(TimeSpan::FromHours(1));
    season.UpdateState();
    ASSERT_EQ(season.state(), Season::PENDING_REWARDS);
    season.RequestMyRewards();
    Settle();
    ASSERT_TRUE(season.TakeReward());
    ASSERT_EQ(season.state(), Season::REWARDS_COLLECTED);

    // The fault is tied to the finish action, so the rewards have been fetched and taken normally
    // and only the last step fails.
    backend().SetFault({.kind = Fault::Kind::Status, .status = 500, .action = "leagues/finish"});
    season.RequestFinalize();
    Settle();
    EXPECT_EQ(season.finalizeDataState(), GVLiveData::State::ERROR);
    // The failed request changes the state of the request and not of the season. The reward stays
    // marked as collected, so it cannot be taken a second time.
    EXPECT_EQ(season.state(), Season::REWARDS_COLLECTED);
    EXPECT_TRUE(GVLiveDataManager::league().ShouldSaveData()) << "the cache keeps the reward that was taken";
    backend().SetFault({});
    // The results have passed, so the clock ends the season; a second look changes nothing.
    for (int look = 0; look < 2; ++look) {
        season.UpdateState();
        EXPECT_EQ(season.state(), Season::WAITING_NEW_SEASON) << look;
    }
    // Once the season has moved on there is no taken reward left to remember, so the cache is no
    // longer needed.
    EXPECT_FALSE(GVLiveDataManager::league().ShouldSaveData());
}

TEST_F(LiveEventsTest, TheSeasonsClockEndsOneNotJoinedOrToComeAtItsCloseAndMovesNoneItHasNotReadFromTheServer) {
    using Season = GVSeasonData::State;
    GVLeagueController& league = GVLiveDataManager::league();
    GVSeasonData& season = league.season();
    // Not joined: the player stays in the league once the season closes.
    ScheduleSeason();
    ASSERT_EQ(season.state(), Season::NOT_JOINED);
    // After 90 minutes the season is still open, since it closes at two hours. The 30 minutes
    // below reach the close exactly, and that moment already counts as closed.
    Pass(TimeSpan::FromMinutes(90));
    season.UpdateState();
    EXPECT_EQ(season.state(), Season::NOT_JOINED);
    Pass(TimeSpan::FromMinutes(30));
    season.UpdateState();
    EXPECT_EQ(season.state(), Season::WAITING_NEW_SEASON);
    EXPECT_EQ(season.result(), GVSeasonData::Result::NO_CHANGE);
    // With no change of league the next league is the current one and not null.
    EXPECT_EQ(season.nextLeague(), season.currentLeague());

    // To come: teasing until its start, and still teasing after it, until it closes.
    Schedule("season", std::string(R"({'startTimestamp': $1, 'closeTimestamp': $3, 'extraTimeTimestamp': $4,
        'endTimestamp': $6, 'leagues': [{'sku': 'league_0'}, {'sku': 'league_1'}]})"));
    Refresh();
    // The spans add up: the looks come at 0, 90, 150 and 210 minutes. The start is at 60 minutes
    // and the close at 180, so the second and third looks fall inside the open season, and the
    // last falls after its close.
    const std::pair<TimeSpan, Season> teasing[] = {{TimeSpan::FromMinutes(0), Season::TEASING},
                                                   {TimeSpan::FromMinutes(90), Season::TEASING},
                                                   {TimeSpan::FromMinutes(60), Season::TEASING},
                                                   {TimeSpan::FromMinutes(60), Season::WAITING_NEW_SEASON}};
    for (const auto& [span, expected] : teasing) {
        Pass(span);
        season.UpdateState();
        EXPECT_EQ(season.state(), expected) << span.totalMinutes();
    }

    // A season known only from the cache has no dates yet: the clock leaves it as it was.
    for (const char* status : {"JOINED", "WAITING_RESULTS", "NOT_JOINED", "REWARDS_COLLECTED"}) {
        // The loaded data has a league and a status but no dates. If missing dates were taken for
        // a time long past, the clock would end the season on the spot.
        league.LoadData(TestJson(fmt::format("{{'sku': 'league_0', 'status': '{}'}}", status)));
        season.UpdateState();
        EXPECT_EQ(EnumName(season.state()), status);
    }
}

// A modifier that changes nothing and keeps the balance of its calls. 1 means applied once and
// still in force, 0 means absent or properly removed, 2 would show a double application and -1 a
// removal without one.
struct CountedModifier : Modifier {
    CountedModifier() : Modifier("", "", Definition()) {}
    void Apply() override { ++applied; }
    void Remove() override { --applied; }
    int applied = 0;
};

TEST_F(LiveEventsTest, AnEventPastItsCollectedRewardsIsNotActivatedAndOneBeforeItAppliesItsModifiersOnce) {
    Schedule("passive", "{'code': 4, 'startTimestamp': $0, 'endTimestamp': $2, 'mods': ['mod_entity_xp']}");
    Refresh();
    GVLiveEventManager& passive = GVLiveDataManager::passive();
    ASSERT_TRUE(passive.IsRunning());
    const auto modifier = std::make_shared<CountedModifier>();
    // The modifier is added to the definition that the refresh has just read, before the event is
    // activated, because the activation is what applies it.
    passive.data().definition().AddModifier(modifier);
    // Collected rewards do not yet stop an event from being activated. The states that do are
    // finalized, refunded and in need of an update.
    const std::pair<State, bool> states[] = {
        {State::JOINED, true},  {State::REWARD_COLLECTED, true}, {State::FINALIZED, false},
        {State::REFUND, false}, {State::REQUIRES_UPDATE, false},
    };
    for (const auto& [state, activates] : states) {
        SCOPED_TRACE(static_cast<int>(state));
        // Each case starts from an inactive event, which brings the modifier's count back to 0
        // whatever the case before left behind.
        passive.Deactivate();
        passive.data().m_state = state;
        passive.Activate();
        EXPECT_EQ(passive.isActive(), activates);
        EXPECT_EQ(modifier->applied, activates ? 1 : 0);
        // Activating an active event must do nothing: a second Apply would take the count to 2.
        passive.Activate();
        EXPECT_EQ(modifier->applied, activates ? 1 : 0) << "once";
    }
}

TEST_F(LiveEventsTest, AnEventThatAReplyTakesAwayLeavesNoModifierBehind) {
    Schedule("passive", "{'code': 4, 'startTimestamp': $0, 'endTimestamp': $2, 'mods': ['mod_entity_xp']}");
    Refresh();
    ASSERT_TRUE(GVLiveDataManager::passive().IsRunning());
    const auto modifier = std::make_shared<CountedModifier>();
    GVLiveDataManager::passive().data().definition().AddModifier(modifier);
    live().SwitchToGameMode(GameMode::QUEST);
    EXPECT_EQ(modifier->applied, 1);
    // The event ends after two hours, so the next reply no longer brings it.
    Pass(TimeSpan::FromHours(3));
    Refresh();
    // The refresh has to remove the modifiers before it lets go of the event. Otherwise the count
    // would stay at 1 with nothing left to take it back.
    EXPECT_EQ(modifier->applied, 0);
}

TEST_F(LiveEventsTest, AnUndefinedModeChangesNothingUntilAMenuHasSetOneAndThenAppliesThatOneAgain) {
    Schedule("passive", "{'code': 4, 'startTimestamp': $0, 'endTimestamp': $2, 'mods': ['mod_entity_xp']}");
    Refresh();
    ASSERT_TRUE(GVLiveDataManager::passive().IsRunning());
    const auto modifier = std::make_shared<CountedModifier>();
    GVLiveDataManager::passive().data().definition().AddModifier(modifier);
    // The passive event's modifier in play after each switch, in turn.
    const std::pair<GameMode, int> steps[] = {
        {GameMode::UNDEFINED, 0},  {GameMode::QUEST, 1},     {GameMode::UNDEFINED, 1},
        {GameMode::TOURNAMENT, 0}, {GameMode::UNDEFINED, 0}, {GameMode::LEAGUE, 1},
    };
    // For each step the count of the modifier and the event's own active flag have to agree, so a
    // flag that changes without its modifiers, or the reverse, is caught.
    const auto walk = [&](std::span<const std::pair<GameMode, int>> walked) {
        for (const auto& [mode, applied] : walked) {
            live().SwitchToGameMode(mode);
            EXPECT_EQ(modifier->applied, applied) << "after " << static_cast<int>(mode);
            EXPECT_EQ(GVLiveDataManager::passive().isActive(), applied == 1) << "after " << static_cast<int>(mode);
        }
    };
    walk(steps);
    // Before the first run is through, a quest leaves the events as they were and a league takes them off.
    user().tutorialStep = TutorialStep::INIT;
    // The walk before ended in a league with the modifier applied. The quest therefore leaves it
    // at 1, the league takes it off, and the second quest leaves it off: the same mode gives two
    // results.
    const std::pair<GameMode, int> untaught[] = {{GameMode::QUEST, 1}, {GameMode::LEAGUE, 0}, {GameMode::QUEST, 0}};
    walk(untaught);
    // With the tutorial done, the same switch to the quest applies the modifier again.
    user().tutorialStep = TutorialStep::ALL;
    live().SwitchToGameMode(GameMode::QUEST);
    EXPECT_EQ(modifier->applied, 1);
}

// The server sends no such event: it is a passive kind of its own, which ends itself.
TEST_F(LiveEventsTest, ADragonsDiscountEndsOnceTheDragonIsOwnedUnlessItsRewardsAreAlreadyBehindIt) {
    int finished = 0;
    Messenger::AddListener<MessengerEvents::LIVE_EVENT_FINISHED>(
        Callback<int, ComunicationErrorCodes>(Make<Transform>().get(), [&](int, auto) { ++finished; }));
    const int64_t now = DateTime::UtcNow().unixMilliseconds();
    // The two cases differ in the saved status and use a dragon each, since a dragon acquired in
    // the first case would already be owned in the second.
    const std::tuple<std::string, std::string, bool> cases[] = {{"joined", "dragon_crocodile", true},
                                                                {"collected_rewards", "dragon_reptile", false}};
    for (const auto& [status, dragon, ends] : cases) {
        SCOPED_TRACE(status);
        ASSERT_FALSE(DragonManager::IsDragonOwned(dragon));
        // The manager is made anew for each case and goes out of scope with it, so the second case
        // starts without the first one's state.
        GVDiscountEventManager discount;
        // The event began a minute ago and has an hour left, both in milliseconds. The clock
        // therefore cannot end it during the test, and only the purchase of the dragon can.
        discount.LoadData(TestJson(fmt::format(
            "{{'code': 8, 'status': '{}', 'definition': {{'code': 8, 'customMods': [{{'type': 'economy', "
            "'target': 'dragon_price', 'param1': '{}', 'param2': -30, 'param3': 'hc'}}], 'startTimestamp': {}, "
            "'endTimestamp': {}}}}}",
            status, dragon, now - 60'000, now + 3'600'000)));
        ASSERT_TRUE(discount.EventExists());
        discount.Activate();
        finished = 0;
        // The backend's count goes on across the cases, so the test compares with the number
        // before the purchase.
        const int requests = backend().CountRequests("/api/levent/finish");
        Settle();
        EXPECT_EQ(finished, 0) << "not while the dragon is for sale";

        DragonManager::GetDragonData(dragon)->Acquire();
        Settle();
        // A joined discount has nothing left to sell once the dragon is owned and finishes itself,
        // with one request to the server. With its rewards already collected it keeps its state,
        // announces nothing and sends nothing.
        EXPECT_EQ(discount.data().m_state == State::FINALIZED, ends);
        EXPECT_EQ(finished > 0, ends);
        EXPECT_EQ(backend().CountRequests("/api/levent/finish") - requests, ends ? 1 : 0);
    }
}

TEST_F(LiveEventsTest, ARunningEventsDragonModifiersComeWithTheDragonsPowers) {
    Schedule("passive", "{'code': 4, 'startTimestamp': $0, 'endTimestamp': $2, 'mods': ['mod_entity_xp']}");
    Refresh();
    ASSERT_TRUE(GVLiveDataManager::passive().IsRunning());
    const auto modifier = std::make_shared<CountedModifier>();
    GVLiveEventDefinition& event = GVLiveDataManager::passive().data().definition();
    // The dragon's modifiers are a list apart from the event's general ones. Switching the mode
    // activates the event but leaves this list alone until a DragonPowerUp comes into being.
    event.m_dragonMods.push_back(modifier);
    live().SwitchToGameMode(GameMode::QUEST);
    EXPECT_EQ(modifier->applied, 0) << "a dragon's modifier waits for a dragon";
    Make<DragonPowerUp>("dragon");
    RunFrames(1);
    EXPECT_EQ(modifier->applied, 1);
    // The definition belongs to the shared manager, so the test takes its own modifier out again.
    event.m_dragonMods.clear();
}

TEST_F(LiveEventsTest, ATournamentsDragonBringsItsOwnPetsPowers) {
    Schedule("rivals", RIVALS);
    // Unlike the tournament of ScheduleTournament, this build names a pet, pet_2, and it is this
    // pet's power that the test looks for.
    Schedule("tournament", R"({'code': 7, 'name': 'cup', 'startTimestamp': $0, 'endTimestamp': $2,
        'entrance': {'type': 'sc', 'amount': 100}, 'build': {'dragon': 'dragon_classic', 'pets': ['pet_2']},
        'goal': {'type': 'kill', 'gameMode': {'type': 'normal'}}, 'rewards': )" +
                               std::string(RANKED) + "}");
    Refresh();
    // The mode is set before the dragon's powers are made: the tournament has to be active by then
    // for its build to be the one that is read.
    live().SwitchToGameMode(GameMode::TOURNAMENT);
    ASSERT_TRUE(GVLiveDataManager::tournament().isActive());
    // The coin pet's 10 %, whatever the player has equipped.
    const Ptr<DragonPowerUp> powers = Make<DragonPowerUp>("dragon");
    RunFrames(1);
    // The multiplier is held as a percentage to add, so 10 means 10 % and not ten times.
    EXPECT_FLOAT_EQ(powers->entitySCMultiplier(), 10.f);
    live().SwitchToGameMode(GameMode::QUEST);
}

TEST_F(LiveEventsTest, WelcomeBackPerksOutlastAFailedReplyAStaleCacheAndAReload) {
    WelcomeBackManager& welcome = *WelcomeBackManager::instance();
    HappyHourManager::instance()->InitFromDefinitions();
    user().setGamesPlayed(10);
    user().SetClusterId("CLUSTER_GENERIC");
    // An update of the content reads the definitions but activates nothing by itself, since the
    // player has not been away.
    welcome.OnContentUpdate();
    EXPECT_FALSE(welcome.hasBeenActivated());
    // Eight days are more than the seven days of absence that the perks need.
    Pass(TimeSpan::FromDays(8));
    welcome.TryActivation();
    // This edition has no daily rewards for a player to reach, so its perks promise no boosted week.
    ASSERT_TRUE(welcome.IsTournamentPassFree());
    EXPECT_FALSE(welcome.IsBoostedDailyRewardActive());
    // The progress is made before the cache, the failed reply and the reload, so that the last
    // lines can show that none of them loses it.
    GVLiveDataManager::quest().Contribute(300, 1, false, false);

    live().LoadEventsFromCache();
    // The fault leaves the transport intact: the status is 200 and only the body carries an error
    // code. The reply must not be taken for a valid list without events, which would sweep the
    // local quest away.
    backend().SetFault(
        {.kind = Fault::Kind::Status, .only = "getMyEvents", .status = 200, .body = R"({"errorCode": 616})"});
    Refresh();
    // The perks are saved while active, then switched off, then read back. The quest's absence in
    // between proves that it returns from the saved data and was not simply left over.
    const Json saved = welcome.ToJson();
    welcome.Deactivate();
    EXPECT_FALSE(live().IsSoloQuestAvailable());
    welcome.ParseJson(saved);

    ASSERT_TRUE(live().IsSoloQuestAvailable());
    EXPECT_TRUE(live().IsLocalPassiveEventAvailable());
    GVLiveDataManager::quest().RequestRewards();
    // The 300 contributed before the save still count after the reload, and they reach two of the
    // quest's steps.
    EXPECT_EQ(GVLiveDataManager::quest().GetMyRewards().size(), 2u);
}

TEST_F(LiveEventsTest, ThePassiveEventsIconWearsTheWelcomeBacksStyleWhileItsOwnEventRunsAndTheServersAfter) {
    Schedule("passive", "{'code': 4, 'startTimestamp': $0, 'endTimestamp': $9, 'mods': ['mod_entity_xp']}");
    Refresh();
    user().setGamesPlayed(10);
    user().SetClusterId("CLUSTER_GENERIC");
    const Ptr<PassiveEventIcon> icon = PlayScreensPassiveIcon();
    ASSERT_TRUE(icon);
    // Refreshes the icon and returns which of its two looks is on, the modifier's first and the
    // welcome back's second. Comparing the pair also catches both or neither being shown.
    const auto styles = [&] {
        icon->RefreshData(true);
        const auto active = [&](std::string_view name) { return icon->object().Find(name)->activeSelf(); };
        return std::pair(active("root/modifier"), active("root/welcomeBack"));
    };
    EXPECT_EQ(styles(), std::pair(true, false)) << "the server's event";

    // While a run loads the run's mode decides: a level-up modifier shows in a normal run and not in a tournament,
    // and any modifier may show in the boss's run and the bonus course.
    user().SetTutorialStepCompleted(TutorialStep::FIRST_RUN);
    live().SwitchToGameMode(GVLiveDataManager::GameMode::QUEST);  // as a run starts
    LoadingScreen::Toggle(true, false, false);
    for (const auto& [mode, shown] : {std::pair{SceneMode::DEFAULT, true}, std::pair{SceneMode::TOURNAMENT, false},
                                      std::pair{SceneMode::BOSS, true}, std::pair{SceneMode::BONUS, true}}) {
        // The visibility is asked for with the loading screen up, so the scene mode and not the
        // menu's current screen is what decides.
        SceneController::SetMode(mode);
        EXPECT_EQ(icon->RefreshVisibility(false), shown) << EnumName(mode);
    }
    // The mode and the loading screen are put back before the menu is used again, or the checks
    // below would still be judged as a loading run.
    SceneController::SetMode(SceneMode::DEFAULT);
    LoadingScreen::Toggle(false, false, false);
    // In the menu, a screen that is none of the modifier's places leaves the icon as its own rules say.
    MenuSceneController& menu = *InstanceManager::menuSceneController();
    menu.GoToScreen(MenuScreen::MISSIONS, true);
    RunFor(1.5);
    EXPECT_TRUE(icon->RefreshVisibility(false)) << "on the missions";
    menu.GoToScreen(MenuScreen::PLAY, true);
    RunFor(1.5);

    WelcomeBackManager& welcome = *WelcomeBackManager::instance();
    welcome.InitFromDefinitions();
    // Eight days also lead past the end of the server's event after nine hours, so from here on
    // only the welcome back's own event can be shown.
    Pass(TimeSpan::FromDays(8));
    welcome.TryActivation();
    ASSERT_TRUE(live().IsLocalPassiveEventAvailable());
    EXPECT_EQ(styles(), std::pair(false, true)) << "the welcome back's own";

    welcome.Deactivate();
    ASSERT_FALSE(live().IsLocalPassiveEventAvailable());
    // The first event is long over, so a new one with another code is served. Its style can appear
    // only because the local event has been switched off above.
    Schedule("passive", "{'code': 5, 'startTimestamp': $0, 'endTimestamp': $9, 'mods': ['mod_entity_xp']}");
    Refresh();
    ASSERT_TRUE(GVLiveDataManager::passive().EventExists());
    EXPECT_EQ(styles(), std::pair(true, false)) << "the server's again";
}

TEST_F(LiveEventsTest, APassiveEventWithOnlyALateModifierShowsItsIconWithNoModifierOnIt) {
    const Ptr<PassiveEventIcon> icon = PassiveEventOfAPlayerOnTheQuests(
        "{'code': 4, 'startTimestamp': $0, 'endTimestamp': $9, 'mods': ['mod_gameplay_gilded']}");
    ASSERT_TRUE(icon);
    // The cast is not checked at run time. It relies on the passive manager holding a definition
    // of the passive kind.
    const auto& definition = static_cast<GVPassiveEventDefinition&>(GVLiveDataManager::passive().data().definition());
    ASSERT_TRUE(definition.initialized());
    // The definition has been read and still has no main modifier. The icon therefore has to show
    // itself with a null modifier, and both of its looks stay off.
    ASSERT_FALSE(definition.mainMod());
    EXPECT_TRUE(icon->RefreshVisibility(false));
    icon->RefreshData(true);
    EXPECT_FALSE(icon->object().Find("root/modifier")->activeSelf() ||
                 icon->object().Find("root/welcomeBack")->activeSelf());
}

TEST_F(LiveEventsTest, APassiveEventTeasedAheadShowsItsIconOnceItsStartHasPassed) {
    const Ptr<PassiveEventIcon> icon = PassiveEventOfAPlayerOnTheQuests(
        "{'code': 4, 'startTimestamp': $1, 'endTimestamp': $9, 'mods': ['mod_entity_xp']}");
    ASSERT_TRUE(icon);
    // This is a reference to the manager's own data, so the later checks see the changes of state
    // without fetching it again.
    const GVLiveEventData& event = GVLiveDataManager::passive().data();
    EXPECT_EQ(event.m_state, GVLiveEventData::State::TEASING);
    EXPECT_FALSE(icon->shown()) << "not before it starts";

    Pass(TimeSpan::FromHours(1));
    // Nobody asks the icon to refresh here. Running for twice its update period gives its own
    // timer time to notice that the start has passed.
    RunFor(PassiveEventIcon::UPDATE_FREQUENCY * 2);
    EXPECT_EQ(event.m_state, GVLiveEventData::State::JOINED) << "a passive event needs no joining";
    EXPECT_TRUE(icon->shown());

    // Joined as it is, its end finishes it.
    Pass(TimeSpan::FromHours(9));
    // Ten hours have passed in all, which is past the end after nine. A passive event has no
    // reward to wait for, so it goes from joined straight to finalized.
    GVLiveDataManager::passive().UpdateStateFromTimers();
    EXPECT_EQ(event.m_state, GVLiveEventData::State::FINALIZED);
}

TEST_F(LiveEventsTest, WelcomeBackNeedsTheWholeAbsence) {
    WelcomeBackManager& welcome = *WelcomeBackManager::instance();
    user().setGamesPlayed(10);
    user().SetClusterId("CLUSTER_GENERIC");
    welcome.InitFromDefinitions();
    // The spans below are chosen around this value, so the test stops here if the definition holds
    // another one.
    ASSERT_EQ(welcome.def()->GetAsInt("minAbsentDays"), 7);
    // A tenth of a day short of the week is not enough; the whole week is.
    Pass(TimeSpan::FromDays(6.9));
    welcome.TryActivation();
    EXPECT_FALSE(welcome.hasBeenActivated());
    EXPECT_FALSE(welcome.isPopupWaiting());
    Pass(TimeSpan::FromDays(0.1));
    welcome.TryActivation();
    // The absence adds up to 6.9 and 0.1 days. The first, failed attempt does not start the count
    // again, and exactly seven days are enough.
    EXPECT_TRUE(welcome.hasBeenActivated());
    EXPECT_TRUE(welcome.isPopupWaiting());
}

TEST_F(LiveEventsTest, WelcomeBackGivesTheVeteransPerksToWhoeverOwnsTheLastDragonOfTheProgressionAndNoneElsewhere) {
    WelcomeBackManager& welcome = *WelcomeBackManager::instance();
    user().setGamesPlayed(10);
    // No perks are for a player of another cluster, however long away.
    user().SetClusterId("CLUSTER_ELSEWHERE");
    welcome.InitFromDefinitions();
    Pass(TimeSpan::FromDays(8));
    welcome.TryActivation();
    EXPECT_FALSE(welcome.hasBeenActivated() || welcome.isPopupWaiting() || welcome.IsTournamentPassFree());

    user().SetClusterId("CLUSTER_GENERIC");
    // The eight days away still count: the earlier attempt was turned down for the cluster alone
    // and used nothing up, so the change of cluster is enough to activate the perks.
    welcome.TryActivation();
    ASSERT_TRUE(welcome.hasBeenActivated());
    EXPECT_EQ(welcome.perksDef()->sku(), "perks_growing");
    EXPECT_TRUE(live().IsLocalPassiveEventAvailable());

    welcome.Deactivate();
    // Owning the last classic dragon is what makes a player a veteran. The choice is made at the
    // activation, so the perks are switched off first and a new absence follows.
    DragonManager::lastClassicDragon()->Acquire();
    Pass(TimeSpan::FromDays(8));
    welcome.TryActivation();
    ASSERT_TRUE(welcome.hasBeenActivated());
    EXPECT_EQ(welcome.perksDef()->sku(), "perks_veteran");
    // The veteran's perks bring no passive event of their own, unlike the growing player's.
    EXPECT_FALSE(live().IsLocalPassiveEventAvailable());
}

TEST_F(LiveEventsTest, WelcomeBackComesAtMostAsOftenAsAllowedUntilTheProfileIsReset) {
    WelcomeBackManager& welcome = *WelcomeBackManager::instance();
    user().setGamesPlayed(10);
    user().SetClusterId("CLUSTER_GENERIC");
    welcome.InitFromDefinitions();
    // The limit is read from the definition, so the test follows a change of the data. A limit of
    // 0 would leave the loop empty, which is why the next line excludes it.
    const int allowed = welcome.def()->GetAsInt("maxActivationsAllowed");
    ASSERT_GT(allowed, 0);
    for (int i = 0; i < allowed; ++i) {
        // Each activation needs an absence of its own, so the clock moves on before each attempt
        // and not just once.
        Pass(TimeSpan::FromDays(8));
        welcome.TryActivation();
    }
    ASSERT_EQ(welcome.timesActivated(), allowed);
    Pass(TimeSpan::FromDays(8));
    welcome.TryActivation();
    // The absence was long enough this time too, so only the limit can have held the activation
    // back.
    EXPECT_EQ(welcome.timesActivated(), allowed);

    // A reset profile starts the count again.
    welcome.Deactivate();
    EXPECT_EQ(welcome.timesActivated(), 0);
    Pass(TimeSpan::FromDays(8));
    welcome.TryActivation();
    EXPECT_EQ(welcome.timesActivated(), 1);
}

TEST_F(LiveEventsTest, AnExtendedHappyHourKeepsItsNewEnd) {
    HappyHourManager& manager = *HappyHourManager::instance();
    manager.InitFromDefinitions();
    Messenger::Broadcast<MessengerEvents::HC_PACK_ACQUIRED>(false, "gems");
    // The first purchase starts the hour with an extra of 20 %: 500 gems become 600. The second
    // purchase below raises it to 30 %, which makes 650.
    EXPECT_EQ(manager.happyHour().ApplyHappyHourExtra(500), 600);
    Pass(TimeSpan::FromMinutes(50));
    Messenger::Broadcast<MessengerEvents::HC_PACK_ACQUIRED>(false, "gems");
    Pass(TimeSpan::FromMinutes(50));
    // The state is read back from the save 100 minutes after the first purchase and 50 after the
    // second. The happy hour is still on only if the later end was saved with it.
    manager.Load();
    manager.Update();
    EXPECT_EQ(manager.happyHour().ApplyHappyHourExtra(500), 650);
    // This is 61 minutes after the second purchase, so the extended hour is over as well.
    Pass(TimeSpan::FromMinutes(11));
    manager.Update();
    EXPECT_FALSE(manager.IsActive());
    // Over, it gives and keeps no extra: the save holds none, and a pack bought now is paid as it stands.
    EXPECT_EQ(manager.happyHour().extraGemsFactor(), 0.f);
    EXPECT_EQ(manager.happyHour().ApplyHappyHourExtra(500), 500);
    EXPECT_EQ(user().happyHourData()->activeSku, "");
    EXPECT_EQ(user().happyHourData()->extraGemsFactor, 0.f);
}

// A dated happy hour starts in the very second of its start, and not a second before.
TEST_F(LiveEventsTest, ADatedHappyHourStartsInTheSecondOfItsStart) {
    HappyHourManager& manager = *HappyHourManager::instance();
    // Happy hours are open only from a certain number of runs, and the player is put exactly on
    // it.
    user().setGamesPlayed(GameSettings::ENABLE_HAPPY_HOUR_AT_RUN());
    // The first pass starts the hour one second from now and must find it inactive; the second
    // starts it in the current second and must find it active. The later pass replaces the
    // definition of the earlier one under the same key.
    for (const int ahead : {1, 0}) {
        const int64_t now = GameServerManager::GetEstimatedServerTime().unixSeconds();
        (*DefinitionsManager::SharedInstance()->GetDefinitions(DefinitionsCategory::HAPPY_HOUR))["dated"] =
            std::make_shared<DefinitionNode>(DefinitionNode::Properties{{"sku", "dated"},
                                                                        {"enabled", "true"},
                                                                        {"startDate", std::to_string(now + ahead)},
                                                                        {"endDate", std::to_string(now + 3600)}});
        // The definition is added first, because this is the call that makes the manager read it.
        manager.InitFromDefinitions();
        manager.Update();
        // The test works in whole seconds. If the clock had moved into the next one meanwhile, the
        // result would prove nothing, so it stops with a message of its own.
        ASSERT_EQ(GameServerManager::GetEstimatedServerTime().unixSeconds(), now) << "the second has passed";
        EXPECT_EQ(manager.IsActive(), ahead == 0) << ahead << " s ahead";
    }
}

TEST_F(LiveEventsTest, AHappyHourForAllPacksRaisesTheSmallerPacksTooAfterABigOneWasBought) {
    HappyHourManager& manager = *HappyHourManager::instance();
    manager.InitFromDefinitions();
    Messenger::Broadcast<MessengerEvents::HC_PACK_ACQUIRED>(false, "com.tesvor.gv.gem6");
    ASSERT_TRUE(manager.IsActive());
    ASSERT_EQ(manager.happyHour().affectedPacks(), HappyHour::AffectedPacks::ALL_PACKS);
    // The hour was opened by gem6, and the packs gem1 and gem3 have to be affected just as gem6
    // itself is.
    for (const char* sku : {"com.tesvor.gv.gem1", "com.tesvor.gv.gem3", "com.tesvor.gv.gem6"}) {
        EXPECT_TRUE(manager.IsPackAffected(
            DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::SHOP_PACKS, sku)))
            << sku;
    }
}

TEST_F(LiveEventsTest, AGemPackBoughtOpensTheHappyHourPopupAMomentLaterOnlyWhenAskedAndItsHourWaitsForNoRuns) {
    HappyHourManager& manager = *HappyHourManager::instance();
    const Definition purchase =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::HAPPY_HOUR, "happy_hour_purchase");
    ASSERT_TRUE(purchase);
    // The definition is shared by the whole game, so its value is kept here and put back after the
    // loop.
    const std::string runs = purchase->Get("triggerRunNumber");
    struct Case {
        bool asked;
        std::string_view runs;
        bool opens;
    };
    // The popup opens only where it was asked for and no further runs are required. With two runs
    // to wait for, or without being asked, it stays pending.
    for (const Case& c : {Case{false, "0", false}, Case{true, "0", true}, Case{true, "2", false}}) {
        SCOPED_TRACE(fmt::format("asked {}, runs {}", c.asked, c.runs));
        purchase->SetValue("triggerRunNumber", std::string(c.runs));
        // The manager takes the changed number of runs over from the definition here, so this
        // follows the change of value. The pending mark is cleared next, as the case before may
        // have left it set.
        manager.InitFromDefinitions();
        manager.setPendingPopup(false);
        Messenger::Broadcast<MessengerEvents::HC_PACK_ACQUIRED>(c.asked, "com.tesvor.gv.gem1");
        // The happy hour itself starts with the purchase in all three cases. The number of runs
        // holds back only the popup.
        ASSERT_TRUE(manager.IsActive());
        RunFor(1);
        EXPECT_FALSE(PopupManager::GetOpenPopup(PopupHappyHour::PATH)) << "not at once";
        // The popup is not there after one second and has to be there after two, if it comes at
        // all.
        RunFor(1);
        const Ptr<PopupController> popup = PopupManager::GetOpenPopup(PopupHappyHour::PATH);
        EXPECT_EQ(popup != nullptr, c.opens);
        EXPECT_EQ(manager.pendingPopup(), !c.opens) << "else it waits for the menu";
        if (popup) popup->Close(true);
        // Closing takes effect over some frames, so the loop waits until the popup is gone.
        // Otherwise the next case could find this one still open.
        ASSERT_TRUE(RunUntil([] { return !PopupManager::GetOpenPopup(PopupHappyHour::PATH); }));
    }
    purchase->SetValue("triggerRunNumber", runs);
}

TEST_F(LiveEventsTest, TheHappyHourPopupOffersTheLastPackBoughtOrElseTheBestValueAmongTheGems) {
    HappyHourManager& manager = *HappyHourManager::instance();
    manager.InitFromDefinitions();
    manager.Load();
    // The hour is forced on without a purchase, so there is no last pack to offer and the popup
    // has to choose one itself, gem6.
    manager.ForceStart("happy_hour_purchase");
    ASSERT_TRUE(manager.IsActive());
    ASSERT_FALSE(manager.lastPackDef());
    for (const auto& [bought, offered] :
         {std::pair{"", "com.tesvor.gv.gem6"}, {"com.tesvor.gv.gem1", "com.tesvor.gv.gem1"}}) {
        if (*bought) Messenger::Broadcast<MessengerEvents::HC_PACK_ACQUIRED>(false, bought);
        ASSERT_TRUE(manager.OpenPopup()) << bought;
        const Ptr<PopupController> popup = PopupManager::GetOpenPopup(PopupHappyHour::PATH);
        ASSERT_TRUE(popup);
        // The pack offered is read from the popup's own pill, so the check covers what the player
        // sees and not just the manager's choice.
        const Ptr<ShopHCPill> pill = popup->object().Find("window/body/pill")->GetComponent<ShopHCPill>();
        ASSERT_TRUE(pill && pill->def());
        EXPECT_EQ(pill->def()->sku(), offered) << bought;
        popup->Close(true);
        ASSERT_TRUE(RunUntil([] { return !PopupManager::GetOpenPopup(PopupHappyHour::PATH); }));
    }
}

TEST_F(LiveEventsTest, TheCustomiserChangesTheRulesUntilItsReplyRunsOut) {
    // The reply holds for two hours and carries three things at once: a change of the rules, a
    // popup to be shown once and a live event that runs for 7200 seconds with rules of its own.
    Schedule("customiser", R"({'ttl': {'endDate': $2}, 'customizations': [{'code': 5, 'startDate': $0, 'endDate': $2,
        'content': {'rules': {'leaguesDefinitions': {'league_0': {'icon': 'new', 'order': 3, 'fresh': true}}}},
        'popups': [{'languages': ['en'], 'timesToShow': 1, 'texts': {'en': {'title': 'Hello'}},
                    'pictures': {'en': 'http://127.0.0.1/content/..'}}]}],
        'liveEvents': [{'code': 77, 'timeToStart': 0, 'timeToEnd': 7200, 'timeToExpire': 9000,
                        'content': [{'rules': {'leaguesDefinitions': {'league_1': {'icon': 'live'}}}}]}]})");
    const Definition league =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::LEAGUES, "league_0");
    // A live event that the reply brings changes the rules with it while it runs.
    const Definition eventsLeague =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::LEAGUES, "league_1");
    GVCustomizerManager& customiser = *GVCustomizerManager::instance();
    customiser.Initialise();
    customiser.Update();
    Settle();
    // The reply has arrived and is stored, but storing it changes no rules. That is left to
    // CheckAndApply below.
    EXPECT_NE(league->Get("icon"), "new");

    // An error does not replace the stored reply.
    backend().SetFault({.kind = Fault::Kind::Status, .only = "customizer", .status = 200, .body = R"({"error": 1})"});
    CustomizerManager::SharedInstance()->GetCustomizationsFromServer();
    Settle();
    customiser.CheckAndApply();
    // The three values are joined into one text: the icon is new, the order is still 0 because
    // numbers are not taken over, and the added attribute reads true.
    EXPECT_EQ(league->Get("icon") + league->Get("order") + league->Get("fresh"), "new0true");
    EXPECT_EQ(eventsLeague->Get("icon"), "live");
    ASSERT_TRUE(LiveEventsManager::SharedInstance()->GetLiveEventByCode(77));

    ASSERT_TRUE(customiser.IsCustomiserPopupAvailable());
    // The first request returns nothing and only begins to prepare the popup. After settling, the
    // prepared one can be fetched.
    EXPECT_FALSE(customiser.GetOrRequestCustomiserPopup("fr"));
    Settle();
    const auto popup = customiser.GetLastPreparedPopupConfig();
    EXPECT_EQ(popup->m_kPopupConfigByLanguage["en"].m_strIconURL, "");
    customiser.NotifyPopupViewed(popup);
    // The popup asks to be shown once, so one view uses it up.
    EXPECT_FALSE(customiser.IsCustomiserPopupAvailable());

    // Three hours outlast both the reply and the live event, each of which had two.
    Pass(TimeSpan::FromHours(3));
    customiser.CheckAndApply();
    // Undoing the customisation also removes an attribute that it had added, and does not merely
    // empty it.
    EXPECT_FALSE(league->Has("fresh"));
    EXPECT_NE(eventsLeague->Get("icon"), "live");
    EXPECT_FALSE(CustomizerManager::SharedInstance()->ApplyCustomiser(true)) << "the stored reply has run out";
    EXPECT_FALSE(customiser.IsCustomiserPopupAvailable());
}

TEST_F(LiveEventsTest, ARulesChangeTellsOfWhatItCannotFindAndChangesTheRestUntilItIsTakenBack) {
    // A listener that writes down what it is told. The errors go into a set, so their order does
    // not matter, while the changed files are kept in the order of their reports.
    struct Heard : CustomizerListener {
        void onCustomizationError(eCustomizerError error, std::string_view file, std::string_view sku,
                                  std::string_view attribute) override {
            errors.insert(fmt::format("{} {} {} {}", static_cast<int>(error), file, sku, attribute));
        }
        void onCustomizationChangedFiles(const std::vector<std::string>& files) override {
            changed.insert(changed.end(), files.begin(), files.end());
        }
        std::set<std::string> errors;
        std::vector<std::string> changed;
    };
    // The test keeps its own shared pointer, as it reads the collected reports after the
    // customiser has used the listener.
    const auto heard = std::make_shared<Heard>();
    CustomizerManager& customiser = *CustomizerManager::SharedInstance();
    customiser.SetListener(heard);
    const Definition league =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::LEAGUES, "league_0");
    const std::string icon = league->Get("icon");
    ASSERT_FALSE(league->Has("fresh"));
    customiser.AlterRulesFiles(TestJson(R"({'leaguesDefinitions': {'league_none': {'icon': 'lost'},
        'league_0': {'icon': 'new', 'fresh': true, 'count': 3}}, 'noSuchRules': {'a': {'b': 'c'}}})"));
    EXPECT_EQ(league->Get("icon") + league->Get("fresh"), "newtrue");
    EXPECT_FALSE(league->Has("count")) << "only texts and booleans";
    // Error 0 is an unknown file, 1 an unknown entry and 2 an attribute that the entry did not
    // have. The last is more of a notice, since the attribute is added all the same. The skipped
    // number, count, is not reported.
    EXPECT_EQ(heard->errors, (std::set<std::string>{"0 noSuchRules  ", "1 leaguesDefinitions league_none ",
                                                    "2 leaguesDefinitions league_0 fresh"}));
    // Two attributes changed in the file but it is named once, and the unknown file is not named
    // at all.
    EXPECT_EQ(heard->changed, std::vector<std::string>{"leaguesDefinitions"});
    customiser.ResetContentToOriginalValues();
    EXPECT_EQ(league->Get("icon"), icon);
    EXPECT_FALSE(league->Has("fresh"));
    // Taking the changes back is reported like a change, so the same file is named a second time.
    EXPECT_EQ(heard->changed, (std::vector<std::string>{"leaguesDefinitions", "leaguesDefinitions"}));
}

TEST_F(LiveEventsTest, ACustomiserPopupIsShownWithItsPictureAsOftenAsItAsks) {
    // Two popups: one to be shown twice with a picture in English only, one never.
    Schedule("customiser",
             "{'ttl': {'endDate': $2}, 'customizations': [{'code': 8, 'startDate': $0, 'endDate': $2, "
             "'popups': [{'code': 8, 'languages': ['en'], 'timesToShow': 2, "
             "'texts': {'en': {'title': 'Hello'}}, 'pictures': {'en': '" +
                 backend().url() +
                 "/content/App/icon.png'}}]}, {'code': 9, 'startDate': $0, "
                 "'endDate': $2, 'popups': [{'code': 9, 'languages': ['en'], 'timesToShow': 0, "
                 "'texts': {'en': {'title': 'Never'}}}]}]}");
    GVCustomizerManager& customiser = *GVCustomizerManager::instance();
    customiser.Initialise();
    customiser.Update();
    Settle();
    customiser.CheckAndApply();
    // The popups are asked directly below, because they tell the code of the next available one,
    // while the customiser only says whether there is one.
    CustomiserPopups& popups = CustomizerManager::SharedInstance()->popups();
    // The first popup is the one available. The other has timesToShow 0 and is never offered.
    ASSERT_EQ(popups.GetCustomizerCodeForAvailablePopup(), 8);

    // Asked for in French, the popup that speaks only English comes with its English picture.
    EXPECT_FALSE(customiser.GetOrRequestCustomiserPopup("fr"));
    // The picture has to be downloaded and decoded first, so the test waits for the prepared popup
    // in place of settling once.
    ASSERT_TRUE(RunUntil([&] { return customiser.GetLastPreparedPopupConfig() != nullptr; }, 600));
    // The same request as before now returns the popup, since its preparation has finished.
    const Shared<CustomiserPopupConfig> popup = customiser.GetOrRequestCustomiserPopup("fr");
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->m_iCustomizerCode, 8);
    EXPECT_TRUE(popup->m_kPrepareState.m_bIsPrepared);
    // The prepared language is the one found and not the one asked for, so a caller can pick the
    // matching texts.
    EXPECT_EQ(popup->m_kPrepareState.m_strPreparedLanguage, "en");
    ASSERT_TRUE(popup->m_kImageTexture) << "the picture is decoded";
    EXPECT_GT(popup->m_kImageTexture->width(), 4);
    EXPECT_NE(customiser.GetOrRequestCustomiserPopup("en"), popup) << "handed out once";

    // Seen once it may come again; seen twice, not; the other popup never does.
    popups.DiscardPopupResourcesAndSayToServer(popup, false);
    EXPECT_EQ(popups.GetCustomizerCodeForAvailablePopup(), 8);
    popups.DiscardPopupResourcesAndSayToServer(popup, false);
    // -1 means that no popup is available. The first has had its two views and the second allows
    // none.
    EXPECT_EQ(popups.GetCustomizerCodeForAvailablePopup(), -1);
    EXPECT_FALSE(customiser.IsCustomiserPopupAvailable());
    // A popup of the customiser's file, not of the server's, tells each view with the count the device keeps.
    Settle();
    // Each of the two discards above has sent one request.
    EXPECT_EQ(backend().CountRequests("/api/popup/syncViews"), 2);
    EXPECT_EQ(backend().CountRequests("/api/popup/view"), 0);
}

TEST_F(LiveEventsTest, RulesUpdatedWhileTheGameRunsRepriceThePlayersDragons) {
    const Definition crocodile =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::DRAGONS, "dragon_crocodile");
    const std::string coins = crocodile->Get("unlockPriceCoins");
    crocodile->SetValue("unlockPriceCoins", "12345");
    // The value is a single text with semicolons between the names, which the dragon's data splits
    // into a list.
    crocodile->SetValue("shadowFromDragon", "dragon_baby;dragon_classic");
    const Shared<IDragonData> dragon = DragonManager::GetDragonData("dragon_crocodile");
    // The dragon's data keeps the price that it read earlier, so changing the definition alone has
    // no effect on it.
    EXPECT_NE(dragon->GetPriceModified(Currency::SOFT), 12345) << "before the rules are read again";
    // This makes the existing dragon read its definition again. The object fetched before stays
    // the same one, and its new values are checked through the same pointer.
    ContentManager::OnRulesUpdated();
    EXPECT_EQ(dragon->GetPriceModified(Currency::SOFT), 12345);
    EXPECT_EQ(dragon->shadowFromDragons(), (std::vector<std::string>{"dragon_baby", "dragon_classic"}));
    crocodile->SetValue("unlockPriceCoins", coins);
}

// The conversion needs no started game, so this is a plain test without the fixture.
TEST(ComunicationErrorCodes, EveryCodeHasItsServerNumberAndAnUnknownNumberIsAnotherError) {
    using enum ComunicationErrorCodes;
    for (const auto& [number, code] : {std::pair{0, NO_ERROR},
                                       {1, NET_ERROR},
                                       {3, OTHER_ERROR},
                                       {601, LDATA_NOT_FOUND},
                                       {615, EMPTY_REQUIRED_PARAMETERS},
                                       {617, MATCHMAKING_ERROR},
                                       {622, EVENT_TTL_EXPIRED},
                                       {625, USER_IS_NOT_PENDING_REWARDS},
                                       {801, SEASON_IS_NOT_CLOSED},
                                       {805, SEASON_IS_NOT_ACTIVE}}) {
        EXPECT_EQ(ErrorCodeIntToEnum(number), code) << number;
        EXPECT_EQ(ErrorCodeEnumToInt(code), number) << number;
    }
    // The numbers lie below the known range, in its gaps and past its end. 616, the code in the
    // failed reply of the welcome back test, is one of them.
    for (const int unknown : {-1, 5, 616, 623, 806}) EXPECT_EQ(ErrorCodeIntToEnum(unknown), OTHER_ERROR) << unknown;
    // NO_ERROR serves as the upper bound because it is the last enumerator, although its server
    // number is 0. The loop depends on this: a code added after it would not be visited.
    for (int code = 0; code <= static_cast<int>(NO_ERROR); ++code) {
        const auto known = static_cast<ComunicationErrorCodes>(code);
        EXPECT_EQ(ErrorCodeIntToEnum(ErrorCodeEnumToInt(known)), known) << code;
    }
    // A value past the last enumerator has no server number and gives -1.
    EXPECT_EQ(ErrorCodeEnumToInt(static_cast<ComunicationErrorCodes>(static_cast<int>(NO_ERROR) + 1)), -1);
}

TEST_F(LiveEventsTest, ASoloQuestThatEndsTellsTheGameItIsFinishedAndLeavesItsGameMode) {
    // The solo quest belongs to the game itself, so nothing is scheduled and no refresh comes
    // before its start.
    GVSoloQuestManager& solo = GVLiveDataManager::instance()->soloQuest();
    solo.StartQuest();
    live().SwitchToGameMode(GameMode::QUEST);
    std::vector<std::pair<int, ComunicationErrorCodes>> finished;
    Messenger::AddListener<MessengerEvents::LIVE_EVENT_FINISHED>(Callback<int, ComunicationErrorCodes>(
        Make<Transform>().get(), [&](int id, ComunicationErrorCodes code) { finished.emplace_back(id, code); }));
    solo.FinishEvent();
    EXPECT_EQ(solo.data().m_state, State::FINALIZED);
    // The whole list is compared, so exactly one message is allowed. It has to carry the quest's
    // own id and no error, just as for an event that the server finishes.
    EXPECT_EQ(finished, (std::vector<std::pair<int, ComunicationErrorCodes>>{
                            {solo.data().m_eventId, ComunicationErrorCodes::NO_ERROR}}));
    solo.DestroyQuest();
}

TEST_F(LiveEventsTest, TheCrossPromotionKeepsItsProgressThroughAContentUpdate) {
    XPromoCycle& cycle = XPromoManager::instance()->xPromoCycle();
    const int64_t coins = user().GetCurrency(Currency::SOFT);
    // Collecting the first reward pays 2000 coins and starts the countdown to the second.
    ASSERT_TRUE(cycle.OnCollectReward(0));
    EXPECT_EQ(user().GetCurrency(Currency::SOFT), coins + 2000);
    XPromoManager::instance()->OnContentUpdate();
    // If the update of the content had started the cycle afresh, the second reward would not be
    // counting down after the first one's collection.
    EXPECT_EQ(cycle.GetRewardState(1), LocalReward::State::COUNTDOWN);
    Pass(TimeSpan::FromDays(1));
    // One day is all the countdown needs.
    EXPECT_EQ(cycle.GetRewardState(1), LocalReward::State::READY);
}

}  // namespace

}  // namespace game

namespace game {

TEST_F(LiveEventsTest, AGlobalEventAnnouncesOnlyTheScoresThatTheServerTook) {
    GlobalEventManager::SetupUser();
    Settle();
    EXPECT_FALSE(GlobalEventManager::currentEvent());
    // Without an event the call fails at once and reports it in its return value.
    EXPECT_EQ(GlobalEventManager::Contribute(1, 1, false, false), GlobalEventManager::ErrorCode::NO_VALID_EVENT);

    Schedule("globalEvent", R"({'id': 9, 'name': 'bonfire', 'startTimestamp': $0, 'endTimestamp': $3,
        'goal': {'type': 'kill', 'params': 'human', 'amount': 1000},
        'rewards': [{'type': 'sc', 'amount': 500, 'targetPercentage': 0.5}]})");
    GlobalEventManager::RequestEventCustomizer();
    Settle();
    ASSERT_TRUE(GlobalEventManager::currentEvent());
    ASSERT_EQ(GlobalEventManager::currentEvent()->id(), 9);
    ASSERT_TRUE(GlobalEventManager::currentEvent()->isActive());

    // The listener's registration is tied to this object, which stands before the list that the
    // callback writes to.
    const Trackable listener;
    std::vector<bool> announced;
    Messenger::AddListener<MessengerEvents::GLOBAL_EVENT_SCORE_REGISTERED>(
        {&listener, [&](bool accepted) { announced.push_back(accepted); }});
    // Four attempts in turn: a server error, a success status whose body says that it failed, a
    // refused connection and, with an empty fault, a normal reply. The second shows that the
    // status alone is not enough.
    const Fault refusals[] = {
        {.kind = Fault::Kind::Status, .only = "gevent/addProgress", .status = 500},
        {.kind = Fault::Kind::Status, .only = "gevent/addProgress", .status = 200, .body = "FAILED"},
        {.kind = Fault::Kind::Refused},
        {},
    };
    GlobalEventManager::currentEvent()->objective().tracker()->InitValue(10);  // as a run counted them
    const int start = user().GetGlobalEventData(9).score;
    std::vector<int> scored;
    for (const Fault& fault : refusals) {
        backend().SetFault(fault);
        // NONE means only that the request went out. Whether the server took the score comes later
        // through the message, so the failed attempts return NONE too.
        EXPECT_EQ(GlobalEventManager::Contribute(1, 1, false, false), GlobalEventManager::ErrorCode::NONE);
        Settle();
        scored.push_back(user().GetGlobalEventData(9).score - start);
    }
    EXPECT_EQ(announced, (std::vector<bool>{false, false, false, true}));
    // The tracker is filled once before the loop. The failures neither add to the player's score
    // nor use up the 10 points, which arrive whole at the fourth attempt.
    EXPECT_EQ(scored, (std::vector<int>{0, 0, 0, 10})) << "only what the server took counts for the player";

    // The dragon's multiplier, then the keys': 101 counted points at 1.5 and 2 are 302.
    const int before = user().GetGlobalEventData(9).score;
    // The fraction is cut off after each multiplier: 101 times 1.5 is 151.5 and counts as 151, and
    // twice that is 302. A single cut at the end would give 303.
    GlobalEventManager::currentEvent()->objective().tracker()->InitValue(101);  // as a run counted them
    EXPECT_EQ(GlobalEventManager::Contribute(1.5f, 2.f, false, false), GlobalEventManager::ErrorCode::NONE);
    Settle();
    EXPECT_EQ(user().GetGlobalEventData(9).score - before, 302);
}

}  // namespace game

namespace game {

namespace {

// The dollar signs are filled in by the backend when the event is scheduled, and by the test
// itself where it builds a GlobalEvent directly.
constexpr const char* BONFIRE = R"({'id': 9, 'name': 'bonfire', 'startTimestamp': $0, 'endTimestamp': $3,
    'goal': {'type': 'kill', 'params': 'human', 'amount': 1000}})";

}  // namespace

TEST_F(LiveEventsTest, TheGlobalEventShownIsTheNextToEndOfThoseNotYetTriedInVain) {
    GlobalEventManager::SetupUser();
    Schedule("globalEvent", BONFIRE);
    Settle();
    // Two records, the served event's (9) and another (7): their ends and whether a fetch of them has failed.
    const struct {
        int64_t end9, end7;
        bool checked9, checked7;
        bool shows9;
    } cases[] = {
        {50, 100, false, false, true}, {100, 50, false, false, false},  {100, 10, false, true, true},
        {10, 100, true, false, false}, {100, 100, false, false, false},
    };
    // The backend serves only event 9, so choosing 7 ends without a current event. In the third
    // row 7 would end first but has been tried in vain, so 9 is shown. With equal ends, as in the
    // last row, the choice falls on 7.
    for (const auto& c : cases) {
        // Clearing removes the records whose reward has been collected, so they are all marked as
        // such first. Each case then begins with only its own two records.
        for (const auto& [code, record] : user().globalEvents) record->rewardCollected = true;
        GlobalEventManager::ClearRewardedEvents();
        GlobalEventManager::ClearCurrentEvent();
        user().GetGlobalEventData(7) = {.eventID = 7, .endTimestamp = c.end7, .hasBeenChecked = c.checked7};
        user().GetGlobalEventData(9) = {.eventID = 9, .endTimestamp = c.end9, .hasBeenChecked = c.checked9};
        GlobalEventManager::RequestCurrentEventData();
        Settle();
        const Shared<GlobalEvent> shown = GlobalEventManager::currentEvent();
        EXPECT_EQ(shown != nullptr, c.shows9) << c.end9 << " " << c.end7 << " " << c.checked9 << c.checked7;
        // The record that was fetched in vain is marked, so that the next choice prefers the other.
        EXPECT_EQ(user().GetGlobalEventData(7).hasBeenChecked, c.checked7 || !c.shows9);
    }
}

TEST_F(LiveEventsTest, AGlobalEventsGoalCountsEachRunFromNothingOnlyWhileActiveAndFromTheQuestsRunOn) {
    // Begun an hour ago.
    std::string json = BONFIRE;
    // The event is built without the backend, so the two times are filled in here. One hour is
    // taken off each: the event began an hour ago and ends in two.
    for (int hours : {0, 3})
        json = Strings::Replace(json, fmt::format("${}", hours),
                                std::to_string(DateTime::UtcNow().AddHours(hours - 1).unixMilliseconds()));
    GlobalEvent event(TestJson(json));
    ASSERT_TRUE(event.isActive());
    const int from = GameSettings::ENABLE_QUESTS_AT_RUN();
    const struct {
        GlobalEvent::State state;
        int played;
        bool counts;
    } cases[] = {
        {GlobalEvent::State::ACTIVE, from - 1, false},   {GlobalEvent::State::ACTIVE, from, true},
        {GlobalEvent::State::ACTIVE, from + 1, true},    {GlobalEvent::State::TEASING, from + 1, false},
        {GlobalEvent::State::FINISHED, from + 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("state {}, {} runs played", static_cast<int>(c.state), c.played));
        event.SetState(c.state);
        // The state and the number of runs are set before the start of the game is announced,
        // because that message is what makes the goal decide whether to count.
        user().setGamesPlayed(c.played);
        event.objective().tracker()->InitValue(40);  // what the last run left
        Messenger::Broadcast<MessengerEvents::GAME_STARTED>();
        // The 40 left by the last run are dropped in each case, even when the goal does not count.
        // Being reset and being enabled are separate matters.
        EXPECT_EQ(event.objective().currentValue(), 0);
        // The goal counts from the run named by the setting on, that run included, and only while
        // the event is active. One run fewer, or a teased or finished event, leaves it disabled.
        EXPECT_EQ(event.objective().enabled(), c.counts);
    }
}

TEST_F(LiveEventsTest, AGlobalEventsLeaderboardPlacesThePlayerAmongOrBelowItsRows) {
    std::string json = BONFIRE;
    for (int hours : {0, 3})
        json = Strings::Replace(json, fmt::format("${}", hours),
                                std::to_string(DateTime::UtcNow().AddHours(hours).unixMilliseconds()));
    GlobalEvent event(TestJson(json));
    // Sends the event a reply with the given number of rows, whose scores fall from 1000 in steps
    // of 10, so row i has 1000 - 10 * i. The second argument is a piece of JSON that adds the
    // player's own line, or is left empty.
    const auto board = [&](int rows, std::string_view player) {
        std::string lines;
        for (int i = 0; i < rows; ++i)
            lines += fmt::format("{}{{'uid': 'u{}', 'name': 'p', 'score': {}}}", i ? "," : "", i, 1000 - 10 * i);
        event.UpdateLeaderboardFromJson(TestJson(fmt::format("{{'n': {}, 'l': [{}] {}}}", rows, lines, player)));
    };
    // This is the profile's own record for event 9, which the event's replies write to as well.
    GlobalEventUserData& me = user().GetGlobalEventData(9);

    // The rows of the latest reply only; the player's own line is marked as theirs.
    board(5, "");
    // Rank 2 counts from 0 and its 980 is the score of the third row, so that row becomes the
    // player's own and no fourth one is added.
    board(3, ", 'u': {'uid': 'me', 'rank': 2, 'score': 980}");
    ASSERT_EQ(event.leaderboard().size(), 3u);
    EXPECT_EQ(event.leaderboard()[2].userID, "me");
    board(3, "");
    // A reply without the player's line sets the position back to -1, even though the reply before
    // had given one.
    EXPECT_EQ(me.position, -1);

    const struct {
        int rows, score, position;
        int from, to;  // the player's position after the refresh, in [from, to)
        size_t size;
    } cases[] = {
        {40, 0, -1, -1, 0, 40},      // nothing scored: still out of the leaderboard
        {40, 10, -1, 40, 120, 40},   // below the last row: somewhere past it
        {40, 610, -1, 40, 41, 41},   // the last row's score: a row of its own, after it
        {40, 995, 5, 1, 2, 40},      // on a row: that row takes the score and moves up
        {100, 5000, -1, 0, 1, 100},  // a hundred rows at most
    };
    for (const auto& c : cases) {
        // A reply without the player comes first, so no row is still marked as theirs from the
        // case before.
        board(c.rows, "");
        me.userID = "me";
        me.score = c.score;
        me.position = c.position;
        // Only a case with a position gets a second reply, which puts the player on that row with
        // the row's own score.
        if (c.position >= 0)
            board(c.rows,
                  fmt::format(", 'u': {{'uid': 'me', 'rank': {}, 'score': {}}}", c.position, 1000 - 10 * c.position));
        // The reply has just written the row's score into the record, so the case's score is set
        // once more. In the fourth case this is 995 in place of the 950 of row 5.
        me.score = c.score;
        event.RefreshLeaderboardPosition(me);
        EXPECT_GE(me.position, c.from) << c.rows << " rows, score " << c.score;
        EXPECT_LT(me.position, c.to) << c.rows << " rows, score " << c.score;
        EXPECT_EQ(event.leaderboard().size(), c.size) << c.rows << " rows, score " << c.score;
        // Whether the player's row was moved, added or left out, the scores must not rise from one
        // row to the next.
        for (size_t i = 1; i < event.leaderboard().size(); ++i)
            EXPECT_GE(event.leaderboard()[i - 1].score, event.leaderboard()[i].score);
    }
}

}  // namespace game
