/*
 * Runs a cage from its spawning through its breaking to its return. CageBehaviour counts the
 * dragon's rams, or takes a charging pet's single hit, and Break then swaps the view for pieces,
 * opens the colliders and frees the prisoners. It also marks the Cage as destroyed, and that mark
 * decides how long the Cage waits after Disable before it goes back to its spawner. Activating the
 * pieces starts the fade of each CagePart. Spawn resets both the entity and its behaviour, since
 * the same objects are used again.
 */
#include "game/world/cages/Cage.h"

#include "engine/audio/AudioController.h"
#include "engine/base/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Renderer.h"
#include "game/app/ApplicationManager.h"
#include "game/app/InstanceManager.h"
#include "game/core/constants/Materials.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/events/PlayerEvents.h"
#include "game/core/objects/ObjectUtil.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/motion/DragonMotion.h"
#include "game/world/cages/PrisonerSpawner.h"
#include "game/world/decorations/BreakableBehaviour.h"
#include "game/world/decorations/DestructibleDecoration.h"
#include "game/world/entities/EntityManager.h"
#include "game/world/pets/Pet.h"
#include "game/world/spatial/CircleArea2D.h"
#include "game/world/spawners/ISpawner.h"

namespace game {

DESCRIBE(Cage, m_disableDelay)
DESCRIBE(CageBehaviour, m_hitsPerTier, m_colliderHolder, m_view, m_viewDestroyed, m_onBreakParticle, m_onHitParticle,
         m_hitParticleFaceDragonDirection, m_onBreakSound, m_onCollideSound, m_centerTarget)
DESCRIBE(CagePart, m_fadeTime, m_referenceTransform)

void Cage::OnCreate() {
    IEntity::OnCreate();
    m_bounds = GetComponentInChildren<CircleArea2D>(true);
    m_behaviour = GetComponent<CageBehaviour>();
    m_maxHealth = 1.f;
}

void Cage::OnDestroy() {
    // During shutdown the manager may be gone already, and there is nothing left to unregister
    // from.
    if (EntityManager::isInstanceCreated() && ApplicationManager::IsAlive())
        EntityManager::instance()->UnregisterEntityCage(this);
}

void Cage::Spawn(ISpawner* spawner) {
    m_spawner = spawner;
    m_wasDestroyed = false;
    m_timer = 0.f;
    // A countdown left from the previous use must not send the new cage away.
    m_disabling = false;
    IEntity::Spawn(spawner);
}

void Cage::Disable(bool) {
    if (m_disabling) return;
    // The delay is chosen once, when the countdown starts: 270 seconds by default for a destroyed
    // cage, a quarter of a second for an intact one. Being destroyed during the countdown does not
    // lengthen it, but the spawner is still told.
    m_timer = m_wasDestroyed ? m_disableDelay : LEFT_BEHIND_DELAY;
    m_disabling = true;
}

void Cage::CustomUpdate() {
    IEntity::CustomUpdate();
    if (!m_disabling) return;
    m_timer -= Time::Delta();
    if (m_timer > 0.f) return;
    m_disabling = false;
    // Copied so that both calls below get the same answer, even if the spawner resets the cage in
    // between.
    const bool destroyed = m_wasDestroyed;
    if (m_spawner) m_spawner->RemoveEntity(this, destroyed);
    // The base version does the actual disabling; the override would only start another countdown.
    IEntity::Disable(destroyed);
}

bool Cage::IntersectsWith(float centerX, float centerY, float radius) const {
    if (m_bounds) return m_bounds->Overlaps(Vec2(centerX, centerY), radius);
    const Vec2 offset = transform().position().xy() - Vec2(centerX, centerY);
    // Comparing squares spares the root, and touching counts: a cage 3 across and 4 up is hit by a
    // radius of 5, as 25 <= 25. Depth is ignored.
    return offset.lengthSquared() <= radius * radius;
}

void CageBehaviour::OnCreate() {
    m_entity = GetComponent<Cage>();
    m_prisonerSpawner = GetComponent<PrisonerSpawner>();
    m_wobbler = GetComponent<Wobbler>();
    m_minTierToBreak = m_hitsPerTier.GetMinTier();
    // Taken before any wobble, so that each later one starts from the rest position.
    if (m_view) m_initialViewPos = m_view->transform().localPosition();
    m_onBreakParticle.CreatePool();
    m_onHitParticle.CreatePool();
    m_currentHits = {};
}

void CageBehaviour::Spawn(ISpawner* spawner) {
    if (!spawner) return;
    const Ptr<DragonPlayer> player = InstanceManager::player();
    // The tier is fixed for this spawning; a dragon that changes tier afterwards still meets the
    // hits chosen here. Without a player the cage counts as spawned for TIER_6.
    m_tier = player ? player->GetTierWhenBreaking() : DragonTier::TIER_6;
    m_waitTimer = 0.f;
    // A tier missing from the table cannot break the cage, and is told which can.
    const auto found = m_hitsPerTier.find(m_tier);
    m_currentHits = found == m_hitsPerTier.end() ? Hit{} : found->second;
    ShowIntact(true);
    SetCollisionsEnabled(true);
    if (m_prisonerSpawner) {
        // The area is handed over before the respawn, so that the prisoners appear with the one of
        // this spawner.
        m_prisonerSpawner->setArea(spawner->area());
        m_prisonerSpawner->Respawn();
    }
    m_broken = false;
}

void CageBehaviour::CustomUpdate() {
    m_waitTimer -= Time::Delta();
    // Killing every prisoner counts as destroying the cage for its return delay, although the view
    // stays intact. Both questions are needed, since slots are also empty when nothing was spawned
    // or the prisoners were removed otherwise.
    if (m_prisonerSpawner && m_entity && m_prisonerSpawner->AreAllDead() && m_prisonerSpawner->AreAllKilledByPlayer())
        m_entity->SetDestroyedByDragon();
}

void CageBehaviour::OnDisable() {
    if (m_prisonerSpawner) m_prisonerSpawner->ForceRemoveEntities();
}

void CageBehaviour::ShowIntact(bool intact) {
    if (m_view) m_view->SetActive(intact);
    for (SceneObject* piece : m_viewDestroyed) {
        if (piece) piece->SetActive(!intact);
    }
}

void CageBehaviour::SetCollisionsEnabled(bool value) {
    if (!m_colliderHolder) return;
    // The colliders turn into triggers instead of being switched off: they stop blocking but still
    // exist.
    for (Collider* collider : m_colliderHolder->GetComponents<Collider>()) collider->setTrigger(!value);
}

void CageBehaviour::OnCollisionEnter(const Collision& collision) {
    if (m_broken || !collision.collider) return;
    const std::string& tag = collision.collider->object().tag();
    if (tag == "Player") {
        OnDragonRam(collision);
    } else if (tag == Pet::TAG) {
        // A charging cage breaker needs no hits and no tier.
        const Ptr<Pet> pet = collision.collider->object().GetComponent<Pet>();
        if (pet && pet->CanBreakCages() && pet->Charging()) Break();
    }
}

void CageBehaviour::OnDragonRam(const Collision& collision) {
    // The checks run from tier to boost to cooldown. A ram refused by the first two costs no hit
    // and starts no cooldown, and its message goes out even while a cooldown runs.
    if (m_currentHits.count < 1) {
        static const std::string NO_SKU;
        Messenger::Broadcast<MessengerEvents::BIGGER_DRAGON_NEEDED>(m_minTierToBreak, NO_SKU);
        return;
    }
    const Ptr<DragonPlayer> player = InstanceManager::player();
    const Ptr<DragonMotion> motion = player ? player->dragonMotion() : nullptr;
    if (m_currentHits.needBoost &&
        (!player || !player->IsBreakingMovement() || !motion || motion->howFast() < BOOST_SPEED)) {
        Messenger::Broadcast<MessengerEvents::BREAK_OBJECT_NEED_TURBO>();
        return;
    }
    if (m_waitTimer > 0.f) return;
    m_waitTimer = HIT_COOLDOWN;
    // A count of 3 goes to 2 and 1 with effects only, and the third counted ram reaches 0 and
    // breaks the cage. Rams within a second of a counted one do not get here.
    if (--m_currentHits.count > 0) {
        const Vec3 at = collision.contacts.empty() ? transform().position() : collision.contacts.front().point;
        if (const Ptr<SceneObject> effect = m_onHitParticle.Spawn(at)) {
            if (m_hitParticleFaceDragonDirection) LeanTowardsDragonFlight(*effect);
        }
        if (m_wobbler && m_view) {
            m_wobbler->setEnabled(true);
            // The stored position is passed, not the current one, so that hits during a wobble do
            // not make the view drift.
            m_wobbler->StartWobbling(&m_view->transform(), m_initialViewPos);
        }
        if (!m_onCollideSound.empty()) AudioController::Play(m_onCollideSound, transform().position());
        return;
    }
    Break();
}

void CageBehaviour::Break() {
    if (m_broken) return;
    // The effect's offset is authored in the view's space.
    const Transform& frame = m_view ? m_view->transform() : transform();
    if (const Ptr<SceneObject> effect = m_onBreakParticle.Spawn(Vec3{})) {
        // The effect is spawned at the origin and then moved, so its offset follows the view's
        // rotation and scale. Without a view the cage's own frame serves.
        effect->transform().setPosition(frame.TransformPoint(m_onBreakParticle.offset));
    }
    ShowIntact(false);
    SetCollisionsEnabled(false);
    if (m_prisonerSpawner) m_prisonerSpawner->SetEntitiesFree();
    if (!m_onBreakSound.empty()) AudioController::Play(m_onBreakSound, transform().position());
    // Gives the cage the long delay before it returns.
    if (m_entity) m_entity->SetDestroyedByDragon();
    m_broken = true;
}

void CagePart::OnCreate() {
    for (Renderer* renderer : GetComponentsInChildren<Renderer>(true)) {
        // Each piece fades its own copies, so that other cages keep theirs.
        for (const std::shared_ptr<Material>& material : renderer->materials()) m_materials.push_back(material);
    }
}

void CagePart::OnEnable() {
    // Each activation starts over from the reference, so a piece used in an earlier break appears
    // in place and opaque again.
    if (m_referenceTransform) Util::CopyFrom(&object(), &m_referenceTransform->object());
    SetAlpha(1.f);
    m_time = m_fadeTime;
}

void CagePart::OnFrame() {
    if (m_time <= 0.f) return;
    m_time -= Time::Delta();
    if (m_time <= 0.f) {
        object().SetActive(false);
        return;
    }
    // With a fade of 2 seconds and 0.5 left, alpha is 0.25. The test avoids a division by zero.
    SetAlpha(m_fadeTime > 0.f ? m_time / m_fadeTime : 0.f);
}

void CagePart::SetAlpha(float alpha) const {
    using GameConstants::Materials::Property::TINT;
    // The whole tint is replaced, so a piece's own tint colour gives way to white.
    for (const std::shared_ptr<Material>& material : m_materials)
        material->SetColor(TINT, Color::white.WithAlpha(alpha));
}

}  // namespace game
