// Asset delivery for galleries, which start without the game's own start-up.

#include "drive/Driver.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/assets/bundles/AssetBundlesManager.h"

namespace drive {
namespace {

void LoadBundles(Driver&, Arguments& arguments) {
    arguments.Require("bundles");
    game::GVAddressablesManager& assets = *game::GVAddressablesManager::Instance();
    if (!assets.IsInitialized()) assets.Initialize();
    game::AssetBundlesManager::Instance()->LoadAllAssetBundlesNow();
}

}  // namespace

DRIVE_COMMAND("load", "bundles", LoadBundles)

}  // namespace drive
