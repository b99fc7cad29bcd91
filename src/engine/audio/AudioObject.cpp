/*
 * Carries one playing of an item through its delay and its fades to its end, driving an
 * `AudioSource`. `Begin` has to come before the other calls; from then on `OnAfterFrame` counts
 * down the delay, moves `m_fade` towards `m_fadeGoal` and hands the source the product of the
 * volumes. Every way to finish leads through `End`.
 */
#include "engine/audio/AudioObject.h"

#include "engine/audio/AudioController.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"

namespace engine {

DESCRIBE(AudioObject)

void AudioObject::Begin(const AudioItem& item, AudioSource& source, float volume, float delay) {
    m_item = &item;
    m_source = &source;
    m_volume = volume;
    m_delay = delay;
    // Read once: a later change to the category does not reach this sound, while the item's own
    // volume is read anew each time in `ApplyVolume`.
    if (const AudioCategory* category = AudioController::FindCategory(item.category))
        m_categoryVolume = category->volume;
    source.onFinished().Add({this, &AudioObject::OnFinished});
    ApplyVolume();
    if (delay <= 0.f) source.Play();
}

void AudioObject::Stop(float fadeSeconds) {
    m_pauseWhenSilent = false;
    if (fadeSeconds <= 0.f || !playing() || !m_source->playing()) return End();
    // Measured from the present level, so a sound at 0.5 that is stopped over 2 seconds falls by
    // 0.25 a second. A second stop can hasten a fade-out but not slow it.
    const float speed = m_fade / fadeSeconds;
    m_fadeSpeed = fadingOut() ? std::max(m_fadeSpeed, speed) : speed;
    m_fadeGoal = 0.f;
}

void AudioObject::Pause() {
    if (!playing()) return;
    m_paused = true;
    m_source->Pause();
}

void AudioObject::Pause(float fadeSeconds) {
    // Silent already, as one that has only begun to fade in is, it has nothing to fade down from.
    if (fadeSeconds <= 0.f || !playing() || fadingOut() || m_fade <= 0.f) return Pause();
    m_fadeSpeed = m_fade / fadeSeconds;
    m_fadeGoal = 0.f;
    m_pauseWhenSilent = true;
}

void AudioObject::Resume() {
    // Caught while it faded down: it comes back up from where it was.
    if (std::exchange(m_pauseWhenSilent, false)) m_fadeGoal = 1.f;
    if (!paused()) return;
    m_paused = false;
    if (m_delay <= 0.f) m_source->Play();
}

void AudioObject::FadeIn(float seconds) {
    m_fade = seconds > 0.f ? 0.f : 1.f;
    m_fadeGoal = 1.f;
    m_fadeSpeed = seconds > 0.f ? 1.f / seconds : 0.f;
    ApplyVolume();
}

void AudioObject::OnAfterFrame() {
    // A copy that was made along with its parent has nothing to play.
    if (!m_item) return End();
    if (!playing()) return;

    if (m_delay > 0.f) {
        m_delay -= Time::UnscaledDelta();
        if (m_delay <= 0.f) m_source->Play();
        // A fade-in waits until the delay is over, or part of it would pass unheard.
        return;
    }
    m_fade = Math::MoveTowards(m_fade, m_fadeGoal, m_fadeSpeed * Time::UnscaledDelta());
    ApplyVolume();
    if (m_fade > 0.f || m_fadeGoal > 0.f) return;
    if (std::exchange(m_pauseWhenSilent, false)) {
        Pause();
    } else {
        End();
    }
}

void AudioObject::OnFinished() {
    // Has to be read before `End`, which sets `m_ended` and so makes `fadingOut` false.
    const bool stopped = fadingOut();
    End();
    if (!stopped) m_onCompleted(*this);
}

void AudioObject::End() {
    // Disabling the object leads here again through `OnDisable`, so only the first call does the
    // work.
    if (std::exchange(m_ended, true)) return;
    if (m_source) m_source->Stop();
    object().Destroy();
}

void AudioObject::ApplyVolume() {
    m_source->setVolume(m_volume * m_item->volume * m_categoryVolume * m_fade);
}

}  // namespace engine
