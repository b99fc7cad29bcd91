#pragma once

#include "engine/tween/Tween.h"

namespace engine {

class Camera;
class Material;
class PropertyId;
class Transform;

/// How a rotation gets to its angles.
enum class Turn {
    Shortest,  ///< at most half a circle about each axis
    AsGiven,   ///< from the present angles to the given ones, even beyond 360 degrees
};

/// A shake: jolts in changing directions.
struct ShakeShape {
    Vec3 strength = Vec3::one;
    float joltsPerSecond = 10.f;
    /// Degrees by which a jolt may stray from going straight back.
    float randomness = 90.f;
    bool fadeOut = true;
};

/// Ready-made tweens. Each is owned by its target; one of a target that is none is stale from the start.
namespace Tweens {

Tween Move(Transform* target, Vec3 position, float seconds);
Tween MoveLocal(Transform* target, Vec3 position, float seconds);
/// Along one axis (0 for x), leaving the others to whoever else moves them.
Tween MoveLocalAxis(Transform* target, int axis, float position, float seconds);
Tween Rotate(Transform* target, Vec3 degrees, float seconds, Turn turn = Turn::Shortest);
Tween RotateLocal(Transform* target, Vec3 degrees, float seconds, Turn turn = Turn::Shortest);
Tween Scale(Transform* target, Vec3 scale, float seconds);
Tween Scale(Transform* target, float scale, float seconds);

// These add to the local position and leave it as they found it, once complete. Where another mover sets it
// meanwhile, they ride on what it sets.
Tween Shake(Transform* target, float seconds, ShakeShape shape = {});
Tween Hop(Transform* target, float height, int hops, float seconds);

Tween FieldOfView(Camera* target, float degrees, float seconds);
Tween OrthographicSize(Camera* target, float size, float seconds);
Tween MaterialFloat(Material* target, PropertyId property, float value, float seconds);
Tween MaterialColor(Material* target, PropertyId property, Color color, float seconds);

/// Any property with a getter and a setter: `Tweens::Property(bar, &Slider::value, &Slider::setValue, 1.f, 0.3f)`.
template <class Pointer, class T, class Getter, class Setter>
Tween Property(const Pointer& pointer, Getter get, Setter set, T end, float seconds) {
    if (!pointer) return {};
    auto* target = &*pointer;
    return Tween::To(
        target, [=] { return (target->*get)(); }, [=](const auto& value) { (target->*set)(value); }, end, seconds);
}

// The ones below take a pointer of any kind to anything with that property.

/// A graphic, a text, a sprite renderer, a material.
Tween Tint(const auto& target, Color color, float seconds) {
    using Target = std::remove_reference_t<decltype(*target)>;
    return Property(target, &Target::color, &Target::setColor, color, seconds);
}

/// The alpha of a canvas group, or of the colour of anything that `Tint` takes.
Tween Fade(const auto& pointer, float alpha, float seconds) {
    if (!pointer) return {};
    auto* target = &*pointer;
    using Target = std::remove_pointer_t<decltype(target)>;
    if constexpr (requires { target->alpha(); }) {
        return Property(target, &Target::alpha, &Target::setAlpha, alpha, seconds);
    } else {
        const auto set = [target](float a) { target->setColor(target->color().WithAlpha(a)); };
        return Tween::To(target, [target] { return target->color().a; }, set, alpha, seconds);
    }
}

/// The anchored position of a rectangle.
Tween MoveAnchored(const auto& target, Vec2 position, float seconds) {
    using Target = std::remove_reference_t<decltype(*target)>;
    return Property(target, &Target::anchoredPosition, &Target::setAnchoredPosition, position, seconds);
}

/// The size delta of a rectangle.
Tween Resize(const auto& target, Vec2 sizeDelta, float seconds) {
    using Target = std::remove_reference_t<decltype(*target)>;
    return Property(target, &Target::sizeDelta, &Target::setSizeDelta, sizeDelta, seconds);
}

}  // namespace Tweens
}  // namespace engine
