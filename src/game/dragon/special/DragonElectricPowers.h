#pragma once

#include "engine/scene/Component.h"
#include "game/core/events/Broadcaster.h"
#include "game/meta/roster/DragonTier.h"
#include "game/world/entities/EntityEnums.h"

namespace engine {
class Material;
class ParticleEmitter;
class Renderer;
}  // namespace engine

namespace game {

class CircleArea2D;
class DragonBoostBehaviour;
class DragonBreathBehaviour;
class DragonMotion;
class Entity;
enum class SuperSizeSource;

/// The electric dragon's power: while it boosts or breathes fury, every half second a bolt strikes a creature in one of
/// its lightning areas and kills it by electricity. From power level 1 the bolt leaps on to a second creature, from
/// level 2 it bursts around the first, and from level 3 it leaps to a third. The areas grow under water and with super
/// size, and the dragon glows while the power is on.
class DragonElectricPowers : public Component {
    CLASS(DragonElectricPowers, Component)

public:
    static constexpr int NUM_LIGHTNINGS = 3;
    static constexpr float BOOST_GLOW = 0.37f;
    static constexpr float GLOW_BLEND_RATE = 10.f;

    bool active() const { return m_active; }
    float extraRadius() const { return m_extraRadius; }
    /// How many bolts have struck since the run began.
    int strikes() const { return m_strikes; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;
    void OnSuperSizeToggle(bool active, SuperSizeSource source);
    /// None when no creature in the circle may be struck; those struck already by this bolt are passed over.
    Entity* GetFirstBurnableEntity(Vec2 centre, float radius, std::span<Entity* const> struck = {});
    bool CanStrike(const Entity& entity) const;
    /// Tries the areas in order until one of them strikes a creature.
    void Strike();
    void BurnEntity(Entity& entity, EntityType source);
    void SpawnLightning(int index, Vec3 start, Vec3 end);

    std::set<std::string> m_blackListedBossSku{"Viziru", "ViziruTentacle1", "ViziruTentacle2"};
    std::vector<Ref<CircleArea2D>> m_circleAreas;
    std::vector<float> m_originalRadius;
    DragonTier m_tier = DragonTier::TIER_4;
    EntityType m_type = EntityType::PLAYER;
    float m_waterMultiplier = 2.f;
    float m_chainRadiusCheck = 2.f;
    float m_blastRadius = 2.f;
    std::string m_blastParticle = "PS_ElectricExplosion";
    Ref<ParticleEmitter> m_blastParticleSystem;
    std::array<Entity*, 50> m_checkEntities{};
    int m_numCheckEntities = 0;
    float m_extraRadius = 1.f;
    Ref<DragonBoostBehaviour> m_boost;
    Ref<DragonBreathBehaviour> m_breath;
    Ref<DragonMotion> m_motion;
    bool m_active = false;
    int m_powerLevel = 0;
    float m_minTimerBetweenKills = 0.5f;
    float m_timer = 0.f;
    Ref<SceneObject> m_tailUp;
    Ref<SceneObject> m_tailDown;
    Ref<SceneObject> m_lightningPrefab;
    std::string m_lightningSound;
    std::array<Ref<SceneObject>, NUM_LIGHTNINGS> m_lightningInstances;
    std::array<Ref<ParticleEmitter>, NUM_LIGHTNINGS> m_lightningPS;
    Ref<Renderer> m_boostRenderer;
    std::shared_ptr<Material> m_boostMaterial;
    float m_boostDelta = 0.f;
    float m_superSizeMultiplier = 1.f;
    ToggleParam m_toggleParam;
    int m_strikes = 0;
};

}  // namespace game
