// Every server tells the time by this machine's clock.

#include "standin/backend/Route.h"

namespace standin {
namespace {

Reply TimeInMilliseconds(Call&) {
    return Json::Object({{"t", DateTime::UtcNow().unixMilliseconds()}});
}

// Whole seconds under "time", where the game's own route gives milliseconds under "t"; the China
// and order services share this one.
Reply TimeInSeconds(Call&) {
    return Json::Object({{"time", DateTime::UtcNow().unixSeconds()}});
}

// Goes by the weekday of `Now`, not `UtcNow` as the time routes do. Only Saturday and Sunday
// count, so a public holiday on a Tuesday gives false.
Reply IsHoliday(Call&) {
    const DayOfWeek day = DateTime::Now().dayOfWeek();
    return Json::Object({{"result", 0}, {"isHolidy", day == DayOfWeek::Saturday || day == DayOfWeek::Sunday}});
}

}  // namespace

BACKEND_ROUTE(Service::Game, "/api/server/time", TimeInMilliseconds)
BACKEND_ROUTE(Service::China, "servertime", TimeInSeconds)
BACKEND_ROUTE(Service::China, "isholidy", IsHoliday)
BACKEND_ROUTE(Service::Order, "servertime", TimeInSeconds)

}  // namespace standin
