/*
 * Carries out the steps of an area change by passing the plan's four lists to the addressables
 * manager. The asynchronous scene steps keep their operations in the handle, so a caller can ask
 * for them each frame and watch the same ones.
 */
#include "game/assets/AreaSwitch.h"

#include "game/assets/GVAddressablesManager.h"

namespace game {

const Ingame_SwitchAreaHandle::Ops& Ingame_SwitchAreaHandle::UnloadPrevAreaScenes() {
    // A non-empty list means already started. With no scene names it stays empty, and each call
    // returns it so.
    if (!m_prevAreaScenesToUnload.empty()) return m_prevAreaScenesToUnload;
    for (const std::string& scene : prevAreaRealSceneNames)
        m_prevAreaScenesToUnload.push_back(GVAddressablesManager::Instance()->UnloadSceneAsync(scene));
    return m_prevAreaScenesToUnload;
}

void Ingame_SwitchAreaHandle::UnloadPrevAreaDependencies() const {
    GVAddressablesManager::Instance()->UnloadDependencyIdsList(dependencyIdsToUnload);
}

Shared<AddressablesOp> Ingame_SwitchAreaHandle::LoadNextAreaDependencies() const {
    return GVAddressablesManager::Instance()->LoadDependencyIdsListAsync(dependencyIdsToLoad);
}

const Ingame_SwitchAreaHandle::Ops& Ingame_SwitchAreaHandle::LoadNextAreaScenesAsync() {
    if (!m_nextAreaScenesToLoad.empty()) return m_nextAreaScenesToLoad;
    for (const std::string& scene : nextAreaRealSceneNames)
        m_nextAreaScenesToLoad.push_back(
            GVAddressablesManager::Instance()->LoadSceneAsync(scene, {}, Scenes::Mode::Additive));
    return m_nextAreaScenesToLoad;
}

// Keeps no operations, so unlike the asynchronous version a second call loads the scenes again.
void Ingame_SwitchAreaHandle::LoadNextAreaScenes() const {
    for (const std::string& scene : nextAreaRealSceneNames)
        GVAddressablesManager::Instance()->LoadScene(scene, {}, Scenes::Mode::Additive);
}

// Takes the same list that LoadNextAreaDependencies loaded, not dependencyIdsToUnload.
void Ingame_SwitchAreaHandle::UnloadNextAreaDependencies() const {
    GVAddressablesManager::Instance()->UnloadDependencyIdsList(dependencyIdsToLoad);
}

}  // namespace game
