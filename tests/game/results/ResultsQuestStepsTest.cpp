/*
 * Runs the results screen's league, quest, global event and tournament steps against a scripted
 * live backend. A test schedules an event as JSON, lets the client fetch it, builds a step from an
 * inline template and then asks the step about itself or launches it while frames and clocks are
 * moved by hand. The event managers, the user, the two clocks and the device's reachability are
 * shared state outside the step, so the order in which a test changes them decides what the step
 * sees. Where a step is launched, Init comes first, because it hands over the controller and the
 * step's key. Tests that take the device offline put the earlier reachability back.
 */
#include "engine/base/DateTime.h"
#include "engine/base/Strings.h"
#include "engine/base/Time.h"
#include "engine/device/Device.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Text.h"
#include "engine/ui/graphics/Image.h"
#include "game/app/GameSettings.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/events/ScoreEvents.h"
#include "game/core/time/TimeUtils.h"
#include "game/live/GVLiveDataManager.h"
#include "game/live/LiveFixture.h"
#include "game/live/events/GVTournamentManager.h"
#include "game/live/events/Quests.h"
#include "game/live/global/GlobalEvent.h"
#include "game/live/global/GlobalEventManager.h"
#include "game/live/leagues/GVSeasonData.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/IDragonData.h"
#include "game/results/LeagueSyncStep.h"
#include "game/results/ResultsLeagueSteps.h"
#include "game/results/ResultsQuestSteps.h"
#include "game/results/ResultsScreenController.h"
#include "game/results/ResultsTournamentSteps.h"
#include "game/ui/fx/ParticlesTrailFX.h"
#include "game/ui/icons/BaseIcon.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/text/Localizer.h"
#include "game/ui/text/NumberTextAnimator.h"
#include "game/world/entities/Reward.h"

namespace game {
namespace {

class ResultsQuestStepsTest : public LiveFixture {
protected:
    ResultsQuestStepsTest() {
        // One more than the gate, because the run that has just ended is among the games played.
        // Were the gate 3, a count of 3 would still be too soon for the quest reminder and 4 would
        // be enough, as the reminder's table of refusals further down checks.
        user().setGamesPlayed(GameSettings::ENABLE_QUESTS_AT_RUN() + 1);
        // A bare controller with no steps wired to it is enough for the tests that only need
        // something to pass to a step's Init. The leaderboard test builds a fuller one of its own.
        controller = MakeTemplate("{'components': {'ResultsScreenController': {}}}")
                         .Instantiate()
                         ->GetComponent<ResultsScreenController>();
    }

    // The child may be a path such as active/panel/goal. Neither lookup is checked, so the child
    // must exist and carry a Text. The text is returned by value, which lets a test keep an early
    // reading and compare it after the panel has changed.
    static std::string TextOf(SceneObject& root, std::string_view child) {
        return root.Find(child)->GetComponent<Text>()->text();
    }

