#pragma once

#include "engine/scene/Component.h"
#include "game/hud/root/HUDDebugSwitches.h"

namespace engine {
class Animator;
class Button;
class Text;
}  // namespace engine

namespace game {

class BossController;
class BossLifeBar;
class Localizer;
class ShowHideAnimator;
enum class BossPhaseId;
enum class ReviveReason;

/// The HUD of a boss run: the boss's name, level, phase and health on a bar of three segments, the exit
/// confirmation in place of the pause menu, and the China edition's button that lets a full fury meter burst into
/// fire when fire is not automatic.
class GameHUDBoss : public Component {
    CLASS(GameHUDBoss, Component)

public:
    static constexpr std::string_view EXIT_RUN_POPUP = "UI/Popups/Message/PF_PopupConfirmationExitRun";
    static constexpr std::string_view FIRE_CONTROL_PATH = "CN/Prefabs/Triggers/CNFireR";
    static constexpr std::string_view FIRE_ENABLED_SPRITE = "CN/UI/box/ingame_longyan_enable";
    static constexpr std::string_view FIRE_DISABLED_SPRITE = "CN/UI/box/ingame_longyan_disable";

    /// The manual fire button, and the rays around it while it may be tapped; shared by every boss HUD.
    static inline Ref<Button> fire_control;
    static inline Ref<SceneObject> fire_particle;

    /// Only while the run is under way and no confirmation is open.
    bool CanPause() const;
    void OnEndGameButton();
    void Unpause() { m_paused = false; }
    /// The tap on the manual fire button: the fury bursts into fire.
    void StartFireControl();
    /// Ready, the manual fire button is larger, lit by its rays, and takes taps; spent, it is smaller and dim. The
    /// run's HUD has one of its own.
    static void LookFireControl(Button* button, SceneObject* rays, bool ready);
    /// Makes that template under the parent, at that local position and at scale one.
    static Ptr<SceneObject> UseInstance(std::string_view path, SceneObject* parent, Vec3 localPosition);
    bool paused() const { return m_paused; }
    /// A developer's control: fills the dragon's fury meter.
    void Debug_ResetFireRush();
    /// Where the off-screen signals of the run's things go.
    Ptr<SceneObject> miscGroup() const { return m_miscGroup; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnFrame() override;
    void OnAppPause(bool paused) override;
    void OnFireReady(bool ready);
    void OnFireStart();
    void OnGameStarted() { m_gameStarted = true; }
    void OnRevive(ReviveReason reason);
    void OnBossPhaseEnter(BossPhaseId phaseId);
    /// The phase in the player's language, now and after every change of it.
    void SetPhaseText(std::string tid, std::vector<std::string> parameters = {});

    Ref<SceneObject> m_speedObject;
    Ref<Button> m_pauseButton;
    Ref<SceneObject> m_miscGroup;
    Ref<Animator> m_fireRushGroup;
    std::vector<Ref<Component>> m_toAutoDestroy;
    int m_autoDestroyDelayFrames = 1;
    bool m_gameStarted = false;
    bool m_paused = false;
    HUDDebugSwitches m_debugSwitches;
    Ref<Text> m_bossPhase;
    Ref<Text> m_bossHP;
    Ref<Localizer> m_bossName;
    Ref<Localizer> m_bossLevel;
    Ref<BossLifeBar> m_bossLifeBar;
    Ref<BossController> m_bossController;
    bool m_isBossSpawned = false;
    float m_bossHP_previous = -1.f;
    float m_bossHP_total = 0.f;
    Ref<SceneObject> m_topRight;
};

}  // namespace game
