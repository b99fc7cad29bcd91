/*
 * Runs the clock of one state and mixes its clips. Time is counted in rounds of the state's
 * length: the whole part is the rounds done and the fraction is the place within the clips.
 * `Weigh` finds the weights, length and looping, `Advance` moves the clock, and the tests for
 * transitions and events look at the stretch between `m_timeBefore` and `m_time`. So `Advance` has
 * to come before them in each frame.
 */
#include "engine/animation/play/Playback.h"

#include "engine/animation/play/Parameters.h"
#include "engine/animation/play/Pose.h"

namespace engine {
namespace {

/// Of a state without a clip, or with a mere pose.
constexpr float LENGTH_WITHOUT_MOTION = 1.f;
/// A clock that is this near to a point counts as there, so that ten frames of a tenth make a whole.
constexpr double NEAR_ENOUGH = 1e-5;
/// However far one frame steps, the events of no more rounds than this are sent.
constexpr double MAX_EVENT_ROUNDS = 64;

}  // namespace

Playback::Playback(const ClipSet& clips, const Parameters& parameters, int state, float start)
    : m_clips(&clips), m_time(start), m_timeBefore(start), m_state(state) {
    Weigh(parameters);
}

StateInfo Playback::info() const {
    const float speed = std::abs(node().speed);
    // A length of 2 at speed 0.5 reads as 4. The parameter in `speedBy` is not counted.
    return {node().shortHash, node().fullHash, speed > 0.f ? m_length / speed : m_length, static_cast<float>(m_time),
            m_loops};
}

/// Gradient bands: a clip's weight falls from 1 at its own place to 0 at each other clip's. On a line that is plain
/// interpolation between neighbours.
void Playback::Mix(Vec2 at) {
    const std::span motions = std::span(m_clips->graph().motions).subspan(node().firstMotion, node().motionCount);
    float total = 0.f;
    for (size_t i = 0; i < motions.size(); ++i) {
        float weight = 1.f;
        for (const StateGraph::Motion& other : motions) {
            const Vec2 way = other.place - motions[i].place;
            // Skips the motion itself and others at the same place, which would divide by zero.
            // Motions that share a place get equal weights.
            if (way.lengthSquared() == 0.f) continue;
            // For clips at 0, 1 and 2 on a line and a point at 1.5, the weights come out as 0, 0.5
            // and 0.5.
            weight = std::min(weight, 1.f - Vec2::Dot(at - motions[i].place, way) / way.lengthSquared());
        }
        total += m_weights[i] = std::max(weight, 0.f);
    }
    for (size_t i = 0; i < motions.size(); ++i) m_weights[i] = total > 0.f ? m_weights[i] / total : 0.f;
}

void Playback::Weigh(const Parameters& parameters) {
    const StateGraph::Node& state = node();
    if (state.motionCount > 1) Mix({parameters.ValueOr(state.mixBy[0], 0.f), parameters.ValueOr(state.mixBy[1], 0.f)});

    float length = 0.f;
    float timedWeight = 0.f;
    float heaviest = 0.f;
    m_heaviest = nullptr;
    for (int i = 0; i < state.motionCount; ++i) {
        const AnimationClip* clip = motion(i).clip.get();
        if (!clip) continue;
        length += clip->length() * m_weights[i];
        if (clip->length() > 0.f) timedWeight += m_weights[i];
        if (m_weights[i] > heaviest) {
            heaviest = m_weights[i];
            m_heaviest = clip;
        }
    }
    // The mean over clips that have a length: a clip of 2 seconds and a still pose, each at 0.5,
    // give 1 / 0.5 = 2, not 1.
    length = state.length.value_or(timedWeight > 0.f ? length / timedWeight : 0.f);
    // Never 0, since `Advance` divides by it.
    m_length = length > 0.f ? length : LENGTH_WITHOUT_MOTION;
    m_loops = state.loop.value_or(m_heaviest && m_heaviest->loops());
}

void Playback::Advance(float seconds, const Parameters& parameters) {
    if (node().motionCount > 1) Weigh(parameters);
    m_justStarted = std::exchange(m_fresh, false);
    // Set before the early return below, so that a frame without a valid step covers an empty
    // stretch and repeats no events.
    m_timeBefore = m_time;
    // A tenth of a second at speed 2 in a state of 4 seconds makes 0.05 rounds. As time is in
    // rounds, a change of length does not make the pose jump.
    const double step = double{seconds} * node().speed * parameters.ValueOr(node().speedBy, 1.f) / m_length;
    if (!std::isfinite(step)) return;
    m_time += step;
    if (const double whole = std::ceil(m_time); step > 0 && whole - m_time < NEAR_ENOUGH) m_time = whole;
}

bool Playback::HasJustReached(float rounds) const {
    if (!HasReached(rounds)) return false;
    // In a loop, a point within the first round is reached anew in every round. For 0.75, going
    // from 1.7 to 1.8 lifts the floor from 0 to 1, and the next frame no longer does. In other
    // cases it stays true once reached.
    return !m_loops || rounds > 1.f || std::floor(m_time - rounds) > std::floor(m_timeBefore - rounds);
}

void Playback::CollectEvents(std::pmr::vector<const ClipEvent*>& events) const {
    std::span<const ClipEvent> clipEvents;
    // Only the heaviest clip sends events, so mixed walk cycles do not each send their own.
    if (m_heaviest && !node().backwards) clipEvents = m_heaviest->events();
    if ((clipEvents.empty() && node().events.empty()) || m_time < m_timeBefore) return;

    const double last = m_loops ? std::floor(m_time) : 0;
    // From 1.9 to 2.1, rounds 1 and 2 are both searched. Without a loop there is only round 0.
    const double first = m_loops ? std::max(std::floor(m_timeBefore), last - MAX_EVENT_ROUNDS) : 0;
    for (int passed = 0; passed <= last - first; ++passed) {
        const size_t start = events.size();
        for (const std::span<const ClipEvent> list : {clipEvents, std::span<const ClipEvent>(node().events)}) {
            for (const ClipEvent& event : list) {
                const double at = first + passed + event.time;
                // The start of the stretch belongs to the frame before, so an event on the border
                // is not sent twice. Only the first advance includes it, or an event at the very
                // start would be lost.
                if (at > m_time || at < m_timeBefore || (at == m_timeBefore && !m_justStarted)) continue;
                // Sorts within this round only, behind what is already in the list. At equal times
                // the clip's events come before the state's.
                events.insert(
                    std::ranges::upper_bound(events.begin() + start, events.end(), event.time, {}, &ClipEvent::time),
                    &event);
            }
        }
    }
}

void Playback::AddTo(Pose& pose, float weight) const {
    // Taking the floor also suits a clock below zero: -0.25 gives 0.75. Without a loop the state
    // holds its first or last pose.
    float phase = static_cast<float>(m_loops ? m_time - std::floor(m_time) : std::clamp(m_time, 0.0, 1.0));
    if (node().backwards) phase = 1.f - phase;
    for (int i = 0; i < node().motionCount; ++i) {
        const ClipSet::Motion& played = motion(i);
        // All clips are read at the same phase, which keeps them in step: halfway is 1 second into
        // a clip of 2 and 0.5 into a clip of 1.
        if (played.clip && m_weights[i] > 0.f) pose.Add(played, phase * played.clip->length(), weight * m_weights[i]);
    }
}

}  // namespace engine
