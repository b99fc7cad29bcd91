#include "game/world/hazards/HazzardTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/Describe.h"

namespace game {

DESCRIBE(HazzardTrigger)

namespace {

/// What enters: the body that the collider belongs to, or else the collider's own object.
Ref<SceneObject> Entrant(const Collider& other) {
    if (const Ptr<RigidBody> body = other.body()) return &body->object();
    return &other.object();
}

}  // namespace

void HazzardTrigger::OnTriggerEnter(Collider& other) {
    if (m_inside[Entrant(other)]++ == 0) m_triggered = !m_triggered;
}

void HazzardTrigger::OnTriggerExit(Collider& other) {
    const auto found = m_inside.find(Entrant(other));
    if (found != m_inside.end() && --found->second <= 0) m_inside.erase(found);
}

}  // namespace game
