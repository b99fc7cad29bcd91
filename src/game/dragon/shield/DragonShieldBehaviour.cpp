/*
 * Keeps one number, m_currentShield, between incoming damage and health: RecieveDamage subtracts
 * from it and returns the rest, OnEntityKilled adds to it, and OnFrame drains it and then redraws
 * the gauge. Hits, and kills that cost shield, fill the same m_shieldHit and broadcast it. OnStart
 * finds the animator and the health component that the other methods use and starts listening for
 * kills, and OnDestroy ends that.
 */
#include "game/dragon/shield/DragonShieldBehaviour.h"

#include "engine/animation/Animator.h"
#include "engine/reflect/Describe.h"
#include "game/core/events/Broadcaster.h"
#include "game/core/events/ScoreEvents.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/health/DragonHealthBehaviour.h"
#include "game/fire/FreezingObjectsRegistry.h"
#include "game/world/entities/Entity.h"
#include "game/world/entities/IEntity.h"
#include "game/world/entities/Reward.h"

namespace game {

DESCRIBE(DragonShieldBehaviour, m_maxShield, m_currentShield, m_shieldDrain, m_healthShieldRewardFactor,
         m_ignoreDamageTypes, m_animState, m_animLayer, m_animThresholds, m_animFrames, m_animHisteresisPercentage)

DragonShieldBehaviour::~DragonShieldBehaviour() = default;

void DragonShieldBehaviour::OnStart() {
    m_anim = GetComponentInChildren<Animator>(true);
    if (m_anim && !m_animLayer.empty()) m_animLayerId = std::max(0, m_anim->FindLayer(m_animLayer));
    m_dragon = GetComponent<DragonPlayer>();
    m_dragonHealth = GetComponent<DragonHealthBehaviour>();
    Messenger::AddListener<MessengerEvents::ENTITY_KILLED>({this, &DragonShieldBehaviour::OnEntityKilled});
}

void DragonShieldBehaviour::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::ENTITY_KILLED>({this, &DragonShieldBehaviour::OnEntityKilled});
}

// Ignored types and an empty meter let the full amount through without a broadcast. Otherwise the
// meter takes what it can: with 3 left, a hit of 5 empties it, sets broken and returns 2, while a
// hit of 2 leaves 1 and returns 0.
float DragonShieldBehaviour::RecieveDamage(float amount, DamageType type, Transform*, bool, std::string_view, Entity*) {
    if ((std::ranges::find(m_ignoreDamageTypes, type) != m_ignoreDamageTypes.end()) || m_currentShield <= 0.f)
        return amount;
    const float old = m_currentShield;
    m_shieldHit.value = amount;
    m_shieldHit.bigHit = amount > BIG_HIT_SHARE * m_maxShield;
    m_currentShield = amount < old ? old - amount : 0.f;
    m_shieldHit.broken = m_currentShield <= 0.f;
    Broadcaster::Broadcast<BroadcastEventType::SHIELD_HIT>(m_shieldHit);
    return amount < old ? 0.f : amount - old;
}

void DragonShieldBehaviour::OnEntityKilled(Transform*, IEntity* entity, const Reward& reward, KillType type) {
    if (reward.health < 0.f) return;
    const Ptr<FreezingObjectsRegistry> registry = FreezingObjectsRegistry::instance();
    const bool freezing = registry && registry->IsFreezing(dynamic_cast<const Entity*>(entity));
    if (type == KillType::BURNT || (type == KillType::SMASHED && freezing)) {
        m_currentShield += reward.health * m_healthShieldRewardFactor;
    } else if (type == KillType::EATEN && freezing && m_dragonHealth) {
        const float gain = m_dragonHealth->GetBoostedHp(reward.origin, reward.health) * m_healthShieldRewardFactor;
        if (gain < 0.f) {
            // Worked out before the loss is applied below, and true only if this loss empties a
            // meter that still held something.
            m_shieldHit.broken = m_currentShield > 0.f && m_currentShield + gain <= 0.f;
            m_shieldHit.value = -gain;
            m_shieldHit.bigHit = BIG_HIT_SHARE * m_maxShield < -gain;
            Broadcaster::Broadcast<BroadcastEventType::SHIELD_HIT>(m_shieldHit);
        }
        m_currentShield += gain;
    } else {
        return;
    }
    // Only the top is capped here; a loss may leave the meter below 0 until OnFrame lifts it back
    // to 0.
    m_currentShield = std::min(m_currentShield, m_maxShield);
}

void DragonShieldBehaviour::OnFrame() {
    m_currentShield = std::max(m_currentShield - m_shieldDrain * Time::Delta(), 0.f);
    UpdateGauge();
}

void DragonShieldBehaviour::UpdateGauge() {
    float target = 0.f;
    float nextThreshold = 0.f;
    const size_t count = std::min(m_animThresholds.size(), m_animFrames.size());
    for (size_t i = 0; i < count && m_animThresholds[i] <= m_currentShield; ++i) {
        target = m_animFrames[i];
        nextThreshold = i + 1 < count ? m_animThresholds[i + 1] : 0.f;
    }
    // A rising gauge eases up, but a falling one holds its frame until the shield is clearly under
    // the threshold it had reached. With thresholds 0 and 5, ascending frames and a percentage of
    // 5, dropping to 4.9 changes nothing and 4.7 snaps it down, so the gauge does not flicker
    // around 5.
    if (m_animTime < target) {
        m_animTime = Math::Lerp(m_animTime, target, Time::Delta() * 10.f);
    } else if (m_currentShield <= nextThreshold * (1.f - m_animHisteresisPercentage / 100.f)) {
        m_animTime = target;
    }
    // The gauge's frames are shares of its state.
    if (m_anim && !m_animState.empty()) m_anim->Play(m_animState, m_animLayerId, m_animTime);
}

}  // namespace game
