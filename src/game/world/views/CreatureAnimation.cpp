/*
 * Turns a creature's movement into animator values: a gait, an eased lean and two turning flags.
 * Want only sets the goal of the lean; Advance moves towards it and writes the result to the
 * animator.
 */
#include "game/world/views/CreatureAnimation.h"

#include "engine/animation/Animator.h"
#include "game/core/constants/AnimParams.h"
#include "game/core/math/Util.h"

namespace game {

namespace AnimParams = GameConstants::AnimParams;

// Outside the two speeds the rate follows the speed, and between them only the blend changes. With
// walking at 2 and running at 6, a speed of 4 gives blend 0.5 and rate 1, and 9 gives blend 1 and
// rate 1.5, or maxRate if that is lower.
Gait Gait::For(float speed, float walkSpeed, float runSpeed, float minRate, float maxRate) {
    if (speed <= walkSpeed) return {0.f, std::max(minRate, speed / walkSpeed)};
    if (speed >= runSpeed) return {1.f, std::min(maxRate, speed / runSpeed)};
    return {Math::InverseLerp(walkSpeed, runSpeed, speed), 1.f};
}

void DirectionBlend::Want(float sideways, float upwards) {
    // The lean is full well before the heading is: from a third sideways or a half upwards.
    desired = {Math::Clamp(sideways * 3, -1.f, 1.f), Math::Clamp(upwards * 2, -1.f, 1.f)};
}

void DirectionBlend::Advance(Animator& animator, float step) {
    constexpr float DAMPING_RANGE = 0.2f;
    Util::MoveTowardsVector2WithDamping(current, desired, step, DAMPING_RANGE);
    animator.SetFloat(AnimParams::DIR_X, current.x);
    animator.SetFloat(AnimParams::DIR_Y, current.y);
}

void ShowTurn(Animator& animator, Quat current, Quat target) {
    const float turn =
        current == target ? 0.f : Vec3::SignedAngle(current * Vec3::forward, target * Vec3::forward, Vec3::up);
    animator.SetBool(AnimParams::ROTATE_LEFT, turn < 0.f);
    animator.SetBool(AnimParams::ROTATE_RIGHT, turn > 0.f);
}

}  // namespace game
