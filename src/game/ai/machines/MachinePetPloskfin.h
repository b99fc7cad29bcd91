#pragma once

#include "game/ai/body/MachineKinds.h"
#include "game/meta/roster/DragonTier.h"

namespace game {

class MachineEatBehaviour;

/// The Ploskfin pet's body: a flier that in water grows to twice its size, moves twice as fast and eats one tier
/// higher, and goes back to normal when it leaves the water.
class MachinePetPloskfin : public MachineAir {
    CLASS(MachinePetPloskfin, MachineAir)

public:
    static constexpr float m_scaleDuration = 0.5f;  // seconds

    void CustomUpdate() override;
    bool insideWater() const { return m_insideWater; }

private:
    void OnStart() override;
    Routine Grow();
    Routine Shrink();

    Vec3 m_startLocalScale = Vec3::one;
    bool m_insideWater = false;
    DragonTier m_startEatingTier = DragonTier::TIER_0;
    Ref<MachineEatBehaviour> m_eatBehaviour;
    RoutineHandle m_grow;
    RoutineHandle m_shrink;
};

}  // namespace game
