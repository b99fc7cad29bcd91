#pragma once

#include "engine/audio/AudioObject.h"
#include "engine/scene/Routine.h"
#include "engine/tween/Tween.h"
#include "game/core/components/ContactForwarding.h"

namespace engine {
class Animator;
class ParticleEmitter;
class Renderer;
}  // namespace engine

namespace game {

class AmbientHazard;
class BreakableBehaviour;

/// One turning emitter of a fire trap. Opened, it turns aside and holds its hazard off while it turns back.
class fireTrap : public CollisionCallbackReceiver {
    CLASS(fireTrap, CollisionCallbackReceiver)

public:
    enum class State { IDLE, OPENING, OPEN };

    void Open();
    void Reset();
    bool isOpen() const { return m_state == State::OPEN; }
    State state() const { return m_state; }
    float time() const { return m_time; }
    AmbientHazard* hazard() const { return m_fireTrap.get(); }

    void CollisionEnter(const Collision& collision) override;
    void CollisionStay(const Collision&) override {}
    void CollisionExit(const Collision&) override {}
    /// Its own body's bumps, as those that a child forwards.
    void OnCollisionEnter(const Collision& collision) override { CollisionEnter(collision); }

private:
    void OnCreate() override;
    void OnFrame() override;

    Ref<Transform> m_view;
    float m_time = 5.f;  // seconds of the opening
    Ref<AmbientHazard> m_fireTrap;
    State m_state = State::IDLE;
    float m_elapsedTime = 0.f;
    Quat m_initialRotation;
};

/// The switch of a group of emitters. Broken, it opens them one after the other, tells the HUD for how long, and after
/// a while arms the group and the switch again.
class fireTrapDeactivation : public Component {
    CLASS(fireTrapDeactivation, Component)

public:
    enum class State { IDLE, ACTIVE, DISABLED };

    State state() const { return m_state; }
    const std::vector<Ref<fireTrap>>& emitters() const { return m_fireTrap; }
    BreakableBehaviour* breakableTrigger() const { return m_breakableTrigger.get(); }
    float delay() const { return m_delay; }
    float respawnTime() const { return m_respawnTime; }
    float fadeDuration() const { return m_fadeDuration; }
    Color colorGreen() const { return m_colorGreen; }
    Color colorRed() const { return m_colorRed; }
    /// The glow of the switch, as its renderers show it.
    Color glow() const { return m_color; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnDestroy() override;

    void OnSwitchBroken();
    Routine OpenDelayed();
    Routine RespawnLater();
    void StartRespawn();
    void FadeGlow(Color from, Color to);
    void ReleaseSound();

    float m_delay = 0.1f;  // seconds between two emitters
    std::vector<Ref<fireTrap>> m_fireTrap;
    Ref<BreakableBehaviour> m_breakableTrigger;
    std::string m_onActiveAudio;
    float m_respawnTime = 10.f;  // 0 or less: never
    Ref<ParticleEmitter> m_particleSystem;
    Ref<ParticleEmitter> m_additionalParticleSystem;
    Color m_colorGreen = Color::green;
    Color m_colorRed = Color::red;
    float m_fadeDuration = 1.f;
    std::vector<Ref<Renderer>> m_renderers;
    Ref<AudioObject> m_onActiveAudioAO;
    State m_state = State::IDLE;
    Ref<Animator> m_anim;
    Color m_color;

    RoutineHandle m_openDelayed;
    RoutineHandle m_respawn;
    Tween m_glow;
};

}  // namespace game
