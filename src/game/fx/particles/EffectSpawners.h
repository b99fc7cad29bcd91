// Small components that bring an effect about with no code of their owner's.
#pragma once

#include "engine/animation/StateBehaviour.h"
#include "game/fx/particles/ParticleData.h"

namespace game {

/// Spawns a pooled effect where the dragon touches its trigger. The effect must return itself.
class ParticleTrigger : public Component {
    CLASS(ParticleTrigger, Component)

public:
    enum class TriggerEvent { Enter, Exit, Both };

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void OnStart() override { m_particle.CreatePool(); }
    void SpawnFor(const Collider& other);

    ParticleData m_particle;
    TriggerEvent m_event = TriggerEvent::Enter;
};

/// Spawns a pooled effect once each time its animation state is entered, unless the state ends within the delay.
class SpawnParticleSystem : public StateBehaviour {
    CLASS(SpawnParticleSystem, StateBehaviour)

    void OnStateEnter(Animator& animator, const StateInfo& state, int layer) override;
    void OnStateUpdate(Animator& animator, const StateInfo& state, int layer) override;
    void Spawn(Animator& animator);

    ParticleData m_particleSystemData;
    float m_delay = 0.f;
    bool m_attach = true;  // else it appears at the world's origin

    float m_timer = 0.f;
};

/// Adds a one-off effect in the best variant for the device.
class InstantiateLeveledParticle : public Component {
    CLASS(InstantiateLeveledParticle, Component)

    void OnStart() override;

    std::string particle;
    bool playOnStart = true;
};

/// Adds a festive effect on the dates that it is for.
class InstantiateByDateTime : public Component {
    CLASS(InstantiateByDateTime, Component)

    void OnCreate() override;

    std::string m_resourcePath;
    bool m_useLeveledParticle = false;
    bool m_isNewYear = false;
    bool m_isChineseNewYear = false;
};

/// Puts a copy of a template under a parent, once, after a delay.
class InstantiateInSeconds : public Component {
    CLASS(InstantiateInSeconds, Component)

public:
    Ref<SceneObject> m_template;
    Ref<Transform> m_targetParent;  // else its own
    float m_delay = 1.f;            // seconds left

private:
    void OnCreate() override;
    void OnFrame() override;
    void Instantiate() const;
};

}  // namespace game
