#include "engine/ui/events/Raycaster.h"

#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

std::vector<ColliderRaycaster*> enabledRaycasters;

}  // namespace

DESCRIBE(CanvasRaycaster, m_navigable)
DESCRIBE(ColliderRaycaster, m_layers)

std::span<ColliderRaycaster* const> ColliderRaycaster::All() {
    return enabledRaycasters;
}
void ColliderRaycaster::OnEnable() {
    enabledRaycasters.push_back(this);
}
void ColliderRaycaster::OnDisable() {
    std::erase(enabledRaycasters, this);
}

void ColliderRaycaster::Raycast(Vec2 screenPoint, std::vector<PointerHit>& hits) const {
    // TODO(physics): Physics::RaycastAll, to hit the colliders
}

}  // namespace engine
