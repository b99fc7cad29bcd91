#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Layers.h"
#include "game/fx/particles/ParticleData.h"
#include "game/world/entities/EntityEnums.h"
#include "game/world/weapons/Projectile.h"

namespace game {

class CircleArea2D;
class IEntity;
class PoolHandler;
class ProjectileMotion;

/// What a pet throws: it eats the prey it hits, or with a blast burns what lies in its radius. The helicopter's bombs
/// and missiles are of this kind too.
class PetProjectile : public Projectile {
    CLASS(PetProjectile, Projectile)

public:
    DragonTier tier() const { return m_tier; }
    void setTier(DragonTier tier) { m_tier = tier; }
    bool explodeIfHomingtargetNull() const { return m_explodeIfHomingtargetNull; }
    void setExplodeIfHomingtargetNull(bool explode) { m_explodeIfHomingtargetNull = explode; }
    /// Its contact counts as a ram against an armour's weak spot.
    bool breaksArmor() const { return m_breaksArmor; }
    EntityType firingEntityType() const { return m_firingEntityType; }

    void TriggerEnter(Collider& other) override;
    /// Whether a fire node's circle meets the blast.
    bool Overlaps(Vec2 centre, float radius) const;

protected:
    void OnFrame() override;
    void DealDamage() override;
    void DealExplosiveDamage(bool dealDamage) override;
    /// No tags set lets all pass.
    bool PassesTags(const IEntity& entity) const;
    void SpawnHitParticle(bool dealDamage);

    DragonTier m_tier = DragonTier::TIER_0;
    EntityTags m_entityTags;
    EntityTags m_ignoreEntityTags;
    LayerMask m_hitMask;
    LayerMask m_groundMask;
    EntityType m_firingEntityType = EntityType::PET;
    bool m_explodeIfHomingtargetNull = false;
    bool m_breaksArmor = false;
};

/// A cupid's arrow: what it hits falls in love, and its blast makes up to ten fall in love at once.
class PetCupidoProjectile : public PetProjectile {
    CLASS(PetCupidoProjectile, PetProjectile)

public:
    static constexpr int MAX_IN_LOVE = 10;

protected:
    void DealDamage() override;
    void DealExplosiveDamage(bool dealDamage) override;

private:
    float m_inLoveDuration = 5.f;
    std::array<Entity*, MAX_IN_LOVE> m_found{};
};

/// The shared part of the light shots, which their motion carries: attached to a pet until shot, then flying until
/// they meet the world or a creature, or the camera leaves them behind.
class PetLightProjectile : public Component, public IProjectile {
    CLASS(PetLightProjectile, Component)

public:
    void AttachTo(Transform* parent, Vec3 localOffset = {}) override;
    void Shoot(Transform* target, Vec3 direction, float damage, Transform* source) override;
    /// Not for these: it stays attached.
    void ShootTowards(Vec3 direction, float speed, float damage, Transform* source) override {}
    void ShootAtPosition(Vec3 target, Vec3 direction, float damage, Transform* source) override;
    bool hasBeenShot() const { return m_hasBeenShot; }

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;
    /// Back to its pool, after its burst.
    void PutAway();
    virtual void OnContact(Collider& other) { Explode(false); }

    Ref<Transform> m_oldParent;
    Ref<ProjectileMotion> m_pMotion;
    bool m_hasBeenShot = false;
    Shared<PoolHandler> m_poolHandler;
    ParticleData m_explosionParticle;
    LayerMask m_contactMask;
};

/// A bolt that stuns the creature it touches, when its size is in range.
class PetStunProjectile : public PetLightProjectile {
    CLASS(PetStunProjectile, PetLightProjectile)

public:
    void Explode(bool hitsDragon) override;

private:
    void OnContact(Collider& other) override;

    float m_stunDuration = 2.f;
    DragonTier m_minValidTier = DragonTier::TIER_0;
    DragonTier m_maxValidTier = DragonTier::TIER_4;
};

/// A fire ball: it burns what lies within three times its radius and sets the level's fuel alight.
class PetFireBall : public PetLightProjectile {
    CLASS(PetFireBall, PetLightProjectile)

public:
    void Shoot(Transform* target, Vec3 direction, float damage, Transform* source) override;
    void ShootAtPosition(Vec3 target, Vec3 direction, float damage, Transform* source) override;
    void Explode(bool hitsDragon) override;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    Routine PutAwayLater();

    std::string m_viewParticle;
    DragonTier m_fireTier = DragonTier::TIER_0;
    std::string m_onHitAudio;
    Ref<CircleArea2D> m_area;
    Ref<SceneObject> m_fireView;
    Ref<Transform> m_target;
};

/// A magnetic field; what it pulls is the work of the other parts of its object. Once sent it stands upright, facing
/// the camera, whichever way the pet that sent it was turned.
class PetMagneticField : public PetLightProjectile {
    CLASS(PetMagneticField, PetLightProjectile)

public:
    void ShootAtPosition(Vec3 target, Vec3 direction, float damage, Transform* source) override;
    void Explode(bool hitsDragon) override;
};

}  // namespace game
