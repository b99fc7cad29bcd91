/*
 * Keeps a fixed row of slots for a spawner's creatures, next to the flock they share; leaving
 * empties a slot for the next to join.
 */
#include "game/world/entities/EntityGroupController.h"

#include "engine/reflect/Describe.h"

namespace game {

DESCRIBE(EntityGroupController, m_formation)

void EntityGroupController::Init(int maxEntities) {
    m_flock = std::make_shared<Group>();
    m_flock->SetFormation(m_formation);
    // Drops the previous occupants too; a negative count gives no slots.
    m_entities.assign(std::max(maxEntities, 0), nullptr);
}

void EntityGroupController::Add(SceneObject* entity) {
    const auto free = std::ranges::find_if(m_entities, [](const Ref<SceneObject>& slot) { return !slot; });
    if (free != m_entities.end()) *free = entity;
}

void EntityGroupController::Remove(SceneObject* entity) {
    const auto held = std::ranges::find(m_entities, Ref<SceneObject>(entity));
    if (held != m_entities.end()) *held = nullptr;
}

}  // namespace game
