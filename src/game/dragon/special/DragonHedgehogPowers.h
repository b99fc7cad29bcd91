#pragma once

#include "engine/scene/Component.h"
#include "game/core/events/Broadcaster.h"
#include "game/fire/FuryRushToggled.h"
#include "game/meta/roster/DragonTier.h"
#include "game/world/entities/EntityEnums.h"

namespace engine {
class ParticleEmitter;
}

namespace game {

class CircleArea2D;
class DragonBreathBehaviour;
class DragonHealthBehaviour;
class DragonMotionHedgehog;
class DragonPlayer;
class Entity;
class PoolHandler;

/// What the hedgehog dragon's ball does while it charges or rolls: it shrugs off several kinds of damage, the score
/// multiplier cannot be lost, and the rolling ball smashes what its circle meets; in a fury rush it burns instead. From
/// power level 2 it grows spikes and fires a fan of them at the end of a strong roll, and at level 3 shoots horns.
class DragonHedgehogPowers : public Component, public IBroadcastListener {
    CLASS(DragonHedgehogPowers, Component)

public:
    static constexpr float BIGGER_DRAGON_INTERVAL = 1.f;  // seconds of game time
    static constexpr float FIRE_NODE_INTERVAL = 0.25f;
    static constexpr float HORN_SPEED_FACTOR = 1.5f;
    static constexpr float HORN_DAMAGE = 1000.f;  // of a spike or a horn

    bool active() const { return m_active; }
    void setShootLevel2Spikes(bool shoot) { m_shootLevel2Spikes = shoot; }
    bool shootLevel2Spikes() const { return m_shootLevel2Spikes; }
    /// Creatures smashed by the ball since the run began.
    int smashed() const { return m_smashed; }

    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

private:
    void OnStart() override;
    void OnFrame() override;
    void OnAfterFrame() override;
    void OnDestroy() override;
    void CreatePools();
    void StartSonicFire(BreathType type);
    void StopSonicFire(BreathType type);
    void SetDamageIgnores(bool ignore);
    void HitCircle();
    void FireSpikeFan();
    void ShootHorn(Vec3 direction, const Shared<PoolHandler>& pool, bool overrideSpeed, float speed);
    bool Bigger(float now);

    DragonTier m_tier = DragonTier::TIER_4;
    EntityType m_type = EntityType::PLAYER;
    float m_fireAreaMultiplier = 2.f;
    int m_spikesNumber = 4;
    float m_spikesOperture = 75.f;
    bool m_shootLevel2Spikes = false;
    float m_shootingRatio = 0.1f;
    float m_shootingTimer = 0.f;
    Ref<SceneObject> m_spikesLvl1;
    Ref<SceneObject> m_spikesLvl2;
    Ref<Transform> m_particleCenter;
    std::string m_fireParticle = "FireCircle/PS_SonicFireRush";
    std::string m_fireParticleStart = "FireCircle/PS_SonicFireRushBoost";
    std::string m_megaFireParticle = "FireCircle/PS_SonicMegaFireRush";
    std::string m_megaFireParticleStart = "FireCircle/PS_SonicMegaFireRushBoost";
    Ref<ParticleEmitter> m_fireParticleInstance;
    Ref<ParticleEmitter> m_fireParticleStartInstance;
    Ref<ParticleEmitter> m_megaFireParticleInstance;
    Ref<ParticleEmitter> m_megaFireParticleStartInstance;
    Ref<Transform> m_trailPosition;
    std::string m_trailParticle = "FireCircle/PS_SonicDragonFireTrail";
    std::string m_megaTrailParticle = "FireCircle/PS_SonicDragonMegaFireTrail";
    Ref<SceneObject> m_trailInstance;
    Ref<SceneObject> m_megaTrailInstance;
    Ref<CircleArea2D> m_circle;
    std::array<Entity*, 50> m_checkEntities{};
    int m_numCheckEntities = 0;
    Ref<DragonMotionHedgehog> m_motion;
    Ref<DragonPlayer> m_player;
    float m_originalRadius = 1.f;
    bool m_active = false;
    bool m_fire = false;
    BreathType m_fireType = BreathType::None;
    int m_powerLevel = 0;
    Ref<DragonBreathBehaviour> m_breathBehaviour;
    Ref<DragonHealthBehaviour> m_healthBehaviour;
    Shared<PoolHandler> m_poolHandler;
    Shared<PoolHandler> m_level3PoolHandler;
    float m_fireNodeTimer = 0.f;
    ToggleParam m_toggleParam;
    float m_biggerDragonCheck = -BIGGER_DRAGON_INTERVAL;
    int m_smashed = 0;
};

}  // namespace game
