#pragma once

#include "engine/base/Ref.h"

namespace engine {
class AudioSource;
class SoundClip;
}  // namespace engine

namespace game {

/// Plays music on one audio source, fading out of one clip and into the next. Its owner calls `Update` each frame.
class MusicChannel {
public:
    using Clip = std::shared_ptr<SoundClip>;

    static constexpr float AUDIO_MUSIC_VOLUME_DEFAULT = 1.f;

    explicit MusicChannel(AudioSource& source);

    void SetMusicVolume(float volume, float transitionTime = 0.f);
    void Mute();
    void UnMute() { SetMusicVolume(m_muteMusicVolume); }

    /// Does nothing if that clip is playing already.
    void PlayMusic(const Clip& clip, bool loop = true, float time = 0.f);
    /// Stops, and remembers where it was in the clip.
    void PauseMusic();
    void UnpauseMusic(const Clip& clip);
    /// Fades out for half the duration and in for the other half. With no clip it only fades out.
    void MusicCrossFade(const Clip& clip, float duration, bool loop = true, bool pauseCurrent = false,
                        float startTime = 0.f);
    void Update(float deltaTime);

private:
    enum class EMusicState { MUSIC_GOING_OUT, MUSIC_GOUND_IN, IDLE };

    bool IsPlaying(const Clip& clip) const;
    void BeginFade(EMusicState state, float duration);
    void FadeInNext();

    Ref<AudioSource> m_musicSource;
    Clip m_nextMusic;
    bool m_nextLoop = true;
    float m_nextTime = 0.f;
    bool m_pauseCurrent = false;
    float m_targetMusicVolume = AUDIO_MUSIC_VOLUME_DEFAULT;
    float m_startMusicVolume = AUDIO_MUSIC_VOLUME_DEFAULT;
    float m_muteMusicVolume = AUDIO_MUSIC_VOLUME_DEFAULT;
    std::map<std::string, float> m_pausedMusics;  // seconds, by clip name
    EMusicState m_currentState = EMusicState::IDLE;
    float m_transitionDuration = 0.f;
    float m_currentTransitionTime = 0.f;
};

}  // namespace game
