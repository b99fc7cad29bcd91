#pragma once

#include "game/ai/body/IArmored.h"
#include "game/ai/body/MachineKinds.h"
#include "game/world/entities/Hit.h"

namespace game {

class DevicePassengersSpawner;

/// How many rams break a creature, by the tier of the dragon that rams it.
class ArmorDurability {
    RECORD(ArmorDurability)

public:
    /// Takes the hits for the dragon at hand; with no dragon, nothing breaks it.
    void Reset();
    /// The hit counted.
    bool Hit(bool boost, const std::string& sku);
    bool broken() const { return m_current.count < 1; }

private:
    HitsPerDragonTier m_armorDurabilityPerTier;
    game::Hit m_current;
    DragonTier m_minTierToBreak = DragonTier::COUNT;
};

/// A walker in armour, which only enough rams break.
class MachineArmored : public MachineGround, public IArmored {
    CLASS(MachineArmored, MachineGround)

public:
    void Spawn(ISpawner* spawner) override;
    bool ReduceDurability(bool boost, EntityType source) override;
    /// Only by rams.
    bool Smash(EntityType source) override { return false; }
    bool CanBeBitten() const override { return false; }

private:
    ArmorDurability m_armor;
};

/// A flying machine in armour, which carries passengers. They leave it when it breaks, and burn with it.
class MachineAirVehicle : public MachineAir, public IArmored {
    CLASS(MachineAirVehicle, MachineAir)

public:
    void Spawn(ISpawner* spawner) override;
    bool ReduceDurability(bool boost, EntityType source) override;
    bool Smash(EntityType source) override { return false; }
    bool CanBeBitten() const override { return false; }
    bool Burn(Transform* burner, EntityType source, KillType killType = KillType::BURNT, bool instant = false,
              FireColorType color = FireColorType::RED) override;
    void InLove(float) override {}

private:
    void OnCreate() override;
    void SetGroundSolid(bool solid);

    ArmorDurability m_armor;
    std::vector<Ref<Collider>> m_ground;  // what its passengers stand on
    Ref<DevicePassengersSpawner> m_passengers;
};

/// A walker behind a shield, which a dragon of a higher tier ignores.
class MachineShieldman : public MachineGround {
    CLASS(MachineShieldman, MachineGround)

public:
    void Spawn(ISpawner* spawner) override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    static constexpr float IMPACT_SECONDS = 2.f;  // between two impact reactions

    Ref<Collider> m_shield;
    DragonTier m_shieldTier = DragonTier::TIER_0;
    float m_hitTime = 0.f;  // run seconds
};

/// A fire bird that burns while it attacks.
class MachinePhoenix : public MachineAir {
    CLASS(MachinePhoenix, MachineAir)

public:
    void Spawn(ISpawner* spawner) override;
    void CustomUpdate() override;

protected:
    void OnCreate() override;

private:
    void SetFire(bool lit);

    Ref<SceneObject> m_fire;  // may be none
    std::string m_fireParticleName;
    std::string m_fireAnchorName;
    Ref<SceneObject> m_fireView;
    bool m_phoenixActive = false;
};

}  // namespace game
