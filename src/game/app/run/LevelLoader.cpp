#include "game/app/run/LevelLoader.h"

#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"

namespace game {
namespace {

void AddOnce(std::vector<std::string>& names, const std::string& name) {
    if (std::ranges::count(names, name) == 0) names.push_back(name);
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
    // TODO(assets): GVAddressablesManager::Ingame_SwitchArea, whose handle says which scenes and packages to swap
    SetState(EState::UnloadingPrevAreaScenes);
}

void LevelLoader::Update() {
    using enum EState;
    if (!AreTasksReady()) return;
    switch (m_state) {
        case UnloadingPrevAreaScenes: return SetState(UnloadingPrevAreaDependencies);
        case LoadingNextAreaDependencies: return SetState(LoadingNextAreaScenes);
        case LoadingNextAreaScenes: return SetState(m_loadSync ? Done : WaitingToActivateNextAreaScences);
        case ActivatingNextAreaScenes: return SetState(Done);
        default: break;
    }
}

void LevelLoader::ActivateNextAreaScenes() {
    if (IsReadyToActivateNextAreaScenes()) SetState(EState::ActivatingNextAreaScenes);
}

void LevelLoader::SetState(EState newState) {
    m_onChangeState(std::exchange(m_state, newState), newState);
    // The callback may have moved on already.
    if (m_state != newState) return;
    if (m_state != EState::WaitingToActivateNextAreaScences && m_state != EState::ActivatingNextAreaScenes)
        m_tasks.clear();
    StartTasks();
}

void LevelLoader::StartTasks() {
    switch (m_state) {
        case EState::UnloadingPrevAreaScenes:
            for (const std::string& scene : m_realSceneNamesToUnload) m_tasks.push_back(Scenes::UnloadAsync(scene));
            break;
        case EState::UnloadingPrevAreaDependencies:
            Resources::UnloadUnused();
            SetState(EState::LoadingNextAreaDependencies);
            break;
        case EState::LoadingNextAreaScenes:
            for (const std::string& scene : m_realSceneNamesToLoad) {
                m_tasks.push_back(Scenes::LoadAsync(scene, Scenes::Mode::Additive));
                m_tasks.back()->setHeld(!m_loadSync);
            }
            break;
        case EState::ActivatingNextAreaScenes:
            for (const auto& task : m_tasks) task->setHeld(false);
            break;
        default: break;
    }
}

bool LevelLoader::AreTasksReady() const {
    return std::ranges::all_of(m_tasks, [](const auto& task) {
        return task->done() || (task->held() && task->progress() >= Operation::HELD_PROGRESS);
    });
}

float LevelLoader::GetProgress() const {
    if (m_state < EState::LoadingNextAreaScenes) return 0.f;
    if (m_tasks.empty()) return 1.f;
    float sum = 0.f;
    for (const auto& task : m_tasks) sum += task->progress();
    return sum / static_cast<float>(m_tasks.size());
}

}  // namespace game
