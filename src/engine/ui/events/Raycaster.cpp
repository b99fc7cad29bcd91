/*
 * Keeps a list of the enabled collider raycasters and casts a ray from a screen point through the
 * camera on a raycaster's object, appending what it meets to the caller's hits.
 */
#include "engine/ui/events/Raycaster.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

constexpr size_t MAX_COLLIDER_HITS = 32;

std::vector<ColliderRaycaster*> enabledRaycasters;

}  // namespace

DESCRIBE(CanvasRaycaster, m_navigable)
DESCRIBE(ColliderRaycaster, m_layers)

std::span<ColliderRaycaster* const> ColliderRaycaster::All() {
    // A view of the list itself, so enabling or disabling a raycaster can invalidate a span still
    // in use.
    return enabledRaycasters;
}
void ColliderRaycaster::OnEnable() {
    enabledRaycasters.push_back(this);
}
void ColliderRaycaster::OnDisable() {
    std::erase(enabledRaycasters, this);
}

void ColliderRaycaster::Raycast(Vec2 screenPoint, std::vector<PointerHit>& hits) const {
    Camera* camera = GetComponent<Camera>();
    if (!camera || !camera->activeAndEnabled() || !camera->pixelRect().Contains(screenPoint)) return;
    std::array<RayHit, MAX_COLLIDER_HITS> found;
    // A collider's layer must be in both masks, so layers that the camera leaves out take no hits.
    const int count = Physics::RaycastAll(camera->ScreenPointToRay(screenPoint), found, camera->farClip(),
                                          m_layers & camera->cullingMask());
    for (const RayHit& hit : std::span(found).first(count)) {
        hits.push_back({&hit.collider->object(), camera, hit.point, hit.distance});
    }
}

}  // namespace engine
