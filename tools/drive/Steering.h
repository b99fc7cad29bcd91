#pragma once

#include <optional>

#include <functional>

#include "drive/core/Arguments.h"
#include "engine/base/Vector.h"

namespace drive {

class Driver;

/// Two thumbs on the screen, as a player steers: one lands and is dragged towards the heading, the other boosts.
/// Both lift when this goes.
class Steering {
public:
    Steering() = default;
    Steering(const Steering&) = delete;
    Steering& operator=(const Steering&) = delete;
    ~Steering();

    /// Call it before each frame. A heading of length 1 is full tilt; x is right and y up. The first call only lands
    /// the thumb.
    void Hold(Vec2 heading, bool boost);

    /// Lifts both thumbs; the next call of `Hold` lands them again.
    void Lift();

    /// Runs the frame in which the thumbs lift, so that the game sees them released before the next command.
    static void Settle(Driver& driver);

    /// Runs frames for so long, calling `steer` before each; if `untilKnockedOut`, only while the dragon is alive.
    static void Fly(Driver& driver, Duration length, bool untilKnockedOut, const std::function<void()>& steer);

private:
    std::optional<Vec2> m_thumb;
    bool m_boosting = false;
};

}  // namespace drive
