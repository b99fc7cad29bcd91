/*
 * Switches a boss between phases and between attack states, leaving the old one before entering
 * the new.
 */
#include "game/bosses/boss/BossController.h"

#include "engine/audio/AudioController.h"
#include "engine/reflect/Describe.h"
#include "game/core/events/BossEvents.h"

namespace game {

DESCRIBE(BossPhase, m_phaseId)
DESCRIBE(BossState)
DESCRIBE(BossController)

void BossPhase::OnEnterPhase() {
    Messenger::Broadcast<MessengerEvents::BOSS_PHASE_ENTER>(m_phaseId);
}

void BossPhase::OnExitPhase() {
    Messenger::Broadcast<MessengerEvents::BOSS_PHASE_EXIT>(m_phaseId);
}

void BossState::PlaySound(std::string_view audioId) const {
    if (!audioId.empty()) AudioController::Play(audioId, transform().position());
}

void BossController::ChangePhase(BossPhase* newPhase) {
    // During the exit GetCurrentPhase still gives the old id, and during the enter already the new
    // one. Passing the current phase again exits and re-enters it.
    if (const Ptr<BossPhase> old = m_currentPhase) old->OnExitPhase();
    m_currentPhase = newPhase;
    if (newPhase) newPhase->OnEnterPhase();
}

void BossController::ChangeState(BossState* newState) {
    if (const Ptr<BossState> old = m_currentState) old->OnExitState();
    m_currentState = newState;
    // Null ends the attack and leaves no current state.
    if (newState) newState->OnEnterState();
}

}  // namespace game
