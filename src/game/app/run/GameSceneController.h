#pragma once

#include "game/app/run/GameSceneControllerBase.h"
#include "game/app/run/LevelLoader.h"
#include "game/app/run/SwitchAsyncScenes.h"
#include "game/app/startup/SceneWarmUp.h"

namespace game {

class ResultsSceneController;
class RunReports;
enum class BossPhaseId;

enum class RunState {
    INIT,
    DELAY,
    LOADING_LEVEL,
    ACTIVATING_LEVEL,
    COUNTDOWN,
    RUNNING,
    FINISHED,
    SHOWING_RESULTS,
    SHOW_BOSS_RESULTS,
    BOSS_DEFEATED,
    GO_TO_MENU,
    BONUS_DEFEATED,
    BONUS_VICTORY,
};

/// Leads one run: it loads the dragon and the level, counts down, keeps the world going, and at the end swaps the level
/// for the results or, in boss and bonus levels, opens a popup. `SceneController::mode` says which kind of run it is.
class GameSceneController : public GameSceneControllerBase {
    CLASS(GameSceneController, GameSceneControllerBase)

public:
    using EStates = RunState;

    static constexpr std::string_view NAME = "SC_Game";
    static constexpr std::string_view BOSS = "SC_GameBoss";
    static constexpr std::string_view BONUS = "SC_GameBonus";
    static constexpr std::string_view RESULTS = "SC_ResultsScreen";
    // In seconds.
    static constexpr float INITIAL_DELAY = 1.f;
    static constexpr float MIN_LOADING_TIME = 1.f;
    static constexpr float COUNTDOWN = 2.5f;

    GameSceneController();
    ~GameSceneController() override;

    /// It changes only after the new state's entry has run, so that state's events still see the old one.
    EStates state() const { return m_state; }
    bool IsLevelLoaded() const override { return m_state > EStates::ACTIVATING_LEVEL; }
    bool isSwitchingArea() const { return m_switchingArea; }
    /// The seconds left of it, or 0.
    float countdown() const { return m_state == EStates::COUNTDOWN ? m_timer : 0.f; }
    /// 0..1.
    float levelActivationProgress() const;
    /// While it is off, a level that has loaded waits before the countdown.
    bool startWhenLoaded() const { return m_startWhenLoaded; }
    void setStartWhenLoaded(bool start) { m_startWhenLoaded = start; }
    // Either may be none.
    Ptr<SceneObject> uiRoot() const { return m_uiRoot; }
    Ptr<ResultsSceneController> resultsScene() const { return m_resultsScene; }
    /// The dragon that flew the run and the skin it wore, noted as it leaves for the results, where a dragon that was
    /// only lent for the run has been given back. Empty until then.
    const std::string& runDragonSku() const { return m_runDragonSku; }
    const std::string& runDisguiseSku() const { return m_runDisguiseSku; }

    void ChangeState(EStates newState);
    /// A run ends once; later calls do nothing.
    void EndGame(bool quitGame);
    /// Pauses add up, and each needs its own release, unless that is forced. Only during the countdown and the run.
    void PauseGame(bool pause, bool force = false);
    /// From the popup at the end of a boss or bonus level.
    void GoToMenu() { ChangeState(EStates::GO_TO_MENU); }
    /// Does nothing during another switch.
    void SwitchArea(const std::string& nextArea);
    /// Empties the pools.
    void ClearGame();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    /// Runs the state's timer, and says whether it is out.
    bool TickTimer();
    void LeaveState(EStates state);
    void EnterState(EStates state);
    EStates ChooseEndState();

    void LoadDragon();
    void StartLoadingLevel();
    void PreBuildPools();
    void WarmUpLevel();
    void OnLevelActivated();
    Routine RevealLevel();
    void StartCountdown();
    void StartRunning();
    void OnSwitchAreaChangeState(LevelLoaderState previous, LevelLoaderState next);
    void WarmUpNextArea();

    void OpenResultsPopup(std::string_view music, std::string_view popupPath);
    void DismantleRun();
    void SwapInResults();
    void OnScenesUnloaded();
    void OnResultsSceneLoaded();
    void LeaveForMenu();

    void CountDownEnded() { ChangeState(EStates::RUNNING); }
    void OnPlayerLeavingArea(float estimatedSeconds) { ++m_freezeElapsedSeconds; }
    void OnPlayerEnteringArea() { --m_freezeElapsedSeconds; }
    void OnPlayerDied();
    void OnBossDeathEnd();
    void OnBossPhaseEnter(BossPhaseId phase);

    Ref<SceneObject> m_uiRoot;

    EStates m_state = EStates::INIT;
    float m_timer = -1.f;
    double m_loadingStartedAt = 0;
    int m_pauseStacks = 0;
    bool m_startWhenLoaded = true;
    bool m_switchingArea = false;
    /// While an area warms up: the last frame loaded files, so this one may compile shaders instead.
    bool m_loadedLastFrame = false;
    bool m_bossDefeated = false;
    bool m_bossDead = false;  // its controller has entered its last phase
    bool m_hasEnded = false;
    std::shared_ptr<LevelLoader> m_levelLoader;
    // From the level's being loaded until it is active, and from an area's scenes being read until they are active.
    std::optional<SceneWarmUp> m_levelWarmUp;
    SwitchAsyncScenes m_switchAsyncScenes;
    Ref<ResultsSceneController> m_resultsScene;
    std::string m_runDragonSku;
    std::string m_runDisguiseSku;
    std::unique_ptr<RunReports> m_reports;
};

}  // namespace game
