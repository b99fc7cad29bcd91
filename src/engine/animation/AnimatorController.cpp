/*
 * Once loaded, names the controller's own clips and turns its sections, as written, into the state
 * graph that animators share.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/animation/StateGraphReader.h"
#include "engine/reflect/Describe.h"

namespace engine {

DESCRIBE(AnimatorController, m_clips, m_parameters, m_states, m_any, m_entry, m_blend, m_behaviours, m_layers)

std::shared_ptr<AnimationClip> AnimatorController::FindClip(const std::string& name) const {
    const auto found = m_clips.find(name);
    return found == m_clips.end() ? nullptr : found->second;
}

void AnimatorController::OnLoaded(const Json& data, LoadContext& context) {
    for (const auto& [name, clip] : m_clips) {
        // A clip that brings a name keeps it; the key only fills in for a missing one.
        if (clip && clip->name().empty()) clip->setName(name);
    }
    m_graph = ReadStateGraph(data, context);
}

}  // namespace engine
