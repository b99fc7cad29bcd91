/*
 * Adds what is left of the device's local day to the estimated server time, joining two clocks.
 */
#include "game/meta/rewards/ServerClock.h"

#include "game/net/GameServerManager.h"

namespace game::ServerClock {

DateTime Now() {
    return GameServerManager::GetEstimatedServerTime();
}

DateTime NextLocalMidnight() {
    const DateTime local = DateTime::Now();
    return Now() + (local.date().AddDays(1) - local);
}

}  // namespace game::ServerClock