    Ptr<ResultsScreenController> controller;
};

// A score for a season that the servers no longer have asks for the player's events again at once, and the step is
// dismissed without an error to show.
TEST_F(ResultsQuestStepsTest, AScoreForASeasonTheServersNoLongerHaveAsksForThePlayersEventsAgain) {
    // The marks beginning with a dollar sign stand for times counted from now, in rising order, so
    // the present falls between the season's start and its close and the season counts as running.
    Schedule("season", R"({'startTimestamp': $0, 'closeTimestamp': $2, 'extraTimeTimestamp': $3, 'endTimestamp': $5,
        'leagues': [{'sku': 'league_0', 'rewards': [{'type': 'sc', 'amount': 100, 'target': 5}]}]})");
    Refresh();
    GVSeasonData& season = GVLiveDataManager::league().season();
    ASSERT_TRUE(season.IsRunning());
    // The season goes from the backend only after the client has fetched it. The client still
    // believes that it runs and sends the score, and the servers answer that there is no such
    // season. Removed before the refresh, it would never have been running here and the assertion
    // above would fail.
    ASSERT_TRUE(backend().WithStore([](standin::Store& store) { store.Document("schedule").Remove("season"); }));
    LeagueSyncStep step(MakeTemplate(LeagueSyncStep::TEMPLATE), *controller);
    // Long enough after the last asking for the player's events to be asked for again.
    Pass(TimeSpan::FromMinutes(6));
    // Counted after the six minutes have passed, so that any request made during them is already
    // in the number and the last check sees only what the failed score brings about.
    const int asked = backend().CountRequests("/api/levent/getMyEvents");
    step.sync.SendScore();
    EXPECT_TRUE(step.root.Find("busy")->activeSelf());
    // The answer arrives over several frames. The wait ends when the score's state leaves
    // WAITING_RESPONSE, and the two frames after it give the step time to act on the result before
    // it is examined.
    ASSERT_TRUE(RunUntil([&] { return season.scoreDataState() != GVLiveData::State::WAITING_RESPONSE; }));
    RunFrames(2);
    EXPECT_EQ(season.scoreDataError(), ComunicationErrorCodes::SEASON_NOT_FOUND);
    EXPECT_EQ(step.finished, 1);
    EXPECT_TRUE(step.sync.hasBeenDismissed());
    EXPECT_FALSE(step.root.Find("error")->activeSelf());
    // The step has already finished by now, but the new request for the player's events may still
    // be under way. Only when everything is answered must the busy sign be off and the count be up
    // by exactly one.
    Settle();
    EXPECT_FALSE(step.root.Find("busy")->activeSelf());
    EXPECT_EQ(backend().CountRequests("/api/levent/getMyEvents"), asked + 1);
}

// The league's steps come from the run that opens the leagues on, while a season runs.
TEST_F(ResultsQuestStepsTest, TheLeaguesStepsComeFromTheirRunOnWhileASeasonRuns) {
    const int atRun = GameSettings::ENABLE_LEAGUES_AT_RUN();
    ASSERT_GT(atRun, 0);
    // One run before the gate, the gate itself and one after it. Without a season all three must
    // refuse, which shows that the number of games alone does not open the steps.
    for (const int games : {atRun - 1, atRun, atRun + 1}) {
        user().setGamesPlayed(games);
        EXPECT_FALSE(ResultsScreenStepLeagueSync::LeagueCondition()) << "no season yet, at run " << games;
    }
    Schedule("season", R"({'startTimestamp': $0, 'closeTimestamp': $2, 'extraTimeTimestamp': $3, 'endTimestamp': $5,
        'leagues': [{'sku': 'league_0', 'rewards': [{'type': 'sc', 'amount': 100, 'target': 5}]}]})");
    Refresh();
    GVLiveDataManager::instance()->ForceRequestLeagues(false);
    Settle();
    ASSERT_TRUE(GVLiveDataManager::league().season().IsRunning());
    // With a dragon of the leagues' lowest tier; one below it has no league.
    const DragonTier lowest = GVLiveDataManager::league().GetMinimumTierToShowLeagues();
    // The test takes one from this tier to find a dragon without a league, so the lowest tier must
    // not be the first, or the cast below would make a tier of minus one.
    ASSERT_GT(static_cast<int>(lowest), 0);
    // Gives the sku of the first dragon of a tier, or an empty string when the tier has none. The
    // empty string keeps front() from being called on an empty list and is caught by the assertion
    // that follows.
    const auto of = [](DragonTier tier) {
        const auto dragons = DragonManager::GetDragonsByTier(tier, false, false);
        return dragons.empty() ? std::string() : dragons.front()->sku();
    };
    const std::string below = of(static_cast<DragonTier>(static_cast<int>(lowest) - 1));
    user().CurrentDragon = of(lowest);
    ASSERT_FALSE(user().CurrentDragon.empty() || below.empty());
    // Here the gate itself is enough, unlike the quests' gate, which needs one game more. With a
    // gate of 10 the three passes expect no at 9, yes at 10 and yes at 11.
    for (const int games : {atRun - 1, atRun, atRun + 1}) {
        user().setGamesPlayed(games);
        EXPECT_EQ(ResultsScreenStepLeagueSync::LeagueCondition(), games >= atRun) << "at run " << games;
    }
    // The loop left the games played at one past the gate and the season is still running, so the
    // dragon is the only thing that can turn the answer to no.
    user().CurrentDragon = below;
    EXPECT_FALSE(ResultsScreenStepLeagueSync::LeagueCondition()) << "a dragon below the leagues' tiers";

    // The leaderboard comes after the score is sent, unless the player dismissed the sending's error.
    user().CurrentDragon = of(lowest);
    // The fixture's controller knows no steps. This one maps both keys to child objects, so that
    // the leaderboard step and the sync step belong to the same screen and the one's answer can
    // depend on what happened in the other.
    const Ptr<ResultsScreenController> results =
        MakeTemplate(
            "{'components': {'ResultsScreenController': {'steps': {'LEAGUE_SYNC': 'sync', 'LEAGUE_LEADERBOARD': "
            "'board'}}}, 'children': {'sync': {'components': {'ResultsScreenStepLeagueSync': {}}}, 'board': "
            "{'components': {'ResultsScreenStepLeagueLeaderboard': {}}}}}")
            .Instantiate()
            ->GetComponent<ResultsScreenController>();
    auto& sync = *results->object().Find("sync")->GetComponent<ResultsScreenStepLeagueSync>();
    auto& board = *results->object().Find("board")->GetComponent<ResultsScreenStepLeagueLeaderboard>();
    sync.Init(results.get(), ResultsStep::LEAGUE_SYNC);
    board.Init(results.get(), ResultsStep::LEAGUE_LEADERBOARD);
    // Asked before any score was sent or any error dismissed, the leaderboard is to be shown. The
    // same question after the dismissal gives the opposite answer, and nothing else changes
    // between the two.
    EXPECT_TRUE(board.MustBeDisplayed());
    sync.OnDismissButton();
    EXPECT_FALSE(board.MustBeDisplayed()) << "the error dismissed";
}

