#pragma once

#include "game/profile/storage/PersistenceLocalDriver.h"

namespace game {

class PersistenceFacadeConfig {
public:
    std::unique_ptr<PersistenceLocalDriver> LocalDriver = std::make_unique<PersistenceLocalDriver>();
};

}  // namespace game
