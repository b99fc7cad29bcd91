/*
 * Turns engine callbacks, clip events and broadcasts into calls on the audio system. Components
 * that start a sound hand an id to AudioController, with or without a place in the world; the
 * others pause, resume or route sources. The mixer components do their routing once, in OnCreate,
 * with groups taken from InstanceManager.
 */
#include "game/fx/audio/SoundComponents.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioController.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/Engine.h"

namespace game {

DESCRIBE(PlaySimpleAudio, m_audioId, Play)
DESCRIBE(PlaySimpleIndexedAudio, m_audios, Play)
DESCRIBE(PlayAudioOnTrigger, audioID, position, triggerEvent)
DESCRIBE(PlaySoundStateMachine, m_impactSound, m_delay)
DESCRIBE(PauseSoundOnPause, m_audio)
DESCRIBE(AudioControllerMixerSetup)
DESCRIBE(AudioSourceMixerSetup, m_audioSource, outputMixerGroup)

void PlaySimpleAudio::Play(const std::string& id) const {
    AudioController::Play(id.empty() ? m_audioId : id);
}

void PlaySimpleIndexedAudio::Play(int index) const {
    // std::ssize is signed, so a negative index is compared as such. With three ids, 0 to 2 play,
    // while -1 and 3 do nothing.
    if (index >= 0 && index < std::ssize(m_audios)) AudioController::Play(m_audios[index]);
}

void PlayAudioOnTrigger::On(TriggerEvent event) const {
    if (event != triggerEvent || Engine::quitting()) return;
    switch (position) {
        case PlayPosition::Global: AudioController::Play(audioID); break;
        // Here the transform itself is handed over; ObjectPosition gives just the point where the
        // object stands now.
        case PlayPosition::ChildObject: AudioController::Play(audioID, transform()); break;
        case PlayPosition::ObjectPosition: AudioController::Play(audioID, transform().position()); break;
    }
}

void PlaySoundStateMachine::OnStateEnter(Animator& animator, const StateInfo&, int) {
    m_timer = m_delay;
    // With no delay the sound plays here, and the timer, already at or below zero, keeps
    // OnStateUpdate from playing it again.
    if (m_delay <= 0.f) AudioController::Play(m_impactSound, animator.transform().position());
}

void PlaySoundStateMachine::OnStateUpdate(Animator& animator, const StateInfo&, int) {
    if (m_timer <= 0.f) return;
    m_timer -= Time::Delta();
    if (m_timer <= 0.f) AudioController::Play(m_impactSound, animator.transform().position());
}

void PauseSoundOnPause::OnCreate() {
    if (!m_audio) m_audio = GetComponent<AudioSource>();
    Broadcaster::AddListener(BroadcastEventType::GAME_PAUSED, this);
}

void PauseSoundOnPause::OnBroadcastSignal(BroadcastEventType, const BroadcastEventInfo& info) {
    Broadcaster::Payload<BroadcastEventType::GAME_PAUSED>(info).value ? m_audio->Pause() : m_audio->Play();
}

void AudioControllerMixerSetup::OnCreate() {
    using enum InstanceManager::MIXER_GROUP;
    for (const auto& [name, group] : {std::pair("MUSIC", MUSIC), {"SFX", SFX}, {"SFX 2D", SFX_2D}}) {
        // A category that the controller doesn't have is skipped, and the rest are still routed.
        if (AudioCategory* category = AudioController::FindCategory(name))
            category->group = InstanceManager::masterMixerGroups(group);
    }
}

void AudioSourceMixerSetup::OnCreate() {
    if (!m_audioSource) m_audioSource = GetComponent<AudioSource>();
    m_audioSource->setGroup(InstanceManager::masterMixerGroups(outputMixerGroup));
}

}  // namespace game
