/*
 * Runs the scheduled tournament, quest and passive event for the player who asks. About and
 * AboutPast find the event that the request names, wrap it with the stored player records in an
 * Entry, and pass that to the route's function; GetMyEvents instead walks through the kinds
 * itself. The functions share the player's record: a "score" marks the player as joined, "paid" is
 * what Refund gives back, and "finished" hides the event from GetMyEvents. Scores are taken until
 * the event's end, rewards only after it.
 */
#include "engine/base/DateTime.h"
#include "engine/base/Strings.h"
#include "standin/backend/routes/LiveSchedule.h"

namespace standin {

// Tournaments, quests and passive events.

namespace {

constexpr int ENTRANCE_FREE_INVALID = 602;
constexpr int ENTRANCE_AMOUNT_NOT_VALID = 603;
constexpr int EVENT_NOT_FOUND = 607;
constexpr int TOURNAMENT_IS_OVER = 613;
constexpr int QUEST_IS_OVER = 618;
constexpr int EVENT_STILL_ACTIVE = 620;
constexpr int NOTHING_PENDING = 621;

// Both the schedule's keys and those of the GetMyEvents reply. Named searches in this order, so
// the first kind wins if two events share a code.
constexpr std::string_view KINDS[] = {"tournament", "quest", "passive"};

struct Entry {
    // Building an Entry creates the player's record if there is none, even for a request that only
    // reads.
    Entry(Call& call, const Json& definition)
        : call(call),
          event(definition),
          players(call.store.Document("eventPlayers").EnsureObject(event["code"].AsString())),
          player(players.EnsureObject(call.user)) {}

    bool over() const { return HasPassed(event, "endTimestamp"); }
    // The record's existence proves nothing, as any request about the event creates it; only a
    // stored score counts, be it 0.
    bool joined() const { return player.Has("score"); }
    bool lowerIsBetter() const { return event["goal"]["gameMode"]["type"].AsString() == "time_attack"; }
    Json board() const { return Leaderboard(call, event, player, lowerIsBetter()); }

