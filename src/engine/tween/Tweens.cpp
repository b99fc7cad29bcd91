/*
 * Makes ready tweens for common targets by pairing a getter with a setter. Most run from the
 * present value to a given end, while `Shake` and `Hop` go through `Displace`, which adds a
 * changing offset to wherever the target rests. The target is also the owner, so the tween dies
 * with it and the lambdas may hold a plain pointer.
 */
#include "engine/tween/Tweens.h"

#include "engine/base/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/scene/Transform.h"

namespace engine::Tweens {
namespace {

// The member pointers let one body serve both world and local angles. From 350 to 10 degrees, the
// shortest turn goes 20 forwards, while the other kind goes 340 back.
Tween Turning(Transform* target, Vec3 (Transform::*get)() const, void (Transform::*set)(const Vec3&), Vec3 degrees,
              float seconds, Turn turn) {
    if (!target) return {};
    TweenProperty angles{
        .get = [=] { return (target->*get)(); },
        .set = [=](const TweenValue& value) { (target->*set)(value.As<Vec3>()); },
        .kind = turn == Turn::Shortest ? TweenProperty::Kind::ShortestAngles : TweenProperty::Kind::Angles,
    };
    return Tween::Of(target, std::move(angles), degrees, seconds);
}

/// Keeps the target `offset(progress)` away from where it would otherwise be.
Tween Displace(Transform* target, float seconds, std::function<Vec3(float)> offset) {
    if (!target) return {};
    struct Laid {
        Vec3 rest;    // where the target would be without the offset
        Vec3 placed;  // where it was put last, to tell where another mover has put it since
        bool started = false;
    };
    // The state is shared because `std::function` copies the lambda, and each copy must see the
    // same rest.
    const auto apply = [target, offset = std::move(offset), laid = std::make_shared<Laid>()](float progress) {
        const Vec3 now = target->localPosition();
        // The rest is read on the first move, not when the tween is made, so a delay or an earlier
        // part of a sequence may still move the target.
        if (!laid->started) *laid = {.rest = now, .placed = now, .started = true};
        // An axis that another mover has set since is at rest where it put it.
        for (int axis = 0; axis < 3; ++axis) {
            // If a hop has put y at 1 above a rest of 0 and something else then sets x to 5, x
            // rests at 5 while y still rests at 0.
            if (now[axis] != laid->placed[axis]) laid->rest[axis] = now[axis];
        }
        // From the rest itself, so that an offset back at zero leaves the target exactly there.
        laid->placed = laid->rest + offset(progress);
        target->setLocalPosition(laid->placed);
    };
    // Linear, because the offset functions shape the motion themselves.
    return Tween::Over(target, seconds, apply).Ease(Ease::Linear);
}

/// The places that a shake passes through; the first and the last are zero.
std::vector<Vec3> Jolts(float seconds, const ShakeShape& shape) {
    // Counts the stretches between places: 0.5 s at 20 jolts per second gives 10 stretches and 11
    // places. At least 2 are needed for one jolt between the two zeros.
    const int count = std::clamp(static_cast<int>(seconds * shape.joltsPerSecond), 2, 1000);
    std::vector<Vec3> jolts(count + 1);
    float degrees = Random::Range(0.f, 360.f);
    for (int i = 1; i < count; ++i) {
        // Half a turn plus some scatter, so each jolt lands roughly opposite the one before.
        degrees += 180.f + Random::Range(-shape.randomness, shape.randomness);
        const float tilt = Random::Range(-shape.randomness, shape.randomness) / 2.f;
        // With 10 stretches the power falls from 1 at the first jolt to 1 - 8 / 10 = 0.2 at the
        // ninth and last.
        const float power = shape.fadeOut ? 1.f - static_cast<float>(i - 1) / static_cast<float>(count) : 1.f;
        jolts[i] =
            Quat::Euler({0.f, 0.f, degrees}) * (Quat::Euler({0.f, tilt, 0.f}) * Vec3::right) * shape.strength * power;
    }
    return jolts;
}

}  // namespace

Tween Move(Transform* target, Vec3 position, float seconds) {
    return Property(target, &Transform::position, &Transform::setPosition, position, seconds);
}

Tween MoveLocal(Transform* target, Vec3 position, float seconds) {
    return Property(target, &Transform::localPosition, &Transform::setLocalPosition, position, seconds);
}

Tween MoveLocalAxis(Transform* target, int axis, float position, float seconds) {
    if (!target) return {};
    const auto set = [=](float value) {
        // Reads the whole position on each write and changes one axis, so tweens on different axes
        // can run side by side.
        Vec3 moved = target->localPosition();
        moved[axis] = value;
        target->setLocalPosition(moved);
    };
    return Tween::To(target, [=] { return target->localPosition()[axis]; }, set, position, seconds);
}

Tween Rotate(Transform* target, Vec3 degrees, float seconds, Turn turn) {
    return Turning(target, &Transform::euler, &Transform::setEuler, degrees, seconds, turn);
}

Tween RotateLocal(Transform* target, Vec3 degrees, float seconds, Turn turn) {
    return Turning(target, &Transform::localEuler, &Transform::setLocalEuler, degrees, seconds, turn);
}

Tween Scale(Transform* target, Vec3 scale, float seconds) {
    return Property(target, &Transform::localScale, &Transform::setLocalScale, scale, seconds);
}

Tween Scale(Transform* target, float scale, float seconds) {
    return Scale(target, Vec3::one * scale, seconds);
}

Tween Shake(Transform* target, float seconds, ShakeShape shape) {
    // The places are drawn once, when the tween is made, so loops and restarts repeat the same
    // shake.
    return Displace(target, seconds, [jolts = Jolts(seconds, shape)](float progress) {
        const float along = Math::Clamp01(progress) * static_cast<float>(jolts.size() - 1);
        // With 11 places, progress 0.25 gives 2.5, halfway from place 2 to place 3. Progress 1
        // gives 10, which has no next place, so the start is held at 9 and the share becomes 1.
        const size_t from = std::min(static_cast<size_t>(along), jolts.size() - 2);
        return Vec3::Lerp(jolts[from], jolts[from + 1], Eased(Ease::OutQuad, along - static_cast<float>(from)));
    });
}

Tween Hop(Transform* target, float height, int hops, float seconds) {
    return Displace(target, seconds, [=](float progress) {
        // Each hop runs from 0 to 1. With two hops, progress 0.25 gives 0.5, and 4 * 0.5 * 0.5
        // reaches the full height. Progress 1 wraps to 0, so the target ends at its rest.
        const float along = std::fmod(Math::Clamp01(progress) * static_cast<float>(hops), 1.f);
        return Vec3::up * (height * 4.f * along * (1.f - along));
    });
}

Tween FieldOfView(Camera* target, float degrees, float seconds) {
    return Property(target, &Camera::fieldOfView, &Camera::setFieldOfView, degrees, seconds);
}

Tween OrthographicSize(Camera* target, float size, float seconds) {
    return Property(target, &Camera::orthographicSize, &Camera::setOrthographicSize, size, seconds);
}

Tween MaterialFloat(Material* target, PropertyId property, float value, float seconds) {
    if (!target) return {};
    const auto set = [=](float now) { target->SetFloat(property, now); };
    return Tween::To(target, [=] { return target->GetFloat(property); }, set, value, seconds);
}

Tween MaterialColor(Material* target, PropertyId property, Color color, float seconds) {
    if (!target) return {};
    const auto set = [=](Color now) { target->SetColor(property, now); };
    return Tween::To(target, [=] { return target->GetColor(property); }, set, color, seconds);
}

}  // namespace engine::Tweens
