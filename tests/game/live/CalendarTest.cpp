/*
 * Drives the game's live tournament, quest, passive event and league season through a weekly
 * calendar served by the built-in backend, by moving the clock and asking again. Times are given
 * as a week and the hours into it, from Monday midnight, so 60 is a Wednesday noon. Some tests go
 * through the game's own managers, where a request must settle before its result is read and a
 * refresh brings in what the calendar now serves. Others take the calendar's JSON straight from
 * the server code and compare it with the game's definitions and the calendar's content.
 */
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/LiveEvents.h"
#include "game/core/events/Messenger.h"
#include "game/live/LiveFixture.h"
#include "game/meta/roster/modifiers/Modifier.h"
#include "standin/backend/routes/LiveSchedule.h"

namespace game {
namespace {

using State = GVLiveEventData::State;
using Season = GVSeasonData::State;

constexpr int64_t FIRST_WEEK = 1'704'067'200'000;  // Monday 1 January 2024, as in the calendar's content
constexpr int64_t HOUR = 3'600'000;

/// The built-in servers with nothing scheduled, as on a player's machine.
class CalendarTest : public LiveFixture {
protected:
    CalendarTest() {
        // The calendar is switched on before any test moves the clock, so the first refresh made
        // by GoTo already finds it.
        backend().SetCalendar(true);
        // Whole weeks since FIRST_WEEK, the remainder dropped: ten days after it, 864,000,000 ms
        // divided by the 604,800,000 of a week gives 1. It is fixed here once, so the weeks that
        // the tests name keep their meaning while the clock moves on.
        m_thisWeek = (DateTime::UtcNow().unixMilliseconds() - FIRST_WEEK) / (168 * HOUR);
    }

    // The week is counted from FIRST_WEEK, not from the present one; callers that want the latter
    // add m_thisWeek. Only the hours go through floating point, so a far week loses no precision:
    // At(0, 2.5) is 9,000,000 ms after FIRST_WEEK.
    static DateTime At(int64_t week, double hours) {
        return DateTime::FromUnixMilliseconds(FIRST_WEEK + week * 168 * HOUR + std::llround(hours * HOUR));
    }

    /// Lets the time pass until `hours` into the week that is `week` weeks after this one, and asks again.
    void GoTo(int64_t week, double hours) {
        // Pass takes a span, so the target is turned into its distance from now. Repeated calls do
        // not add up: GoTo(1, 30) and then GoTo(4, 30) are three weeks apart, not four.
        Pass(At(m_thisWeek + week, hours) - DateTime::UtcNow());
        Refresh();
        // The states are worked out again from the timers after the refresh, so that the
        // assertions see the state of the new moment. The casts give the three different managers
        // one pointer type, which the braced list needs.
        for (GVLiveEventManager* event : {static_cast<GVLiveEventManager*>(&GVLiveDataManager::tournament()),
                                          static_cast<GVLiveEventManager*>(&GVLiveDataManager::quest()),
                                          static_cast<GVLiveEventManager*>(&GVLiveDataManager::passive())})
            event->UpdateStateFromTimers();
        // The season is not among the event managers above and has an update of its own.
        GVLiveDataManager::league().season().UpdateState();
    }

    /// What the calendar serves at this moment.
    static Json Served() {
        // Filled from inside the callback and returned after it, so the store is touched only
        // within WithStore. The call is made by hand as a GET with default secrets: no request is
        // sent, and the game's managers stay as they were.
        Json served;
        backend().WithStore([&](standin::Store& store) {
            const standin::Secrets secrets;
            standin::Call call{store, secrets, Engine::options().dataFolders, "GET"};
            served = standin::Calendar(call);
        });
        return served;
    }

