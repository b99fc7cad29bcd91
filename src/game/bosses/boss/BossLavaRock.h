/*
 * Declares the rock that the dragon rams and the trigger that receives what it throws. The two
 * classes hold no reference to each other: the thrown projectile carries the damage across, and
 * the trigger knows it by its tag. In both, the settings come first and the state of the running
 * fight follows.
 */
#pragma once

#include "engine/scene/Component.h"
#include "game/core/pools/Pool.h"
#include "game/fx/particles/ParticleData.h"
#include "game/meta/roster/DragonTier.h"

namespace engine {
class Collider;
class Material;
class ParticleEmitter;
}  // namespace engine

namespace game {

class BossController;
class UIGameEntitySpawn;
class Wobbler;
enum class BossPhaseId;

/// A rock of the boss's arena. It glows after each fireball rain; rammed by a boosting dragon often enough it breaks
/// and flings a burning rock at the boss.
class BossLavaRock : public Component {
    CLASS(BossLavaRock, Component)

public:
    void EnableBlinking(bool enabled);
    void Reset();
    // Needs no hits to have been counted: it breaks the rock at once. A zero push leaves out the
    // shove, but the dragon still gets its impact.
    void Break(Vec3 pushVector, Vec3 collisionPoint);
    void Shake();
    Vec3 DirectionFromAngles(float vAngle, float hAngle) const;

    bool canBeBroken() const { return m_canBeBroken; }
    bool alwaysDisabled() const { return m_alwaysDisabled; }
    int remainingHits() const { return m_remainingHits; }
    int hitCount() const { return m_hitCount; }
    float projectileDamage() const { return m_projectileDamage; }
    /// The lava that the last counted hit sent flying.
    int lastLavaParticles() const { return m_lastLavaParticles; }

    void OnCollisionEnter(const Collision& collision) override;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnBossPhaseEnter(BossPhaseId phase);
    void OnBossPhaseExit(BossPhaseId phase);
    void OnEnterFireballRain();
    void OnExitFireballRain();
    void OnEnterProjectiles();
    void OnExitProjectiles();
    void ReturnSmokeInstance();
    Routine FadeGlow(float from, float to);

    // In degrees; DirectionFromAngles makes the throw's direction from these two.
    float m_vAngle = 20.f;
    float m_hAngle = -60.f;
    float m_projectileSpeed = 25.f;
    std::string m_sku = "boss_lava_rock";
    float m_projectileDamage = 20.f;
    int m_hitCount = 3;
    std::string m_projectilePool = "PF_BossRock";
    std::string m_smokePool = "PS_BossRockFireSmoke";
    Ref<Transform> m_smokeAttachPoint;
    int m_maxLavaParticles = 25;
    int m_lavaParticlesPerHit = 10;
    float m_cameraShakeDuration = 1.f;
    float m_cameraShakeIntensity = 1.f;
    bool m_alwaysDisabled = false;
    // In seconds, also counted from the last Reset.
    float m_minTimeBetweenHits = 0.5f;
    DragonTier m_tierWithTurboBreak = DragonTier::TIER_0;
    ParticleData m_onBreakParticle;
    std::string m_onBreakAudio;
    Ref<Transform> m_view;

    // Runs from m_hitCount down to 0 and stays there until Reset.
    int m_remainingHits = 0;
    Ref<Wobbler> m_wobbler;
    Vec3 m_initialViewPos;
    Shared<PoolHandler> m_poolHandler;
    ParticleData m_smoke;
    Ref<Collider> m_leftWallCollider;
    Ref<Collider> m_rightWallCollider;
    Ref<UIGameEntitySpawn> m_uiSignaler;
    std::shared_ptr<Material> m_rockMaterial;
    // Written by EnableBlinking alone, so that the flag can't drift from the glow and smoke that
    // show it.
    bool m_canBeBroken = false;
    // Far enough in the past for a first hit to count whatever the clock says.
    double m_lastTimeHit = -1e9;
    // m_canBeBroken as it stood when the last attack began; the end of the projectiles restores
    // it.
    bool m_wasBreakable = false;
    // The material's glow at creation, which is the target when the rock lights up.
    float m_innerLightAmount = 0.f;
    RoutineHandle m_tween;
    // Can outlast m_canBeBroken by the two seconds before its return.
    Ref<SceneObject> m_smokeInstance;
    Ref<BossController> m_boss;
    Ref<ParticleEmitter> m_smokeLava;
    int m_lastLavaParticles = 0;
};

/// The boss's side of a thrown lava rock: a trigger that turns its arrival into the boss's wound.
class BossRockTrigger : public Component {
    CLASS(BossRockTrigger, Component)

public:
    void OnTriggerEnter(Collider& other) override;

private:
    void OnCreate() override;

    std::string m_projectileTag = "LavaRock";
    float m_cameraShakeDuration = 0.5f;
    float m_cameraShakeIntensity = 0.5f;
    Ref<BossController> m_boss;
};

}  // namespace game
