#pragma once

#include "engine/animation/play/LayerPlayer.h"
#include "engine/animation/play/Parameters.h"
#include "engine/animation/play/Pose.h"
#include "engine/base/Guard.h"

namespace engine {

/// All that one animator has of one controller: parameters, states, behaviours and pose.
class alignas(64) Performance {
public:
    Performance(Animator& animator, std::shared_ptr<const ClipSet> clips);
    Performance(const Performance&) = delete;

    const ClipSet& clips() const { return *m_clipSet; }
    Parameters& parameters() { return m_parameters; }
    std::span<LayerPlayer> layers() { return m_layers; }
    std::span<const std::unique_ptr<StateBehaviour>> behaviours() const { return m_behaviours; }

    /// Does nothing when called from inside itself.
    void Advance(float seconds);
    /// Resets the parameters now, and the states at the next advance. One that is under way calls nothing more.
    void Stop();
    /// True from the start, and from `Stop`, until the next advance.
    bool stopped() const { return m_stopped; }
    /// Gives all that clips have changed its rest value.
    void LetGo();

    /// Calls `call(behaviour, animator)` on the behaviours of one node.
    template <class Call>
    void CallBehaviours(int node, Call call) {
        for (const int index : m_clipSet->graph().nodes[node].behaviours) {
            StateBehaviour& behaviour = *m_behaviours[index];
            if (!m_stopped) Guard(&m_culprit, [&] { call(behaviour, m_animator); });
        }
    }

private:
    void Show();
    void SendEvents();

    /// Hands out, and frees, the block that starts with it.
    struct Block {
        void operator()(std::pmr::monotonic_buffer_resource* memory) const;
    };

    /// One block for the lists that an advance walks, one after the other: the parameters' values, the layers, their
    /// visits and the pose's. Spread over the heap, each would cost lines of memory of its own.
    std::unique_ptr<std::pmr::monotonic_buffer_resource, Block> m_memory;
    // What an advance reads comes first.
    bool m_stopped = true;
    bool m_advancing = false;
    bool m_posed = false;             // whether `m_pose` is made
    const ClipSet* m_clipSet;         // that of `m_clips`
    std::span<LayerPlayer> m_layers;  // in the block
    Parameters m_parameters;
    std::pmr::vector<const ClipEvent*> m_events;
    Animator& m_animator;
    const Trackable& m_culprit;  // the animator again, for error messages
    std::vector<std::unique_ptr<StateBehaviour>> m_behaviours;
    std::optional<Pose> m_pose;  // made late, when the objects are all there and laid out
    std::shared_ptr<const ClipSet> m_clips;
};

}  // namespace engine
