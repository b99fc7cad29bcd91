#pragma once

#include "engine/base/DateTime.h"

/// The clock of every reward, cooldown and offer: the estimated server time, which the player cannot wind on.
namespace game::ServerClock {

DateTime Now();
/// The server time at which the device's calendar next turns to a new day.
DateTime NextLocalMidnight();

}  // namespace game::ServerClock
