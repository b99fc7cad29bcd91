#pragma once

#include "engine/animation/play/LayerPlayer.h"
#include "engine/animation/play/Parameters.h"
#include "engine/animation/play/Pose.h"
#include "engine/base/Guard.h"

namespace engine {

/// All that one animator has of one controller: parameters, states, behaviours and pose.
class Performance {
public:
    Performance(Animator& animator, std::shared_ptr<const ClipSet> clips);
    Performance(const Performance&) = delete;

    const ClipSet& clips() const { return *m_clips; }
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
        for (const int index : m_clips->graph().nodes[node].behaviours) {
            StateBehaviour& behaviour = *m_behaviours[index];
            if (!m_stopped) Guard(&m_culprit, [&] { call(behaviour, m_animator); });
        }
    }

private:
    void Show();
    void SendEvents();

    Animator& m_animator;
    const Trackable& m_culprit;  // the animator again, for error messages
    std::shared_ptr<const ClipSet> m_clips;
    Parameters m_parameters;
    std::vector<LayerPlayer> m_layers;
    std::vector<std::unique_ptr<StateBehaviour>> m_behaviours;
    std::optional<Pose> m_pose;  // made late, when the objects are all there and laid out
    std::vector<const ClipEvent*> m_events;
    bool m_stopped = true;
    bool m_advancing = false;
};

}  // namespace engine
