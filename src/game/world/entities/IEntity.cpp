/*
 * Gives an entity its shared life cycle: it finds the other components of its object, ticks the
 * spawnable ones, restores health on spawn and switches the object off at the end. `GetReferences`
 * fills the cached parts that the ticks, `Disable` and the render counts rely on, so it has to run
 * again whenever the object's components change.
 */
#include "game/world/entities/IEntity.h"

#include "engine/reflect/Describe.h"
#include "game/ai/body/IMachine.h"
#include "game/ai/pilots/AIPilot.h"
#include "game/world/entities/BubbledEntitySystem.h"
#include "game/world/entities/EntityEquip.h"
#include "game/world/views/IViewControl.h"

namespace game {

DESCRIBE(ISpawnable)
DESCRIBE(IEntity, m_tags)

void IEntity::GetReferences() {
    m_otherSpawnables.clear();
    for (ISpawnable* part : GetComponents<ISpawnable>()) {
        // The entity is itself an `ISpawnable`; left in the list, its `CustomUpdate` would call
        // itself without end.
        if (part != this) m_otherSpawnables.emplace_back(part);
    }
    // Up to three parts are copied beside the entity's other tick fields; a fourth sends the tick
    // to the list for all of them.
    const bool near = m_otherSpawnables.size() <= NEAR_PARTS;
    m_nearParts = {};
    if (near) std::ranges::copy(m_otherSpawnables, m_nearParts.begin());
    m_nearPartCount = near ? static_cast<uint8_t>(m_otherSpawnables.size()) : PARTS_FAR;
    m_pilot = GetComponent<AIPilot>();
    m_machine = GetComponent<IMachine>();
    m_viewControl = GetComponent<IViewControl>();
    m_equip = GetComponent<EntityEquip>();
}

void IEntity::Spawn(ISpawner*) {
    m_health = m_maxHealth;
    // Clears the flags of the last death but keeps its source and reason.
    onDieStatus = {.source = onDieStatus.source, .reason = onDieStatus.reason};
}

void IEntity::CustomUpdate() {
    // The list itself is read only when its parts are not all near.
    if (m_nearPartCount == PARTS_FAR) [[unlikely]] {
        TickParts(m_otherSpawnables);
    } else {
        TickParts(std::span(m_nearParts).first(m_nearPartCount));
    }
}

void IEntity::TickParts(std::span<const Ref<ISpawnable>> parts) {
    for (ISpawnable* part : parts) {
        if (part) part->CustomUpdate();
    }
}

void IEntity::CustomFixedUpdate() {
    if (m_machine) m_machine->CustomFixedUpdate();
}

void IEntity::CustomLateUpdate() {
    if (m_machine) m_machine->CustomLateUpdate();
}

void IEntity::Disable(bool) {
    m_health = 0.f;
    if (m_machine && m_machine->IsBubbled()) BubbledEntitySystem::RemoveEntity(this);
    object().SetActive(false);
}

const std::string& IEntity::sku() const {
    static const std::string NONE;
    return NONE;
}

int IEntity::GetVertexCount() const {
    return m_viewControl && m_isOnScreen ? m_viewControl->vertexCount() : 0;
}

int IEntity::GetRendererCount() const {
    return m_viewControl && m_isOnScreen ? m_viewControl->rendererCount() : 0;
}

}  // namespace game
