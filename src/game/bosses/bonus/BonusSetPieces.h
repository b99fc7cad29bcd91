#pragma once

#include "game/core/events/MessengerEvents.h"
#include "game/fx/particles/ParticleData.h"

namespace engine {
class ParticleEmitter;
class RigidBody;
}  // namespace engine

namespace game {

class BossCameraAffector;
class HazzardTrigger;
class ParticleControl;
class TrapBallStop;

/// Sends one messenger event when something enters it: once, unless told otherwise, and only for its tag if it has
/// one.
class BonusTriggerEvent : public Component {
    CLASS(BonusTriggerEvent, Component)

public:
    bool IsExecuted() const { return m_wasExecuted; }

private:
    void OnTriggerEnter(Collider& other) override;

    MessengerEvents m_event = MessengerEvents::BONUS_CAMERA_ZOOM_OUT;
    bool m_executeOnce = true;
    bool m_wasExecuted = false;
    float m_duration = 1.5f;
    float m_intensity = 1.5f;
    std::string m_tag;
    float m_zoomOutDistance = 40.f;
};

/// A rock ball that drops when its start zone is entered, rolls right along the level with harm about it, and falls
/// away once it reaches its stop zone. The camera frames it for a moment, as it would a boss.
class RockBallMovement : public Component {
    CLASS(RockBallMovement, Component)

public:
    bool isGrounded() const { return m_isGrounded; }
    bool rolling() const { return m_activateMovement; }
    bool positioned() const { return m_isPositioned; }
    float delayStartMovement() const { return m_delayStartMovement; }
    float speed() const { return m_speed; }
    float bossCameraDuration() const { return m_bossCameraDuration; }
    const Ref<SceneObject>& damage() const { return m_damage; }
    const Ref<Transform>& startPoint() const { return m_startPoint; }
    const Ref<HazzardTrigger>& triggerStart() const { return m_triggerStart; }
    const Ref<TrapBallStop>& triggerStop() const { return m_triggerStop; }
    const Ref<BonusTriggerEvent>& safeAreaEvent() const { return m_bonusTriggerSafeAreaEvent; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void StartMovement() { m_activateMovement = true; }
    void ReleaseCamera();

    float m_delayStartMovement = 2.f;  // seconds
    float m_speed = 20.f;
    float m_rotationSpeed = -3.f;  // degrees a frame
    float m_gravityValue = 40.f;
    float m_bossCameraDuration = 2.5f;
    Ref<BonusTriggerEvent> m_bonusTriggerSafeAreaEvent;
    std::string m_audioImpact = "gv_trap_ball_impact";
    std::string m_audioBreak = "gv_trap_ball_break";
    Ref<SceneObject> m_damage;
    Ref<Transform> m_startPoint;
    Ref<HazzardTrigger> m_triggerStart;
    Ref<TrapBallStop> m_triggerStop;
    // Switched on where it comes to lie: a slope up its near side, so that what flies into it low along the ground
    // goes up its face rather than into the crease beneath it.
    Ref<SceneObject> m_footing;
    bool m_isGrounded = true;
    bool m_activateMovement = false;
    Vec3 m_moveDirection;
    float m_gravity = 0.f;
    Ref<RigidBody> rb;
    bool m_isPositioned = false;
    Ref<BossCameraAffector> bca;
    bool m_disableBossCamera = false;
};

/// The dust of the rolling rock ball while it is on the ground, and its impact at the end.
class BonusRockBallVFX : public Component {
    CLASS(BonusRockBallVFX, Component)

public:
    void OnRockballStart();
    void OnRockballEnd();
    SceneObject* rollingVFX() const { return m_rollingVFX.get(); }
    ParticleEmitter* impactVFX() const { return m_impactVFX.get(); }
    RockBallMovement* rockBall() const { return m_rockBallMovement.get(); }
    Vec3 offset() const { return m_offset; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;

    Ref<SceneObject> m_rollingVFX;
    Ref<ParticleEmitter> m_impactVFX;
    Ref<RockBallMovement> m_rockBallMovement;
    Vec3 m_offset{1.f, -13.f, -20.f};
    std::vector<Ref<ParticleEmitter>> m_particleSystem;
    bool m_isStarted = false;
};

/// Pulls the camera out while the dragon is inside it.
class BonusAreaCameraZoom : public Component {
    CLASS(BonusAreaCameraZoom, Component)

public:
    float zoomOutDistance() const { return m_zoomOutDistance; }

private:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    float m_zoomOutDistance = 40.f;
};

/// Widens or restores the game camera's frame as the bonus level asks.
class BonusCameraListener : public Component {
    CLASS(BonusCameraListener, Component)

public:
    void OnBonusCameraZoomOut(float zoomDistance);
    void OnBonusCameraZoomIn();

private:
    void OnCreate() override;
    void OnDestroy() override;
};

/// Where the dragon comes into a bonus level: a burst and a sound as it passes, and its glow goes.
class BonusEntrance : public Component {
    CLASS(BonusEntrance, Component)

public:
    /// The burst and the sound that it sets off as the dragon comes in.
    const ParticleData& particleData() const { return m_particleData; }
    const std::string& audio() const { return m_audio; }

private:
    void OnCreate() override;
    void OnTriggerEnter(Collider& other) override;

    ParticleData m_particleData;
    std::string m_audio = "gv_goodjunk_bottle";
    Ref<ParticleControl> m_particlesIdle;
};

}  // namespace game
