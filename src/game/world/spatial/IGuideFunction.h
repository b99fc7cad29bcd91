#pragma once

#include "game/world/spatial/AreaBounds.h"

namespace game {

/// Tells a spawner where its creatures live, and a wandering creature where to go next.
class IGuideFunction {
public:
    virtual ~IGuideFunction() = default;

    virtual std::shared_ptr<AreaBounds> GetBounds() = 0;
    virtual void ResetTime() = 0;
    /// In the world.
    virtual Vec3 NextPositionAtSpeed(float speed) = 0;
};

}  // namespace game
