/*
 * Hides the shield at each spawn, shows it when a special animation starts and hides it again when
 * one ends, whichever animation it is.
 */
#include "game/world/views/ShieldmanViewControl.h"

#include "engine/reflect/Describe.h"

namespace game {

DESCRIBE(ShieldmanViewControl, m_shield)

void ShieldmanViewControl::Spawn(ISpawner* spawner) {
    ViewControl::Spawn(spawner);
    // A creature reused after being put away in mid-animation may still have its shield up.
    if (m_shield) m_shield->SetActive(false);
}

void ShieldmanViewControl::OnSpecialAnimationEnter(SpecialAnims) {
    if (m_shield) m_shield->SetActive(true);
}

void ShieldmanViewControl::OnSpecialAnimationExit(SpecialAnims) {
    if (m_shield) m_shield->SetActive(false);
}

}  // namespace game
