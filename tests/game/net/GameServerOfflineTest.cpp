/*
 * Checks the made-up events, scores, leaderboards and transactions that the offline game server
 * answers with. Requests go through the fixture's Ask, which runs frames until the callback comes
 * and hands back its error and its JSON. What the server makes up depends on static control-panel
 * settings, set before a request and put back by the fixture. Scores and boards stay with an
 * event's id and partly in the current user's profile. A test that wants a fresh board therefore
 * takes another id or clears the old board first.
 */
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "game/StartedGameFixture.h"
#include "game/devtools/DebugSettings.h"
#include "game/devtools/cheats/CPGlobalEventsTest.h"
#include "game/net/facade/GameServerManagerOffline.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "launcher/StandIns.h"

namespace game {
namespace {

using Size = CPGlobalEventsTest::LeaderboardSize;
using State = CPGlobalEventsTest::EventStateTest;

class GameServerOfflineTest : public StartedGameFixture {
protected:
    // The refusal's text and the event's "id" are compared with a literal 10 below, so those
    // change with this number. Ids above it are used wherever a board must not have been asked for
    // before.
    static constexpr int EVENT = 10;

    GameServerOfflineTest() {
        // The control panel's event settings hold only outside production.
        launcher::StandIns::SelectEnvironment("dev");
        DebugSettings::setUseDebugServer(true);
        CPGlobalEventsTest::testEnabled.Set(true);
    }
    // The settings are static and would carry a test's choice of size or state into whichever test
    // runs next.
    ~GameServerOfflineTest() override {
        CPGlobalEventsTest::leaderboardSize.Set(Size::DEFAULT);
        CPGlobalEventsTest::eventState.Set(State::DEFAULT);
        DebugSettings::setUseDebugServer(false);
    }

    /// Runs the call and waits out the debug server's delay.
    template <class Call>
    std::pair<ErrorPtr, Json> Ask(Call call) {
        // Stays empty until the callback runs, which tells a call not yet answered from one
        // answered without an error.
        std::optional<std::pair<ErrorPtr, Json>> answer;
        call([&](const ErrorPtr& error, const ServerResponse& response) {
            // An empty text is not parsed and gives a none value. A text that parses to none is
            // handed on as it stands, so that a bare word can be compared with Json("success").
            answer = {error, response.response.empty() ? Json() : response.json()};
            if (!response.response.empty() && answer->second.isNone()) answer->second = response.response;
        });
        // The limit has to outlast the slowest answer here, the pending transactions, which take
        // 4.9 seconds or more.
        EXPECT_TRUE(RunUntil([&] { return answer.has_value(); }, 600));
        // After a time-out the expectation has failed already, and the caller goes on with no
        // error and a none value instead of reading an empty optional.
        return answer.value_or(std::pair<ErrorPtr, Json>{});
    }

    GameServerManagerOffline offline;
};

// Asking for the state is what makes the event known to the server. The same registration is
// refused before it and accepted after it.
TEST_F(GameServerOfflineTest, AScoreCountsOnlyOnceTheEventIsKnown) {
    EXPECT_EQ(offline.eventValue(EVENT), 0.f) << "an event not asked for has no score";
    auto [refused, nothing] = Ask([&](auto done) { offline.GlobalEvent_RegisterScore(EVENT, 500, done); });
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->code(), ErrorCodes::ValidationError);
    EXPECT_EQ(refused->errorCode(), -1) << "the server gave no number of its own";
    EXPECT_EQ(refused->message(), "User can't register score into the event with id 10");

