#pragma once

#include "game/ai/body/IMachine.h"
#include "game/ai/pilots/AIPilot.h"

namespace game {

class IEntity;

/// Base of the behaviours: one thing that a creature does while its brain is in a state. A behaviour never picks the
/// next state; it raises events. Whatever it presses or sets on entry it undoes on exit.
class StateComponent : public Object {
    CLASS(StateComponent, Object)

public:
    using Events = std::vector<BrainEvent>;

    /// What it may raise, for the check of brains.
    virtual Events events() const { return {}; }
    /// The class of its parameters, or none.
    virtual const Class* GetDataType() const { return nullptr; }

protected:
    using Action = PilotAction;
    using Signal = SignalType;

    /// Once, at the creature's first spawn.
    virtual void OnInitialise() {}
    /// At every spawn, whatever state the brain starts in.
    virtual void OnSpawn() {}
    virtual void OnEnter(const EventParams& params) {}
    virtual void OnUpdate() {}
    virtual void OnExit() {}
    virtual void OnRemove() {}

    /// The brain follows it after this update, unless a later event leads elsewhere.
    void Transition(BrainEvent event, const EventParams& params = {});

    Vec3 position() const { return m_machine->position(); }
    float DistanceSqrTo(Vec3 point) const { return (point - position()).lengthSquared(); }
    bool Has(Flags<Signal> signals) const { return m_machine->GetSignal(signals); }
    /// Lets the sensor watch for the enemy.
    void BeAlert() { m_machine->SetSignal(Signal::Alert, true); }
    /// Forces the direction to left or right.
    void Face(Vec3 point);
    /// The enemy's part of that name, or else the enemy; none without one.
    Ptr<Transform> EnemyPart(std::string_view name) const;
    /// What the creature's rules give as its damage, or else `fallback`.
    float DamageByRules(float fallback) const;

    // These share the pilot's object, and so its life.
    Ptr<StateMachine> m_stateMachine;
    Ptr<AIPilot> m_pilot;
    Ptr<IMachine> m_machine;
    Ptr<IEntity> m_entity;
    Ptr<StateComponentData> m_record;

private:
    friend class StateMachine;

    void Initialise(StateMachine& brain, AIPilot& pilot);

    std::optional<int> m_state;  // none when it is shared between states
};

/// A behaviour with parameters.
template <class Data, class Base = StateComponent>
class Tuned : public Base {
public:
    const Class* GetDataType() const override { return &Data::StaticClass(); }
    /// Shared by every creature of the kind.
    Data& data() const { return static_cast<Data&>(*this->m_record); }
};

}  // namespace game
