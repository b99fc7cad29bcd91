#pragma once

#include "game/ai/brains/StateComponent.h"
#include "game/core/events/Broadcaster.h"
#include "game/meta/roster/DragonTier.h"

namespace engine {
class ParticleEmitter;
}

namespace game {

/// Tells whether the dragon is more than 120 degrees off the creature's heading.
class IsEnemyBehind : public StateComponent {
    CLASS(IsEnemyBehind, StateComponent)

public:
    static constexpr BrainEvent onTurnAround = "onTurnAround", onKeepDirection = "onKeepDirection";

    Events events() const override { return {onTurnAround, onKeepDirection}; }

private:
    void OnUpdate() override;
};

/// Waits until the sensor no longer sees the enemy.
class IsEnemyOutOfSight : public StateComponent {
    CLASS(IsEnemyOutOfSight, StateComponent)

public:
    static constexpr BrainEvent onEnemyOutSight = "onEnemyOutSight";

    Events events() const override { return {onEnemyOutSight}; }

private:
    void OnEnter(const EventParams& params) override { BeAlert(); }
    void OnUpdate() override;
};

class GoldCheck : public StateComponent {
    CLASS(GoldCheck, StateComponent)

public:
    static constexpr BrainEvent isGolden = "isGolden", notGolden = "notGolden";

    Events events() const override { return {isGolden, notGolden}; }

private:
    void OnUpdate() override;
};

/// Waits for the dragon's fury rush to start or stop.
class FuryToggleCheck : public StateComponent, public IBroadcastListener {
    CLASS(FuryToggleCheck, StateComponent)

public:
    static constexpr BrainEvent onFuryOn = "onFuryOn", onFuryOff = "onFuryOff";

    Events events() const override { return {onFuryOn, onFuryOff}; }
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

private:
    void OnEnter(const EventParams& params) override;
    void OnExit() override;
};

/// Nothing can hurt the creature while it is in the state.
class Invulnerable : public StateComponent {
    CLASS(Invulnerable, StateComponent)

private:
    void OnEnter(const EventParams& params) override { m_machine->SetSignal(Signal::Invulnerable, true); }
    void OnExit() override { m_machine->SetSignal(Signal::Invulnerable, false); }
};

class OverrideEdibleValueData : public StateComponentData {
    CLASS(OverrideEdibleValueData, StateComponentData)

public:
    DragonTier tier = DragonTier::TIER_0;
};

/// Another tier can eat the creature while it is in the state.
class OverrideEdibleValue : public Tuned<OverrideEdibleValueData> {
    CLASS(OverrideEdibleValue, StateComponent)

private:
    void OnInitialise() override;
    void OnEnter(const EventParams& params) override;
    void OnExit() override;

    DragonTier m_tierRestoreValue = DragonTier::COUNT;
};

/// Plays a particle while the creature's pilot holds an action.
class ButtonActivateParticle : public Component {
    CLASS(ButtonActivateParticle, Component)

private:
    void OnCreate() override;
    void OnFrame() override;

    Ref<Transform> m_particleParent;
    std::string m_particleName;  // none when empty
    PilotAction m_action = PilotAction::Button_A;

    Ref<ParticleEmitter> m_particle;
    Ref<Pilot> m_pilot;
    bool m_activated = false;
};

}  // namespace game
