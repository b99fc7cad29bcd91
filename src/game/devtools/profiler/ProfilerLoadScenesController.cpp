/*
 * Two lists of scene names are requested additively, once: OnCreate starts the content when it is
 * not up yet, and OnFrame polls until it is ready.
 */
#include "game/devtools/profiler/ProfilerLoadScenesController.h"

#include "engine/reflect/Describe.h"
#include "engine/scene/Scenes.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/content/ContentManager.h"
#include "game/devtools/DeveloperScene.h"

namespace game {

DESCRIBE(ProfilerLoadScenesController, m_scenesAreaToLoad, m_scenesCommonToLoad)

void ProfilerLoadScenesController::OnCreate() {
    if (DeveloperScene::Refused(*this)) return;
    m_scenesAreLoaded = false;
    if (!ContentManager::ready()) ContentManager::InitContent(false);
}

void ProfilerLoadScenesController::OnFrame() {
    if (!ContentManager::ready() || m_scenesAreLoaded) return;
    // Set before the requests go out, so it says that the loads were asked for, not that the
    // scenes have arrived.
    m_scenesAreLoaded = true;
    for (const auto* list : {&m_scenesAreaToLoad, &m_scenesCommonToLoad}) {
        for (const std::string& scene : *list)
            GVAddressablesManager::Instance()->LoadSceneAsync(scene, {}, Scenes::Mode::Additive);
    }
}

}  // namespace game
