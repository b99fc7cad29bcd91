// The tracking's definitions must declare every event that the analytics send, and no other: an event they lack would
// be dropped without a word. Each parameter must have a type, and each event a service that takes it, since one
// that only the social network's service lists would stop the events behind it until the log session ends.
#include "bake/checks/Audit.h"
#include "game/analytics/TrackedEvents.h"
#include "game/analytics/tracking/TrackingEvent.h"

namespace bake {

namespace {

constexpr std::string_view WORLDWIDE = "text/Tracking/TrackingEvents.json";
constexpr std::string_view CHINA = "text/Config/CNTrackingEvents.json";
constexpr std::string_view TYPES[]{"STRING", "INT", "LONG", "FLOAT", "BOOL"};

struct Definitions {
    std::map<std::string, Location> events;
    std::set<std::string> parameters;
};

/// The line of the file where the text first appears, for the report.
Location Where(const std::string& file, const std::string& text, std::string_view what) {
    const size_t at = text.find(fmt::format("\"{}\"", what));
    return {file,
            at == std::string::npos ? 0 : static_cast<int>(std::count(text.begin(), text.begin() + at, '\n')) + 1};
}

void Read(Audit& audit, std::string_view path, Definitions& definitions) {
    const SourceTree& sources = audit.content().sources();
    const std::string file = sources.DisplayPath(std::string(path));
    const std::string text = sources.Read(std::string(path)).value_or("");
    const Json document = Json::Parse(text);
    if (!document.isObject()) {
        audit.Report({file}, "expected the tracking's definitions as a JSON object");
        return;
    }
    for (const auto& [name, parameter] : document["ParameterValues"].members()) {
        const std::string type = parameter["Type"].AsString();
        const bool automatic = type.starts_with("TRACK_");
        if (!automatic && std::ranges::find(TYPES, type) == std::end(TYPES))
            audit.Report(Where(file, text, name), fmt::format("the parameter {} has no type the tracking knows", name));
        definitions.parameters.insert(name);
    }
    for (const auto& [name, event] : document["TrackingEvents"].members()) {
        const Location location = Where(file, text, name);
        definitions.events.emplace(name, location);
        game::TrackingEvent services(name);
        for (const Json& api : event["APIs"].items()) services.AddAPI(api.AsString());
        using enum game::ETrackAPIs;
        const bool taken = services.ListsAPI(E_TRACK_API_FLURRY) || services.ListsAPI(E_TRACK_API_VXA) ||
                           services.ListsAPI(E_TRACK_API_APPSFLYER) || services.ListsAPI(E_TRACK_API_ETL);
        if (!taken)
            audit.Report(location, fmt::format("no service of {} takes it, which stops the events behind it", name));
        for (const Json& parameter : event["Parameters"].items()) {
            const std::string key = parameter.members().empty() ? "" : parameter.members().front().first;
            if (!document["ParameterValues"].Has(key) && !definitions.parameters.contains(key))
                audit.Report(location, fmt::format("{} names the parameter '{}', which has no definition", name, key));
        }
    }
}

void CheckTrackingDefinitions(Audit& audit) {
    Definitions definitions;
    Read(audit, WORLDWIDE, definitions);
    Read(audit, CHINA, definitions);
    const std::string file = audit.content().sources().DisplayPath(std::string(WORLDWIDE));
    for (const std::string_view name : game::TRACKED_EVENTS) {
        if (!definitions.events.contains(std::string(name)))
            audit.Report({file}, fmt::format("the analytics send {}, which no definition declares", name));
    }
    for (const auto& [name, location] : definitions.events) {
        if (std::ranges::find(game::TRACKED_EVENTS, name) == std::end(game::TRACKED_EVENTS))
            audit.Report(location, fmt::format("{} is declared, and the analytics never send it", name));
    }
}

}  // namespace

CONTENT_CHECK(CheckTrackingDefinitions)

}  // namespace bake
