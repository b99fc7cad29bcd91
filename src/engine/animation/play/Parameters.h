#pragma once

#include <memory_resource>

#include "engine/animation/StateGraph.h"

namespace engine {

/// The values of one animator's parameters. All kinds are kept as floats; true is 1.
class Parameters {
public:
    /// Its lists come from `memory`, which must outlive it.
    Parameters(const StateGraph& graph, std::pmr::memory_resource* memory);
    /// What its lists take of that memory, at most, while no more triggers are used at once than there are layers.
    static size_t MemoryFor(const StateGraph& graph);

    void Reset();
    /// An unknown name reads as 0, and setting it does nothing.
    float Get(AnimatorName name) const { return ValueOr(m_graph.FindParameter(name), 0.f); }
    void Set(AnimatorName name, float value);
    float ValueOr(int parameter, float fallback) const { return parameter < 0 ? fallback : m_values[parameter]; }

    /// The first clause of the transition's condition that holds, an empty one if it has no condition, or none.
    const StateGraph::Clause* Satisfied(const StateGraph::Transition& transition) const;
    bool HasTrigger(const StateGraph::Clause& clause) const;
    /// The clause's triggers are used up, though the other layers still see them until `ClearUsedTriggers`.
    void UseTriggers(const StateGraph::Clause& clause);
    void ClearUsedTriggers();

private:
    bool Passes(const StateGraph::Test& test) const;
    bool IsSetTrigger(int parameter) const;

    const StateGraph& m_graph;
    std::span<float> m_values;  // in the memory that it was given
    std::pmr::vector<int> m_usedTriggers;
};

}  // namespace engine
