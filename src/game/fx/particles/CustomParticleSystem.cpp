/*
 * Play starts the clocks, and OnFrame then turns the time since the last emission into new
 * particles, moves and draws the live ones, and removes those past their duration. Emission keeps
 * its own clock, m_lastParticleTime, which advances only by the time that whole particles account
 * for. When playing ends, emission stops but the frame still carries the remaining particles to
 * the end of their lives.
 */
#include "game/fx/particles/CustomParticleSystem.h"

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace game {

DESCRIBE(CustomParticleSystem, m_MaxParticles, m_RateOverTime, m_radius, m_particleDuration, m_systemDuration, m_local,
         m_loop, m_preWarm, m_scaleRange, m_scaleAnimation, m_VelX, m_VelY, m_VelZ, m_rotationRange, m_vRotationRange,
         m_colorAnimation, m_particleMaterial, m_particleMesh, m_gravity, Play, Stop, Clear)

void CustomParticleSystem::OnCreate() {
    // A negative limit would turn into a huge size here.
    m_particles.reserve(std::max(m_MaxParticles, 0));
    if (!m_particleMaterial) return;
    // The keyword is set on a private copy, so other users of the material are not affected.
    m_particleMaterialInstance = m_particleMaterial->Copy();
    m_particleMaterialInstance->EnableKeyword("CUSTOMPARTICLESYSTEM");
}

void CustomParticleSystem::Play() {
    m_lastParticleTime = m_startParticleTime = Time::Now();
    m_oldPosition = transform().position();
    if (m_preWarm) Simulate(1.f);
    m_playing = true;
}

void CustomParticleSystem::Stop(bool stopAndClear) {
    m_playing = false;
    if (stopAndClear) Clear();
}

void CustomParticleSystem::Simulate(float seconds) {
    const size_t older = m_particles.size();
    Emit(seconds);
    if (m_preWarm) {
        // Only the new particles are backdated, by up to a full life, so that they do not all die
        // together. With a duration of 4 and a random value of 0.25, one starts a second old,
        // though still at its place of birth.
        for (auto& particle : std::span(m_particles).subspan(older))
            particle.bornAt -= m_particleDuration * Random::Value();
    }
    // Emit has moved the clock ahead by the simulated time. Left there after one simulated second,
    // it would hold back normal emission for about a second.
    m_lastParticleTime = Time::Now();
}

void CustomParticleSystem::Emit(double seconds) {
    const int due = Math::ToInt(seconds * m_RateOverTime);
    // Also keeps a rate of 0 from reaching the division below.
    if (due <= 0) return;
    // The time passes even when there is no room, so that no burst follows.
    m_lastParticleTime += due / double{m_RateOverTime};
    // The clock keeps the remainder: at a rate of 10, 0.32 seconds give 3 particles and advance it
    // by 0.3, leaving 0.02 for the next frame.
    for (int i = 0; i < due && particleCount() < m_MaxParticles; ++i) {
        m_particles.push_back({.position = transform().position() + Random::InsideUnitSphere() * m_radius,
                               .velocity = {m_VelX.GetRandom(), m_VelY.GetRandom(), m_VelZ.GetRandom()},
                               .initScale = m_scaleRange.GetRandom(),
                               .rotZ = m_rotationRange.GetRandom(),
                               .vRotZ = m_vRotationRange.GetRandom(),
                               .bornAt = Time::Now()});
    }
}

void CustomParticleSystem::OnFrame() {
    const double now = Time::Now();
    if (m_playing) {
        // The frame that ends the playing still emits for its own share of time.
        m_playing = m_loop || now - m_startParticleTime <= m_systemDuration;
        Emit(now - m_lastParticleTime);
    }

    const Vec3 moved = transform().position() - std::exchange(m_oldPosition, transform().position());
    const Ptr<Camera> camera = Camera::Main();
    const Quat facing = camera ? camera->transform().rotation() : Quat::identity;
    const bool drawn = Graphics::Available();
    for (CustomParticleData& particle : m_particles) {
        // Velocity changes before position, so gravity already tells in a particle's first frame.
        particle.velocity += m_gravity * Time::Delta();
        particle.position += particle.velocity * Time::Delta() + (m_local ? moved : Vec3::zero);
        if (drawn) Draw(particle, static_cast<float>(now - particle.bornAt) / m_particleDuration, facing);
        particle.rotZ += particle.vRotZ * Time::Delta();
    }
    std::erase_if(m_particles, [&](const auto& particle) { return now - particle.bornAt > m_particleDuration; });
}

void CustomParticleSystem::Draw(const CustomParticleData& particle, float age, Quat facing) const {
    if (!m_particleMesh || !m_particleMaterialInstance) return;
    static PropertyBlock properties;
    properties.SetColor("_Color", m_colorAnimation.Evaluate(age));
    // The roll is in turns, so 0.25 becomes 90 degrees. It is applied before the turn towards the
    // camera, which keeps it in the plane of the mesh.
    const Quat rotation = facing * Quat::AngleAxis(particle.rotZ * 360.f, Vec3::forward);
    const Vec3 scale = Vec3::one * m_scaleAnimation.Evaluate(age) * particle.initScale;
    Graphics::DrawMesh(m_particleMesh, Mat4::TRS(particle.position, rotation, scale), m_particleMaterialInstance, 0, 0,
                       &properties);
}

}  // namespace game
