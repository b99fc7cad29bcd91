/*
 * Carries out a swap as a chain of states: unload scenes, load packages, load scenes and, if
 * asked, show them together. Update moves on by one state once the tasks of the present one are
 * ready. SetState finishes the state it leaves and starts the tasks of the one it enters, so the
 * callbacks run from there.
 */
#include "game/app/run/SwitchAsyncScenes.h"

#include "engine/base/ProcessMemory.h"
#include "engine/resources/Resources.h"
#include "game/app/run/SceneTasks.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/core/debug/Assert.h"

namespace game {
namespace {

Shared<AddressablesOp> Unload(const std::string& scene) {
    return GVAddressablesManager::Instance()->UnloadSceneAsync(scene);
}

Shared<AddressablesOp> Load(const std::string& scene) {
    return GVAddressablesManager::Instance()->LoadSceneAsync(scene, {}, Scenes::Mode::Additive);
}

}  // namespace

void SwitchAsyncScenes::Perform(Swap swap) {
    Reset();
    // These are copies because swap is moved from, and each list must be compared with the other
    // in full. With A and B leaving and B and C coming, A is unloaded, C is loaded and B is
    // untouched.
    const IdList leaving = swap.extraDependenciesToUnload;
    const IdList coming = swap.extraDependenciesToLoad;
    m_swap = std::move(swap);
    m_swap.extraDependenciesToUnload = PellListUtils::SplitIntersectionAndDisjoint(leaving, coming).disjoint;
    m_swap.extraDependenciesToLoad = PellListUtils::SplitIntersectionAndDisjoint(coming, leaving).disjoint;
    SetState(EState::UNLOADING_SCENES);
}

// Goes through SetState, so a swap abandoned while unloading still drops its packages and calls
// onUnload. SetState reads m_swap, which is therefore cleared afterwards. onDone is not called.
void SwitchAsyncScenes::Reset() {
    SetState(EState::NONE);
    m_swap = {};
}

void SwitchAsyncScenes::Update() {
    using enum EState;
    // An empty list counts as ready, so a state without tasks lasts until the next Update.
    if (!AreReady(m_tasks)) return;
    switch (m_state) {
        case UNLOADING_SCENES: return SetState(LOADING_EXTRA_DEPENDENCIES);
        case LOADING_EXTRA_DEPENDENCIES: return SetState(LOADING_SCENES);
        case LOADING_SCENES: return SetState(m_swap.delayActivationScenes ? ACTIVATING_SCENES : DONE);
        case ACTIVATING_SCENES: return SetState(DONE);
        default: break;
    }
}

void SwitchAsyncScenes::SetState(EState newState) {
    using enum EState;
    const EState oldState = std::exchange(m_state, newState);
    if (oldState == UNLOADING_SCENES) {
        GVAddressablesManager::Instance()->UnloadDependencyIdsList(m_swap.extraDependenciesToUnload);
        m_swap.onUnload();
        Resources::UnloadUnused();
        ProcessMemory::ReturnUnused();
    } else if (oldState == LOADING_EXTRA_DEPENDENCIES) {
        m_swap.onDependenciesDone();
    }

    // A load that stayed held would never end.
    AllowSceneActivation(m_tasks, true);
    // ACTIVATING_SCENES keeps the tasks, since it waits for the loads that were held. Once
    // released, they count as ready when they are done.
    if (newState != ACTIVATING_SCENES) m_tasks.clear();
    switch (newState) {
        case UNLOADING_SCENES: return StartTasks(m_swap.scenesToUnload, Unload);
        case LOADING_EXTRA_DEPENDENCIES:
            if (m_swap.extraDependenciesToLoad.empty()) return;
            return m_tasks.push_back(
                GVAddressablesManager::Instance()->LoadDependencyIdsListAsync(m_swap.extraDependenciesToLoad));
        case LOADING_SCENES:
            StartTasks(m_swap.scenesToLoad, Load);
            return AllowSceneActivation(m_tasks, !m_swap.delayActivationScenes);
        // State and swap are cleared before the callback runs, so onDone may itself call Perform.
        case DONE: m_state = NONE; return std::exchange(m_swap, {}).onDone();
        default: break;
    }
}

void SwitchAsyncScenes::StartTasks(const std::vector<std::string>& scenes,
                                   Shared<AddressablesOp> (*start)(const std::string&)) {
    for (const std::string& scene : scenes) {
        if (scene.empty()) break;
        const Shared<AddressablesOp> task = start(scene);
        const std::string problem =
            "The scene " + scene + "  couldn't be found (probably mispelled or not added to Build Settings)";
        // A null task must stay out of the list, as AreReady dereferences each one.
        if (DebugUtils::SoftAssert(task && !task->error(), problem)) m_tasks.push_back(task);
    }
}

}  // namespace game
