/*
 * Serves the scheduled league season for one player per request. InSeason refuses without a
 * season, else builds a Standing from the schedule and the player's stored record for the route's
 * function. SetScore joins and improves, GetRewards shows the prize, and Finish stores the coming
 * league as "next". The move itself happens when a Standing is first built under another season's
 * start time.
 */
#include "standin/backend/routes/LiveSchedule.h"

namespace standin {

namespace {

constexpr int USER_IS_NOT_PENDING_REWARDS = 625;
constexpr int SEASON_NOT_FOUND = 802;
constexpr int SEASON_IS_NOT_ACTIVE = 805;

/// The player in the scheduled season.
struct Standing {
    explicit Standing(Call& call)
        : call(call),
          season(Schedule(call)["season"]),
          player(call.store.Document("leaguePlayers").EnsureObject(call.user)) {
        if (player["season"] == season["startTimestamp"]) return;
        // Read before Clear, which also drops the old score, build and "next". A player of league
        // 2 with "next" 3 begins the new season in 3; without "next" they stay in 2.
        const int order = player["next"].AsInt(player["order"].AsInt());
        player.Clear();
        player.Set("season", season["startTimestamp"]).Set("order", order);
    }

    int order() const { return player["order"].AsInt(); }
    Json league(int place) const {
        // A copy, so that the rivals stay in season for board().
        Json league = season["leagues"][place].Clone();
        league.Remove("rivals");
        return league.Set("order", place);
    }
    /// The rivals of the player's league, when it has its own.
    Json board() const { return Leaderboard(call, season["leagues"][order()], player); }

    std::string_view status() const {
        const bool closed = HasPassed(season, "closeTimestamp");
        if (player.Has("next")) return "WAITING_NEW_SEASON";
        if (!player.Has("score")) return closed ? "WAITING_NEW_SEASON" : "NOT_JOINED";
        return HasPassed(season, "extraTimeTimestamp") ? "PENDING_REWARDS" : closed ? "WAITING_RESULTS" : "JOINED";
    }

    // Ranks count from 0 and a range excludes its upper end: a promoteRange of 0 to 3 moves ranks
    // 0, 1 and 2 up. A step to a place with no league keeps the current one. Call it only for a
    // player with a score, since the board gives no rank to others.
    int nextOrder() const {
        const int rank = board()["u"]["rank"].AsInt();
        const auto holds = [&](const Json& range) {
            return range["lower"].AsInt() <= rank && rank < range["upper"].AsInt();
        };
        const int next = order() + (holds(season["promoteRange"]) ? 1 : holds(season["demoteRange"]) ? -1 : 0);
        return season["leagues"][next].isObject() ? next : order();
    }

    Call& call;
    Json season;
    Json player;
};

Handler InSeason(Json (*answer)(Standing&)) {
    return [answer](Call& call) -> Reply {
        // Checked first, since building a Standing may rewrite the player's record.
        if (!Schedule(call).Has("season")) return Refusal(SEASON_NOT_FOUND);
        Standing standing(call);
        return answer(standing);
    };
}

Json GetSeason(Standing& standing) {
    Json reply = standing.season.Clone();
    reply.Remove("leagues");
    if (standing.player.Has("next")) reply.Set("nextLeague", standing.league(standing.player["next"].AsInt()));
    return reply.Set("status", standing.status())
        .Set("league", standing.league(standing.order()))
        .Set("leaderboard", standing.board());
}

Json GetAll(Standing& standing) {
    Json leagues = Json::Array();
    for (int order = 0; standing.season["leagues"][order].isObject(); ++order) leagues.Add(standing.league(order));
    return Json::Object({{"leagues", leagues}});
}

Json SetScore(Standing& standing) {
    if (HasPassed(standing.season, "extraTimeTimestamp")) return Refusal(SEASON_IS_NOT_ACTIVE);
    const Json run = standing.call.json();
    // Without a score yet the run is held against -1, so a first run of 0 still joins. An equal
    // score keeps the older build.
    if (run["score"].AsLong() > standing.player["score"].AsLong(-1))
        standing.player.Set("score", run["score"].AsLong()).Set("build", run["build"]);
    return Json::Object({{"leaderboard", standing.board()}});
}

Json GetRewards(Standing& standing) {
    if (standing.status() != "PENDING_REWARDS") return Refusal(USER_IS_NOT_PENDING_REWARDS);
    const int rank = standing.board()["u"]["rank"].AsInt();
    const Json rewards = standing.league(standing.order())["rewards"];
    const int index = RewardIndexFor(rewards, rank);
    // A rank beyond all targets gets the last reward: with targets 1, 3 and 10, rank 12 gives -1
    // and so index 2.
    return Json::Object({{"index", index >= 0 ? index : static_cast<int>(rewards.size()) - 1},
                         {"rank", rank},
                         {"nextLeague", standing.league(standing.nextOrder())}});
}

Json Finish(Standing& standing) {
    // Storing "next" ends the pending status, so a repeated call changes nothing and GetRewards
    // then refuses.
    if (standing.status() == "PENDING_REWARDS") standing.player.Set("next", standing.nextOrder());
    return Json::Object();
}

}  // namespace

BACKEND_ROUTE(Service::Game, "/api/leagues/getAll", InSeason(GetAll))
BACKEND_ROUTE(Service::Game, "/api/leagues/getLeaderboard",
              InSeason([](Standing& standing) { return standing.board(); }))
BACKEND_ROUTE(Service::GameAction, "leagues/season/get", InSeason(GetSeason))
BACKEND_ROUTE(Service::GameAction, "leagues/score/set", InSeason(SetScore))
BACKEND_ROUTE(Service::GameAction, "leagues/rewards/get", InSeason(GetRewards))
BACKEND_ROUTE(Service::GameAction, "leagues/finish", InSeason(Finish))

}  // namespace standin
