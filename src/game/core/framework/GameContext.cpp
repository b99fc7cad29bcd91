/*
 * Sets up the root and then the managers that must exist before others are asked for.
 */
#include "game/core/framework/GameContext.h"

#include "game/net/ExceptionManager.h"
#include "game/platform/native/DeviceUtilsManager.h"
#include "game/platform/native/NativeEventsManager.h"
#include "game/platform/native/PermissionsManager.h"

namespace game {

void GameContext::CreateInstance() {
    // A SharedInstance written as the header shows calls CreateInstance again. The root exists by
    // then, so this return ends the recursion.
    if (!s_root.Create()) return;
    NativeEventsManager::SharedInstance();
    DeviceUtilsManager::SharedInstance();
    PermissionsManager::SharedInstance()->Initialise();
    ExceptionManager::SharedInstance();
}

}  // namespace game
