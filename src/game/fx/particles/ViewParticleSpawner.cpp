/*
 * Runs a small state machine each frame that takes effects from their pools when the object comes
 * into view and gives them back after it has left. Going back is gradual: `OnFrame` calls
 * `StopAndReturn` frame after frame until the effects report that they have finished. The
 * instances lie in a list parallel to the data, so one index serves both. The variant with sound
 * overrides the same spawn, cancel and return steps and adds its audio to them.
 */
#include "game/fx/particles/ViewParticleSpawner.h"

#include "engine/audio/AudioController.h"
#include "engine/audio/AudioObject.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Renderer.h"
#include "game/app/InstanceManager.h"
#include "game/core/events/Messenger.h"
#include "game/fx/audio/MusicController.h"
#include "game/fx/camera/GameCamera.h"
#include "game/fx/particles/ParticleControl.h"

namespace game {
namespace {

Ptr<ParticleControl> ControlOf(const SceneObject* instance) {
    return instance ? instance->GetComponent<ParticleControl>() : nullptr;
}

}  // namespace

DESCRIBE(ViewParticleSpawner, m_activationMode, m_parent, m_view, m_particleDatas, Spawn, Stop)
DESCRIBE(ViewParticleSpawnerAndSound, m_sound)

void ViewParticleSpawner::OnCreate() {
    if (!m_parent) m_parent = &transform();
    // The other loops run over the data and index this list with the same number, so both must
    // have one size before any of them runs.
    m_particleSytems.resize(m_particleDatas.size());
    CreatePools();
}

void ViewParticleSpawner::OnStart() {
    // Whichever scene is about to unload, the handler disables this component, and `OnDisable`
    // gives the instances back to their pools at once, without waiting for them to finish.
    Messenger::AddListener<MessengerEvents::SCENE_PREUNLOAD>({this, &ViewParticleSpawner::OnScenePreUnload});
    Broadcaster::AddListener(BroadcastEventType::GAME_LEVEL_LOADED, this);
    Broadcaster::AddListener(BroadcastEventType::GAME_AREA_ENTER, this);
}

void ViewParticleSpawner::OnBroadcastSignal(BroadcastEventType, const BroadcastEventInfo&) {
    CreatePools();  // loading has cleared them
}

void ViewParticleSpawner::CreatePools() {
    for (ParticleData& data : m_particleDatas) data.CreatePool();
}

bool ViewParticleSpawner::CheckActivationArea() const {
    const Ptr<GameCamera> camera = InstanceManager::gameCamera();
    if (!camera || !m_parent) return true;
    return m_view ? camera->IsInsideCameraFrustrum(m_view->bounds())
                  : camera->IsInsideCameraFrustrum(m_parent->position());
}

void ViewParticleSpawner::OnFrame() {
    const bool visible = CheckActivationArea();
    const bool automatic = m_activationMode == ActivationMode::AUTO;
    switch (m_state) {
        case State::IDLE:
            if (visible && automatic) SpawnInternal();
            break;
        case State::SPAWN_WHEN_VISIBLE:
            if (visible) SpawnInternal();
            break;
        case State::SPAWNED:
            if (!visible) m_state = State::RETURN_NOT_VISIBLE;
            break;
        case State::RETURN_NOT_VISIBLE:
            // In MANUAL mode coming back into view does not cancel the return. The effects finish
            // first, and the next state then spawns them afresh.
            if (visible && automatic) {
                CancelReturn();
            } else if (StopAndReturn()) {
                // Waiting here rather than in IDLE is what lets a MANUAL spawner show its effects
                // again without another `Spawn`, since IDLE spawns by itself in AUTO mode only.
                m_state = State::SPAWN_WHEN_VISIBLE;
            }
            break;
        case State::STOP:
            if (StopAndReturn()) m_state = State::IDLE;
            break;
    }
}

void ViewParticleSpawner::Spawn() {
    if (m_activationMode != ActivationMode::MANUAL) return;
    if (!CheckActivationArea()) {
        m_state = State::SPAWN_WHEN_VISIBLE;
    } else if (m_state == State::IDLE) {
        SpawnInternal();
    } else {
        CancelReturn();
    }
}

void ViewParticleSpawner::Stop() {
    if (m_activationMode != ActivationMode::MANUAL) return;
    if (m_state == State::SPAWNED) m_state = State::STOP;
    if (m_state == State::SPAWN_WHEN_VISIBLE) m_state = State::IDLE;
}

void ViewParticleSpawner::SpawnInternal() {
    // The qualified call passes over the sound variant's override. A sound that is still playing
    // is thus kept, and `PlaySound` then starts no second one.
    ViewParticleSpawner::ForceReturn();  // `Spawn` out of view leaves the earlier ones here
    for (size_t i = 0; i < m_particleDatas.size(); ++i) {
        m_particleSytems[i] = m_particleDatas[i].Spawn(m_parent, m_particleDatas[i].offset);
    }
    m_state = State::SPAWNED;
}

void ViewParticleSpawner::CancelReturn() {
    for (size_t i = 0; i < m_particleDatas.size(); ++i) {
        if (const Ptr<ParticleControl> control = ControlOf(m_particleSytems[i])) control->Play(&m_particleDatas[i]);
    }
    m_state = State::SPAWNED;
}

bool ViewParticleSpawner::StopAndReturn() {
    const bool finished = std::ranges::all_of(m_particleSytems, [](const SceneObject* instance) {
        const Ptr<ParticleControl> control = ControlOf(instance);
        // An empty slot, or an instance without a control, counts as finished, so it cannot hold
        // up the return of the others.
        return !control || control->Stop();
    });
    if (finished) ForceReturn();
    return finished;
}

void ViewParticleSpawner::ForceReturn() {
    for (size_t i = 0; i < m_particleDatas.size(); ++i) {
        // The slot is emptied as the instance is handed back, so a second call, such as the one
        // from `OnDisable` after a normal return, gives nothing back twice.
        if (m_particleSytems[i]) m_particleDatas[i].ReturnInstance(std::exchange(m_particleSytems[i], nullptr));
    }
}

void ViewParticleSpawnerAndSound::SpawnInternal() {
    Super::SpawnInternal();
    PlaySound();
}

void ViewParticleSpawnerAndSound::CancelReturn() {
    Super::CancelReturn();
    PlaySound();
}

bool ViewParticleSpawnerAndSound::StopAndReturn() {
    const bool finished = Super::StopAndReturn();
    // Let go on the first call, while the effects may still be dying down. Later calls find no
    // sound and do nothing, and a cancelled return plays a new one.
    ReleaseSound();
    return finished;
}

void ViewParticleSpawnerAndSound::ForceReturn() {
    Super::ForceReturn();
    ReleaseSound();
}

void ViewParticleSpawnerAndSound::PlaySound() {
    // `CancelReturn` can come again while the sound runs, and this keeps copies from piling up.
    if (m_sound.empty() || (m_idleAudioAO && m_idleAudioAO->playing())) return;
    m_idleAudioAO = AudioController::Play(m_sound, transform());
}

void ViewParticleSpawnerAndSound::ReleaseSound() {
    // Forgotten before the checks, so the reference is cleared even when the sound hangs from
    // another object or there is no music controller.
    AudioObject* sound = std::exchange(m_idleAudioAO, nullptr);
    const Ptr<MusicController> music = InstanceManager::musicController();
    if (sound && music && sound->object().parent() == &object()) music->DelayedRemoveAudioParent(sound);
}

}  // namespace game
