/*
 * Decides which state a layer is in and blends the poses of the states it passes through. Each
 * frame `Steer` follows a request or a transition, and `GoTo` then pushes a new visit and calls
 * the hooks. `Advance` moves the clocks of all visits and drops the old ones once the blend is
 * over, and `AddTo` adds their weighted poses. The visits are the shared state: the last is the
 * newest, and those before it fade out together.
 */
#include "engine/animation/play/LayerPlayer.h"

#include "engine/animation/play/Performance.h"

namespace engine {
namespace {

constexpr int NONE = StateGraph::NONE;

}  // namespace

// Starts without a visit, so the first `Steer` enters a state. The performance is itself still
// being built here, and only its clips are read.
LayerPlayer::LayerPlayer(Performance& performance, int layer, std::pmr::memory_resource* memory)
    : m_performance(performance),
      m_visits(*memory),
      m_weight(performance.clips().graph().layers[layer].weight),
      m_layer(layer) {}

size_t LayerPlayer::MemoryFor() {
    return MAX_VISITS * sizeof(Visit) + alignof(Visit);
}

const StateGraph& LayerPlayer::graph() const {
    return m_performance.clips().graph();
}

// A state that blends into itself is exited at once, so that blend shows in the pose but does not
// count as a transition.
bool LayerPlayer::inTransition() const {
    return !m_performance.stopped() && m_visits.size() > 1 && !m_visits[m_visits.size() - 2].exited;
}

StateInfo LayerPlayer::CurrentState() const {
    if (!m_visits.empty() && !m_performance.stopped()) {
        return m_visits[m_visits.size() - (inTransition() ? 2 : 1)].playback.info();
    }
    // After a stop the old visits linger until the next advance, so the answer is the first state
    // at its start. Entries are not tried here, and `Steer` may pick another state.
    int first = graph().layers[m_layer].root;
    while (graph().nodes[first].isMachine) ++first;
    return Playback(m_performance.clips(), m_performance.parameters(), first, 0.f).info();
}

StateInfo LayerPlayer::NextState() const {
    return inTransition() ? m_visits.back().playback.info() : StateInfo{};
}

// Uses up the triggers of each entry that it follows, so call it only to go there. If no entry
// holds, the node listed right after the machine is its default.
int LayerPlayer::StateWithin(int node) {
    Parameters& parameters = m_performance.parameters();
    if (!graph().nodes[node].isMachine) return node;
    for (const StateGraph::Transition& entry : graph().nodes[node].entries) {
        if (const StateGraph::Clause* clause = parameters.Satisfied(entry)) {
            parameters.UseTriggers(*clause);
            return StateWithin(entry.target);
        }
    }
    return StateWithin(node + 1);
}

void LayerPlayer::Steer() {
    if (m_request) {
        FollowRequest();
    } else {
        if (m_visits.empty()) GoTo(StateWithin(graph().layers[m_layer].root), 0.f, 0.f);
        // The enter hooks of the first state may have made a request, which then goes before any
        // transition.
        if (!m_request) FollowTransitionsOf(m_visits.back().playback.state());
    }
    // An enter hook may have asked for another point of its state.
    if (m_request && !m_performance.stopped()) FollowRequest();
}

void LayerPlayer::FollowRequest() {
    // Taken out before `GoTo` runs hooks, so that a request made by a hook is kept and not wiped
    // afterwards.
    const PlayRequest request = *std::exchange(m_request, std::nullopt);
    const int state = StateWithin(request.node);
    Playback* playing = m_visits.empty() ? nullptr : &m_visits.back().playback;
    // A state that is already playing is entered anew only if a time is given and it has advanced
    // since it began. While still fresh it is merely moved to that time, without a second round of
    // exit and enter hooks.
    if (!playing || playing->state() != state || (request.time && !playing->fresh())) {
        GoTo(state, request.time.value_or(0.f), request.blend);
    } else if (request.time) {
        playing->Seek(*request.time);
    }
}

/// Tries those of the machines around `node` first, outermost first. Says whether one was taken.
bool LayerPlayer::FollowTransitionsOf(int index) {
    const StateGraph::Node& node = graph().nodes[index];
    if (node.parent != NONE && !node.locked && FollowTransitionsOf(node.parent)) return true;

    Parameters& parameters = m_performance.parameters();
    for (const StateGraph::Transition& transition : node.transitions) {
        const StateGraph::Clause* clause = parameters.Satisfied(transition);
        if (!clause || !IsDue(transition)) continue;
        // A machine's transition that holds keeps the layer where it has led, also against those listed after it.
        const bool alreadyThere = graph().IsInside(m_visits.back().playback.state(), transition.target);
        // Returning false ends only this machine's list: the nodes inside it still get their turn.
        // A clause with a set trigger is followed even so, and restarts or changes the state
        // within.
        if (node.isMachine && alreadyThere && !parameters.HasTrigger(*clause)) return false;

        // The values stay set until `ClearUsedTriggers`, so the entries that `StateWithin` tries
        // next can still test the same trigger.
        parameters.UseTriggers(*clause);
        const int state = StateWithin(transition.target);
        GoTo(state, transition.start, transition.blend.value_or(graph().nodes[state].blend));
        return true;
    }
    return false;
}

// Without a condition, any time past the point will do. With one, a looping state must pass the
// point in this very frame if it lies within the first round.
bool LayerPlayer::IsDue(const StateGraph::Transition& transition) const {
    if (!transition.after) return true;
    const Playback& playback = m_visits.back().playback;
    return transition.when.empty() ? playback.HasReached(*transition.after)
                                   : playback.HasJustReached(*transition.after);
}

// Hooks run in a fixed order: state exit, machine exits from the inside out, machine enters from
// the outside in, state enter. With a blend to another state, the state exit waits for `EndBlend`
// or the next `GoTo`.
void LayerPlayer::GoTo(int state, float start, float blend) {
    const int from = m_visits.empty() ? NONE : m_visits.back().playback.state();
    // An interrupted blend exits the state that it was leaving, so at most one visit before the
    // last is ever not exited.
    if (inTransition()) Exit(m_visits[m_visits.size() - 2]);
    Push(state, start, blend);

    if (from != NONE) {
        // The behaviours of a state that follows itself must not hear of the exit after the enter.
        if (!(blend > 0.f) || from == state) Exit(m_visits[m_visits.size() - 2]);
        if (!(blend > 0.f)) EndBlend();
        // Stops at the first machine that also holds the new state: between two machines of one
        // parent, the parent hears nothing.
        for (int machine = graph().nodes[from].parent; !graph().IsInside(state, machine);
             machine = graph().nodes[machine].parent) {
            m_performance.CallBehaviours(
                machine, [](StateBehaviour& behaviour, Animator& animator) { behaviour.OnMachineExit(animator); });
        }
    }
    EnterMachines(graph().nodes[state].parent, from);
    CallStateHook(&StateBehaviour::OnStateEnter, m_visits.back().playback);
}

void LayerPlayer::Push(int state, float start, float blend) {
    // Freezes the present mix as shares that sum to 1. If A is a quarter of the way into B when C
    // comes, A gets 0.75 and B 0.25. This must come before the blend time is reset, since
    // `blended` reads it.
    for (Visit& visit : m_visits) visit.share *= 1.f - blended();
    if (!m_visits.empty()) m_visits.back().share = m_visits.size() > 1 ? blended() : 1.f;
    if (m_visits.size() == MAX_VISITS) {
        // `push_back` does not check for room. The second oldest takes over the share of the one
        // dropped, which keeps the sum at 1.
        m_visits[1].share += m_visits[0].share;
        m_visits.erase(m_visits.begin());
    }
    m_visits.push_back(Visit(Playback(m_performance.clips(), m_performance.parameters(), state, start)));
    m_blendTime = 0.f;
    m_blendLength = blend;
}

void LayerPlayer::Exit(Visit& visit) {
    if (!visit.exited) CallStateHook(&StateBehaviour::OnStateExit, visit.playback);
    visit.exited = true;
}

// Needs at least two visits. Those before the last two were exited by earlier calls of `GoTo`.
void LayerPlayer::EndBlend() {
    Exit(m_visits[m_visits.size() - 2]);
    m_visits.erase(m_visits.begin(), m_visits.end() - 1);
}

void LayerPlayer::EnterMachines(int machine, int from) {
    if (machine == NONE || graph().IsInside(from, machine)) return;
    // Recursing before the call makes the outermost machine hear first.
    EnterMachines(graph().nodes[machine].parent, from);
    m_performance.CallBehaviours(
        machine, [](StateBehaviour& behaviour, Animator& animator) { behaviour.OnMachineEnter(animator); });
}

void LayerPlayer::CallStateHook(void (StateBehaviour::*hook)(Animator&, const StateInfo&, int),
                                const Playback& playback) {
    for (int node = playback.state(); node != NONE; node = graph().nodes[node].parent) {
        m_performance.CallBehaviours(node, [&](StateBehaviour& behaviour, Animator& animator) {
            (behaviour.*hook)(animator, playback.info(), m_layer);
        });
    }
}

void LayerPlayer::Advance(float seconds, std::pmr::vector<const ClipEvent*>& events) {
    for (Visit& visit : m_visits) {
        visit.playback.Advance(seconds, m_performance.parameters());
        // A visit that was exited keeps its clock running for the pose, but sends no events and
        // gets no updates.
        if (visit.exited) continue;
        visit.playback.CollectEvents(events);
        CallStateHook(&StateBehaviour::OnStateUpdate, visit.playback);
    }
    // Counts real seconds whatever the speed of the states, and a negative step moves the blend on
    // too.
    m_blendTime += std::abs(seconds);
    if (m_visits.size() > 1 && blended() >= 1.f) EndBlend();
}

void LayerPlayer::AddTo(Pose& pose) const {
    if (m_weight == 0.f) return;
    const float newest = m_visits.size() > 1 ? blended() : 1.f;
    for (const Visit& visit : m_visits) {
        // With shares of 0.75 and 0.25 and the newest at 0.5, the weights are 0.375, 0.125 and
        // 0.5, so they sum to 1. The layer's own weight comes in only at `EndLayer`.
        const float weight = &visit == &m_visits.back() ? newest : visit.share * (1.f - newest);
        if (weight > 0.f) visit.playback.AddTo(pose, weight);
    }
    pose.EndLayer(m_weight, graph().layers[m_layer].additive);
}

}  // namespace engine
