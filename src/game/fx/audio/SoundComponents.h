// Ways for content to attach sounds to objects, animations and events. An empty id plays nothing.
#pragma once

#include "engine/animation/StateBehaviour.h"
#include "engine/scene/Component.h"
#include "game/app/InstanceManager.h"
#include "game/core/events/Broadcaster.h"

namespace engine {
class AudioSource;
}

namespace game {

class PlaySimpleAudio : public Component {
    CLASS(PlaySimpleAudio, Component)

public:
    /// With no id, its own.
    void Play(const std::string& id = {}) const;

private:
    std::string m_audioId;
};

/// For clip events, which pass an index.
class PlaySimpleIndexedAudio : public Component {
    CLASS(PlaySimpleIndexedAudio, Component)

public:
    void Play(int index) const;

private:
    std::vector<std::string> m_audios;
};

/// Plays a sound at one moment of its object's life.
class PlayAudioOnTrigger : public Component {
    CLASS(PlayAudioOnTrigger, Component)

public:
    enum class TriggerEvent { Start, Create, Destroy, CollisionEnter, CollisionExit, Enable, Disable };
    enum class PlayPosition { Global, ChildObject, ObjectPosition };

    void OnCollisionEnter(const Collision&) override { On(TriggerEvent::CollisionEnter); }
    void OnCollisionExit(const Collision&) override { On(TriggerEvent::CollisionExit); }

private:
    void OnCreate() override { On(TriggerEvent::Create); }
    void OnEnable() override { On(TriggerEvent::Enable); }
    void OnStart() override { On(TriggerEvent::Start); }
    void OnDisable() override { On(TriggerEvent::Disable); }
    void OnDestroy() override { On(TriggerEvent::Destroy); }
    void On(TriggerEvent event) const;

    std::string audioID;
    PlayPosition position = PlayPosition::Global;
    TriggerEvent triggerEvent = TriggerEvent::Start;
};

/// Plays a sound once each time its animation state is entered, unless the state ends within the delay.
class PlaySoundStateMachine : public StateBehaviour {
    CLASS(PlaySoundStateMachine, StateBehaviour)

    void OnStateEnter(Animator& animator, const StateInfo& state, int layer) override;
    void OnStateUpdate(Animator& animator, const StateInfo& state, int layer) override;

    std::string m_impactSound;
    float m_delay = 0.f;

    float m_timer = 0.f;
};

/// Pauses an audio source with the game, and plays it when the game goes on.
class PauseSoundOnPause : public Component, public IBroadcastListener {
    CLASS(PauseSoundOnPause, Component)

public:
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

private:
    void OnCreate() override;

    Ref<AudioSource> m_audio;  // else the one on its object
};

/// Routes the three categories of sound into their groups of the master mixer.
class AudioControllerMixerSetup : public Component {
    CLASS(AudioControllerMixerSetup, Component)

    void OnCreate() override;
};

/// Routes an audio source into a group of the master mixer.
class AudioSourceMixerSetup : public Component {
    CLASS(AudioSourceMixerSetup, Component)

    void OnCreate() override;

    Ref<AudioSource> m_audioSource;  // else the one on its object
    InstanceManager::MIXER_GROUP outputMixerGroup = InstanceManager::MIXER_GROUP::MASTER;
};

}  // namespace game
