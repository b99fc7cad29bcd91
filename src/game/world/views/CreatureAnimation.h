// The parts of animating a creature that the views of near and far creatures share.
#pragma once

#include "engine/base/Quat.h"

namespace engine {
class Animator;
}

namespace game {

/// How a speed is shown: a blend from walking (0) to running (1), and a rate of play.
struct Gait {
    /// At this speed or less a creature stands.
    static constexpr float STANDING_SPEED = 0.01f;

    static Gait For(float speed, float walkSpeed, float runSpeed, float minRate, float maxRate);

    float blend = 0.f;
    float rate = 1.f;
};

/// Eases the lean of the body towards where the creature is heading.
struct DirectionBlend {
    /// `sideways` and `upwards` are parts of the heading in the creature's own frame.
    void Want(float sideways, float upwards);
    void Advance(Animator& animator, float step);

    Vec2 desired;
    Vec2 current;
};

/// Sets "rotate left" and "rotate right" by the way round from one heading to the other, as seen from above.
void ShowTurn(Animator& animator, Quat current, Quat target);

}  // namespace game
