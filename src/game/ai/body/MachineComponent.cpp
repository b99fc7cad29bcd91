/*
 * Holds the steps that a body's components share when its creature dies: leaving the bubble,
 * recording its last state on the entity, and stopping the brain.
 */
#include "game/ai/body/MachineComponent.h"

#include "game/ai/body/Machine.h"
#include "game/ai/pilots/Pilot.h"
#include "game/world/entities/BubbledEntitySystem.h"
#include "game/world/entities/IEntity.h"

namespace game {

void MachineComponent::BeginDying() const {
    LeaveBubble();
    if (m_entity) {
        m_entity->onDieStatus.isInFreeFall = m_machine->IsInFreeFall();
        // The buttons are read before BrainExit below, while the brain has not yet been told to
        // stop. Without a pilot they keep their earlier values.
        if (m_pilot) {
            m_entity->onDieStatus.isPressed_ActionA = m_pilot->IsActionPressed(PilotAction::Button_A);
            m_entity->onDieStatus.isPressed_ActionB = m_pilot->IsActionPressed(PilotAction::Button_B);
            m_entity->onDieStatus.isPressed_ActionC = m_pilot->IsActionPressed(PilotAction::Button_C);
        }
    }
    if (m_pilot) m_pilot->BrainExit();
}

void MachineComponent::LeaveBubble() const {
    if (!m_machine->IsBubbled()) return;
    if (m_entity) {
        BubbledEntitySystem::RemoveEntity(m_entity);
    } else if (Machine* machine = dynamic_cast<Machine*>(m_machine.get())) {
        machine->Bubbled(false);
    }
}

}  // namespace game
