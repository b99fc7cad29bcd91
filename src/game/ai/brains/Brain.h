#pragma once

#include "engine/reflect/Asset.h"
#include "game/ai/brains/BrainEvent.h"

namespace game {

/// A state as a brain's file gives it.
struct BrainStateSource {
    RECORD(BrainStateSource)

    std::vector<std::string> m_do;
    std::map<std::string, std::string> m_on;  // event: state
};

/// The plan of a creature's mind: named states, the behaviours that run in each, and the events that lead from one to
/// another. Each creature runs it in a `StateMachine` of its own. The form of the file is in docs/creatures.md.
class Brain : public Asset {
    CLASS(Brain, Asset)

public:
    struct Transition {
        BrainEvent event;
        int to;  // an index into `states`
    };

    struct State {
        std::string name;
        std::vector<const Class*> behaviours;
        std::vector<Transition> transitions;
    };

    void OnLoaded(const Json& data, LoadContext& context) override;

    const std::vector<State>& states() const { return m_plan; }
    /// One is drawn at each spawn.
    const std::vector<int>& firstStates() const { return m_firstStates; }
    /// Whether one instance of the behaviour runs on through all the states that list it.
    bool IsShared(const Class& behaviour) const;
    /// The state that `event` leads to from state `from`, which may be -1 for none. -1 when it leads nowhere.
    int Follow(BrainEvent event, int from) const;

private:
    class Compiler;

    std::vector<std::string> m_first;
    std::vector<std::string> m_shared;
    std::map<std::string, std::string> m_any;
    std::map<std::string, BrainStateSource> m_states;

    std::vector<State> m_plan;
    std::vector<int> m_firstStates;
    std::vector<Transition> m_anyStateTransitions;
};

}  // namespace game
