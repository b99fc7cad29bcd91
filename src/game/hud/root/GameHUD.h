#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "game/core/events/Broadcaster.h"
#include "game/hud/root/HUDDebugSwitches.h"
#include "game/ui/input/BackButtonHandler.h"

namespace engine {
class Animator;
class Button;
class Transform;
}  // namespace engine

namespace game {

enum class ReviveReason;
enum class CNTutorialTriggerSteps;
enum class DamageType;
struct Reward;

/// The root of the HUD of normal, tournament and bonus runs. It owns the pause, map and missions buttons and their
/// pad shortcuts, knows when it is showing a popup, and clears away what is only wanted until the run starts.
class GameHUD : public Component, public IBroadcastListener {
    CLASS(GameHUD, Component)

public:
    static constexpr std::string_view NAME = "PF_GameHUD";
    static constexpr std::string_view PAUSE_POPUP = "UI/Popups/InGame/PF_PopupPause";
    static constexpr std::string_view EXIT_RUN_POPUP = "UI/Popups/Message/PF_PopupConfirmationExitRun";
    static constexpr std::string_view MAP_POPUP = "UI/Popups/InGame/PF_PopupInGameMap";
    static constexpr std::string_view MISSIONS_POPUP = "UI/Popups/InGame/PF_PopupInGameMissions";
    static constexpr std::string_view TOP_SCORE_PATH = "CN/Prefabs/Triggers/CNTopScore";
    static constexpr std::string_view LEVEL_PATH = "CN/Prefabs/Triggers/CNLevelR";

    /// Not while a popup of the HUD is up, nor before the run or between areas.
    bool CanPause() const;
    void OnPauseButton();
    void OnMapButton();
    void OnMissionsButton();
    void Unpause() { m_paused = false; }
    bool paused() const { return m_paused; }
    void CNPauseGame(bool pause) { m_paused = pause; }

    /// A copy of a built-in template under `parent`, at scale 1 and at the position.
    static Ptr<SceneObject> UseInstance(std::string_view path, Transform* parent, float x, float y, float z);
    /// Below the HUD's root, depth first. May be none.
    static Ptr<SceneObject> FindSceneObject(std::string_view name);

    /// Queues a hint of the run, each shown once on this device and one at a time: 0.2 s later its template covers the
    /// HUD, takes the HUD's parts that it is about, and the run waits. Never in a bonus run.
    static void TriggerPopup(CNTutorialTriggerSteps step);
    /// Ends the hint on show: its HUD parts go home if asked, the run goes on and the next hint in the queue comes.
    static void SetChildBack(bool needsetback);
    /// Whether `TriggerPopup` would show that hint: not in a bonus run, and not once it has been shown on this device.
    static bool TriggerWillShow(CNTutorialTriggerSteps step);
    /// The template of a hint.
    static std::string_view TriggerTemplate(CNTutorialTriggerSteps step);
    /// Whether a hint is on show now, over the lower part of the screen.
    bool hintShowing() const { return g_temp && g_temp->activeInHierarchy(); }
    /// Whether the first run's reminder of the controls shows its hands and notes now, over the lower half of the
    /// screen, as a hint does.
    bool controlsShowing() const;

    Ptr<SceneObject> miscGroup() const { return m_miscGroup; }
    Ptr<Button> pauseButton() const { return m_pauseButton; }
    /// The manual fire button: it broadcasts the start of the fire that a full meter holds back.
    void StartFireControl();
    /// The button's spent look, once the fire has started.
    void TriggerFire();
    Ptr<Button> fireControl() const { return m_fireControl; }

    /// For developers: fills the dragon's fury meter.
    void Debug_ResetFireRush();

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnStart() override;
    void OnFrame() override;
    void OnAppPause(bool paused) override;
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;
    void OnGameStarted() { m_gameStarted = true; }
    void OnRevive(ReviveReason reason);
    void OpenPopup(std::string_view path);
    void OnTutorialTrigger(CNTutorialTriggerSteps step) { TriggerPopup(step); }
    void OnRewardApplied(const Reward& reward, Transform* source);
    void OnDamageReceived(float amount, DamageType type, Transform* source);
    Routine ShowTrigger(CNTutorialTriggerSteps step);
    /// The player's best, under the score; not in a tournament or a bonus run.
    void PlaceTopScore();
    /// Shown while the fire waits for the player, as the options have it.
    void PlaceFireControl();
    void OnFireReady(bool) { LookFireControl(true); }
    void LookFireControl(bool ready);
    void OnGameSettingToggled(const std::string& settingId, bool value);
    /// Shown only while video chests have given buffs for this run.
    void RefreshBuffStrip();

    Ref<SceneObject> m_speedObject;
    Ref<Button> m_pauseButton;
    Ref<SceneObject> m_miscGroup;
    Ref<Animator> m_fireRushGroup;
    Ref<SceneObject> m_mapButtonGodRays;
    std::vector<Ref<Component>> m_toAutoDestroy;
    int m_autoDestroyDelayFrames = 1;
    bool m_gameStarted = false;
    bool m_paused = false;
    HUDDebugSwitches m_debugSwitches;
    Ref<SceneObject> m_topLeft;
    Ref<SceneObject> m_topRight;
    /// The HUD's parts lent to the hint on show, and where they came from.
    Ref<SceneObject> m_child[2];
    Ref<SceneObject> m_oldparent;
    Ref<SceneObject> g_temp;
    Ref<Button> m_fireControl;
    Ref<SceneObject> m_fireParticle;
    Ref<SceneObject> m_buffStrip;
    Ref<SceneObject> m_controls;  // the first run's reminder of the controls, while it lasts
};

/// The back key pauses the run the way the pause button does, from the level's load to the end of the run.
class QuitPlayBackButtonHandler : public BackButtonHandler, public IBroadcastListener {
    CLASS(QuitPlayBackButtonHandler, BackButtonHandler)

public:
    void Trigger() override;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;
    void OnLeavingArea(float seconds) { m_changingArea = true; }
    void OnEnteringArea() { m_changingArea = false; }

    bool m_changingArea = false;
};

}  // namespace game
