#include "game/world/triggers/ArmorVulnerableArea.h"

#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "game/ai/body/IArmored.h"
#include "game/app/InstanceManager.h"
#include "game/dragon/DragonPlayer.h"
#include "game/world/weapons/Strike.h"

namespace game {

DESCRIBE(ArmorVulnerableArea, m_machineRoot, m_timeBetweenAttaks, m_hitParticle)

void ArmorVulnerableArea::OnStart() {
    m_machine = nullptr;
    if (!m_machineRoot) return;
    for (Component* component : m_machineRoot->components()) {
        if (auto* armored = dynamic_cast<IArmored*>(component)) {
            m_machine = armored;
            break;
        }
    }
}

void ArmorVulnerableArea::OnEnable() {
    m_timer = 0.f;
    m_hitParticle.CreatePool();
}

void ArmorVulnerableArea::OnFrame() {
    if (m_timer > 0.f) m_timer -= Time::Delta();
}

void ArmorVulnerableArea::OnTriggerEnter(Collider& other) {
    if (m_timer > 0.f || !m_machine) return;
    bool counted = false;
    if (Strike::IsDragon(other)) {
        const Ptr<DragonPlayer> player = InstanceManager::player();
        counted = m_machine->ReduceDurability(player && player->IsBreakingMovement(), EntityType::PLAYER);
    }
    // TODO(pets): PetProjectile::breaksArmor, for a projectile tagged "PlayerProjectile" that counts as a boosted hit
    if (!counted) return;
    m_hitParticle.Spawn(transform().position() + m_hitParticle.offset);
    m_timer = m_timeBetweenAttaks;
}

}  // namespace game
