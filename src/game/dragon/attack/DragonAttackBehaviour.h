#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Animator;
}

namespace game {

class DragonMotion;
class HittableBehaviour;

/// A close-combat strike of some dragons: touching something that can be hit plays the attack, holds the dragon still
/// for it and hits at the strike's moment, which the animation marks. Times are seconds.
class DragonAttackBehaviour : public Component {
    CLASS(DragonAttackBehaviour, Component)

public:
    ~DragonAttackBehaviour() override;

    /// The strike's moment.
    void OnAttack();
    bool isAttacking() const { return m_isAttacking; }

private:
    void OnStart() override;
    void OnFrame() override;
    void OnCollisionStay(const Collision& collision) override;
    void OnCollisionExit(const Collision& collision) override;

    float m_attackDelay = 0.25f;
    Ref<DragonMotion> m_motion;
    Ref<Animator> m_animator;
    Ref<HittableBehaviour> m_target;
    bool m_isAttacking = false;
    float m_attackTimer = 0.f;
};

/// Marks a body part that smashes what it meets; it reacts to nothing itself.
class DragonSmashingBall : public Component {
    CLASS(DragonSmashingBall, Component)
};

}  // namespace game
