/*
 * Ends the wagon's ride on contact: ground or the player's trigger makes it crash, while a fall
 * zone only takes it off its rails.
 */
#include "game/ai/body/MachineWagon.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/Describe.h"

namespace game {

DESCRIBE(MachineWagon, m_wagonMotion, m_canExplode, m_explosionDamage, m_explosionRadius, m_explosionCameraShake)

void MachineWagon::OnCreate() {
    // Left empty for a wagon without a charge, which is how Crash knows to skip the blast.
    if (m_canExplode) m_explosive.emplace(true, m_explosionDamage, m_explosionRadius, m_explosionCameraShake);
    Machine::OnCreate();
}

void MachineWagon::OnCollisionEnter(const Collision& collision) {
    if (IsGround(collision)) Crash(false);
}

void MachineWagon::OnTriggerEnter(Collider& other) {
    if (other.object().tag() == "WagonFall") {
        m_wagonMotion.FreeFall();
    } else if (other.object().tag() == "Player") {
        Crash(true);
    }
}

void MachineWagon::Crash(bool byPlayer) {
    // The blast comes before Destroyed, while the wagon's transform still marks the place.
    if (m_explosive) m_explosive->Explode(&transform(), KNOCKBACK, byPlayer);
    SetSignal(SignalType::Destroyed, true);
}

}  // namespace game
