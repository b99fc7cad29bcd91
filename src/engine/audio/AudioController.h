#pragma once

#include "engine/audio/AudioObject.h"

namespace engine {

struct PlayOptions {
    float volume = 1.f;
    float delay = 0.f;
    float startTime = 0.f;
};

/// Plays sounds by id. Every play gives none if the id is empty or unknown, or was played too recently.
///
/// The music and flat sounds that end by themselves go on across scenes; all others belong to the active scene.
class AudioController {
public:
    /// From nowhere.
    static Ptr<AudioObject> Play(std::string_view id, PlayOptions options = {});
    static Ptr<AudioObject> Play(std::string_view id, Vec3 position, PlayOptions options = {});
    /// As a child of `parent`, which it follows and ends with.
    static Ptr<AudioObject> Play(std::string_view id, const Transform& parent, PlayOptions options = {});
    static void Stop(std::string_view id, float fadeSeconds = 0.f);
    /// The music too.
    static void StopAll(float fadeSeconds = 0.f);
    static bool IsPlaying(std::string_view id);
    /// Playing or paused, oldest first; with an empty id, all.
    static std::vector<AudioObject*> Sounding(std::string_view id = {});

    /// Takes the place of the present track, cross-fading over the given time.
    static Ptr<AudioObject> PlayMusic(std::string_view id, PlayOptions options = {}, float crossFadeSeconds = 0.f);
    static void StopMusic(float fadeSeconds = 0.f);
    /// None once it has ended.
    static Ptr<AudioObject> music();
    /// A bed of sound from nowhere. Any number play beside the music; `StopAmbience` ends them all.
    static Ptr<AudioObject> PlayAmbience(std::string_view id, PlayOptions options = {});
    static void StopAmbience(float fadeSeconds = 0.f);

    /// None if there is no such thing.
    static const AudioItem* FindItem(std::string_view id);
    static AudioCategory* FindCategory(std::string_view name);
    static std::vector<const AudioItem*> ItemsOf(std::string_view category);
    static std::span<AudioCategory> categories();
    /// The mixer that the categories play through; none without settings.
    static const std::shared_ptr<AudioMixer>& mixer();
};

}  // namespace engine
