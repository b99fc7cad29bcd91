#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"
#include "game/core/events/Broadcaster.h"

namespace engine {
class Material;
class ParticleEmitter;
struct RayHit;
}  // namespace engine

namespace game {

class ParticleHandler;

/// The visible flame of the standard breath, attached to the dragon's mouth: its particles in the device's quality,
/// scaled to the breath's length, in a normal or an underwater set. Each physics step it casts the flame against the
/// world to stop its whip there, to spawn impact effects and to lay the plane that its particles bounce off, at the
/// ground or, under water, at the surface; and it draws its flame over the dark of a cave. It decides nothing about
/// burning.
class FireBreathDynamic : public Component, public IBroadcastListener {
    CLASS(FireBreathDynamic, Component)

public:
    /// The flame lengths of a baby and of a classic dragon, between which the effect scale runs from 1 to 2.
    static constexpr float CURRENT_DRAGONBABY_REFERENCEVALUE = 2.68f;
    static constexpr float CURRENT_DRAGONCLASSIC_REFERENCEVALUE = 5.535f;

    struct ParticleSetup {
        RECORD(ParticleSetup)
        std::string name;  // the particle's id
        Ref<Transform> anchor;
        bool deactivate = false;  // hide it, not only stop it, when the flame goes out
    };
    struct CollisionTemplate {
        RECORD(CollisionTemplate)
        enum class Type { NORMAL, INSIDE_WATER, WATER_SURFACE };
        std::vector<std::string> m_CollisionLayers;
        std::string m_CollisionTemplate;  // the impact particle, optionally after a folder and "/"
        float m_CollisionDelay = 0.5f;    // seconds
        Type m_type = Type::NORMAL;

        LayerMask m_iCollisionLayerMask;
        std::string m_CollisionTemplatePath;
        std::shared_ptr<ParticleHandler> m_handler;
    };

    void EnableFlame(bool value, bool insideWater);
    /// Loads the templates of the flame's particles in the device's quality, as making its instances will, and makes
    /// nothing of them, so that their materials are ready before a dragon wakes with this flame.
    void LoadParticlesAhead() const;
    void SwitchToWaterMode();
    void SwitchToNormalMode();
    /// The cast reaches twice `baseLength` times `dragonScale`.
    void setEffectScale(float baseLength, float dragonScale);

    Color frameColor() const { return m_frameColor; }
    /// The impact particle of the first entry of that type; empty without one.
    std::string FirstCollisionTemplate(CollisionTemplate::Type type) const {
        for (const CollisionTemplate& entry : m_collisionTemplates) {
            if (entry.m_type == type) return entry.m_CollisionTemplate;
        }
        return {};
    }
    bool enableState() const { return m_enableState; }
    float effectScale() const { return m_effectScale; }
    float collisionMaxDistance() const { return m_collisionMaxDistance; }
    float collisionDistance() const { return m_collisionDistance; }
    bool showsFlame() const { return m_showFlame; }

    /// The materials of the flame's particles, with the queues they had: the dark of a cave is drawn over the world,
    /// and the flame over the dark.
    struct matInstanceBackup {
        std::shared_ptr<Material> mat;
        int renderQueue = 0;
    };
    /// Queues added to the flame's materials while the dark overlay is on.
    static constexpr int DARK_ZONE_QUEUE_OFFSET = 1000;
    const std::vector<matInstanceBackup>& fireRushMaterials() const { return m_fireRushMaterials; }
    Ptr<Transform> collisionPlane() const { return m_collisionPlane; }

    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPhysicsStep() override;
    void CreateInstances();
    void PlaySet(std::vector<Ref<ParticleEmitter>>& set, bool play);
    void StopSet(std::vector<Ref<ParticleEmitter>>& set, const std::vector<ParticleSetup>& setups);
    void WhipUpdate();
    /// Impacts where the flame meets the world, and the plane its particles bounce off.
    void OnFlameHit(const RayHit& hit);
    void DarkZoneUpdate();
    /// Every instance's particles bounce off the plane, or off nothing.
    void SetCollisionPlane(Transform* plane);
    bool AnyAlive() const;

    float m_distance = 1.f;
    Color m_frameColor = Color::clear;
    std::vector<CollisionTemplate> m_collisionTemplates;
    std::vector<ParticleSetup> m_fireParticles;
    std::vector<ParticleSetup> m_underWaterParticles;
    float m_debugScale = -1.f;

    float m_collisionMaxDistance = 0.f;
    float m_collisionDistance = 0.f;
    LayerMask m_allLayerMask;
    LayerMask m_waterLayerMask;
    Ref<Transform> m_whipEnd;
    Ref<Transform> m_collisionPlane;
    float m_effectScale = 1.f;
    float m_lastTime = -1000.f;
    bool m_enableState = false;
    float m_showFlameTimer = 0.f;
    bool m_showFlame = false;
    std::vector<Ref<ParticleEmitter>> m_fireParticlesInstances;
    std::vector<Ref<ParticleEmitter>> m_underWaterParticlesInstances;
    bool m_insideWater = false;
    float m_waterHeigth = 0.f;
    bool m_created = false;
    std::vector<matInstanceBackup> m_fireRushMaterials;
    bool m_darkCavesEffect = false;
};

}  // namespace game
