#include "game/app/run/SwitchAsyncScenes.h"

#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "game/core/debug/Assert.h"

namespace game {

void SwitchAsyncScenes::Perform(Swap swap) {
    Reset();
    m_swap = std::move(swap);
    // TODO(assets): PellListUtils::SplitIntersectionAndDisjoint of the two lists of packages
    SetState(EState::UNLOADING_SCENES);
}

void SwitchAsyncScenes::Reset() {
    SetState(EState::NONE);
    m_swap = {};
}

void SwitchAsyncScenes::Update() {
    using enum EState;
    if (!AreTasksReady()) return;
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
        // TODO(assets): GVAddressablesManager::UnloadDependencyIdsList
        m_swap.onUnload();
        Resources::UnloadUnused();
    } else if (oldState == LOADING_EXTRA_DEPENDENCIES) {
        m_swap.onDependenciesDone();
    }

    // A load that stayed held would never end.
    for (const auto& task : m_tasks) task->setHeld(false);
    if (newState != ACTIVATING_SCENES) m_tasks.clear();
    switch (newState) {
        case UNLOADING_SCENES: return StartTasks(m_swap.scenesToUnload, false);
        case LOADING_SCENES: return StartTasks(m_swap.scenesToLoad, true);
        case DONE: m_state = NONE; return std::exchange(m_swap, {}).onDone();
        default: break;
    }
}

void SwitchAsyncScenes::StartTasks(const std::vector<std::string>& scenes, bool load) {
    for (const std::string& scene : scenes) {
        if (scene.empty()) break;
        if (!DebugUtils::SoftAssert(
                Resources::SceneExists(scene),
                "The scene " + scene + "  couldn't be found (probably mispelled or not added to Build Settings)"))
            continue;
        m_tasks.push_back(load ? Scenes::LoadAsync(scene, Scenes::Mode::Additive) : Scenes::UnloadAsync(scene));
        m_tasks.back()->setHeld(load && m_swap.delayActivationScenes);
    }
}

bool SwitchAsyncScenes::AreTasksReady() const {
    return std::ranges::all_of(m_tasks, [](const auto& task) {
        return task->done() || (task->held() && task->progress() >= Operation::HELD_PROGRESS);
    });
}

}  // namespace game
