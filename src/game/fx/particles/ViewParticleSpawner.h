#pragma once

#include "game/core/events/Broadcaster.h"
#include "game/fx/particles/ParticleData.h"

namespace engine {
class AudioObject;
class Renderer;
}  // namespace engine

namespace game {

/// Keeps pooled effects on an object only while the object is in view. In MANUAL mode its owner switches them too.
class ViewParticleSpawner : public Component, public IBroadcastListener {
    CLASS(ViewParticleSpawner, Component)

public:
    enum class ActivationMode { AUTO, MANUAL };
    enum class State { IDLE, SPAWN_WHEN_VISIBLE, SPAWNED, RETURN_NOT_VISIBLE, STOP };

    /// Both do nothing in AUTO mode.
    void Spawn();
    void Stop();
    /// Whether it is in view. Without a game camera it always is.
    bool CheckActivationArea() const;
    State state() const { return m_state; }

    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

protected:
    virtual void SpawnInternal();
    /// Plays the effects that it still holds from the start.
    virtual void CancelReturn();
    /// Says whether all have finished, and then they are returned.
    virtual bool StopAndReturn();
    virtual void ForceReturn();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override { ForceReturn(); }
    void OnFrame() override;
    void OnScenePreUnload(const std::string& scene) { setEnabled(false); }
    void CreatePools();

    ActivationMode m_activationMode = ActivationMode::AUTO;
    Ref<Transform> m_parent;  // else its own
    Ref<Renderer> m_view;     // tested in place of the parent's position
    std::vector<ParticleData> m_particleDatas;

    std::vector<Ref<SceneObject>> m_particleSytems;  // one for each of the data; none while not shown
    State m_state = State::IDLE;
};

class ViewParticleSpawnerAndSound : public ViewParticleSpawner {
    CLASS(ViewParticleSpawnerAndSound, ViewParticleSpawner)

    void SpawnInternal() override;
    void CancelReturn() override;
    bool StopAndReturn() override;
    void ForceReturn() override;
    void PlaySound();
    /// A sound that is still playing goes on where it is.
    void ReleaseSound();

    std::string m_sound;

    Ref<AudioObject> m_idleAudioAO;
};

}  // namespace game
