#pragma once

#include "game/ai/brains/StateComponent.h"
#include "game/core/values/Range.h"
#include "game/world/spatial/ActionPoint.h"

// Reactions to the enemy that the body senses: prey run or hide, hunters chase and stand guard until the attacks take
// over. Each that watches sets Alert at every spawn.

namespace game {

class FleeData : public StateComponentData {
    CLASS(FleeData, StateComponentData)

public:
    float speed = 1.f;
    float boostSpeed = 5.f;  ///< of the push away from the enemy
};

/// Flies away from the enemy.
class Flee : public Tuned<FleeData> {
    CLASS(Flee, StateComponent)

protected:
    void OnSpawn() override { BeAlert(); }
    void OnEnter(const EventParams& params) override;
    void OnUpdate() override;
    void OnExit() override { m_pilot->ReleaseAction({Action::Boost, Action::Avoid}); }
};

class EvadeData : public StateComponentData {
    CLASS(EvadeData, StateComponentData)

public:
    float boostSpeed = 5.f;
    float panicSpeed = 10.f;  ///< at Critical
};

/// Dodges the enemy while it goes on with what else the state does.
class Evade : public Tuned<EvadeData> {
    CLASS(Evade, StateComponent)

protected:
    void OnEnter(const EventParams& params) override;
    void OnUpdate() override;
    void OnExit() override;

private:
    bool m_wasAlert = false;
};

enum class FleeState { Flee, Flee_Panic, Panic, Slow_Down, Slow_Down_Panic };

class FleeToAPData : public StateComponentData {
    CLASS(FleeToAPData, StateComponentData)

public:
    float speed = 1.f;
    float checkDragonPositionTime = 2.f;  ///< seconds between looks at the enemy's side
    float checkForActionPointTime = 1.f;
    Actions actions;  ///< what it may do at an action point
};

/// Runs along the ground away from the enemy, panics when cornered, and stops at action points to hide, jump or panic.
class FleeToAP : public Tuned<FleeToAPData> {
    CLASS(FleeToAP, StateComponent)

public:
    static constexpr BrainEvent onActionPoint = "onActionPoint", onGoBackHome = "onGoBackHome",
                                onIdleAlert = "onIdleAlert";
    Events events() const override { return {onActionPoint, onGoBackHome, onIdleAlert}; }

protected:
    void OnInitialise() override { m_target = position(); }
    void OnSpawn() override { BeAlert(); }
    void OnEnter(const EventParams& params) override;
    void OnUpdate() override;
    void OnExit() override;

private:
    /// Whether it chose a point, and so ends the update.
    bool CheckActionPoint(bool& ended);
    void ChangeState(FleeState state);
    void UpdatePanic();
    void UpdateSlowDown();
    void UpdateFlee();
    void Run();
    void LookAtEnemySide();

    FleeState m_state = FleeState::Flee;
    Vec3 m_target;
    Vec3 m_lastPosition;
    float m_direction = 0.f;  // -1, 0 or 1
    float m_stuckTime = 0.f;
    float m_dragonVisibleTimer = 0.f;
    float m_dragonPositionTimer = 0.f;
    float m_actionPointTimer = 0.f;
    float m_panicTimer = 0.f;
    EventParams m_params;
};

class OnActionPointData : public StateComponentData {
    CLASS(OnActionPointData, StateComponentData)
};

/// Cowers at an action point, hidden from harm when that was its choice.
class OnActionPoint : public Tuned<OnActionPointData> {
    CLASS(OnActionPoint, StateComponent)

protected:
    void OnEnter(const EventParams& params) override;
    void OnUpdate() override;
    void OnExit() override;

private:
    Ref<ActionPoint> m_point;
};

enum class PursuitState { Move_Towards, Move_Away };

class PursuitData : public StateComponentData {
    CLASS(PursuitData, StateComponentData)

public:
    float speed = 0.f;
    float arrivalRadius = 1.f;
    bool hasGuardState = false;
    Range timeout{0.f, 0.f};  ///< seconds; a maximum of 0 never gives up
};

/// Flies after its target, or after a free hold point of the dragon, until it is in reach.
class Pursuit : public Tuned<PursuitData> {
    CLASS(Pursuit, StateComponent)

public:
    static constexpr BrainEvent onEnemyInRange = "onEnemyInRange", onEnemyInGuardArea = "onEnemyInGuardArea",
                                onEnemyOutOfSight = "onEnemyOutOfSight", onPursuitTimeOut = "onPursuitTimeOut";
    Events events() const override { return {onEnemyInRange, onEnemyInGuardArea, onEnemyOutOfSight, onPursuitTimeOut}; }

protected:
    void OnInitialise() override;
    void OnSpawn() override { BeAlert(); }
    void OnEnter(const EventParams& params) override;
    void OnUpdate() override;

private:
    void ChooseTarget(const EventParams& params);
    Vec3 Aim() const;

