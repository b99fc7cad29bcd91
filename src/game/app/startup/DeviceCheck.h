#pragma once

#include "engine/base/Delegate.h"

namespace game {

/// Calls back at once on a device that the game supports. One that is only just supported gets a warning first, at its
/// first launch. On any other the player can only leave, and it never calls back.
void CheckDevice(Callback<> onPassed);

}  // namespace game
