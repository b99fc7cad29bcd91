#include "drive/Driver.h"
#include "engine/scene/Scenes.h"
#include "game/menus/map/MapScroller.h"

namespace drive {
namespace {

/// The zoom of the open map, or none.
Json MapZoom() {
    const Ptr<game::MapScroller> scroller = Scenes::FindComponent<game::MapScroller>();
    return scroller ? Json(scroller->zoom()) : Json();
}

}  // namespace

DRIVE_VALUE("map.zoom", MapZoom())

}  // namespace drive
