#pragma once

#include "engine/base/Event.h"
#include "game/core/events/Broadcaster.h"
#include "game/fx/particles/ParticleData.h"
#include "game/world/entities/ISpawnable.h"
#include "game/world/spatial/ZoneManager.h"

namespace engine {
class BoxCollider;
class Renderer;
}  // namespace engine

namespace game {

class AutoSpawnBehaviour;
class Corpse;
class Decoration;
class InflammableDecoration;

/// Leans an effect at most 60 degrees from upright towards where the dragon flies, as hits and breaks face the blow.
void LeanTowardsDragonFlight(SceneObject& effect);

/// Makes a decoration breakable by the dragon's body or its shots. A dragon too small for it only raises a little
/// dust; a big enough one breaks it, and is pushed, hurt and shaken as the decoration says. Whether it is solid, and
/// whether it can break at all, follow its depth zone and the dragon's tier as they are when the area loads.
class DestructibleDecoration : public ISpawnable, public IBroadcastListener {
    CLASS(DestructibleDecoration, ISpawnable)

public:
    enum class InteractionType { Collision, GoThrough };

    void Spawn(ISpawner* spawner) override;
    void CustomUpdate() override {}
    /// `player` when the dragon's body broke it rather than a shot.
    void Break(bool player);
    bool CanBreakByShooting() const;
    void BurnedView();
    /// Leans an effect at most 60 degrees towards where the dragon flies.
    void FaceDragon(SceneObject& effect) const;

    bool isSpawned() const { return m_spawned; }
    ZoneManager::Zone zone() const { return m_zone; }
    ZoneManager::ZoneEffect effect() const { return m_effect; }
    /// Raised when it breaks.
    Event<>& onDestroy() { return m_onDestroy; }

    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnLevelLoaded();
    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    /// Whether a touch of this collider counts.
    bool IsDragonContact(const Collider& other) const;
    /// Beside the decoration, on the dragon's side, at its height.
    Vec3 SidePoint() const;
    void Feedback(Vec3 at, bool turned);
    Vec3 ColliderCentre() const;

    InteractionType m_zone1Interaction = InteractionType::Collision;
    float m_knockBackStrength = 5.f;
    float m_damageOnDestruction = 0.f;
    bool m_particleFaceDragonDirection = false;
    ParticleData m_feedbackParticle;
    ParticleData m_destroyParticle;
    std::string m_onDestroyAudio;
    std::string m_onFeedbackAudio;
    float m_cameraShake = 0.f;  // seconds; 0 for none

    Event<> m_onDestroy;
    ZoneManager::ZoneEffect m_effect = ZoneManager::ZoneEffect::M;
    ZoneManager::Zone m_zone = ZoneManager::Zone::None;
    Ref<SceneObject> m_view;
    Ref<SceneObject> m_viewDestroyed;
    Ref<Corpse> m_corpse;
    Ref<AutoSpawnBehaviour> m_autoSpawner;
    Ref<InflammableDecoration> m_inflammableBehaviour;
    Ref<BoxCollider> m_collider;
    Ref<Decoration> m_entity;
    Vec3 m_colliderCenter;
    bool m_spawned = false;
    std::vector<Ref<Renderer>> m_viewBurnedRenderes;
};

}  // namespace game
