/*
 * Turns contacts with a trigger into durability loss on an armoured creature, with a cooldown
 * between hits that count. The creature is looked up once at start; each contact is then sorted
 * into dragon or projectile and passed to it, and its answer decides whether the effect and the
 * cooldown follow. Content checks at the end test the link from both sides, creature to area and
 * area to creature.
 */
#include "game/world/triggers/ArmorVulnerableArea.h"

#include "engine/base/Time.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Describe.h"
#include "game/ai/body/IArmored.h"
#include "game/app/InstanceManager.h"
#include "game/content/ContentNeeds.h"
#include "game/dragon/DragonPlayer.h"
#include "game/world/pets/PetProjectiles.h"
#include "game/world/weapons/Strike.h"

namespace game {

DESCRIBE(ArmorVulnerableArea, m_machineRoot, m_timeBetweenAttaks, m_hitParticle)

IArmored* ArmorVulnerableArea::FindMachine() const {
    // Without a root named, the creature is the nearest armoured one above the area.
    for (SceneObject* holder = m_machineRoot ? m_machineRoot.get() : &object(); holder;
         holder = m_machineRoot ? nullptr : holder->parent()) {
        // A named root is searched on its own components alone, and the loop then ends. Otherwise
        // the search begins on the area's own object and climbs parent by parent.
        for (Component* component : holder->components()) {
            if (auto* machine = dynamic_cast<IArmored*>(component)) return machine;
        }
    }
    return nullptr;
}

void ArmorVulnerableArea::OnStart() {
    m_machine = FindMachine();
}

void ArmorVulnerableArea::OnEnable() {
    // Enabling the area again drops whatever was left of the cooldown.
    m_timer = 0.f;
    m_hitParticle.CreatePool();
}

void ArmorVulnerableArea::OnFrame() {
    // The timer may end slightly below zero, which is why readiness is tested as not above zero.
    if (m_timer > 0.f) m_timer -= Time::Delta();
}

void ArmorVulnerableArea::OnTriggerEnter(Collider& other) {
    if (m_timer > 0.f || !m_machine) return;
    bool counted = false;
    if (Strike::IsDragon(other)) {
        const Ptr<DragonPlayer> player = InstanceManager::player();
        // A touch without a breaking movement, or with no player found, is still passed on, as
        // false, and the creature may refuse it.
        counted = m_machine->ReduceDurability(player && player->IsBreakingMovement(), EntityType::PLAYER);
    } else if (other.object().tag() == "PlayerProjectile") {
        // A shot counts as a boosted ram only when it is made to break armour.
        const Ptr<PetProjectile> shot = other.GetComponent<PetProjectile>();
        if (shot && shot->breaksArmor()) counted = m_machine->ReduceDurability(true, shot->firingEntityType());
    }
    // A refused touch starts no cooldown, so a proper ram straight after it can still count.
    if (!counted) return;
    m_hitParticle.Spawn(transform().position() + m_hitParticle.offset);
    m_timer = m_timeBetweenAttaks;
}

}  // namespace game

namespace game {
namespace {

/// An armoured creature is broken only through an area of its own that a ram or a shot can reach.
void NeedsAVulnerableArea(const Component& machine, const Class&, const ContentNeeds::Say& say) {
    if (!machine.object().GetComponentInChildren<ArmorVulnerableArea>(true))
        say(fmt::format("{} has no ArmorVulnerableArea in its children, so its armour can never be broken",
                        machine.objectClass().name()));
}

void NeedsAnArmouredCreature(const Component& owner, const Class&, const ContentNeeds::Say& say) {
    // The cast relies on this check being registered for ArmorVulnerableArea alone, as it is
    // below.
    const auto& area = static_cast<const ArmorVulnerableArea&>(owner);
    const Ptr<Collider> trigger = area.object().GetComponent<Collider>();
    // Neither test returns early, so an area lacking both trigger and creature reports both.
    if (!trigger || !trigger->isTrigger()) say("ArmorVulnerableArea has no trigger collider on its object to be hit");
    if (!area.FindMachine()) say("ArmorVulnerableArea has no armoured creature above it to break");
}

}  // namespace

CONTENT_NEEDS(MachineArmored, NeedsAVulnerableArea)
CONTENT_NEEDS(MachineAirVehicle, NeedsAVulnerableArea)
CONTENT_NEEDS(MachineGoblinWarBoat, NeedsAVulnerableArea)
CONTENT_NEEDS(ArmorVulnerableArea, NeedsAnArmouredCreature)

}  // namespace game
