#pragma once

#include "game/ai/body/MachineEdible.h"
#include "game/ai/body/MachineInflammable.h"
#include "game/ai/body/MachineSensor.h"

namespace game {

class Pilot;
class ViewControlCarnivorousPlant;

/// A plant that sticks to the nearest surface when it comes, watches the dragon, turns its head to it and bites when
/// its pilot attacks. It never moves; the dragon can eat, burn or smash it.
class MachineCarnivorousPlant : public IMachine {
    CLASS(MachineCarnivorousPlant, IMachine)

public:
    static constexpr float SURFACE_REACH = 10.f;

    void Spawn(ISpawner* spawner) override;
    void CustomUpdate() override;

    Vec3 eye() const override;
    Vec3 upVector() const override { return m_upVector; }
    Ptr<Transform> enemy() const override;

    void SetSignal(SignalType signal, bool activated) override { m_signals.SetValue(signal, activated); }
    void SetSignal(SignalType signal, bool activated, const EventParams& params) override {
        m_signals.SetValue(signal, activated, params);
    }
    bool GetSignal(Flags<SignalType> signals) const override { return m_signals.GetValue(signals); }
    EventParams GetSignalParams(SignalType signal) const override { return m_signals.GetParams(signal); }
    void OnTrigger(BrainEvent trigger, const EventParams& params = {}) override;
    void DisableSensor(float seconds) override { m_sensor.Disable(seconds); }
    bool HasCorpse() const override;

    bool CanBeBitten() const override { return enabled() && !IsDead() && !IsDying(); }
    float biteResistance() const override { return m_edible.biteResistance(); }
    void Bite() override;
    void BeginSwallowed(Transform* eater, bool rewardsPlayer, EntityType source, KillType killType) override;
    void EndSwallowed(Transform* eater) override { SetSignal(SignalType::Destroyed, true); }
    bool Burn(Transform* burner, EntityType source, KillType killType = KillType::BURNT, bool instant = false,
              FireColorType color = FireColorType::RED) override;
    bool Smash(EntityType source) override;
    bool IsDead() const override;
    bool IsDying() const override { return GetSignal({SignalType::Chewing, SignalType::Burning}); }

private:
    void OnCreate() override;
    /// Stands it on the nearest surface within reach below, above, right or left of it.
    void FindUpVector();
    void UpdateAim();

    MachineSensor m_sensor;
    MachineInflammable m_inflammable;
    MachineEdible m_edible;
    Ref<Pilot> m_pilot;
    Ref<ViewControlCarnivorousPlant> m_viewControl;
    Ref<IEntity> m_entity;
    Ref<Transform> m_eye;
    Vec3 m_upVector = Vec3::up;
    Signals m_signals{*this};
};

}  // namespace game
