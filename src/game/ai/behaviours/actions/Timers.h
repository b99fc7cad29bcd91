#pragma once

#include "game/ai/brains/StateComponent.h"
#include "game/core/values/Range.h"

// Small behaviours that a brain adds to a mover: timers that end a state, checks that raise an event, and switches
// that hold an action, a signal or a setting for as long as their state lasts. Times are in seconds.

namespace game {

class MachineAir;
class PreyAnimationEvents;

/// Ends the state after the seconds that the transition into it carried.
class Timing : public StateComponent {
    CLASS(Timing, StateComponent)

public:
    static constexpr BrainEvent onTimeFinished = "onTimeFinished";
    Events events() const override { return {onTimeFinished}; }

protected:
    void OnEnter(const EventParams& params) override { m_timer = params.seconds; }
    void OnUpdate() override;

    float m_timer = 0.f;
};

class TimerAData : public StateComponentData {
    CLASS(TimerAData, StateComponentData)

public:
    float seconds = 0.f;
};

class TimerBData : public StateComponentData {
    CLASS(TimerBData, StateComponentData)

public:
    float seconds = 0.f;
};

class TimerRangedData : public StateComponentData {
    CLASS(TimerRangedData, StateComponentData)

public:
    Range seconds;
};

/// Two fixed timers, so that one brain may hold two of different lengths.
class TimerA : public Tuned<TimerAData, Timing> {
    CLASS(TimerA, Timing)

protected:
    void OnEnter(const EventParams&) override { m_timer = data().seconds; }
};

class TimerB : public Tuned<TimerBData, Timing> {
    CLASS(TimerB, Timing)

protected:
    void OnEnter(const EventParams&) override { m_timer = data().seconds; }
};

class TimerRanged : public Tuned<TimerRangedData, Timing> {
    CLASS(TimerRanged, Timing)

protected:
    void OnEnter(const EventParams&) override { m_timer = data().seconds.GetRandom(); }
};

class TimerAirWaterData : public StateComponentData {
    CLASS(TimerAirWaterData, StateComponentData)

public:
    float airSeconds = 0.f;
    float waterSeconds = 0.f;
};

/// Ends the state after a time that depends on whether the creature is in the water.
class TimerAirWater : public Tuned<TimerAirWaterData> {
    CLASS(TimerAirWater, StateComponent)

public:
    static constexpr BrainEvent onTimeFinished = "onTimeFinished";
    Events events() const override { return {onTimeFinished}; }

protected:
    void OnEnter(const EventParams&) override { m_elapsed = 0.f; }
    void OnUpdate() override;

private:
    float m_elapsed = 0.f;
};

/// Lets the sensor watch.
class Alert : public StateComponent {
    CLASS(Alert, StateComponent)

protected:
    void OnEnter(const EventParams&) override { BeAlert(); }
    void OnExit() override { m_machine->SetSignal(Signal::Alert, false); }
};

class Stop : public StateComponent {
    CLASS(Stop, StateComponent)

protected:
    void OnEnter(const EventParams&) override { m_pilot->Stop(); }
};

class OnGroundData : public StateComponentData {
    CLASS(OnGroundData, StateComponentData)

public:
    float standUpTime = 0.f;  ///< blind, and in water drowning, after so long
};

/// Lies knocked down until it stands up, or drowns if it lies in water.
class OnGround : public Tuned<OnGroundData> {
    CLASS(OnGround, StateComponent)

public:
    static constexpr BrainEvent onRecover = "onRecover";
    Events events() const override { return {onRecover}; }

protected:
    void OnInitialise() override;
    void OnEnter(const EventParams& params) override;
    void OnUpdate() override;
    void OnExit() override;

private:
    void OnStandUp() { Transition(onRecover); }

    Ref<PreyAnimationEvents> m_relay;  // may be none
    float m_timer = 0.f;
    float m_timeout = 0.f;
};

enum class JumpState { GoingUp, GoingDown, OnGround };

/// Leaps straight up, and says when it tops out and when it lands.
class Jump : public StateComponent {
    CLASS(Jump, StateComponent)

public:
    static constexpr BrainEvent onJumpTop = "onJumpTop", onJumpEnd = "onJumpEnd";
    Events events() const override { return {onJumpTop, onJumpEnd}; }

protected:
    void OnEnter(const EventParams& params) override;
    void OnUpdate() override;

private:
    JumpState m_state = JumpState::GoingUp;
    float m_height = 0.f;
};

/// Lifts a flyer's limits on yaw and pitch while it runs.
class IgnoreAirRotationLimits : public StateComponent {
    CLASS(IgnoreAirRotationLimits, StateComponent)

protected:
    void OnInitialise() override;
    void OnEnter(const EventParams& params) override;
    void OnExit() override;

private:
    Ref<MachineAir> m_air;  // none for another kind of body
    bool m_horizontal = false;
    bool m_vertical = false;
};

class LookAtPlayer : public StateComponent {
    CLASS(LookAtPlayer, StateComponent)

protected:
    void OnUpdate() override;
    void OnExit() override;
};

class KinematicRigidBody : public StateComponent {
    CLASS(KinematicRigidBody, StateComponent)

protected:
    void OnEnter(const EventParams&) override { m_machine->setIsKinematic(true); }
    void OnExit() override { m_machine->setIsKinematic(false); }
};

class ActivateActionData : public StateComponentData {
    CLASS(ActivateActionData, StateComponentData)

public:
    PilotAction action = PilotAction::Boost;
};

/// Holds an action pressed.
class ActivateAction : public Tuned<ActivateActionData> {
    CLASS(ActivateAction, StateComponent)

protected:
    void OnEnter(const EventParams&) override { m_pilot->PressAction(data().action); }
    void OnExit() override { m_pilot->ReleaseAction(data().action); }
};

class ActivateActionPeriodicallyData : public StateComponentData {
    CLASS(ActivateActionPeriodicallyData, StateComponentData)

public:
    PilotAction action = PilotAction::Boost;
    float time = 5.f;      ///< of rest between presses
    float duration = 1.f;  ///< of each press
};

/// Presses an action for a while, rests, and presses it again.
class ActivateActionPeriodically : public Tuned<ActivateActionPeriodicallyData> {
    CLASS(ActivateActionPeriodically, StateComponent)

protected:
    void OnEnter(const EventParams& params) override;
    void OnUpdate() override;
    void OnExit() override { m_pilot->ReleaseAction(data().action); }

private:
    float m_timer = 0.f;
    bool m_active = false;
};

/// Holds one of the special animations.
template <PilotAction Button>
class ActivateButton : public StateComponent {
protected:
    void OnEnter(const EventParams&) override { m_pilot->PressAction(Button); }
    void OnExit() override { m_pilot->ReleaseAction(Button); }
};

class ActivateButtonA : public ActivateButton<PilotAction::Button_A> {
    CLASS(ActivateButtonA, StateComponent)
};

class ActivateButtonB : public ActivateButton<PilotAction::Button_B> {
    CLASS(ActivateButtonB, StateComponent)
};

class ActivateButtonC : public ActivateButton<PilotAction::Button_C> {
    CLASS(ActivateButtonC, StateComponent)
};

}  // namespace game