    auto [error, state] = Ask([&](auto done) { offline.GlobalEvent_GetState(EVENT, done); });
    EXPECT_FALSE(error);
    EXPECT_EQ(state["globalScore"].AsFloat(), 60000.f);
    EXPECT_FALSE(state["playerData"]["name"].AsString().empty());
    auto [accepted, success] = Ask([&](auto done) { offline.GlobalEvent_RegisterScore(EVENT, 500, done); });
    EXPECT_FALSE(accepted);
    EXPECT_EQ(success, Json("success"));
    // The refused 500 left nothing behind: 60000 from the state and the accepted 500 make 60500,
    // not 61000.
    EXPECT_EQ(offline.eventValue(EVENT), 60500.f);
}

TEST_F(GameServerOfflineTest, AMadeUpLeaderboardSharesTheScoreAndKeepsItsNames) {
    offline.LoadFakeFriends();
    CPGlobalEventsTest::leaderboardSize.Set(Size::SIZE_5);
    auto [error, board] = Ask([&](auto done) { offline.GlobalEvent_GetLeaderboard(EVENT, done); });
    EXPECT_FALSE(error);
    ASSERT_EQ(board["l"].size(), 5u);
    EXPECT_EQ(board["n"].AsString(), "5");
    // The five scores must share out exactly the 60000 that the state gives as the event's global
    // score, with nothing lost to rounding.
    int total = 0;
    for (const Json& row : board["l"].items()) {
        total += row["score"].AsInt();
        EXPECT_FALSE(row["name"].AsString().empty());
    }
    EXPECT_EQ(total, 60000);
    auto [again, same] = Ask([&](auto done) { offline.GlobalEvent_GetLeaderboard(EVENT, done); });
    EXPECT_EQ(same["l"], board["l"]);

    // An empty board takes in the player once there is a score to show.
    CPGlobalEventsTest::leaderboardSize.Set(Size::SIZE_0);
    // A new id, because the board of EVENT was made with five rows and is kept. The score is
    // written straight into the profile, where the server looks for it when it answers.
    UsersManager::currentUser()->GetGlobalEventData(EVENT + 1).score = 40;
    auto [emptyError, empty] = Ask([&](auto done) { offline.GlobalEvent_GetLeaderboard(EVENT + 1, done); });
    ASSERT_EQ(empty["l"].size(), 1u);
    EXPECT_EQ(empty["l"][0]["score"].AsInt(), 40);
    EXPECT_EQ(UsersManager::currentUser()->GetGlobalEventData(EVENT + 1).position, 0);

    // A board of a hundred or more keeps the player's entry only while the player's score is not below its last.
    CPGlobalEventsTest::leaderboardSize.Set(Size::SIZE_100);
    // A reference into the profile: the server reads the score set through it and writes the
    // position back, counted from 0 at the top.
    GlobalEventUserData& mine = UsersManager::currentUser()->GetGlobalEventData(EVENT + 2);
    mine.score = 1'000'000;
    auto [fullError, full] = Ask([&](auto done) { offline.GlobalEvent_GetLeaderboard(EVENT + 2, done); });
    const int held = std::stoi(full["n"].AsString());
    ASSERT_GE(held, 100);
    // No made-up rival is drawn under the player's own id: the player leads the board with the player's score.
    EXPECT_EQ(mine.position, 0);
    EXPECT_EQ(full["l"][0]["score"].AsInt(), 1'000'000);
    // A score of 0 falls below the last row, so the player's entry goes and no rival fills its
    // place: the count drops by exactly one.
    mine.score = 0;
    auto [leftError, left] = Ask([&](auto done) { offline.GlobalEvent_GetLeaderboard(EVENT + 2, done); });
    EXPECT_EQ(std::stoi(left["n"].AsString()), held - 1);
}

TEST_F(GameServerOfflineTest, AMadeUpBoardOfTheDefaultSizeHoldsAtMostOneHundredAndOneEntries) {
    offline.LoadFakeFriends();
    CPGlobalEventsTest::leaderboardSize.Set(Size::DEFAULT);
    Random::Seed(7);  // twelve sizes drawn between 50 and 150, some above 101
    size_t most = 0;
    for (int board = 0; board < 12; ++board) {
        // Ids 20 to 31, one for each round. Asking twice for the same id would return the first
        // board and draw no new size.
        auto [error, made] = Ask([&](auto done) { offline.GlobalEvent_GetLeaderboard(EVENT + 10 + board, done); });
        EXPECT_FALSE(error);
        EXPECT_GE(made["l"].size(), 50u);
        most = std::max(most, made["l"].size());
    }
    // Equality shows that the cap is kept and also reached: a drawn size of 130, say, comes out as
    // 101.
    EXPECT_EQ(most, 101u);
}

TEST_F(GameServerOfflineTest, AScoreRegisteredJoinsTheMadeUpBoardGrowsThereAndGoesWithANothingScore) {
    offline.LoadFakeFriends();
    // Reads the board's scores in their order, and on each reading checks that the count in "n"
    // agrees with the number of rows.
    const auto scores = [&] {
        auto [error, board] = Ask([&](auto done) { offline.GlobalEvent_GetLeaderboard(EVENT, done); });
        std::vector<int> found;
        for (const Json& row : board["l"].items()) found.push_back(row["score"].AsInt());
        EXPECT_EQ(board["n"].AsString(), std::to_string(found.size()));
        return found;
    };
    const auto add = [&](int score) {
        auto [error, answer] = Ask([&](auto done) { offline.GlobalEvent_RegisterScore(EVENT, score, done); });
        EXPECT_FALSE(error) << score;
        EXPECT_EQ(answer, Json("success"));
    };
    CPGlobalEventsTest::leaderboardSize.Set(Size::SIZE_0);
    EXPECT_TRUE(scores().empty());
    add(30);
    EXPECT_EQ(scores(), std::vector<int>{30});
    // The player has one entry that grows: 30, 12 and 1 end as a single row of 43, not as three
    // rows.
    add(12);
    add(1);
    EXPECT_EQ(scores(), std::vector<int>{43});
    // The score handed over in this call decides, not the sum: the sum would still be 43, yet the
    // entry goes.
    add(0);
    EXPECT_TRUE(scores().empty()) << "a score below 1 takes the player off the board";
    for (const int nothing : {0, -5}) {
        add(nothing);
        EXPECT_TRUE(scores().empty()) << "nor does one below 1 put the player on: " << nothing;
    }
    // The global score takes in what the board leaves out: the zeros add nothing, and the -5 is
    // subtracted, which makes 60038.
    EXPECT_EQ(offline.eventValue(EVENT), 60000.f + 30 + 12 + 1 - 5);

    // On a board of others the player's entry goes where its score puts it.
    offline.ClearEventLeaderboard(EVENT);
    CPGlobalEventsTest::leaderboardSize.Set(Size::SIZE_5);
    const std::vector<int> others = scores();
    ASSERT_EQ(others.size(), 5u);
    EXPECT_TRUE(std::ranges::is_sorted(others, std::greater{}));
    // Aims at the place right after the second row. With 15000 and 12000 there it adds 14999. With
    // 12001 and 12000 one less would not be above the third, so it ties with the second, which the
    // sorted check accepts.
    add(others[1] - 1 > others[2] ? others[1] - 1 : others[1]);
    const std::vector<int> joined = scores();
    ASSERT_EQ(joined.size(), 6u);
    EXPECT_TRUE(std::ranges::is_sorted(joined, std::greater{}));

    // A full board keeps its best hundred: the player's new lead among them, the lowest of the others gone.
    offline.ClearEventLeaderboard(EVENT);
    CPGlobalEventsTest::leaderboardSize.Set(Size::SIZE_100);
    const std::vector<int> hundred = scores();
    ASSERT_EQ(hundred.size(), 100u);
    // A board of a hundred drops the player while the profile's score is below its last row, so
    // the profile gets the score as well.
    UsersManager::currentUser()->GetGlobalEventData(EVENT).score = 1'000'000;
    add(1'000'000);
    const std::vector<int> best = scores();
    ASSERT_EQ(best.size(), 100u);
    EXPECT_EQ(best.front(), 1'000'000);
    // The new leader pushes out one row, hundred[99], so the row before it is now the last.
    EXPECT_EQ(best.back(), hundred[98]);
}

TEST_F(GameServerOfflineTest, ItsSetUpKnowsTheSampleFriendsByTheirIds) {
    // LoadFakeFriends is not called here, so the look-up rests on Configure alone.
    offline.Configure();
    EXPECT_EQ(offline.GetFakeSocialInfo("90001").name, "Tilda Moss");
}

TEST_F(GameServerOfflineTest, WithoutFriendsToDrawEveryoneStillGetsAName) {
    for (int i = 0; i < 20; ++i) {
        // Odd rounds ask with an empty id and even ones with an id such as "4". Both must come
        // back with an id and a name.
        const auto player = offline.GetFakeSocialInfo(i % 2 ? "" : std::to_string(i));
        EXPECT_FALSE(player.name.empty());
        EXPECT_FALSE(player.id.empty());
    }
}

TEST_F(GameServerOfflineTest, TheTestEventFollowsTheConsolesStateAndTheTransactionsAreCanned) {
    CPGlobalEventsTest::eventState.Set(State::NO_EVENT);
    auto [none, nothing] = Ask([&](auto done) { offline.GlobalEvent_GetEvent(EVENT, done); });
    EXPECT_TRUE(nothing.isNone());
    // The event starts, in days from now: teased two days before and over a week after it starts.
    const struct {
        State state;
        // For example, 1.5 puts the teaser half a day ago and the end 8.5 days ahead, -3.3 leaves
        // 3.7 days to run, and -85 puts the end 78 days back.
        double startsIn;
    } states[] = {{State::DEFAULT, -3.3}, {State::ACTIVE, -3.3}, {State::TEASING, 1.5}, {State::FINISHED, -85}};
    constexpr int64_t DAY = int64_t{24} * 3600 * 1000;
    for (const auto& [state, startsIn] : states) {
        SCOPED_TRACE(startsIn);
        CPGlobalEventsTest::eventState.Set(state);
        // Taken before the request, whose delay then falls within the minute allowed below.
        const int64_t now = DateTime::UtcNow().unixMilliseconds();
        auto [error, event] = Ask([&](auto done) { offline.GlobalEvent_GetEvent(EVENT, done); });
        const int64_t start = event["startTimestamp"].AsLong();
        EXPECT_NEAR(static_cast<double>(start - now), startsIn * DAY, 60'000);
        EXPECT_EQ(event["teaserTimestamp"].AsLong(), start - 2 * DAY);
        EXPECT_EQ(event["endTimestamp"].AsLong(), start + 7 * DAY);
    }
    CPGlobalEventsTest::eventState.Set(State::TEASING);
    auto [error, event] = Ask([&](auto done) { offline.GlobalEvent_GetEvent(EVENT, done); });
    EXPECT_EQ(event["id"].AsInt(), 10);
    ASSERT_EQ(event["rewards"].size(), 4u);
    EXPECT_FALSE(event["rewards"][3].Has("amount"));

    const double before = Time::UnscaledNow();
    auto [txError, pending] = Ask([&](auto done) { offline.GetPendingTransactions(done); });
    EXPECT_GE(Time::UnscaledNow() - before, 4.9);
    ASSERT_EQ(pending["txs"].size(), 6u);
    EXPECT_EQ(pending["txs"][3]["order_id"].AsString(), "3");
    EXPECT_EQ(pending["txs"][5]["items"][0]["type"].AsString(), "removeAds");
}

}  // namespace
}  // namespace game
