#pragma once

#include "engine/animation/AnimatorName.h"
#include "engine/scene/Component.h"
#include "game/core/events/Broadcaster.h"
#include "game/meta/roster/DragonTier.h"

namespace engine {
class Animator;
class ParticleEmitter;
}  // namespace engine

namespace game {

class DragonBoostBehaviour;
class DragonBreathBehaviour;
class DragonEatBehaviour;
class DragonMotion;
class Entity;
class PoolHandler;

/// The helicopter dragon's power, on its model: while it boosts or breathes fury its gun kills what it may bite in a
/// forward arc, as if it had eaten it. From power level 1 it launches missiles, from level 2 it drops bursts of bombs,
/// and from level 3 it brings a pet of its own. It drives the model's neck, gun, hatch and mega parameters.
class DragonHelicopterPowers : public Component, public IBroadcastListener {
    CLASS(DragonHelicopterPowers, Component)

public:
    static constexpr int POWER_PET_SLOT = 4;
    static constexpr float NECK_BLEND_RATE = 10.f;
    static constexpr float PARTICLE_SCALE_RATE = 10.f;
    static constexpr float SHOT_DAMAGE = 9999.f;  // of a missile or a bomb

    bool firing() const { return m_machinegunFiring; }
    bool hatchOpen() const { return m_hatchOpen; }
    /// Creatures the gun has killed since the run began.
    int shot() const { return m_shot; }

    // Called by the model's animation events.
    void OnLaunchMissile1() { FireMissile(0); }
    void OnLaunchMissile2() { FireMissile(1); }
    void OnLaunchBomb();

    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;
    void CreatePools();
    void FireGun();
    /// Whether the gun may kill it: edible, biteable, and small enough unless told to kill everything.
    bool CanShoot(const Entity& entity) const;
    void UpdateBombs(float dt);
    void TickBombTimer(float dt);
    void DestroyDecorations();
    void FireMissile(int index);

    std::set<std::string> m_blackListedBossSku{"Viziru", "ViziruTentacle1", "ViziruTentacle2"};
    Ref<DragonBoostBehaviour> m_playerBoost;
    Ref<DragonMotion> m_playerMotion;
    Ref<DragonBreathBehaviour> m_playerBreath;
    Ref<DragonEatBehaviour> m_eatBehaviour;
    Ref<Animator> m_animator;
    int m_powerLevel = 0;
    DragonTier m_tier = DragonTier::TIER_4;
    bool m_machinegunFiring = false;
    std::array<Entity*, 30> m_checkEntities{};
    int m_numCheckEntities = 0;
    bool m_killEverything = false;
    float m_machinegunDistance = 1.f;
    float m_machinegunAngle = 90.f;
    Ref<Transform> m_machingegunAnchor;
    std::string m_machineGunParticleName;
    Ref<Transform> m_machineGunParticleTransform;
    Ref<ParticleEmitter> m_machinegunParticle;
    Shared<PoolHandler> m_missilesPoolHandler;
    float m_missileTimer = 0.f;
    float m_missilesFireRate = 2.f;
    std::vector<Ref<Transform>> m_missilesFirePositions;
    std::string m_missilesProjectileName;
    float m_missilesRange = 10.f;
    Shared<PoolHandler> m_bombsPoolHandler;
    float m_bombTimer = 0.f;
    float m_bombFireRate = 3.f;
    int m_burstCount = 3;
    int m_burstCounter = 0;
    float m_burstFireRate = 0.25f;
    float m_burstTimer = 0.f;
    std::string m_bombProjectileName;
    Ref<Transform> m_bombFirePosition;
    bool m_hatchOpen = false;
    std::string m_petSku;
    std::vector<Ref<Transform>> m_scaleParticles;
    float m_minParticleScale = 0.5f;
    float m_maxParticleScale = 1.1f;
    float m_particleScale = 1.f;
    float m_neckDistance = 0.f;
    bool destroys = false;
    int destroyFrame = 0;
    ToggleParam m_toggleParam;
    int m_shot = 0;
};

}  // namespace game
