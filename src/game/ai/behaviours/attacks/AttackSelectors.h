#pragma once

#include "game/ai/brains/StateComponent.h"
#include "game/meta/roster/DragonTier.h"

namespace game {

class AttackSelectorData : public StateComponentData {
    CLASS(AttackSelectorData, StateComponentData)

public:
    DragonTier tier = DragonTier::TIER_0;  ///< the creature's own, against the dragon's
};

/// Picks an attack by the dragon's tier, as it was when the creature first came to life.
class AttackSelector : public Tuned<AttackSelectorData> {
    CLASS(AttackSelector, StateComponent)

public:
    static constexpr BrainEvent onEnemySmallerTier = "onEnemySmallerTier", onEnemyEqualTier = "onEnemyEqualTier",
                                onEnemyBiggerTier = "onEnemyBiggerTier";

    Events events() const override { return {onEnemySmallerTier, onEnemyEqualTier, onEnemyBiggerTier}; }

private:
    void OnInitialise() override;
    void OnUpdate() override;

    int m_selectedTransition = 0;
};

/// Picks melee when the enemy is very close, and a shot when it is close.
class AttackSelectorRangedMelee : public StateComponent {
    CLASS(AttackSelectorRangedMelee, StateComponent)

public:
    static constexpr BrainEvent onRanged = "onRanged", onMelee = "onMelee", onEnemyOutOfSight = "onEnemyOutOfSight";

    Events events() const override { return {onRanged, onMelee, onEnemyOutOfSight}; }

private:
    void OnUpdate() override;
};

/// Closes in on an enemy that it sees, and attacks one within reach.
class AttackTactics : public StateComponent {
    CLASS(AttackTactics, StateComponent)

public:
    static constexpr BrainEvent onEnemyInSight = "onEnemyInSight", onEnemyInRange = "onEnemyInRange";

    Events events() const override { return {onEnemyInSight, onEnemyInRange}; }

private:
    void OnEnter(const EventParams& params) override { BeAlert(); }
    void OnUpdate() override;
};

}  // namespace game
