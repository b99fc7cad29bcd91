/*
 * Checks the tournament from the icon on the title to the steps of the results: the leaderboard's
 * lines, the sending of scores, rewards that fail to come, updates and downloads that bar the way,
 * the wait for a free run and the layout beside a notch. Most tests schedule an event, refresh so
 * that the shared tournament manager takes it up, and then drive a screen or a step by hand.
 * Replies are followed through Messenger or a step's OnFinished. Scene mode and backend faults are
 * shared state, so tests that change them set them back.
 */
#include "engine/base/Strings.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Text.h"
#include "engine/ui/controls/Slider.h"
#include "game/app/GameSettings.h"
#include "game/app/InstanceManager.h"
#include "game/app/SceneController.h"
#include "game/assets/DownloadsToCome.h"
#include "game/assets/flow/PopupAssetsDownloadFlow.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/LiveEvents.h"
#include "game/core/events/Messenger.h"
#include "game/live/LiveFixture.h"
#include "game/live/events/GVTournamentManager.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/loading/LoadingScreen.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/menus/popups/DecisionPopups.h"
#include "game/menus/rewards/RankedRewardView.h"
#include "game/menus/tournament/TournamentLeaderboard.h"
#include "game/menus/tournament/TournamentScreens.h"
#include "game/meta/rewards/trackers/TrackerBase.h"
#include "game/meta/roster/IDragonData.h"
#include "game/results/ResultsTournamentSteps.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/text/UIFeedbackText.h"

namespace game {
namespace {

using Pill = TournamentPillType;

class TournamentScreensTest : public LiveFixture {
protected:
    /// A tournament of the classic dragon that is on now, open to the player, and its featured icon on the title.
    Ptr<TournamentFeaturedIcon> FeaturedTournamentOnTheTitle() {
        Schedule("tournament", R"({'code': 7, 'startTimestamp': $0, 'endTimestamp': $2,
            'entrance': {'type': 'sc', 'amount': 100}, 'build': {'dragon': 'dragon_classic'},
            'goal': {'type': 'kill', 'gameMode': {'type': 'normal'}}, 'rewards': []})");
        Refresh();
        user().setGamesPlayed(GameSettings::ENABLE_TOURNAMENTS_AT_RUN());
        MenuSceneController& menu = *InstanceManager::menuSceneController();
        menu.GoToScreen(MenuScreen::PLAY, true);
        RunFor(1);
        // The icon is picked by its object's name, not by its type alone. An empty Ptr means that
        // it was not found, which the callers assert against before they press it.
        for (TournamentFeaturedIcon* found :
             menu.GetScreenData(MenuScreen::PLAY)->ui->GetComponentsInChildren<TournamentFeaturedIcon>(true))
            if (found->object().name() == "TournamentFeatured") return found;
        return {};
    }
};

TEST_F(TournamentScreensTest, EachRewardBandStandsBeforeTheFirstLineItCoversAndThePlayersLineIsFound) {
    GVTournamentData data;
    // The targets come unsorted, 100, 1, 10 and 900, and the bands must still stand in the order
    // of rank. Each band begins where the one before it ends: 1 covers rank 0, 10 covers ranks 1
    // to 9, 100 covers 10 to 99 and 900 covers 100 to 899.
    data.ParseDefinition(TestJson(R"({'code': 7, 'rewards': [{'type': 'sc', 'amount': 1, 'target': 100},
        {'type': 'sc', 'amount': 3, 'target': 1}, {'type': 'sc', 'amount': 2, 'target': 10},
        {'type': 'sc', 'amount': 1, 'target': 900}]})"));
    // Ranks count from 0, so these 50 lines are the places 1 to 50, and rank 12 below is the
    // thirteenth place.
    for (int rank = 0; rank < 50; ++rank)
        data.m_leaderboard.push_back({.m_name = "p", .m_score = 50 - rank, .m_rank = rank});
    data.m_rank = 12;

