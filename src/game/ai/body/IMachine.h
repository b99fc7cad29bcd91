#pragma once

#include "game/ai/body/Signals.h"
#include "game/ai/motion/IMotion.h"
#include "game/fire/FuryRushToggled.h"
#include "game/world/entities/EntityEnums.h"
#include "game/world/entities/ISpawnable.h"
#include "game/world/entities/Reward.h"

namespace game {

class Group;
class HoldPreyPoint;

/// The body of anything creature-like, and the one way in which the rest of the game acts on it. As it stands here it
/// keeps still and nothing can touch it; each kind overrides what it reacts to.
class IMachine : public ISpawnable, public IMotion {
    CLASS(IMachine, ISpawnable)

public:
    Quat orientation() const override { return transform().rotation(); }
    void setOrientation(Quat orientation) override { transform().setRotation(orientation); }
    Vec3 position() const override { return transform().position(); }
    void setPosition(Vec3 position) override { transform().setPosition(position); }
    Vec3 direction() const override { return Vec3::zero; }
    Vec3 groundDirection() const override { return Vec3::right; }
    Vec3 velocity() const override { return Vec3::zero; }
    Vec3 angularVelocity() const override { return Vec3::zero; }

    /// The point that it sees from.
    virtual Vec3 eye() const { return Vec3::zero; }
    /// Where its pilot steers to.
    virtual Vec3 target() const { return Vec3::zero; }
    virtual Vec3 upVector() const { return Vec3::up; }
    virtual void setUpVector(Vec3 up) {}
    /// None unless it is alarmed.
    virtual Ptr<Transform> enemy() const { return nullptr; }
    virtual bool isPetTarget() const { return false; }
    virtual void setIsPetTarget(bool targeted) {}
    virtual float lastFallDistance() const { return 0.f; }
    virtual bool isKinematic() const { return false; }
    virtual void setIsKinematic(bool kinematic) {}

    /// Hides the object for so many seconds, and calls back when it shows again.
    virtual void Deactivate(float duration, Callback<> callback);
    virtual void Activate();

    virtual void SetSignal(SignalType signal, bool activated) {}
    virtual void SetSignal(SignalType signal, bool activated, const EventParams& params);
    /// Whether any of them is set.
    virtual bool GetSignal(Flags<SignalType> signals) const { return false; }
    virtual EventParams GetSignalParams(SignalType signal) const { return {}; }
    virtual void OnTrigger(BrainEvent trigger, const EventParams& params = {}) {}

    virtual void DisableSensor(float seconds) {}
    virtual void UseGravity(bool value) {}
    virtual void CheckCollisions(bool value) {}
    virtual void FaceDirection(bool value) {}
    virtual bool IsFacingDirection() const { return false; }
    virtual bool IsInFreeFall() const { return false; }
    virtual bool HasCorpse() const { return false; }

    virtual void EnterGroup(const std::shared_ptr<Group>& group) {}
    /// May be none.
    virtual Ptr<Group> GetGroup() const { return nullptr; }
    virtual void LeaveGroup() {}

    virtual void ReceiveDamage(float damage) {}
    /// A device is a cage or a vehicle.
    virtual void EnterDevice(bool isCage) {}
    virtual void LeaveDevice(bool isCage) {}
    virtual void Drown() {}

    virtual bool CanBeBitten() const { return false; }
    virtual float biteResistance() const { return 0.f; }
    virtual std::span<const Ref<HoldPreyPoint>> holdPreyPoints() const { return {}; }
    virtual void Bite() {}
    virtual void BeginSwallowed(Transform* eater, bool rewardsPlayer, EntityType source, KillType killType) {}
    virtual void EndSwallowed(Transform* eater) {}
    virtual void BiteAndHold() {}
    virtual void ReleaseHold() {}
    /// How an eater is to turn it in its mouth.
    virtual Quat GetDyingFixRot() const { return Quat::identity; }
    /// Says whether it caught fire, or was burning already.
    virtual bool Burn(Transform* burner, EntityType source, KillType killType = KillType::BURNT, bool instant = false,
                      FireColorType color = FireColorType::RED) {
        return false;
    }
    /// Says whether it died of it.
    virtual bool Smash(EntityType source) { return false; }

    virtual void SetVelocity(Vec3 velocity) {}
    /// A velocity for the next physics step only.
    virtual void AddExternalForce(Vec3 force) {}

    virtual bool IsDead() const { return false; }
    virtual bool IsDying() const { return false; }
    virtual bool IsStunned() const { return false; }
    virtual bool IsInLove() const { return false; }
    virtual bool IsBubbled() const { return false; }

    void CustomUpdate() override {}
    virtual void CustomFixedUpdate() {}
    virtual void CustomLateUpdate() {}

private:
    Callback<> m_deactivateCallback;
};

}  // namespace game
