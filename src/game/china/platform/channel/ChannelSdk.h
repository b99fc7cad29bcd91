/*
 * Gives OriginQuick and EventHandle one shared handle to the channel SDK.
 */
#pragma once

#include "game/platform/native/NativeClass.h"

namespace game {

inline constexpr NativeClass CHANNEL_SDK{"ChannelSdk"};

}  // namespace game
