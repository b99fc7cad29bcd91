#include "drive/Driver.h"
#include "game/app/InstanceManager.h"
#include "game/menus/MenuSceneController.h"
#include "game/meta/roster/DragonManager.h"

namespace drive {
namespace {

std::string MenuScreenName() {
    const Ptr<game::MenuSceneController> menu = game::InstanceManager::menuSceneController();
    return menu ? std::string(EnumName(menu->currentScreen())) : std::string();
}

std::string MenuDragon() {
    const Ptr<game::MenuSceneController> menu = game::InstanceManager::menuSceneController();
    return menu ? menu->selectedDragon() : std::string();
}

}  // namespace

DRIVE_VALUE("menu.screen", MenuScreenName())
DRIVE_VALUE("menu.dragon", MenuDragon())
DRIVE_QUERY("owned", [](const std::string& sku) { return game::DragonManager::IsDragonOwned(sku); })

}  // namespace drive