    // The id that the calendar gives to the tournament of a week, counted from this one: if this
    // week is number 100, eventId(3) is 100103. A test can so tell which week's event is being
    // served.
    int64_t eventId(int64_t week) const { return 100'000 + m_thisWeek + week; }

    static GVTournamentManager& tournament() { return GVLiveDataManager::tournament(); }
    static GVSeasonData& season() { return GVLiveDataManager::league().season(); }

    int64_t m_thisWeek = 0;
};

TEST_F(CalendarTest, OverAFewWeeksThePassiveEventsAndTournamentsBringEveryKindOfModifier) {
    std::set<std::string> met;
    // Gathers "type/target" from the three lists that a definition sorts its modifiers into; a
    // kind missed in one list would look as if the calendar never brought it. The set lets a kind
    // come up on many days.
    const auto collect = [&](const GVLiveEventDefinition& event) {
        for (const auto* list : {&event.m_dragonMods, &event.m_laterMods, &event.m_otherMods}) {
            for (const Shared<Modifier>& modifier : *list) met.insert(modifier->type() + "/" + modifier->target());
        }
    };
    for (int day = 1; day <= 21; ++day) {
        // One sample a day at noon, over three weeks. Day 10 is week 1 and hour 3 * 24 + 12 = 84,
        // a Thursday; day 21 is the Monday of week 3.
        GoTo(day / 7, (day % 7) * 24 + 12);
        collect(GVLiveDataManager::passive().data().definition());
        collect(tournament().data().definition());
    }
    // The scene selector waits for a scene that a level could take in; the dragon price is the discount offers'.
    for (const std::string_view kind : {"dragon/air_current",
                                        "dragon/armor",
                                        "dragon/boost_regen",
                                        "dragon/boost_unlimited",
                                        "dragon/fury_duration",
                                        "dragon/fury_size",
                                        "dragon/fury_unlimited",
                                        "dragon/invincible",
                                        "dragon/life_drain",
                                        "dragon/life_gain",
                                        "dragon/size",
                                        "dragon/speed",
                                        "entity/golden",
                                        "entity/sc",
                                        "entity/xp",
                                        "gameplay/kill_chain_fast",
                                        "gameplay/kill_chain_longer",
                                        "gameplay/mission_reward",
                                        "gameplay/pet_power_up",
                                        "gameplay/sc",
                                        "gameplay/shader",
                                        "gameplay/spawn_frequency",
                                        "gatcha/pet_chance",
                                        "gatcha/rarity_chance"}) {
        // The set holds std::string and has no lookup by view, hence the conversion. An
        // expectation for each kind lists all the missing ones in a single run.
        EXPECT_TRUE(met.contains(std::string(kind))) << kind;
    }
}

// Under no harm, or a flame that never ends (the flame keeps all harm and hunger off while it burns), the dragon cannot
// be knocked out: only a run that the clock ends may bring one, or the run would go on until the player quits.
TEST_F(CalendarTest, OnlyARunThatTheClockEndsKeepsTheDragonFromBeingKnockedOut) {
    // Returns the kinds found rather than a yes or no, so that a failure prints which modifier was
    // there.
    const auto deathless = [](const GVLiveEventDefinition& event) {
        std::vector<std::string> found;
        for (const auto* list : {&event.m_dragonMods, &event.m_laterMods, &event.m_otherMods}) {
            for (const Shared<Modifier>& modifier : *list) {
                const std::string kind = modifier->type() + "/" + modifier->target();
                if (kind == "dragon/invincible" || kind == "dragon/fury_unlimited") found.push_back(kind);
            }
        }
        return found;
    };
    for (int day = 1; day <= 21; ++day) {
        SCOPED_TRACE(day);
        GoTo(day / 7, (day % 7) * 24 + 12);
        // A passive event may not carry such a modifier at all, as it has no goal of its own here
        // to end the run.
        EXPECT_THAT(deathless(GVLiveDataManager::passive().data().definition()), testing::IsEmpty());
        // The mode is checked just on days whose tournament carries such a modifier; other
        // tournaments are free to have any goal.
        if (!deathless(tournament().data().definition()).empty()) {
            EXPECT_EQ(tournament().tournamentData().tournamentDef().m_goal.m_mode, TournamentMode::TIME_LIMIT);
        }
    }
}

TEST_F(CalendarTest, AnyDateYearsAheadHasATournamentAQuestAPassiveEventAndASeason) {
    std::set<TournamentMode> modes;
    // Three weeks in a row show the goals changing from one week to the next, and 700 and 701,
    // more than thirteen years on, show that the calendar does not run out.
    for (const int64_t week : {1, 2, 3, 700, 701}) {
        SCOPED_TRACE(week);
        GoTo(week, 60);  // a Wednesday noon
        // Stops the test if there is no running tournament, since the lines below read its data.
        ASSERT_TRUE(tournament().EventExists() && tournament().IsRunning());
        EXPECT_EQ(tournament().data().m_eventId, eventId(week));
        EXPECT_EQ(tournament().tournamentData().tournamentDef().m_entrance.m_dailyFree, 86400);
        EXPECT_TRUE(tournament().tournamentData().tournamentDef().dragonData()) << "the lent dragon is one of ours";
        modes.insert(tournament().tournamentData().tournamentDef().m_goal.m_mode);
        EXPECT_TRUE(GVLiveDataManager::quest().IsRunning());
        EXPECT_FALSE(GVLiveDataManager::quest().GetGoalDescription().empty());
        EXPECT_TRUE(GVLiveDataManager::passive().IsRunning());
        EXPECT_EQ(season().state(), Season::NOT_JOINED);
    }
    // Five weeks give exactly two different modes, so the goals both change and repeat.
    EXPECT_EQ(modes.size(), 2u) << "the goals take turns";

    // Over the weekend the next tournament is teased before it starts, and a passive event is always on or next.
    GoTo(702, 160);
    // Hour 160 is Sunday at 16:00 of week 702, yet the event on show already bears the id of week
    // 703.
    EXPECT_TRUE(tournament().IsTeasing());
    EXPECT_EQ(tournament().data().m_eventId, eventId(703));
}

// Their dragons are of the content, flown at levels that those dragons have, counted from 0 as a classic dragon's are.
TEST_F(CalendarTest, RivalsBuiltFromTheContentGrowTheirScoresAsAnEventGoesOn) {
    DefinitionsManager& definitions = *DefinitionsManager::SharedInstance();
    // The clock is set directly, without GoTo, because only the server's answer is looked at here.
    // Week 300 is counted from FIRST_WEEK, so the result does not depend on the day the test is
    // run.
    WallClock::Set(At(300, 2));
    const Json early = Served();
    // From Monday 02:00 to Friday 02:00 of the same week: the event is the same one, so the rivals
    // of both answers can be compared index by index.
    WallClock::Advance(TimeSpan::FromDays(4));
    const Json late = Served();

    for (const std::string_view kind : {"tournament", "season"}) {
        SCOPED_TRACE(kind);
        // The tournament holds its rivals directly, the season holds them for each league; the
        // league at index 2 stands for the others.
        const auto of = [&](const Json& served) {
            return kind == "season" ? served["season"]["leagues"][2]["rivals"] : served[kind]["rivals"];
        };
        const Json rivals = of(late);
        ASSERT_EQ(rivals.size(), 30u);
        int64_t before = 0, after = 0;
        std::set<std::string> names;
        std::set<int64_t> levels;
        for (size_t i = 0; i < rivals.size(); ++i) {
            // Two rules are checked: no single rival's score may drop, and the sum of all thirty
            // must more than double in the four days.
            before += of(early)[i]["score"].AsLong();
            after += rivals[i]["score"].AsLong();
            EXPECT_GE(rivals[i]["score"].AsLong(), of(early)[i]["score"].AsLong());
            names.insert(rivals[i]["name"].AsString());
            const Json build = rivals[i]["build"];
            const std::string dragon = build["dragon"].AsString();
            EXPECT_TRUE(definitions.GetDefinition(DefinitionsCategory::DRAGONS, dragon)) << dragon;
            EXPECT_TRUE(definitions.GetDefinition(DefinitionsCategory::PETS, build["pets"][0].AsString()));
            // Levels run from 0, so maxLevel itself is already out of range: with a maxLevel of
            // 10, levels 0 to 9 pass.
            const Definition progression =
                definitions.GetDefinitionByVariable(DefinitionsCategory::DRAGON_PROGRESSION, "dragonSku", dragon);
            ASSERT_TRUE(progression) << dragon;
            EXPECT_GE(build["level"].AsLong(), 0) << dragon;
            EXPECT_LT(build["level"].AsLong(), progression->GetAsInt("maxLevel")) << dragon;
            levels.insert(build["level"].AsLong());
        }
        EXPECT_EQ(names.size(), 30u);
        EXPECT_GE(levels.size(), 4u) << "the rivals fly at levels of their own";
        EXPECT_GT(after, before * 2);
    }
    EXPECT_GT(late["quest"]["communityScore"].AsLong(), early["quest"]["communityScore"].AsLong());
}

// At the close a league's rivals spread around a good run of that league, a few above it and most below, so that a
// good run is promoted and an ordinary one earns the middle reward; they fly dragons that the league admits, at levels
// that those dragons have, the stronger the bigger.
TEST_F(CalendarTest, ALeaguesRivalsSpreadAroundAGoodRunOfItsOwnOnDragonsItAdmits) {
    DefinitionsManager& definitions = *DefinitionsManager::SharedInstance();
    // Turns a tier's name into its order, so that "at least the league's minimum" can be a
    // comparison of numbers.
    const auto tierOf = [&](const std::string& tier) {
        return definitions.GetDefinition(DefinitionsCategory::DRAGON_TIERS, tier)->GetAsInt("order");
    };
    for (const int64_t week : {300, 301, 302}) {
        WallClock::Set(At(week, 163));  // after the close
        const Json served = Served();
        Json content;
        // The content is read beside the served answer because the good run's score, rivalScore,
        // is taken from there. The same index is used in both, so the leagues must stand in the
        // same order in each.
        backend().WithStore([&](standin::Store& store) {
            const standin::Secrets secrets;
            standin::Call call{store, secrets, Engine::options().dataFolders, "GET"};
            content = Json::Parse(call.ReadData("Servers/calendar.json").value_or(""));
        });
        for (size_t order = 0; order < served["season"]["leagues"].size(); ++order) {
            SCOPED_TRACE(testing::Message() << "week " << week << ", league " << order);
            const Json league = served["season"]["leagues"][order];
            const double good = content["season"]["leagues"][order]["rivalScore"].AsDouble();
            const Definition def = definitions.GetDefinition(DefinitionsCategory::LEAGUES, league["sku"].AsString());
            ASSERT_TRUE(def);
            const int minimumTier = tierOf(def->Get("minimumTier"));

            std::vector<std::pair<int64_t, int64_t>> rivals;  // score, and the dragon's order and level
            for (const Json& rival : league["rivals"].items()) {
                const Json build = rival["build"];
                const Definition dragon =
                    definitions.GetDefinition(DefinitionsCategory::DRAGONS, build["dragon"].AsString());
                ASSERT_TRUE(dragon) << build["dragon"].AsString();
                EXPECT_GE(tierOf(dragon->Get("tier")), minimumTier) << build["dragon"].AsString();
                const Definition progression = definitions.GetDefinitionByVariable(
                    DefinitionsCategory::DRAGON_PROGRESSION, "dragonSku", build["dragon"].AsString());
                ASSERT_TRUE(progression);
                EXPECT_GE(build["level"].AsLong(), 0);
                EXPECT_LT(build["level"].AsLong(), progression->GetAsInt("maxLevel")) << build["dragon"].AsString();
                EXPECT_TRUE(definitions.GetDefinition(DefinitionsCategory::DISGUISES, build["skin"].AsString()));
                // One number that ranks the dragon first and its level second: order 3 at level 7
                // is 307, below order 4 at level 0, which is 400. This holds while levels stay
                // under 100.
                rivals.emplace_back(rival["score"].AsLong(), dragon->GetAsInt("order") * 100 + build["level"].AsLong());
            }
            ASSERT_EQ(rivals.size(), 30u);
            // Best score first: front is the leader, back the last, and the index ranges further
            // down rely on this order.
            std::ranges::sort(rivals, std::greater{});
            // Counts rivals strictly ahead, so a run's place is this number plus one. Three ahead
            // means fourth place, which is promoted; five ahead means sixth, which is not.
            const auto above = [&](double score) {
                return std::ranges::count_if(rivals, [&](const auto& rival) { return rival.first > score; });
            };
            // Promotion takes the first five places.
            EXPECT_LE(above(good * 1.25), 3) << "a run a quarter better than a good one is promoted";
            EXPECT_GE(above(good), 5) << "a good one may not be";
            // Between 12 and 22 ahead puts the run from 13th to 23rd among 31. With a good score
            // of 100,000, the run is one of 50,000, the last rival is above 15,000 and the leader
            // below 150,000.
            EXPECT_GE(above(good * 0.5), 12) << "half of it stands in the middle";
            EXPECT_LE(above(good * 0.5), 22);
            EXPECT_GT(rivals.back().first, good * 0.15) << "every rival has played";
            EXPECT_LT(rivals.front().first, good * 1.5);
            // A bigger dragon, or the same at a higher level.
            const auto might = [&](size_t from, size_t to) {
                // The mean over a range of places. The ten best are compared with the ten worst
                // and the middle ten left out, so single exceptions do not fail the test.
                int64_t sum = 0;
                for (size_t i = from; i < to; ++i) sum += rivals[i].second;
                return static_cast<double>(sum) / static_cast<double>(to - from);
            };
            EXPECT_GT(might(0, 10), might(20, 30)) << "the strongest fly the bigger dragons";
        }
    }
}

// The name is one of the list of the language that the game told, Chinese until it tells one.
TEST_F(CalendarTest, ThePlayersOwnLineShowsANameOfTheAccountsOwnFromTheContentInThePlayersLanguage) {
    GoTo(1, 30);
    // The entrance is answered before the score is sent, and the score before the board is read. A
    // score of 1 leaves the player behind the thirty rivals, at index 30 as ranks count from 0.
    tournament().SendEntrance("free", 0);
    Settle();
    tournament().SendScore(1);
    Settle();
    const GVTournamentData& data = tournament().tournamentData();
    ASSERT_EQ(data.m_rank, 30);
    ASSERT_GT(data.m_leaderboard.size(), 30u);
    const std::string mine = data.m_leaderboard[30].m_name;

    backend().WithStore([&](standin::Store& store) {
        const standin::Secrets secrets;
        standin::Call call{store, secrets, Engine::options().dataFolders, "GET"};
        const Json calendar = Json::Parse(call.ReadData("Servers/calendar.json").value_or(""));
        const auto list = [&](std::string_view language) {
            std::set<std::string> names;
            for (const Json& name : calendar["rivals"]["players"][language].items()) names.insert(name.AsString());
            return names;
        };
        const std::set<std::string> chinese = list("zh");
        const std::set<std::string> english = list("en");
        EXPECT_TRUE(chinese.contains(mine)) << mine;
        // The empty language must come first: nothing is stored in that round, so the same twenty
        // users still have no language and get Chinese names. The later rounds write one for each
        // of them.
        for (const std::string_view language : {"", "en", "zh"}) {
            const std::set<std::string>& names = language == "en" ? english : chinese;
            std::set<std::string> given;
            for (int user = 100'001; user <= 100'020; ++user) {
                call.user = std::to_string(user);
                if (!language.empty()) store.Document("languages").Set(call.user, language);
                given.insert(standin::PlayerName(call));
                EXPECT_EQ(standin::PlayerName(call), standin::PlayerName(call)) << "the same name every time";
            }
            // Twenty users share a finite list, so some may have the same name; eight different
            // ones are enough to show that the name depends on the user.
            EXPECT_GE(given.size(), 8u) << "players have names of their own";
            for (const std::string& name : given) EXPECT_TRUE(names.contains(name)) << language << ": " << name;
        }
        // The bytes are taken as unsigned, since with a signed char a byte above 0x7F would be
        // negative and pass as less than 0x80.
        for (const std::string& name : english)
            EXPECT_TRUE(std::ranges::all_of(name, [](unsigned char c) { return c < 0x80; })) << name;
    });
}

TEST_F(CalendarTest, AJoinedTournamentStaysServedUntilItIsFinished) {
    GoTo(1, 30);
    ASSERT_TRUE(tournament().IsRunning());
    tournament().SendEntrance("free", 0);
    Settle();
    tournament().SendScore(1);
    Settle();
    ASSERT_EQ(tournament().data().m_state, State::JOINED);
    EXPECT_EQ(tournament().data().m_rank, 30) << "thirty rivals are ahead";

    GoTo(4, 30);
    EXPECT_EQ(tournament().data().m_eventId, eventId(1)) << "weeks later it still waits for its reward";
    ASSERT_TRUE(tournament().IsRewardPending());
    tournament().RequestRewards();
    Settle();
    EXPECT_EQ(tournament().GetMyRewards().size(), 1u);
    tournament().FinishEvent();
    Settle();
    // Finishing alone leaves the old event's data in place; this refresh is what brings in the
    // tournament of week 4.
    Refresh();
    EXPECT_EQ(backend().CountRequests("/api/levent/finish"), 1);
    EXPECT_EQ(tournament().data().m_eventId, eventId(4));
    EXPECT_TRUE(tournament().IsRunning());
}

TEST_F(CalendarTest, AFinishedTournamentsBoardCanStillBeRead) {
    GoTo(1, 30);
    tournament().SendEntrance("free", 0);
    Settle();
    tournament().SendScore(1);
    Settle();
    GoTo(4, 30);
    tournament().RequestRewards();
    Settle();
    ASSERT_EQ(tournament().GetMyRewards().size(), 1u);
    tournament().FinishEvent();
    Settle();

    // The reward screen shows the final board after the event is finished, and before the live data moves on.
    ASSERT_EQ(tournament().data().m_eventId, eventId(1));
    // Forced, so the age of the last board plays no part in whether the request is made.
    ASSERT_TRUE(tournament().RequestLeaderboard(true));
    Settle();
    ASSERT_TRUE(tournament().IsLeaderboardReady()) << "the board of a finished tournament is still answered";
    const auto& lines = tournament().tournamentData().m_leaderboard;
    ASSERT_EQ(lines.size(), 31u);
    EXPECT_EQ(lines.back().m_score, 1) << "the player's own line is last, behind the thirty rivals";

    // Once answered, the board is asked for again only when forced or more than five minutes on.
    const int asked = backend().CountRequests("/api/levent/getLeaderboard");
    EXPECT_FALSE(tournament().RequestLeaderboard());
    // 290 seconds are still within the five minutes; the 20 that follow make 310 and let an
    // unforced request through.
    Pass(TimeSpan::FromSeconds(290));
    EXPECT_FALSE(tournament().RequestLeaderboard());
    Settle();
    EXPECT_TRUE(tournament().IsLeaderboardReady()) << "a request not made leaves the board as it was";
    EXPECT_EQ(backend().CountRequests("/api/levent/getLeaderboard"), asked);
    Pass(TimeSpan::FromSeconds(20));
    EXPECT_TRUE(tournament().RequestLeaderboard());
    EXPECT_FALSE(tournament().IsLeaderboardReady()) << "it waits for the answer";
    Settle();
    EXPECT_TRUE(tournament().IsLeaderboardReady());
    EXPECT_EQ(backend().CountRequests("/api/levent/getLeaderboard"), asked + 1);
    EXPECT_TRUE(tournament().RequestLeaderboard(true)) << "forced, at once";
    Settle();
    EXPECT_EQ(backend().CountRequests("/api/levent/getLeaderboard"), asked + 2);

    // A board that the server fails to send is no board: the last one stays, and it may be asked for again at once.
    Pass(TimeSpan::FromSeconds(310));
    // Only the leaderboard request fails, with a status of 500. The 310 seconds before it make
    // sure that the unforced request is really sent and meets the fault.
    backend().SetFault({.kind = Fault::Kind::Status, .only = "getLeaderboard", .status = 500});
    bool told = false;
    Messenger::AddListener<MessengerEvents::TOURNAMENT_LEADERBOARD>(
        Callback<>(Make<Transform>().get(), [&] { told = true; }));
    EXPECT_TRUE(tournament().RequestLeaderboard());
    Settle();
    EXPECT_FALSE(tournament().IsLeaderboardReady());
    EXPECT_FALSE(told);
    EXPECT_EQ(tournament().tournamentData().m_leaderboard.size(), 31u);
    backend().SetFault({});
    // No time has passed since the failure, so this shows that a failed request does not start the
    // five minutes anew.
    EXPECT_TRUE(tournament().RequestLeaderboard());
}

TEST_F(CalendarTest, ASeasonClosesRunsItsExtraTimeAndPromotesIntoTheNextOne) {
    GoTo(1, 10);
    ASSERT_EQ(season().state(), Season::NOT_JOINED);
    // A score far above any rival's gives rank 0, the first place, which the promotion further
    // down depends on.
    season().SetScore(1'000'000'000, true);
    Settle();
    EXPECT_EQ(season().currentLeague()->leaderboard().playerRank(), 0);
    EXPECT_EQ(season().currentLeague()->sku(), "league_0");

    // Sunday at 20:00, after the close but before the week ends: the results are not out yet.
    // Three hours into the next week they are, and the reward is waiting.
    GoTo(1, 164);
    EXPECT_EQ(season().state(), Season::WAITING_RESULTS);
    GoTo(2, 3);
    EXPECT_EQ(season().state(), Season::PENDING_REWARDS) << "the season that was joined stays until it is finished";
    // The result and the reward are read only after this request has settled, and the season is
    // finalized last; until then it would keep the next one from being served.
    season().RequestMyRewards();
    Settle();
    EXPECT_EQ(season().result(), GVSeasonData::Result::PROMOTION);
    EXPECT_EQ(season().TakeReward()->amount(), 2000);
    season().RequestFinalize();
    Settle();

    // An hour later the next season is served, not yet joined, and the promotion shows in the
    // league, one above the first.
    GoTo(2, 4);
    EXPECT_EQ(season().state(), Season::NOT_JOINED);
    EXPECT_EQ(season().currentLeague()->sku(), "league_1");
}

}  // namespace
}  // namespace game
