/*
 * Turns the gun at a limited speed towards a rotation worked out from the aim. That rotation is
 * kept between frames and worked out anew when m_aim differs from m_targetAim, the aim it was made
 * for. Spawn puts the gun and this remembered state back to rest together.
 */
#include "game/world/views/GoblinWarMachineViewControl.h"

#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "game/ai/body/IMachine.h"
#include "game/world/entities/Entity.h"

namespace game {

namespace {

constexpr float AIM_DEGREES = 90.f;  // for an aim of 1, straight up

}  // namespace

DESCRIBE(GoblinWarMachineViewControl)

void GoblinWarMachineViewControl::OnCreate() {
    ViewControl::OnCreate();
    m_eye = transform().Find("eye");
}

void GoblinWarMachineViewControl::Spawn(ISpawner* spawner) {
    ViewControl::Spawn(spawner);
    // May be none, in which case the gun is aimed as if facing right.
    m_machine = m_entity ? m_entity->machine().get() : nullptr;
    m_targetAim = 0.f;
    m_targetRotation = Quat::identity;
    if (m_eye) m_eye->setLocalRotation(Quat::identity);
}

void GoblinWarMachineViewControl::CustomUpdate() {
    if (!m_eye) return;
    if (m_aim != m_targetAim) {
        const float a = m_aim * AIM_DEGREES;
        const bool facingLeft = m_machine && m_machine->direction().x < 0.f;
        // Facing left mirrors the angle about the vertical: an aim of 0.5 gives 45 degrees to the
        // right and 135 to the left, while 1 gives 90 on both sides.
        m_targetRotation = Quat::AngleAxis(facingLeft ? 180.f - a : a, Vec3::back);
        m_targetAim = m_aim;
    }
    m_eye->setLocalRotation(
        Quat::RotateTowards(m_eye->localRotation(), m_targetRotation, EYE_TURN_SPEED * Time::Delta()));
}

}  // namespace game
