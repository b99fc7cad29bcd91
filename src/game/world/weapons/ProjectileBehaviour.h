#pragma once

#include "game/core/values/Range.h"
#include "game/dragon/DamageType.h"
#include "game/fx/particles/ParticleData.h"
#include "game/world/weapons/IProjectile.h"

namespace game {

class PoolHandler;
class ProjectileMotion;

/// A light pooled missile of a creature: always aimed at the dragon's head, it hurts the dragon where it meets it and
/// bursts on the ground or once the camera has left it behind. Its flight is its `ProjectileMotion`'s.
class ProjectileBehaviour : public Component, public IProjectile {
    CLASS(ProjectileBehaviour, Component)

public:
    void AttachTo(Transform* parent, Vec3 localOffset = {}) override;
    /// At the dragon's head, as all its shots are.
    void Shoot(Transform* target, Vec3 direction, float damage, Transform* source) override;
    /// Not for this kind: it stays loaded.
    void ShootTowards(Vec3 direction, float speed, float damage, Transform* source) override {}
    /// At the dragon's head, whatever it is given; at `target` only while there is no dragon.
    void ShootAtPosition(Vec3 target, Vec3 direction, float damage, Transform* source) override;
    void Explode(bool hitDragon) override;

    bool hasBeenShot() const { return m_hasBeenShot; }
    float damage() const { return m_damage; }

private:
    void OnCreate() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnTriggerEnter(Collider& other) override;

    ParticleData m_explosionParticle;
    Range m_scaleRange{1.f, 5.f};       // of the burst
    Range m_rotationRange{0.f, 360.f};  // of the burst's roll, in degrees
    float m_knockback = 0.f;
    DamageType m_damageType = DamageType::NORMAL;
    std::vector<Ref<SceneObject>> m_activateOnShoot;

    Ref<Transform> m_source;
    float m_damage = 0.f;
    bool m_hasBeenShot = false;
    Ref<Transform> m_oldParent;
    Ref<ProjectileMotion> m_pMotion;
    Shared<PoolHandler> m_poolHandler;
};

/// How a simple projectile flies, by one of six laws. It moves its object while it is enabled.
class ProjectileMotion : public Component {
    CLASS(ProjectileMotion, Component)

public:
    enum class Type { Arrow, Missile, Spear, Bomb, FallingMine, PositionMissile };

    /// Sets off for the target's place in the level plane.
    void Shoot(Vec3 target);

    Type moveType() const { return m_moveType; }
    Vec3 target() const { return m_target; }
    void setTarget(Vec3 target) { m_target = target; }
    /// Seconds left of an arrow's, a missile's or a position missile's flight.
    float duration() const { return m_duration; }
    Vec3 velocity() const { return m_forceVector; }

private:
    void OnFrame() override;
    void OnPhysicsStep() override;
    void EndFlight();

    Type m_moveType = Type::Arrow;
    float m_arrowSpeed = 1.f;        // units a second; a position missile's divides its distance
    float m_arrowMaxDuration = 5.f;  // seconds; a position missile's is set by each shot

    float m_duration = 0.f;
    Vec3 m_direction;
    Vec3 m_forceVector;  // a spear's or a falling mine's velocity
    Vec3 m_position;
    Vec3 m_target;
    Vec3 m_startPosition;
};

}  // namespace game