    Ref<Transform> m_target;
    Ref<IMachine> m_targetMachine;
    Ref<IEntity> m_targetEntity;
    Ref<Transform> m_mouth;
    PursuitState m_state = PursuitState::Move_Towards;
    float m_elapsed = 0.f;
    float m_timeout = -1.f;
};

class PursuitGroundData : public StateComponentData {
    CLASS(PursuitGroundData, StateComponentData)

public:
    float speed = 0.f;
    std::string attackPoint;  ///< the enemy's part to run at
    bool hasGuardState = false;
    bool moveAwayOnCritical = true;
};

/// Runs along the ground at the enemy.
class PursuitGround : public Tuned<PursuitGroundData> {
    CLASS(PursuitGround, StateComponent)

public:
    static constexpr BrainEvent onEnemyInRange = "onEnemyInRange", onEnemyInGuardArea = "onEnemyInGuardArea",
                                onEnemyOutOfSight = "onEnemyOutOfSight";
    Events events() const override { return {onEnemyInRange, onEnemyInGuardArea, onEnemyOutOfSight}; }

protected:
    void OnSpawn() override { BeAlert(); }
    void OnEnter(const EventParams& params) override;
    void OnUpdate() override;

private:
    void Hand(BrainEvent event);
    void RunAlongGround(bool away);

    Ref<Transform> m_target;
    PursuitState m_state = PursuitState::Move_Towards;
};

class GuardOutOfRangeData : public StateComponentData {
    CLASS(GuardOutOfRangeData, StateComponentData)
};

/// Stands guard while the enemy is near but out of reach.
class GuardOutOfRange : public Tuned<GuardOutOfRangeData> {
    CLASS(GuardOutOfRange, StateComponent)

public:
    static constexpr BrainEvent onEnemyInRange = "onEnemyInRange", onPursuitEnemy = "onPursuitEnemy";
    Events events() const override { return {onEnemyInRange, onPursuitEnemy}; }

protected:
    void OnSpawn() override { BeAlert(); }
    void OnEnter(const EventParams& params) override;
    void OnUpdate() override;
    void OnExit() override { m_pilot->ReleaseAction(Action::Button_A); }

private:
    Ref<Transform> m_target;
};

class GuardOutOfSightData : public StateComponentData {
    CLASS(GuardOutOfSightData, StateComponentData)

public:
    Range guardTime{2.f, 4.f};  ///< seconds
};

/// Stands guard a while after the enemy has gone.
class GuardOutOfSight : public Tuned<GuardOutOfSightData> {
    CLASS(GuardOutOfSight, StateComponent)

public:
    static constexpr BrainEvent onEnemyInRange = "onEnemyInRange", onCalmDown = "onCalmDown";
    Events events() const override { return {onEnemyInRange, onCalmDown}; }

protected:
    void OnSpawn() override { BeAlert(); }
    void OnEnter(const EventParams& params) override;
    void OnUpdate() override;
    void OnExit() override { m_pilot->ReleaseAction(Action::Button_A); }

private:
    float m_timer = 0.f;
};

}  // namespace game
