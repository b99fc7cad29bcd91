#pragma once

#include "engine/base/DateTime.h"

namespace game {

/// The calendar of the China features: the China server's clock, read in the device's time zone.
namespace ChinaClock {

/// In Unix seconds.
int64_t Now();
DateTime LocalNow();
/// Whether the clock can be trusted to turn a day.
bool IsKnown();
/// Whether today is another day than that of `since`, when days begin at `refreshHour`.
bool IsNewDay(int64_t since, int refreshHour = 0);
/// Friday, Saturday or Sunday.
bool IsLongWeekend();

}  // namespace ChinaClock

}  // namespace game
