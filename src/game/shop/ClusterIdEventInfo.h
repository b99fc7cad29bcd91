/*
 * Event payload holding its own copy of a cluster id, moved in.
 */
#pragma once

#include "game/core/events/BroadcastEventType.h"

namespace game {

struct ClusterIdEventInfo : BroadcastEventInfo {
    explicit ClusterIdEventInfo(std::string id) : clusterId(std::move(id)) {}
    std::string clusterId;
};

}  // namespace game
