/*
 * Builds a clip from a model's animation or from loaded data, in both cases as tracks plus events
 * sorted by time. Event times start out in seconds. They become shares of the clip's length in the
 * last step, which therefore has to follow whatever settles that length and may run only once per
 * load.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/reflect/Describe.h"
#include "engine/render/model/ModelAnimation.h"

namespace engine {

DESCRIBE(AnimationClip, m_loop, m_length, m_tracks, m_events)

AnimationClip::AnimationClip(const ModelAnimation& animation)
    : m_loop(animation.extras["loop"].AsBool()), m_length(animation.length) {
    setName(animation.name);
    for (const ModelChannel& channel : animation.channels) m_loadedTracks.emplace_back(channel);
    for (const Json& event : animation.extras["events"].items()) {
        const Json argument = event["argument"].isNull() ? Json() : event["argument"];
        m_loadedEvents.push_back({std::max(0.f, event["time"].AsFloat()), event["method"].AsString(), argument});
    }
    std::ranges::stable_sort(m_loadedEvents, {}, &ClipEvent::time);
    MakeEventTimesShares();
}

void AnimationClip::OnLoaded(const Json& data, LoadContext& context) {
    m_loadedTracks.clear();
    if (!m_tracks.isNone()) detail::ExpectMap(m_tracks, context);
    for (const auto& [name, keys] : m_tracks.members()) {
        if (std::optional<ClipTrack> track = ClipTrack::Load(name, keys, context)) {
            m_loadedTracks.push_back(std::move(*track));
        }
    }
    m_loadedEvents = ClipEvent::LoadAll(m_events, context);

    // Written this way round, the test also replaces a length that is not a number.
    if (!(m_length > 0.f)) {
        m_length = 0.f;
        for (const ClipTrack& track : m_loadedTracks) m_length = std::max(m_length, track.length());
        for (const ClipEvent& event : m_loadedEvents) {
            // END is infinite and would make the clip endless.
            if (event.time != ClipEvent::END) m_length = std::max(m_length, event.time);
        }
    }
    MakeEventTimesShares();
}

void AnimationClip::MakeEventTimesShares() {
    // In a clip of 2 s, an event at 0.5 s becomes 0.25, and END is cut to 1. A mere pose has no
    // length to divide by, so its events lie at 0.
    for (ClipEvent& event : m_loadedEvents) event.time = m_length > 0.f ? std::min(event.time / m_length, 1.f) : 0.f;
}

size_t AnimationClip::byteSize() const {
    size_t size = sizeof(*this) + m_loadedEvents.size() * sizeof(ClipEvent);
    for (const ClipTrack& track : m_loadedTracks) size += sizeof(track) + track.keyCount() * sizeof(ClipTrack::Key);
    return size;
}

}  // namespace engine