    int player = -1;
    const auto items = TournamentLeaderboardView::Items(data, player);
    ASSERT_EQ(items.size(), 53u) << "the band from the hundredth place has no line to stand before";
    std::vector<int> bands;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].pillType == static_cast<int>(Pill::REWARD)) bands.push_back(static_cast<int>(i));
    // Bands push the later lines down. The first band is item 0 and rank 0 is item 1; the second
    // band is item 2, with ranks 1 to 9 at items 3 to 11; the third is item 12. Rank 10 is then
    // item 13, and the player's rank 12 is item 15. Three bands and 50 lines make the 53 items.
    EXPECT_EQ(bands, (std::vector{0, 2, 12}));
    EXPECT_EQ(player, 15);
    EXPECT_EQ(items[15].pillType, static_cast<int>(Pill::MINE));
    EXPECT_EQ(items[15].data.leaderboardLine->m_rank, 12);

    data.m_rank = -1;
    // The variable still holds 15 from the first call, so Items must write -1 to it and not leave
    // it alone.
    TournamentLeaderboardView::Items(data, player);
    EXPECT_EQ(player, -1) << "a player without a place has no line of their own";

    const auto text = [](std::string_view tid, std::vector<std::string> numbers) {
        return LocalizationManager::SharedInstance()->Localize(tid, numbers);
    };
    // RankText takes the first and the last rank of a band, both counted from 0 and both included,
    // and shows places counted from 1: {1, 9} reads 2 to 10, and {999, 1999} reads 1,000 to 2,000,
    // with separators.
    EXPECT_EQ(RankedRewardView::RankText({0, 4}), text("TID_TOURNAMENT_REWARDS_RANK_TOP", {"5"}));
    EXPECT_EQ(RankedRewardView::RankText({1, 9}), text("TID_TOURNAMENT_REWARDS_RANK", {"2", "10"}));
    // A band of one place, the first or a later one, names that place alone.
    EXPECT_EQ(RankedRewardView::RankText({0, 0}), "第1名");
    EXPECT_EQ(RankedRewardView::RankText({5, 5}), "第6名");
    EXPECT_EQ(RankedRewardView::RankText({999, 1999}), text("TID_TOURNAMENT_REWARDS_RANK", {"1,000", "2,000"}));
}

TEST_F(TournamentScreensTest, AnInvalidTournamentRunSendsNothingAndASentScoreEndsTheSync) {
    Schedule("rivals", "[{'name': 'Ash', 'score': 900}]");
    Schedule("tournament", R"({'code': 7, 'startTimestamp': $0, 'endTimestamp': $2,
        'entrance': {'type': 'sc', 'amount': 100}, 'build': {'dragon': 'dragon_classic'},
        'goal': {'type': 'kill', 'gameMode': {'type': 'normal'}}, 'rewards': []})");
    Refresh();
    user().setGamesPlayed(GameSettings::ENABLE_TOURNAMENTS_AT_RUN());
    SceneController::SetMode(SceneMode::TOURNAMENT);
    int sent = 0;
    Messenger::AddListener<MessengerEvents::TOURNAMENT_SCORE_SENT>([&](ComunicationErrorCodes) { ++sent; });

    const Ptr<ResultsScreenController> controller = MakeTemplate("{'components': {'ResultsScreenController': {}}}")
                                                        .Instantiate()
                                                        ->GetComponent<ResultsScreenController>();
    SceneObject& root = *MakeTemplate(
                             "{'components': {'ResultsScreenStepTournamentSync': {'busyPanel': 'busy', "
                             "'errorPanel': 'error'}}, 'children': {'busy': {'components': {'ShowHideAnimator': "
                             "{}}}, 'error': {'components': {'ShowHideAnimator': {}}}}}")
                             .Instantiate();
    ResultsScreenStepTournamentSync& sync = *root.GetComponent<ResultsScreenStepTournamentSync>();
    int finished = 0;
    const Trackable listener;
    sync.OnFinished.Add({&listener, [&finished] { ++finished; }});
    sync.Init(controller.get(), ResultsStep::TOURNAMENT_SYNC);
    ASSERT_TRUE(sync.MustBeDisplayed());
    // No run has been activated and started here, so the last run counts as invalid. The step
    // still wants to be displayed, and it is Launch that leads to its end without a score being
    // sent: finished goes to 1, sent stays 0 and the rank stays at -1.
    ASSERT_FALSE(GVLiveDataManager::tournament().WasLastRunValid());
    sync.Launch();
    Settle();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(sent, 0);
    EXPECT_EQ(GVLiveDataManager::tournament().data().m_rank, -1);

    // Sent by hand, as the step would send it after a valid run: the reply ends the step.
    sync.SendScore();
    // The busy panel is up between the sending and the reply. The counters run on from the first
    // part, so a finished of 2 means one more ending.
    EXPECT_TRUE(root.Find("busy")->activeSelf());
    Settle();
    EXPECT_EQ(sent, 1);
    EXPECT_EQ(finished, 2);
    EXPECT_FALSE(sync.hasBeenDismissed());
    SceneController::SetMode(SceneMode::DEFAULT);
}

