#pragma once

#include "game/core/components/ContactForwarding.h"
#include "game/meta/roster/DragonTier.h"
#include "game/world/weapons/Explosive.h"
#include "game/world/weapons/IProjectile.h"

namespace game {

class Entity;
class HoldPreyPoint;
class MachineProjectile;
class ParticleControl;
class PoolHandler;

/// A pooled missile. It flies until it meets the dragon or the ground, passes its target, runs out of time or is left
/// behind by the camera. With an entity and a projectile machine on its object, the dragon can eat and burn it.
class Projectile : public TriggerCallbackReceiver, public IProjectile {
    CLASS(Projectile, TriggerCallbackReceiver)

public:
    enum class MotionType { Linear, Homing, Parabolic, FreeFall };
    enum class RotationAxis { Up, Right, Forward };
    enum class State { Idle, Charging, Shot, Stuck_On_Player, Die };

    void AttachTo(Transform* parent, Vec3 localOffset = {}) override;
    /// Only a homing projectile sets off along `direction`; the others go straight for the target.
    void Shoot(Transform* target, Vec3 direction, float damage, Transform* source) override;
    void ShootTowards(Vec3 direction, float speed, float damage, Transform* source) override;
    void ShootAtPosition(Vec3 target, Vec3 direction, float damage, Transform* source) override;
    void Explode(bool dealDamage) override;
    void Die();

    // What its machine reports.
    void OnBite();
    void OnEaten();
    void OnBurned();
    void OnDestoyed();

    void OnTriggerEnter(Collider& other) override { TriggerEnter(other); }
    void TriggerEnter(Collider& other) override;
    void TriggerStay(Collider& other) override {}
    void TriggerExit(Collider& other) override {}

    MotionType motionType() const { return m_motionType; }
    void setMotionType(MotionType type) { m_motionType = type; }
    float speed() const { return m_speed; }
    void setSpeed(float speed) { m_speed = speed; }
    Vec3 velocity() const { return m_velocity; }
    void setVelocity(Vec3 velocity) { m_velocity = velocity; }
    Vec3 position() const { return m_position; }
    Vec3 target() const { return m_targetPosition; }
    Vec3 direction() const { return m_direction; }
    Vec3 upVector() const { return transform().up(); }
    float GetDamage() const { return m_damage; }
    bool hasBeenShot() const { return m_state == State::Shot; }
    /// Where its last shot left from.
    const Vec3& startPosition() const { return m_startPosition; }
    /// What shot it, if anything did.
    const Transform* source() const { return m_source.get(); }
    /// Those shot and still out, in the order of their shots: a pooled one leaves the list when it is put away.
    static const std::vector<Projectile*>& Launched() { return LaunchedList(); }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnFrame() override;
    void OnPhysicsStep() override;

    virtual void DealDamage();
    virtual void DealExplosiveDamage(bool triggeredByPlayer);
    /// Shot, and not being eaten or burnt.
    bool IsFlying() const;
    /// What a homing flight steers for; none for none.
    Ptr<Transform> homingTarget() const { return m_target; }
    ParticleData& hitParticle() { return m_onHitParticle; }
    bool missHitSpawnsParticle() const { return m_missHitSpawnsParticle; }

    DamageType m_damageType = DamageType::NORMAL;
    float m_radius = 0.f;  // of the blast of a MINE or an EXPLOSION

    Ref<Transform> m_source;
    Ref<Collider> m_hitCollider;
    std::optional<Explosive> m_explosive;

private:
    void Launch(float speed, float damage);
    void SetDamage(float damage);
    void UpdateFlight();
    void Face(Vec3 heading);
    void Move(float step);
    float Knockback() const;
    void Unregister();
    void ReturnToPool();
    static std::vector<Projectile*>& LaunchedList();

    MotionType m_motionType = MotionType::Linear;
    float m_mass = 15.f;  // the heavier, the wider a homing turn
    float m_chargeTime = 0.f;
    float m_speed = 0.f;
    float m_rotationSpeed = 0.f;
    RotationAxis m_rotationAxis = RotationAxis::Up;
    float m_maxTime = 0.f;    // 0 for no limit
    float m_scaleTime = 1.f;  // of the motion, not of the timers
    bool m_stopAtTarget = false;
    bool m_dieOutsideFrustum = true;
    bool m_dieOnHit = true;
    float m_defaultDamage = 0.f;  // until it is shot
    float m_knockback = 0.f;
    DragonTier m_knockbackTier = DragonTier::TIER_4;  // the biggest that it pushes
    std::vector<Ref<SceneObject>> m_activateOnShoot;
    std::vector<Ref<SceneObject>> m_activateOnSpawn;
    ParticleData m_onAttachParticle;
    Ref<ParticleControl> m_startParticleOnAttach;
    ParticleData m_onChargeParticle;
    ParticleData m_onHitParticle;
    ParticleData m_onEatParticle;
    ParticleData m_onBurnParticle;
    Ref<ParticleControl> m_resetParticleOnHit;
    bool m_missHitSpawnsParticle = true;
    float m_stickOnDragonTime = 0.f;
    float m_dieTime = 0.f;
    bool m_autoScale = false;  // grows from nothing when it is loaded
    std::string m_onHitAudio;

    Shared<PoolHandler> m_poolHandler;
    Ref<Entity> m_entity;
    Ref<MachineProjectile> m_machine;
    Ref<Transform> m_oldParent;
    Ref<Transform> m_target;
    Vec3 m_startPosition;
    Vec3 m_lastPosition;
    Vec3 m_position;
    Vec3 m_targetPosition;
    Vec3 m_direction;
    Vec3 m_velocity;
    float m_distanceToTarget = 0.f;  // squared
    float m_elapsedTime = 0.f;       // frames and physics steps both add to it
    float m_damage = 0.f;
    float m_timer = 0.f;
    float m_homingTimer = 0.f;
    State m_state = State::Idle;
};

}  // namespace game
