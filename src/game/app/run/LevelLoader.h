#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/Shared.h"

namespace game {

class AddressablesOp;
class Ingame_SwitchAreaHandle;

enum class LevelLoaderState {
    None,
    UnloadingPrevAreaScenes,
    UnloadingPrevAreaDependencies,
    LoadingNextAreaDependencies,
    LoadingNextAreaScenes,
    WaitingToActivateNextAreaScences,
    ActivatingNextAreaScenes,
    Done,
};

/// Starts a level, or goes from one of its areas to the next: it unloads the old scenes, swaps the packages, and gets
/// the new scenes ready, which show when `ActivateNextAreaScenes` says so.
class LevelLoader {
public:
    using EState = LevelLoaderState;

    /// `prevArea` is empty at the start of a level.
    LevelLoader(std::string prevArea, std::string nextArea);

    void AddRealSceneNameListToLoad(std::span<const std::string> names);
    void AddRealSceneNameToUnload(const std::string& name);

    /// With `loadSync` the new scenes show without being asked to. The callback gets the old and the new state, and may
    /// call `ActivateNextAreaScenes`.
    void Perform(bool loadSync, Callback<EState, EState> onChangeState = {});
    /// Once a frame.
    void Update();

    /// Of the new scenes, 0..1.
    float GetProgress() const;
    bool IsReadyToActivateNextAreaScenes() const { return m_state == EState::WaitingToActivateNextAreaScences; }
    void ActivateNextAreaScenes();
    const std::vector<std::string>& sceneNamesToLoad() const { return m_realSceneNamesToLoad; }
    bool IsDone() const { return m_state == EState::Done; }

private:
    void SetState(EState newState);
    void StartTasks();

    EState m_state = EState::None;
    Callback<EState, EState> m_onChangeState;
    std::string m_prevArea;
    std::string m_nextArea;
    std::vector<std::string> m_realSceneNamesToLoad;
    std::vector<std::string> m_realSceneNamesToUnload;
    Shared<Ingame_SwitchAreaHandle> m_loadLevelHandle;
    std::vector<Shared<AddressablesOp>> m_tasks;
    bool m_loadSync = false;
};

}  // namespace game
