#pragma once

#include "engine/base/Mat4.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleSettings.h"

namespace engine {

/// Moves particles on. It works out once what is the same for all of them in one step.
class ParticleMotion {
public:
    /// `placement` is that of the emitter in the world, with the scale that its `scaling` asks for.
    ParticleMotion(const ParticleSettings& settings, const Mat4& placement, float seconds);

    /// Ages and moves them, and drops the dead. The living keep their order.
    void Apply(std::vector<Particle>& particles) const;

private:
    [[gnu::always_inline]] inline void Move(Particle& particle) const;
    Vec3 Limited(Vec3 velocity, const Particle& particle) const;
    void Collide(Particle& particle) const;

    const ParticleSettings& m_settings;
    float m_seconds;
    // All in the particles' space.
    Vec3 m_gravity;
    Mat4 m_fromVelocitySpace;
    Mat4 m_fromForceSpace;
    std::optional<Plane> m_plane;

    bool m_hasVelocity;
    bool m_hasForce;
    float m_keptByDrag;
    float m_keptOverLimit;
};

}  // namespace engine
