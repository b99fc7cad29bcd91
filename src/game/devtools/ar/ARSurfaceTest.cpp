/*
 * Runs the AR photo mode in a scene of its own, passing creation and frames on to
 * `ARDragonManager` unless the scene was refused.
 */
#include "game/devtools/ar/ARSurfaceTest.h"

#include "engine/reflect/Describe.h"
#include "engine/scene/Scenes.h"
#include "game/devtools/DeveloperScene.h"

namespace game {

DESCRIBE(ARSurfaceTest)

void ARSurfaceTest::OnCreate() {
    // Asked before the base class sets anything up; each later frame relies on the kept answer.
    m_refused = DeveloperScene::Refused(*this);
    if (!m_refused) ARDragonManager::OnCreate();
}

void ARSurfaceTest::OnFrame() {
    if (!m_refused) ARDragonManager::OnFrame();
}

Ptr<SceneObject> ARSurfaceTest::FindArena() const {
    return Scenes::FindObject("Arena");
}

std::vector<Ref<SceneObject>> ARSurfaceTest::ObjectsHiddenInAR() const {
    return {Scenes::FindObject("Arena/Model/Env_skybox")};
}

}  // namespace game
