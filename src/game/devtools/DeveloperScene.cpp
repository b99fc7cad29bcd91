/*
 * Switches a developer's scene off when debugging is not enabled, and tells its controller whether
 * to stop.
 */
#include "game/devtools/DeveloperScene.h"

#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scenes.h"
#include "game/app/FeatureSettingsManager.h"

namespace game::DeveloperScene {

bool Refused(engine::Component& controller) {
    if (FeatureSettingsManager::IsDebugEnabled()) return false;
    engine::Scene* scene = controller.object().scene();
    Log::Warning("{} is a developer's scene, which a player's game does not open", scene ? scene->name() : "This");
    if (scene) {
        // Walks a copy of the roots, because switching an object off can run code that changes the
        // scene's own list.
        for (engine::SceneObject* root : std::vector(scene->roots())) root->SetActive(false);
    } else {
        controller.object().SetActive(false);
    }
    return true;
}

}  // namespace game::DeveloperScene
