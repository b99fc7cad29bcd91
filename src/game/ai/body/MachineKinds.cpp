/*
 * Describes the motion of each standard creature for loading, and turns MachineOrientable towards
 * its pilot's direction at a limited speed.
 */
#include "game/ai/body/MachineKinds.h"

#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "game/ai/pilots/Pilot.h"

namespace game {

DESCRIBE(MachineAir, m_airMotion)
DESCRIBE(MachineGround, m_groundMotion)
DESCRIBE(MachineWater, m_waterMotion)
DESCRIBE(MachineWallWalking, m_wallWalkingMotion)
DESCRIBE(MachineOrientable, m_defaultUpVector, m_orientationSpeed, m_canBeflipped)

void MachineOrientable::OnCreate() {
    m_upVector = MC_Motion::AxisOf(m_defaultUpVector);
    Machine::OnCreate();
}

void MachineOrientable::Spawn(ISpawner* spawner) {
    Machine::Spawn(spawner);
    if (!m_canBeflipped) return;
    Vec3 scale = transform().localScale();
    // Negates the scale it finds: 1 becomes -1, and a later spawn that finds -1 gives 1 again.
    scale.x = -scale.x;
    transform().setLocalScale(scale);
}

void MachineOrientable::CustomUpdate() {
    if (!IsDead()) {
        if (const Ptr<Pilot> driver = pilot()) m_direction = driver->direction();
        // The small step back keeps the look direction from being zero or parallel to a vertical
        // up vector, where no rotation would be defined.
        m_targetRotation = Quat::LookRotation(m_direction + Vec3::back * 0.1f, m_upVector);
        // At 120 degrees per second, a frame of 0.02 seconds turns it by 2.4 degrees at most.
        m_rotation = Quat::RotateTowards(m_rotation, m_targetRotation, Time::Delta() * m_orientationSpeed);
        transform().setRotation(m_rotation);
    }
    Machine::CustomUpdate();
}

}  // namespace game
