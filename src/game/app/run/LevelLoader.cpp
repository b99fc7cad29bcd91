/*
 * Carries out a change of area as a chain of states, each with its own tasks. `Perform` builds the
 * plan from the names added before it and starts the unloading; `Update` then moves on whenever
 * the current tasks are ready. An asynchronous load stops at the waiting state until
 * `ActivateNextAreaScenes` is called, while a synchronous one goes from loading straight to
 * `Done`. `SetState` tells the callback about each step before it starts that step's work.
 */
#include "game/app/run/LevelLoader.h"

#include "engine/base/ProcessMemory.h"
#include "engine/resources/Resources.h"
#include "game/app/run/GameSceneController.h"
#include "game/app/run/SceneTasks.h"
#include "game/assets/GVAddressablesManager.h"

namespace game {
namespace {

// Keeps the order of first adding, so a scene named by two lists is handled once.
void AddOnce(std::vector<std::string>& names, const std::string& name) {
    if (std::ranges::count(names, name) == 0) names.push_back(name);
}

std::string_view GameSceneOfMode() {
    switch (SceneController::mode()) {
        case SceneMode::BOSS: return GameSceneController::BOSS;
        case SceneMode::BONUS: return GameSceneController::BONUS;
        default: return GameSceneController::NAME;
    }
}

}  // namespace

LevelLoader::LevelLoader(std::string prevArea, std::string nextArea)
    : m_prevArea(std::move(prevArea)), m_nextArea(std::move(nextArea)) {}

void LevelLoader::AddRealSceneNameListToLoad(std::span<const std::string> names) {
    for (const std::string& name : names) AddOnce(m_realSceneNamesToLoad, name);
}

void LevelLoader::AddRealSceneNameToUnload(const std::string& name) {
    AddOnce(m_realSceneNamesToUnload, name);
}

void LevelLoader::Perform(bool loadSync, Callback<EState, EState> onChangeState) {
    m_loadSync = loadSync;
    m_onChangeState = std::move(onChangeState);
    const GVAddressablesManager& assets = *GVAddressablesManager::Instance();
    // What the mode's own game scene depends on goes into the plan as packages to keep, since that
    // scene stays while areas change.
    const IdList packagesToKeep = assets.GetAddressablesAreaBatchHandle(GameSceneOfMode()).dependencyIds();
    m_loadLevelHandle = assets.Ingame_SwitchArea(m_prevArea, m_nextArea, m_realSceneNamesToUnload,
                                                 m_realSceneNamesToLoad, packagesToKeep);
    SetState(EState::UnloadingPrevAreaScenes);
}

void LevelLoader::Update() {
    using enum EState;
    if (!AreReady(m_tasks)) return;
    switch (m_state) {
        case UnloadingPrevAreaScenes: return SetState(UnloadingPrevAreaDependencies);
        case LoadingNextAreaDependencies: return SetState(LoadingNextAreaScenes);
        case LoadingNextAreaScenes: return SetState(m_loadSync ? Done : WaitingToActivateNextAreaScences);
        case ActivatingNextAreaScenes: return SetState(Done);
        // Waiting ends through `ActivateNextAreaScenes`, not here. The unloading of dependencies
        // needs no case either, as `StartTasks` leaves that state within the same call.
        default: break;
    }
}

void LevelLoader::ActivateNextAreaScenes() {
    if (IsReadyToActivateNextAreaScenes()) SetState(EState::ActivatingNextAreaScenes);
}

void LevelLoader::SetState(EState newState) {
    // The callback runs with `m_state` already new, so during the waiting state it can call
    // `ActivateNextAreaScenes`. That nested call starts the activation itself, and the check below
    // keeps the outer call from starting it a second time.
    m_onChangeState(std::exchange(m_state, newState), newState);
    // The callback may have moved on already.
    if (m_state != newState) return;
    // Waiting and activating still work on the scene loads begun in `LoadingNextAreaScenes`.
    // Clearing them here would leave nothing to activate.
    if (m_state != EState::WaitingToActivateNextAreaScences && m_state != EState::ActivatingNextAreaScenes)
        m_tasks.clear();
    StartTasks();
}

void LevelLoader::StartTasks() {
    Ingame_SwitchAreaHandle& plan = *m_loadLevelHandle;
    switch (m_state) {
        case EState::UnloadingPrevAreaScenes: m_tasks = plan.UnloadPrevAreaScenes(); break;
        case EState::UnloadingPrevAreaDependencies:
            if (plan.NeedsToUnloadPrevAreaDependencies()) plan.UnloadPrevAreaDependencies();
            // Comes after the old scenes and packages are let go, and before the next ones load,
            // so that the two areas overlap in memory as little as possible.
            Resources::UnloadUnused();
            ProcessMemory::ReturnUnused();
            SetState(EState::LoadingNextAreaDependencies);
            break;
        case EState::LoadingNextAreaDependencies:
            if (plan.NeedsToLoadNextAreaDependencies()) m_tasks = {plan.LoadNextAreaDependencies()};
            break;
        case EState::LoadingNextAreaScenes:
            // Leaves `m_tasks` empty, so progress reads 1 from here on.
            if (m_loadSync) return plan.LoadNextAreaScenes();
            m_tasks = plan.LoadNextAreaScenesAsync();
            // Holds the loaded scenes back, so they don't show before they are asked for.
            AllowSceneActivation(m_tasks, false);
            break;
        case EState::ActivatingNextAreaScenes: AllowSceneActivation(m_tasks, true); break;
        default: break;
    }
}

// The mean over the scene tasks: two at 0.5 and 0.9 give 0.7. The comparison relies on the order
// of the enum's values, and everything before the scene loads counts as 0. An empty list, as in
// `Done`, counts as finished and also avoids a division by zero.
float LevelLoader::GetProgress() const {
    if (m_state < EState::LoadingNextAreaScenes) return 0.f;
    if (m_tasks.empty()) return 1.f;
    float sum = 0.f;
    for (const auto& task : m_tasks) sum += task->progress();
    return sum / static_cast<float>(m_tasks.size());
}

}  // namespace game