// The league step's error says that there is no connection for a network error or while the device is offline, and
// otherwise gives the error's code.
TEST_F(ResultsQuestStepsTest, TheLeagueErrorSaysOfflineForANetworkErrorOrNoConnectionElseGivesTheCode) {
    // Both texts carry a Localizer, so the test can compare the text keys and their replacements
    // and does not depend on the words of any language. InitErrorPanel is called directly, with no
    // launch before it.
    SceneObject& root =
        *MakeTemplate(
             "{'components': {'ResultsScreenStepLeagueSync': {'titleText': 'title', "
             "'messageText': 'message'}}, 'children': {'title': {'rect': {}, 'components': {'Text': {}, "
             "'Localizer': {}}}, 'message': {'rect': {}, 'components': {'Text': {}, 'Localizer': {}}}}}")
             .Instantiate();
    ResultsScreenStepLeagueSync& sync = *root.GetComponent<ResultsScreenStepLeagueSync>();
    const Localizer& title = *root.Find("title")->GetComponent<Localizer>();
    const Localizer& message = *root.Find("message")->GetComponent<Localizer>();
    // Kept for the rows that need a connection and to restore at the end. It must not be None
    // itself, or the rows meant to be online would be offline as well.
    const Reachability online = Device::reachability();
    ASSERT_NE(online, Reachability::None);
    using enum ComunicationErrorCodes;
    // Each row holds the error, whether the device is connected and whether the offline wording is
    // expected. RESPONSE_NOT_VALID stands twice with only the connection changed: online it shows
    // its code, offline it gives way to the offline message. NET_ERROR reads as offline even with
    // a connection.
    for (const auto& [error, connected, offline] : {std::tuple(NET_ERROR, true, true),
                                                    {RESPONSE_NOT_VALID, true, false},
                                                    {RESPONSE_NOT_VALID, false, true},
                                                    {SEASON_IS_NOT_ACTIVE, true, false}}) {
        SCOPED_TRACE(fmt::format("{} {}", EnumName(error), connected ? "online" : "offline"));
        Device::SetReachability(connected ? online : Reachability::None);
        sync.InitErrorPanel(error);
        EXPECT_EQ(title.tid(), offline ? "TID_LEAGUES_OFFLINE_TITLE" : "TID_EVENT_RESULTS_UNKNOWN_ERROR");
        EXPECT_EQ(message.tid(), offline ? "TID_LEAGUES_OFFLINE_MESSAGE" : "TID_REWARD_AMOUNT");
        // Only the message with a code has replacements to check: the error's number as text,
        // followed by an empty second one.
        if (!offline)
            EXPECT_EQ(message.replacements(),
                      (std::vector<std::string>{std::to_string(ErrorCodeEnumToInt(error)), ""}));
    }
    // Reachability belongs to the device and not to this step, so without this line the None of an
    // earlier row could reach code that runs later.
    Device::SetReachability(online);
}

// The text is written at the first frame and then at each full second after the launch, from the
// event's remaining time at that moment. The test jumps the clocks between two ticks to tell a
// refresh by the second from a refresh by the frame. All its running adds up to about 2.2 seconds,
// which stays inside the sequence's 2.4.
TEST_F(ResultsQuestStepsTest, TheReminderCountsTheEventDownOnceASecondFromItsFirstFrameAndNeverBelowNothing) {
    Schedule("globalEvent",
             "{'id': 9, 'name': 'bonfire', 'startTimestamp': $0, 'endTimestamp': $3, "
             "'goal': {'type': 'kill', 'params': 'human', 'amount': 100000}, 'rivals': []}");
    // Until the user is set up the manager answers NOT_INITIALIZED when asked whether the player
    // can contribute, and the reminder would not be shown.
    GlobalEventManager::SetupUser();
    Settle();
    ASSERT_TRUE(GlobalEventManager::currentEvent());
    // A run has begun, and brought nothing to the event.
    Messenger::Broadcast<MessengerEvents::GAME_STARTED>();
    SceneObject& root = *MakeTemplate(
                             "{'rect': {}, 'components': {'ResultsScreenStepGlobalEventNoContribution': {'sequence': "
                             "'.', 'timerText': 'timer'}, 'TweenSequence': {'totalDuration': 2.4, 'ignoreTimescale': "
                             "true}}, 'children': {'timer': {'rect': {}, 'components': {'Text': {}}}}}")
                             .Instantiate();
    ResultsScreenStepGlobalEventNoContribution& step = *root.GetComponent<ResultsScreenStepGlobalEventNoContribution>();
    step.Init(controller.get(), ResultsStep::GLOBAL_EVENT_NO_CONTRIBUTION);
    ASSERT_TRUE(step.MustBeDisplayed()) << "the player has added nothing to the running event";
    step.Launch();
    RunFrames(1);
    const std::string first = TextOf(root, "timer");
    EXPECT_FALSE(first.empty()) << "the time left shows from the first frame";

    // Five minutes go by on the clock within a fraction of a second: the countdown waits for its second.
    Time::SkipReal(TimeSpan::FromMinutes(5).totalSeconds());
    // The wall clock moves by the same five minutes as real time, so the two keep agreeing on how
    // much time has gone by.
    WallClock::Advance(TimeSpan::FromMinutes(5));
    // With the first frame this comes to a little over 0.8 seconds since the launch, still short
    // of the first tick. The next 0.3 seconds carry it to about 1.1 and past the tick, when the
    // five minutes show all at once.
    RunFor(0.8);
    EXPECT_EQ(TextOf(root, "timer"), first) << "refreshed once a second, not every frame";
    RunFor(0.3);
    const double left = GlobalEventManager::currentEvent()->remainingTime().totalSeconds();
    EXPECT_NE(TextOf(root, "timer"), first);
    EXPECT_EQ(TextOf(root, "timer"), TimeUtils::FormatTime(left, TimeUtils::EFormat::ABBREVIATIONS, 4))
        << "the second ticked with the clock five minutes on";

    // The event ends while the reminder is up.
    Time::SkipReal(TimeSpan::FromHours(4).totalSeconds());
    WallClock::Advance(TimeSpan::FromHours(4));
    RunFor(1.1);
    // The event's own remaining time may well be below zero here. That is what gives the next
    // check its worth: the step has to format zero where the raw value would be negative.
    EXPECT_LE(GlobalEventManager::currentEvent()->remainingTime().totalSeconds(), 0.0);
    EXPECT_EQ(TextOf(root, "timer"), TimeUtils::FormatTime(0.0, TimeUtils::EFormat::ABBREVIATIONS, 4))
        << "no time left, never a negative one";
}

