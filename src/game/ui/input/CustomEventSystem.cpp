/*
 * Keeps a copy of the latest raycast for later readers, and scales the drag threshold to the
 * screen's density.
 */
#include "game/ui/input/CustomEventSystem.h"

#include "engine/device/Device.h"
#include "engine/reflect/Describe.h"

namespace game {

DESCRIBE(CustomEventSystem)
DESCRIBE(CustomInputModule)
DESCRIBE(AdaptDragThreshold)

void CustomEventSystem::RaycastAll(const PointerEvent& event, std::vector<PointerHit>& hits) {
    EventSystem::RaycastAll(event, hits);
    // The caller owns its list, so a copy is kept; the next raycast replaces it.
    m_lastRaycastResults = hits;
}

const std::vector<PointerHit>& CustomInputModule::lastRaycastResults() const {
    return GetComponent<CustomEventSystem>()->lastRaycastResults();
}

void AdaptDragThreshold::OnCreate() {
    // 5 mm in inches, about 0.197; at 160 dots per inch that gives 31.5, rounded up to 32 pixels.
    constexpr float INCHES = 5.f / 25.4f;
    GetComponent<EventSystem>()->setDragThreshold(Math::CeilToInt(Device::facts().dotsPerInch * INCHES));
}

}  // namespace game
