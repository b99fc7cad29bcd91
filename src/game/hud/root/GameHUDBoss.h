#pragma once

#include "engine/scene/Component.h"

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

/// The HUD of a boss run: the boss's name, level, phase and health on a bar of three segments, and the exit
/// confirmation in place of the pause menu.
class GameHUDBoss : public Component {
    CLASS(GameHUDBoss, Component)

public:
    static constexpr std::string_view EXIT_RUN_POPUP = "UI/Popups/Message/PF_PopupConfirmationExitRun";

    /// Only while the run is under way and no confirmation is open.
    bool CanPause() const;
    void OnEndGameButton();
    void Unpause() { m_paused = false; }
    bool paused() const { return m_paused; }
    /// Where the off-screen signals of the run's things go.
    Ptr<SceneObject> miscGroup() const { return m_miscGroup; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;
    void OnAppPause(bool paused) override;
    void OnGameStarted() { m_gameStarted = true; }
    void OnRevive(ReviveReason reason);
    void OnBossPhaseEnter(BossPhaseId phaseId);
    void SetPhaseText(std::string_view text);

    Ref<Button> m_pauseButton;
    Ref<SceneObject> m_miscGroup;
    Ref<Animator> m_fireRushGroup;
    std::vector<Ref<Component>> m_toAutoDestroy;
    int m_autoDestroyDelayFrames = 1;
    bool m_gameStarted = false;
    bool m_paused = false;
    Ref<Text> m_bossPhase;
    Ref<Text> m_bossHP;
    Ref<Localizer> m_bossName;
    Ref<Localizer> m_bossLevel;
    Ref<BossLifeBar> m_bossLifeBar;
    Ref<BossController> m_bossController;
    bool m_isBossSpawned = false;
    float m_bossHP_previous = -1.f;
    float m_bossHP_total = 0.f;
};

}  // namespace game
