#pragma once

#include "engine/animation/Animator.h"
#include "game/world/views/ViewControl.h"

namespace engine {
class ParticleEmitter;
}

namespace game {

class DragonPlayer;
class IMachine;

/// The mummy pet's view. While its dragon lives on as a mummy, an effect climbs the pet and the pet dissolves as the
/// mummy's health drains; when the mummy form ends with no more of its power left, the pet falls, dies and is gone.
class PetMummyViewControl : public ViewControl {
    CLASS(PetMummyViewControl, ViewControl)

public:
    enum class State { IDLE, POWER_ACTIVE, DYING };
    static constexpr int REVIVE_HASH = Animator::Hash("Revive");

    void CustomUpdate() override;
    /// Back to rest: whole, its effect off.
    void OnInit();
    /// Every start-and-end behaviour of its animator calls this as one of its states is left.
    void onStateExit(int shortNameHash);
    State state() const { return m_state; }
    float powerStatus() const { return m_powerStatus; }

protected:
    void OnCreate() override;
    void OnSpecialAnimationEnter(SpecialAnims anim) override;

private:
    void SetDissolve(float amount);

    Vec3 m_basePosition;
    Vec3 m_topPosition;
    Ref<ParticleEmitter> m_effect;
    float m_dyingTimer = 1.f;
    std::string m_reviveAudio;

    Ref<Transform> m_effectTransform;
    Ref<IMachine> m_body;
    float m_powerStatus = 1.f;
    float m_timer = 0.f;
    State m_state = State::IDLE;
};

}  // namespace game