// A tournament run that did not count shows the tournament's goal and the time left to try again, from its launch on
// and then once a second, never below nothing.
TEST_F(ResultsQuestStepsTest, AnInvalidTournamentRunShowsTheGoalAndCountsTheTimeLeftDownOnceASecond) {
    // Two days and some hours to go: the countdown shows days, hours and minutes, and leaves the seconds out.
    const int64_t end = DateTime::UtcNow().AddDays(2).AddHours(5).unixMilliseconds();
    // The end needs days and hours that are known exactly, so it is written as a number of
    // milliseconds in place of END, while the start keeps its mark for Schedule to fill in.
    Schedule("tournament", Strings::Replace(R"({'code': 7, 'startTimestamp': $0, 'endTimestamp': END,
        'entrance': {'type': 'sc', 'amount': 100}, 'build': {'dragon': 'dragon_classic'},
        'goal': {'type': 'kill', 'tidDesc': 'TID_GEN_YES', 'icon': 'icon_mission_sheep', 'gameMode': {'type': 'normal'}}, 'rewards': []})",
                                            "END", std::to_string(end)));
    GVLiveDataManager::instance()->RequestMyLiveData(true);
    Settle();
    GVTournamentManager& tournament = GVLiveDataManager::tournament();
    // No run has been played for this tournament, so its last run does not count as valid. This is
    // the state in which the step has something to show.
    ASSERT_FALSE(tournament.WasLastRunValid());
    // The medal starts switched off, so that finding it on later proves the step turned it on. The
    // step looks for its sequence on its own object, hence the dot.
    SceneObject& root =
        *MakeTemplate(
             "{'rect': {}, 'components': {'ResultsScreenStepTournamentInvalidRun': {'sequence': '.', "
             "'goalText': 'goal', 'goalIcon': 'medal', 'countdownText': 'timer'}, 'TweenSequence': "
             "{'totalDuration': 2.4, 'ignoreTimescale': true}}, 'children': {'goal': {'rect': {}, "
             "'components': {'Text': {}}}, 'timer': {'rect': {}, 'components': {'Text': {}}}, "
             "'medal': {'active': false, 'rect': {}, 'components': {'BaseIcon': {'2dIcon': 'picture'}}, "
             "'children': {'picture': {'rect': {}, 'components': {'Image': {}}}}}}}")
             .Instantiate();
    ResultsScreenStepTournamentInvalidRun& step = *root.GetComponent<ResultsScreenStepTournamentInvalidRun>();
    step.Init(controller.get(), ResultsStep::TOURNAMENT_INVALID_RUN);
    ASSERT_TRUE(step.MustBeDisplayed());
    // Works out the expected text afresh at each call from the tournament's present remaining
    // time, held at zero from below. Three units are shown, so two days and some hours come out as
    // days, hours and minutes without the seconds.
    const auto left = [&] {
        return TimeUtils::FormatTime(std::max(0.0, tournament.data().remainingTime().totalSeconds()),
                                     TimeUtils::EFormat::ABBREVIATIONS, 3);
    };
    step.Launch();
    EXPECT_EQ(TextOf(root, "timer"), left()) << "from the launch on";
    // The end was set to two days and five hours from a moment slightly before the launch. What is
    // left is therefore a little less, two days, 4 hours, 59 minutes and some seconds, and the
    // seconds are dropped. Written out in full, this also checks the helper above against a fixed
    // value.
    EXPECT_EQ(TextOf(root, "timer"), TimeUtils::FormatTime(TimeSpan::FromDays(2).totalSeconds() +
                                                               TimeSpan::FromHours(4).totalSeconds() + 59 * 60,
                                                           TimeUtils::EFormat::ABBREVIATIONS, 3))
        << "two days, four hours and fifty-nine minutes";
    EXPECT_FALSE(TextOf(root, "timer").empty());
    RunFrames(1);
    EXPECT_EQ(TextOf(root, "goal"), tournament.GetDescription());
    const Ptr<SceneObject> medal = root.Find("medal");
    EXPECT_TRUE(medal->activeSelf());
    const Image& picture = *medal->Find("picture")->GetComponent<Image>();
    EXPECT_TRUE(picture.object().activeInHierarchy());
    ASSERT_TRUE(picture.sprite());
    // The expected sprite is loaded by the path that BaseIcon gives for the icon named in the
    // schedule, so the check follows the whole way from the tournament's data to the picture
    // drawn. The path is dereferenced at once and must therefore exist for this icon.
    EXPECT_EQ(picture.sprite(), Resources::Load<Sprite>(*BaseIcon::PicturePathOf("icon_mission_sheep")));
    EXPECT_EQ(tournament.GetDescription(), LocalizationManager::SharedInstance()->Localize("TID_GEN_YES"));

    const std::string first = TextOf(root, "timer");
    // A single second would often change nothing in a text without seconds. Five minutes take the
    // shown minutes from 59 to 54, so the tick cannot be missed.
    Time::SkipReal(TimeSpan::FromMinutes(5).totalSeconds());
    WallClock::Advance(TimeSpan::FromMinutes(5));
    RunFor(0.8);
    EXPECT_EQ(TextOf(root, "timer"), first) << "refreshed once a second, not every frame";
    RunFor(0.3);
    EXPECT_NE(TextOf(root, "timer"), first);
    EXPECT_EQ(TextOf(root, "timer"), left());

    // Three days are more than the two days and some hours that were left, so the tournament is
    // over at the next tick and the text must stop at zero.
    Time::SkipReal(TimeSpan::FromDays(3).totalSeconds());
    WallClock::Advance(TimeSpan::FromDays(3));
    RunFor(1.1);
    EXPECT_EQ(TextOf(root, "timer"), TimeUtils::FormatTime(0.0, TimeUtils::EFormat::ABBREVIATIONS, 3));
}

