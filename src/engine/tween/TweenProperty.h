#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vector.h"

namespace engine {

/// Any value that a tween can move, as up to four numbers.
struct TweenValue {
    std::array<double, 4> parts{};

    TweenValue() = default;
    template <class T>
        requires std::is_arithmetic_v<T>
    TweenValue(T number) : parts{static_cast<double>(number)} {}
    TweenValue(Vec2 v) : parts{v.x, v.y} {}
    TweenValue(Vec3 v) : parts{v.x, v.y, v.z} {}
    TweenValue(Vec4 v) : parts{v.x, v.y, v.z, v.w} {}
    TweenValue(Color c) : parts{c.r, c.g, c.b, c.a} {}

    template <class T>
    T As() const {
        const auto part = [this](int i) { return static_cast<float>(parts[i]); };
        if constexpr (std::is_integral_v<T>) {
            return static_cast<T>(std::llround(parts[0]));
        } else if constexpr (std::is_floating_point_v<T>) {
            return static_cast<T>(parts[0]);
        } else if constexpr (std::is_same_v<T, Vec2>) {
            return T(part(0), part(1));
        } else if constexpr (std::is_same_v<T, Vec3>) {
            return T(part(0), part(1), part(2));
        } else {
            return T(part(0), part(1), part(2), part(3));
        }
    }
};

/// What a tween reads and writes.
struct TweenProperty {
    enum class Kind {
        Continuous,
        Whole,           ///< rounded when written
        Angles,          ///< degrees, turning as far as asked
        ShortestAngles,  ///< degrees, turning at most half a circle
    };

    std::function<TweenValue()> get;
    std::function<void(const TweenValue&)> set;
    Kind kind = Kind::Continuous;
};

}  // namespace engine
