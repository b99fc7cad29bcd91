#pragma once

#include "engine/scene/Component.h"
#include "game/fire/FuryRushToggled.h"

namespace engine {
class Animator;
}  // namespace engine

namespace game {

class DisableInSeconds;
class FireTypeAutoSelector;

/// Starts the explosion of a burning decoration after a delay, in the colour of its fire.
class ExplosionProcController : public Component {
    CLASS(ExplosionProcController, Component)

public:
    /// The effect stays a second longer than its delay.
    void Explode(float delay, FireColorType color);
    float timer() const { return m_timer; }

private:
    void OnCreate() override;
    void OnFrame() override;

    Ref<Animator> m_animator;
    Ref<DisableInSeconds> m_disableInSecs;
    Ref<FireTypeAutoSelector> m_fireAutoSelector;
    float m_timer = 0.f;
};

}  // namespace game
