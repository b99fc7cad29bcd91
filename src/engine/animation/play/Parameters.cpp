/*
 * Keeps the parameter values and tests the conditions of transitions against them. A trigger is
 * used in two steps: `UseTriggers` notes it when a transition is taken, and `ClearUsedTriggers`
 * sets it to 0 once all layers have steered. In between, other layers can still react to it.
 */
#include "engine/animation/play/Parameters.h"

namespace engine {

Parameters::Parameters(const StateGraph& graph, std::pmr::memory_resource* memory)
    : m_graph(graph),
      m_values(static_cast<float*>(memory->allocate(graph.parameters.size() * sizeof(float), alignof(float))),
               graph.parameters.size()),
      m_usedTriggers(memory) {
    m_usedTriggers.reserve(graph.layers.size());
    Reset();
}

// Counts the elements only; the caller adds room for alignment.
size_t Parameters::MemoryFor(const StateGraph& graph) {
    return graph.parameters.size() * sizeof(float) + graph.layers.size() * sizeof(int);
}

void Parameters::Reset() {
    std::ranges::transform(m_graph.parameters, m_values.begin(), &AnimatorParameter::initial);
    // Otherwise a trigger whose initial value is not 0 would be cleared right after the reset.
    m_usedTriggers.clear();
}

void Parameters::Set(AnimatorName name, float value) {
    const int parameter = m_graph.FindParameter(name);
    if (parameter == StateGraph::NONE || std::isnan(value)) return;
    m_values[parameter] = value;
    // A trigger set again after its use, say by an enter hook, must outlive the coming
    // `ClearUsedTriggers` and count for the next frame. Several layers may have noted it, so all
    // entries go.
    std::erase(m_usedTriggers, parameter);
}

bool Parameters::Passes(const StateGraph::Test& test) const {
    using enum StateGraph::Test::Is;
    const float value = m_values[test.parameter];
    switch (test.is) {
        case Equal: return value == test.value;
        case Unequal: return value != test.value;
        case Less: return value < test.value;
        case AtMost: return value <= test.value;
        case Greater: return value > test.value;
        case AtLeast: return value >= test.value;
    }
    return false;
}

const StateGraph::Clause* Parameters::Satisfied(const StateGraph::Transition& transition) const {
    // Lets null mean that nothing holds, while a transition without a condition still yields a
    // clause, one with no triggers to use up.
    static const StateGraph::Clause always;
    if (transition.when.empty()) return &always;
    for (const StateGraph::Clause& clause : transition.when) {
        if (std::ranges::all_of(clause, [&](const StateGraph::Test& test) { return Passes(test); })) return &clause;
    }
    return nullptr;
}

bool Parameters::IsSetTrigger(int parameter) const {
    return m_graph.parameters[parameter].kind == ParameterKind::Trigger && m_values[parameter] != 0.f;
}

bool Parameters::HasTrigger(const StateGraph::Clause& clause) const {
    return std::ranges::any_of(clause, [&](const StateGraph::Test& test) { return IsSetTrigger(test.parameter); });
}

void Parameters::UseTriggers(const StateGraph::Clause& clause) {
    for (const StateGraph::Test& test : clause) {
        // A clause can also hold because a trigger is not set, and such a trigger is not noted.
        if (IsSetTrigger(test.parameter)) m_usedTriggers.push_back(test.parameter);
    }
}

void Parameters::ClearUsedTriggers() {
    for (const int parameter : m_usedTriggers) m_values[parameter] = 0.f;
    m_usedTriggers.clear();
}

}  // namespace engine
