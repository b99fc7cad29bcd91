#pragma once

#include "game/ai/body/IMachine.h"
#include "game/ai/body/MachineSensor.h"
#include "game/ai/motion/MC_MotionAir.h"

namespace game {

class CollectibleViewControl;
class Entity;
class Pilot;

/// A collectible that stays where its spawner put it. The dragon collects it by touch, and cannot bite, burn or smash
/// it.
class MachineCollectible : public IMachine {
    CLASS(MachineCollectible, IMachine)

public:
    void Spawn(ISpawner* spawner) override;
    void CustomUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    bool collected() const { return m_isCollected; }

private:
    void OnCreate() override;

    bool m_useSpawnerRotation = false;
    Ref<CollectibleViewControl> m_viewControl;
    Ref<Entity> m_entity;
    bool m_isCollected = false;
    bool m_dieOutsideFrustumRestoreValue = true;
};

/// A collectible that flies with a motion, a sensor and a pilot of its own, and so can have a brain that reacts to the
/// dragon. The first touch of the dragon collects it and ends its life.
class MachineCollectibleAir : public IMachine {
    CLASS(MachineCollectibleAir, IMachine)

public:
    void Spawn(ISpawner* spawner) override;
    void CustomUpdate() override;
    void CustomFixedUpdate() override { m_airMotion.FixedUpdate(); }
    void CustomLateUpdate() override { m_airMotion.LateUpdate(); }
    void OnTriggerEnter(Collider& other) override;

    Quat orientation() const override { return m_airMotion.orientation(); }
    void setOrientation(Quat orientation) override { m_airMotion.setOrientation(orientation); }
    Vec3 position() const override { return m_airMotion.position(); }
    void setPosition(Vec3 position) override { m_airMotion.setPosition(position); }
    Vec3 direction() const override { return m_airMotion.direction(); }
    Vec3 velocity() const override { return m_airMotion.velocity(); }
    Vec3 angularVelocity() const override { return m_airMotion.angularVelocity(); }
    Vec3 eye() const override { return m_sensor.sensorPosition(); }
    Vec3 target() const override;
    Vec3 upVector() const override { return m_airMotion.upVector(); }
    void setUpVector(Vec3 up) override { m_airMotion.setUpVector(up); }
    Ptr<Transform> enemy() const override { return m_sensor.sensedEnemy(); }
    MachineSensor& sensor() { return m_sensor; }

    void SetSignal(SignalType signal, bool activated) override { m_signals.SetValue(signal, activated); }
    void SetSignal(SignalType signal, bool activated, const EventParams& params) override {
        m_signals.SetValue(signal, activated, params);
    }
    bool GetSignal(Flags<SignalType> signals) const override { return m_signals.GetValue(signals); }
    EventParams GetSignalParams(SignalType signal) const override { return m_signals.GetParams(signal); }
    void OnTrigger(BrainEvent trigger, const EventParams& params = {}) override;

private:
    void OnCreate() override;

    MC_MotionAir m_airMotion;
    MachineSensor m_sensor;
    Ref<IEntity> m_entity;
    Ref<Pilot> m_pilot;
    Signals m_signals{*this};
};

}  // namespace game
