#pragma once

#include "engine/scene/Layers.h"
#include "game/ai/brains/StateComponent.h"
#include "game/meta/roster/DragonTier.h"

namespace game {

class EatBehaviour;
class Entity;
class MachineEatBehaviour;

class SearchEntityTargetData : public StateComponentData {
    CLASS(SearchEntityTargetData, StateComponentData)

public:
    std::string preferedEntitiesList;      ///< skus, split at ",", that it hunts and eats
    std::string searchButNoEatEntityList;  ///< skus that it hunts and never eats
    bool ignoreNotListedUnits = false;
    float sightRadius = 10.f;
};

/// Looks around for an entity that it may go after, in plain sight: the listed ones first, then anything its eater
/// could eat.
class SearchEntityTarget : public Tuned<SearchEntityTargetData> {
    CLASS(SearchEntityTarget, StateComponent)

public:
    static constexpr BrainEvent onEnemyInRange = "onEnemyInRange";
    static constexpr int MAX_CHECKED = 40;

    Events events() const override { return {onEnemyInRange}; }

private:
    void OnInitialise() override;
    void OnUpdate() override;
    bool IsListed(const Entity& entity) const;
    bool IsEdibleForIt(const Entity& entity) const;
    /// Nothing of the ground or an obstacle lies between them.
    bool InSight(const Entity& entity) const;
    /// The first in sight of those found that `qualifies`, or none.
    Ptr<Entity> Find(const std::function<bool(const Entity&)>& qualifies) const;

    DragonTier m_eaterTier = DragonTier::TIER_0;
    LayerMask m_collidersMask;
    Ref<EatBehaviour> m_eatBehaviour;
    std::vector<std::string> m_preferedEntities;
    std::vector<std::string> m_searchButNoEatList;
};

class PursuitEntityTargetData : public StateComponentData {
    CLASS(PursuitEntityTargetData, StateComponentData)

public:
    float speed = 1.5f;
    std::string attackPoint;  ///< a part of the enemy to chase
    float chaseTimeout = 0.f;
};

/// Chases a target while its eater works on it, and says when it hit the ground, lost the target or took too long.
class PursuitEntityTarget : public Tuned<PursuitEntityTargetData> {
    CLASS(PursuitEntityTarget, StateComponent)

public:
    static constexpr BrainEvent onCollisionDetected = "onCollisionDetected", onEnemyOutOfSight = "onEnemyOutOfSight",
                                onChaseTimeout = "onChaseTimeout";

    Events events() const override { return {onCollisionDetected, onEnemyOutOfSight, onChaseTimeout}; }

private:
    void OnInitialise() override;
    void OnSpawn() override { BeAlert(); }
    void OnEnter(const EventParams& params) override;
    void OnUpdate() override;
    void OnExit() override;
    bool HitTheGround() const;
    void Chase();
    void Forget();

    Ref<Transform> m_target;
    Ref<IMachine> m_targetMachine;
    Ref<Entity> m_targetEntity;
    Ref<MachineEatBehaviour> m_eatBehaviour;
    float m_timer = 0.f;
};

class IsTargetCloseEnoughData : public StateComponentData {
    CLASS(IsTargetCloseEnoughData, StateComponentData)

public:
    float m_distance = 0.f;
};

/// Waits until the target that it was handed is near.
class IsTargetCloseEnough : public Tuned<IsTargetCloseEnoughData> {
    CLASS(IsTargetCloseEnough, StateComponent)

public:
    static constexpr BrainEvent onCloseEnough = "onCloseEnough";

    Events events() const override { return {onCloseEnough}; }

private:
    void OnInitialise() override { m_distance = data().m_distance * data().m_distance; }
    void OnEnter(const EventParams& params) override;
    void OnUpdate() override;

    float m_distance = 0.f;  // squared
    Ref<Transform> m_target;
    Ref<Entity> m_targetEntity;
};

class LookAtAttackTargetData : public StateComponentData {
    CLASS(LookAtAttackTargetData, StateComponentData)

public:
    std::string pivotName;
};

/// Keeps a part of its body pointed at the enemy.
class LookAtAttackTarget : public Tuned<LookAtAttackTargetData> {
    CLASS(LookAtAttackTarget, StateComponent)

private:
    void OnInitialise() override;
    void OnEnter(const EventParams& params) override { m_target = m_machine->enemy().get(); }
    void OnUpdate() override;

    Ref<Transform> m_pivot;
    Ref<Transform> m_target;
};

}  // namespace game
