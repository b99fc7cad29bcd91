// Commands that make the built-in servers misbehave, and values that tell how the game stands with them.

#include "drive/Driver.h"
#include "engine/http/Http.h"
#include "game/net/GameServerManager.h"
#include "launcher/StandIns.h"
#include "standin/backend/Backend.h"

namespace drive {
namespace {

using standin::Backend;
using Kind = Backend::Fault::Kind;

constexpr std::pair<std::string_view, Kind> FAULTS[]{
    {"ok", Kind::None},   {"unreachable", Kind::Refused},  {"cut off", Kind::CutOff},
    {"html", Kind::Html}, {"wrong", Kind::WrongSignature}, {"huge", Kind::Huge},
};

/// The built-in servers. Fails if the game was pointed at others.
Backend& BuiltIn() {
    if (!Backend::current()) Fail("the game talks to servers of its own, which the script cannot steer");
    return *Backend::current();
}

Backend::Fault TakeFault(Arguments& arguments) {
    if (arguments.Take("status")) {
        Backend::Fault fault{.kind = Kind::Status, .status = static_cast<int>(arguments.Number())};
        if (arguments.Take("with")) fault.body = arguments.Word();
        return fault;
    }
    if (arguments.Take("drip")) return {.kind = Kind::Drip, .seconds = arguments.Length().seconds};
    for (const auto& [words, kind] : FAULTS) {
        if (arguments.Take(words)) return {kind};
    }
    Fail("the servers cannot be \"{}\"", arguments.Rest());
}

// Waiting is done on the game's side of the wire, where it can follow the simulated clock.
void SetServers(Driver&, Arguments& arguments) {
    const bool silent = arguments.Take("silent");
    const bool slow = !silent && arguments.Take("slow");
    Backend& backend = BuiltIn();
    Http::SetSilent(silent);
    Http::SetLatency(slow ? arguments.Length().seconds : 0);

    Backend::Fault fault;
    if (!silent && !slow) {
        fault = TakeFault(arguments);
        if (arguments.Take("for")) fault.only = arguments.Word();
    }
    backend.SetFault(fault);
}

void SetCalendar(Driver&, Arguments& arguments) {
    const bool on = arguments.Take("on");
    if (!on && !arguments.Take("off")) Fail("the calendar is on or off, not \"{}\"", arguments.Rest());
    // Servers named on the command line serve what they will: there is no built-in calendar to turn on or off.
    if (Backend::current()) Backend::current()->SetCalendar(on);
}

// The operator's servers refuse a game older than VERSION a kind of event: they tell it that it needs an update.
void RequireVersion(Driver&, Arguments& arguments) {
    const std::string version = arguments.Word();
    if (!arguments.Take("for")) Fail("a version is required for \"tournament\", \"quest\" or \"passive\"");
    const std::string kind = arguments.Word();
    if (!BuiltIn().WithStore([&](standin::Store& store) { store.Document("minimumVersions").Set(kind, version); }))
        Fail("the servers could not take the version");
}

void SetEnvironment(Driver&, Arguments& arguments) {
    launcher::StandIns::SelectEnvironment(arguments.Word());
}

}  // namespace

DRIVE_SETUP_COMMAND(
    "servers",
    "silent | slow LENGTH | ok|unreachable|cut off|html|wrong|huge|drip LENGTH|status N [with BODY] [for PATH]",
    SetServers)
DRIVE_SETUP_COMMAND("servers require version", "VERSION for tournament|quest|passive", RequireVersion)
DRIVE_SETUP_COMMAND("calendar", "on|off: the built-in servers' standing live events", SetCalendar)
DRIVE_SETUP_COMMAND("environment", "local|int|dev|qc|stage|prod", SetEnvironment)
DRIVE_VALUE("server.loggedIn", game::GameServerManager::SharedInstance()->IsLoggedIn())
DRIVE_VALUE("server.time", game::GameServerManager::GetEstimatedServerTime().unixSeconds())
DRIVE_QUERY("requests", [](const std::string& path) -> Json { return BuiltIn().CountRequests(path); })
DRIVE_QUERY("actions", [](const std::string& name) -> Json {
    int count = 0;
    BuiltIn().WithStore([&](standin::Store& store) { count = store.Memory("actionsRun")[name].AsInt(); });
    return count;
})

}  // namespace drive