// More is better, but against the clock the shorter time wins; and with no best score yet, any run is a new best.
TEST_F(TournamentScreensTest, ARunBeatsTheBestByScoringMoreOrAgainstTheClockByTakingLessTime) {
    GVTournamentManager& tournament = GVLiveDataManager::tournament();
    // Schedules a tournament of the given mode and refreshes, so that the manager takes up the new
    // definition. The doubled braces are fmt's way to write a plain brace; the single {} takes the
    // mode's JSON. The tracker is asserted because both halves of the test set its value directly.
    const auto schedule = [&](std::string_view mode) {
        Schedule("tournament", fmt::format(R"({{'code': 7, 'startTimestamp': $0, 'endTimestamp': $2,
            'entrance': {{'type': 'sc', 'amount': 100}}, 'build': {{'dragon': 'dragon_classic'}},
            'goal': {{'type': 'kill', 'gameMode': {}}}, 'rewards': []}})",
                                           mode));
        Refresh();
        ASSERT_TRUE(tournament.tracker());
    };
    // Writes the stored best score and compares the present run with it, so that one run can be
    // tried against several bests; -1 stands for no score yet.
    const auto newBest = [&](int64_t best) {
        tournament.data().m_score = best;
        return tournament.IsNewBestScore();
    };

    schedule("{'type': 'normal'}");
    tournament.tracker()->InitValue(30);
    ASSERT_EQ(tournament.GetRunScore(), 30);
    EXPECT_TRUE(newBest(-1));
    EXPECT_TRUE(newBest(29));
    EXPECT_FALSE(newBest(30));
    EXPECT_FALSE(newBest(31));

    // Against the clock, the run ends when the goal is reached, and its score is the seconds it took.
    schedule("{'type': 'time_attack', 'amount': 5}");
    tournament.Activate();
    SceneController::SetMode(SceneMode::TOURNAMENT);
    StartRun();
    RunFor(3);
    // The tracker is put at the goal's amount of 5, and the run counts as valid once it has ended.
    // As 3 seconds were played first, the run score has to be 3 or more.
    tournament.tracker()->SetValue(5);
    ASSERT_TRUE(RunUntil([&] { return tournament.WasLastRunValid(); }));
    const int64_t seconds = tournament.GetRunScore();
    ASSERT_GE(seconds, 3);
    EXPECT_TRUE(newBest(-1));
    // The comparison is turned round here: with a run of 3 seconds, a best of 4 is beaten, while
    // bests of 3 and 2 are not.
    EXPECT_TRUE(newBest(seconds + 1));
    EXPECT_FALSE(newBest(seconds));
    EXPECT_FALSE(newBest(seconds - 1));
    tournament.Deactivate();
    SceneController::SetMode(SceneMode::DEFAULT);
}

