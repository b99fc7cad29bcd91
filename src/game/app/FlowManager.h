#pragma once

#include "game/core/singletons/Singleton.h"

namespace game {

/// The one way from one top-level scene to another. It prepares the game for the destination, and leaves the loading to
/// the `GameSceneManager`.
class FlowManager : public Singleton<FlowManager> {
public:
    /// Unlike the others, it leaves popups open.
    static void GoToMenu();
    static void GoToGame();
    static void GoToBoss();
    /// `challenge` is a sku.
    static void GoToBonus(std::string_view challenge);
    static void GoToGameNoUI();
    /// A run does not use this: it loads the results into its own scene.
    static void GoToResults();
    static void GoToProfilerMemoryScene() { SwitchScene("SC_ProfilerMemory"); }
    static void GoToProfilerLoadScenesScene() { SwitchScene("SC_ProfilerLoadScenes"); }
    /// Does nothing when that scene has been asked for already.
    static void SwitchScene(std::string_view nextScene);

    /// Whether a run's scene is loaded, with no switch under way.
    static bool IsInGameScene();

    /// Goes through start-up again, even from the loading scene.
    static void Restart();
    /// Has the services forget the session.
    static void Reset();

private:
    /// How many frames after a game scene has loaded the pictures that nothing drew in them are set aside.
    static constexpr int SET_ASIDE_FRAMES = 3;

    void OnCreateInstance() override;
    void OnSceneLoaded(const std::string& sceneName);
    /// An empty sku keeps the profile's current level.
    static void GoToRun(std::string_view scene, std::string_view levelSku);

    bool m_isInGameScene = false;
};

}  // namespace game
