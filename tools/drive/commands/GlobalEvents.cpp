// The community event of the built-in servers, which the control panel's event tests bring on in a developer's build.

#include "drive/Driver.h"
#include "engine/base/DateTime.h"
#include "game/live/global/GlobalEventManager.h"
#include "standin/backend/Backend.h"

namespace drive {
namespace {

/// An event of hunting birds, with rivals whose scores fall a hundred apart, and the game told to look for it as the
/// control panel has it.
void PutOnGlobalEvent(Driver& driver, Arguments& arguments) {
    if (!arguments.Take("with")) Fail("say how many rivals: \"with 30 rivals\"");
    const int count = static_cast<int>(arguments.Number());
    if (!arguments.Take("rivals") || count < 0) Fail("say how many rivals: \"with 30 rivals\"");
    const Duration timeout = arguments.Timeout();
    standin::Backend* backend = standin::Backend::current();
    if (!backend) Fail("the game talks to servers of its own, which the script cannot steer");

    Json rivals = Json::Array();
    for (int i = 0; i < count; ++i)
        rivals.Add(Json::Object({{"name", fmt::format("龙友{}", i + 1)}, {"score", 100 * (count - i)}}));
    const DateTime now = DateTime::UtcNow();
    const Json event = Json::Object({{"id", 9},
                                     {"name", "bonfire"},
                                     {"startTimestamp", now.AddMinutes(-1).unixMilliseconds()},
                                     {"endTimestamp", now.AddHours(3).unixMilliseconds()},
                                     {"goal", Json::Object({{"type", "kill"},
                                                            {"params", "Finch;Robin;Bluejay;Parrot"},
                                                            {"icon", "icon_mission_birds"},
                                                            {"tidDesc", "TID_EVENT_EAT_BIRDS"},
                                                            {"amount", 100000}})},
                                     {"rivals", rivals}});
    if (!backend->WithStore([&](standin::Store& store) { store.Document("schedule").Set("globalEvent", event); }))
        Fail("the servers could not take the event");
    game::GlobalEventManager::SetupUser();
    if (!driver.RunUntil([] { return game::GlobalEventManager::currentEvent() != nullptr; }, timeout))
        Fail("the game found no global event");
}

}  // namespace

DRIVE_COMMAND("put on global event", "with COUNT rivals [within LENGTH]", PutOnGlobalEvent)

}  // namespace drive
