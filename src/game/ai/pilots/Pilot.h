#pragma once

#include "engine/reflect/Enum.h"
#include "game/ai/brains/BrainEvent.h"
#include "game/world/entities/ISpawnable.h"

namespace game {

class AreaBounds;
class IGuideFunction;
class IMachine;

enum class PilotAction {
    None = 1 << 0,
    Boost = 1 << 1,
    Stop = 1 << 2,
    Attack = 1 << 3,
    Aim = 1 << 4,
    Bite = 1 << 5,
    Fire = 1 << 6,
    Jump = 1 << 7,
    Avoid = 1 << 8,
    Pursuit = 1 << 9,
    Scared = 1 << 10,
    Latching = 1 << 11,
    Button_A = 1 << 12,  ///< The three buttons play the view's special animations.
    Button_B = 1 << 13,
    Button_C = 1 << 14,
    ExclamationMark = 1 << 15,
};

/// Tells a body where to go and how, as a player would with a pad. Speeds are in units per second.
///
/// A pilot starts a cache line, so that its hot fields fall in the same lines of every one.
class alignas(64) Pilot : public ISpawnable {
    CLASS(Pilot, ISpawnable)

public:
    using Action = PilotAction;

    void Spawn(ISpawner* spawner) override {}
    void CustomUpdate() override;
    /// The brain leaves its state and enters no other.
    virtual void BrainExit() {}
    virtual void OnTrigger(BrainEvent trigger, const EventParams& params = {}) {}

    /// Whether any of them is.
    bool IsActionPressed(Flags<Action> actions) const { return m_actions.Has(actions); }
    void PressAction(Flags<Action> actions) { m_actions.Set(actions, true); }
    void ReleaseAction(Flags<Action> actions) { m_actions.Set(actions, false); }
    void SetAction(Action action, bool pressed) { m_actions.Set(action, pressed); }
    void Scared(bool enable) { SetAction(Action::Scared, enable); }
    void Avoid(bool enable) { SetAction(Action::Avoid, enable); }
    void Pursuit(bool enable) { SetAction(Action::Pursuit, enable); }

    /// Without `blend` the present speed jumps to it.
    void SetMoveSpeed(float speed, bool blend = true);
    void SetBoostSpeed(float speed, bool blend = true);
    void Stop();
    /// A forced direction is not replaced by that of the impulse.
    void SetDirection(Vec3 direction, bool force = false);
    /// A push for this frame only.
    void AddImpulse(Vec3 impulse) { m_externalImpulse += impulse; }
    /// 1 is free, 0 frozen solid.
    void SetFreezeFactor(float factor) { m_freezeFactor = factor; }
    void SetStunned(bool stunned) { m_stunned = stunned; }
    /// Picks one of `total` lanes in depth, for the next spawn.
    void SetRail(int rail, int total);

    virtual float railSeparation() const { return 1.f; }
    virtual float speedFactor() const { return 1.f; }
    virtual void setSpeedFactor(float factor) {}
    virtual Vec3 target() const { return transform().position(); }
    float freezeFactor() const { return m_freezeFactor; }
    float moveSpeed() const { return Factored(m_moveSpeed); }
    float boostSpeed() const { return Factored(m_boostSpeed); }
    float speed() const { return Factored(m_currentSpeed); }
    float zOffset() const { return m_zOffset; }
    /// The velocity that the body's motion follows.
    Vec3 impulse() const { return m_impulse; }
    Vec3 direction() const { return m_direction; }
    Quat targetRotation() const { return m_targetRotation; }

    // Either may be none. A guide brings its own area.
    const std::shared_ptr<AreaBounds>& area() const { return m_area; }
    void setArea(std::shared_ptr<AreaBounds> area) { m_area = std::move(area); }
    Ptr<IGuideFunction> guideFunction() const { return m_guideFunction; }
    void setGuideFunction(IGuideFunction* guide);

protected:
    void OnCreate() override;

    // What the ticks of the pilot, its body and its brain read of it every frame comes first, in one line of memory
    // after the component's own fields.
    Ptr<IMachine> m_machine;
    Flags<Action> m_actions = Action::None;
    float m_freezeFactor = 1.f;
    float m_aiSpeedFactor = 1.f;  // an AI pilot's speed factor, beside the freeze factor that multiplies it
    float m_currentSpeed = 0.f;

private:
    float m_moveSpeed = 0.f;
    float m_boostSpeed = 0.f;
    float m_currentEnergy = 0.f;
    float m_energy = 10.f;
    float m_energyDrainSec = 1.f;
    float m_energyRecoverSec = 1.f;
    float m_blendSpeedFactor = 1.f;
    bool m_boostAvailable = true;

protected:
    bool m_stunned = false;
    bool m_directionForced = false;
    Vec3 m_impulse;

private:
    float m_zOffset = 0.f;

protected:
    Vec3 m_externalImpulse;
    Vec3 m_direction = Vec3::right;
    Quat m_targetRotation;

private:
    float Factored(float speed) const { return speed * speedFactor() * m_freezeFactor; }

    std::shared_ptr<AreaBounds> m_area;
    Ref<IGuideFunction> m_guideFunction;
};

}  // namespace game
