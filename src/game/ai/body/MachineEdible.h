/*
 * Declares what an eater needs of its prey: the steps of the meal, the resistance, the points to
 * hold and the turn towards the mouth.
 */
#pragma once

#include "game/ai/body/IMachine.h"
#include "game/ai/body/MachineComponent.h"

namespace game {

/// Makes a creature food.
class MachineEdible : public MachineComponent {
    RECORD(MachineEdible)

    enum class RotateToMouthType { No, TailFirst, HeadFirst, ClosestFirst, Sideways };

    void Attach(IMachine* machine, IEntity* entity, Pilot* pilot);
    void Init() {}
    void Bite();
    void BeingSwallowed(bool rewardsPlayer, EntityType source, KillType killType);
    void EndSwallowed();
    void BiteAndHold();
    void ReleaseHold();

    // ClosestFirst and Sideways depend on how the body lies at the moment of the call, so the
    // result can change between calls.
    Quat GetDyingFixRot() const;
    float biteResistance() const { return m_biteResistance; }
    // A view of the component's own list: the next Attach rebuilds that list and makes the span
    // invalid.
    std::span<const Ref<HoldPreyPoint>> holdPreyPoints() const { return m_holdPreyPoints; }

    RotateToMouthType rotateToMouth = RotateToMouthType::No;

private:
    float m_biteResistance = 1.f;
    std::vector<Ref<HoldPreyPoint>> m_holdPreyPoints;
};

}  // namespace game