// Walks one event through a list of states and asks two things at each: why the manager would
// refuse a contribution, and whether the reminder is shown. The rows build on one another, since
// each starts from what the one before left behind, so moving or removing one changes the meaning
// of those after it.
TEST_F(ResultsQuestStepsTest, TheReminderKeepsAwayFromAnEventThatIsNotSetUpMissingOrNotRunning) {
    using Error = GlobalEventManager::ErrorCode;
    // An event that starts in an hour, fetched before the manager has been set up for the player.
    Schedule("globalEvent",
             "{'id': 9, 'name': 'bonfire', 'startTimestamp': $1, 'endTimestamp': $3, "
             "'goal': {'type': 'kill', 'params': 'human', 'amount': 100000}, 'rivals': []}");
    // Fetches the event without SetupUser, which leaves the manager with an event but not yet set
    // up for the player, as the first row needs.
    GlobalEventManager::RequestEventCustomizer();
    Settle();
    ASSERT_TRUE(GlobalEventManager::currentEvent());
    ASSERT_TRUE(GlobalEventManager::currentEvent()->isTeasing());
    // The step is neither initialised nor launched. MustBeDisplayed is asked on its own and
    // follows the managers, the user and the device as each row changes them.
    ResultsScreenStepGlobalEventNoContribution& step =
        *MakeTemplate("{'components': {'ResultsScreenStepGlobalEventNoContribution': {}}}")
             .Instantiate()
             ->GetComponent<ResultsScreenStepGlobalEventNoContribution>();
    // Each refusal is tried with all else in favour: the event is under way, with time left, and a run has begun that
    // has brought nothing to it. Offline, an event that is over has no time left.
    const auto running = [] {
        // The schedule puts the start an hour ahead, so the state is forced to active by hand
        // instead of waiting for the clock.
        GlobalEventManager::currentEvent()->SetState(GlobalEvent::State::ACTIVE);
        Messenger::Broadcast<MessengerEvents::GAME_STARTED>();
    };
    const Reachability online = Device::reachability();
    struct Row {
        const char* name;
        std::function<void()> change;
        Error error;
        bool shown;
    };
    // The two expectations are separate because they do not go together. Too soon for quests gives
    // no error and yet nothing is shown, while offline gives an error and the reminder is still
    // shown, as the contribution can be sent later.
    const std::vector<Row> rows = {
        {"not set up", running, Error::NOT_INITIALIZED, false},
        {"set up",
         [&] {
             // Forcing the state again comes after the setup has settled, so that nothing arriving
             // in the meantime has the last word on it.
             GlobalEventManager::SetupUser();
             Settle();
             running();
         },
         Error::NONE, true},
        // The run that has just ended counts among the games played: one before it short of the gate is too soon.
        {"too soon for quests", [&] { user().setGamesPlayed(GameSettings::ENABLE_QUESTS_AT_RUN()); }, Error::NONE,
         false},
        {"offline, to be sent later",
         [&] {
             // Lifts the games played over the gate again, which the row before had lowered, so
             // that being offline is the only difference from the row that is shown.
             user().setGamesPlayed(GameSettings::ENABLE_QUESTS_AT_RUN() + 1);
             Device::SetReachability(Reachability::None);
         },
         Error::OFFLINE, true},
        {"offline, and over", [] { GlobalEventManager::currentEvent()->SetState(GlobalEvent::State::FINISHED); },
         Error::OFFLINE, false},
        {"not under way",
         [&] {
             // The connection must return first. While the device is offline the manager answers
             // OFFLINE even for a finished event, which would hide the EVENT_NOT_ACTIVE expected
             // here.
             Device::SetReachability(online);
             GlobalEventManager::currentEvent()->SetState(GlobalEvent::State::TEASING);
         },
         Error::EVENT_NOT_ACTIVE, false},
        {"no event", [] { GlobalEventManager::ClearCurrentEvent(); }, Error::NO_VALID_EVENT, false},
    };
    for (const Row& row : rows) {
        row.change();
        RunFrames(2);
        EXPECT_EQ(GlobalEventManager::CanContribute(), row.error) << row.name;
        EXPECT_EQ(step.MustBeDisplayed(), row.shown) << row.name;
    }
    Device::SetReachability(online);
}

