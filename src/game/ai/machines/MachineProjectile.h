#pragma once

#include "game/ai/body/MachineEdible.h"
#include "game/ai/body/MachineInflammable.h"

namespace game {

class Entity;
class Projectile;

/// Lets the dragon eat, burn and smash a creature's shot. The projectile flies and hurts by itself; this ends it the
/// way it was met.
class MachineProjectile : public IMachine {
    CLASS(MachineProjectile, IMachine)

public:
    void Spawn(ISpawner* spawner) override;

    Vec3 eye() const override;
    Vec3 target() const override;
    Vec3 direction() const override;
    Vec3 groundDirection() const override { return direction(); }
    Vec3 upVector() const override;
    Vec3 velocity() const override;

    /// Destroyed ends the projectile, whatever the value.
    void SetSignal(SignalType signal, bool activated) override;

    bool CanBeBitten() const override { return enabled() && !IsDying(); }
    float biteResistance() const override { return m_edible.biteResistance(); }
    std::span<const Ref<HoldPreyPoint>> holdPreyPoints() const override { return m_edible.holdPreyPoints(); }
    void Bite() override;
    void BeginSwallowed(Transform* eater, bool rewardsPlayer, EntityType source, KillType killType) override;
    /// It ends as eaten.
    void EndSwallowed(Transform* eater) override { SetSignal(SignalType::Destroyed, true); }
    /// Always false, though it ends the projectile.
    bool Burn(Transform* burner, EntityType source, KillType killType = KillType::BURNT, bool instant = false,
              FireColorType color = FireColorType::RED) override;
    bool Smash(EntityType source) override;
    bool IsFacingDirection() const override { return true; }
    bool HasCorpse() const override { return true; }
    bool IsDead() const override { return IsDying(); }
    bool IsDying() const override { return m_dyingReason != DyingReason::OTHER; }

private:
    void OnCreate() override;

    MachineEdible m_edible;
    MachineInflammable m_inflammable;
    Ref<Entity> m_entity;
    Ref<Projectile> m_projectile;
    DyingReason m_dyingReason = DyingReason::OTHER;  // OTHER while it flies
};

}  // namespace game
