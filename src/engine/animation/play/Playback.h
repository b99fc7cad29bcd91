#pragma once

#include <memory_resource>

#include "engine/animation/play/ClipSet.h"

namespace engine {

class Parameters;
class Pose;

/// One visit to one state: its clock, and the weights of its clips.
class Playback {
public:
    Playback(const ClipSet& clips, const Parameters& parameters, int state, float start);

    int state() const { return m_state; }
    StateInfo info() const;
    /// True until it is first advanced.
    bool fresh() const { return m_fresh; }
    void Seek(float rounds) { m_time = m_timeBefore = rounds; }

    void Advance(float seconds, const Parameters& parameters);
    /// Whether the clock is at `rounds` or past it.
    bool HasReached(float rounds) const { return m_time >= rounds; }
    /// The same, but for a looping state only just after it has passed that point of any round.
    bool HasJustReached(float rounds) const;
    /// Adds the events that the last advance passed. Of a mix, only the heaviest clip has events.
    void CollectEvents(std::pmr::vector<const ClipEvent*>& events) const;
    void AddTo(Pose& pose, float weight) const;

private:
    const StateGraph::Node& node() const { return m_clips->graph().nodes[m_state]; }
    const ClipSet::Motion& motion(int index) const { return m_clips->motions()[node().firstMotion + index]; }
    void Weigh(const Parameters& parameters);
    void Mix(Vec2 at);

    // What every advance reads comes first, and the weights after, so that a visit to a state of one clip, or of a
    // few, reads one line of memory.
    const ClipSet* m_clips;
    double m_time;  // rounds
    double m_timeBefore;
    const AnimationClip* m_heaviest = nullptr;
    int m_state;
    float m_length = 1.f;  // seconds
    bool m_fresh = true;
    bool m_justStarted = true;  // the last advance was the first, so its start counts as passed
    bool m_loops = false;
    std::array<float, StateGraph::MAX_MIXED_CLIPS> m_weights{1.f};
};

}  // namespace engine
