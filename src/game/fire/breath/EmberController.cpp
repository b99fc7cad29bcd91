/*
 * Plays or stops the particle emitter on its own object as fury toggles, and does nothing if there
 * is none.
 */
#include "game/fire/breath/EmberController.h"

#include "engine/particles/ParticleEmitter.h"
#include "engine/reflect/Describe.h"
#include "game/fire/FuryRushToggled.h"

namespace game {

DESCRIBE(EmberController)

void EmberController::OnStart() {
    m_emberParticle = GetComponent<ParticleEmitter>().get();
    if (m_emberParticle) m_emberParticle->Stop();
    Broadcaster::AddListener(BroadcastEventType::FURY_RUSH_TOGGLED, this);
}

void EmberController::OnDisable() {
    Broadcaster::RemoveListener(BroadcastEventType::FURY_RUSH_TOGGLED, this);
}

void EmberController::OnBroadcastSignal(BroadcastEventType, const BroadcastEventInfo& info) {
    if (!m_emberParticle) return;
    // The cast relies on FURY_RUSH_TOGGLED being the only event this listener subscribes to.
    if (static_cast<const FuryRushToggled&>(info).activated) {
        // Removes embers left from the previous fury before playing again.
        m_emberParticle->Clear();
        m_emberParticle->Play();
    } else {
        m_emberParticle->Stop();
    }
}

}  // namespace game
