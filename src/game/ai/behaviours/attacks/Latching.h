#pragma once

#include "game/ai/brains/StateComponent.h"
#include "game/core/values/Range.h"

namespace game {

class DragonPlayer;
class EatBehaviour;
class Entity;
class HoldPreyPoint;
class MachineEatBehaviour;

class PursuitToHoldData : public StateComponentData {
    CLASS(PursuitToHoldData, StateComponentData)

public:
    float speed = 0.f;
    float arrivalRadius = 1.f;       ///< of the mouth, around a hold point
    Range timeout{4.f, 6.f};         ///< seconds of pursuit, drawn at each entry
    Range onFailShutdown{4.f, 6.f};  ///< seconds handed on when it fails
};

/// Chases the dragon, or a creature it was handed, until its eater has latched on to one of its hold points.
class PursuitToHold : public Tuned<PursuitToHoldData> {
    CLASS(PursuitToHold, StateComponent)

public:
    static constexpr BrainEvent onEnemyInRange = "onEnemyInRange", onEnemyOutOfSight = "onEnemyOutOfSight",
                                onPursuitTimeOut = "onPursuitTimeOut";

    Events events() const override { return {onEnemyInRange, onEnemyOutOfSight, onPursuitTimeOut}; }

protected:
    virtual Ptr<HoldPreyPoint> SearchClosestHoldPoint(std::span<const Ref<HoldPreyPoint>> holdPreyPoints) const;

private:
    void OnInitialise() override;
    void OnSpawn() override { BeAlert(); }
    void OnEnter(const EventParams& params) override;
    void OnUpdate() override;
    void OnExit() override { m_enemyInRange = false; }
    void OnJawsClosed();
    /// Hands on a new draw of the failure seconds.
    void Fail(BrainEvent event, bool restSensor);

    Ref<IMachine> m_targetMachine;
    Ref<Entity> m_targetEntity;
    Ref<DragonPlayer> m_player;
    float m_timer = 0.f;
    float m_timeOut = 0.f;
    Ref<EatBehaviour> m_eatBehaviour;
    Ref<Transform> m_mouth;
    bool m_enemyInRange = false;
};

class LatchData : public StateComponentData {
    CLASS(LatchData, StateComponentData)

public:
    Range retreatTime{4.f, 6.f};  ///< seconds that the sensor rests after the latch
    float damage = 1.f;           ///< a second
    float duration = 2.f;         ///< seconds that the eater holds on
};

/// Rides the dragon while its eater holds on.
class LatchOnPlayer : public Tuned<LatchData> {
    CLASS(LatchOnPlayer, StateComponent)

public:
    static constexpr BrainEvent onLatchFail = "onLatchFail", onEndLatching = "onEndLatching";

    Events events() const override { return {onEndLatching}; }
    const Class* GetDataType() const override { return &LatchData::StaticClass(); }

private:
    void OnInitialise() override;
    void OnEnter(const EventParams& params) override;
    void OnUpdate() override;
    void OnExit() override;
    void OnEndLatching();

    Ref<EatBehaviour> m_eatBehaviour;
    Ref<Transform> m_holdTransform;  // none when not latched
    Ref<Transform> m_originalParent;
};

/// Lets its eater bite the dragon.
class BitePlayer : public StateComponent {
    CLASS(BitePlayer, StateComponent)

public:
    static constexpr BrainEvent onPlayerBitted = "onPlayerBitted";

    Events events() const override { return {onPlayerBitted}; }

private:
    void OnInitialise() override;
    void OnEnter(const EventParams& params) override;
    void OnUpdate() override;
    void OnExit() override;
    void OnBitePlayer() { m_bit = true; }

    Ref<EatBehaviour> m_eatBehaviour;
    bool m_bit = false;
};

/// Lets its eater attack and eat the target that it was handed, or else its enemy.
class EatTarget : public StateComponent {
    CLASS(EatTarget, StateComponent)

public:
    static constexpr BrainEvent onBiteFail = "onBiteFail", onEndEating = "onEndEating";

    Events events() const override { return {onBiteFail, onEndEating}; }

private:
    void OnInitialise() override;
    void OnEnter(const EventParams& params) override;
    void OnExit() override;
    void OnJawsClosed();
    void OnEndEating() { Transition(onEndEating); }

    Ref<EatBehaviour> m_eatBehaviour;
};

/// Its eater eats nothing while it is in the state.
class PauseEating : public StateComponent {
    CLASS(PauseEating, StateComponent)

private:
    void OnInitialise() override;
    void OnEnter(const EventParams& params) override;
    void OnExit() override;

    Ref<MachineEatBehaviour> m_eatBehaviour;
};

}  // namespace game
