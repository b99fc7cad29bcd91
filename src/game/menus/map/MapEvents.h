#pragma once

#include "game/core/events/Broadcaster.h"

namespace game {

/// The payload of UI_MAP_ZOOM_CHANGED: the map's initial zoom over its present one, so above 1 when zoomed in.
struct UIMapZoomChanged : BroadcastEventInfo {
    float zoomFactor = 1.f;
};

}  // namespace game
