#pragma once

#include "game/world/entities/EntityEnums.h"

namespace game {

/// A body that takes several rams to break.
class IArmored {
public:
    /// Says whether the hit counted.
    virtual bool ReduceDurability(bool boost, EntityType source) = 0;

protected:
    ~IArmored() = default;
};

}  // namespace game
