/*
 * Turns the server's reply into plain structs in one pass, starting at Customiser::Parse, and
 * answers which experiment holds at a given time.
 */
#include "game/live/customiser/Customiser.h"

namespace game {

namespace {

/// "content" is a list of objects, or just one.
std::vector<Json> RulesOf(const Json& data) {
    // A lone object is wrapped in a list so that one loop serves both forms. Entries without rules
    // are skipped, so positions in the result need not match those in "content".
    const Json contents = data["content"].isObject() ? Json::Array({data["content"]}) : data["content"];
    std::vector<Json> rules;
    for (const Json& content : contents.items()) {
        if (content.Has("rules")) rules.push_back(content["rules"]);
    }
    return rules;
}

}  // namespace

ApiContentWindow::ApiContentWindow(const Json& data)
    : code(data["code"].AsLong()),
      startDate(data["startDate"].AsLong()),
      endDate(data["endDate"].AsLong()),
      timeToEnd(data["timeToEnd"].AsLong()),
      targetable(data["targetable"].AsBool()),
      rules(RulesOf(data)) {}

ApiLiveEvent::ApiLiveEvent(const Json& data)
    : code(data["code"].AsLong()),
      name(data["name"].AsString()),
      timeToStart(data["timeToStart"].AsLong()),
      timeToEnd(data["timeToEnd"].AsLong()),
      timeToExpire(data["timeToExpire"].AsLong()),
      hasCountdowns(data.Has("timeToStart") && data.Has("timeToEnd") && data.Has("timeToExpire")),
      priority(data["priority"].AsInt(-1)),
      rules(RulesOf(data)) {}

// Missing parts are no error: without "timeToNext" the value is -1, and without "ttl" validUntil
// stays empty, which makes IsValidForTimestamp false at any time.
std::optional<Customiser> Customiser::Parse(std::string_view text) {
    const Json data = Json::Parse(text)["data"]["res"];
    if (!data.isObject()) return std::nullopt;
    Customiser reply;
    reply.online = data["configs"]["isOnline"].AsBool();
    reply.timeToNext = data["timeToNext"].AsLong(-1);
    if (data.Has("ttl")) reply.validUntil = data["ttl"]["endDate"].AsLong();
    for (const Json& item : data["customizations"].items()) reply.customisations.emplace_back(item);
    for (const Json& item : data["liveEvents"].items()) reply.liveEvents.emplace_back(item);
    for (const Json& item : data["experiment"].items()) reply.experiments.emplace_back(item);
    return reply;
}

// The first in the reply's order wins when several are valid. The pointer leads into experiments,
// so it must not outlive this object or a change to that list.
const ApiExperiment* Customiser::GetFirstValidExperiment(int64_t time) const {
    const auto found =
        std::ranges::find_if(experiments, [&](const auto& entry) { return entry.IsValidForTimestamp(time); });
    return found == experiments.end() ? nullptr : &*found;
}

// Looks only at the first experiment with this code; an unknown code is not valid.
bool Customiser::IsExperimentCodeValid(int64_t code, int64_t time) const {
    const auto found = std::ranges::find(experiments, code, &ApiExperiment::code);
    return found != experiments.end() && found->IsValidForTimestamp(time);
}

}  // namespace game