TEST_F(ResultsQuestStepsTest, TheQuestsScoreTrailFliesFromTheRunToTheQuestAndARetryRefreshesOnlyANeverRefreshedPanel) {
    Schedule("quest",
             "{'code': 3, 'name': 'feast', 'startTimestamp': $0, 'endTimestamp': $2, "
             "'goal': {'type': 'kill', 'tidDesc': 'TID_QUEST_GOAL_KILL', 'amount': 3000}, 'rewards': [{'type': 'sc', "
             "'amount': 1}]}");
    Refresh();
    BaseQuestManager& quest = GVLiveDataManager::quest();
    ASSERT_TRUE(quest.IsRunning());
    // The two ends of the flight are anchored in opposite corners of the canvas to keep them well
    // apart. The goal text sits in the panel inside the active group, and its being empty or
    // filled tells whether the panel was refreshed.
    SceneObject& root = *MakeTemplate(R"({'rect': {}, 'components': {'Canvas': {},
        'ResultsScreenStepQuest': {'offlineGroupAnim': 'offline', 'activeGroupAnim': 'active',
                                   'scoreTransferFXFrom': 'active/from', 'scoreTransferFXTo': 'active/to'}},
        'children': {'offline': {'rect': {}, 'components': {'ShowHideAnimator': {}}},
                     'active': {'rect': {}, 'components': {'ShowHideAnimator': {}}, 'children': {
                         'panel': {'rect': {}, 'components': {'GlobalEventsPanelActive': {'objectiveText': 'goal'}},
                                   'children': {'goal': {'rect': {}, 'components': {'Text': {}}}}},
                         'from': {'rect': {'anchor': 'bottom-left', 'size': [10, 10], 'margin': [40, 60]}},
                         'to': {'rect': {'anchor': 'top-right', 'size': [10, 10], 'margin': [80, 20]}}}}}})")
                             .Instantiate();
    ResultsScreenStepQuest& step = *root.GetComponent<ResultsScreenStepQuest>();
    step.Init(controller.get(), ResultsStep::GLOBAL_EVENT_CONTRIBUTION);
    const auto goal = [&] { return TextOf(root, "active/panel/goal"); };
    // Searched for anew at each call, because the trail is not in the template and appears under
    // the step only when the flight begins.
    const auto trail = [&] { return root.GetComponentInChildren<ParticlesTrailFX>(); };
    const Reachability online = Device::reachability();

    // Launched offline, the panel is left as it was made.
    Device::SetReachability(Reachability::None);
    step.Launch();
    RunFor(0.5);
    ASSERT_EQ(step.activePanel(), ResultsScreenStepQuest::Panel::OFFLINE);
    EXPECT_EQ(goal(), "");
    // The connection is back: the panel is filled in, and a second later the score flies into the quest.
    Device::SetReachability(online);
    step.OnRetryConnectionButton();
    ASSERT_EQ(step.activePanel(), ResultsScreenStepQuest::Panel::ACTIVE);
    EXPECT_EQ(goal(), quest.GetGoalDescription());
    EXPECT_NE(goal(), "");
    // The flight starts one second after the active panel comes up. At 0.9 seconds there must be
    // none, and at 1.1 it has just begun.
    RunFor(0.9);
    EXPECT_FALSE(trail()) << "not before the first second";
    RunFor(0.2);
    const Ptr<ParticlesTrailFX> flying = trail();
    ASSERT_TRUE(flying);
    // Both ends of the trail lie half a unit nearer along z than the objects they are taken from,
    // so the same shift is added to each expected position.
    const Vec3 lift{0.f, 0.f, -0.5f};
    const Vec3 from = root.Find("active/from")->transform().position();
    const Vec3 to = root.Find("active/to")->transform().position();
    // Were the two points the same, the checks below would pass even with start and goal
    // exchanged.
    ASSERT_GT(Vec3::Distance(from, to), 1.f);
    EXPECT_LT(Vec3::Distance(flying->fromPos(), from + lift), 1e-3f);
    EXPECT_LT(Vec3::Distance(flying->toPos(), to + lift), 1e-3f);
    EXPECT_FLOAT_EQ(flying->totalDuration(), 1.5f);
    // Only the beginning is compared, because an instance carries more in its name than its prefab
    // does.
    EXPECT_TRUE(flying->object().name().starts_with("PF_ScoreTransferFX")) << flying->object().name();

    // Once filled in, the panel is not filled in again by a later retry.
    root.Find("active/panel/goal")->GetComponent<Text>()->setText("as it was");
    Device::SetReachability(Reachability::None);
    step.OnRetryConnectionButton();
    // Long enough for the trail launched earlier, 1.5 seconds in all, to run out before the
    // connection comes back.
    RunFor(1.5);
    ASSERT_EQ(step.activePanel(), ResultsScreenStepQuest::Panel::OFFLINE);
    Device::SetReachability(online);
    step.OnRetryConnectionButton();
    ASSERT_EQ(step.activePanel(), ResultsScreenStepQuest::Panel::ACTIVE);
    // The marker written by hand is still there. A second refresh would have replaced it with the
    // quest's goal description.
    EXPECT_EQ(goal(), "as it was");
}

