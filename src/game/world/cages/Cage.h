#pragma once

#include "game/fx/particles/ParticleData.h"
#include "game/world/entities/Hit.h"
#include "game/world/entities/IEntity.h"

namespace engine {
class Material;
}

namespace game {

class CageBehaviour;
class DragonMotion;
class PrisonerSpawner;
class Wobbler;

/// A spawned cage with creatures locked inside. Its spawner registers it in the entity manager's list of cages, where
/// the dragon's fire finds it. A cage whose prisoners the player has freed or killed stays out of the level for long
/// after the camera has left it; one that was only passed by goes back to its spawner at once.
class Cage : public IEntity {
    CLASS(Cage, IEntity)

public:
    /// Of a cage that was left intact, between leaving the camera's range and going back to its spawner.
    static constexpr float LEFT_BEHIND_DELAY = 0.25f;  // seconds

    void Spawn(ISpawner* spawner) override;
    void CustomUpdate() override;
    /// Starts the countdown to its return, unless one runs. The entity manager calls it once the camera has left the
    /// cage behind; `destroyed` is not used, since the cage knows better.
    void Disable(bool destroyed) override;
    Ptr<CircleArea2D> circleArea() const override { return m_bounds; }

    /// Whether its circle, or without one its position, is within `radius` of the centre.
    bool IntersectsWith(float centerX, float centerY, float radius) const;
    void SetDestroyedByDragon() { m_wasDestroyed = true; }

    bool wasDestroyed() const { return m_wasDestroyed; }
    bool disabling() const { return m_disabling; }
    Ptr<CageBehaviour> behaviour() const { return m_behaviour; }

private:
    void OnCreate() override;
    void OnDestroy() override;

    float m_disableDelay = 270.f;  // seconds, of a cage destroyed by the dragon

    Ref<ISpawner> m_spawner;
    float m_timer = 0.f;
    bool m_wasDestroyed = false;
    Ref<CageBehaviour> m_behaviour;
    Ref<CircleArea2D> m_bounds;
    bool m_disabling = false;
};

/// How a cage breaks: rammed often enough by a dragon of a tier that can (with boost if it must), at once by a
/// charging pet that breaks cages, and at once by fire of any tier. The break swaps its view for pieces that fade
/// and lets the prisoners go.
class CageBehaviour : public ISpawnable {
    CLASS(CageBehaviour, ISpawnable)

public:
    /// Of a counted hit, before the next may count.
    static constexpr float HIT_COOLDOWN = 1.f;  // seconds
    /// Of its top speed, that a ram which needs boost must reach.
    static constexpr float BOOST_SPEED = 0.85f;

    void Spawn(ISpawner* spawner) override;
    void CustomUpdate() override;
    /// Once; again does nothing.
    void Break();
    void SetCollisionsEnabled(bool value);

    bool broken() const { return m_broken; }
    /// What pets aim at. May be none.
    Ptr<Transform> centerTarget() const { return m_centerTarget; }
    const Hit& currentHits() const { return m_currentHits; }
    DragonTier minTierToBreak() const { return m_minTierToBreak; }
    /// The hits of each tier, and the tier that the cage was spawned for.
    const HitsPerDragonTier& hitsPerTier() const { return m_hitsPerTier; }
    DragonTier tier() const { return m_tier; }

private:
    void OnCreate() override;
    void OnDisable() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnDragonRam(const Collision& collision);
    void ShowIntact(bool intact);

    HitsPerDragonTier m_hitsPerTier;
    Ref<SceneObject> m_colliderHolder;
    Ref<SceneObject> m_view;
    std::vector<Ref<SceneObject>> m_viewDestroyed;
    ParticleData m_onBreakParticle;
    ParticleData m_onHitParticle;
    bool m_hitParticleFaceDragonDirection = false;
    std::string m_onBreakSound;
    std::string m_onCollideSound;
    Ref<Transform> m_centerTarget;

    Ref<Cage> m_entity;
    Vec3 m_initialViewPos;
    float m_waitTimer = 0.f;
    Hit m_currentHits;
    DragonTier m_tier = DragonTier::TIER_6;
    DragonTier m_minTierToBreak = DragonTier::COUNT;
    bool m_broken = false;
    Ref<PrisonerSpawner> m_prisonerSpawner;
    Ref<Wobbler> m_wobbler;
};

/// A broken piece of a cage, which starts where its reference stands and fades out.
class CagePart : public Component {
    CLASS(CagePart, Component)

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
    void SetAlpha(float alpha) const;

    float m_fadeTime = 1.f;  // seconds
    Ref<Transform> m_referenceTransform;

    std::vector<std::shared_ptr<Material>> m_materials;
    float m_time = 0.f;  // seconds of the fade still to run
};

}  // namespace game
