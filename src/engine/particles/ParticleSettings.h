#pragma once

#include "engine/base/Gradient.h"
#include "engine/particles/ParticleShape.h"
#include "engine/particles/ParticleValue.h"

namespace engine {

/// Whether live particles move with their emitter, or stay behind in the world.
enum class ParticleSpace { Local, World };

/// Which scale applies: the world scale, the object's own, or the world scale on the places of birth alone.
enum class ParticleScaling { Hierarchy, Local, Shape };

struct ParticleBurst {
    RECORD(ParticleBurst)

    float time = 0.f;  // seconds into the cycle
    ParticleValue count = 10.f;
    int cycles = 1;
    float interval = 0.1f;
};

/// Particles bounce off the xz plane of a transform.
struct ParticleCollision {
    RECORD(ParticleCollision)

    Ref<Transform> plane;
    float bounce = 0.5f;   // the share of the speed into the plane that comes back
    float dampen = 0.f;    // the share of all speed that a hit takes
    float lifeLoss = 0.f;  // the share of the whole life that a hit takes
};

/// What an emitter makes. Code may change any of it at any time. Times are in seconds and angles in degrees.
struct ParticleSettings {
    float duration = 1.f;  // of one cycle
    bool loop = true;
    bool prewarm = false;  // a loop starts as if it had already run
    bool playOnEnable = true;
    bool unscaledTime = false;
    ParticleValue startDelay;
    float simulationSpeed = 1.f;
    ParticleSpace space = ParticleSpace::Local;
    ParticleScaling scaling = ParticleScaling::Local;
    int maxParticles = 1000;

    // Emission and birth. Curves run over the cycle.
    bool emission = true;
    ParticleValue rate;  // a second
    ParticleValue rateOverDistance;
    std::vector<ParticleBurst> bursts;
    ParticleShape shape;
    ParticleValue startLifetime = 1.f;
    ParticleValue startSpeed;
    ParticleValue startSize = 1.f;
    std::optional<ParticleVector> startSizes;  // in place of `startSize`
    ParticleValue startRotation;
    ParticleValue spin;  // a second
    ParticleColor startColor;
    float inheritVelocity = 0.f;  // the share of the emitter's velocity, in world space

    // Life. Curves run over each particle's own.
    ParticleValue gravity;    // times the earth's
    ParticleVector velocity;  // on top of its own
    ParticleSpace velocitySpace = ParticleSpace::Local;
    ParticleValue speedMultiplier = 1.f;
    ParticleVector force;  // an acceleration
    ParticleSpace forceSpace = ParticleSpace::Local;
    float drag = 0.f;  // its speed falls by a factor of e this many times a second
    std::optional<ParticleValue> limit;
    std::optional<ParticleVector> limits;  // for each axis, in place of `limit`
    float limitDampen = 1.f;               // the share of the excess speed that goes in 1/30 s
    ParticleCollision collision;
    ParticleValue sizeOverLife = 1.f;
    Gradient colorOverLife;
};

}  // namespace engine