// The run's score counts up on the step's score text in the quest's own units; a counter with no text of its own is
// passed over.
// A step that ends while its panel still plays takes the panel's timeline with it: the score no longer flies.
TEST_F(ResultsQuestStepsTest, AQuestStepThatEndsStopsItsPanelsTimeline) {
    Schedule("quest",
             "{'code': 3, 'name': 'feast', 'startTimestamp': $0, 'endTimestamp': $2, "
             "'goal': {'type': 'kill', 'tidDesc': 'TID_QUEST_GOAL_KILL', 'amount': 3000}, 'rewards': [{'type': 'sc', "
             "'amount': 1}]}");
    Refresh();
    ASSERT_TRUE(GVLiveDataManager::quest().IsRunning());
    SceneObject& root = *MakeTemplate(R"({'rect': {}, 'components': {'Canvas': {},
        'ResultsScreenStepQuest': {'scoreTransferFXFrom': 'from', 'scoreTransferFXTo': 'to'}},
        'children': {'from': {'rect': {'anchor': 'bottom-left', 'size': [10, 10], 'margin': [40, 60]}},
                     'to': {'rect': {'anchor': 'top-right', 'size': [10, 10], 'margin': [80, 20]}}}})")
                             .Instantiate();
    ResultsScreenStepQuest& step = *root.GetComponent<ResultsScreenStepQuest>();
    int finished = 0;
    const Trackable listener;
    step.OnFinished.Add({&listener, [&finished] { ++finished; }});
    step.Init(controller.get(), ResultsStep::GLOBAL_EVENT_CONTRIBUTION);
    // Called directly, so the active panel's timeline starts from zero here without the choice
    // between offline and online that Launch makes.
    step.LaunchActivePanelAnimation();
    RunFor(0.5);
    // The step ends at 0.5 seconds, half a second before the flight would start. Running on to 2.0
    // seconds goes well past that moment, so a timeline still alive would have made a trail by
    // then.
    step.OnHidePostAnimation();
    EXPECT_EQ(finished, 1);
    RunFor(1.5);
    EXPECT_FALSE(root.GetComponentInChildren<ParticlesTrailFX>()) << "the score's flight was still to come";
}

// The step takes part in the writing of its score counter, so the text ends in the quest's format
// and not as a plain number. A second counter, not wired to the step and without a Text, is then
// handed to the same callback directly.
TEST_F(ResultsQuestStepsTest, TheQuestStepWritesTheRunsScoreInTheQuestsUnitsOnlyOnATextOfItsOwn) {
    SceneObject& root =
        *MakeTemplate(R"({'rect': {}, 'components': {'ResultsScreenStepQuest': {'runScoreText': 'score'}},
        'children': {'score': {'rect': {}, 'components': {'Text': {}, 'NumberTextAnimator': {'duration': 0.2}}},
                     'bare': {'rect': {}, 'components': {'NumberTextAnimator': {}}}}})")
             .Instantiate();
    ResultsScreenStepQuest& step = *root.GetComponent<ResultsScreenStepQuest>();
    step.Init(controller.get(), ResultsStep::GLOBAL_EVENT_CONTRIBUTION);
    NumberTextAnimator& score = *root.Find("score")->GetComponent<NumberTextAnimator>();
    score.SetValue(0, 1234);
    // More than the counter's 0.2 seconds, so the value read is the final 1234 and not one on the
    // way to it.
    RunFor(0.5);
    EXPECT_EQ(TextOf(root, "score"), GVLiveDataManager::quest().FormatScore(1234));
    NumberTextAnimator& bare = *root.Find("bare")->GetComponent<NumberTextAnimator>();
    // With no Text beside the counter the callback has nowhere to write. It must return without
    // using the missing component, and must not add one either.
    step.OnSetScoreText(&bare);
    EXPECT_FALSE(bare.GetComponent<Text>());
}

