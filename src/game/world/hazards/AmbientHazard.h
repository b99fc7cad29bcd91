#pragma once

#include "engine/scene/Component.h"
#include "game/core/events/Broadcaster.h"
#include "game/dragon/DamageType.h"
#include "game/fx/particles/ParticleData.h"

namespace engine {
class Animator;
}

namespace game {

class DragonHealthBehaviour;
class DragonMotion;
class ParticleControl;

/// On a hazard's animated model: says when the animation has opened it.
class AmbientHazardAnimEvents : public Component {
    CLASS(AmbientHazardAnimEvents, Component)

public:
    /// Called by the animation at its open frame.
    void OpenEvent() { onOpenEvent.Invoke(); }

    Event<> onOpenEvent;
};

/// A piece of scenery that turns dangerous on its own clock: a poison vent, a fire jet, a laser. It idles, opens and
/// stays open in a loop, and hurts the dragon only while open. It shows its effect and plays its sound only while the
/// dragon is near enough to see it. The decoration manager ticks it.
class AmbientHazard : public Component, public IBroadcastListener {
    CLASS(AmbientHazard, Component)

public:
    enum class State { INITIAL_DELAY, IDLE, ACTIVATING, ACTIVE };
    enum class CollisionShape { SPHERE, CUBOID, CUSTOM };

    static constexpr float VISUAL_ACTIVATION_CHECK_INTERVAL = 0.2f;  // seconds

    void SetDamage(float damage) { m_damageBase = damage; }
    float damage() const { return m_damageBase; }
    void Activate() { SetState(State::ACTIVATING); }
    void DeactivateFire() { SetState(State::IDLE); }
    State GetState() const { return m_state; }
    bool visible() const { return m_visible; }
    DamageType damageType() const { return m_damageType; }
    float knockBackIntensity() const { return m_knockBackIntensity; }
    void ActivateSound(bool activate);
    void CustomUpdate(float delta);

    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTriggerStay(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;

    void SetState(State state);
    void SetVisible(bool visible);
    void ActivateParticles(bool on);
    void SetColliderEnabled(bool enabled);
    void FindDragon();
    void Hurt();
    bool AnimatorReady() const;

    float m_damageBase = 5.f;  // per second, before the multiplier
    float m_damageMultiplier = 1.f;
    float m_damageDuration = 0.5f;  // seconds of each application
    DamageType m_damageType = DamageType::POISON;
    float m_knockBackIntensity = 0.f;
    float m_visualActivationRadius = 60.f;  // 0 or less: always shown
    State m_initialState = State::IDLE;
    float m_initialDelay = 0.f;  // seconds
    float m_idleDuration = 5.f;
    float m_activationDuration = 1.f;
    float m_activeDuration = 5.f;
    ParticleData m_poisonParticle;
    Vec3 m_poisonParticleRotation;
    Ref<SceneObject> m_view;
    Ref<Animator> m_animator;
    std::string m_onActiveSound;
    // The shape as authored, for an editor to draw.
    CollisionShape m_collisionShape = CollisionShape::CUBOID;
    Vec3 m_coneOrigin;
    Vec3 m_coneRotation;
    float m_coneLength = 2.f;
    float m_coneArc = 45.f;  // degrees
    Ref<AmbientHazardAnimEvents> m_animEvents;

    Ref<ParticleControl> m_particlesObj;
    Ref<Transform> m_transform;
    Ref<Collider> m_collider;
    Ref<DragonMotion> m_dragonMotion;
    Ref<DragonHealthBehaviour> m_dragonHealthBehaviour;
    bool m_levelLoaded = false;
    bool m_visible = true;
    State m_state = State::IDLE;
    float m_stateTimer = 0.f;
    float m_stateTargetTime = 0.f;
    float m_visualActivationCheckTimer = 0.f;
    float m_visualActivationRadiusSqr = 3600.f;
};

}  // namespace game
