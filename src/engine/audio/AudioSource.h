#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundDevice.h"
#include "engine/scene/Component.h"

namespace engine {

/// How a placed sound fades with its distance from the listener.
struct HearingRange {
    RECORD(HearingRange)

    float full = 30.f;
    float silent = 70.f;
};

/// Plays one clip. Its clock is the frames' real time, with a device or without. Disabling it stops it.
///
/// Most sounds are simpler played by id: see `AudioController`.
class AudioSource : public Component {
    CLASS(AudioSource, Component)

public:
    static constexpr int ORDER = ENGINE_ORDER;

    /// Goes on after a pause; otherwise starts from `time`, or over if it is playing. Needs a clip, and to be enabled.
    void Play();
    void Pause();
    void Stop();
    bool playing() const { return m_state == State::Playing; }
    bool paused() const { return m_state == State::Paused; }
    /// Fires when it has played to its end, which one that loops or is stopped never does.
    Event<>& onFinished() { return m_onFinished; }

    const std::shared_ptr<SoundClip>& clip() const { return m_clip; }
    /// Stops it.
    void setClip(std::shared_ptr<SoundClip> clip);
    /// Seconds into the clip.
    float time() const { return m_time; }
    void setTime(float seconds);
    bool loop() const { return m_loop; }
    void setLoop(bool loop) { m_loop = loop; }
    float volume() const { return m_volume; }
    void setVolume(float volume) { m_volume = volume; }
    float pitch() const { return m_pitch; }
    void setPitch(float pitch) { m_pitch = pitch; }
    /// With a range it is heard from where its object is; with none, from nowhere.
    void setRange(std::optional<HearingRange> range);
    const MixerGroup* group() const { return m_group.get(); }
    void setGroup(const MixerGroup* group) { m_group = group; }
    void setIgnoreListenerVolume(bool ignore) { m_ignoreListenerVolume = ignore; }

    /// Moves every source on, and tells the device. The loop calls it.
    static void UpdateAll();

private:
    enum class State { Stopped, Playing, Paused };

    void OnEnable() override;
    void OnDisable() override;
    void Advance(float seconds);
    void Voice();
    void Silence();
    VoiceMix Mix() const;
    float speed() const;

    std::shared_ptr<SoundClip> m_clip;
    bool m_playOnEnable = false;
    bool m_loop = false;
    float m_volume = 1.f;
    float m_pitch = 1.f;
    bool m_placed = false;
    HearingRange m_range;

    Ref<const MixerGroup> m_group;
    bool m_ignoreListenerVolume = false;
    State m_state = State::Stopped;
    float m_time = 0.f;
    bool m_justStarted = false;  // the frame's time passed before it did
    SoundDevice::Voice m_voice = 0;
    Event<> m_onFinished;
};

}  // namespace engine
