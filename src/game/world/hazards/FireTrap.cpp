/*
 * Runs a fire trap that breaking a switch turns off for a while. The break starts a routine that
 * opens the emitters one after another; an opened emitter jumps aside, then turns back over its
 * own time and keeps putting its hazard to idle meanwhile. The switch watches the first emitter to
 * learn when to let go of the sound, and a second routine later returns emitters, crystal and glow
 * to their start.
 */
#include "game/world/hazards/FireTrap.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioController.h"
#include "engine/base/Time.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Renderer.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/world/decorations/BreakableBehaviour.h"
#include "game/world/hazards/AmbientHazard.h"

namespace game {

DESCRIBE(fireTrap, m_view, m_time, m_fireTrap)
DESCRIBE(fireTrapDeactivation, m_delay, m_fireTrap, m_breakableTrigger, m_onActiveAudio, m_respawnTime,
         m_particleSystem, m_additionalParticleSystem, m_colorGreen, m_colorRed, m_fadeDuration, m_renderers)

namespace {

const AnimatorName OPEN_TRIGGER("open");
const AnimatorName CLOSE_TRIGGER("close");
const PropertyId INNER_LIGHT("_InnerLightColor");

}  // namespace

// An emitter

void fireTrap::OnCreate() {
    m_initialRotation = transform().localRotation();
    Reset();
}

void fireTrap::Reset() {
    transform().setLocalRotation(m_initialRotation);
    m_state = State::IDLE;
}

void fireTrap::Open() {
    if (m_state != State::IDLE) return;
    m_elapsedTime = 0.f;
    const Vec3 angles = transform().localEuler();
    transform().setLocalEuler({angles.x, 90.f, angles.z});
    m_state = State::OPENING;
}

void fireTrap::OnFrame() {
    if (m_state != State::OPENING) return;
    // Repeated each frame of the turn, since the hazard runs on its own clock; once OPEN, the
    // emitter leaves it to that clock again.
    if (m_fireTrap) m_fireTrap->DeactivateFire();
    const float dt = Time::Delta();
    // An m_time of 0 counts as fully elapsed, which avoids the division and ends the turn in this
    // same frame.
    const float share = m_time > 0.f ? m_elapsedTime / m_time : 1.f;
    // Slerps from the present rotation, so each frame covers a small part of what is left: halfway
    // through at 60 frames a second, 0.5 / 60, or about 0.8%. Over 5 seconds some 8% of the turn
    // remains, which the exact assignment at the end closes.
    transform().setLocalRotation(Quat::Slerp(transform().localRotation(), m_initialRotation, share * dt));
    m_elapsedTime += dt;
    if (m_elapsedTime >= m_time) {
        transform().setLocalRotation(m_initialRotation);
        m_state = State::OPEN;
    }
}

void fireTrap::CollisionEnter(const Collision& collision) {
    if (m_state != State::IDLE || !collision.collider || collision.collider->object().tag() != "Player") return;
    Messenger::Broadcast(MessengerEvents::BREAK_OBJECT_TO_OPEN);
}

// The switch

void fireTrapDeactivation::OnCreate() {
    m_state = State::IDLE;
    m_anim = GetComponent<Animator>();
    m_color = m_colorRed;
}

void fireTrapDeactivation::OnEnable() {
    if (m_breakableTrigger) m_breakableTrigger->onBreak().Add({this, &fireTrapDeactivation::OnSwitchBroken});
}

void fireTrapDeactivation::OnDisable() {
    if (m_breakableTrigger) m_breakableTrigger->onBreak().Remove({this, &fireTrapDeactivation::OnSwitchBroken});
}

void fireTrapDeactivation::OnSwitchBroken() {
    if (m_state != State::IDLE) return;
    if (!m_onActiveAudio.empty() && m_breakableTrigger) {
        // The crystal is put away just after it breaks, and a sound below it would end with it: the sound hangs from
        // the trap instead, where the crystal was.
        m_onActiveAudioAO = AudioController::Play(m_onActiveAudio, transform());
        if (m_onActiveAudioAO) m_onActiveAudioAO->transform().setPosition(m_breakableTrigger->transform().position());
    }
    // The state stays IDLE until the routine has gone through the emitters, so a break in that
    // time gets here too; stopping the earlier run keeps two from overlapping.
    m_openDelayed.Stop();
    m_openDelayed = StartRoutine(OpenDelayed());
    if (m_anim) m_anim->SetTrigger(OPEN_TRIGGER);
    if (m_particleSystem) m_particleSystem->Play(Children::With);
    if (m_additionalParticleSystem) m_additionalParticleSystem->Stop();
    FadeGlow(m_colorRed, m_colorGreen);
}

Routine fireTrapDeactivation::OpenDelayed() {
    const float seconds = !m_fireTrap.empty() && m_fireTrap.front() ? m_fireTrap.front()->time() : 0.f;
    // Halves go to the even neighbour, as the HUD's count rounds.
    Messenger::Broadcast<MessengerEvents::BONUS_LASER_TRAP>(static_cast<int>(std::nearbyint(seconds)));
    for (const Ref<fireTrap>& emitter : m_fireTrap) {
        if (emitter) emitter->Open();
        // Waits after the last emitter and for an empty slot too: three at 0.1 seconds make the
        // switch ACTIVE after about 0.3, and the respawn time counts from there.
        co_await Seconds(m_delay);
    }
    m_state = State::ACTIVE;
    if (m_respawnTime > 0.f) {
        m_respawn.Stop();
        m_respawn = StartRoutine(RespawnLater());
    }
}

Routine fireTrapDeactivation::RespawnLater() {
    co_await Seconds(m_respawnTime);
    StartRespawn();
}

void fireTrapDeactivation::OnFrame() {
    // Only the first emitter is watched; later ones may still be turning when the sound is let go.
    if (m_state != State::ACTIVE || m_fireTrap.empty() || !m_fireTrap.front() || !m_fireTrap.front()->isOpen()) return;
    ReleaseSound();
    m_state = State::DISABLED;
}

void fireTrapDeactivation::StartRespawn() {
    for (const Ref<fireTrap>& emitter : m_fireTrap)
        if (emitter) emitter->Reset();
    m_state = State::IDLE;
    if (m_breakableTrigger) m_breakableTrigger->object().SetActive(true);
    if (m_anim) m_anim->SetTrigger(CLOSE_TRIGGER);
    if (m_additionalParticleSystem) m_additionalParticleSystem->Play(Children::With);
    FadeGlow(m_colorGreen, m_colorRed);
}

void fireTrapDeactivation::FadeGlow(Color from, Color to) {
    m_color = from;
    // Without this, a fade still running would go on writing its own colours over the new one.
    m_glow.Kill();
    m_glow = Tween::Over(this, m_fadeDuration, [this, from, to](float share) {
        m_color = Color::Lerp(from, to, share);
        for (const Ref<Renderer>& renderer : m_renderers)
            if (renderer && renderer->material()) renderer->material()->SetColor(INNER_LIGHT, m_color);
    });
}

void fireTrapDeactivation::ReleaseSound() {
    AudioObject* sound = m_onActiveAudioAO.get();
    // A sound that no longer hangs from this object is only forgotten. One that does is
    // unparented, to play out without the trap; a looping one is stopped, as it would not end by
    // itself.
    if (sound && sound->object().parent() == &object()) {
        sound->object().SetParent(nullptr);
        sound->setOnCompleted({});
        if (sound->playing() && sound->item().loop) sound->Stop();
    }
    m_onActiveAudioAO = nullptr;
}

void fireTrapDeactivation::OnDestroy() {
    m_respawn.Stop();
    m_openDelayed.Stop();
    // Stopped before the release, which would otherwise let a one-shot sound play on past the
    // trap.
    if (m_onActiveAudioAO && m_onActiveAudioAO->playing()) m_onActiveAudioAO->Stop();
    ReleaseSound();
}

}  // namespace game
