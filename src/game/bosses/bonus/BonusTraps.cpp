/*
 * Runs the contact hazards and pickups of a bonus level. An entered volume checks for the player,
 * then hurts it, switches a group of hazards or hands out a reward. Damage and healing go straight
 * to the player, while boosts, extra time and score leave as messenger broadcasts. The pickups
 * share one collection path in their base class, and each kind adds its reward through
 * OnCollected. The switched items gather their children once, at creation, and pass later damage
 * values and the level's start on to them.
 */
#include "game/bosses/bonus/BonusTraps.h"

#include "engine/audio/AudioController.h"
#include "engine/base/Time.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Describe.h"
#include "game/app/InstanceManager.h"
#include "game/bosses/bonus/BonusHazards.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/events/PlayerEvents.h"
#include "game/core/events/ScoreEvents.h"
#include "game/dragon/DamageType.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/fx/DragonParticleController.h"
#include "game/dragon/health/DragonHealthBehaviour.h"
#include "game/world/entities/Reward.h"
#include "game/world/hazards/AmbientHazard.h"
#include "game/world/spawners/Spawner.h"

namespace game {

DESCRIBE(HazardPassiveDamage, m_damage, m_type, m_delay)
DESCRIBE(BonusTrap, m_sku, m_type)
DESCRIBE(BonusTrapPoison, m_onTriggerEnter, m_hazard)
DESCRIBE(BonusTrapRotation, m_rotationSpeed, m_swingParent)
DESCRIBE(BonusPowerup, m_particleEffect, m_onCollectAudio, m_spawnAtWorldPosition)
DESCRIBE(BonusPowerupBoost, m_countDown, m_multiplier)
DESCRIBE(BonusPowerupHeal, m_maxHealDivisor)
DESCRIBE(BonusPowerupTime, m_extraTime)

namespace {

constexpr std::string_view PLAYER_TAG = "Player";
constexpr std::string_view DEACTIVATE = "DeactivateGameobject";
constexpr float DEACTIVATE_DELAY = 2.f;

// Looks at the tag of the collider's own object and not at its parents, so an untagged child of
// the player does not count.
bool IsPlayer(const Collider& other) {
    return other.object().tag() == PLAYER_TAG;
}

}  // namespace

// Passive damage.

void HazardPassiveDamage::OnStart() {
    m_timer = 0.f;
    const Ptr<DragonPlayer> player = InstanceManager::player();
    m_dragon = player ? player->dragonHealthBehaviour() : nullptr;
}

void HazardPassiveDamage::OnFrame() {
    if (m_timer > 0.f) m_timer = std::max(m_timer - Time::Delta(), 0.f);
}

// Works on entry alone, so merely staying inside does no further damage. With the default delay of
// 1 second, an entry 0.4 seconds after the last accepted one is ignored.
void HazardPassiveDamage::OnTriggerEnter(Collider& other) {
    if (m_timer > 0.f) return;
    if (IsPlayer(other)) {
        // The player may not have existed at start, so the lookup is tried again here. OnStart
        // also zeroes the timer, which has already run out by this point.
        if (!m_dragon) OnStart();
        if (m_dragon) m_dragon->ReceiveDamage(m_damage, m_type, &transform(), true);
    }
    m_timer = m_delay;
}

// The switched items.

void BonusTrap::OnCreate() {
    // Wall, Powerup and Path gather nothing, so SetDamage has no effect on them.
    switch (m_type) {
        case BonusTrapType::Spawner:
            for (Spawner* spawner : GetComponentsInChildren<Spawner>(true)) m_spawners.push_back(spawner);
            break;
        case BonusTrapType::Trap:
            for (HazardPassiveDamage* damage : GetComponentsInChildren<HazardPassiveDamage>())
                m_damage.push_back(damage);
            for (AmbientHazard* hazard : GetComponentsInChildren<AmbientHazard>()) m_ambientHazards.push_back(hazard);
            for (HazzardFallingRocks* rocks : GetComponentsInChildren<HazzardFallingRocks>())
                m_hazzardFallingRocks.push_back(rocks);
            for (HazzardArrows* arrows : GetComponentsInChildren<HazzardArrows>()) m_hazzardArrows.push_back(arrows);
            break;
        default: break;
    }
}

void BonusTrap::OnEnable() {
    if (m_type == BonusTrapType::Spawner)
        Messenger::AddListener<MessengerEvents::BONUS_LEVEL_START>({this, &BonusTrap::OnBonusLevelStart});
}

void BonusTrap::OnDisable() {
    if (m_type == BonusTrapType::Spawner)
        Messenger::RemoveListener<MessengerEvents::BONUS_LEVEL_START>({this, &BonusTrap::OnBonusLevelStart});
}

void BonusTrap::OnBonusLevelStart() {
    for (const Ref<Spawner>& spawner : m_spawners)
        if (spawner) spawner->SetBonusLevelReady();
}

void BonusTrap::SetDamage(float damage) {
    for (const Ref<HazardPassiveDamage>& hazard : m_damage)
        if (hazard) hazard->SetDamage(damage);
    for (const Ref<AmbientHazard>& hazard : m_ambientHazards)
        if (hazard) hazard->SetDamage(damage);
    for (const Ref<HazzardFallingRocks>& rocks : m_hazzardFallingRocks)
        if (rocks) rocks->SetDamage(damage);
    for (const Ref<HazzardArrows>& arrows : m_hazzardArrows)
        if (arrows) arrows->SetDamage(damage);
}

// Poison switched by contact.

void BonusTrapPoison::OnTriggerEnter(Collider& other) {
    if (!IsPlayer(other) || m_hazard.empty() || !m_hazard.front()) return;
    // Read once before the loop, since switching the first hazard may change its state and the
    // later ones must follow the same decision.
    const bool idle = m_hazard.front()->GetState() == AmbientHazard::State::IDLE;
    for (const Ref<AmbientHazard>& hazard : m_hazard) {
        if (!hazard) continue;
        if (m_onTriggerEnter == TrapBehaviour::Enable && idle) hazard->Activate();
        if (m_onTriggerEnter == TrapBehaviour::Disable && !idle) hazard->DeactivateFire();
    }
}

// Rotation.

void BonusTrapRotation::OnStart() {
    m_rotation = transform().localRotation().euler();
    m_swingTransform = m_swingParent ? &m_swingParent->transform() : nullptr;
}

// The angles add up in m_rotation and are not read back from the transform, which holds the result
// after the swing is taken off. At 90 degrees a second, a frame of 0.02 seconds adds 1.8; a sum of
// 100 with a swing of 30 then sets 70 on that axis.
void BonusTrapRotation::OnFrame() {
    m_rotation += m_rotationSpeed * Time::Delta();
    const Vec3 angles = m_swingTransform ? m_rotation - m_swingTransform->euler() : m_rotation;
    transform().setLocalRotation(Quat::Euler(angles));
}

// Power-ups.

void BonusPowerup::OnCreate() {
    if (m_particleEffect.IsValid()) m_particleEffect.CreatePool();
    const Transform* parent = transform().parent();
    if (parent && !parent->object().children().empty()) m_view = &parent->object().children().front()->transform();
}

void BonusPowerup::OnTriggerEnter(Collider& other) {
    if (!m_activate || !IsPlayer(other)) return;
    // Cleared before anything else, so a second collider of the player cannot collect the item
    // again.
    m_activate = false;
    if (m_particleEffect.IsValid()) {
        const Ptr<DragonPlayer> player = InstanceManager::player();
        const Ptr<DragonParticleController> particles = player ? player->particleController() : nullptr;
        const Ptr<Transform> anchor = particles ? particles->levelUpAnchor() : nullptr;
        // The pickup's own place also serves when the player, its particle controller or the
        // anchor is missing, so the effect is still spawned.
        m_particleEffect.Spawn(m_spawnAtWorldPosition || !anchor ? transform().position() : anchor->position());
    }
    if (!m_onCollectAudio.empty()) {
        const Transform* parent = transform().parent();
        AudioController::Play(m_onCollectAudio, parent ? *parent : transform());
    }
    OnCollected();
    // A pickup that is itself the parent's first child is its own view, and is not switched off
    // here.
    if (m_view && m_view.get() != &transform()) m_view->object().SetActive(false);
}

// Takes the whole item away through its parent, two seconds after a heal or time pickup; without a
// parent it does nothing.
void BonusPowerup::DeactivateGameobject() {
    if (Transform* parent = transform().parent()) parent->object().SetActive(false);
}

void BonusPowerupBoost::OnCollected() {
    Messenger::Broadcast<MessengerEvents::BONUS_POWERUP_BOOST>(m_multiplier, m_countDown);
}

void BonusPowerupHeal::OnCollected() {
    // The share is of the maximum health: 200 with the default divisor of 4 gives 50. The test on
    // the divisor rules out a division by zero, and the message below goes out even when nothing
    // was healed.
    if (const Ptr<DragonPlayer> player = InstanceManager::player(); player && m_maxHealDivisor > 0.f)
        player->AddLife(player->healthMax() / m_maxHealDivisor, DamageType::NONE, nullptr);
    Messenger::Broadcast<MessengerEvents::PLAYER_HEALTH_MODIFIER_CHANGED>(nullptr, nullptr);
    CallAfter(DEACTIVATE, DEACTIVATE_DELAY, {this, &BonusPowerup::DeactivateGameobject});
}

void BonusPowerupTime::OnCollected() {
    Messenger::Broadcast<MessengerEvents::BONUS_ADD_TIME>(m_extraTime);
    Reward reward;
    // The seconds double as the score of the reward, so 20 extra seconds are also announced as a
    // score of 20.
    reward.score = m_extraTime;
    Messenger::Broadcast<MessengerEvents::REWARD_APPLIED>(reward, nullptr);
    CallAfter(DEACTIVATE, DEACTIVATE_DELAY, {this, &BonusPowerup::DeactivateGameobject});
}

}  // namespace game
