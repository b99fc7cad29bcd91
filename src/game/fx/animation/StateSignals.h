// State behaviours that tell the game where an animator has got to. A message calls the method of that name on the
// components of the animator's object.
#pragma once

#include "engine/animation/StateBehaviour.h"
#include "engine/base/Event.h"

namespace game {

/// Reports each round of a looping state, with the state's short hash. A visit begins with an end, which clears away
/// whatever the visit before left running.
class StartEndMachineBehaviour : public StateBehaviour {
    CLASS(StartEndMachineBehaviour, StateBehaviour)

public:
    void OnStateEnter(Animator&, const StateInfo&, int) override { m_lastRound = -1; }
    void OnStateUpdate(Animator& animator, const StateInfo& state, int layer) override;

    Event<int> onStart;
    Event<int> onEnd;

private:
    int m_lastRound = -1;
};

/// Reports the state's short hash.
class StartEndStateMachineBehaviour : public StateBehaviour {
    CLASS(StartEndStateMachineBehaviour, StateBehaviour)

public:
    Event<int> onStateEnter;
    Event<int> onStateExit;

private:
    void OnStateEnter(Animator&, const StateInfo& state, int) override { onStateEnter.Invoke(state.shortHash); }
    void OnStateExit(Animator&, const StateInfo& state, int) override { onStateExit.Invoke(state.shortHash); }
};

class SendMessageOnStateEnterBehaviour : public StateBehaviour {
    CLASS(SendMessageOnStateEnterBehaviour, StateBehaviour)

    void OnStateEnter(Animator& animator, const StateInfo& state, int layer) override;

    std::string m_messageName;
};

class SendMessageOnStateExitBehaviour : public StateBehaviour {
    CLASS(SendMessageOnStateExitBehaviour, StateBehaviour)

    void OnStateExit(Animator& animator, const StateInfo& state, int layer) override;

    std::string m_sendMessageIfNotGoingToThisState = "Attack End";
    std::string m_messageName = "AttackEnd";
};

/// Sends its message plus "Start" and plus "End" around a state.
class StartEndMachineBehaviourMessage : public StateBehaviour {
    CLASS(StartEndMachineBehaviourMessage, StateBehaviour)

    void OnStateEnter(Animator& animator, const StateInfo& state, int layer) override;
    void OnStateExit(Animator& animator, const StateInfo& state, int layer) override;

    std::string m_message = "TurboLoop";
};

/// The same around a machine.
class StartEndSubMachineBehaviourMessage : public StateBehaviour {
    CLASS(StartEndSubMachineBehaviourMessage, StateBehaviour)

    void OnMachineEnter(Animator& animator) override;
    void OnMachineExit(Animator& animator) override;

    std::string m_message = "TurboLoop";
};

/// Keeps a parameter true during a state.
class StateEnterExitFlag : public StateBehaviour {
    CLASS(StateEnterExitFlag, StateBehaviour)

    void OnStateEnter(Animator& animator, const StateInfo& state, int layer) override;
    void OnStateExit(Animator& animator, const StateInfo& state, int layer) override;

    std::string m_flag;
};

/// The same during a machine.
class StateMachineEnterExitFlag : public StateBehaviour {
    CLASS(StateMachineEnterExitFlag, StateBehaviour)

    void OnMachineEnter(Animator& animator) override;
    void OnMachineExit(Animator& animator) override;

    std::string m_flag;
};

/// Deactivates the animator's object when the machine is left.
class DisableAtExitSMB : public StateBehaviour {
    CLASS(DisableAtExitSMB, StateBehaviour)

    void OnMachineExit(Animator& animator) override;
};

}  // namespace game
