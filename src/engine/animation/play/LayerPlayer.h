#pragma once

#include "engine/animation/play/Playback.h"

namespace engine {

class Performance;

/// Takes one layer of one animator from state to state.
///
/// A blend can be interrupted: transitions are those of the state that is being blended in, and what was showing
/// fades out as it stood.
class LayerPlayer {
public:
    LayerPlayer(Performance& performance, int layer);

    float weight() const { return m_weight; }
    void setWeight(float weight) { m_weight = Math::Clamp01(weight); }
    /// During a blend, the state that is left.
    StateInfo CurrentState() const;
    StateInfo NextState() const;
    bool inTransition() const;

    /// Asks for a node at the next `Steer`. Without a time, a state that is playing goes on.
    void Request(int node, std::optional<float> time, float blend) { m_request = {node, time, blend}; }
    void CancelRequest() { m_request.reset(); }
    /// Forgets all states, with no hooks.
    void Clear() { m_visits.clear(); }

    /// Enters the first state if there is none, then follows a request or at most one transition.
    void Steer();
    void Advance(float seconds, std::vector<const ClipEvent*>& events);
    void AddTo(Pose& pose) const;

private:
    struct Visit {
        Playback playback;
        float share = 0.f;    // of all the visits before the last, when the blend began
        bool exited = false;  // it only lends its pose
    };

    struct PlayRequest {
        int node;
        std::optional<float> time;
        float blend;
    };

    const StateGraph& graph() const;
    float blended() const { return m_blendLength > 0.f ? std::min(m_blendTime / m_blendLength, 1.f) : 1.f; }
    int StateWithin(int node);
    void FollowRequest();
    bool FollowTransitionsOf(int node);
    bool IsDue(const StateGraph::Transition& transition) const;
    void GoTo(int state, float start, float blend);
    void Push(int state, float start, float blend);
    void Exit(Visit& visit);
    void EndBlend();
    void EnterMachines(int machine, int from);
    void CallStateHook(void (StateBehaviour::*hook)(Animator&, const StateInfo&, int), const Playback& playback);

    Performance& m_performance;
    int m_layer;
    float m_weight;
    std::vector<Visit> m_visits;  // the last is the newest
    float m_blendTime = 0.f;
    float m_blendLength = 0.f;
    std::optional<PlayRequest> m_request;
};

}  // namespace engine
