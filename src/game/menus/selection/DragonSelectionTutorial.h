#pragma once

#include "engine/scene/Component.h"
#include "game/core/time/DeltaTimer.h"
#include "game/menus/MenuScreen.h"

namespace engine {
class CanvasGroup;
}

namespace game {

class MenuDragonScroller;

/// The first arrival at the dragon selection: with the interface hidden and the input held, the camera flies along the
/// roster to the classic dragon, waits, and flies back to the player's own. Then the guide speaks.
class DragonSelectionTutorial : public Component {
    CLASS(DragonSelectionTutorial, Component)

public:
    enum class State { IDLE, DELAY, RUNNING, BACK_DELAY, BACK };

    static constexpr std::string_view SCROLL_TO_DRAGON_SKU = "dragon_classic";

    bool isPlaying() const { return m_state != State::IDLE; }
    State state() const { return m_state; }
    float forwardDuration() const { return m_forwardDuration; }
    float backDuration() const { return m_backDuration; }

    void StartTutorial();
    void StopTutorial();

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnPhysicsStep() override;
    void OnScreenChanged(MenuScreen from, MenuScreen to);
    void SetCameraDelta(float delta);
    void EndTutorial();
    /// The guide takes over once the flight is done.
    void ShowChinaDialogue();
    void ChinaIdleStep();

    float m_delay = 1.f;
    float m_backDelay = 1.f;
    float m_animationTotalDuration = 5.f;
    float m_forwardSpeed = 35.f;
    float m_backSpeed = 200.f;
    CustomEaseType m_easeForward = CustomEaseType::quartInOut_01;
    CustomEaseType m_easeBackward = CustomEaseType::quartInOut_01;
    Ref<CanvasGroup> m_uiCanvasGroup;

    Ref<MenuDragonScroller> m_scroller;
    std::vector<Ref<SceneObject>> m_pausedParticles;
    DeltaTimer m_timer;
    State m_state = State::IDLE;
    float m_initialDelta = 0.f;
    float m_lastDelta = 1.f;
    float m_finalDelta = 0.f;
    float m_forwardDuration = 10.f;
    float m_backDuration = 1.5f;
    bool isfinshtutorialpage2 = false;
};

}  // namespace game
