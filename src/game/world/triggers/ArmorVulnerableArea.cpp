#include "game/world/triggers/ArmorVulnerableArea.h"

#include "engine/base/Time.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Describe.h"
#include "game/ai/body/IArmored.h"
#include "game/app/InstanceManager.h"
#include "game/dragon/DragonPlayer.h"
#include "game/world/pets/PetProjectiles.h"
#include "game/world/weapons/Strike.h"

namespace game {

DESCRIBE(ArmorVulnerableArea, m_machineRoot, m_timeBetweenAttaks, m_hitParticle)

void ArmorVulnerableArea::OnStart() {
    m_machine = nullptr;
    // Without a root named, the creature is the nearest armoured one above the area.
    for (SceneObject* holder = m_machineRoot ? m_machineRoot.get() : &object(); holder && !m_machine;
         holder = m_machineRoot ? nullptr : holder->parent()) {
        for (Component* component : holder->components()) {
            if ((m_machine = dynamic_cast<IArmored*>(component))) break;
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
    } else if (other.object().tag() == "PlayerProjectile") {
        // A shot counts as a boosted ram only when it is made to break armour.
        const Ptr<PetProjectile> shot = other.GetComponent<PetProjectile>();
        if (shot && shot->breaksArmor()) counted = m_machine->ReduceDurability(true, shot->firingEntityType());
    }
    if (!counted) return;
    m_hitParticle.Spawn(transform().position() + m_hitParticle.offset);
    m_timer = m_timeBetweenAttaks;
}

}  // namespace game
