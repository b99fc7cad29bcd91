#pragma once

#include "engine/audio/AudioItem.h"

namespace engine {

/// One playing of an item, on a scene object of its own. That is destroyed when the sound ends, is stopped or goes
/// inactive with its parent, so keep it by a `Ref`. Delays and fades are in real seconds.
class AudioObject : public Component {
    CLASS(AudioObject, Component)

public:
    /// For `AudioController`. `source` is on the same object and has its clip.
    void Begin(const AudioItem& item, AudioSource& source, float volume, float delay);

    const AudioItem& item() const { return *m_item; }
    AudioSource& source() const { return *m_source; }
    /// Also while it waits for its delay or fades out, but not while paused.
    bool playing() const { return !m_ended && !m_paused; }
    bool paused() const { return !m_ended && m_paused; }
    bool fadingOut() const { return playing() && m_fadeGoal == 0.f && !m_pauseWhenSilent; }
    /// Times that of its item and its category.
    float volume() const { return m_volume; }
    void setVolume(float volume) { m_volume = volume; }

    void Stop(float fadeSeconds = 0.f);
    void Pause();
    /// Fades down first, and keeps its place; `Resume` and `FadeIn` bring it back.
    void Pause(float fadeSeconds);
    void Resume();
    /// From silence.
    void FadeIn(float seconds);

    /// Called when it has played to its end; not when it is stopped.
    void setOnCompleted(Callback<AudioObject&> callback) { m_onCompleted = std::move(callback); }

private:
    void OnAfterFrame() override;
    void OnDisable() override { End(); }
    void OnFinished();
    void End();
    void ApplyVolume();

    const AudioItem* m_item = nullptr;
    Ref<AudioSource> m_source;
    Callback<AudioObject&> m_onCompleted;
    float m_volume = 1.f;
    float m_categoryVolume = 1.f;
    float m_delay = 0.f;
    float m_fade = 1.f;
    float m_fadeGoal = 1.f;
    float m_fadeSpeed = 0.f;  // per second
    bool m_paused = false;
    bool m_pauseWhenSilent = false;
    bool m_ended = false;
};

}  // namespace engine
