/*
 * Ends a flying shot as eaten, burned or smashed. Burn and Smash record their reason in
 * m_dyingReason and then raise Destroyed through SetSignal, which picks the projectile's matching
 * handler and disables the entity. The reason doubles as the life flag: while it is OTHER the shot
 * counts as alive, and Spawn puts it back to that for the next flight.
 */
#include "game/ai/machines/MachineProjectile.h"

#include "engine/reflect/Describe.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/ScoreEvents.h"
#include "game/world/entities/Entity.h"
#include "game/world/weapons/Projectile.h"

namespace game {

DESCRIBE(MachineProjectile)

void MachineProjectile::OnCreate() {
    m_entity = GetComponent<Entity>();
    m_projectile = GetComponent<Projectile>();
    m_edible.Attach(this, m_entity.get(), nullptr);
    m_inflammable.Attach(this, m_entity.get(), nullptr);
}

void MachineProjectile::Spawn(ISpawner*) {
    m_dyingReason = DyingReason::OTHER;
    m_edible.Init();
    m_inflammable.Init();
}

Vec3 MachineProjectile::eye() const {
    return m_projectile ? m_projectile->position() : position();
}

Vec3 MachineProjectile::target() const {
    return m_projectile ? m_projectile->target() : position();
}

Vec3 MachineProjectile::direction() const {
    return m_projectile ? m_projectile->direction() : Vec3::zero;
}

Vec3 MachineProjectile::upVector() const {
    return m_projectile ? m_projectile->upVector() : Vec3::up;
}

Vec3 MachineProjectile::velocity() const {
    return m_projectile ? m_projectile->velocity() : Vec3::zero;
}

void MachineProjectile::SetSignal(SignalType signal, bool) {
    if (signal != SignalType::Destroyed) return;
    if (m_projectile) {
        switch (m_dyingReason) {
            case DyingReason::DESTROYED: m_projectile->OnDestoyed(); break;
            case DyingReason::BURNED: m_projectile->OnBurned(); break;
            // EndSwallowed sets no reason, so an eaten shot arrives here with OTHER.
            default: m_projectile->OnEaten(); break;
        }
    }
    if (m_entity) m_entity->Disable(true);
}

void MachineProjectile::Bite() {
    if (IsDying()) return;
    if (m_projectile) m_projectile->OnBite();
    m_edible.Bite();
}

void MachineProjectile::BeginSwallowed(Transform*, bool rewardsPlayer, EntityType source, KillType killType) {
    m_edible.BeingSwallowed(rewardsPlayer, source, killType);
}

bool MachineProjectile::Burn(Transform*, EntityType, KillType, bool, FireColorType) {
    if (IsDying()) return false;
    // Has to be set before the signal, which would otherwise take the shot for eaten. It also
    // makes a later Bite, Burn or Smash return at once.
    m_dyingReason = DyingReason::BURNED;
    SetSignal(SignalType::Destroyed, true);
    return false;
}

bool MachineProjectile::Smash(EntityType source) {
    if (IsDead() || IsDying()) return false;
    m_dyingReason = DyingReason::DESTROYED;
    Reward reward;
    if (m_entity) {
        m_entity->onDieStatus.source = source;
        m_entity->onDieStatus.reason = DyingReason::DESTROYED;
        // Read before the signal below disables the entity. Without an entity the broadcast
        // carries a default reward and a null entity.
        reward = m_entity->GetOnKillReward(DyingReason::DESTROYED);
    }
    SetSignal(SignalType::Destroyed, true);
    Messenger::Broadcast<MessengerEvents::ENTITY_KILLED>(&transform(), m_entity.get(), reward, KillType::SMASHED);
    return true;
}

}  // namespace game
