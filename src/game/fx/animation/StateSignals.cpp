/*
 * Turns the course of an animator's states and machines into events, messages, flags and
 * deactivation. Each behaviour acts when the engine calls its enter, update or exit hook. Messages
 * pass through Send, which drops them unless the animator sends events; flags and deactivation
 * skip that check.
 */
#include "game/fx/animation/StateSignals.h"

#include "engine/animation/Animator.h"
#include "engine/reflect/Describe.h"

namespace game {

namespace {

void Send(Animator& animator, std::string_view message) {
    if (animator.sendsEvents()) animator.object().Send(message);
}

}  // namespace

DESCRIBE(StartEndMachineBehaviour)
DESCRIBE(StartEndStateMachineBehaviour)
DESCRIBE(SendMessageOnStateEnterBehaviour, m_messageName)
DESCRIBE(SendMessageOnStateExitBehaviour, m_sendMessageIfNotGoingToThisState, m_messageName)
DESCRIBE(StartEndMachineBehaviourMessage, m_message)
DESCRIBE(StartEndSubMachineBehaviourMessage, m_message)
DESCRIBE(StateEnterExitFlag, m_flag)
DESCRIBE(StateMachineEnterExitFlag, m_flag)
DESCRIBE(DisableAtExitSMB)

void StartEndMachineBehaviour::OnStateUpdate(Animator&, const StateInfo& state, int) {
    const int round = Math::ToInt(state.normalizedTime);
    if (round <= m_lastRound) return;
    // m_lastRound is -1 only until the first update of a visit, so just that update raises onEnd
    // before onStart. At a normalizedTime of 0.4, round 0 raises both; at 1.2, round 1 raises
    // onStart alone. If one update jumps from round 0 to round 3, onStart still fires once.
    if (std::exchange(m_lastRound, round) < 0) onEnd.Invoke(state.shortHash);
    onStart.Invoke(state.shortHash);
}

void SendMessageOnStateEnterBehaviour::OnStateEnter(Animator& animator, const StateInfo&, int) {
    Send(animator, m_messageName);
}

void SendMessageOnStateExitBehaviour::OnStateExit(Animator& animator, const StateInfo&, int layer) {
    // The first string is compared with the layer's next state and the second is the message, so
    // the defaults "Attack End" and "AttackEnd" are not interchangeable.
    if (!animator.NextState(layer).Is(m_sendMessageIfNotGoingToThisState)) Send(animator, m_messageName);
}

void StartEndMachineBehaviourMessage::OnStateEnter(Animator& animator, const StateInfo&, int) {
    Send(animator, m_message + "Start");
}

void StartEndMachineBehaviourMessage::OnStateExit(Animator& animator, const StateInfo&, int) {
    Send(animator, m_message + "End");
}

void StartEndSubMachineBehaviourMessage::OnMachineEnter(Animator& animator) {
    Send(animator, m_message + "Start");
}

void StartEndSubMachineBehaviourMessage::OnMachineExit(Animator& animator) {
    Send(animator, m_message + "End");
}

void StateEnterExitFlag::OnStateEnter(Animator& animator, const StateInfo&, int) {
    animator.SetBool(m_flag, true);
}

void StateEnterExitFlag::OnStateExit(Animator& animator, const StateInfo&, int) {
    animator.SetBool(m_flag, false);
}

void StateMachineEnterExitFlag::OnMachineEnter(Animator& animator) {
    animator.SetBool(m_flag, true);
}

void StateMachineEnterExitFlag::OnMachineExit(Animator& animator) {
    animator.SetBool(m_flag, false);
}

void DisableAtExitSMB::OnMachineExit(Animator& animator) {
    animator.object().SetActive(false);
}

}  // namespace game