TEST_F(TournamentScreensTest, AValidRunShowsItsLeaderboardUnlessTheSyncsErrorWasDismissed) {
    Schedule("tournament", R"({'code': 7, 'startTimestamp': $0, 'endTimestamp': $2,
        'entrance': {'type': 'sc', 'amount': 100}, 'build': {'dragon': 'dragon_classic'},
        'goal': {'type': 'kill', 'gameMode': {'type': 'normal'}}, 'rewards': []})");
    Refresh();
    // Activating the tournament and announcing the start of a game is enough to make the last run
    // valid, so no real run is played.
    GVLiveDataManager::tournament().Activate();
    Messenger::Broadcast<MessengerEvents::GAME_STARTED>();
    ASSERT_TRUE(GVLiveDataManager::tournament().WasLastRunValid());
    SceneController::SetMode(SceneMode::TOURNAMENT);
    // Both steps sit under one controller and are named in its steps, since the leaderboard's
    // answer depends on what happened to the sync step: before the dismissal it is to be
    // displayed, after it no longer.
    const Ptr<ResultsScreenController> controller =
        MakeTemplate(
            "{'components': {'ResultsScreenController': {'steps': {'TOURNAMENT_SYNC': 'sync', "
            "'TOURNAMENT_LEADERBOARD': 'board'}}}, 'children': {'sync': {'components': "
            "{'ResultsScreenStepTournamentSync': {}}}, 'board': {'components': "
            "{'ResultsScreenStepTournamentLeaderboard': "
            "{}}}}}")
            .Instantiate()
            ->GetComponent<ResultsScreenController>();
    auto& sync = *controller->object().Find("sync")->GetComponent<ResultsScreenStepTournamentSync>();
    auto& board = *controller->object().Find("board")->GetComponent<ResultsScreenStepTournamentLeaderboard>();
    sync.Init(controller.get(), ResultsStep::TOURNAMENT_SYNC);
    board.Init(controller.get(), ResultsStep::TOURNAMENT_LEADERBOARD);
    EXPECT_TRUE(board.MustBeDisplayed());
    sync.OnDismissButton();
    EXPECT_FALSE(board.MustBeDisplayed());
    GVLiveDataManager::tournament().Deactivate();
    SceneController::SetMode(SceneMode::DEFAULT);
}

TEST_F(TournamentScreensTest, AScoreThatArrivesAfterTheEventIsOverEndsTheSyncWithNoErrorToDismiss) {
    // Builds a fresh controller and sync step at each call, so the panels and the dismissed flag
    // of the tournament's step do not carry over into the quest's.
    const auto sync = [this](ResultsStep slot) -> ResultsScreenStepTournamentSync& {
        const Ptr<ResultsScreenController> controller = MakeTemplate("{'components': {'ResultsScreenController': {}}}")
                                                            .Instantiate()
                                                            ->GetComponent<ResultsScreenController>();
        SceneObject& root = *MakeTemplate(
                                 "{'components': {'ResultsScreenStepTournamentSync': {'busyPanel': 'busy', "
                                 "'errorPanel': 'error'}}, 'children': {'busy': {'components': {'ShowHideAnimator': "
                                 "{}}}, 'error': {'components': {'ShowHideAnimator': {}}}}}")
                                 .Instantiate();
        ResultsScreenStepTournamentSync& step = *root.GetComponent<ResultsScreenStepTournamentSync>();
        step.Init(controller.get(), slot);
        return step;
    };
    const auto actions = [](std::string_view name) {
        int count = 0;
        backend().WithStore([&](standin::Store& store) { count = store.Memory("actionsRun")[name].AsInt(); });
        return count;
    };
    // END is replaced before scheduling: first by $2 for an event that is on, then by $0, the same
    // as its start, for one that is over. The code stays the same, so the second text closes the
    // event that the first one opened.
    const std::string tournament = R"({'code': 7, 'startTimestamp': $0, 'endTimestamp': END,
        'entrance': {'type': 'sc', 'amount': 100}, 'build': {'dragon': 'dragon_classic'},
        'goal': {'type': 'kill', 'gameMode': {'type': 'normal'}}, 'rewards': []})";
    const std::string quest = R"({'code': 3, 'name': 'feast', 'startTimestamp': $0, 'endTimestamp': END,
        'goal': {'type': 'kill', 'amount': 3000}, 'rewards': [{'type': 'sc', 'amount': 1}]})";
    Schedule("tournament", Strings::Replace(tournament, "END", "$2"));
    Schedule("quest", Strings::Replace(quest, "END", "$2"));
    Refresh();
    user().setGamesPlayed(GameSettings::ENABLE_TOURNAMENTS_AT_RUN());
    ASSERT_TRUE(GVLiveDataManager::tournament().IsRunning() && GVLiveDataManager::quest().IsRunning());
    // The servers close both, which the game has not heard of yet.
    Schedule("tournament", Strings::Replace(tournament, "END", "$0"));
    // No Refresh follows, so the manager goes on taking both events for running until the score is
    // sent.
    Schedule("quest", Strings::Replace(quest, "END", "$0"));
    int finished = 0;
    const Trackable listener;

    // The tournament is finished and cleaned up.
    SceneController::SetMode(SceneMode::TOURNAMENT);
    ResultsScreenStepTournamentSync& tournamentSync = sync(ResultsStep::TOURNAMENT_SYNC);
    tournamentSync.OnFinished.Add({&listener, [&finished] { ++finished; }});
    const int finishes = backend().CountRequests("/api/levent/finish");
    tournamentSync.SendScore();
    ASSERT_TRUE(RunUntil([&] { return finished == 1; }));
    EXPECT_FALSE(tournamentSync.object().Find("error")->activeSelf());
    EXPECT_FALSE(tournamentSync.hasBeenDismissed());
    EXPECT_FALSE(GVLiveDataManager::tournament().IsRunning());

    // The quest asks for its definition again.
    SceneController::SetMode(SceneMode::DEFAULT);
    const int definitions = actions("events/get");
    // With the mode back at DEFAULT, the same kind of step deals with the quest instead of the
    // tournament. The shared counter runs on, so the wait below is for 2.
    ResultsScreenStepTournamentSync& questSync = sync(ResultsStep::TOURNAMENT_SYNC);
    questSync.OnFinished.Add({&listener, [&finished] { ++finished; }});
    questSync.SendScore();
    ASSERT_TRUE(RunUntil([&] { return finished == 2; }));
    EXPECT_FALSE(questSync.object().Find("error")->activeSelf());
    Settle();
    EXPECT_EQ(actions("events/get"), definitions + 1);
    EXPECT_EQ(backend().CountRequests("/api/levent/finish"), finishes + 1) << "the tournament's end is told";
}

