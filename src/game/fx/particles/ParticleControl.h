#pragma once

#include "engine/scene/Component.h"

namespace engine {
class ParticleEmitter;
}

namespace game {

class CustomParticleSystem;
class ParticleScaler;
struct ParticleData;

/// Plays and stops all the emitters of an effect as one. Those added to it later are left out.
class ParticleControl : public Component {
    CLASS(ParticleControl, Component)

public:
    void FindSystems();
    /// Starts afresh, with the colours and scale of `data` if there is one.
    void Play(const ParticleData* data = nullptr);
    /// Stops the parts that loop, and says whether everything has finished. Its owner asks every frame until then.
    bool Stop();

private:
    void OnCreate() override;

    Ref<ParticleScaler> m_scaler;
    std::vector<Ref<ParticleEmitter>> m_subsystems;
    std::vector<Ref<CustomParticleSystem>> m_customSubsystems;
    bool m_initialized = false;
};

/// A switch for every effect that was active when it started.
class CustomParticleController : public Component {
    CLASS(CustomParticleController, Component)

public:
    void SetParticles(bool play);

private:
    void OnStart() override;

    std::vector<Ref<ParticleControl>> m_particleControlArray;
};

}  // namespace game
