/*
 * Lets the dragon collect things by touch, in two ways. The still kind marks itself collected,
 * starts its view's animation and is disabled by a later update, when that has finished. The
 * flying kind senses and moves until the touch, which disables it at once. Both announce the kill
 * through AnnounceCollected, and without an entity neither can be collected.
 */
#include "game/ai/machines/MachineCollectible.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/Describe.h"
#include "game/ai/pilots/Pilot.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/ScoreEvents.h"
#include "game/world/collectibles/CollectibleViewControl.h"
#include "game/world/entities/Entity.h"
#include "game/world/spawners/ISpawner.h"
#include "game/world/weapons/Strike.h"

namespace game {
namespace {

/// A collectible's kill is announced as burnt, with the reward for eating it.
void AnnounceCollected(Transform& transform, IEntity& entity) {
    const Reward reward = entity.GetOnKillReward(DyingReason::EATEN);
    Messenger::Broadcast<MessengerEvents::ENTITY_KILLED>(&transform, &entity, reward, KillType::BURNT);
}

}  // namespace

DESCRIBE(MachineCollectible, m_useSpawnerRotation)
DESCRIBE(MachineCollectibleAir, m_airMotion, m_sensor)

void MachineCollectible::OnCreate() {
    m_viewControl = GetComponent<CollectibleViewControl>();
    m_entity = GetComponent<Entity>();
    // Remembered because collecting switches the setting off; Spawn puts it back for the next
    // life.
    if (m_entity) m_dieOutsideFrustumRestoreValue = m_entity->dieOutsideFrustum();
}

void MachineCollectible::Spawn(ISpawner* spawner) {
    m_isCollected = false;
    if (m_useSpawnerRotation) transform().setRotation(spawner ? spawner->rotation() : Quat::identity);
    if (m_entity) m_entity->setDieOutsideFrustum(m_dieOutsideFrustumRestoreValue);
}

void MachineCollectible::OnTriggerEnter(Collider& other) {
    // Further touches while the animation plays are ignored, or each would announce the reward
    // again.
    if (m_isCollected || !Strike::IsDragon(other) || !m_entity) return;
    // Set before the announcement, so that a listener that looks at the entity finds who took it
    // and how.
    m_entity->onDieStatus.source = EntityType::PLAYER;
    m_entity->onDieStatus.reason = DyingReason::EATEN;
    AnnounceCollected(transform(), *m_entity);
    if (m_viewControl) m_viewControl->Collect();
    // Leaving the view must not end its life before the animation does; CustomUpdate disables it
    // instead.
    m_entity->setDieOutsideFrustum(false);
    m_isCollected = true;
}

void MachineCollectible::CustomUpdate() {
    if (!m_isCollected || !m_entity) return;
    // With no view there is nothing to wait for, and the first update after the touch ends it.
    if (!m_viewControl || m_viewControl->HasCollectAnimationFinished()) m_entity->Disable(true);
}

void MachineCollectibleAir::OnCreate() {
    m_entity = GetComponent<IEntity>();
    m_pilot = GetComponent<Pilot>();
    // The entity and the pilot must be looked up by now, since the parts are handed them here.
    m_airMotion.Attach(this, m_entity.get(), m_pilot.get());
    m_sensor.Attach(this, m_entity.get(), m_pilot.get());
    m_signals.Init();
}

void MachineCollectibleAir::Spawn(ISpawner*) {
    m_signals.Init();
    m_sensor.WatchPlayer();
    m_airMotion.Init();
    m_sensor.Init();
}

void MachineCollectibleAir::CustomUpdate() {
    m_sensor.Update();
    m_airMotion.Update();
}

Vec3 MachineCollectibleAir::target() const {
    return m_pilot ? m_pilot->target() : position();
}

void MachineCollectibleAir::OnTrigger(BrainEvent trigger, const EventParams& params) {
    if (m_pilot) m_pilot->OnTrigger(trigger, params);
}

void MachineCollectibleAir::OnTriggerEnter(Collider& other) {
    if (!Strike::IsDragon(other) || !m_entity) return;
    // No collected mark is needed, as the entity is disabled in this same call.
    AnnounceCollected(transform(), *m_entity);
    m_entity->Disable(true);
}

}  // namespace game