// Rewards asked for as the tournament ends and answered with an error: the player is told and taken back to the
// roster, and only an answer that the event itself is gone ends it here.
TEST_F(TournamentScreensTest, RewardsThatDoNotComeAreToldAndOnlyTheirEventGoneIsEndedForIt) {
    using enum ComunicationErrorCodes;
    const std::string tournament = R"({'code': CODE, 'startTimestamp': $0, 'endTimestamp': $1,
        'entrance': {'type': 'sc', 'amount': 100}, 'build': {'dragon': 'dragon_classic'},
        'goal': {'type': 'kill', 'gameMode': {'type': 'normal'}}, 'rewards': []})";
    int code = 7;
    user().setGamesPlayed(GameSettings::ENABLE_TOURNAMENTS_AT_RUN());
    MenuSceneController& menu = *InstanceManager::menuSceneController();
    GVTournamentManager& events = GVLiveDataManager::tournament();
    const TournamentInfoScreen& screen =
        *menu.GetScreenData(MenuScreen::TOURNAMENT_INFO)->ui->GetComponent<TournamentInfoScreen>();
    // ownEvent says whether the answer bears the id of the tournament on screen, and ended whether
    // a finish must then be sent. EVENT_NOT_FOUND appears twice for that reason: with another
    // event's id the player is told but nothing is ended, with the tournament's own id the event
    // is ended too.
    struct Case {
        ComunicationErrorCodes code;
        bool ownEvent;
        bool ended;
    };
    for (const Case& c :
         {Case{NET_ERROR, true, false}, Case{EVENT_NOT_FOUND, false, false}, Case{EVENT_NOT_FOUND, true, true},
          Case{EVENT_IS_NOT_VALID, true, true}, Case{EVENT_TTL_EXPIRED, true, true}}) {
        SCOPED_TRACE(testing::Message() << EnumName(c.code) << (c.ownEvent ? "" : " of another event"));
        // The code goes up by one before each use, so the five cases run with 8 to 12 and each
        // schedules an event of its own.
        Schedule("tournament", Strings::Replace(tournament, "CODE", std::to_string(++code)));
        Refresh();
        ASSERT_TRUE(events.IsRunning());
        const int id = events.data().m_eventId;
        // The rewards' answer is held back.
        backend().SetFault(
            {.kind = standin::Backend::Fault::Kind::Silent, .only = "/", .action = "tournaments/rewards/get"});
        menu.GoToScreen(MenuScreen::TOURNAMENT_INFO, true);
        RunFor(1.5);
        Pass(TimeSpan::FromHours(1));
        RunFor(1.1);
        ASSERT_TRUE(screen.waitingForRewards());
        EXPECT_NE(BusyScreen::state(), BusyScreen::State::HIDDEN);
        const int finishes = backend().CountRequests("/api/levent/finish");
        // The fault leaves just the fetching of the rewards unanswered, so the screen is still
        // waiting and the answer can be given by hand with the code of the case. id + 1 makes it
        // an answer for another event; the wait must end either way.
        Messenger::Broadcast<MessengerEvents::LIVE_EVENT_REWARDS_RECEIVED>(c.ownEvent ? id : id + 1, c.code);
        RunFrames(2);
        EXPECT_FALSE(screen.waitingForRewards());
        const std::vector<UIFeedbackText*> said = Scenes::FindComponents<UIFeedbackText>();
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said[0]->text()->text(),
                  LocalizationManager::SharedInstance()->Localize("TID_TOURNAMENT_REWARDS_ERROR"));
        RunFor(1.5);
        EXPECT_EQ(menu.currentScreen(), MenuScreen::DRAGON_SELECTION);
        EXPECT_EQ(BusyScreen::state(), BusyScreen::State::HIDDEN);
        backend().SetFault({});
        Settle();
        EXPECT_EQ(backend().CountRequests("/api/levent/finish"), finishes + (c.ended ? 1 : 0)) << "the end is told";
        events.ClearEvent();
    }
    // An answer that nothing waits for is not told.
    const size_t said = Scenes::FindComponents<UIFeedbackText>().size();
    // The event was cleared in the loop and no screen waits for rewards. The count of messages is
    // compared with the one taken before, not with 0, so a message still on show does no harm.
    Messenger::Broadcast<MessengerEvents::LIVE_EVENT_REWARDS_RECEIVED>(events.data().m_eventId, NET_ERROR);
    RunFrames(2);
    EXPECT_EQ(Scenes::FindComponents<UIFeedbackText>().size(), said);
}

