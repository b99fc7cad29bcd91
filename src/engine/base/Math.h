#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>

/// Scalar arithmetic. Angles are in degrees throughout.
namespace engine::Math {

inline constexpr float Pi = 3.14159265358979f;
inline constexpr float DegToRad = Pi / 180.f;
inline constexpr float RadToDeg = 180.f / Pi;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float MaxFloat = std::numeric_limits<float>::max();
/// The smallest float above zero.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

/// The lower bound is tested first, so a minimum above the maximum is allowed.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> min, std::type_identity_t<T> max) {
    return value < min ? min : value > max ? max : value;
}
constexpr float Clamp01(float value) {
    return Clamp(value, 0.f, 1.f);
}

/// Zero counts as positive.
constexpr float Sign(float value) {
    return value >= 0.f ? 1.f : -1.f;
}
constexpr float Square(float value) {
    return value * value;
}

constexpr float LerpUnclamped(float from, float to, float t) {
    return from + (to - from) * t;
}
constexpr float Lerp(float from, float to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}
/// Where `value` lies between the two, in 0..1; 0 if they are equal.
constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0.f : Clamp01((value - from) / (to - from));
}
float SmoothStep(float from, float to, float t);
float MoveTowards(float current, float target, float maxStep);
/// A critically damped spring that never overshoots. The caller keeps `velocity` between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);

/// Wraps into 0..length.
float Repeat(float value, float length);
/// Bounces between 0 and `length`.
float PingPong(float value, float length);

/// The shortest turn from one angle to the other, in -180..180.
float DeltaAngle(float from, float to);
float LerpAngle(float from, float to, float t);
float MoveTowardsAngle(float current, float target, float maxStep);
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);

/// Equal but for rounding error.
bool Approximately(float a, float b);

/// Cuts towards zero and stops at the ends of the integer's range. NaN gives 0.
template <std::integral Integer>
constexpr Integer Saturate(double value) {
    using Limits = std::numeric_limits<Integer>;
    if (value != value) return 0;
    if (value <= static_cast<double>(Limits::min())) return Limits::min();
    if (value >= static_cast<double>(Limits::max())) return Limits::max();
    return static_cast<Integer>(value);
}
constexpr int ToInt(double value) {
    return Saturate<int>(value);
}
constexpr int64_t ToLong(double value) {
    return Saturate<int64_t>(value);
}

/// A half goes to the even neighbour.
template <std::floating_point T>
T Round(T value) {
    return std::nearbyint(value);
}
/// A half goes away from zero.
template <std::floating_point T>
T RoundAway(T value) {
    return std::round(value);
}
inline int RoundToInt(double value) {
    return ToInt(Round(value));
}
inline int64_t RoundToLong(double value) {
    return ToLong(Round(value));
}
inline int FloorToInt(double value) {
    return ToInt(std::floor(value));
}
inline int CeilToInt(double value) {
    return ToInt(std::ceil(value));
}

/// Smooth noise in about 0..1 that varies over a distance of 1.
float PerlinNoise(float x, float y);

}  // namespace engine::Math
