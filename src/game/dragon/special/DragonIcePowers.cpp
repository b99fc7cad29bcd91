/*
 * Carries a freezing area with the dragon and puts it into the shared registry while the dragon
 * boosts. Start-up fixes the radii and the shield from scale, power level and tier; each frame
 * then blends the radius, picks how creatures are checked, and adds or removes the area when boost
 * changes. The area object is created once and kept between boosts, so its settings survive being
 * out of the registry.
 */
#include "game/dragon/special/DragonIcePowers.h"

#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/boost/DragonBoostBehaviour.h"
#include "game/dragon/motion/DragonMotion.h"
#include "game/dragon/shield/DragonShieldBehaviour.h"
#include "game/dragon/special/SpecialDragon.h"
#include "game/fire/DragonBreathBehaviour.h"

namespace game {

DESCRIBE(DragonIcePowers, m_shieldDrainByTier, m_frozenAreaRadius, m_frozenAreaRadiusUnderwater,
         m_frozenAreaRadiusPercentageUpgrade, m_increaseShield, m_frozenKillProbabiblities)

void DragonIcePowers::OnStart() {
    const Ptr<DragonPlayer> player = GetComponentInParents<DragonPlayer>();
    const SpecialDragonSetup setup = SpecialDragonSetup::Of(player.get());
    m_powerLevel = setup.powerLevel;
    m_tier = setup.tier;
    // Needs the level and tier set just above. The radius it registers with is provisional, as
    // OnFrame writes the squared radius anew on each update.
    SetUpArea();

    m_frozenAreaRadius *= setup.scale;
    m_frozenAreaRadiusUnderwater *= setup.scale;
    const Ptr<DragonShieldBehaviour> shield = player ? player->dragonShieldBehaviour() : nullptr;
    if (m_powerLevel > 1) {
        // The upgrade applies to the already scaled radius: 1 at scale 1.5 becomes 1.5, and 5
        // percent more makes 1.575.
        m_frozenAreaRadius += m_frozenAreaRadius * m_frozenAreaRadiusPercentageUpgrade;
        m_frozenAreaRadiusUnderwater += m_frozenAreaRadiusUnderwater * m_frozenAreaRadiusPercentageUpgrade;
    }
    // Must come before FullShield below, so that the fill reaches the raised maximum.
    if (m_powerLevel >= 1 && shield) shield->setShieldMax(shield->shieldMax() + m_increaseShield);
    m_currentRadius = m_frozenAreaRadius;

    if (shield) {
        shield->FullShield();
        const auto tier = static_cast<size_t>(setup.tier);
        // A tier beyond the end of the table leaves the shield's drain as it was.
        if (tier < m_shieldDrainByTier.size()) shield->setShieldDrain(m_shieldDrainByTier[tier]);
    }
    if (player) {
        m_motion = player->dragonMotion();
        m_boost = player->dragonBoostBehaviour();
        m_breath = player->breathBehaviour();
    }
}

void DragonIcePowers::SetUpArea() {
    const Ptr<FreezingObjectsRegistry> registry = FreezingObjectsRegistry::instance();
    // Makes repeated calls harmless: nothing happens once the area is held, or while there is no
    // registry to make it.
    if (m_frozenRegistry || !registry) return;
    // The area is kept here and is in the registry only while the dragon boosts.
    m_frozenRegistry = registry->Register(&transform(), m_currentRadius);
    registry->RemoveRegister(m_frozenRegistry);
    m_frozenRegistry->m_dragonTier = m_tier;
    // These two are set on the registry itself, not on this dragon's area.
    registry->m_killOnFrozen = m_powerLevel > 2;
    registry->m_killTiers = m_frozenKillProbabiblities;
}

void DragonIcePowers::OnFrame() {
    // A dragon made before the run's registry takes its area once the registry is there.
    SetUpArea();
    if (!m_frozenRegistry) return;
    const bool underwater = m_motion && m_motion->state() == DragonMotion::State::InsideWater;
    const float target = underwater ? m_frozenAreaRadiusUnderwater : m_frozenAreaRadius;
    // Blends even while the area is inactive, so a boost begun under water starts near the right
    // size. With a frame of 0.02 s it covers a tenth of the gap: 1 towards 2 gives 1.1.
    m_currentRadius = Math::Lerp(m_currentRadius, target, Time::Delta() * RADIUS_BLEND_RATE);
    m_frozenRegistry->m_distanceSqr = m_currentRadius * m_currentRadius;

    using CheckType = FreezingObjectsRegistry::FreezingCheckType;
    const bool fury = m_breath && m_breath->IsFuryOn();
    if (!fury) {
        // Outside fury the check goes by what can be eaten; a mega fury uses no check, and other
        // fury burning.
        m_frozenRegistry->m_checkType = CheckType::EAT;
    } else {
        m_frozenRegistry->m_checkType = m_breath->type() == BreathType::Mega ? CheckType::NONE : CheckType::BURN;
    }

    const bool boosting = m_boost && m_boost->IsBoostActive();
    const Ptr<FreezingObjectsRegistry> registry = FreezingObjectsRegistry::instance();
    // The registry and listeners are told on a change of boost alone, with m_active remembering
    // the last state.
    if (boosting && !m_active) {
        if (registry) registry->AddRegister(m_frozenRegistry);
        m_active = true;
        m_toggleParam.value = true;
        Broadcaster::Broadcast<BroadcastEventType::SPECIAL_POWER_TOGGLED>(m_toggleParam);
    } else if (!boosting && m_active) {
        if (registry) registry->RemoveRegister(m_frozenRegistry);
        m_active = false;
        m_toggleParam.value = false;
        Broadcaster::Broadcast<BroadcastEventType::SPECIAL_POWER_TOGGLED>(m_toggleParam);
    }
}

void DragonIcePowers::OnDestroy() {
    // Takes the area out even if the dragon is destroyed in mid-boost, so the registry does not
    // keep an area whose dragon is gone.
    if (const Ptr<FreezingObjectsRegistry> registry = FreezingObjectsRegistry::instance())
        registry->RemoveRegister(m_frozenRegistry);
}

}  // namespace game
