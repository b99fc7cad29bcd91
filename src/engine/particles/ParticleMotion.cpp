/*
 * Advances particles by one step of fixed length. The constructor works out the step's shared
 * factors and brings gravity, the velocity and force spaces and the collision plane into the
 * particles' space; `Apply` then runs `Move` on each particle and closes the gaps that the dead
 * leave. The settings are held by reference, so they must outlive the object, and a new step
 * length or placement needs a new object.
 */
#include "engine/particles/ParticleMotion.h"

#include "engine/scene/Component.h"

namespace engine {
namespace {

constexpr Vec3 EARTH_GRAVITY{0.f, -9.81f, 0.f};
constexpr float DAMPENINGS_A_SECOND = 30.f;

}  // namespace

// Both kept shares are powers of the step length, so two short steps keep as much as one long one.
// A `limitDampen` of 0.5 keeps 0.5 of the excess speed over 1/30 s and 0.25 over 1/15 s.
ParticleMotion::ParticleMotion(const ParticleSettings& settings, const Mat4& placement, float seconds)
    : m_settings(settings),
      m_seconds(seconds),
      m_hasVelocity(!settings.velocity.isZero()),
      m_hasForce(!settings.force.isZero()),
      m_keptByDrag(std::exp(-settings.drag * seconds)),
      m_keptOverLimit(std::pow(1.f - Math::Clamp01(settings.limitDampen), seconds * DAMPENINGS_A_SECOND)) {
    const bool local = settings.space == ParticleSpace::Local;
    const Mat4 fromWorld = local ? placement.inverse() : Mat4::identity;
    const Mat4& fromLocal = local ? Mat4::identity : placement;
    // Directions in the world grow with the effect, so that a scaled effect keeps its shape.
    const float scale = placement.AxisLengths().y;
    // In local space the inverse and the scale cancel out: at scale 2 gravity stays 9.81 here, and
    // shows as 19.62 in the world.
    const Mat4 fromWorldDirections = fromWorld * Mat4::Scale(Vec3::one * scale);

    m_gravity = fromWorldDirections.TransformVector(EARTH_GRAVITY);
    m_fromVelocitySpace = settings.velocitySpace == ParticleSpace::Local ? fromLocal : fromWorldDirections;
    m_fromForceSpace = settings.forceSpace == ParticleSpace::Local ? fromLocal : fromWorldDirections;
    if (const Transform* plane = settings.collision.plane) {
        // A normal goes by the inverse transpose of the matrix that moves the points, which is the
        // transpose of `placement` here. It stays square to the plane under uneven scale.
        const Vec3 normal = local ? placement.transposed().TransformVector(plane->up()) : plane->up();
        m_plane.emplace(normal, fromWorld.TransformPoint(plane->position()));
    }
}

void ParticleMotion::Apply(std::vector<Particle>& particles) const {
    auto kept = particles.begin();
    for (Particle particle : particles) {
        Move(particle);
        // Tested after the move, so that a hit's `lifeLoss` can end a particle in the same step.
        if (particle.age < particle.lifetime) *kept++ = particle;
    }
    particles.erase(kept, particles.end());
}

inline void ParticleMotion::Move(Particle& particle) const {
    particle.age += m_seconds;
    const float time = particle.progress();
    const float pick = particle.Pick(3);

    Vec3 acceleration = m_gravity * m_settings.gravity.Evaluate(time, pick);
    if (m_hasForce) acceleration += m_fromForceSpace.TransformVector(m_settings.force.Evaluate(time, particle.picks()));
    particle.velocity = (particle.velocity + acceleration * m_seconds) * m_keptByDrag;
    if (m_settings.limit || m_settings.limits)
        particle.velocity =
            Vec3::LerpUnclamped(Limited(particle.velocity, particle), particle.velocity, m_keptOverLimit);

    // The velocity over life goes into this copy alone; stored, it would add up from step to step.
    Vec3 velocity = particle.velocity;
    if (m_hasVelocity)
        velocity += m_fromVelocitySpace.TransformVector(m_settings.velocity.Evaluate(time, particle.picks()));
    particle.position += velocity * (m_settings.speedMultiplier.Evaluate(time, pick) * m_seconds);
    if (m_plane) Collide(particle);
}

Vec3 ParticleMotion::Limited(Vec3 velocity, const Particle& particle) const {
    if (!m_settings.limits)
        return Vec3::ClampLength(velocity, m_settings.limit->Evaluate(particle.progress(), particle.Pick(3)));
    const Vec3 most = m_settings.limits->Evaluate(particle.progress(), particle.picks());
    return Vec3::Max(Vec3::Min(velocity, most), -most);
}

void ParticleMotion::Collide(Particle& particle) const {
    const float height = m_plane->SignedDistance(particle.position);
    if (height >= 0.f) return;
    particle.position -= m_plane->normal * height;
    const float rising = Vec3::Dot(particle.velocity, m_plane->normal);
    if (rising >= 0.f) return;

    const ParticleCollision& collision = m_settings.collision;
    // With `rising` at -4 and a bounce of 0.5 this adds 6 along the normal, leaving 2 upwards.
    particle.velocity -= m_plane->normal * (rising * (1.f + collision.bounce));
    particle.velocity *= 1.f - collision.dampen;
    particle.age += particle.lifetime * collision.lifeLoss;
}

}  // namespace engine
