#pragma once

#include "engine/audio/AudioSource.h"

namespace engine {

/// A sound that can be played by its id.
struct AudioItem {
    RECORD(AudioItem)

    /// The first clip's seconds; 0 if it has none. Read once: the clip is loaded for it, and may go again.
    float length() const;
    /// Whether it began less than `minGap` ago.
    bool playedTooRecently() const;

    std::string id;
    std::string category;
    /// Resource paths; each play picks one by chance.
    std::vector<std::string> clips;
    bool loop = false;
    float volume = 1.f;
    /// Each play is up to this many semitones higher or lower.
    float pitchSpread = 0.f;
    /// Real seconds that must pass between two plays.
    float minGap = 0.04f;
    /// How many may sound at once; one more stops the oldest. Loops have no limit.
    int maxAtOnce = 4;

    std::optional<double> lastPlayedAt;        // on `Time::Real`
    mutable std::optional<float> knownLength;  // once the first clip has been read
};

/// The items of one source file. `AudioController` reads all of the resource folder "Sounds".
class SoundBank : public Asset {
    CLASS(SoundBank, Asset)

public:
    const std::vector<AudioItem>& items() const { return m_items; }

private:
    std::vector<AudioItem> m_items;
};

/// What the items of one kind share.
struct AudioCategory {
    RECORD(AudioCategory)

    std::string name;
    float volume = 1.f;
    /// Whether a sound that is given a place is heard from there.
    bool placed = false;
    HearingRange range;
    /// Of the settings' mixer; code may route it elsewhere through `group`.
    std::string groupName;

    Ref<const MixerGroup> group;
};

/// The resource "AudioSettings".
class AudioSettings : public Asset {
    CLASS(AudioSettings, Asset)

public:
    const std::shared_ptr<AudioMixer>& mixer() const { return m_mixer; }
    const std::vector<AudioCategory>& categories() const { return m_categories; }

private:
    std::shared_ptr<AudioMixer> m_mixer;
    std::vector<AudioCategory> m_categories;
};

}  // namespace engine
