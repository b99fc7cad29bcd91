#pragma once

#include "engine/base/Event.h"
#include "game/ai/brains/StateComponent.h"

namespace game {

class IMeleeWeapon;
class MC_MotionGround;

/// Sits beside the animator of a creature that leaps, and passes on the moments of the leap that its clips mark.
class SpartakusAnimationEvents : public Component {
    CLASS(SpartakusAnimationEvents, Component)

public:
    // What clips call.
    void OnJumpImpulse() { onJumpImpulse.Invoke(); }
    void OnJumpFallDown() { onJumpFallDown.Invoke(); }
    void OnJumpReception() { onJumpReception.Invoke(); }
    void OnDizzyRecover() { onDizzyRecover.Invoke(); }

    Event<> onJumpImpulse;
    Event<> onJumpFallDown;
    Event<> onJumpReception;
    Event<> onDizzyRecover;
};

enum class JumpAttackState { Idle, Attack, Dizzy };

class NianAttackData : public StateComponentData {
    CLASS(NianAttackData, StateComponentData)

public:
    float jumpVelocity = 10.f;
    float damage = 5.f;
    float maxFacingAngle = 40.f;  ///< degrees off its facing at which it still leaps
};

/// Walks along the ground toward the enemy, and leaps at it when it is in front and above the ground line, two
/// seconds after each landing.
class NianAttack : public Tuned<NianAttackData> {
    CLASS(NianAttack, StateComponent)

public:
    using AttackState = JumpAttackState;

    static constexpr BrainEvent onDizzyRecover = "onDizzyRecover", onOutOfRange = "onOutOfRange";

    Events events() const override { return {onOutOfRange}; }

private:
    static constexpr float COOL_DOWN = 2.f;   // seconds after a landing
    static constexpr float LOW_FLIGHT = 2.f;  // above the ground, in units

    void OnInitialise() override;
    void OnEnter(const EventParams& params) override;
    void OnUpdate() override;
    void OnExit() override;
    void StartAttack();
    void Jump();
    void FallDown();
    void EndAttack();
    void UpdateIdle();
    void FaceAlongGround(Vec3 toward);
    void FaceSideways();

    Ref<SpartakusAnimationEvents> m_animEvents;
    Ref<IMeleeWeapon> m_meleeWeapon;
    float m_timer = 0.f;
    AttackState m_attackState = AttackState::Idle;
    MC_MotionGround* mC_MotionGround = nullptr;  // of its body, which it shares
    bool m_impulsed = false;
};

class SpartakusAttackData : public StateComponentData {
    CLASS(SpartakusAttackData, StateComponentData)

public:
    float jumpVelocityV = 15.f;
    float jumpVelocityH = 5.f;
    float damage = 5.f;
    int consecutiveAttacks = 3;  ///< leaps in a series
    float dizzyTime = 0.f;       ///< seconds that it holds its dizzy animation after a series
    float retreatTime = 0.f;
};

/// Leaps sideways at the enemy in a series, then is dizzy for a while.
class SpartakusAttack : public Tuned<SpartakusAttackData> {
    CLASS(SpartakusAttack, StateComponent)

public:
    using AttackState = JumpAttackState;

    static constexpr BrainEvent onDizzyRecover = "onDizzyRecover", onOutOfRange = "onOutOfRange";

    Events events() const override { return {onDizzyRecover, onOutOfRange}; }

private:
    void OnInitialise() override;
    void OnEnter(const EventParams& params) override;
    void OnUpdate() override;
    void OnExit() override;
    void StartAttack();
    void Jump();
    void FallDown();
    void EndAttack();
    void DizzyRecover();
    void ArmWeapon(bool armed);

    Ref<SpartakusAnimationEvents> m_animEvents;
    Ref<IMeleeWeapon> m_meleeWeapon;
    int m_attacksLeft = 0;
    float m_timer = 0.f;
    AttackState m_attackState = AttackState::Idle;
};

}  // namespace game
