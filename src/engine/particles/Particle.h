#pragma once

#include "engine/base/Color.h"

namespace engine {

/// One live particle, in its emitter's `space`.
struct Particle {
    Vec3 position;
    float age = 0.f;  // seconds
    Vec3 velocity;
    float lifetime = 1.f;
    Vec3 startSize = Vec3::one;
    float startRotation = 0.f;  // degrees
    float spin = 0.f;           // degrees a second
    Color32 startColor = Color::white;
    uint32_t seed = 0;

    float remainingLifetime() const { return lifetime - age; }
    /// From 0 at birth to 1 at death.
    float progress() const { return age / lifetime; }
    float rotation() const { return startRotation + spin * age; }

    /// Numbers from 0 to 1 that it keeps for life. There are four different ones.
    float Pick(int which) const { return static_cast<float>(seed >> (which * 8) & 0xFF) / 255.f; }
    Vec3 picks() const { return {Pick(0), Pick(1), Pick(2)}; }
};

}  // namespace engine
