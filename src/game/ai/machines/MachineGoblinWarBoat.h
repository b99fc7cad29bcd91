#pragma once

#include "game/ai/body/IArmored.h"
#include "game/ai/body/MachineKinds.h"
#include "game/world/entities/Hit.h"

namespace game {

/// The goblins' armoured war boat. Its armour takes so many rams by the dragon's breaking tier, and the last blows it
/// up. Between shots it keeps its cannon on the enemy, or pointing ahead, and a dummy in front of the muzzle.
class MachineGoblinWarBoat : public MachineAir, public IArmored {
    CLASS(MachineGoblinWarBoat, MachineAir)

public:
    static constexpr float DUMMY_DISTANCE = 5.f;

    void Spawn(ISpawner* spawner) override;
    void CustomUpdate() override;
    bool CanBeBitten() const override { return false; }
    void InLove(float) override {}
    bool ReduceDurability(bool boost, EntityType source) override;

    Ptr<Transform> targetDummy() const { return m_targetDummy; }
    /// Its forward axis is the way a shot goes.
    Ptr<Transform> cannonEye() const { return m_cannonEye; }
    /// Hits left in this life.
    int armorLeft() const { return m_armorDurability.count; }
    /// Turns the cannon's eye towards `wanted` by at most `maxDegrees`, from where it last pointed: the eye rides on
    /// the boat, but a turn of the boat, as it comes about, does not carry the cannon out of the plane of play with it.
    void TurnCannon(const Quat& wanted, float maxDegrees);

protected:
    void OnCreate() override;

private:
    static constexpr float CANNON_TURN = 60.f;  // degrees a second

    void SetGroundSolid(bool solid);
    /// Straight ahead along the boat's course, a little above it.
    Quat AheadAim() const;

    Ref<Transform> m_targetDummy;
    Ref<Transform> m_cannonEye;
    HitsPerDragonTier m_armorDurabilityPerTier;
    std::vector<Ref<Collider>> m_ground;

    Quat m_cannonAim;
    Hit m_armorDurability;
    DragonTier m_minTierToBreak = DragonTier::COUNT;
};

}  // namespace game
