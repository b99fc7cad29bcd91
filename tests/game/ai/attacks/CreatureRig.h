#pragma once

#include "game/ai/body/IMachine.h"
#include "game/ai/pilots/AIPilot.h"
#include "game/dragon/eating/HoldPreyPoint.h"
#include "game/world/views/PreyAnimationEvents.h"
#include "game/world/weapons/IMeleeWeapon.h"
#include "support/EngineTest.h"

namespace game {

/// A body that keeps its signals and is told what its enemy is, in place of a sensor.
class RigBody : public IMachine {
    CLASS(RigBody, IMachine)

public:
    void Spawn(ISpawner*) override { m_signals.Init(); }
    void SetSignal(SignalType signal, bool activated) override { m_signals.SetValue(signal, activated); }
    void SetSignal(SignalType signal, bool activated, const EventParams& params) override {
        m_signals.SetValue(signal, activated, params);
    }
    bool GetSignal(Flags<SignalType> signals) const override { return m_signals.GetValue(signals); }
    EventParams GetSignalParams(SignalType signal) const override { return m_signals.GetParams(signal); }
    void OnTrigger(BrainEvent trigger, const EventParams& params) override;
    /// Seen while Warning or Danger is set.
    Ptr<Transform> enemy() const override;
    void DisableSensor(float seconds) override { sensorRest = seconds; }
    Vec3 direction() const override { return heading; }
    bool Burn(Transform*, EntityType, KillType, bool, FireColorType) override { return burnt = true; }
    void FaceDirection(bool value) override { facesDirection = value; }
    bool CanBeBitten() const override { return bitable; }
    Vec3 upVector() const override { return up; }
    void setUpVector(Vec3 value) override { up = value; }
    void UseGravity(bool value) override { gravity = value; }
    std::span<const Ref<HoldPreyPoint>> holdPreyPoints() const override { return holds; }

    Ref<Transform> foe;
    /// Where a latcher may hold on to it.
    std::vector<Ref<HoldPreyPoint>> holds;
    Vec3 heading = Vec3::right;
    float sensorRest = -1.f;
    bool burnt = false;
    bool bitable = true;
    Vec3 up = Vec3::up;
    bool gravity = true;
    bool facesDirection = false;

private:
    Signals m_signals{*this};
};

/// Hurts nothing; the test looks at its colliders.
class RigWeapon : public IMeleeWeapon {
    CLASS(RigWeapon, IMeleeWeapon)

public:
    bool armed() const;
    float damage() const { return m_damage; }

private:
    void OnDealDamage() override {}
};

/// A creature made of a rig body, a pilot whose brain and parameters a test writes, a clip relay and a weapon, and a
/// dragon for it to face.
class CreatureRigTest : public EngineTest {
protected:
    /// Rules for the creatures "RigCreature", which gives a reward, and "RigBrute", which hits hard.
    CreatureRigTest();

    /// `brain` and `data` are JSON maps, as a template would have them.
    void MakeCreature(const std::string& brain, const std::string& data = "{}", Vec3 at = {});
    /// One frame, then the creature's tick.
    void Tick(int frames = 1);
    /// Plays one whole attack clip on the relay.
    void PlayAttackClip();
    void SetAlarm(bool warning, bool danger, bool critical = false);
    std::string_view state() const { return pilot->brain()->current(); }

    Ptr<RigBody> body;
    Ptr<AIPilot> pilot;
    Ptr<PreyAnimationEvents> relay;
    Ptr<RigWeapon> weapon;
    Ptr<SceneObject> dragon;
    /// Of the next creature made.
    std::string sku = "RigCreature";
    /// Components that the next creature has besides, as JSON members.
    std::string extras;
    /// Whether the next creature made has a weapon in its claw.
    bool armed = true;
};

}  // namespace game
