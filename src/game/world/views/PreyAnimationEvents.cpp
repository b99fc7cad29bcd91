/*
 * Pairs attack starts and ends through one flag: a second start in a row, or an end without a
 * start, reaches no listener.
 */
#include "game/world/views/PreyAnimationEvents.h"

#include "engine/reflect/Describe.h"

namespace game {

DESCRIBE(PreyAnimationEvents, AttachProjectile, AttackStart, AttackDealDamage, AttackEnd, EnableWeapon, DisableWeapon,
         EatEvent, OnStandUpEvent, HitEnd, Interrupt, AttackEventId)

void PreyAnimationEvents::AttackStart() {
    // The flag changes before the listeners run, so one that calls back in sees the new state.
    if (!std::exchange(m_attacking, true)) onAttackStart.Invoke();
}

void PreyAnimationEvents::AttackEnd() {
    if (std::exchange(m_attacking, false)) onAttackEnd.Invoke();
}

}  // namespace game
