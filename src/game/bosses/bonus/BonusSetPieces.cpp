/*
 * Drives the set pieces of a bonus level: triggers that send events, a rolling rock ball with its
 * dust, camera zoom areas and the entrance effect. The pieces mostly talk through Messenger, so a
 * trigger needs no reference to what it sets off. The ball announces BONUS_ROCKBALL_START and
 * BONUS_ROCKBALL_END, which its dust follows, while the zoom events reach the game camera through
 * BonusCameraListener.
 */
#include "game/bosses/bonus/BonusSetPieces.h"

#include "engine/audio/AudioController.h"
#include "engine/base/Time.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/Describe.h"
#include "game/app/InstanceManager.h"
#include "game/bosses/BossCameraAffector.h"
#include "game/core/constants/Layers.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/fx/camera/GameCamera.h"
#include "game/fx/particles/ParticleControl.h"
#include "game/world/hazards/HazzardTrigger.h"
#include "game/world/triggers/SmallTriggers.h"

namespace game {

DESCRIBE(BonusTriggerEvent, m_event, m_executeOnce, m_duration, m_intensity, m_tag, m_zoomOutDistance)
DESCRIBE(RockBallMovement, m_delayStartMovement, m_speed, m_rotationSpeed, m_gravityValue, m_bossCameraDuration,
         m_bonusTriggerSafeAreaEvent, m_audioImpact, m_audioBreak, m_damage, m_startPoint, m_triggerStart,
         m_triggerStop, m_footing)
DESCRIBE(BonusRockBallVFX, m_rollingVFX, m_impactVFX, m_rockBallMovement, m_offset)
DESCRIBE(BonusAreaCameraZoom, m_zoomOutDistance)
DESCRIBE(BonusCameraListener)
DESCRIBE(BonusEntrance, m_particleData, m_audio, m_particlesIdle)

namespace {

constexpr std::string_view START_MOVEMENT = "StartMovement";
constexpr std::string_view RELEASE_CAMERA = "ReleaseCamera";
constexpr float GROUND_RAY = 35.f;

}  // namespace

// The trigger.

void BonusTriggerEvent::OnTriggerEnter(Collider& other) {
    if (m_executeOnce && m_wasExecuted) return;
    // An empty tag lets any collider through. A collider turned away here doesn't use up a trigger
    // that fires once.
    if (!m_tag.empty() && other.object().tag() != m_tag) return;
    // The event is a template argument of Broadcast and can't be passed from a field, so each
    // supported event needs its own case with its own parameters.
    switch (m_event) {
        case MessengerEvents::BONUS_CAMERA_ZOOM_OUT:
            Messenger::Broadcast<MessengerEvents::BONUS_CAMERA_ZOOM_OUT>(m_zoomOutDistance);
            break;
        case MessengerEvents::CAMERA_SHAKE:
            Messenger::Broadcast<MessengerEvents::CAMERA_SHAKE>(m_duration, m_intensity);
            break;
        case MessengerEvents::FOG_AREA_CHANGE: Messenger::Broadcast<MessengerEvents::FOG_AREA_CHANGE>(0); break;
        case MessengerEvents::BONUS_CAMERA_ZOOM_IN:
            Messenger::Broadcast<MessengerEvents::BONUS_CAMERA_ZOOM_IN>();
            break;
        case MessengerEvents::BONUS_ROCKBALL_START:
            Messenger::Broadcast<MessengerEvents::BONUS_ROCKBALL_START>();
            break;
        case MessengerEvents::BONUS_ROCKBALL_END: Messenger::Broadcast<MessengerEvents::BONUS_ROCKBALL_END>(); break;
        case MessengerEvents::BONUS_LEVEL_FEEDBACK_FENCES:
            Messenger::Broadcast<MessengerEvents::BONUS_LEVEL_FEEDBACK_FENCES>();
            break;
        case MessengerEvents::BONUS_LASER_TRAP_FEEDBACK:
            Messenger::Broadcast<MessengerEvents::BONUS_LASER_TRAP_FEEDBACK>();
            break;
        case MessengerEvents::BREAK_OBJECT_PUZZLE: Messenger::Broadcast<MessengerEvents::BREAK_OBJECT_PUZZLE>(); break;
        default: break;
    }
    m_wasExecuted = true;
}

// The rock ball.

void RockBallMovement::OnCreate() {
    rb = GetComponent<RigidBody>();
    bca = GetComponent<BossCameraAffector>();
}

// Both delayed calls may still be pending, and they would otherwise run on a destroyed component.
void RockBallMovement::OnDestroy() {
    CancelCall(START_MOVEMENT);
    CancelCall(RELEASE_CAMERA);
}

// Goes through three stages: wait for the start trigger, place the ball, then roll it once the
// delay is over. The stop trigger is tested first, so it wins over the other stages.
void RockBallMovement::OnFrame() {
    if (m_triggerStop && m_triggerStop->m_isTriggered) {
        m_activateMovement = false;
        // With the component off this branch doesn't run again, so the end event and the break
        // sound come once.
        setEnabled(false);
        if (m_damage) m_damage->SetActive(false);
        if (m_footing) m_footing->SetActive(true);
        // Hands the ball back to the physics, which was kept off it while this component set its
        // position.
        if (rb) rb->setKinematic(false);
        Messenger::Broadcast<MessengerEvents::BONUS_ROCKBALL_END>();
        // The fog is put back here only if the safe area's trigger hasn't fired already.
        if (!m_bonusTriggerSafeAreaEvent || !m_bonusTriggerSafeAreaEvent->IsExecuted())
            Messenger::Broadcast<MessengerEvents::FOG_AREA_CHANGE>(0);
        if (!m_audioBreak.empty()) AudioController::Play(m_audioBreak, transform().position());
        return;
    }
    // m_isPositioned makes this happen once, even though the trigger may stay set for many frames.
    if (m_triggerStart && m_triggerStart->isTriggered() && !m_isPositioned) {
        if (m_startPoint) transform().setPosition(m_startPoint->position());
        // A kinematic body isn't moved by forces or gravity, so the position set each frame below
        // holds.
        if (rb) rb->setKinematic(true);
        if (m_damage) m_damage->SetActive(true);
        m_isGrounded = true;
        m_isPositioned = true;
        Messenger::Broadcast<MessengerEvents::BONUS_ROCKBALL_START>();
        // The event, the fog and the boss camera start at once; only the rolling waits for
        // m_delayStartMovement.
        CallAfter(START_MOVEMENT, m_delayStartMovement, {this, &RockBallMovement::StartMovement});
        Messenger::Broadcast<MessengerEvents::FOG_AREA_CHANGE>(1);
        if (bca)
            if (const Ptr<GameCamera> camera = InstanceManager::gameCamera()) camera->NotifyBoss(bca.get());
        if (!m_audioImpact.empty()) AudioController::Play(m_audioImpact, transform().position());
        return;
    }
    if (!m_activateMovement) return;
    // The exchange lets this through on the first rolling frame only. The camera's time thus
    // counts from when the ball moves, not from when it was placed.
    if (!std::exchange(m_disableBossCamera, true))
        CallAfter(RELEASE_CAMERA, m_bossCameraDuration, {this, &RockBallMovement::ReleaseCamera});
    const float delta = Time::Delta();
    m_moveDirection = {m_speed, 0.f, 0.f};
    // The fall speed builds up in m_gravity, since m_moveDirection is made anew each frame. With
    // m_gravityValue at 20, half a second off the ground adds 10 units per second downwards, while
    // the sideways speed stays the same.
    if (!m_isGrounded) m_gravity += m_gravityValue * delta;
    m_moveDirection.y -= m_gravity;
    if (m_moveDirection != Vec3::zero) transform().setPosition(transform().position() + m_moveDirection * delta);
    transform().setLocalRotation(transform().localRotation() * Quat::Euler(0.f, 0.f, m_rotationSpeed));
}

// Looks for ground up to GROUND_RAY below the ball's position. After the first miss the test isn't
// made again, so the ball goes on falling even if ground comes within reach.
void RockBallMovement::OnPhysicsStep() {
    if (!m_activateMovement || !m_isGrounded) return;
    m_isGrounded = Physics::Raycast({transform().position(), Vec3::down}, GROUND_RAY, GameConstants::Layers::GROUND,
                                    Triggers::Ignore)
                       .has_value();
}

void RockBallMovement::ReleaseCamera() {
    // Undoes the NotifyBoss made when the ball was placed.
    if (!bca) return;
    if (const Ptr<GameCamera> camera = InstanceManager::gameCamera()) camera->RemoveBoss(bca.get());
}

// Its dust.

void BonusRockBallVFX::OnCreate() {
    if (m_rollingVFX)
        for (ParticleEmitter* emitter : m_rollingVFX->GetComponentsInChildren<ParticleEmitter>(true))
            m_particleSystem.push_back(emitter);
    Messenger::AddListener<MessengerEvents::BONUS_ROCKBALL_START>({this, &BonusRockBallVFX::OnRockballStart});
    Messenger::AddListener<MessengerEvents::BONUS_ROCKBALL_END>({this, &BonusRockBallVFX::OnRockballEnd});
}

// Takes back the same two listeners OnCreate added, so Messenger doesn't call into a destroyed
// component.
void BonusRockBallVFX::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::BONUS_ROCKBALL_START>({this, &BonusRockBallVFX::OnRockballStart});
    Messenger::RemoveListener<MessengerEvents::BONUS_ROCKBALL_END>({this, &BonusRockBallVFX::OnRockballEnd});
}

