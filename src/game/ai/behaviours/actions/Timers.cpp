/*
 * Runs the small behaviours that last as long as a brain's state: each is set up on entry, and
 * those with work per frame do it in `OnUpdate`, where timers are spent and events raised through
 * `Transition`. What a state borrows, such as a listener, a rotation limit or a pressed action, is
 * handed back in `OnExit`. The jump is an exception, as it leaves its action pressed and waits for
 * it to be released elsewhere.
 */
#include "game/ai/behaviours/actions/Timers.h"

#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "game/ai/body/DragonSense.h"
#include "game/ai/body/MachineKinds.h"
#include "game/world/views/PreyAnimationEvents.h"

namespace game {
namespace {

constexpr float JUMP_SPEED = 15.f;
constexpr float RECOVER_SECONDS = 3.f;  // at the latest

}  // namespace

DESCRIBE(Timing)
DESCRIBE(TimerAData, seconds)
DESCRIBE(TimerA)
DESCRIBE(TimerBData, seconds)
DESCRIBE(TimerB)
DESCRIBE(TimerRangedData, seconds)
DESCRIBE(TimerRanged)
DESCRIBE(TimerAirWaterData, airSeconds, waterSeconds)
DESCRIBE(TimerAirWater)
DESCRIBE(Alert)
DESCRIBE(Stop)
DESCRIBE(OnGroundData, standUpTime)
DESCRIBE(OnGround)
DESCRIBE(Jump)
DESCRIBE(IgnoreAirRotationLimits)
DESCRIBE(LookAtPlayer)
DESCRIBE(KinematicRigidBody)
DESCRIBE(ActivateActionData, action)
DESCRIBE(ActivateAction)
DESCRIBE(ActivateActionPeriodicallyData, action, time, duration)
DESCRIBE(ActivateActionPeriodically)
DESCRIBE(ActivateButtonA)
DESCRIBE(ActivateButtonB)
DESCRIBE(ActivateButtonC)

void Timing::OnUpdate() {
    m_timer -= Time::Delta();
    if (m_timer <= 0.f) Transition(onTimeFinished);
}

void TimerAirWater::OnUpdate() {
    m_elapsed += Time::Delta();
    // The limit is chosen anew on each update while the elapsed time runs on. With 5 seconds for
    // air and 2 for water, a creature that enters the water after 3 seconds ends the state at
    // once.
    if (m_elapsed >= (Has(Signal::InWater) ? data().waterSeconds : data().airSeconds)) Transition(onTimeFinished);
}

void OnGround::OnInitialise() {
    m_relay = m_pilot->GetComponentInChildren<PreyAnimationEvents>(true).get();
}

void OnGround::OnEnter(const EventParams&) {
    m_timer = data().standUpTime;
    m_machine->DisableSensor(data().standUpTime);
    m_pilot->Stop();
    if (m_relay) m_relay->onStandUp.Add({this, &OnGround::OnStandUp});
    m_timeout = RECOVER_SECONDS;
}

void OnGround::OnUpdate() {
    m_timer -= Time::Delta();
    if (m_timer <= 0.f && Has(Signal::InWater)) m_machine->Drown();
    // Recovery does not depend on the animation event: without a relay, or if the event never
    // comes, this ends the state.
    m_timeout -= Time::Delta();
    if (m_timeout <= 0.f) Transition(onRecover);
}

void OnGround::OnExit() {
    // The listener has to go with the state, or a later stand-up event would raise a transition
    // from a state that has ended.
    if (m_relay) m_relay->onStandUp.Remove({this, &OnGround::OnStandUp});
}

void Jump::OnEnter(const EventParams&) {
    // If the action is already pressed on entry, no new leap is given, and starting as going down
    // means that no top is reported.
    if (m_pilot->IsActionPressed(Action::Jump)) {
        m_state = JumpState::GoingDown;
    } else {
        m_pilot->PressAction(Action::Jump);
        m_machine->SetVelocity(Vec3::up * JUMP_SPEED);
        m_state = JumpState::GoingUp;
    }
    m_height = position().y;
}

void Jump::OnUpdate() {
    if (!m_pilot->IsActionPressed(Action::Jump)) return Transition(onJumpEnd);
    // The top shows only once passed: at heights of 4.0, 4.2 and 4.1 on successive updates, the
    // third one reports it.
    if (m_state == JumpState::GoingUp && position().y < m_height) {
        m_state = JumpState::GoingDown;
        Transition(onJumpTop);
    }
    m_height = position().y;
}

void IgnoreAirRotationLimits::OnInitialise() {
    m_air = dynamic_cast<MachineAir*>(m_machine.get());
}

void IgnoreAirRotationLimits::OnEnter(const EventParams&) {
    if (!m_air) return;
    // The limits are remembered rather than assumed to be on, so a flyer that had one lifted
    // before keeps it lifted afterwards.
    m_horizontal = m_air->limitHorizontalRotation();
    m_vertical = m_air->limitVerticalRotation();
    m_air->setLimitHorizontalRotation(false);
    m_air->setLimitVerticalRotation(false);
}

void IgnoreAirRotationLimits::OnExit() {
    if (!m_air) return;
    m_air->setLimitHorizontalRotation(m_horizontal);
    m_air->setLimitVerticalRotation(m_vertical);
}

void LookAtPlayer::OnUpdate() {
    if (const Ptr<Transform> dragon = DragonSense::Body()) m_pilot->SetDirection(dragon->position() - position(), true);
}

// The look ends with the state: a pilot left facing the dragon would never turn the way it flies again, and would go
// on probing for obstacles along that look, as far as the dragon was when it left.
void LookAtPlayer::OnExit() {
    m_pilot->SetDirection(m_machine->direction(), false);
}

void ActivateActionPeriodically::OnEnter(const EventParams&) {
    m_pilot->ReleaseAction(data().action);
    // A timer at zero makes the first press come on the first update, not after a rest.
    m_timer = 0.f;
    m_active = false;
}

void ActivateActionPeriodically::OnUpdate() {
    m_timer -= Time::Delta();
    if (m_timer > 0.f) return;
    // With a duration of 1 and a time of 5, the action is held for about 1 second and then
    // released for about 5. Each phase starts from its full length, so a frame's overshoot is not
    // carried over.
    if (m_active) {
        m_pilot->ReleaseAction(data().action);
        m_timer = data().time;
    } else {
        m_pilot->PressAction(data().action);
        m_timer = data().duration;
    }
    m_active = !m_active;
}

}  // namespace game
