/*
 * Looks up parameters and nodes by the hash of a name, giving their index in the graph or `NONE`.
 */
#include "engine/animation/StateGraph.h"

#include "engine/reflect/Describe.h"

namespace engine {

DESCRIBE(StateBehaviour)

int StateGraph::FindParameter(AnimatorName name) const {
    const auto found = std::ranges::find(parameters, name.hash, &AnimatorParameter::hash);
    return found == parameters.end() ? NONE : static_cast<int>(found - parameters.begin());
}

int StateGraph::FindNode(AnimatorName name, int layer) const {
    // Full names are tried on all nodes first, so a full match beats a short one that stands
    // earlier.
    for (const auto hash : {&Node::fullHash, &Node::shortHash}) {
        const auto found = std::ranges::find_if(
            nodes, [&](const Node& node) { return node.*hash == name.hash && (layer == NONE || node.layer == layer); });
        if (found != nodes.end()) return static_cast<int>(found - nodes.begin());
    }
    return NONE;
}

}  // namespace engine
