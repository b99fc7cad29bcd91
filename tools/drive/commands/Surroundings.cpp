// Commands for what happens around the game: the clock, the network, stored preferences and the life of the process.

#include "drive/Driver.h"
#include "drive/core/Expression.h"
#include "engine/base/Preferences.h"
#include "engine/base/Time.h"
#include "engine/device/Device.h"
#include "engine/http/Http.h"
#include "engine/scene/Engine.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/storage/PersistenceLocalDriver.h"
#include "game/shop/ReferralManager.h"

namespace drive {
namespace {

TimeSpan TakeSpan(Arguments& arguments) {
    const Duration length = arguments.Length();
    if (length.frames != 0) Fail("this takes a time, not a count of frames");
    return TimeSpan::FromSeconds(length.seconds);
}

void SetClock(Driver&, Arguments& arguments) {
    const std::optional<DateTime> time = DateTime::Parse(arguments.Rest());
    if (!time) Fail("that is not a time such as 2025-12-24 18:00");
    WallClock::Set(*time);
}

void AdvanceClock(Driver&, Arguments& arguments) {
    const TimeSpan span = TakeSpan(arguments);
    if (span < TimeSpan::zero) Fail("time does not run backwards, though the clock can be set");
    WallClock::Advance(span);
    Time::SkipReal(span.totalSeconds());
}

void SetZone(Driver&, Arguments& arguments) {
    WallClock::SetUtcOffset(TimeSpan::FromHours(arguments.Number()));
}

void SetNetwork(Driver&, Arguments& arguments) {
    const std::string kind = arguments.Word();
    if (kind != "on" && kind != "mobile" && kind != "off" && kind != "silent") Fail("it is on, mobile, off or silent");
    Device::SetReachability(kind == "off"      ? Reachability::None
                            : kind == "mobile" ? Reachability::Carrier
                                               : Reachability::LocalArea);
    Http::SetSilent(kind == "silent");
}

void SetPreference(Driver& driver, Arguments& arguments) {
    const std::string key = arguments.Word();
    arguments.Require("=");
    const Json value = Expression(arguments.Rest(), driver.variables()).Evaluate();
    if (value.isText()) {
        Preferences::SetString(key, value.text());
    } else if (value.kind() == Json::Kind::Real) {
        Preferences::SetFloat(key, value.AsFloat());
    } else {
        Preferences::SetInt(key, value.AsInt());
    }
}

void Restart(Driver& driver, Arguments& arguments) {
    const bool abrupt = arguments.Take("abruptly");
    // A game killed at once would lose a save still being written, which on a device would have been on the disk
    // well before anyone could end it; so that each run ends the same, it goes down once the save is written.
    if (abrupt && game::PersistenceFacade::isInstanceCreated())
        game::PersistenceFacade::instance()->LocalDriver()->FinishWriting();
    driver.Restart(abrupt, arguments.Take("after") ? TakeSpan(arguments) : TimeSpan::zero);
}

/// A friend who starts the game from the first player's invitation. The first friend takes it from the first
/// player's game and remembers it as `invitation` for those who follow.
void RestartAsFriend(Driver& driver, Arguments& arguments) {
    const std::string name = arguments.Word();
    arguments.Require("from");
    arguments.Require("the");
    arguments.Require("invitation");
    if (name.empty()) Fail("a friend needs a name");
    Json& variables = driver.variables();
    if (!variables.Has("invitation")) {
        const std::string link = game::ReferralManager::instance()->InvitationLink();
        if (link.empty()) Fail("the player has no invitation yet: the game server does not know them");
        variables.Set("invitation", link);
    }
    driver.RestartAs(name, variables["invitation"].text());
}

/// The same player's account and phone on a device that has never run the game: a user folder of its own, empty, as a
/// fresh install finds it, beside the same built-in servers. Each such restart is another new device.
void RestartOnNewDevice(Driver& driver, Arguments&) {
    Json& variables = driver.variables();
    const int64_t number = variables["devices"].AsLong() + 1;
    variables.Set("devices", number);
    driver.RestartAs(fmt::format("{}{}", Driver::NEW_DEVICE, number), {});
}

}  // namespace

DRIVE_SETUP_COMMAND("clock set", "YYYY-MM-DD [HH:MM[:SS]]", SetClock)
DRIVE_SETUP_COMMAND("clock advance", "LENGTH", AdvanceClock)
DRIVE_SETUP_COMMAND("clock zone", "HOURS", SetZone)
DRIVE_SETUP_COMMAND("network", "on|mobile|off|silent", SetNetwork)
DRIVE_SETUP_COMMAND("preference", "KEY = EXPRESSION", SetPreference)
DRIVE_SETUP_COMMAND("restart", "[abruptly] [after LENGTH]", Restart)
DRIVE_SETUP_COMMAND("restart as friend", "NAME from the invitation: a new player, with a folder of their own",
                    RestartAsFriend)
DRIVE_SETUP_COMMAND("restart on a new device", "", RestartOnNewDevice)
DRIVE_SETUP_COMMAND("restart as the first player", "", [](Driver& driver, Arguments&) { driver.RestartAs({}, {}); })
DRIVE_COMMAND("lose focus", "", [](Driver&, Arguments&) { Engine::SetFocused(false); })
DRIVE_COMMAND("gain focus", "", [](Driver&, Arguments&) { Engine::SetFocused(true); })
DRIVE_COMMAND("low memory", "", [](Driver&, Arguments&) { Engine::ReportLowMemory(); })

}  // namespace drive
