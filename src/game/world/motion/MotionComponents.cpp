/*
 * Moves, turns and scales level objects by simple rules. The sliding, swaying and bobbing
 * components mostly note a starting position and work out the present one from it and a running
 * clock; others add a step to where the object is now. Two of them start from the flag of a
 * HazzardTrigger, and the spline runner keeps a distance along its curve, which decides position,
 * facing and the speed of its next step.
 */
#include "game/world/motion/MotionComponents.h"

#include "engine/base/Log.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/Scenes.h"
#include "game/app/InstanceManager.h"
#include "game/core/splines/BSplineBezierSpline.h"
#include "game/dragon/DragonPlayer.h"
#include "game/meta/roster/IDragonData.h"
#include "game/world/hazards/HazzardTrigger.h"

namespace game {

DESCRIBE(LinearMotion, m_direction, m_speed)
DESCRIBE(HorizontalMotion, m_amplitude, inc_amplitude, inc_speed_time)
DESCRIBE(HorizontalMotion_v2, m_amplitude, m_frequency)
DESCRIBE(VerticalMotion, m_frequency, m_amplitude, m_initialDir, m_trigger, m_triggerReset, m_fireUp, m_fireDown)
DESCRIBE(VerticalFall, m_amplitude, m_frequency)
DESCRIBE(RotationMotion, m_rotationSpeed, m_swingParent)
DESCRIBE(RotationalMotion, m_speed)
DESCRIBE(RollingRock, rollTorque)
DESCRIBE(ScaleByDragonTier, m_scaleByTier)
DESCRIBE(SplineMotion, m_spline, m_speed, m_delay, m_mode)
DESCRIBE(Swinging, m_rotationLimit, m_speed)
DESCRIBE(InfiniteCurveMotion, m_a, m_timeScale)
DESCRIBE(Gravity, gravityMultiplier)

namespace {

constexpr float WALL_RUN = 120.f;         // how far the wall slides before it stops
constexpr float DEGREES_PER_FRAME = 3.f;  // of RotationalMotion
constexpr float STEEP = 0.15f;            // the slope past which a spline runner speeds up or slows down
constexpr float CURVE_WIDTH = 1.1414f;    // of the figure of eight

}  // namespace

// Sliding

void LinearMotion::Spawn(ISpawner*) {
    m_originalPostion = transform().position();
    m_time = 0.f;
}

void LinearMotion::OnFrame() {
    if (m_speed <= 0.f) return;
    // The direction's length counts: (2, 0, 0) at speed 3 moves 6 units a second.
    transform().setPosition(m_originalPostion + m_direction * (m_speed * m_time));
    m_time += Time::Delta();
}

void HorizontalMotion::OnStart() {
    m_originalPostion = transform().position();
    m_activateMovement = false;
    m_trigger = nullptr;
    // Found by name; without such an object nothing sets m_activateMovement, and the wall stays
    // put.
    if (const Ptr<SceneObject> wall = Scenes::FindObject("Trigger start wall"))
        m_trigger = wall->GetComponent<HazzardTrigger>();
}

void HorizontalMotion::OnFrame() {
    const float dt = Time::Delta();
    if (m_trigger && m_trigger->isTriggered()) m_activateMovement = true;
    // The limit is tested before the step, so the speed can pass it: with the defaults it goes
    // from 0 to 1 after 0.2 seconds, over an m_amplitude of 0.5, and stays there.
    if (m_activateMovement && current_amplitude < m_amplitude) {
        current_speed_time -= dt;
        if (current_speed_time <= 0.f) {
            current_speed_time = inc_speed_time;
            current_amplitude += inc_amplitude;
        }
    }
    Vec3 position = transform().position();
    // The trigger's flag is not cleared here and may set m_activateMovement again each frame; this
    // test on position is what keeps the wall stopped.
    if (position.x < m_originalPostion.x - WALL_RUN) {
        m_activateMovement = false;
    } else if (m_activateMovement) {
        position.x -= current_amplitude * dt;
        transform().setPosition(position);
    }
}

void HorizontalMotion_v2::Spawn(ISpawner*) {
    m_originalPostion = transform().position();
    m_time = 0.f;
}

void HorizontalMotion_v2::OnFrame() {
    if (m_frequency <= 0.f) return;
    Vec3 position = transform().position();
    // m_frequency divides the time, so a larger one is slower: a full sway takes 2 pi times
    // m_frequency, about 12.6 seconds at 2.
    position.x = m_originalPostion.x + std::sin(m_time / m_frequency) * m_amplitude;
    transform().setPosition(position);
    m_time += Time::Delta();
}

// Up and down

void VerticalMotion::OnStart() {
    m_originalPostion = transform().position();
    m_lastY = m_originalPostion.y;
    m_time = 0.f;
    m_semaphor = false;
    m_useTrigger = m_trigger || m_triggerReset;
}

void VerticalMotion::OnFrame() {
    if (m_useTrigger) {
        // The reset is read first, so when both flags are up in one frame the start wins. Each
        // flag is cleared once read, because HazzardTrigger flips it on entry: left up, the next
        // entry would lower it and go unnoticed.
        if (m_triggerReset && m_triggerReset->isTriggered()) {
            m_triggerReset->setIsTriggered(false);
            m_semaphor = false;
        }
        if (m_trigger && m_trigger->isTriggered()) {
            m_trigger->setIsTriggered(false);
            m_semaphor = true;
        }
    }
    Vec3 position = transform().position();
    if (m_frequency > 0.f && (!m_useTrigger || m_semaphor)) {
        const float offset = std::sin(m_time / m_frequency) * m_amplitude;
        position.y = m_originalPostion.y + (m_initialDir == 1.f ? offset : -offset);
        transform().setPosition(position);
        m_time += Time::Delta();
    }
    // Holds the start height and rewinds the clock, so that the next start begins at the sine's
    // zero without a jump.
    if (m_useTrigger && !m_semaphor) {
        position.y = m_originalPostion.y;
        transform().setPosition(position);
        m_time = 0.f;
    }
    if (m_fireUp && m_fireDown) {
        // True while rising, which plays m_fireDown; standing still counts with falling and plays
        // m_fireUp.
        if (m_lastY - position.y < 0.f) {
            m_fireUp->Stop();
            m_fireDown->Play();
        } else {
            m_fireDown->Stop();
            m_fireUp->Play();
        }
    }
    m_lastY = position.y;
}

void VerticalFall::OnFrame() {
    if (m_frequency <= 0.f) return;
    Vec3 position = transform().position();
    position.y -= m_frequency * Time::Delta();
    transform().setPosition(position);
}

// Turning

void RotationMotion::OnStart() {
    m_transform = &transform();
    m_rotation = transform().localEuler();
    if (m_swingParent) m_swingTransform = &m_swingParent->transform();
}

void RotationMotion::OnAfterFrame() {
    m_rotation += m_rotationSpeed * Time::Delta();
    if (m_swingTransform) {
        m_swingParentRotation = m_swingTransform->rotation();
        // Takes the parent's turn off: with 50 degrees of its own about z and the parent at 30,
        // the local angle is 20, and the two add up to 50 again.
        transform().setLocalRotation(Quat::Euler(m_rotation - m_swingParentRotation.euler()));
    } else {
        transform().setLocalRotation(Quat::Euler(m_rotation));
    }
}

void RotationalMotion::OnFrame() {
    transform().setRotation(transform().rotation() * Quat::AngleAxis(DEGREES_PER_FRAME, Vec3::forward));
}

void RollingRock::OnPhysicsStep() {
    if (const Ptr<RigidBody> body = GetComponent<RigidBody>())
        body->AddTorque({0.f, 0.f, rollTorque}, ForceMode::Acceleration);
}

void Swinging::OnFrame() {
    const float since = static_cast<float>(Time::Now()) - m_start;
    // Sets the world rotation outright, so an authored turn is replaced. At the defaults it starts
    // upright and reaches 40 degrees after about 1.6 seconds.
    transform().setRotation(Quat::AngleAxis(m_rotationLimit * std::sin(since * m_speed), Vec3::forward));
}

void InfiniteCurveMotion::OnPhysicsStep() {
    // At time 0 the point is at one far side, m_a * 1.1414 from the origin; at pi / 2 the cosine
    // is 0 and it crosses the middle. One tour takes 2 pi of m_time.
    const float a = std::cos(m_time) * m_a * CURVE_WIDTH;
    const float q = std::sin(m_time) * std::sin(m_time) + 1.f;
    transform().setLocalPosition(m_position + Vec3(a / q, a * std::sin(m_time) / q, 0.f));
    m_time += Time::Delta() * m_timeScale;
}

// Size by tier

void ScaleByDragonTier::Spawn(ISpawner*) {
    const Ptr<DragonPlayer> player = InstanceManager::player();
    if (!player || !player->data()) return;
    const auto tier = static_cast<size_t>(player->data()->tier());
    // Covers a negative tier too, which the cast turns into a huge number; the scale then stays as
    // it is.
    if (tier >= m_scaleByTier.size()) return;
    transform().setLocalScale(transform().localScale() * m_scaleByTier[tier]);
}

// Along a spline

void SplineMotion::OnStart() {
    m_transform = &transform();
    m_acceleration = 0.f;
    m_distance = 0.f;
    m_timer = m_delay;
}

void SplineMotion::OnFrame() {
    if (!m_spline) return;
    const float dt = Time::SmoothDelta();
    const float length = m_spline->length();
    if (m_timer > 0.f) {
        m_timer -= dt;
    } else {
        const float step = dt * (m_speed + m_acceleration);
        if (m_goingForward) {
            m_distance += step;
            // Past the end, the surplus is kept: on a length of 100, a distance of 103 becomes 3
            // in Loop and 97 in PingPong. Once puts it back to 100 each time, so the runner stays
            // at the end.
            if (m_distance > length) {
                switch (m_mode) {
                    case SplineWalkerMode::Loop: m_distance -= length; break;
                    case SplineWalkerMode::PingPong:
                        m_distance = 2.f * length - m_distance;
                        m_goingForward = false;
                        break;
                    case SplineWalkerMode::Once: m_distance = length; break;
                }
                m_timer = m_delay;
            }
        } else {
            m_distance -= step;
            if (m_distance < 0.f) {
                m_distance = -m_distance;
                m_goingForward = true;
                m_timer = m_delay;
            }
        }
    }
    Vec3 direction, up, right;
    const Vec3 point = m_spline->GetPointAtDistance(m_distance, direction, up, right, true);
    const Transform& frame = m_spline->transform();
    direction = frame.TransformDirection(direction);
    up = frame.TransformDirection(up);
    // Turned to the way of travel, so that facing and slope hold for the way back as well.
    if (!m_goingForward) direction = -direction;
    const float slope = direction.y;
    // m_acceleration is an extra speed. With m_speed 10 and a slope of -0.5 it grows by 7.5 a
    // second toward 20; uphill it falls by 7.5 a second toward -2.5, however steep; on the level
    // it returns to 0 by 10 a second. It goes on changing during a wait.
    if (slope < -STEEP)
        m_acceleration = Math::MoveTowards(m_acceleration, 2.f * m_speed, dt * std::abs(slope) * 1.5f * m_speed);
    else if (slope > STEEP)
        m_acceleration = Math::MoveTowards(m_acceleration, -0.25f * m_speed, dt * 0.75f * m_speed);
    else
        m_acceleration = Math::MoveTowards(m_acceleration, 0.f, dt * m_speed);
    transform().setPosition(point);
    if (direction.lengthSquared() > 0.f) transform().setLocalRotation(Quat::LookRotation(direction, up));
}

// Gravity

void Gravity::OnCreate() {
    body = GetComponent<RigidBody>();
    // Without a body the physics step does nothing.
    if (!body) Log::Error("{}: Required component!!", object().Path());
}

void Gravity::OnPhysicsStep() {
    if (body) body->AddForce(Physics::Gravity() * (body->mass() * gravityMultiplier), ForceMode::Acceleration);
}

}  // namespace game