// Covers the two ways in which the solo quest's step differs in use: it is offered without a
// connection, and a tap during the score's flight makes the flight faster instead of closing the
// panel.
TEST_F(ResultsQuestStepsTest, TheSoloQuestsPanelShowsOfflineAsItIsCountedOnTheDeviceAndATapSpeedsItsScoreTenTimes) {
    // A returning player's welcome starts the solo quest.
    GVSoloQuestManager& solo = GVLiveDataManager::instance()->soloQuest();
    solo.StartQuest();
    ASSERT_TRUE(GVLiveDataManager::instance()->IsSoloQuestAvailable()) << "the welcome is on and its solo quest runs";
    solo.GetQuestData().m_globalScore = 120;
    // A run of five kills.
    Messenger::Broadcast<MessengerEvents::GAME_STARTED>();
    // The score of 10 in the reward plays no part in the quest: five kills give a run score of 5,
    // not 50. The run has to be started before the kills are broadcast, as they are counted
    // towards the run under way.
    const Reward kill{.score = 10.f, .coins = 1.f, .xp = 1.f, .origin = "Sheep", .category = "animal"};
    for (int i = 0; i < 5; ++i)
        Messenger::Broadcast<MessengerEvents::ENTITY_KILLED>(nullptr, nullptr, kill, KillType::EATEN);
    ASSERT_EQ(solo.GetRunScore(), 5);

    // Builds the same layout around either step, so that the component is all that differs between
    // the two. The braces are doubled because the template passes through fmt::format.
    const auto make = [&](std::string_view component) {
        return MakeTemplate(
                   fmt::format("{{'rect': {{}}, 'components': {{'Canvas': {{}}, '{}': {{'offlineGroupAnim': 'offline',"
                               " 'activeGroupAnim': 'active', 'tapToContinueAnim': 'prompt'}}}}, 'children': {{"
                               "'offline': {{'rect': {{}}, 'components': {{'ShowHideAnimator': {{}}}}}},"
                               " 'active': {{'rect': {{}}, 'components': {{'ShowHideAnimator': {{}}}}}},"
                               " 'prompt': {{'rect': {{}}, 'components': {{'ShowHideAnimator': {{}}}}}}}}}}",
                               component))
            .Instantiate();
    };
    const Reachability before = Device::reachability();
    Device::SetReachability(Reachability::None);
    SceneObject& live = *make("ResultsScreenStepQuest");
    SceneObject& own = *make("ResultsScreenStepSoloQuest");
    EXPECT_FALSE(live.GetComponent<ResultsScreenStepQuest>()->MustBeDisplayed()) << "the live quest is the servers'";
    ResultsScreenStepSoloQuest& step = *own.GetComponent<ResultsScreenStepSoloQuest>();
    step.Init(controller.get(), ResultsStep::SOLO_QUEST);
    EXPECT_TRUE(step.MustBeDisplayed()) << "the device counts the solo quest, online or not";
    step.Launch();
    RunFor(0.5);
    EXPECT_EQ(step.activePanel(), ResultsScreenStepQuest::Panel::OFFLINE);

    Device::SetReachability(before);
    step.OnRetryConnectionButton();
    EXPECT_EQ(step.activePanel(), ResultsScreenStepQuest::Panel::ACTIVE);
    const auto prompt = [&] { return own.Find("prompt")->GetComponent<ShowHideAnimator>()->visible(); };
    // One second of waiting and 0.1 of flight. Of the flight's 1.5 seconds 1.4 are left, which at
    // ten times the speed take 0.14, between the two checks that follow.
    RunFor(1.1);
    EXPECT_FALSE(prompt()) << "the score is flying";
    step.OnTapToContinue();
    EXPECT_TRUE(own.activeSelf()) << "a tap during the flight does not close the panel";
    EXPECT_FALSE(step.continueEnabled());
    // The rest of the flight, 1.4 s, ten times faster: not over after a tenth of a second, over after a fifth.
    RunFor(0.1);
    EXPECT_FALSE(step.continueEnabled());
    RunFor(0.1);
    EXPECT_TRUE(prompt()) << "the flight is over and the prompt is back";
    EXPECT_TRUE(step.continueEnabled());
    // The quest was started on the shared live data manager and not on the step, so it is taken
    // down here and does not go on after the test.
    solo.DestroyQuest();
}

}  // namespace
}  // namespace game
