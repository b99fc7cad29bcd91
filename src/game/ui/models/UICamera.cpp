/*
 * Registers itself with InstanceManager on creation, after asserting that its object has a Camera;
 * engineCamera looks that up on each call.
 */
#include "game/ui/models/UICamera.h"

#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "game/app/InstanceManager.h"
#include "game/core/debug/Assert.h"

namespace game {

DESCRIBE(UICamera)

Ptr<Camera> UICamera::engineCamera() const {
    return GetComponent<Camera>();
}

void UICamera::OnCreate() {
    DebugUtils::Assert(engineCamera(), "No Camera", this);
    InstanceManager::setUICamera(this);
}

}  // namespace game