void BonusRockBallVFX::OnRockballStart() {
    m_isStarted = true;
    for (const Ref<ParticleEmitter>& emitter : m_particleSystem)
        if (emitter) emitter->Play();
}

void BonusRockBallVFX::OnRockballEnd() {
    if (m_impactVFX) m_impactVFX->Play();
    // Ends OnFrame, so the rolling dust no longer follows the ball after the impact.
    setEnabled(false);
}

// Keeps the dust at the ball plus m_offset while it rolls. Once the ball leaves the ground the
// dust stays where it was and its emitters are stopped.
void BonusRockBallVFX::OnFrame() {
    if (!m_isStarted || !m_rockBallMovement) return;
    if (m_rockBallMovement->isGrounded()) {
        if (m_rollingVFX) m_rollingVFX->transform().setPosition(m_rockBallMovement->transform().position() + m_offset);
        return;
    }
    for (const Ref<ParticleEmitter>& emitter : m_particleSystem)
        if (emitter) emitter->Stop();
}

// The camera.

void BonusAreaCameraZoom::OnTriggerEnter(Collider&) {
    Messenger::Broadcast<MessengerEvents::BONUS_CAMERA_ZOOM_OUT>(m_zoomOutDistance);
}

void BonusAreaCameraZoom::OnTriggerExit(Collider&) {
    Messenger::Broadcast<MessengerEvents::BONUS_CAMERA_ZOOM_IN>();
}

