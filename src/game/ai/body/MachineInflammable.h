#pragma once

#include "game/ai/body/IMachine.h"
#include "game/ai/body/MachineComponent.h"

namespace engine {
class Renderer;
}

namespace game {

/// Lets a creature burn, turn to ash and blow away.
class MachineInflammable : public MachineComponent, public Trackable {
    RECORD(MachineInflammable)

    enum class State { Idle, Burning, Burned, Ashes };

    void Init();
    /// Goes on after death. False while it has nothing to do until it burns or its ash dissolves.
    bool Update();
    void Burn(EntityType source, KillType killType, bool instant, FireColorType color);
    /// The ash has dissolved.
    void Burned();
    /// The owner's flag is raised whenever `Update` has work again, so that the owner need not call it while idle.
    /// It may be none.
    void WakeOnWork(bool* pending) { m_pending = pending; }

    const std::vector<Ref<Renderer>>& GetBurnableRenderers() const { return m_renderers; }
    /// Seconds; 0 for an instant burn.
    float burningTime() const { return m_actualBurningTime; }
    FireColorType burnedColor() const { return m_burnedColor; }

private:
    void ChangeState();
    void ShowAshExceptions(bool shown);
    void ShowFlimsyParts(bool shown);
    void Wake() const {
        if (m_pending) *m_pending = true;
    }

    // What every frame reads comes first, beside the body's own.
    State m_state = State::Idle;
    State m_nextState = State::Idle;
    float m_timer = 0.f;

    float m_burningTime = 0.f;
    bool m_canBeDissolved = true;
    std::vector<Ref<Renderer>> m_ashExceptions;
    std::vector<Ref<SceneObject>> m_disableOnBurn;

    float m_actualBurningTime = 0.f;
    FireColorType m_burnedColor = FireColorType::RED;
    std::vector<Ref<Renderer>> m_renderers;
    bool* m_pending = nullptr;
};

}  // namespace game
