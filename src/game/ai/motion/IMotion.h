#pragma once

#include "engine/base/Quat.h"
#include "engine/base/Vector.h"

namespace game {

/// Where something that moves is, and how it is going.
class IMotion {
public:
    virtual Quat orientation() const = 0;
    virtual void setOrientation(Quat orientation) = 0;
    virtual Vec3 position() const = 0;
    virtual void setPosition(Vec3 position) = 0;
    virtual Vec3 direction() const = 0;
    virtual Vec3 groundDirection() const = 0;
    virtual Vec3 velocity() const = 0;
    /// Radians per second.
    virtual Vec3 angularVelocity() const = 0;

protected:
    ~IMotion() = default;
};

}  // namespace game
