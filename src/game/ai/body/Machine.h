#pragma once

#include "game/ai/body/IAttacker.h"
#include "game/ai/body/MachineEdible.h"
#include "game/ai/body/MachineInflammable.h"
#include "game/ai/body/MachineSensor.h"
#include "game/ai/pilots/Group.h"

namespace game {

class MC_Motion;
class Pilot;
class ViewControl;

/// The body of a standard creature. It senses, moves, is eaten and burns through its components, and passes the changes
/// of its signals to its pilot's brain. Its object needs an entity and a `ViewControl`.
///
/// A body starts a cache line, so that its hot fields fall in the same few lines of every one.
class alignas(64) Machine : public IMachine, public IAttacker {
    CLASS(Machine, IMachine)

public:
    void Spawn(ISpawner* spawner) override;
    void CustomUpdate() override;
    void CustomFixedUpdate() override;
    void CustomLateUpdate() override;

    Ptr<IEntity> entity() const { return m_entity; }
    Ptr<ViewControl> view() const { return m_viewControl; }
    /// None for a kind that does not move.
    Ptr<MC_Motion> motion() const { return m_motion; }
    Ptr<Pilot> pilot() const { return m_pilot; }
    MachineSensor& sensor() { return m_sensor; }
    MachineEdible::RotateToMouthType rotateToMouth() const { return m_edible.rotateToMouth; }
    void setRotateToMouth(MachineEdible::RotateToMouthType type) { m_edible.rotateToMouth = type; }

    // Each `false` must be taken back by a `true`. A helpless creature allows both, but nothing in a device is edible.
    bool allowEdible() const;
    void setAllowEdible(bool allow);
    bool allowBurnable() const;
    void setAllowBurnable(bool allow);

    // Neither of the timed ones shortens the time left.
    void Stun(float stunTime);
    virtual void InLove(float inLoveDuration);
    /// The bubble holds until this is called with false.
    void Bubbled(bool active);
    void ReceiveHit();
    void PlaySound(std::string_view clip) const;

    Quat orientation() const override;
    void setOrientation(Quat orientation) override;
    Vec3 position() const override;
    void setPosition(Vec3 position) override;
    Vec3 direction() const override;
    Vec3 velocity() const override;
    Vec3 angularVelocity() const override;
    Vec3 upVector() const override;
    void setUpVector(Vec3 up) override;
    /// A body with a motion answers from the motion's physics body; one without is never kinematic.
    bool isKinematic() const override;
    void setIsKinematic(bool kinematic) override;
    Vec3 eye() const override { return m_enableSensor ? m_sensor.sensorPosition() : position(); }
    Vec3 target() const override;
    Ptr<Transform> enemy() const override { return m_sensor.sensedEnemy(); }
    bool isPetTarget() const override { return m_isPetTarget; }
    void setIsPetTarget(bool targeted) override { m_isPetTarget = targeted; }

    void SetSignal(SignalType signal, bool activated) final { m_signals.SetValue(signal, activated); }
    void SetSignal(SignalType signal, bool activated, const EventParams& params) final;
    bool GetSignal(Flags<SignalType> signals) const final { return m_signals.GetValue(signals); }
    EventParams GetSignalParams(SignalType signal) const final { return m_signals.GetParams(signal); }
    void OnTrigger(BrainEvent trigger, const EventParams& params = {}) override;
    void DisableSensor(float seconds) override;

    void EnterGroup(const std::shared_ptr<Group>& group) override { m_group.Enter(*this, group); }
    Ptr<Group> GetGroup() const override { return m_group.group(); }
    void LeaveGroup() override { m_group.Leave(*this); }

    void ReceiveDamage(float damage) override;
    void EnterDevice(bool isCage) override;
    void LeaveDevice(bool isCage) override;
    void Drown() override { SetSignal(SignalType::Destroyed, true); }
    bool CanBeBitten() const override;
    float biteResistance() const override { return m_edible.biteResistance(); }
    std::span<const Ref<HoldPreyPoint>> holdPreyPoints() const override { return m_edible.holdPreyPoints(); }
    void Bite() override;
    void BeginSwallowed(Transform* eater, bool rewardsPlayer, EntityType source, KillType killType) override;
    void EndSwallowed(Transform*) override { m_edible.EndSwallowed(); }
    void BiteAndHold() override;
    void ReleaseHold() override;
    Quat GetDyingFixRot() const override { return m_edible.GetDyingFixRot(); }
    bool Burn(Transform* burner, EntityType source, KillType killType = KillType::BURNT, bool instant = false,
              FireColorType color = FireColorType::RED) override;
    bool Smash(EntityType source) override;
    void SetVelocity(Vec3 velocity) override;
    void AddExternalForce(Vec3 force) override { m_externalForces += force; }

    bool IsDead() const override;
    bool IsDying() const override { return GetSignal({SignalType::Chewing, SignalType::Burning}); }
    bool IsStunned() const override { return m_stunned > 0.f; }
    bool IsInLove() const override { return m_inLove > 0.f; }
    bool IsBubbled() const override { return m_bubbled; }
    bool IsInFreeFall() const override;
    bool HasCorpse() const override;

    void StartAttackTarget(Transform* target) override;
    void StopAttackTarget() override;
    void StartEating() override;
    void StopEating() override;

    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision& collision) override;
    void OnCollisionExit(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override { CheckTrample(other); }
    void OnTriggerExit(Collider& other) override;

protected:
    void OnCreate() override;
    void OnDisable() override { LeaveGroup(); }
    virtual void OnReleaseHold() {}
    static bool IsGround(const Collision& collision);

    /// A kind that moves points this at its own motion before `OnCreate`.
    MC_Motion* m_motion = nullptr;
    Ptr<IEntity> m_entity;

private:
    bool IsParalysed() const { return IsStunned() || m_bubbled; }
    bool IsHelpless() const { return IsParalysed() || IsInLove(); }
    /// A pooled creature starts each life free of what befell it in the last one.
    void ClearAfflictions();
    /// The invulnerability signals are one reason each way, however many of them are set.
    void UpdateInvulnerability();
    void CheckStun();
    void CheckInLove();
    void ShowActions();
    void Halt();
    void StopColliding();
    void CheckTrample(const Collider& other);

    // What every tick reads lies together, after the motion and the entity that it reaches for, in as few lines as it
    // can: a crowd's tick then touches few lines of each body.
    bool m_inflammablePending = false;  // its inflammable part has work
    bool m_enableSensor = true;
    bool m_willPlaySpawnSound = false;
    bool m_bubbled = false;
    float m_stunned = 0.f;  // seconds left
    float m_inLove = 0.f;
    Vec3 m_externalForces;
    Signals m_signals{*this};

protected:
    Ptr<Pilot> m_pilot;  // may be none
    Ptr<ViewControl> m_viewControl;

private:
    MachineSensor m_sensor;
    MachineInflammable m_inflammable;

    MachineEdible m_edible;
    std::string m_onSpawnSound;
    Ptr<Collider> m_collider;  // may be none
    GroupMembership m_group;
    int m_allowEdible = 0;  // how many reasons forbid it
    int m_allowBurnable = 0;
    bool m_invulnerableToBite = false;  // whether the signals hold one reason in each counter
    bool m_invulnerableToFire = false;
    bool m_isHolded = false;
    bool m_isPetTarget = false;
    bool m_affectedByDragonTrample = false;
};

}  // namespace game