TEST_F(TournamentScreensTest, ATournamentThatWantsANewerGameOffersTheUpdateAndStaysOnTheTitle) {
    MenuSceneController& menu = *InstanceManager::menuSceneController();
    const Ptr<TournamentFeaturedIcon> icon = FeaturedTournamentOnTheTitle();
    ASSERT_TRUE(icon);
    ASSERT_TRUE(GVLiveDataManager::tournament().HasValidDefinition());
    // The definition is valid, and the state is set straight on the data, so the need for an
    // update is what stands in the way of play.
    GVLiveDataManager::tournament().data().m_state = GVLiveEventData::State::REQUIRES_UPDATE;
    ASSERT_TRUE(GVLiveDataManager::tournament().RequiresUpdate());

    icon->OnPlayButton();
    RunFor(1);
    EXPECT_TRUE(PopupManager::GetOpenPopup(PopupUpdateEvents::PATH));
    EXPECT_EQ(menu.currentScreen(), MenuScreen::PLAY);
    EXPECT_EQ(SceneController::mode(), SceneMode::DEFAULT);
}

TEST_F(TournamentScreensTest, ATournamentWhoseContentIsADownloadStillToComeAsksForItAndStaysOnTheTitle) {
    MenuSceneController& menu = *InstanceManager::menuSceneController();
    const Ptr<TournamentFeaturedIcon> icon = FeaturedTournamentOnTheTitle();
    ASSERT_TRUE(icon);
    const auto dragon = GVLiveDataManager::tournament().tournamentData().tournamentDef().dragonData();
    ASSERT_TRUE(dragon);
    // The resources are those of the dragon that the tournament's own definition names, looked up
    // by its sku. They are turned into downloads to come before the button is pressed, as the
    // press is what has to meet them.
    DownloadsToCome(GVAddressablesManager::GetResourceIDsForDragon(dragon->sku()));

    icon->OnPlayButton();
    RunFor(1);
    EXPECT_TRUE(PopupManager::GetOpenPopup(PopupAssetsDownloadFlow::PATH_PERMISSION));
    EXPECT_EQ(menu.currentScreen(), MenuScreen::PLAY);
    ShippedDownloads();
}

