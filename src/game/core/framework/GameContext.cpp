#include "game/core/framework/GameContext.h"

namespace game {

void GameContext::CreateInstance() {
    if (!s_root.Create()) return;
    // TODO(platform): SharedInstance of NativeEventsManager, DeviceUtilsManager, then PermissionsManager::Initialise
    // TODO(net): ExceptionManager::SharedInstance, after those three
}

}  // namespace game
