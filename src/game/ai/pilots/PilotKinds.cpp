#include "game/ai/pilots/PilotKinds.h"

#include "engine/base/Time.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Describe.h"
#include "game/ai/body/IMachine.h"
#include "game/core/constants/Layers.h"
#include "game/core/math/Util.h"

namespace game {
namespace {

constexpr float STILL = 0.01f;  // speeds at or below are standing
constexpr float DAMPED_STEP = 32.f;
constexpr float DAMPING_RANGE = 8.f;
constexpr float PROBE_LENGTH = 5.f;
constexpr float TURNED_AWAY = 0.985f;         // the cosine of the turn, 10 degrees, after which a flyer looks again
constexpr float FLOWN_ON = PROBE_LENGTH / 2;  // the way flown since its last look after which a flyer looks again
constexpr float HOME_PROBE = 15.f;
constexpr float HOME_LIFT = 0.5f;  // above the home, where the line down to the ground starts

unsigned s_nextCollisionCheckId = 0;

/// Eases `v` towards `goal`, each axis on its own, within a frame's step.
void Approach(Vec3& v, Vec3 goal) {
    Util::MoveTowardsVector3WithDamping(v, goal, Time::Delta() * DAMPED_STEP, DAMPING_RANGE);
}

Vec3 Perpendicular(Vec3 v) {
    return {-v.y, v.x, v.z};
}

}  // namespace

DESCRIBE(AirPilot, m_preciseDestArrival, m_avoidDistanceAttenuation, m_avoidCollisions, m_avoidWater,
         m_avoidCollisionsFactor)
DESCRIBE(AirBoatPilot)
DESCRIBE(GroundPilot)
DESCRIBE(BasicPilot, m_updateMachinePos, m_updateMachineRot)
DESCRIBE(WagonPilot, m_speed, m_speedFactor)

void AirPilot::OnStart() {
    m_perpendicularAvoid = false;
    m_lookedAlong = Vec3::zero;
    m_lookedFrom = Vec3::zero;
    m_lastImpulse = m_seek = Vec3::zero;
}

void AirPilot::Spawn(ISpawner* spawner) {
    AIPilot::Spawn(spawner);
    m_collisionCheckPool = static_cast<int>(s_nextCollisionCheckId++ % COLLISION_CHECK_POOLS);
    m_collisionAvoidFactor = 0.f;
    m_collisionNormal = Vec3::up;
}

void AirPilot::CustomUpdate() {
    AIPilot::CustomUpdate();
    m_lastImpulse = m_impulse;
    m_impulse = Vec3::zero;
    const Vec3 outside = std::exchange(m_externalImpulse, Vec3::zero);
    if (speed() <= STILL) {
        m_seek = Vec3::zero;
        return;
    }
    if (IsActionPressed(Action::Latching)) {
        m_direction = m_targetRotation * Vec3::forward;
        return;
    }
    Seek();
    const bool avoid = IsActionPressed(Action::Avoid);
    const Vec3 push = avoid ? EnemyPush() : Vec3::zero;
    if (avoid && Vec3::Dot(m_seek, push) < 0.f) {
        m_impulse = {-push.y, push.x, 0.f};
        m_perpendicularAvoid = true;
    } else {
        m_impulse = m_seek + push;
        m_perpendicularAvoid = false;
    }
    if (m_avoidCollisions || m_avoidWater) AvoidObstacles();
    if (avoid) {
        const float rate = IsActionPressed(Action::Boost) ? 4.f : 2.f;
        m_impulse = Vec3::Lerp(m_lastImpulse, Vec3::ClampLength(m_impulse, speed()), rate * Time::SmoothDelta());
    } else {
        m_impulse = Vec3::ClampLength(m_impulse, speed());
    }
    // A push from outside, such as a fleeing creature's away from the dragon, is kept out of a surface that the flyer
    // is steering clear of: one at rest on a slope would otherwise be pushed into the ground below it.
    const float into = Vec3::Dot(outside, m_collisionNormal);
    m_impulse += m_collisionAvoidFactor > 1.f && into < 0.f ? outside - m_collisionNormal * into : outside;
    if (!m_directionForced && !m_stunned && m_impulse.lengthSquared() > 0.f) m_direction = m_impulse.normalized();
}

void AirPilot::Seek() {
    const Vec3 v = m_target - m_machine->position();
    const float length = v.length();
    if (m_slowDown) {
        Approach(m_seek, v.normalized() * std::min(moveSpeed(), 2 * length));
    } else if (m_preciseDestArrival && length * length < moveSpeed() * moveSpeed()) {
        m_seek = v.normalized() * std::max(moveSpeed() * 0.25f, 2 * length);
    } else {
        m_seek = v.normalized() * moveSpeed();
    }
}

Vec3 AirPilot::EnemyPush() {
    const Ptr<Transform> enemy = m_machine->enemy();
    if (!enemy) return Vec3::zero;
    Vec3 d = m_machine->position() - enemy->position();
    d.z = 0.f;
    const float s = d.lengthSquared();
    d = d.normalized();
    const float attenuation = m_avoidDistanceAttenuation * m_avoidDistanceAttenuation;
    if (s > attenuation) {
        d = d * (attenuation / s);
    } else if (m_machine->GetSignal(SignalType::Critical)) {
        m_seek = m_seek * 0.25f;
    }
    Vec3 push = d * speed();
    push.z = 0.f;
    return push;
}

void AirPilot::AvoidObstacles() {
    namespace Layers = GameConstants::Layers;
    // It looks again at once when it has turned away from where it last looked: one that starts to flee from rest on
    // the ground, away from a dragon above, would otherwise be inside the ground before its turn to look came, and a
    // look from inside finds nothing. So does one that has flown half its probe's length since: a fast one, fleeing,
    // flies further between two turns to look than its probe reaches.
    const Vec3 from = m_machine->position();
    if (Time::FrameCount() % COLLISION_CHECK_POOLS == m_collisionCheckPool ||
        Vec3::Dot(m_direction, m_lookedAlong) < TURNED_AWAY ||
        (from - m_lookedFrom).lengthSquared() > FLOWN_ON * FLOWN_ON) {
        m_lookedAlong = m_direction;
        m_lookedFrom = from;
        const LayerMask mask =
            m_avoidWater ? (m_avoidCollisions ? Layers::GROUND_PREYCOL_WATER : Layers::WATER) : Layers::GROUND_PREYCOL;
        if (m_avoidWater && m_machine->GetSignal(SignalType::InWater)) {
            m_collisionAvoidFactor = m_avoidCollisionsFactor * 1.5f;
            m_collisionNormal = Vec3::up;
        } else if (const std::optional<RayHit> hit = Physics::Linecast(
                       m_machine->position(), m_machine->position() + m_direction.normalized() * PROBE_LENGTH, mask,
                       Triggers::Ignore)) {
            m_collisionAvoidFactor = PROBE_LENGTH / std::max(hit->distance, 0.01f) * m_avoidCollisionsFactor;
            m_collisionNormal = Vec3(hit->normal.x, hit->normal.y, 0.f);
        } else {
            m_collisionAvoidFactor /= 2;
        }
    }
    if (m_collisionAvoidFactor <= 1.f) return;
    if (Vec3::Dot(m_impulse, m_collisionNormal) < 0.f) {
        // Along the surface, on the side away from it: a quarter turn one way would send a flyer heading left into a
        // floor, or right into a ceiling, straight into it.
        m_impulse = Perpendicular(m_impulse);
        if (Vec3::Dot(m_impulse, m_collisionNormal) < 0.f) m_impulse = -m_impulse;
        // Heading almost straight at the surface, either way along it is as good: it keeps to the one it took.
        if (Vec3::Dot(m_impulse, m_lastImpulse) < 0.f &&
            Vec3::Dot(m_impulse, m_collisionNormal) < 0.1f * m_impulse.length())
            m_impulse = -m_impulse;
        m_perpendicularAvoid = true;
    } else {
        m_perpendicularAvoid = false;
        m_impulse = m_impulse / m_collisionAvoidFactor + m_collisionNormal * m_collisionAvoidFactor;
    }
}

void AirBoatPilot::CustomUpdate() {
    AIPilot::CustomUpdate();
    m_lastImpulse = m_impulse;
    m_impulse = Vec3::zero;
    if (speed() > STILL) {
        const Vec3 v = m_target - m_machine->position();
        if (m_slowDown) {
            Approach(m_impulse, v.normalized() * std::min(speed(), 2 * v.length()));
        } else {
            m_impulse = v.normalized() * speed();
        }
        if (m_impulse.lengthSquared() > 0.f) m_direction = m_impulse.normalized();
    }
    m_externalImpulse = Vec3::zero;
}

void GroundPilot::Spawn(ISpawner* spawner) {
    AIPilot::Spawn(spawner);
    // The body's motion has already set it down on the ground, and so has its home: a line from that very point
    // would start in the ground and find only what lies beneath it, so it starts a little above.
    const Vec3 from = m_homePosition + Vec3::up * HOME_LIFT;
    if (const std::optional<RayHit> hit = Physics::Raycast({from, Vec3::down}, HOME_PROBE + HOME_LIFT,
                                                           GameConstants::Layers::GROUND_PREYCOL, Triggers::Ignore)) {
        m_homePosition.y = hit->point.y;
        m_machine->setPosition(m_homePosition);
    }
}

void GroundPilot::CustomUpdate() {
    AIPilot::CustomUpdate();
    if (speed() > STILL) {
        const Vec3 goal = (m_target - m_machine->position()).normalized() * speed();
        if (m_slowDown) {
            Approach(m_impulse, goal);
        } else {
            m_impulse = goal;
        }
        if (!m_directionForced) m_direction = m_impulse.x >= 0.f ? Vec3::right : Vec3::left;
    }
    m_impulse += std::exchange(m_externalImpulse, Vec3::zero);
}

void BasicPilot::CustomUpdate() {
    AIPilot::CustomUpdate();
    m_impulse = m_externalImpulse = Vec3::zero;
    if (m_updateMachinePos) m_machine->setPosition(m_target);
    if (m_updateMachineRot) {
        m_machine->transform().setRotation(Quat::LookRotation(m_direction + Vec3::back * 0.1f, m_machine->upVector()));
    }
}

void WagonPilot::Spawn(ISpawner*) {
    SetMoveSpeed(m_speed);
    SetBoostSpeed(m_speed);
}

void WagonPilot::CustomUpdate() {
    Pilot::CustomUpdate();
    m_impulse = m_externalImpulse = Vec3::zero;
}

}  // namespace game
