#pragma once

#include "engine/reflect/Asset.h"

namespace engine {

class AudioMixer;

/// What a snapshot does to one group.
struct MixerSetting {
    RECORD(MixerSetting)

    float volume = 0.f;  // dB
    float muffle = 0.f;  // 0 is clear; 1 has next to no treble
};

/// A channel of a mixer. What is done to it is done to the groups below it too.
class MixerGroup : public Trackable {
    RECORD(MixerGroup)

    /// The factor by which it and the groups above it scale a sound now.
    float gain() const;
    float muffle() const;

private:
    friend class AudioMixer;
    MixerSetting SnapshotSetting() const;

    std::string m_parent;
    float m_volume = 0.f;     // dB
    std::string m_parameter;  // the name under which code sets `m_volume`

    const AudioMixer* m_mixer = nullptr;
    const MixerGroup* m_above = nullptr;
    MixerSetting m_from;
    MixerSetting m_to;
};

/// A mood of the whole mix, such as being under water. It adds to the groups' own volumes.
class MixerSnapshot : public Trackable {
    RECORD(MixerSnapshot)

    /// Blends the mixer from how it sounds now to this, in real time.
    void TransitionTo(float seconds) const;

private:
    friend class AudioMixer;

    std::map<std::string, MixerSetting> m_groups;

    AudioMixer* m_mixer = nullptr;
};

/// A tree of groups that sounds play through.
class AudioMixer : public Asset {
    CLASS(AudioMixer, Asset)

public:
    /// This volume and all below it are silence.
    static constexpr float SILENT_DECIBELS = -80.f;

    /// None if there is no such thing.
    Ptr<const MixerGroup> FindGroup(const std::string& name) const;
    Ptr<const MixerSnapshot> FindSnapshot(const std::string& name) const;

    /// Sets the volume, in dB, of the groups that have this parameter, and says whether any has.
    bool SetFloat(std::string_view parameter, float decibels);
    std::optional<float> GetFloat(std::string_view parameter) const;

    void OnAfterLoad() override;

private:
    friend class MixerGroup;
    friend class MixerSnapshot;
    void TransitionTo(const MixerSnapshot& snapshot, float seconds);
    /// How far the last transition has come, 0..1.
    float blend() const;

    std::map<std::string, MixerGroup> m_groups;
    std::map<std::string, MixerSnapshot> m_snapshots;

    double m_transitionStart = 0.;
    float m_transitionSeconds = 0.f;
};

}  // namespace engine
