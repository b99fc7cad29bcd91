#pragma once

#include "engine/scene/Component.h"
#include "game/core/time/DeltaTimer.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace game {

class IEntity;
struct Reward;
enum class KillType;

/// The map's icon in the guided third run: it grows in the middle of the screen, shines, and flies to the HUD's map
/// button, which only then shows; the guide then points at it. Its timer runs on real time, so pauses of the run do
/// not hold it. Where the flight is not wanted, it takes itself away and leaves the button as it is.
class TutorialMapButton : public Component {
    CLASS(TutorialMapButton, Component)

public:
    enum class State { Delay, Idle, Intro, GodRays, Move, Disable };

    static constexpr float INTRO_MS = 500.f;
    static constexpr float GODRAYS_MS = 1500.f;
    static constexpr float MOVE_MS = 800.f;

    State state() const { return m_state; }

private:
    void OnStart() override;
    void OnDestroy() override;
    void OnFrame() override;

    void OnGameStarted();
    void OnEntityKilled(Transform* source, IEntity* entity, const Reward& reward, KillType type);
    void OnShowMapButton();
    void StartFlight();
    void Land();
    void ListenForKills(bool listen);
    /// The icon with its rays, which go together.
    void DestroyFlight();
    static void SetPauseButtonShown(bool shown);

    Ref<SceneObject> m_mapButton;
    Ref<SceneObject> m_mapButtonGodRays;
    Ref<Transform> m_targetTransform;
    Ref<SceneObject> m_godRays;
    float m_delay = 5.f;  // seconds of the run before the icon may come

    DeltaTimer m_timer;
    Ref<RectTransform> m_rTransform;
    State m_state = State::Idle;
    float m_rotation = 0.f;  // degrees
    Vec3 m_posO;
    bool m_listeningForKills = false;
    bool m_flown = false;
};

}  // namespace game
