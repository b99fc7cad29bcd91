/*
 * Links the named groups of a loaded mixer into a tree and works out how loud and how muffled a
 * group is whenever it is asked. `OnAfterLoad` has to run first, since it sets the pointers that
 * `gain`, `muffle` and the transitions follow. A transition stores a start and a goal in each
 * group and one clock in the mixer. Nothing is updated per frame: `blend` reads that clock at each
 * query.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"

namespace engine {

DESCRIBE(MixerSetting, volume, muffle)
DESCRIBE(MixerGroup, m_parent, m_volume, m_parameter)
DESCRIBE(MixerSnapshot, m_groups)
DESCRIBE(AudioMixer, m_groups, m_snapshots)

float MixerGroup::gain() const {
    // Decibels add where factors multiply: -14 here and -6 from the snapshot make -20, a factor of
    // 0.1, which under a parent with a gain of 0.5 comes to 0.05.
    const float decibels = m_volume + SnapshotSetting().volume;
    if (decibels <= AudioMixer::SILENT_DECIBELS) return 0.f;
    return std::pow(10.f, decibels / 20.f) * (m_above ? m_above->gain() : 1.f);
}

float MixerGroup::muffle() const {
    return std::max(SnapshotSetting().muffle, m_above ? m_above->muffle() : 0.f);
}

MixerSetting MixerGroup::SnapshotSetting() const {
    const float blend = m_mixer->blend();
    return {std::lerp(m_from.volume, m_to.volume, blend), std::lerp(m_from.muffle, m_to.muffle, blend)};
}

void MixerSnapshot::TransitionTo(float seconds) const {
    m_mixer->TransitionTo(*this, seconds);
}

Ptr<const MixerGroup> AudioMixer::FindGroup(const std::string& name) const {
    const auto found = m_groups.find(name);
    return found != m_groups.end() ? &found->second : nullptr;
}

Ptr<const MixerSnapshot> AudioMixer::FindSnapshot(const std::string& name) const {
    const auto found = m_snapshots.find(name);
    return found != m_snapshots.end() ? &found->second : nullptr;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    bool found = false;
    for (auto& [name, group] : m_groups) {
        if (group.m_parameter != parameter) continue;
        group.m_volume = decibels;
        found = true;
    }
    return found;
}

std::optional<float> AudioMixer::GetFloat(std::string_view parameter) const {
    for (const auto& [name, group] : m_groups) {
        if (group.m_parameter == parameter) return group.m_volume;
    }
    return {};
}

void AudioMixer::OnAfterLoad() {
    for (auto& [name, snapshot] : m_snapshots) snapshot.m_mixer = this;
    for (auto& [name, group] : m_groups) {
        group.m_mixer = this;
        if (group.m_parent.empty()) continue;

        const MixerGroup* parent = FindGroup(group.m_parent);
        // Walks up the links made so far. If A and B name each other, A is linked to B first; the
        // walk for B then goes from A to B itself, so B stays without a parent and `gain` cannot
        // recurse for ever.
        const MixerGroup* above = parent;
        while (above && above != &group) above = above->m_above;
        if (parent && !above) {
            group.m_above = parent;
        } else {
            Log::Error("{}: the parent of the group \"{}\" is missing or lies below it", DebugName(), name);
        }
    }
}

void AudioMixer::TransitionTo(const MixerSnapshot& snapshot, float seconds) {
    for (auto& [name, group] : m_groups) {
        const auto setting = snapshot.m_groups.find(name);
        // Has to precede the new `m_to` and the new clock, as it reads the old ones: a transition
        // cut off halfway goes on from the values reached by then.
        group.m_from = group.SnapshotSetting();
        // A group that the snapshot does not name goes back to 0 dB and clear.
        group.m_to = setting != snapshot.m_groups.end() ? setting->second : MixerSetting();
    }
    m_transitionStart = Time::UnscaledNow();
    m_transitionSeconds = seconds;
}

float AudioMixer::blend() const {
    if (m_transitionSeconds <= 0.f) return 1.f;
    return Math::Clamp01(static_cast<float>(Time::UnscaledNow() - m_transitionStart) / m_transitionSeconds);
}

}  // namespace engine