    // The order of these fields matters, as they are initialized in it: players is found by the
    // code in event, and player within players.
    Call& call;
    Json event;
    Json players;
    Json player;
};

/// The scheduled event that the request names; none when there is none.
Json Named(Call& call) {
    const std::string id = call.json()["eventId"].AsString(call.query.Get("eventId"));
    for (const std::string_view kind : KINDS) {
        const Json event = Schedule(call)[kind];
        if (event.isObject() && event["code"].AsString() == id) return event;
    }
    return Json();
}

/// A route about the event that the request names.
Handler About(Json (*answer)(Entry&)) {
    return [answer](Call& call) -> Reply {
        const Json event = Named(call);
        if (!event.isObject()) return Refusal(EVENT_NOT_FOUND);
        Entry entry(call, event);
        return answer(entry);
    };
}

/// The same, where the event may also be one of the calendar's earlier occurrences that the player has finished: its
/// board is still there to be read once its rewards are taken.
Handler AboutPast(Json (*answer)(Entry&)) {
    return [answer](Call& call) -> Reply {
        Json event = Named(call);
        if (!event.isObject()) {
            const std::string id = call.json()["eventId"].AsString(call.query.Get("eventId"));
            // The calendar knows its events by number; an id that doesn't begin with one is looked
            // up as 0.
            event = CalendarOccurrence(call, std::strtoll(id.c_str(), nullptr, 10));
        }
        if (!event.isObject()) return Refusal(EVENT_NOT_FOUND);
        Entry entry(call, event);
        return answer(entry);
    };
}

/// The numbers of a version such as "1.4.2.977", in order.
std::vector<int64_t> VersionNumbers(std::string_view version) {
    std::vector<int64_t> numbers;
    for (const std::string& part : Strings::Split(version, '.'))
        numbers.push_back(std::strtoll(part.c_str(), nullptr, 10));
    return numbers;
}

/// Whether the game that asks is older than the operator's minimum for a kind of event (the document
/// "minimumVersions").
bool NeedsUpdate(Call& call, std::string_view kind) {
    const std::string minimum = call.store.Document("minimumVersions")[kind].AsString();
    if (minimum.empty()) return false;
    // Compared number by number, so 1.10 is newer than 1.9, which a comparison of texts would
    // reverse. If one version is the start of the other, the shorter is older: 1.4 comes before
    // 1.4.0.
    return VersionNumbers(call.headers.Get("x-version")) < VersionNumbers(minimum);
}

Reply GetMyEvents(Call& call) {
    Json mine = Json::Object();
    for (const std::string_view kind : KINDS) {
        if (!Schedule(call).Has(kind)) continue;
        Entry entry(call, Schedule(call)[kind]);
        // Made before the checks below, so an event that is finished, or ended without the player,
        // is answered with an empty object, while a kind that isn't scheduled is left out.
        Json state = mine.EnsureObject(kind);
        if (entry.player["finished"].AsBool() || (entry.over() && !entry.joined())) continue;
        state.Set("code", entry.event["code"]);
        if (NeedsUpdate(call, kind)) {
            state.Set("status", "requires_update");
            continue;
        }
        state.Set("status", !entry.joined() ? "not_joined" : entry.over() ? "pending_rewards" : "joined");
        if (entry.player.Has("lastFreeRun")) state.Set("lastFreeTournamentRun", entry.player["lastFreeRun"]);
    }
    return mine;
}

/// What the game reads of the event: the rivals stay on the server.
Json Definition(Entry& entry) {
    // Cloned because Leaderboard and Progress still need the removed parts from the event itself.
    Json definition = entry.event.Clone();
    definition.Remove("rivals");
    definition.Remove("communityScore");
    return definition;
}

/// Every player's score, and what the rest of the world has added.
Json Progress(Entry& entry) {
    int64_t total = 0;
    for (const auto& [user, player] : entry.players.members()) total += player["score"].AsLong();
    total += entry.event["communityScore"].AsLong();
    return Json::Object({{"globalScore", total}});
}

Json AddProgress(Entry& entry) {
    if (entry.over()) return Refusal(QUEST_IS_OVER);
    // A negative amount counts as 0, but even 0 stores a score and so joins the player. The total
    // is summed afterwards and includes this contribution.
    entry.player.Set("score", entry.player["score"].AsLong() + std::max(entry.call.json()["progress"].AsInt(), 0));
    return Progress(entry);
}

Json QuestRewards(Entry& entry) {
    if (!entry.over()) return Refusal(EVENT_STILL_ACTIVE);
    const double total = Progress(entry)["globalScore"].AsDouble();
    const Json steps = entry.event["rewards"];
    // A reward without a target of its own gets an even share of the goal. With an amount of 900
    // and three such rewards the steps are 300, 600 and 900, so a shared total of 650 gives level
    // 2. The minimum of 1 avoids a division by zero when there are no rewards.
    const double evenStep =
        entry.event["goal"]["amount"].AsDouble() / static_cast<double>(std::max<size_t>(steps.size(), 1));
    int level = 0;
    while (entry.joined() && steps[level].isObject() &&
           total >= steps[level]["target"].AsDouble((level + 1) * evenStep))
        ++level;
    return Json::Object({{"rewardLevel", level}});
}

Json Register(Entry& entry) {
    if (entry.over()) return Refusal(TOURNAMENT_IS_OVER);
    const Json asked = entry.call.json();
    const Json entrance = entry.event["entrance"];
    if (asked["type"].text() == "free" && entrance["type"].text() != "free") {
        const int64_t now = DateTime::UtcNow().unixMilliseconds();
        // lastFreeRun is in milliseconds and dailyFreeTimer in seconds. A player without a free
        // run so far counts from 0 and is due at once.
        const bool due = now >= entry.player["lastFreeRun"].AsLong() + entrance["dailyFreeTimer"].AsLong() * 1000;
        if (due) entry.player.Set("lastFreeRun", now);
        // Either answer carries the time of the last free run: the new one if it was granted, the
        // earlier one if it was refused.
        return (due ? Json::Object() : Refusal(ENTRANCE_FREE_INVALID))
            .Set("lastFreeTournamentRun", entry.player["lastFreeRun"]);
    }
    if (asked["type"].text() == "open") return Json::Object();
    if (asked["amount"].AsLong() != entrance["amount"].AsLong()) return Refusal(ENTRANCE_AMOUNT_NOT_VALID);
    // Adds up over repeated entries, so three entries at 50 leave 150 to refund. Paying doesn't
    // join the player; the first score does.
    entry.player.Set("paid", entry.player["paid"].AsLong() + entrance["amount"].AsLong());
    return Json::Object();
}

Json SetScore(Entry& entry) {
    if (entry.over()) return Refusal(TOURNAMENT_IS_OVER);
    const int64_t score = entry.call.json()["score"].AsLong();
    const int64_t best = entry.player["score"].AsLong();
    // The first score is stored whatever it is: best reads as 0 then, and no time in a time attack
    // could be lower.
    if (!entry.joined() || (entry.lowerIsBetter() ? score < best : score > best)) {
        // The build arrives as JSON within a text and is parsed, so that the board's lines hold it
        // as a value.
        entry.player.Set("score", score).Set("build", Json::Parse(entry.call.json()["build"].text()));
    }
    return entry.board();
}

Json TournamentRewards(Entry& entry) {
    if (!entry.over()) return Refusal(EVENT_STILL_ACTIVE);
    // A player without a score has no line on the board, and the missing rank would read as 0, the
    // best. The reply counts from 1, with 0 for no reward: with targets 1, 3 and 10, rank 2 has
    // index 1 and level 2.
    const int index = entry.joined() ? RewardIndexFor(entry.event["rewards"], entry.board()["u"]["rank"].AsInt()) : -1;
    return Json::Object({{"rewardLevel", index + 1}});
}

Json Refund(Entry& entry) {
    const int64_t paid = entry.player["paid"].AsLong();
    if (!entry.event["refund"].AsBool() || paid < 1) return Refusal(NOTHING_PENDING);
    // Removed so that the same payment can't be refunded twice; a second call finds nothing
    // pending.
    entry.player.Remove("paid");
    return Json::Object({{"type", entry.event["entrance"]["type"]}, {"amount", paid}});
}

Json Finish(Entry& entry) {
    // The score stays in the record, so the player's line remains on the board that AboutPast can
    // still serve.
    entry.player.Set("finished", true);
    return Json::Object({{"code", entry.event["code"]}});
}

}  // namespace

BACKEND_ROUTE(Service::Game, "/api/levent/getMyEvents", GetMyEvents)
BACKEND_ROUTE(Service::Game, "/api/levent/getProgress", About(Progress))
BACKEND_ROUTE(Service::Game, "/api/levent/getLeaderboard", AboutPast([](Entry& entry) { return entry.board(); }))
BACKEND_ROUTE(Service::Game, "/api/levent/finish", About(Finish))
BACKEND_ROUTE(Service::GameAction, "events/get", About(Definition))
BACKEND_ROUTE(Service::GameAction, "quests/progress/add", About(AddProgress))
BACKEND_ROUTE(Service::GameAction, "quests/rewards/get", About(QuestRewards))
BACKEND_ROUTE(Service::GameAction, "tournaments/register", About(Register))
BACKEND_ROUTE(Service::GameAction, "tournaments/score/set", About(SetScore))
BACKEND_ROUTE(Service::GameAction, "tournaments/rewards/get", About(TournamentRewards))
BACKEND_ROUTE(Service::GameAction, "tournaments/refund", About(Refund))

}  // namespace standin
