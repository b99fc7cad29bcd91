/*
 * Answers calendar questions from one source, the server time held by CNConnectionManager.
 */
#include "game/china/features/ChinaClock.h"

#include "game/china/platform/server/CNConnectionManager.h"

namespace game::ChinaClock {

int64_t Now() {
    return CNConnectionManager::SharedInstance()->currentServerTime();
}

DateTime LocalNow() {
    return CNConnectionManager::GetDT(Now());
}

bool IsKnown() {
    return CNConnectionManager::SharedInstance()->IsConnected();
}

// With refreshHour 5, Tuesday 04:00 shifts to Monday 23:00 and still counts as Monday. An earlier
// date counts as new too.
bool IsNewDay(int64_t since, int refreshHour) {
    return CNConnectionManager::GetDT(since).AddHours(-refreshHour).date() != LocalNow().AddHours(-refreshHour).date();
}

bool IsLongWeekend() {
    const DayOfWeek day = LocalNow().dayOfWeek();
    return day == DayOfWeek::Friday || day == DayOfWeek::Saturday || day == DayOfWeek::Sunday;
}

}  // namespace game::ChinaClock
