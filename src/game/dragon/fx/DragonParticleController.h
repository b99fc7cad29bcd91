#pragma once

#include "engine/scene/Component.h"
#include "game/core/events/Broadcaster.h"
#include "game/dragon/DamageType.h"
#include "game/fx/particles/ParticleData.h"

namespace engine {
class Collider;
class ParticleEmitter;
}  // namespace engine

namespace game {

class DragonMotion;
class EatBehaviour;
class IDragonData;
enum class BreathType;
enum class ReviveReason;

/// The effects of the player dragon's body: level-up and revive bursts, mummy smoke, bubbles under water and the
/// drowning warning, water splashes, the spray of skimming the surface, the cloud trail of a fast climb into space or
/// fall out of it, boost trails, the landing dust of wing beats, the shield's loss, the super fury's build-up and the
/// golden wave; and the body's own effects, which stop in water, out of it or at death. It sits on a child of the
/// dragon, and stopped effects are put away once their particles have died.
class DragonParticleController : public Component, public IBroadcastListener {
    CLASS(DragonParticleController, Component)

public:
    /// Bubbles start this far below the water's surface, plus the dragon's scale.
    static constexpr float WATER_DEPTH_INCREASE = 8.f;

    /// An effect on the body that is stopped where it would look wrong.
    struct BodyParticle {
        RECORD(BodyParticle)

        bool m_stopInsideWater = false;
        bool m_stopWhenDead = false;
        bool m_stopOutsideWater = false;
        Ref<ParticleEmitter> m_particleReference;
    };

    /// Both say whether a splash was spawned.
    bool OnEnterWater(const Collider* water);
    bool OnExitWater(const Collider* water);
    /// `fast`: the dragon crosses the line quickly enough to drag a cloud trail through it.
    void OnEnterOuterSpace(bool fast);
    void OnExitOuterSpace(bool fast);
    bool ShouldShowDeepLimitParticles() const;
    /// The drowning warning: a burst of the last air, and the bubbles run faster. Only under water.
    void OnNoAirBubbles();
    void AddBodyParticle(BodyParticle particle);
    const std::vector<BodyParticle>& bodyParticles() const { return m_bodyParticles; }
    bool skimming() const { return m_skimming; }
    bool insideWater() const { return m_insideWater; }
    void ActivateTrails() { m_trailsActive = true; }
    void DeactivateTrails() { m_trailsActive = false; }
    bool trailsActive() const { return m_trailsActive; }
    Ptr<Transform> levelUpAnchor() const { return m_levelUpAnchor; }
    /// May be none.
    Ptr<Transform> shieldAnchor() const { return m_shieldAnchor; }
    bool playingTrails() const { return m_playingTrails; }
    /// Landing dust, when the dragon is close to the ground.
    void WingsEvent();
    void PrepareTransformGoldParticle();
    void PlayTransformGoldParticle();
    void StartMummySmoke();
    void EndMummySmoke();
    void CastMummyPower();
    void setTrailsParticle(std::string name) { m_trailsParticle.name = std::move(name); }
    float waterDepth() const { return m_waterDepth; }
    int queued() const { return static_cast<int>(m_toDeactivate.size()); }
    /// One-off bursts still held, to be destroyed once they have died out.
    int bursts() const { return static_cast<int>(m_toDestroy.size()); }
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    /// The splashes come from pools of the particle manager, which each area builds afresh.
    void CreatePoolParticles();
    Ref<ParticleEmitter> Make(std::string_view name, Transform* anchor);
    void PlayAndQueue(ParticleEmitter* emitter);
    void StopAndQueue(ParticleEmitter* emitter);
    static void PlayAt(ParticleEmitter* emitter, Vec3 position);
    void UpdateTrails();
    void OnLevelUp(const std::shared_ptr<IDragonData>& data);
    void OnKo(DamageType type, Transform* source);
    void OnRevive(ReviveReason reason);
    void OnPrewarmFireRush(BreathType type, float seconds);
    void OnPreRevive();
    void OnShieldLost(DamageType type, Transform* source);
    void SpawnSplash(const std::string& name, const Collider* water);
    void UpdateSkimming();
    void CheckBodyParts();
    /// A fresh copy of an effect that no pool holds: it destroys itself once it has died out.
    Ptr<ParticleEmitter> Burst(const ParticleData& data, Transform* parent) const;

    std::string m_levelUp = "PS_LevelUp";
    Ref<Transform> m_levelUpAnchor;
    std::string m_reviveParticle = "PS_Revive";
    Ref<Transform> m_reviveAnchor;
    std::string m_mummyPower = "PS_MummyPower";
    std::string m_mummySmoke = "PS_MummySmokePower";
    ParticleData m_petRevive;
    std::string m_bubbles;
    Ref<Transform> m_bubblesAnchor;
    float m_bubblesDrowningMultiplier = 3.f;
    std::string m_cloudTrail;
    Ref<Transform> m_cloudTrailAnchor;
    float m_minSpeedEnterSplash = 2.f;
    std::string m_waterEnterSplash;
    float m_minSpeedExitSplash = 2.f;
    std::string m_waterExitSplash;
    std::string m_skimmingParticle;
    Ref<Transform> m_skimmingAnchor;
    float m_minSpeedSkimming = 1.f;  // of the horizontal speed
    float m_skimmingDistance = 1.f;  // down from the anchor to the water
    std::string m_waterAirLimitParticle;
    ParticleData m_shieldParticle;
    Ref<Transform> m_shieldAnchor;
    std::vector<BodyParticle> m_bodyParticles;
    ParticleData m_trailsParticle;
    Ref<Transform> m_trailsAnchor;
    ParticleData m_landingParticle;
    std::string m_megaFireRush = "PS_Revive";
    Ref<Transform> m_megaFireRushAnchor;
    Ref<Transform> m_transformGoldAnchor;
    std::string m_transformGoldFx = "FX_PF_ChineseGoldBurst";

    Ref<ParticleEmitter> m_levelUpInstance;
    Ref<ParticleEmitter> m_reviveInstance;
    Ref<ParticleEmitter> m_mummySmokeInstance;
    Ref<ParticleEmitter> m_bubblesInstance;
    Ref<ParticleEmitter> m_cloudTrailInstance;
    Ref<ParticleEmitter> m_skimmingInstance;
    Ref<ParticleEmitter> m_waterAirLimitInstance;
    Ref<ParticleEmitter> m_trailsInstance;
    Ref<ParticleEmitter> m_landingInstance;
    Ref<ParticleEmitter> m_megaFireRushInstance;
    Ref<ParticleEmitter> m_transformGoldInstance;
    std::vector<Ref<ParticleEmitter>> m_toDeactivate;
    /// The bursts made afresh, destroyed once they have died out.
    std::vector<Ref<ParticleEmitter>> m_toDestroy;
    Ref<EatBehaviour> m_dragonEat;
    Ref<DragonMotion> m_dragonMotion;
    bool m_insideWater = false;
    bool m_alive = true;
    bool m_trailsActive = false;
    bool m_playingTrails = false;
    bool m_skimming = false;
    float m_defaultRate = 1.f;     // the bubbles' own rate
    float m_rateMultiplier = 3.f;  // and while drowning
    float m_waterY = 0.f;
    float m_waterDepth = 5.f;
};

}  // namespace game
