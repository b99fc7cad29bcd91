/*
 * Decides which deaths count towards a kill goal. The base listens for ENTITY_KILLED and, while
 * the tracker is enabled, hands the entity and the kind of kill to the subclass's OnKill. That
 * applies its own condition and the sku list, then raises the value or, for a chain, may reset it.
 * The functions in KillTests are stateless conditions that TrackerKillIf takes as a pointer, so
 * one class serves them all.
 */
#include "game/meta/rewards/trackers/KillTrackers.h"

#include "game/ai/body/IMachine.h"
#include "game/core/collections/ListExt.h"
#include "game/core/events/ScoreEvents.h"
#include "game/core/events/WorldEvents.h"
#include "game/fire/FreezingObjectsRegistry.h"
#include "game/world/collectibles/CollectibleEntity.h"
#include "game/world/entities/Entity.h"
#include "game/world/entities/EntityEquip.h"
#include "game/world/entities/IEntity.h"
#include "game/world/spatial/ZoneTrigger.h"

namespace game {

TrackerBaseKill::TrackerBaseKill(Params targetSkus) : TrackerBase(COUNT_RULE), m_targetSkus(std::move(targetSkus)) {
    Messenger::AddListener<MessengerEvents::ENTITY_KILLED>(
        {this, [this](Transform*, IEntity* entity, const Reward&, KillType killType) {
             if (enabled()) OnKill(entity, killType);
         }});
}

bool TrackerBaseKill::IsTarget(const IEntity* entity) const {
    // The empty list is tested first, so a kill without an entity still passes when no skus are
    // given; with skus it fails.
    return m_targetSkus.empty() || (entity && ListExt::Contains(m_targetSkus, entity->sku()));
}

TrackerKill::TrackerKill(Params targetSkus, std::vector<std::string> zoneTriggers)
    : TrackerBaseKill(std::move(targetSkus)), m_zoneTriggers(std::move(zoneTriggers)) {
    if (m_zoneTriggers.empty()) return;
    Messenger::AddListener<MessengerEvents::MISSION_ZONE>({this, [this](bool entered, ZoneTrigger* zone) {
                                                               // Crossings are followed even while the tracker is
                                                               // disabled, so the flag is already right if it is
                                                               // enabled inside the zone.
                                                               if (ListExt::Contains(m_zoneTriggers, zone->zoneId()))
                                                                   m_enteredTargetZone = entered;
                                                           }});
}

void TrackerKill::OnKill(const IEntity* entity, KillType killType) {
    // The zone limits a kill only when both skus and triggers are given: with a zone but no skus,
    // a kill outside it counts too.
    const bool zoneFits = m_targetSkus.empty() || m_zoneTriggers.empty() || m_enteredTargetZone;
    if (zoneFits && IsTarget(entity)) Increment();
}

void TrackerKillIf::OnKill(const IEntity* entity, KillType killType) {
    if (m_test(entity, killType) && IsTarget(entity)) Increment();
}

namespace KillTests {

bool Burnt(const IEntity* entity, KillType killType) {
    return killType == KillType::BURNT;
}

bool Frozen(const IEntity* entity, KillType killType) {
    return killType == KillType::FROZEN;
}

bool Smashed(const IEntity* entity, KillType killType) {
    return killType == KillType::SMASHED;
}

bool Shot(const IEntity* entity, KillType killType) {
    return killType == KillType::SHOT;
}

bool Electrified(const IEntity* entity, KillType killType) {
    return killType == KillType::ELECTRIFIED;
}

bool EatenGolden(const IEntity* entity, KillType killType) {
    // A collectible does not count, although it is golden.
    return killType == KillType::EATEN && entity && entity->isGolden() &&
           !dynamic_cast<const CollectibleEntity*>(entity);
}

bool EatenInFreeFall(const IEntity* entity, KillType killType) {
    return killType == KillType::EATEN && entity && entity->onDieStatus.isInFreeFall;
}

bool EatenDuringActionA(const IEntity* entity, KillType killType) {
    return killType == KillType::EATEN && entity && entity->onDieStatus.isPressed_ActionA;
}

bool ByPlayerOrPet(const IEntity* entity, KillType killType) {
    // A missing entity fails here, so the tests below that call this first can use the entity
    // without checking again. The kind of kill plays no part; the parameter is there to fit Test.
    return entity && entity->onDieStatus.source != IEntity::Type::OTHER;
}

bool Destroyed(const IEntity* entity, KillType killType) {
    return (killType == KillType::SMASHED || killType == KillType::BURNT) && ByPlayerOrPet(entity, killType);
}

bool InLove(const IEntity* entity, KillType killType) {
    return ByPlayerOrPet(entity, killType) && entity->machine() && entity->machine()->IsInLove();
}

bool Stunned(const IEntity* entity, KillType killType) {
    return ByPlayerOrPet(entity, killType) && entity->machine() && entity->machine()->IsStunned();
}

bool Freezing(const IEntity* entity, KillType killType) {
    const Ptr<FreezingObjectsRegistry> freezing = FreezingObjectsRegistry::instance();
    return ByPlayerOrPet(entity, killType) && freezing && freezing->IsFreezing(dynamic_cast<const Entity*>(entity));
}

}  // namespace KillTests

void TrackerKillEquipped::OnKill(const IEntity* entity, KillType killType) {
    // This also rules out a missing entity, which the next line would dereference.
    if (!KillTests::ByPlayerOrPet(entity, killType)) return;
    const Ptr<EntityEquip> equip = entity->equip();
    if (!equip || !equip->HasSomethingEquiped()) return;
    if (m_targetSkus.empty() ||
        std::ranges::any_of(m_targetSkus, [&](const std::string& sku) { return equip->HasEquipped(sku); }))
        Increment();
}

void TrackerKillChain::OnKill(const IEntity* entity, KillType killType) {
    // With no list nothing can break the chain, so each kill counts, whoever made it.
    if (m_targetSkus.empty()) {
        Increment();
    } else if (entity && entity->onDieStatus.source == IEntity::Type::PLAYER) {
        // With only A listed, the player's kills A, A, B, A give 1, 2, 0, 1. A kill from any
        // source but PLAYER leaves the chain as it is.
        SetValue(IsTarget(entity) ? currentValue() + 1 : 0);
    }
}

}  // namespace game
