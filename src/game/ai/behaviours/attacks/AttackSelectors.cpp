/*
 * Brain states that make no attack themselves but turn a tier comparison or the sensor's signals
 * into a transition. The two selectors ask for one on every update, while AttackTactics stays
 * until a signal is set.
 */
#include "game/ai/behaviours/attacks/AttackSelectors.h"

#include "engine/reflect/Describe.h"
#include "game/world/CurrentRun.h"

namespace game {
namespace {

// Indexed by m_selectedTransition, so the order must match the 0, 1 and 2 set in OnInitialise.
constexpr BrainEvent TIER_CHOICES[] = {AttackSelector::onEnemySmallerTier, AttackSelector::onEnemyEqualTier,
                                       AttackSelector::onEnemyBiggerTier};

}  // namespace

DESCRIBE(AttackSelectorData, tier)
DESCRIBE(AttackSelector)
DESCRIBE(AttackSelectorRangedMelee)
DESCRIBE(AttackTactics)

void AttackSelector::OnInitialise() {
    // Stands when the player's tier is unknown or below the creature's. The "enemy" in the event
    // names is this creature.
    m_selectedTransition = 2;
    const std::optional<DragonTier> player = CurrentRun::PlayerTier();
    if (!player) return;
    if (data().tier < *player) m_selectedTransition = 0;
    if (data().tier == *player) m_selectedTransition = 1;
}

void AttackSelector::OnUpdate() {
    Transition(TIER_CHOICES[m_selectedTransition]);
}

void AttackSelectorRangedMelee::OnUpdate() {
    // Critical is tested first, so melee wins when both signals are set.
    if (Has(Signal::Critical)) return Transition(onMelee);
    if (Has(Signal::Danger)) return Transition(onRanged);
    Transition(onEnemyOutOfSight);
}

void AttackTactics::OnUpdate() {
    if (Has(Signal::Danger)) return Transition(onEnemyInRange);
    if (Has(Signal::Warning)) Transition(onEnemyInSight);
}

}  // namespace game
