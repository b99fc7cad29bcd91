#pragma once

#include "game/core/singletons/Singleton.h"

namespace game {

class PellAsyncOperation;

enum class ESceneState {
    RESET,
    PRELOAD,
    LOADING_LOADING_SCENE,
    UNLOADING,
    LOADING,
    UNLOADING_LOADING_SCENE,
    POSTLOAD,
    READY,
    RUN,
    COUNT
};

/// Replaces one top-level scene by another, one state a frame, and announces each step. Ask the `FlowManager` for a
/// switch, not this. When the new scene cannot be loaded, the old one stays the current scene.
class GameSceneManager : public Singleton<GameSceneManager> {
public:
    using ESceneState = game::ESceneState;

    /// Empty until the first switch.
    static const std::string& prevScene() { return instance()->m_prevScene; }
    static const std::string& currentScene() { return instance()->m_currentScene; }
    /// The current scene, when no switch has been asked for.
    static const std::string& nextScene() { return instance()->m_nextScene; }
    static const std::string& loadingScene() { return instance()->m_loadingScene; }
    static ESceneState sceneState() { return instance()->m_sceneState; }
    static bool isLoading() { return sceneState() != ESceneState::RUN; }

    /// The scenes of the developer's tools, which only a build outside production opens.
    static constexpr std::array<std::string_view, 8> DEVELOPER_SCENES{
        "SC_LevelEditor", "SC_ProfilerMemory", "SC_ProfilerLoadScenes", "SC_ProfilerSpawners",
        "SC_Simulator",   "SC_ARTest",         "SC_DragonDeathFade",    "SC_ProfilerNPC"};
    static bool IsDeveloperScene(std::string_view sceneName);

    /// `loadingScene`, if any, is shown in between. With `forceScene`, the current scene is loaded again. A developer's
    /// scene is refused in production.
    static void SwitchScene(std::string_view nextSceneName, std::string_view loadingScene = {},
                            bool forceScene = false);

    void Update();

private:
    void OnCreateInstance() override;
    ESceneState NextState();
    void ChangeState(ESceneState newState);
    void AnnounceLoadedScene();
    void AbandonSwitch();

    std::string m_prevScene;
    std::string m_currentScene;
    std::string m_nextScene;
    std::string m_loadingScene;
    std::string m_arrivingScene;  // what the load task brings; `m_nextScene` may change meanwhile
    ESceneState m_sceneState = ESceneState::RUN;
    std::shared_ptr<PellAsyncOperation> m_loadTask;
};

}  // namespace game
