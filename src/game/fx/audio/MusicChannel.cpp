/*
 * Drives the volume and clip of one audio source through a small state machine. BeginFade records
 * the starting volume and the duration, Update moves the volume, and when a fade out ends
 * FadeInNext swaps the clip and begins the fade in. A cross-fade is therefore sequential: the two
 * clips do not overlap.
 */
#include "game/fx/audio/MusicChannel.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundClip.h"

namespace game {

MusicChannel::MusicChannel(AudioSource& source) : m_musicSource(&source) {
    source.setIgnoreListenerVolume(true);
    source.setVolume(AUDIO_MUSIC_VOLUME_DEFAULT);
    source.setLoop(true);
}

void MusicChannel::BeginFade(EMusicState state, float duration) {
    m_currentState = state;
    // Starting from the present volume lets a new fade take over from an unfinished one without a
    // jump.
    m_startMusicVolume = m_musicSource->volume();
    m_transitionDuration = duration;
    m_currentTransitionTime = 0.f;
}

void MusicChannel::SetMusicVolume(float volume, float transitionTime) {
    m_targetMusicVolume = volume;
    BeginFade(transitionTime == 0.f ? EMusicState::IDLE : EMusicState::MUSIC_GOUND_IN, transitionTime);
    if (transitionTime == 0.f) m_musicSource->setVolume(volume);
}

void MusicChannel::Mute() {
    // A second Mute returns here; otherwise it would overwrite the remembered volume with 0 and
    // UnMute would stay silent.
    if (m_targetMusicVolume <= 0.f) return;
    m_muteMusicVolume = m_targetMusicVolume;
    SetMusicVolume(0.f);
}

bool MusicChannel::IsPlaying(const Clip& clip) const {
    return clip && m_musicSource->playing() && m_musicSource->clip()->name() == clip->name();
}

void MusicChannel::PlayMusic(const Clip& clip, bool loop, float time) {
    if (IsPlaying(clip)) return;
    m_musicSource->setClip(clip);
    m_musicSource->setLoop(loop);
    m_musicSource->setTime(time);
    m_musicSource->Play();
}

void MusicChannel::PauseMusic() {
    if (!m_musicSource->playing()) return;
    m_pausedMusics[m_musicSource->clip()->name()] = m_musicSource->time();
    m_musicSource->Stop();
}

void MusicChannel::UnpauseMusic(const Clip& clip) {
    // A clip that was never paused has no entry, so the lookup adds one of 0 and it plays from the
    // start.
    if (clip && !m_musicSource->playing()) PlayMusic(clip, m_musicSource->loop(), m_pausedMusics[clip->name()]);
}

void MusicChannel::MusicCrossFade(const Clip& clip, float duration, bool loop, bool pauseCurrent, float startTime) {
    if (IsPlaying(clip)) return;
    std::tie(m_nextMusic, m_nextLoop, m_pauseCurrent, m_nextTime) = std::tie(clip, loop, pauseCurrent, startTime);
    BeginFade(EMusicState::MUSIC_GOING_OUT, duration / 2);
    if (!m_musicSource->playing()) FadeInNext();
}

void MusicChannel::FadeInNext() {
    if (m_pauseCurrent) PauseMusic();
    m_musicSource->Stop();
    // The volume must be 0 before the clip starts and before BeginFade reads it as the start of
    // the fade in.
    m_musicSource->setVolume(0.f);
    if (m_nextMusic) PlayMusic(m_nextMusic, m_nextLoop, m_nextTime);
    BeginFade(m_nextMusic ? EMusicState::MUSIC_GOUND_IN : EMusicState::IDLE, m_transitionDuration);
}

void MusicChannel::Update(float deltaTime) {
    if (m_currentState == EMusicState::IDLE) return;
    m_currentTransitionTime += deltaTime;
    const bool goingOut = m_currentState == EMusicState::MUSIC_GOING_OUT;
    // A fade of zero length has ended at once, which also keeps the division below from dividing
    // by zero.
    const bool ended = m_currentTransitionTime >= m_transitionDuration;
    m_musicSource->setVolume(Math::Lerp(m_startMusicVolume, goingOut ? 0.f : m_targetMusicVolume,
                                        ended ? 1.f : m_currentTransitionTime / m_transitionDuration));
    if (!ended) return;
    m_currentState = EMusicState::IDLE;
    if (goingOut) FadeInNext();
}

}  // namespace game
