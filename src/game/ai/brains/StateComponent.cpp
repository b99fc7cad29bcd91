/*
 * Links a behaviour to its creature and gives it shared helpers. Initialise has to run before the
 * rest, because the helpers use the pointers it stores without checking them.
 */
#include "game/ai/brains/StateComponent.h"

#include "engine/reflect/Describe.h"
#include "game/world/entities/IEntity.h"

namespace game {

DESCRIBE(StateComponent)

void StateComponent::Initialise(StateMachine& brain, AIPilot& pilot) {
    m_stateMachine = &brain;
    m_pilot = &pilot;
    m_machine = pilot.GetComponent<IMachine>();
    m_entity = pilot.GetComponent<IEntity>();
    if (const Class* type = GetDataType()) m_record = &pilot.GetComponentData(*type);
    OnInitialise();
}

void StateComponent::Transition(BrainEvent event, const EventParams& params) {
    // A behaviour of one state asks from that state, even if the brain has moved on; a shared one
    // asks from the present state.
    if (m_state) {
        m_stateMachine->Transition(event, *m_state, params);
    } else {
        m_stateMachine->Transition(event, params);
    }
}

void StateComponent::Face(Vec3 point) {
    m_pilot->SetDirection(point.x < position().x ? Vec3::left : Vec3::right, true);
}

Ptr<Transform> StateComponent::EnemyPart(std::string_view name) const {
    const Ptr<Transform> enemy = m_machine->enemy();
    // An empty name, or one that no descendant bears, falls back to the enemy itself.
    const Ptr<SceneObject> part = enemy && !name.empty() ? enemy->object().FindDescendant(name) : nullptr;
    return part ? &part->transform() : enemy.get();
}

float StateComponent::DamageByRules(float fallback) const {
    return m_entity && m_entity->def() ? m_entity->def()->GetAsFloat("damage", fallback) : fallback;
}

}  // namespace game
