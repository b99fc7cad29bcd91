#pragma once

#include "game/assets/GVAddressablesManager.h"
#include "game/assets/bundles/AssetBundlesManager.h"

namespace game {

/// Starts asset delivery and loads every bundle, so that ids and paths are all found. It runs no frame.
inline void LoadShippedBundles() {
    GVAddressablesManager::Instance()->Initialize();
    AssetBundlesManager::Instance()->LoadAllAssetBundlesNow();
}

}  // namespace game
