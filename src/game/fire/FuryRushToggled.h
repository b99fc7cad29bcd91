/*
 * Names the kinds of breath and the fire colours, and defines the payload that tells listeners
 * whether fury is on; a default payload means off, with no breath type and red.
 */
#pragma once

#include "game/core/events/BroadcastEventType.h"

namespace game {

enum class BreathType { Standard, Mega, None };
enum class FireColorType { RED, BLUE, ICE, LAVA, PURPLE };

/// The payload of FURY_RUSH_TOGGLED.
struct FuryRushToggled : BroadcastEventInfo {
    FuryRushToggled() = default;
    FuryRushToggled(bool activated, BreathType type, FireColorType color = FireColorType::RED)
        : activated(activated), type(type), color(color) {}

    bool activated = false;
    BreathType type = BreathType::None;
    FireColorType color = FireColorType::RED;
};

}  // namespace game
