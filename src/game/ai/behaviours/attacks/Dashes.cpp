/*
 * Moves a creature at its enemy in three ways: a straight charge that runs on past it, a series of
 * curves that go by turns into the dragon and behind it, and a rocket dash after a wind-up. Each
 * picks its target point when the move begins and then steers the pilot there on every update,
 * without following the enemy further. Straight targets are cut short at obstacles. Charge and
 * RocketDash set signals and hold actions that their OnExit must clear.
 */
#include "game/ai/behaviours/attacks/Dashes.h"

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Describe.h"
#include "game/ai/body/DragonSense.h"
#include "game/content/ContentNeeds.h"
#include "game/core/constants/Layers.h"
#include "game/core/objects/SceneObjectExt.h"
#include "game/world/weapons/IMeleeWeapon.h"

namespace game {
namespace {

constexpr float FALLBACK_REACH = 5.f;  // ahead of a creature with nothing to aim at
constexpr float CURVE_STEP = 0.1f;
// The control point lies this share of the way along the chord; CONTROL_BOW then scales how far it
// is moved sideways.
constexpr Range CONTROL_SHARE{0.25f, 0.75f};
constexpr Range CONTROL_BOW{1.f, 1.5f};
constexpr Range BEHIND_DRAGON{3.f, 6.f};
constexpr float WALL_CLEARANCE = 2.f;
constexpr float ROCKET_LEAD = 0.5f;  // seconds of the dragon's flight that a rocket aims ahead

// Empty when nothing on the GROUND_PREYCOL layers lies between the two points.
std::optional<RayHit> Obstacle(Vec3 from, Vec3 to) {
    return Physics::Linecast(from, to, GameConstants::Layers::GROUND_PREYCOL);
}

}  // namespace

DESCRIBE(ChargeData, speed, acceleration, damage, retreatTime, attackPoint)
DESCRIBE(Charge)
DESCRIBE(CurveDashData, speed, attackPoint, hasWeapon)
DESCRIBE(CurveDash)
DESCRIBE(RocketDashData, lightUpTime, speed, acceleration, attackPoint)
DESCRIBE(RocketDash)

// A curving dash carries its aim without reading it.
CONTENT_NEEDS(Charge, ContentNeeds::NeedsItsAttackPoint<ChargeData>)
// A charge strikes with the creature's weapon; without one it only rushes by.
CONTENT_NEEDS(Charge, [](const Component& pilot, const Class& behaviour, const ContentNeeds::Say& say) {
    if (!SceneObjectExt::FindComponentRecursive<IMeleeWeapon>(&const_cast<SceneObject&>(pilot.object())))
        say(fmt::format("{} has no melee weapon in the creature's tree to strike with", behaviour.name()));
})
CONTENT_NEEDS(RocketDash, ContentNeeds::NeedsItsAttackPoint<RocketDashData>)

void Charge::OnInitialise() {
    m_meleeWeapon = SceneObjectExt::FindComponentRecursive<IMeleeWeapon>(&m_pilot->object());
    if (!m_meleeWeapon) return;
    m_meleeWeapon->setEntity(m_entity.get());
    m_meleeWeapon->setEnabled(false);
}

// Fixes the end of the charge once, at entry. The weapon is enabled for the whole charge, not by
// clip events.
void Charge::OnEnter(const EventParams&) {
    if (m_meleeWeapon) {
        m_meleeWeapon->setDamage(data().damage);
        m_meleeWeapon->setEnabled(true);
    }
    m_speed = 0.f;
    m_pilot->SetMoveSpeed(0.f, false);
    m_pilot->SlowDown(false);

    // A charge begun without an enemy ends at once, where it is.
    m_target.reset();
    if (const Ptr<Transform> aim = EnemyPart(data().attackPoint)) {
        const Vec3 point = aim->position();
        // As far beyond the enemy as the enemy is away: from 0 with the enemy at 4, the charge
        // ends at 8 and so passes through it.
        Vec3 end = point + (point - position());
        if (const std::optional<RayHit> hit = Obstacle(position(), end)) {
            // Pulled back along the path, so that the target lies in front of the obstacle and not
            // on it.
            end = hit->point - (hit->point - position()).normalized() * WALL_MARGIN;
        }
        m_target = end;
    }

    m_avoidCollisionsRestoreValue = m_pilot->avoidCollisions();
    m_avoidWaterRestoreValue = m_pilot->avoidWater();
    m_elapsedTime = 0.f;
    m_machine->SetSignal(Signal::InvulnerableBite, true);
    m_pilot->PressAction(Action::Button_A);
}

void Charge::OnUpdate() {
    // The pilot gets the speed worked out on the update before, so the first update still moves at
    // 0. With an acceleration of 10 the speed is 5 after half a second. Once it reaches the cap
    // the clock stops, which holds the speed there.
    m_pilot->SetMoveSpeed(m_speed, false);
    m_speed = data().acceleration * m_elapsedTime;
    if (m_speed < data().speed * TOP_SPEED) m_elapsedTime += Time::Delta();
    // The attack action follows the signal in both directions, so it is let go when the enemy is
    // no longer near.
    m_pilot->SetAction(Action::Attack, Has(Signal::Danger));

    if (!m_target || DistanceSqrTo(*m_target) < ARRIVED_SQR) {
        m_machine->DisableSensor(data().retreatTime);
        Transition(onChargeEnd);
    } else {
        m_pilot->GoTo(*m_target);
    }
}

void Charge::OnExit() {
    m_machine->SetSignal(Signal::InvulnerableBite, false);
    m_pilot->ReleaseAction({Action::Button_A, Action::Attack});
    m_pilot->setAvoidCollisions(m_avoidCollisionsRestoreValue);
    m_pilot->setAvoidWater(m_avoidWaterRestoreValue);
    if (m_meleeWeapon) m_meleeWeapon->setEnabled(false);
}

// The first curve of a visit goes into the dragon; BuildCurve flips the flag for the one after.
void CurveDash::OnEnter(const EventParams&) {
    m_pilot->SetMoveSpeed(data().speed, false);
    m_dashIntoDragon = true;
    m_targetTransform = nullptr;
    BuildCurve();
    m_target = m_pointA;
}

// Picks one of the dragon's hold points at random and leads it by one second of flight: at a
// velocity of 8 it aims 8 units ahead. With no enemy or no hold points it goes straight on for
// FALLBACK_REACH.
Vec3 CurveDash::IntoTheDragon() {
    m_targetTransform = nullptr;
    const std::vector<Ptr<Transform>> holdPoints = DragonSense::HoldPreyPoints();
    Vec3 end = position() + m_pilot->direction() * FALLBACK_REACH;
    if (m_machine->enemy() && !holdPoints.empty()) {
        m_targetTransform = holdPoints[Random::Index(holdPoints)].get();
        end = m_targetTransform->position() + DragonSense::Velocity();
    }
    // Moved off the surface along its normal, to leave the creature room at the end of the curve.
    if (const std::optional<RayHit> hit = Obstacle(position(), end)) end = hit->point + hit->normal * WALL_CLEARANCE;
    return end;
}

void CurveDash::BuildCurve() {
    m_pointA = position();
    if (m_dashIntoDragon) {
        m_pointB = IntoTheDragon();
    } else if (const Ptr<Transform> dragon = DragonSense::Body()) {
        // Between 3 and 6 units behind the dragon, against its direction.
        m_pointB = dragon->position() - DragonSense::Direction() * BEHIND_DRAGON.GetRandom();
    } else {
        m_pointB = position() + m_pilot->direction() * FALLBACK_REACH;
    }

    // Every curve bows to the left of its way.
    const Vec3 chord = m_pointB - m_pointA;
    const float distance = chord.length();
    const float share = CONTROL_SHARE.GetRandom();
    const Vec3 along = chord.normalized();
    m_pointControl = m_pointA + along * (distance * share);
    // For a chord of 10, a share of 0.5 and a bow of 1.2, the control point is 5 along and 6 to
    // the side. The curve itself swings out half as far, 3 at its middle.
    m_pointControl = m_pointControl + Vec3::Cross(along, Vec3::back) * (distance * share * CONTROL_BOW.GetRandom());

    m_pilot->SetMoveSpeed(data().speed, false);
    // The seconds that the whole curve takes: a length of 12 at speed 6 gives 2. OnUpdate divides
    // by it to move m_timer from 0 to 1.
    m_timeSpeed = CurveLength() / m_pilot->speed();
    m_timer = 0.f;
    m_pilot->SlowDown(false);
    m_dashIntoDragon = !m_dashIntoDragon;
}

// A quadratic Bezier curve: t = 0 gives the start, t = 1 the end, and the control point only pulls
// the path towards itself.
Vec3 CurveDash::PointAt(float t) const {
    const float u = 1.f - t;
    return m_pointA * (u * u) + m_pointControl * (2.f * u * t) + m_pointB * (t * t);
}

// Adds up straight pieces between samples, so the result is never longer than the true curve. The
// last piece always runs to the end point, wherever rounding stops the loop.
float CurveDash::CurveLength() const {
    float length = 0.f;
    Vec3 last = m_pointA;
    for (float t = CURVE_STEP; t < 1.f; t += CURVE_STEP) {
        const Vec3 point = PointAt(t);
        length += Vec3::Distance(last, point);
        last = point;
    }
    return length + Vec3::Distance(last, m_pointB);
}

void CurveDash::OnUpdate() {
    if (m_timer < 1.f) {
        m_timer += Time::Delta() / m_timeSpeed;
        if (m_timer > 1.f) {
            m_timer = 1.f;
            m_pilot->SlowDown(true);
        }
    }
    m_target = PointAt(m_timer);
    m_pilot->GoTo(m_target);
    // The exact comparison works because the timer is clamped to 1 above.
    if (m_timer != 1.f) return;
    const float step = m_pilot->speed() * Time::Delta();
    // Arrival means being nearer than one frame's travel, since a smaller fixed distance could be
    // overshot: speed 6 at 0.02 seconds allows 0.12.
    if (DistanceSqrTo(m_target) >= step * step) return;
    m_pilot->Stop();
    // A close enemy brings the next curve, one further off ends the dash. With neither signal the
    // creature stays in this state and tests again on the next update.
    if (Has(Signal::Danger)) {
        BuildCurve();
    } else if (Has(Signal::Warning)) {
        Transition(onDashEnd);
    }
}

void RocketDash::OnEnter(const EventParams&) {
    m_pilot->SetMoveSpeed(data().speed, false);
    m_pilot->SlowDown(false);
    m_machine->FaceDirection(true);
    // Reset first, because ChangeState ignores a change to the current state, and the last visit
    // may have ended in LightUp.
    m_rocketState = RocketState::None;
    ChangeState(RocketState::LightUp);
}

// Releases what the old state held before the new one presses its own actions. The dash target is
// chosen only on entering Dash, so it reflects where the enemy is after the wind-up.
void RocketDash::ChangeState(RocketState state) {
    if (state == m_rocketState) return;
    if (m_rocketState == RocketState::Dash) m_pilot->ReleaseAction(Action::Button_B);
    if (m_rocketState == RocketState::LightUp) m_pilot->ReleaseAction({Action::Button_A, Action::ExclamationMark});
    m_rocketState = state;

    if (state == RocketState::LightUp) {
        m_pilot->Stop();
        m_lightUpTimer = data().lightUpTime;
        m_pilot->PressAction({Action::Button_A, Action::ExclamationMark});
    } else if (state == RocketState::Dash) {
        const Ptr<Transform> aim = EnemyPart(data().attackPoint);
        // At a dragon velocity of 8 this aims 4 units ahead of the attack point.
        m_target = aim ? aim->position() + DragonSense::Velocity() * ROCKET_LEAD
                       : position() + m_pilot->direction() * FALLBACK_REACH;
        if (const std::optional<RayHit> hit = Obstacle(position(), m_target)) m_target = hit->point;
        m_speed = 0.f;
        m_elapsedTime = 0.f;
        // Gives OnUpdate its first distance to compare with; a value left from an earlier dash
        // could end this one at once.
        m_oldDistToTarget = DistanceSqrTo(m_target);
        m_machine->SetSignal(Signal::Invulnerable, true);
        m_pilot->PressAction(Action::Button_B);
    }
}

void RocketDash::OnUpdate() {
    if (m_rocketState == RocketState::LightUp) {
        if (const Ptr<Transform> enemy = m_machine->enemy()) {
            m_pilot->SetDirection((enemy->position() - position()).normalized(), true);
        }
        m_lightUpTimer -= Time::Delta();
        if (m_lightUpTimer <= 0.f) ChangeState(RocketState::Dash);
    } else if (m_rocketState == RocketState::Dash) {
        m_pilot->SetMoveSpeed(m_speed, false);
        // Starts from the base speed and grows for as long as the dash lasts: base 10 with
        // acceleration 20 gives 20 after half a second.
        m_speed = data().speed + data().acceleration * m_elapsedTime;
        m_elapsedTime += Time::Delta();
        const float distance = DistanceSqrTo(m_target);
        // A growing distance means that the target has been passed, so the dash ends even if it
        // never hits the point exactly. Squared distances compare the same way as plain ones.
        if (distance > m_oldDistToTarget) {
            Transition(onDashEnd);
        } else {
            m_pilot->GoTo(m_target);
        }
        m_oldDistToTarget = distance;
    }
}

void RocketDash::OnExit() {
    // The exit can come during either state, so the actions of both are released.
    m_pilot->ReleaseAction({Action::Button_A, Action::Button_B, Action::ExclamationMark});
    m_machine->SetSignal(Signal::Invulnerable, false);
    m_machine->FaceDirection(false);
}

}  // namespace game
