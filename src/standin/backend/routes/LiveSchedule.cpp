#include "standin/backend/routes/LiveSchedule.h"

#include "engine/base/DateTime.h"

namespace standin {

Json Schedule(Call& call) {
    const Json set = call.store.Document("schedule");
    if (!call.calendar) return set;
    Json served = Calendar(call);
    for (const auto& [key, value] : set.members()) served.Set(key, value);
    return served;
}

bool HasPassed(const Json& data, std::string_view key) {
    return DateTime::UtcNow().unixMilliseconds() >= data[key].AsLong();
}

std::string PlayerName(Call& call) {
    const std::optional<std::string> text = call.ReadData("Servers/calendar.json");
    const Json calendar = text ? Json::Parse(*text) : Json();
    // A list of names for each language, by the code that the game told for the player; Chinese for one that told none.
    const Json lists = calendar["rivals"]["players"];
    const Json told = lists[call.store.Document("languages")[call.user].AsString()];
    const Json names = told.empty() ? lists[DEFAULT_LANGUAGE] : told;
    if (names.empty()) return call.user;
    // The same name for an account every time, and most likely another for the next account.
    uint64_t hash = 14695981039346656037ull;
    for (const char c : call.user) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return names.items()[hash % names.size()].AsString(call.user);
}

Json Leaderboard(Call& call, const Json& event, const Json& entry, bool lowerIsBetter) {
    const Json rivals = event["rivals"].isArray() ? event["rivals"] : Schedule(call)["rivals"];
    std::vector<Json> rows(rivals.items().begin(), rivals.items().end());
    const Json player =
        Json::Object({{"name", PlayerName(call)}, {"score", entry["score"]}, {"build", entry["build"]}});
    if (entry.Has("score")) rows.push_back(player);
    std::ranges::stable_sort(rows, {},
                             [&](const Json& row) { return row["score"].AsDouble() * (lowerIsBetter ? 1 : -1); });

    Json board = Json::Object({{"n", rows.size()}, {"l", Json::Array()}});
    for (const Json& row : rows) {
        if (row.identity() == player.identity()) board.Set("u", player.Clone().Set("rank", board["l"].size()));
        board.EnsureArray("l").Add(row);
    }
    return board;
}

int RewardIndexFor(const Json& rewards, int rank) {
    const auto missed =
        std::ranges::count_if(rewards.items(), [&](const Json& reward) { return reward["target"].AsLong() <= rank; });
    return missed < std::ssize(rewards.items()) ? static_cast<int>(missed) : -1;
}

namespace {

Reply Customiser(Call& call) {
    const Json reply = Schedule(call)["customiser"];
    return Json::Object({{"data", Json::Object({{"res", reply.isObject() ? reply : Json::Object()}})}});
}

Reply ChinaEvents(Call& call) {
    const Json events = Schedule(call)["chinaEvents"];
    return events.isArray() ? events : Json::Array();
}

/// The notice of the China menus, one text in one language; none while the operator has put none on.
Reply Announcement(Call& call) {
    return Json::Object({{"value", Schedule(call)["announcement"].AsString("")}});
}

/// The language in which the player reads the game, by its code ("zh", "en"), for the names of its lines.
Reply SetLanguage(Call& call) {
    const std::string code = call.json()["language"].AsString();
    if (!code.empty()) call.store.Document("languages").Set(call.user, code);
    return Json::Object();
}

Reply Activity(Call& call) {
    const Json activity = Schedule(call)["activity"];
    return activity.isObject() ? Json::Object({{"swhichDatas", activity}}) : Json::Object();
}

}  // namespace

BACKEND_ROUTE(Service::GameCommand, "customizer", Customiser)
BACKEND_ROUTE(Service::China, "events", ChinaEvents)
BACKEND_ROUTE(Service::China, "announcement", Announcement)
BACKEND_ROUTE(Service::Plain, "activity", Activity)
BACKEND_ROUTE(Service::GameAction, "language", SetLanguage)

}  // namespace standin
