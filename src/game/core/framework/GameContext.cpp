#include "game/core/framework/GameContext.h"

#include "game/net/ExceptionManager.h"

namespace game {

void GameContext::CreateInstance() {
    if (!s_root.Create()) return;
    // TODO(platform): SharedInstance of NativeEventsManager, DeviceUtilsManager, then PermissionsManager::Initialise
    ExceptionManager::SharedInstance();
}

}  // namespace game
