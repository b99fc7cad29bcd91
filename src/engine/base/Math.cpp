/*
 * Eases, steps and wraps scalars and angles. The angle functions reduce the target to the shortest
 * turn from the current angle, then use the plain versions, so crossing 0 or 360 causes no jump.
 */
#include "engine/base/Math.h"

#include <glm/gtc/noise.hpp>

namespace engine::Math {

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    return LerpUnclamped(from, to, t * t * (3.f - 2.f * t));
}

float MoveTowards(float current, float target, float maxStep) {
    return std::abs(target - current) <= maxStep ? target : current + Sign(target - current) * maxStep;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    if (deltaTime <= 0.f) return current;
    smoothTime = std::max(smoothTime, 1e-4f);
    const float stiffness = 2.f / smoothTime;
    const float decay = std::exp(-stiffness * deltaTime);
    // Limiting the distance that the spring sees is what limits its speed.
    const float offset = Clamp(current - target, -maxSpeed * smoothTime, maxSpeed * smoothTime);
    const float drift = (velocity + stiffness * offset) * deltaTime;
    const float next = current - offset + (offset + drift) * decay;
    // True once the step has passed the target, as with 0, 10 and a next value of 11. It then
    // lands there and stops.
    if ((target - current) * (next - target) > 0.f) {
        velocity = 0.f;
        return target;
    }
    velocity = (velocity - stiffness * drift) * decay;
    return next;
}

float Repeat(float value, float length) {
    // The floor wraps negatives too: -30 with length 360 gives 330. The clamp catches rounding at
    // the ends.
    return length == 0.f ? 0.f : Clamp(value - std::floor(value / length) * length, 0.f, length);
}

float PingPong(float value, float length) {
    return length - std::abs(Repeat(value, length * 2.f) - length);
}

float DeltaAngle(float from, float to) {
    const float turn = Repeat(to - from, 360.f);
    // From 10 to 350 the wrapped turn is 340, which becomes -20.
    return turn > 180.f ? turn - 360.f : turn;
}

float LerpAngle(float from, float to, float t) {
    return from + DeltaAngle(from, to) * Clamp01(t);
}

float MoveTowardsAngle(float current, float target, float maxStep) {
    const float turn = DeltaAngle(current, target);
    return std::abs(turn) < maxStep ? target : MoveTowards(current, current + turn, maxStep);
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, maxSpeed, deltaTime);
}

bool Approximately(float a, float b) {
    return a == b || std::abs(b - a) < 1e-6f * std::max(std::abs(a), std::abs(b));
}

float PerlinNoise(float x, float y) {
    return 0.5f + 0.5f * glm::perlin(glm::vec2(x, y));
}

}  // namespace engine::Math
