/*
 * Two small helpers for test scenes: one moves a body, the other clears the loading screen at the
 * start.
 */
#include "game/devtools/debug/SceneTestComponents.h"

#include "engine/physics/RigidBody.h"
#include "engine/reflect/Describe.h"
#include "engine/ui/events/Raycaster.h"
#include "game/menus/loading/LoadingScreen.h"

namespace game {

DESCRIBE(RBodyMotionTEST, m_body)
DESCRIBE(DisableLoadingTEST)

void RBodyMotionTEST::OnFrame() {
    // Set again in every frame, so a collision or drag can't slow the body for long.
    if (m_body) m_body->setVelocity(Vec3::right * SPEED);
}

void DisableLoadingTEST::OnStart() {
    LoadingScreen::Toggle(false, true, false);
    if (const Ptr<ColliderRaycaster> raycaster = object().GetComponent<ColliderRaycaster>())
        raycaster->setLayers(LayerMask{});
}

}  // namespace game
