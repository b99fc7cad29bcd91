#pragma once

#include "engine/animation/ClipEvent.h"
#include "engine/animation/ClipTrack.h"
#include "engine/reflect/Asset.h"

namespace engine {

struct ModelAnimation;

/// Tracks and events over a stretch of time, written by hand (see docs/animation.md) or taken from a model.
class AnimationClip : public Asset {
    CLASS(AnimationClip, Asset)

public:
    AnimationClip() = default;
    explicit AnimationClip(const ModelAnimation& animation);

    /// Seconds; 0 for a mere pose.
    float length() const { return m_length; }
    bool loops() const { return m_loop; }
    const std::vector<ClipTrack>& tracks() const { return m_loadedTracks; }
    /// By rising time.
    const std::vector<ClipEvent>& events() const { return m_loadedEvents; }

    size_t byteSize() const override;
    void OnLoaded(const Json& data, LoadContext& context) override;

private:
    void MakeEventTimesShares();

    bool m_loop = false;
    float m_length = 0.f;  // the last key or event, unless given
    Json m_tracks;
    Json m_events;

    std::vector<ClipTrack> m_loadedTracks;
    std::vector<ClipEvent> m_loadedEvents;
};

}  // namespace engine
