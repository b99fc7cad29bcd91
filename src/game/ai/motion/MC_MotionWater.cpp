/*
 * Swims by the pilot's impulse with no gravity, and hands over to the free fall when the signals
 * show it out of the water. The fall heads down until a dive timer, drawn as the fall begins, has
 * run out under water.
 */
#include "game/ai/motion/MC_MotionWater.h"

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/Describe.h"
#include "game/ai/body/IMachine.h"
#include "game/ai/pilots/Pilot.h"

namespace game {

DESCRIBE(MC_MotionWater, m_spawnsInsideWater, m_faceDirectionFreeFall, m_diveTimeRange)

void MC_MotionWater::ExtendedInit() {
    // Set at once so that the first update does not take it for out of the water and drop it.
    if (m_spawnsInsideWater) m_machine->SetSignal(SignalType::InWater, true);
    m_diveTimer = 0.f;
}

void MC_MotionWater::ExtendedUpdate() {
    m_direction = pilot().direction();
    if (pilot().IsActionPressed(PilotAction::Stop)) m_direction = m_direction.x >= 0.f ? Vec3::right : Vec3::left;
    if (!Signal({SignalType::InWater, SignalType::Latching})) {
        FreeFall();
        m_diveTimer = m_diveTimeRange.GetRandom();
    }
}

void MC_MotionWater::ExtendedFixedUpdate() {
    m_velocity = FollowImpulse();
    if (m_rbody) m_rbody->setVelocity(m_velocity + m_externalVelocity);
}

void MC_MotionWater::ExtendedUpdateFreeFall() {
    // Comes first so that the side chosen below can replace it in the same update.
    pilot().SetDirection(Vec3::down, true);
    if (Signal(SignalType::InWater)) {
        // Counts only in water, however long the fall: with 0.45 s drawn and 0.1 s a frame, the
        // fifth frame there ends the dive.
        m_diveTimer -= Time::Delta();
        if (m_diveTimer <= 0.f) {
            pilot().SetDirection(Random::Range(0, 100) > 49 ? Vec3::left : Vec3::right);
            m_machine->SetSignal(SignalType::FallDown, false);
        }
    }
    if (m_faceDirectionFreeFall) {
        m_direction = pilot().direction();
        UpdateOrientation();
    }
}

void MC_MotionWater::UpdateOrientation() {
    m_targetRotation = LookAlong(m_direction, m_upVector);
}

void MC_MotionWater::FaceDragon() {
    m_direction = (DragonPosition() - position()).normalized();
}

}  // namespace game
