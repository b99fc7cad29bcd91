#pragma once

#include "engine/scene/Component.h"
#include "game/core/events/Broadcaster.h"
#include "game/fire/FreezingObjectsRegistry.h"
#include "game/meta/roster/DragonTier.h"

namespace game {

class DragonBoostBehaviour;
class DragonBreathBehaviour;
class DragonMotion;

/// The ice dragon's power: while it boosts, a freezing area around it stops the creatures inside, wider under water.
/// From power level 1 its shield holds more, from level 2 the area grows, and from level 3 frozen creatures may
/// shatter. It also fills the shield at the start and sets its drain by tier.
class DragonIcePowers : public Component {
    CLASS(DragonIcePowers, Component)

public:
    static constexpr float RADIUS_BLEND_RATE = 5.f;  // of the remaining difference, a second

    bool active() const { return m_active; }
    float currentRadius() const { return m_currentRadius; }
    float airRadius() const { return m_frozenAreaRadius; }
    float waterRadius() const { return m_frozenAreaRadiusUnderwater; }
    /// The freezing area that the dragon carries; none before its run's registry is there.
    const FreezingObjectsRegistry::Registry* area() const { return m_frozenRegistry.get(); }

private:
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;
    void SetUpArea();

    std::vector<float> m_shieldDrainByTier = std::vector<float>(7, 1.1f);
    float m_frozenAreaRadius = 1.f;
    float m_frozenAreaRadiusUnderwater = 2.f;
    float m_frozenAreaRadiusPercentageUpgrade = 0.05f;
    float m_increaseShield = 50.f;
    std::vector<float> m_frozenKillProbabiblities = std::vector<float>(7, 0.f);  // percent, by edible-from tier

    float m_currentRadius = 1.f;
    std::shared_ptr<FreezingObjectsRegistry::Registry> m_frozenRegistry;
    Ref<DragonMotion> m_motion;
    Ref<DragonBoostBehaviour> m_boost;
    Ref<DragonBreathBehaviour> m_breath;
    int m_powerLevel = 0;
    DragonTier m_tier = DragonTier::TIER_0;
    bool m_active = false;
    ToggleParam m_toggleParam;
};

}  // namespace game
