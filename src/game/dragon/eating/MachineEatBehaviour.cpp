/*
 * Adapts the shared eating to creatures and pets by setting limits on creation and by keeping the
 * attacker component in step. Starting a target, eating and running out of prey are each passed on
 * to m_attacker when there is one. The pet flag decides which points make up the mouth and whether
 * the player can be latched on to.
 */
#include "game/dragon/eating/MachineEatBehaviour.h"

#include "engine/reflect/Describe.h"
#include "game/ai/body/IAttacker.h"
#include "game/ai/body/IMachine.h"
#include "game/core/objects/SceneObjectExt.h"
#include "game/meta/roster/IDragonData.h"
#include "game/world/entities/IEntity.h"
#include "game/world/views/PreyAnimationEvents.h"

namespace game {

DESCRIBE(MachineEatBehaviour, m_eaterTier, m_isPet, m_isAquatic, m_canMultipleLatchOnPlayer, m_damageOnBitePlayer,
         m_ignoreBadJunk)

namespace {
constexpr float CREATURE_EAT_SPEED_FACTOR = 0.5f;
constexpr float CREATURE_HOLD_DURATION = 10.f;
}  // namespace

void MachineEatBehaviour::OnCreate() {
    // The base goes first, so the creature's settings assigned below are the ones that remain.
    EatBehaviour::OnCreate();
    m_canHold = false;
    m_limitEating = true;
    m_limitEatingValue = 1;
    m_tier = m_eaterTier;
    m_eatSpeedFactor = CREATURE_EAT_SPEED_FACTOR;
    m_holdDuration = CREATURE_HOLD_DURATION;
    SetupHoldParametersForTier(IDragonData::TierToSku(m_eaterTier));
    m_machine = GetComponent<IMachine>();
    if (m_machine) m_motion = static_cast<IMotion*>(m_machine.get());
    // The attacker is found by casting each component to the interface; the first that fits is
    // kept and the search ends.
    for (Component* component : GetComponents<Component>())
        if (IAttacker* attacker = dynamic_cast<IAttacker*>(component)) {
            m_attacker = attacker;
            break;
        }
    m_entity = GetComponent<IEntity>();
    if (m_entity) m_origin = m_entity->sku();

    if (m_isPet) {
        m_type = EntityType::PET;
        m_canLatchOnPlayer = false;
    } else {
        m_type = EntityType::OTHER;
        // Only this branch clears the flag; a pet keeps the value it already had.
        m_canBitePlayer = false;
        m_canLatchOnPlayer = true;
    }
    if (m_ignoreBadJunk) AddToIgnoreList(std::string(BAD_JUNK_SKU));
    if (const Ptr<PreyAnimationEvents> events = GetComponentInChildren<PreyAnimationEvents>(true))
        events->onEat.Add({this, &MachineEatBehaviour::OnJawsClose});
    m_rewardsPlayer = m_isPet;
}

void MachineEatBehaviour::MouthCache() {
    if (!m_isPet) return EatBehaviour::MouthCache();
    const auto find = [this](std::string_view name) { return SceneObjectExt::FindTransformRecursive(object(), name); };
    m_mouth = find("Fire_Dummy");
    m_bite = find("BitePoint");
    m_swallow = find("Pet_Head");
    if (!m_swallow) m_swallow = find("Dragon_Head");
    m_suction = find("SuctionPoint");
    // The mouth stands in for a missing bite or suction point, so it must be looked up first. The
    // swallow point has a second name instead of this fallback.
    if (!m_bite) m_bite = m_mouth;
    if (!m_suction) m_suction = m_mouth;
}

void MachineEatBehaviour::StartAttackTarget(Transform* target) {
    EatBehaviour::StartAttackTarget(target);
    if (m_attacker) m_attacker->StartAttackTarget(target);
}

void MachineEatBehaviour::StopAttackTarget() {
    // Tested before the base call, so the attacker is told to stop only if there was a target.
    if (m_attackTarget && m_attacker) m_attacker->StopAttackTarget();
    EatBehaviour::StopAttackTarget();
}

void MachineEatBehaviour::BiteKill(bool canHold) {
    // A creature that is dead or dying must not finish a bite it had begun.
    if (m_machine && (m_machine->IsDead() || m_machine->IsDying())) return;
    EatBehaviour::BiteKill(canHold);
}

void MachineEatBehaviour::EatExtended(PreyData&) {
    if (m_attacker) m_attacker->StartEating();
}

void MachineEatBehaviour::UpdateEating() {
    EatBehaviour::UpdateEating();
    // Checked after the base update, so prey finished in this very update already counts.
    if (PreyCount <= 0 && m_attacker) m_attacker->StopEating();
}

}  // namespace game
