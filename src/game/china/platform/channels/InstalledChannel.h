#pragma once

#include "game/china/platform/channel/IPlatformChannelBase.h"

namespace game {

/// The adapter of a store channel by its protocol name ("official", "huawei", ...); none for any other name.
std::unique_ptr<IPlatformChannelBase> MakeChannelAdapter(std::string_view protocolName);

}  // namespace game
