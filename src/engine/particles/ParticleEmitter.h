#pragma once

#include "engine/base/Random.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleSettings.h"
#include "engine/scene/Component.h"

namespace engine {

/// Whether a call also reaches the emitters below the object.
enum class Children { With, Without };

/// Makes and moves particles, drawn or not; a `ParticleRenderer` beside it shows them. Disabling it stops and clears
/// it.
class ParticleEmitter final : public Component, public ParticleSettings {
    CLASS(ParticleEmitter, Component)

public:
    static constexpr int ORDER = ENGINE_ORDER;

    /// Goes on after a pause, and otherwise starts a cycle unless one is running. Live particles stay.
    void Play(Children children = Children::With);
    /// Ends the emitting; the live particles die out.
    void Stop(Children children = Children::With);
    void Pause(Children children = Children::With);
    /// Removes the live particles.
    void Clear(Children children = Children::With);
    /// Runs for so many seconds, from an empty start if `restart`, and leaves it paused.
    void Simulate(float seconds, Children children = Children::With, bool restart = false);
    /// Makes so many at once, playing or not, as far as `maxParticles` allows.
    void Emit(int count);

    /// Whether it has particles, or is yet to make some.
    bool IsAlive(Children children = Children::With) const;
    bool playing() const { return !m_paused && IsAlive(Children::Without); }
    bool emitting() const { return m_emitting; }
    bool paused() const { return m_paused; }
    bool stopped() const { return !m_paused && !IsAlive(Children::Without); }
    /// Seconds into the cycle.
    float time() const { return m_time; }

    /// The oldest first.
    std::span<const Particle> particles() const { return m_particles; }
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    /// For changing, adding and removing, within this frame.
    std::vector<Particle>& EditParticles();
    /// From the particles' space to the world.
    Mat4 particlesToWorld() const;

    static void UpdateAll();

private:
    /// One step of a frame, and how the emitter travelled in it.
    struct Stretch {
        float seconds = 0.f;
        Vec3 moved;
        Vec3 ahead;  // from where it was at the step's end to where it is now
    };

    void OnEnable() override;
    void OnDisable() override;

    // For data, which passes no `Children`.
    void PlayAll() { Play(); }
    void StopAll() { Stop(); }

    template <class Action>
    void Visit(Children children, Action action) const;
    void StartCycle();
    void Wake();
    Mat4 Placement(bool forShape) const;
    void Run(float seconds);
    void EmitOver(const Stretch& stretch);
    int CountByRate(float seconds, float distance);
    int CountByBursts(float from, float to);
    void Spawn(int count, const Stretch& stretch, bool spread);
    float Roll(const ParticleValue& value);
    Particle RollParticle();

    std::vector<Particle> m_particles;
    RandomGenerator m_random{Random::Entropy()};
    float m_time = 0.f;
    float m_delay = 0.f;
    float m_owed = 0.f;  // the part of a particle that the rates have earned
    Vec3 m_lastPosition;
    bool m_hasLastPosition = false;
    bool m_needsWarming = false;
    bool m_emitting = false;
    bool m_paused = false;
    bool m_listed = false;
};

}  // namespace engine
