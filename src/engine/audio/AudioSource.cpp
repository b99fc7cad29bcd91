#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioListener.h"
#include "engine/base/Guard.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/Engine.h"

namespace engine {
namespace {

constexpr float LOWEST_PITCH = 0.05f;

std::vector<Ref<AudioSource>> s_enabled;
/// Of the sounds that play, how many more can be followed this frame.
int s_virtualVoicesLeft = 0;

void OpenDevice() {
    if (Engine::options().sound) SoundDevice::OpenSpeakers();
}

}  // namespace

DESCRIBE(HearingRange, full, silent)
DESCRIBE(AudioSource, m_clip, m_playOnEnable, m_loop, m_volume, m_pitch, m_placed, m_range, Play, Pause, Stop)

FRAME_STEP(Phase::Startup, OpenDevice)
FRAME_STEP(Phase::Audio, AudioSource::UpdateAll)
FRAME_STEP(Phase::Shutdown, SoundDevice::Close)

void AudioSource::Play() {
    if (!m_clip || !activeAndEnabled()) return;
    if (playing()) Stop();
    m_state = State::Playing;
    m_justStarted = true;
}

void AudioSource::Pause() {
    if (!playing()) return;
    m_state = State::Paused;
    Silence();
}

void AudioSource::Stop() {
    m_state = State::Stopped;
    m_time = 0.f;
    Silence();
}

void AudioSource::setClip(std::shared_ptr<SoundClip> clip) {
    Stop();
    m_clip = std::move(clip);
}

void AudioSource::setTime(float seconds) {
    m_time = Math::Clamp(seconds, 0.f, m_clip ? m_clip->length() : 0.f);
    Silence();
}

void AudioSource::setRange(std::optional<HearingRange> range) {
    m_placed = range.has_value();
    m_range = range.value_or(m_range);
}

void AudioSource::OnEnable() {
    s_enabled.emplace_back(this);
    if (m_playOnEnable) Play();
}

void AudioSource::OnDisable() {
    std::erase(s_enabled, Ref(this));
    Stop();
}

void AudioSource::UpdateAll() {
    if (SoundDevice* device = SoundDevice::Current()) device->Tidy();
    s_virtualVoicesLeft = SoundDevice::GetConfiguration().numVirtualVoices;
    // A copy, since whoever hears of a sound's end may start and stop others.
    for (const Ref<AudioSource>& source : std::vector(s_enabled)) {
        if (source && source->playing()) Guard(source, [&] { source->Advance(Time::UnscaledDelta()); });
    }
}

void AudioSource::Advance(float seconds) {
    if (!std::exchange(m_justStarted, false)) m_time += seconds * speed();
    if (m_loop && m_clip->length() > 0.f) m_time = std::fmod(m_time, m_clip->length());
    if (m_time < m_clip->length()) return Voice();

    // The device may lag a little behind the frames, so its voice is left to play out.
    m_voice = 0;
    Stop();
    m_onFinished.Invoke();
}

void AudioSource::Voice() {
    SoundDevice* device = SoundDevice::Current();
    if (!device) return;

    // A sound that cannot be heard leaves its voice to others, and picks up where the clock is once it can.
    // Beyond the followed ones, it goes on unheard.
    const VoiceMix mix = Mix();
    if (mix.gain <= 0.f || s_virtualVoicesLeft-- <= 0) {
        Silence();
        return;
    }
    // A voice taken back by a reset of the device is started again where the clock is.
    if (m_voice == 0 || !device->Adjust(m_voice, mix)) m_voice = device->Start(*m_clip, m_time, mix);
}

void AudioSource::Silence() {
    if (SoundDevice* device = SoundDevice::Current()) device->Stop(m_voice);
    m_voice = 0;
}

VoiceMix AudioSource::Mix() const {
    VoiceMix mix{.gain = m_volume, .pitch = speed(), .loop = m_loop};
    if (!m_ignoreListenerVolume) mix.gain *= AudioListener::volume();
    if (m_group) {
        mix.gain *= m_group->gain();
        mix.muffle = m_group->muffle();
    }
    if (const Transform* ears = m_placed ? AudioListener::Ears() : nullptr) {
        const Vec3 offset = ears->InverseTransformDirection(transform().position() - ears->position());
        mix.direction = offset.normalized();
        mix.gain *= 1.f - Math::InverseLerp(m_range.full, m_range.silent, offset.length());
    }
    return mix;
}

float AudioSource::speed() const {
    return std::max(m_pitch, LOWEST_PITCH);
}

}  // namespace engine
