/*
 * Switches scene objects on or off when a component is created or enabled, or when Run is called.
 * The list-driven components share SetAllActive, which skips empty references, and
 * ChildrenDisabler matches exact node names instead.
 */
#include "game/core/components/Activators.h"

#include "engine/base/Random.h"
#include "engine/reflect/Describe.h"
#include "game/core/collections/ListExt.h"

namespace game {
namespace {

void SetAllActive(const std::vector<Ref<SceneObject>>& objects, bool active) {
    for (SceneObject* object : objects) {
        if (object) object->SetActive(active);
    }
}

}  // namespace

DESCRIBE(ActivateOnAwake, m_toActivateOnAwake, m_toDeactivateOnAwake)
DESCRIBE(ActivateOnEnable, m_reverseOnDisable, m_toActivateOnEnable, m_toDeactivateOnEnable)
DESCRIBE(ActivateRandomOnEnable, m_objectsList)
DESCRIBE(ChildrenDisabler, m_childrenNames, Run)

void ActivateOnAwake::OnCreate() {
    SetAllActive(m_toActivateOnAwake, true);
    // Deactivation comes second, so an object in both lists ends up inactive.
    SetAllActive(m_toDeactivateOnAwake, false);
}

void ActivateOnEnable::OnEnable() {
    SetAllActive(m_toActivateOnEnable, true);
    SetAllActive(m_toDeactivateOnEnable, false);
}

void ActivateOnEnable::OnDisable() {
    if (!m_reverseOnDisable) return;
    SetAllActive(m_toActivateOnEnable, false);
    // The order matches OnEnable but the values are swapped, so here an object in both lists ends
    // up active.
    SetAllActive(m_toDeactivateOnEnable, true);
}

void ActivateRandomOnEnable::OnEnable() {
    const Ref<SceneObject> chosen = ListExt::GetRandomValue(m_objectsList);
    for (const Ref<SceneObject>& object : m_objectsList) {
        // Compares objects, not positions, so one that is listed twice gets the same state both
        // times.
        if (object) object->SetActive(object == chosen);
    }
}

void ChildrenDisabler::Run() {
    for (Transform* node : GetComponentsInChildren<Transform>()) {
        if (ListExt::Contains(m_childrenNames, node->name())) node->object().SetActive(false);
    }
}

}  // namespace game
