/*
 * Carries out a scene switch as a chain of states, of which `Update` takes at most one step per
 * call and none while a load is pending. `SwitchScene` normally just records the wanted scene, and
 * `Update` starts once it finds in RUN that this differs from the current one. The direct route is
 * RESET, PRELOAD, LOADING, UNLOADING, POSTLOAD, READY, RUN. With a loading scene, that scene is
 * loaded and the old one let go before LOADING.
 */
#include "game/app/GameSceneManager.h"

#include "engine/base/Log.h"
#include "engine/base/ProcessMemory.h"
#include "engine/render/view/ShaderWarmUp.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/core/events/AppEvents.h"
#include "game/live/customiser/GVCustomizerManager.h"
#include "game/menus/loading/LoadingScreen.h"

namespace game {

void GameSceneManager::OnCreateInstance() {
    m_currentScene = m_nextScene = Scenes::active().name();
}

bool GameSceneManager::IsDeveloperScene(std::string_view sceneName) {
    return std::ranges::find(DEVELOPER_SCENES, sceneName) != DEVELOPER_SCENES.end();
}

void GameSceneManager::SwitchScene(std::string_view nextSceneName, std::string_view loadingScene, bool forceScene) {
    if (IsDeveloperScene(nextSceneName) && !FeatureSettingsManager::IsDebugEnabled()) {
        Log::Warning("The scene {} is a developer's and is not opened in this build", nextSceneName);
        return;
    }
    GameSceneManager& self = *instance();
    if (self.m_currentScene != nextSceneName) {
        // Only the wish is stored. Once a load has begun, a new wish does not alter it, and is
        // taken up when the chain is back in RUN.
        self.m_nextScene = nextSceneName;
        self.m_loadingScene = loadingScene;
    } else if (forceScene) {
        // Without a pending wish, current and next are alike and `Update` would stay in RUN, so
        // the chain is started by hand.
        self.ChangeState(ESceneState::RESET);
    }
}

void GameSceneManager::Update() {
    // The frames that load a scene hold what they read on top of all that the scene it replaces holds, which the next
    // state lets go: the shaders that the arriving scene brings wait for that rather than have the compiler's tables
    // on top of both.
    if (m_sceneState == ESceneState::LOADING) ShaderWarmUp::HoldNext();
    if (m_loadTask) {
        if (!m_loadTask->isDone()) return;
        m_loadTask = nullptr;
        if (m_sceneState == ESceneState::LOADING && !Scenes::Find(m_arrivingScene)) return AbandonSwitch();
    }
    if (m_sceneState == ESceneState::RUN) {
        if (m_currentScene == m_nextScene) return;
        m_prevScene = m_currentScene;
    }
    ChangeState(NextState());
}

ESceneState GameSceneManager::NextState() {
    using enum ESceneState;
    const bool viaLoadingScene = !m_loadingScene.empty();
    switch (m_sceneState) {
        case RUN: return RESET;
        case RESET: return PRELOAD;
        case PRELOAD: return viaLoadingScene ? LOADING_LOADING_SCENE : LOADING;
        case LOADING_LOADING_SCENE: return UNLOADING;
        // Both routes pass through this state. RESET empties the arriving name and LOADING fills
        // it, so an empty name means that only the loading scene has come and the real load is
        // still ahead.
        case UNLOADING: return m_arrivingScene.empty() ? LOADING : POSTLOAD;
        case LOADING: return viaLoadingScene ? UNLOADING_LOADING_SCENE : UNLOADING;
        case UNLOADING_LOADING_SCENE: return POSTLOAD;
        case POSTLOAD: return READY;
        default: return RUN;
    }
}

void GameSceneManager::ChangeState(ESceneState newState) {
    using enum ESceneState;
    // The state changes before its work is done, so listeners called from here on already see the
    // new one in `sceneState()`.
    const ESceneState oldState = std::exchange(m_sceneState, newState);
    switch (newState) {
        case RESET:
            m_arrivingScene.clear();
            if (!m_prevScene.empty()) Messenger::Broadcast<MessengerEvents::SCENE_PREUNLOAD>(m_prevScene);
            ProcessMemory::ReturnUnused();
            break;
        case PRELOAD: GVCustomizerManager::instance()->CheckAndApply(); break;
        case LOADING_LOADING_SCENE:
            m_loadTask = GVAddressablesManager::Instance()->LoadSceneAsync(m_loadingScene);
            break;
        case LOADING:
            m_arrivingScene = m_nextScene;
            m_loadTask = GVAddressablesManager::Instance()->LoadDependenciesAndSceneAsync(m_arrivingScene);
            break;
        case UNLOADING:
        case UNLOADING_LOADING_SCENE: Resources::UnloadUnused(); break;
        case POSTLOAD: AnnounceLoadedScene(); break;
        case READY: ProcessMemory::ReturnUnused(); break;
        default: break;
    }
    Messenger::Broadcast<MessengerEvents::SCENE_STATE_CHANGED>(oldState, newState);
}

void GameSceneManager::AnnounceLoadedScene() {
    // Set before the messages, so that their listeners read the new name.
    // `FlowManager::OnSceneLoaded` is one of them, and runs while `isLoading()` is still true.
    m_currentScene = m_arrivingScene;
    m_loadingScene.clear();
    if (!m_prevScene.empty()) Messenger::Broadcast<MessengerEvents::SCENE_UNLOADED>(m_prevScene);
    Messenger::Broadcast<MessengerEvents::SCENE_LOADED>(m_currentScene);
}

void GameSceneManager::AbandonSwitch() {
    Log::Error("The switch from {} to {} is given up, since that scene could not be loaded", m_currentScene,
               m_arrivingScene);
    // By way of a loading scene the old scene is already replaced, so the active one becomes
    // current.
    if (!m_loadingScene.empty()) m_currentScene = Scenes::active().name();
    // Otherwise `Update` would try the failed scene again. A different scene requested meanwhile
    // stays wanted, and its switch starts on the next call.
    if (m_nextScene == m_arrivingScene) m_nextScene = m_currentScene;
    m_loadingScene.clear();
    LoadingScreen::Toggle(false, false, false);
    // Going straight to RUN skips POSTLOAD, so neither SCENE_LOADED nor SCENE_UNLOADED is sent.
    ChangeState(ESceneState::RUN);
}

}  // namespace game
