#pragma once

#include "engine/scene/Component.h"
#include "game/dragon/DamageType.h"
#include "game/fx/particles/ParticleData.h"

namespace engine {
class ParticleEmitter;
}  // namespace engine

namespace game {

class DragonDissolveEffect;
enum class ReviveReason;

/// A bleeding burst when the dragon is hurt, and a death burst when it is knocked out.
class DragonVampireEffects : public Component {
    CLASS(DragonVampireEffects, Component)

public:
    /// The burst's particles for a hit: a share of the most, by sixtieths of the damage, at least one.
    static int DamageParticleCount(float damage, int maxParticles);
    int lastBurstParticles() const { return m_lastBurstParticles; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDamage(float damage, DamageType type, Transform* source);
    void OnKo(DamageType type, Transform* source);
    void OnRevive(ReviveReason reason);

    Ref<DragonDissolveEffect> m_dissolveEffect;
    ParticleData m_deathParticle;
    Ref<Transform> m_deathAttachpoint;
    ParticleData m_damageParticle;
    int m_maxDamageParticlesAmount = 30;
    float m_secondsBetweenSpawnDamageParticle = 5.f;

    float m_lastTimeDamageParticleSpawned = -1e9f;
    Ref<SceneObject> m_damageParticleInstance;
    Ref<SceneObject> m_deathParticleInstance;
    int m_lastBurstParticles = 0;
};

}  // namespace game
