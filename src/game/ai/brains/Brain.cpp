/*
 * Turns the loaded text of a brain into a plan that works with indices and classes, and answers
 * which state an event leads to. OnLoaded checks each name through the Compiler, which reports
 * errors and carries on, so that one load shows them all. Follow and IsShared then only read the
 * result.
 */
#include "game/ai/brains/Brain.h"

#include "engine/reflect/Describe.h"
#include "game/ai/body/Signals.h"
#include "game/ai/brains/StateComponent.h"

namespace game {

DESCRIBE(Brain, m_first, m_shared, m_any, m_states)
DESCRIBE(BrainStateSource, m_do, m_on)

/// Turns names into indices and classes, and reports those that name nothing.
class Brain::Compiler {
public:
    // Keeps references only, so it must not outlive the brain or the load context.
    Compiler(const Brain& brain, LoadContext& context) : m_brain(brain), m_context(context) {}

    int FindState(const std::string& name, const Json& at) const {
        const auto found = m_brain.m_states.find(name);
        // The index is the position in m_states: the third entry gets 2. OnLoaded fills m_plan in
        // the same order, so it fits there too.
        if (found != m_brain.m_states.end()) return static_cast<int>(std::distance(m_brain.m_states.begin(), found));
        m_context.Error(at, fmt::format("there is no state '{}'", name));
        // Stands for no state; Follow treats such a target as if the transition were absent.
        return -1;
    }

    std::vector<const Class*> FindBehaviours(const std::vector<std::string>& names, const Json& at) const {
        std::vector<const Class*> found;
        for (const std::string& name : names) {
            const Class* type = Class::Find(name);
            // A name passes only if its class exists, can be created and is a StateComponent.
            // Others are left out, so the result may be shorter than the list of names.
            if (type && type->creatable() && type->IsA(StateComponent::StaticClass())) {
                found.push_back(type);
            } else {
                m_context.Error(at, fmt::format("there is no behaviour '{}'", name));
            }
        }
        return found;
    }

    std::vector<Transition> Link(const std::map<std::string, std::string>& source,
                                 std::span<const Class* const> behaviours, const Json& at) const {
        std::vector<Transition> transitions;
        for (const auto& [name, state] : source) {
            const BrainEvent event{std::string_view(name)};
            // An event that nobody raises is reported, yet its transition is still linked.
            if (!SignalTriggers::Contains(event) && !AnyRaises(behaviours, event)) {
                m_context.Error(at, fmt::format("neither the body nor a behaviour here raises '{}'", name));
            }
            transitions.push_back({event, FindState(state, at)});
        }
        return transitions;
    }

private:
    static bool AnyRaises(std::span<const Class* const> behaviours, BrainEvent event) {
        return std::ranges::any_of(behaviours, [event](const Class* type) {
            // The events are asked of an instance, so one is created just for this. The cast
            // relies on FindBehaviours having let through only StateComponents.
            return std::ranges::count(static_cast<StateComponent&>(*type->Create()).events(), event) > 0;
        });
    }

    const Brain& m_brain;
    LoadContext& m_context;
};

void Brain::OnLoaded(const Json& data, LoadContext& context) {
    const Compiler compiler(*this, context);
    std::vector<const Class*> allBehaviours;
    // Cleared so that loading again replaces the plan instead of adding to it.
    m_plan.clear();
    for (const auto& [name, source] : m_states) {
        const Json& at = data["states"][name];
        const std::vector<const Class*> behaviours = compiler.FindBehaviours(source.m_do, at);
        m_plan.push_back({name, behaviours, compiler.Link(source.m_on, behaviours, at)});
        // Transitions from any state may be triggered by a behaviour of whichever state is active,
        // so they are checked against all of these.
        allBehaviours.insert(allBehaviours.end(), behaviours.begin(), behaviours.end());
    }
    m_anyStateTransitions = compiler.Link(m_any, allBehaviours, data["any"]);
    // Called only to report wrong names; the result is dropped, because IsShared compares names.
    compiler.FindBehaviours(m_shared, data["shared"]);
    m_firstStates.clear();
    for (const std::string& name : m_first) m_firstStates.push_back(compiler.FindState(name, data["first"]));
}

bool Brain::IsShared(const Class& behaviour) const {
    return std::ranges::find(m_shared, behaviour.name()) != m_shared.end();
}

int Brain::Follow(BrainEvent event, int from) const {
    const auto search = [event](const std::vector<Transition>& transitions) {
        const auto found = std::ranges::find(transitions, event, &Transition::event);
        return found == transitions.end() ? -1 : found->to;
    };
    // The state's own transition wins. If state 2 sends an event to 4 and the common list sends it
    // to 1, the answer is 4 from state 2 and 1 from a state without an entry. A negative start
    // uses the common list alone, and -1 means that nothing follows.
    const int own = from < 0 ? -1 : search(m_plan[from].transitions);
    return own >= 0 ? own : search(m_anyStateTransitions);
}

}  // namespace game
