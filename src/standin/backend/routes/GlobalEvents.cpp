#include "engine/base/DateTime.h"
#include "standin/backend/routes/LiveSchedule.h"

namespace standin {

// The community event of the schedule's "globalEvent": every player's contributions add to one score.

namespace {

/// The scheduled event, when the request names it.
std::optional<Json> Named(Call& call) {
    const Json event = Schedule(call)["globalEvent"];
    const std::string id = call.json()["eventId"].AsString(call.query.Get("eventId"));
    if (!event.isObject() || event["id"].AsString() != id) return std::nullopt;
    return event;
}

Json Players(Call& call, const Json& event) {
    return call.store.Document("globalEventPlayers").EnsureObject(event["id"].AsString());
}

Json State(Call& call, const Json& event) {
    int64_t total = 0;
    for (const auto& [user, player] : Players(call, event).members()) total += player["score"].AsLong();
    return Json::Object({{"globalScore", total}});
}

/// Its id and the seconds to its end; nothing when none is on.
Reply Customizer(Call& call) {
    const Json event = Schedule(call)["globalEvent"];
    if (!event.isObject()) return Json::Object();
    const int64_t left = event["endTimestamp"].AsLong() - DateTime::UtcNow().unixMilliseconds();
    return Json::Object(
        {{"liveEvents", Json::Array({Json::Object({{"code", event["id"]}, {"timeToEnd", left / 1000}})})}});
}

Reply Get(Call& call) {
    return Named(call).value_or(Json::Object());
}

Reply Progress(Call& call) {
    const std::optional<Json> event = Named(call);
    return event ? State(call, *event) : Json::Object();
}

/// The game takes any answer but "failed" as accepted.
Reply AddProgress(Call& call) {
    const std::optional<Json> event = Named(call);
    if (!event || HasPassed(*event, "endTimestamp")) return Reply::Text("failed");
    Json player = Players(call, *event).EnsureObject(call.user);
    player.Set("score", player["score"].AsLong() + std::max(call.json()["progress"].AsInt(), 0));
    return State(call, *event);
}

Reply Board(Call& call) {
    const std::optional<Json> event = Named(call);
    return event ? Leaderboard(call, *event, Players(call, *event)[call.user]) : Json::Object();
}

/// How many reward slots the shared score has reached.
Reply Rewards(Call& call) {
    const std::optional<Json> event = Named(call);
    if (!event || !HasPassed(*event, "endTimestamp")) return Json::Object();
    const double share =
        State(call, *event)["globalScore"].AsDouble() / std::max((*event)["goal"]["amount"].AsDouble(1), 1.0);
    const auto reached = std::ranges::count_if(
        (*event)["rewards"].items(), [&](const Json& slot) { return share >= slot["targetPercentage"].AsDouble(); });
    return Json::Object({{"r", reached}});
}

}  // namespace

BACKEND_ROUTE(Service::Game, "/api/gevent/customizer", Customizer)
BACKEND_ROUTE(Service::Game, "/api/gevent/get", Get)
BACKEND_ROUTE(Service::Game, "/api/gevent/progress", Progress)
BACKEND_ROUTE(Service::Game, "/api/gevent/addProgress", AddProgress)
BACKEND_ROUTE(Service::Game, "/api/gevent/leaderboard", Board)
BACKEND_ROUTE(Service::Game, "/api/gevent/reward", Rewards)

}  // namespace standin