// After a free run the setup screen sells the next one, its bar filling over the day's free time and its timer
// counting down what is left of it, until the next free run is due and its button comes back.
TEST_F(TournamentScreensTest, AfterAFreeRunTheSetupScreenCountsDownToTheNextFreeRun) {
    Schedule("tournament", R"({'code': 7, 'startTimestamp': $0, 'endTimestamp': $5,
        'entrance': {'type': 'sc', 'amount': 100, 'dailyFreeTimer': 3600}, 'build': {'dragon': 'dragon_classic'},
        'goal': {'type': 'kill', 'gameMode': {'type': 'normal'}}, 'rewards': []})");
    Refresh();
    user().setGamesPlayed(GameSettings::ENABLE_TOURNAMENTS_AT_RUN());
    GVTournamentManager& tournament = GVLiveDataManager::tournament();
    tournament.SendEntrance("free", 0);
    Settle();
    Pass(TimeSpan::FromMinutes(20));
    // The free run is used up just before and dailyFreeTimer is 3600 seconds, so after 20 minutes,
    // or 1200 seconds, 2400 are left. The tolerance of 10 allows for the time that settling takes.
    ASSERT_NEAR(tournament.TimeToNextFree(), 2400, 10);

    MenuSceneController& menu = *InstanceManager::menuSceneController();
    menu.GoToScreen(MenuScreen::TOURNAMENT_DRAGON_SETUP, true);
    RunFor(1.5);
    SceneObject& ui = menu.GetScreenData(MenuScreen::TOURNAMENT_DRAGON_SETUP)->ui->object();
    const TournamentBuildScreen& screen = *ui.GetComponent<TournamentBuildScreen>();
    const Slider& bar = *ui.Find("SafeArea/RightBg/NextFree/bar")->GetComponent<Slider>();
    EXPECT_EQ(screen.shownEntrance(), TournamentBuildScreen::Entrance::CURRENCY);
    EXPECT_TRUE(ui.Find("SafeArea/RightBg/NextFree")->activeInHierarchy());
    EXPECT_EQ(bar.minValue(), 0.f);
    EXPECT_EQ(bar.maxValue(), 3600.f);
    // The bar shows the time gone, about 3600 - 2400 = 1200. The time left is read again here, as
    // it has gone on falling while the screen ran.
    const double left = tournament.TimeToNextFree();
    EXPECT_NEAR(bar.value(), 3600 - left, 1.5) << "the time gone of the day's free time";
    const std::string timer = ui.Find("SafeArea/RightBg/NextFree/timer")->GetComponent<Text>()->text();
    // The text is compared up to the minutes, since the seconds depend on how long the steps above
    // took. A little over 2400 seconds reads 0:40, a little under it 0:39.
    EXPECT_EQ(timer.substr(0, 5), left > 2400 ? "0:40:" : "0:39:") << timer;

    // 20 and 41 minutes make 61, one more than the hour of the timer, so the next free run is due.
    // The time left is then 0 and not negative.
    Pass(TimeSpan::FromMinutes(41));
    RunFor(1.5);
    EXPECT_EQ(tournament.TimeToNextFree(), 0);
    EXPECT_EQ(screen.shownEntrance(), TournamentBuildScreen::Entrance::FREE);
    EXPECT_TRUE(ui.Find("SafeArea/RightBg/BtnFree")->activeInHierarchy());
    EXPECT_FALSE(ui.Find("SafeArea/RightBg/NextFree")->activeInHierarchy());
    menu.GoToScreen(MenuScreen::PLAY, true);
    RunFor(1);
}

TEST_F(TournamentScreensTest, OnANotchedScreenTheFeaturedIconMovesItsContentClearOfTheNotch) {
    // The icon is made anew inside the callback, so on each kind of screen it meets the notch, or
    // its absence, from the start.
    OnPlainAndNotchedScreens([&](bool notch) {
        SceneObject& root = *MakeTemplate(
                                 "{'rect': {}, 'components': {'TournamentFeaturedIcon': {}},"
                                 " 'children': {'content': {'rect': {'anchor': 'top-right', 'size': [200, 100]}}}}")
                                 .Instantiate();
        const Ptr<RectTransform> content = RectTransform::Of(*root.children().front());
        // The content is anchored to the top right corner, so -65 moves it left, inwards, by 65
        // units; its height does not change, and on the plain screen it does not move at all.
        EXPECT_EQ(content->anchoredPosition(), notch ? Vec2(-65.f, 0.f) : Vec2());
    });
}

}  // namespace
}  // namespace game
