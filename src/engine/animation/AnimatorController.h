#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/animation/StateGraph.h"

namespace engine {

/// Parameters and layers of states, shared by any number of animators: see docs/animation.md. It names its clips, so
/// the same controller serves every model that has clips of those names.
class AnimatorController : public Asset {
    CLASS(AnimatorController, Asset)

public:
    const StateGraph& graph() const { return m_graph; }
    /// One of those written in the controller itself, or none.
    std::shared_ptr<AnimationClip> FindClip(const std::string& name) const;

    void OnLoaded(const Json& data, LoadContext& context) override;

private:
    std::map<std::string, std::shared_ptr<AnimationClip>> m_clips;
    // As written; `ReadStateGraph` makes sense of them together.
    Json m_parameters;
    Json m_states;
    Json m_any;
    Json m_entry;
    Json m_blend;
    Json m_behaviours;
    Json m_layers;

    StateGraph m_graph;
};

}  // namespace engine
