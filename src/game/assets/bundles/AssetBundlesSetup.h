#pragma once

#include "engine/base/Json.h"
#include "game/assets/downloadables/Config.h"

namespace game {

class Logger;
namespace Downloadables {
class Tracker;
}

/// What the bundles and their downloads start from. Any of it may be missing.
struct AssetBundlesSetup {
    Json catalog;
    Downloadables::Config downloadablesConfig;
    Json downloadablesCatalog;
    /// Drivers that a developer can tell to fail.
    bool useMockDrivers = false;
    std::shared_ptr<Downloadables::Tracker> tracker;
    std::shared_ptr<const Logger> logger;
};

}  // namespace game
