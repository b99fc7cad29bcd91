/*
 * Handles the contacts, blasts and ends of pets' projectiles, in two families. The first is struck
 * through TriggerEnter, which remembers the collider and calls Explode; its damage methods bite,
 * burn or charm the creature struck or those in range. The light family rides on a parent after
 * AttachTo, flies once ShootAtPosition has switched its motion on, and returns to its pool through
 * PutAway. FireUp sets fuel alight for the blasts of both.
 */
#include "game/world/pets/PetProjectiles.h"

#include "engine/audio/AudioController.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/reflect/Describe.h"
#include "game/ai/body/Machine.h"
#include "game/core/components/Initializable.h"
#include "game/core/pools/Pool.h"
#include "game/core/pools/PoolManager.h"
#include "game/fire/FirePropagationManager.h"
#include "game/fx/particles/ParticleManager.h"
#include "game/world/CurrentRun.h"
#include "game/world/entities/Entity.h"
#include "game/world/entities/EntityManager.h"
#include "game/world/spatial/AreaBounds.h"
#include "game/world/spatial/CircleArea2D.h"
#include "game/world/views/Effects.h"
#include "game/world/weapons/ProjectileBehaviour.h"

namespace game {

DESCRIBE(PetProjectile, m_tier, m_entityTags, m_ignoreEntityTags, m_hitMask, m_groundMask, m_firingEntityType,
         m_explodeIfHomingtargetNull, m_breaksArmor)
DESCRIBE(PetCupidoProjectile, m_inLoveDuration)
DESCRIBE(PetLightProjectile, m_explosionParticle)
DESCRIBE(PetStunProjectile, m_stunDuration, m_minValidTier, m_maxValidTier)
DESCRIBE(PetFireBall, m_viewParticle, m_fireTier, m_onHitAudio)
DESCRIBE(PetMagneticField)

namespace {

/// The player's tier now, or the smallest.
DragonTier PlayerTier() {
    return CurrentRun::PlayerTier().value_or(DragonTier::TIER_0);
}

/// Sets the level's fuel alight in a square about the point: the nodes whose circle meets the blast.
void FireUp(Vec3 at, float side, DragonTier tier, const std::function<bool(const CircleAreaBounds&)>& meets) {
    // The square is centred on the point: at (10, 4) with a side of 2 it runs from (9, 3) to (11,
    // 5).
    const Rect square(at.x - side / 2.f, at.y - side / 2.f, side, side);
    FirePropagationManager::FireUpNodes(square, meets, tier, BreathType::None, Vec3::zero, EntityType::PET,
                                        FireColorType::RED);
}

}  // namespace

// Entity projectiles.

bool PetProjectile::PassesTags(const IEntity& entity) const {
    // With no tags set on either side every entity passes. Otherwise a tag to ignore wins over a
    // wanted one.
    if (m_entityTags.bits == 0 && m_ignoreEntityTags.bits == 0) return true;
    return entity.HasTag(m_entityTags) && !entity.HasTag(m_ignoreEntityTags);
}

bool PetProjectile::Overlaps(Vec2 centre, float radius) const {
    const Vec2 here = transform().position().xy();
    // Compared as squares, which needs no root. Touching counts: radii 1 and 2 at a distance of 3
    // give 9 against 9, an overlap.
    return (centre - here).lengthSquared() <= (radius + m_radius) * (radius + m_radius);
}

void PetProjectile::OnFrame() {
    Projectile::OnFrame();
    if (!m_explodeIfHomingtargetNull || !hasBeenShot() || motionType() != MotionType::Homing) return;
    const Ptr<Transform> target = homingTarget();
    // A target that still exists but is switched off counts as lost, and the projectile explodes
    // as a miss.
    if (!target || !target->object().activeInHierarchy()) Explode(false);
}

void PetProjectile::TriggerEnter(Collider& other) {
    if (!hasBeenShot()) return;
    if (const Ptr<IMachine> own = GetComponent<IMachine>(); own && own->IsDying()) return;
    // DealDamage reads this collider, so it must be set before Explode.
    m_hitCollider = &other;
    const int layer = other.object().layer();
    // A layer in both masks counts as a hit, since this mask is tested first. With tags set, a
    // collider that has no entity, or whose entity fails them, does not set the projectile off;
    // with none set, the layer alone is enough.
    if (m_hitMask.Has(layer)) {
        if (m_entityTags.bits != 0 || m_ignoreEntityTags.bits != 0) {
            const Ptr<Entity> entity = other.GetComponent<Entity>();
            if (!entity || !PassesTags(*entity)) return;
        }
        Explode(true);
    } else if (m_groundMask.Has(layer)) {
        Explode(false);
    }
}

void PetProjectile::DealDamage() {
    const Ptr<Entity> entity = m_hitCollider ? m_hitCollider->GetComponent<Entity>() : nullptr;
    const Ptr<IMachine> body = entity ? entity->machine() : nullptr;
    if (!body || !entity->IsEdible(m_tier) || !body->CanBeBitten()) return;
    // The whole meal is played out in one call, in this order, with the projectile's transform as
    // the eater.
    body->Bite();
    body->BeginSwallowed(&transform(), true, m_firingEntityType, KillType::EATEN);
    body->EndSwallowed(&transform());
}

void PetProjectile::DealExplosiveDamage(bool dealDamage) {
    const Vec3 at = transform().position();
    // The burning does not depend on dealDamage, which only has a say in the particle: a miss
    // still burns what is in range.
    if (EntityManager::isInstanceCreated()) {
        for (Entity* entity : EntityManager::instance()->GetEntitiesInRange2D(at.xy(), m_radius)) {
            const Ptr<IMachine> body = entity->machine();
            if (!body || !entity->IsBurnable(m_tier) || !PassesTags(*entity)) continue;
            body->Burn(&transform(), m_firingEntityType, KillType::BURNT, false, FireColorType::RED);
        }
    }
    FireUp(at, m_radius, m_tier,
           [this](const CircleAreaBounds& node) { return Overlaps(node.center().xy(), node.radius()); });
    SpawnHitParticle(dealDamage);
}

void PetProjectile::SpawnHitParticle(bool dealDamage) {
    if (!dealDamage && !missHitSpawnsParticle()) return;
    ParticleData& particle = hitParticle();
    Effects::SpawnAt(particle, transform().position() + particle.offset, transform().rotation().inverse());
}

void PetCupidoProjectile::DealDamage() {
    const Ptr<Entity> entity = m_hitCollider ? m_hitCollider->GetComponent<Entity>() : nullptr;
    auto* body = entity ? dynamic_cast<Machine*>(entity->machine().get()) : nullptr;
    // The player's tier at this moment decides, not m_tier: the creature must be one the dragon
    // could eat or hold.
    const DragonTier tier = PlayerTier();
    if (body && (entity->IsEdible(tier) || entity->CanBeHolded(tier))) body->InLove(m_inLoveDuration);
}

void PetCupidoProjectile::DealExplosiveDamage(bool dealDamage) {
    const DragonTier tier = PlayerTier();
    Entity* last = nullptr;
    if (EntityManager::isInstanceCreated()) {
        const int count =
            EntityManager::instance()->GetEntitiesInRange2DNonAlloc(transform().position().xy(), m_radius, m_found);
        // Only the first count entries of m_found belong to this query; the rest may be left from
        // an earlier one.
        for (Entity* entity : std::span(m_found).first(count)) {
            auto* body = dynamic_cast<Machine*>(entity->machine().get());
            if (!body || !PassesTags(*entity) || body->IsDying() || body->IsDead()) continue;
            if (!entity->IsEdible(tier) && !entity->CanBeHolded(tier)) continue;
            body->InLove(m_inLoveDuration);
            last = entity;
        }
    }
    if (!dealDamage && !missHitSpawnsParticle()) return;
    ParticleData& particle = hitParticle();
    // One effect is spawned however many are charmed: after a hit that charms three creatures it
    // appears on the last of them, and with none charmed, at the projectile.
    if (dealDamage && last) {
        Effects::SpawnAt(particle, last->transform().position(), last->transform().rotation().inverse());
    } else {
        Effects::SpawnAt(particle, transform().position() + particle.offset, transform().rotation().inverse());
    }
}

// Light projectiles.

void PetLightProjectile::OnCreate() {
    m_pMotion = GetComponent<ProjectileMotion>().get();
    if (m_pMotion) m_pMotion->setEnabled(false);
    m_hasBeenShot = false;
    m_explosionParticle.CreatePool();
    m_contactMask = LayerMask::Named({"Ground", "GroundVisible", "Water", "AirPreys", "GroundPreys", "WaterPreys"});
}

void PetLightProjectile::AttachTo(Transform* parent, Vec3 localOffset) {
    // The parts start afresh at each attachment, as the same object can come back from its pool
    // for another shot.
    for (Initializable* part : GetComponents<Initializable>()) part->Initialize();
    // Taken before SetParent replaces it, so that the shot can put the projectile back under it.
    m_oldParent = transform().parent();
    transform().SetParent(parent, Keep::Local);
    transform().SetLocal(localOffset, Quat::identity, Vec3::one);
    if (m_pMotion) m_pMotion->setEnabled(false);
    m_hasBeenShot = false;
}

void PetLightProjectile::Shoot(Transform* target, Vec3 direction, float damage, Transform* source) {
    ShootAtPosition(target ? target->position() : transform().position(), direction, damage, source);
}

void PetLightProjectile::ShootAtPosition(Vec3 target, Vec3, float, Transform*) {
    // The exchange empties m_oldParent, so the projectile goes home once per attachment. It does
    // so before the motion starts, so that the flight is not carried along by the parent it was
    // attached to.
    if (Transform* home = std::exchange(m_oldParent, nullptr)) transform().SetParent(home);
    if (m_pMotion) {
        m_pMotion->setEnabled(true);
        m_pMotion->Shoot(target);
    }
    m_hasBeenShot = true;
}

void PetLightProjectile::OnFrame() {
    // A shot that touches nothing still ends here, once it has been left behind.
    if (m_hasBeenShot && Effects::LeftBehind(transform().position())) Explode(false);
}

void PetLightProjectile::OnTriggerEnter(Collider& other) {
    if (m_contactMask.Has(other.object().layer())) OnContact(other);
}

void PetLightProjectile::OnCollisionEnter(const Collision& collision) {
    if (collision.collider && m_contactMask.Has(collision.collider->object().layer())) OnContact(*collision.collider);
}

void PetLightProjectile::PutAway() {
    object().SetActive(false);
    // Its pool gives it the pool's name only once it has made it.
    if (!m_poolHandler) m_poolHandler = PoolManager::GetHandler(object().name());
    if (m_poolHandler) m_poolHandler->ReturnInstance(&object());
}

void PetStunProjectile::Explode(bool) {
    // PutAway switches the object off, so a second contact finds it inactive and causes no second
    // burst or return to the pool.
    if (!object().activeSelf()) return;
    m_explosionParticle.Spawn(transform().position());
    PutAway();
}

void PetStunProjectile::OnContact(Collider& other) {
    Explode(false);
    auto* body = other.GetComponent<Machine>().get();
    const Ptr<Entity> entity = body ? body->GetComponent<Entity>() : nullptr;
    if (!entity) return;
    const DragonTier from = entity->edibleFromTier();
    // Both limits count as valid, so equal limits stun creatures of just one tier.
    if (from >= m_minValidTier && from <= m_maxValidTier) body->Stun(m_stunDuration);
}

void PetMagneticField::ShootAtPosition(Vec3 target, Vec3 direction, float damage, Transform* source) {
    PetLightProjectile::ShootAtPosition(target, direction, damage, source);
    // Done after the shot, which may change the parent and with it the rotation.
    transform().setRotation(Quat::identity);
}

void PetMagneticField::Explode(bool) {
    if (!object().activeSelf()) return;
    m_explosionParticle.Spawn(transform().position());
    PutAway();
}

void PetFireBall::OnCreate() {
    PetLightProjectile::OnCreate();
    // May be null; Explode then uses the object's own position and a radius of 0.5.
    m_area = GetComponentInChildren<CircleArea2D>(true).get();
}

void PetFireBall::OnStart() {
    if (m_viewParticle.empty()) return;
    if (const Ptr<ParticleEmitter> view = ParticleManager::InitLeveledParticle(m_viewParticle, &transform())) {
        m_fireView = &view->object();
        m_fireView->SetActive(true);
    }
}

void PetFireBall::Shoot(Transform* target, Vec3 direction, float damage, Transform* source) {
    ShootAtPosition(target ? target->position() : transform().position(), direction, damage, source);
    // Set after the call, since ShootAtPosition clears it.
    m_target = target;
}

void PetFireBall::ShootAtPosition(Vec3 target, Vec3 direction, float damage, Transform* source) {
    PetLightProjectile::ShootAtPosition(target, direction, damage, source);
    if (m_fireView) {
        if (const Ptr<ParticleEmitter> view = m_fireView->GetComponent<ParticleEmitter>()) view->Play();
    }
    m_target = nullptr;
}

void PetFireBall::OnFrame() {
    if (!m_hasBeenShot) return;
    // Only a missile follows its target as it moves; other motions keep to the point given at the
    // shot. A missile with no target left explodes where it is.
    if (m_pMotion && m_pMotion->moveType() == ProjectileMotion::Type::Missile) {
        if (!m_target) return Explode(false);
        m_pMotion->setTarget(m_target->position());
    }
    PetLightProjectile::OnFrame();
}

void PetFireBall::Explode(bool) {
    // The guard is this flag and not the active state, as the object stays active for a second
    // after the blast. It is cleared below, which also stops OnFrame during the wait.
    if (!m_hasBeenShot) return;
    const Vec3 at = transform().position();
    if (m_explosionParticle.IsValid()) m_explosionParticle.Spawn(at);
    const Vec3 centre = m_area ? m_area->center() : at;
    const float radius = m_area ? m_area->radius : 0.5f;
    if (EntityManager::isInstanceCreated()) {
        // Creatures burn within three times the radius, while the fuel test below uses the radius
        // itself: a radius of 0.5 reaches creatures at 1.5.
        for (Entity* entity : EntityManager::instance()->GetEntitiesInRange2D(centre.xy(), radius * 3.f)) {
            const Ptr<IMachine> body = entity->machine();
            if (!body || !entity->IsBurnable(m_fireTier)) continue;
            body->Burn(&transform(), EntityType::PET, KillType::BURNT, false, FireColorType::RED);
        }
    }
    if (!m_onHitAudio.empty()) AudioController::Play(m_onHitAudio, at);
    FireUp(centre, radius, m_fireTier,
           [centre, radius](const CircleAreaBounds& node) { return node.Overlaps(centre.xy(), radius); });
    m_hasBeenShot = false;
    if (m_pMotion) m_pMotion->setEnabled(false);
    if (m_fireView) {
        if (const Ptr<ParticleEmitter> view = m_fireView->GetComponent<ParticleEmitter>()) view->Stop();
    }
    StartRoutine(PutAwayLater());
}

Routine PetFireBall::PutAwayLater() {
    // The view is stopped but the object is still on, so particles already out have a second to
    // finish before it is hidden.
    co_await Seconds(1.f);
    PutAway();
}

}  // namespace game
