/*
 * Carries a pooled missile from its launcher to its burst, split between a projectile that keeps
 * the shot's damage and source and a motion that moves the object. A shot enables the motion and
 * hands it one point; while enabled, the motion writes its own position to the object each frame.
 * The flight ends in Explode, reached by a touch, by the camera check or by a flight time that has
 * run out. Explode switches the object off and offers it to its pool, and AttachTo readies it for
 * another shot.
 */
#include "game/world/weapons/ProjectileBehaviour.h"

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Describe.h"
#include "game/app/InstanceManager.h"
#include "game/core/components/Initializable.h"
#include "game/core/pools/Pool.h"
#include "game/core/pools/PoolManager.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/motion/DragonMotion.h"
#include "game/world/views/Effects.h"
#include "game/world/weapons/Strike.h"

namespace game {

DESCRIBE(ProjectileBehaviour, m_explosionParticle, m_scaleRange, m_rotationRange, m_knockback, m_damageType,
         m_activateOnShoot)
DESCRIBE(ProjectileMotion, m_moveType, m_arrowSpeed, m_arrowMaxDuration)

namespace {

constexpr float SPEAR_SPREAD_X = 2.5f;  // either way of the aim
constexpr float SPEAR_SPREAD_Y = 2.5f;  // above the aim only
constexpr float SPEAR_MAX_SPEED = 100.f;
constexpr float MISSILE_TURN = 2.f;           // of its heading a second, towards the target
constexpr float POSITION_MISSILE_MIN = 0.1f;  // seconds of a flight to where it already is

void SetActive(const std::vector<Ref<SceneObject>>& objects, bool active) {
    for (SceneObject* object : objects) {
        // An entry may hold no object and is then passed over.
        if (object) object->SetActive(active);
    }
}

}  // namespace

// The projectile

void ProjectileBehaviour::OnCreate() {
    // Here rather than at its start: a launcher may attach and shoot it in the very frame it comes out of its pool.
    m_explosionParticle.CreatePool();
    m_pMotion = GetComponent<ProjectileMotion>();
    // Off until a shot: its OnFrame writes m_position to the object, which would pull a loaded
    // missile off its launcher.
    if (m_pMotion) m_pMotion->setEnabled(false);
    m_hasBeenShot = false;
}

void ProjectileBehaviour::OnDisable() {
    // Undoes what ShootAtPosition switched on, so that a missile reused from the pool is not
    // loaded with these objects already active.
    SetActive(m_activateOnShoot, false);
}

void ProjectileBehaviour::AttachTo(Transform* parent, Vec3 localOffset) {
    // One pooled object is loaded many times, so its parts are initialised at each attachment and
    // not just once.
    for (Initializable* part : GetComponents<Initializable>()) part->Initialize();
    m_oldParent = transform().parent();
    transform().SetParent(parent, Keep::Local);
    // The whole local pose is set, so a turn left over from an earlier flight does not carry into
    // this one.
    transform().SetLocal(localOffset, Quat::identity, Vec3::one);
    if (m_pMotion) m_pMotion->setEnabled(false);
    m_hasBeenShot = false;
}

void ProjectileBehaviour::Shoot(Transform* target, Vec3 direction, float damage, Transform* source) {
    // With no target its own place stands in, which matters only when there is no dragon's head to
    // aim at.
    ShootAtPosition(target ? target->position() : transform().position(), direction, damage, source);
}

void ProjectileBehaviour::ShootAtPosition(Vec3 target, Vec3, float damage, Transform* source) {
    m_source = source;
    // It leaves the launcher before the motion reads its starting place. The exchange empties
    // m_oldParent, so a further shot without AttachTo leaves the parent alone.
    if (Transform* home = std::exchange(m_oldParent, nullptr)) transform().SetParent(home);
    const Ptr<DragonPlayer> dragon = InstanceManager::player();
    const Ptr<DragonMotion> motion = dragon ? dragon->dragonMotion() : nullptr;
    const Ptr<Transform> head = motion ? motion->head() : nullptr;
    if (m_pMotion) {
        m_pMotion->setEnabled(true);
        m_pMotion->Shoot(head ? head->position() : target);
    }
    m_damage = damage;
    m_hasBeenShot = true;
    SetActive(m_activateOnShoot, true);
}

void ProjectileBehaviour::Explode(bool hitDragon) {
    // Once put away it bursts no more: a second collider of the dragon met in the same step is not a second hit.
    if (!object().activeSelf()) return;
    if (const Ptr<SceneObject> burst = m_explosionParticle.Spawn(transform().position())) {
        burst->transform().setLocalScale(Vec3::one * m_scaleRange.GetRandom());
        burst->transform().Rotate(Vec3::forward, m_rotationRange.GetRandom());
    }
    if (hitDragon) {
        // Whatever the dragon's tier.
        Strike::Push(transform().position(), m_knockback);
        Strike::Hit(m_damage, m_damageType, m_source);
    }
    object().SetActive(false);
    // Its pool gives it the pool's name only once it has made it.
    if (!m_poolHandler) m_poolHandler = PoolManager::GetHandler(object().name());
    // Without a handler it just stays switched off.
    if (m_poolHandler) m_poolHandler->ReturnInstance(&object());
}

void ProjectileBehaviour::OnFrame() {
    if (m_hasBeenShot && Effects::LeftBehind(transform().position())) Explode(false);
}

void ProjectileBehaviour::OnTriggerEnter(Collider& other) {
    // While loaded it ignores what it touches, so it cannot burst on its launcher's ground.
    if (!m_hasBeenShot) return;
    if (Strike::IsDragon(other)) {
        Explode(true);
    } else if (Strike::IsGround(other)) {
        Explode(false);
    }
}

// Its flight

void ProjectileMotion::Shoot(Vec3 target) {
    // Only the aim is flattened: a target at (3, 4, 7) becomes (3, 4, 0). A missile starting off
    // the plane keeps its own depth in `here`, so its path slants towards the plane.
    const Vec3 aim(target.x, target.y, 0.f);
    const Vec3 here = transform().position();
    m_startPosition = aim;
    switch (m_moveType) {
        case Type::Arrow:
            m_position = here;
            // Fixed for the whole flight: an arrow does not follow a dragon that moves after the
            // shot.
            m_direction = (aim - here).normalized();
            m_duration = m_arrowMaxDuration;
            // Its model points along -z.
            transform().setRotation(Quat::AngleAxis(90.f, m_direction) * Quat::LookRotation(-m_direction));
            break;
        case Type::Missile:
            m_position = m_startPosition = here;
            m_target = aim;
            m_direction = transform().forward();
            m_duration = m_arrowMaxDuration;
            break;
        case Type::Spear: {
            const Vec3 spread(Random::Range(-SPEAR_SPREAD_X, SPEAR_SPREAD_X), Random::Range(0.f, SPEAR_SPREAD_Y), 0.f);
            m_position = here;
            const Vec3 throwAt = aim + spread - here;
            // The speed is twice the distance, up to the cap: 20 units away gives 40 units a
            // second, and 50 units or more gives 100.
            m_forceVector = throwAt.normalized() * std::min(2.f * throwAt.length(), SPEAR_MAX_SPEED);
            break;
        }
        case Type::Bomb: break;
        case Type::FallingMine:
            // Starts from rest and ignores the aim; gravity alone moves it, in OnPhysicsStep.
            m_position = here;
            m_forceVector = Vec3::zero;
            break;
        case Type::PositionMissile: {
            m_position = m_startPosition = here;
            m_target = aim;
            // Flight time follows from distance: 12 units at a speed of 4 take 3 seconds. The
            // minimum for a zero distance also keeps OnFrame from dividing by zero, as it divides
            // by m_arrowMaxDuration.
            const float seconds = (aim - here).length() / m_arrowSpeed;
            m_duration = m_arrowMaxDuration = seconds > 0.f ? seconds : POSITION_MISSILE_MIN;
            break;
        }
    }
}

void ProjectileMotion::EndFlight() {
    // Asks for the interface, so any kind of projectile on the object can be ended, and without
    // one nothing happens.
    if (IProjectile* projectile = GetComponent<IProjectile>()) projectile->Explode(false);
}

void ProjectileMotion::OnFrame() {
    const float dt = Time::Delta();
    switch (m_moveType) {
        case Type::Arrow:
            m_position += m_direction * (m_arrowSpeed * dt);
            m_duration -= dt;
            if (m_duration <= 0.f) {
                if (const Ptr<ProjectileBehaviour> projectile = GetComponent<ProjectileBehaviour>())
                    projectile->Explode(false);
            }
            break;
        // Steers for the point stored at the shot, not for the moving dragon, unless setTarget
        // changes it. At 0.02 seconds a frame, each frame blends 0.04 of the way to the new
        // heading.
        case Type::Missile:
            m_duration -= dt;
            if (m_duration <= 0.f) {
                EndFlight();
            } else {
                // Not made of unit length again: a sharp turn slows it.
                m_direction = Vec3::Lerp(m_direction, (m_target - m_position).normalized(), MISSILE_TURN * dt);
                m_position += m_direction * (m_arrowSpeed * dt);
            }
            break;
        case Type::Spear: {
            m_forceVector += Physics::Gravity() * dt;
            m_position += m_forceVector * dt;
            // The angle comes from the current velocity, so the spear tips over along its arc:
            // (10, 10) gives 45 degrees and, once falling, (10, -10) gives -45. It has no time
            // limit.
            const float angle = std::atan2(m_forceVector.y, m_forceVector.x) * Math::RadToDeg;
            transform().setRotation(Quat::AngleAxis(angle, Vec3::forward) * Quat::AngleAxis(-angle, Vec3::left));
            break;
        }
        case Type::PositionMissile:
            m_duration -= dt;
            // Blends back from the target by the share of time left: with 1 of 3 seconds to go, it
            // is a third of the way from the target to the start.
            m_position = Vec3::Lerp(m_target, m_startPosition, m_duration / m_arrowMaxDuration);
            if (m_duration <= 0.f) EndFlight();
            break;
        case Type::Bomb:
        case Type::FallingMine: break;
    }
    transform().setPosition(m_position);
}

// Changes only the stored velocity and position; the object itself moves when OnFrame next writes
// m_position.
void ProjectileMotion::OnPhysicsStep() {
    if (m_moveType != Type::FallingMine) return;
    const float step = Time::Delta();
    m_forceVector += Physics::Gravity() * step;
    m_position += m_forceVector * step;
}

}  // namespace game