void BonusCameraListener::OnCreate() {
    Messenger::AddListener<MessengerEvents::BONUS_CAMERA_ZOOM_OUT>({this, &BonusCameraListener::OnBonusCameraZoomOut});
    Messenger::AddListener<MessengerEvents::BONUS_CAMERA_ZOOM_IN>({this, &BonusCameraListener::OnBonusCameraZoomIn});
}

void BonusCameraListener::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::BONUS_CAMERA_ZOOM_OUT>(
        {this, &BonusCameraListener::OnBonusCameraZoomOut});
    Messenger::RemoveListener<MessengerEvents::BONUS_CAMERA_ZOOM_IN>({this, &BonusCameraListener::OnBonusCameraZoomIn});
}

void BonusCameraListener::OnBonusCameraZoomOut(float zoomDistance) {
    if (const Ptr<GameCamera> camera = InstanceManager::gameCamera())
        camera->SetFrameWidthIncrement(zoomDistance, zoomDistance);
}

void BonusCameraListener::OnBonusCameraZoomIn() {
    // Zero increments take back the widening that the zoom out asked for.
    if (const Ptr<GameCamera> camera = InstanceManager::gameCamera()) camera->SetFrameWidthIncrement(0.f, 0.f);
}

// The entrance.

void BonusEntrance::OnCreate() {
    // The pool is made ahead of time so that it is there when OnTriggerEnter spawns from it.
    if (m_particleData.IsValid()) m_particleData.CreatePool();
}

void BonusEntrance::OnTriggerEnter(Collider&) {
    if (m_particleData.IsValid()) m_particleData.Spawn(transform().position());
    if (!m_audio.empty()) AudioController::Play(m_audio, transform().position());
    if (m_particlesIdle) m_particlesIdle->Stop();
    // Switching the object off keeps the effect from playing again on the next entry.
    object().SetActive(false);
}

}  // namespace game
