/*
 * Turns hunger, direct hits and damage over time into life changes on the dragon's player
 * component, which holds the health. Each frame takes the hunger first and then ticks the list of
 * running damage effects, whose ticks enter through the same method as ordinary hits. That method
 * checks immunity and shields, takes off armour, scales the rest, changes the life and broadcasts
 * the hit. Base rates and animation thresholds are copied from the dragon's data at start, while
 * modifiers added from outside are summed in fields of their own.
 */
#include "game/dragon/health/DragonHealthBehaviour.h"

#include "engine/reflect/Describe.h"
#include "game/app/InstanceManager.h"
#include "game/app/SceneController.h"
#include "game/app/run/GameSceneControllerBase.h"
#include "game/core/events/PlayerEvents.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/fx/DragonAnimationEvents.h"
#include "game/dragon/motion/DragonMotion.h"
#include "game/dragon/shield/DragonShieldBehaviour.h"
#include "game/meta/roster/IDragonData.h"
#include "game/world/entities/Entity.h"

namespace game {

namespace {

// At this floor the growth of hunger keeps a hundredth of its rate, so drain modifiers can slow
// the growth but not stop or reverse it.
constexpr float MIN_DRAIN_MODIFIER = -99.f;  // percent
// The damage factor that the grace after a revive climbs back to. Each revive takes a step off
// before it applies, so the first one ends at 1.0, the next at 0.9, down to about 0.6.
constexpr float REVIVE_FIN_START = 1.1f;
constexpr float REVIVE_FIN_STEP = 0.1f;
constexpr float REVIVE_FIN_FLOOR = 0.6f;

/// The lowest tier at which the dragon could do anything with the entity.
DragonTier LowestTierFor(const Entity& entity) {
    // Grabbing and latching count only if the entity allows them. One edible from the third tier
    // but grabbable from the second gives the second.
    DragonTier tier = entity.edibleFromTier();
    if (entity.canBeGrabbed()) tier = std::min(tier, entity.grabFromTier());
    if (entity.canBeLatchedOn()) tier = std::min(tier, entity.latchFromTier());
    return tier;
}

}  // namespace

DESCRIBE(DragonHealthBehaviour, PlayHitAnimation)

void DragonHealthBehaviour::OnCreate() {
    m_armorPercentageType.clear();
    m_armorPercentageOrigin.clear();
    m_dragon = GetComponent<DragonPlayer>();
    m_shield = GetComponent<DragonShieldBehaviour>();
}

void DragonHealthBehaviour::OnStart() {
    if (const Ptr<Transform> view = transform().Find("view"))
        m_animator = view->GetComponent<DragonAnimationEvents>().get();
    if (m_dragon && m_dragon->data()) {
        const IDragonData& data = *m_dragon->data();
        // In a bonus level the drain fields keep their defaults of 0, so hunger takes nothing
        // there.
        if (SceneController::mode() != SceneMode::BONUS) {
            m_healthDrainPerSecond = data.healthDrain();
            m_healthDrainAmpPerSecond = data.healthDrainAmpPerSecond();
            m_sessionStartHealthDrainTime = data.sessionStartHealthDrainTime();
            m_sessionStartHealthDrainModifier = data.sessionStartHealthDrainModifier();
            m_healthDrainPerSecondInSpace = data.healthDrainSpacePlus();
        }
        m_damageAnimationThreshold = data.damageAnimationThreshold();
        m_dotAnimationThreshold = data.dotAnimationThreshold();
    }
    m_reviveBonusValueFin = REVIVE_FIN_START;
    m_reviveBonusTime = 0.f;
}

// With no scene controller the run counts as just begun: hunger does not grow.
float DragonHealthBehaviour::ElapsedSeconds() const {
    const Ptr<GameSceneControllerBase> controller = InstanceManager::gameSceneControllerBase();
    return controller ? controller->elapsedSeconds() : 0.f;
}

float DragonHealthBehaviour::GetModifiedDamageForCurrentHealth(float damage, bool includeHealthDrainAmp) {
    if (m_sessionStartHealthDrainTime > 0.f) {
        m_sessionStartHealthDrainTime -= Time::Delta();
        damage *= m_sessionStartHealthDrainModifier;
    }
    if (includeHealthDrainAmp) {
        const float modifier = std::max(m_drainModifier, MIN_DRAIN_MODIFIER);
        const float amp = m_healthDrainAmpPerSecond;
        // Hunger grows linearly with the run's time. A drain of 2 with an amp of 0.01 and a
        // modifier of -50 grows by 0.005 a second, so after 100 seconds it is 2 + 2 * 0.005 * 100
        // = 3.
        damage += damage * (amp + modifier * amp / 100.f) * ElapsedSeconds();
        if (m_dragon && m_dragon->dragonMotion() && m_dragon->dragonMotion()->IsInSpace())
            damage += m_healthDrainPerSecondInSpace;
    }
    if (m_dragon && m_dragon->currentHealthModifier()) damage *= m_dragon->currentHealthModifier()->modifier();
    if (m_reviveBonusTime > 0.f) {
        m_reviveBonusTime -= Time::Delta();
        // The factor slides from 0.05 right after the revive to the end value. With 30 of 60
        // seconds left and an end value of 1.0 it is 1.0 - 0.5 * 0.95 = 0.525. The clamp keeps the
        // last step from overshooting.
        const float left = std::max(m_reviveBonusTime, 0.f) / m_reviveBonusDurationMax;
        damage *= m_reviveBonusValueFin - left * (m_reviveBonusValueFin - REVIVE_BONUS_VALUE_INI);
    }
    return damage;
}

void DragonHealthBehaviour::OnFrame() {
    if (!m_dragon) return;
    if (m_dragon->form() == DragonForm::MUMMY) {
        if (!m_dragon->changingArea()) m_dragon->MummyHealthDrain();
        return;
    }
    const float drain = GetModifiedDamageForCurrentHealth(m_healthDrainPerSecond, true);
    // Hunger goes straight to the life, past the armour, shield and ignore checks of
    // `ReceiveDamage`.
    m_dragon->AddLife(-drain * Time::Delta(), DamageType::DRAIN, nullptr);
    // Hunger goes on during an area change, but damage over time waits, its timers included.
    if (m_dragon->changingArea()) return;

    // Backwards, so that erasing an entry does not shift those still to be visited.
    for (int i = static_cast<int>(m_dots.size()) - 1; i >= 0; --i) {
        // A copy: the hit below may clear the list.
        const DOT dot = m_dots[i];
        float tick = GetModifiedDamageForCurrentHealth(dot.dps, false) * Time::Delta();
        if (m_shield) tick = m_shield->RecieveDamage(tick, dot.type, dot.source, false, {}, nullptr);
        if (tick > 0.f) ReceiveDamage(tick, dot.type, dot.source, false, {}, nullptr);
        if (i >= static_cast<int>(m_dots.size())) continue;
        m_dots[i].timer -= Time::Delta();
        if (m_dots[i].timer <= 0.f) m_dots.erase(m_dots.begin() + i);
    }
}

// Percentages add up: 20 global, 30 for the kind and 10 for the origin give 60. The sum is not
// capped here, so callers treat 100 or more as full armour.
float DragonHealthBehaviour::Armour(DamageType type, std::string_view origin) const {
    float percent = m_armorPercentageGlobal;
    if (const auto found = m_armorPercentageType.find(type); found != m_armorPercentageType.end())
        percent += found->second;
    if (!origin.empty())
        if (const auto found = m_armorPercentageOrigin.find(origin); found != m_armorPercentageOrigin.end())
            percent += found->second;
    return percent;
}

void DragonHealthBehaviour::ReceiveDamage(float amount, DamageType type, Transform* source, bool hitAnimation,
                                          std::string_view damageOrigin, Entity* entity) {
    if (!enabled() || !m_dragon || m_dragon->IsInvulnerable() ||
        (std::ranges::find(m_ignoreDamageTypes, type) != m_ignoreDamageTypes.end()))
        return;
    if (m_dragon->HasShield(type)) return m_dragon->LoseShield(type, source);
    if (m_shield) amount = m_shield->RecieveDamage(amount, type, source, hitAnimation, damageOrigin, entity);

    const float armour = Armour(type, damageOrigin);
    // Without the test, armour above 100 would make the damage negative and heal the dragon. At 60
    // percent a hit of 50 becomes 20.
    amount = armour >= 100.f ? 0.f : amount - amount * armour / 100.f;
    if (hitAnimation && amount >= m_damageAnimationThreshold) PlayHitAnimation(type);
    m_dragon->AddLife(-GetModifiedDamageForCurrentHealth(amount, false), type, source);
    Messenger::Broadcast<MessengerEvents::PLAYER_DAMAGE_RECEIVED>(amount, type, source);
    SendBiggerDragonNeeded(entity);
}

void DragonHealthBehaviour::ReceiveDamageOverTime(float dps, float duration, DamageType type, Transform* source,
                                                  bool reset, std::string_view damageOrigin, Entity* entity) {
    if (!m_dragon || m_dragon->IsInvulnerable() ||
        (std::ranges::find(m_ignoreDamageTypes, type) != m_ignoreDamageTypes.end()) || m_dragon->HasShieldActive(type))
        return;
    if (m_dragon->HasShield(type)) return m_dragon->LoseShield(type, source);

    const float armour = Armour(type, damageOrigin);
    dps = armour >= 100.f ? 0.f : dps - dps * armour / 100.f;
    // A reset drops running effects of every kind, not just this one; otherwise they tick side by
    // side.
    if (reset) m_dots.clear();
    m_dots.push_back({.dps = dps, .type = type, .timer = duration, .source = source});
    if (dps >= m_dotAnimationThreshold) PlayHitAnimation(type);
    SendBiggerDragonNeeded(entity);
}

void DragonHealthBehaviour::SendBiggerDragonNeeded(Entity* entity) {
    if (!entity || !m_dragon || !entity->hasToShowTierNeeded(m_dragon->tier())) return;
    Messenger::Broadcast<MessengerEvents::BIGGER_DRAGON_NEEDED>(LowestTierFor(*entity), entity->sku());
}

float DragonHealthBehaviour::GetBoostedHp(std::string_view origin, float reward) const {
    // Both boosts are taken from the plain reward: 10 with 50 percent global and 20 percent for
    // the origin gives 10 + 5 + 2 = 17.
    float hp = reward + reward * m_globalEatingHpBoost / 100.f;
    if (!origin.empty())
        if (const auto found = m_eatingHpBoosts.find(origin); found != m_eatingHpBoosts.end())
            hp += found->second * reward / 100.f;
    return hp;
}

// Removes one entry. Adding does not look for duplicates, so a kind ignored twice has to be
// removed twice.
void DragonHealthBehaviour::RemoveDamageIgnore(DamageType type) {
    if (const auto found = std::ranges::find(m_ignoreDamageTypes, type); found != m_ignoreDamageTypes.end())
        m_ignoreDamageTypes.erase(found);
}

void DragonHealthBehaviour::RemovePowerUps() {
    m_globalEatingHpBoost = 0.f;
    m_eatingHpBoosts.clear();
}

void DragonHealthBehaviour::SetReviveBonusTime() {
    const float elapsed = ElapsedSeconds();
    // A third of the run so far, at most 60 seconds: 90 give 30, and 300 give 60. Runs under 15
    // seconds get 10.
    float duration = elapsed / 3.f;
    if (elapsed > 180.f) duration = 60.f;
    if (elapsed < 15.f) duration = 10.f;
    m_reviveBonusTime = m_reviveBonusDurationMax = duration;
    if (m_reviveBonusValueFin > REVIVE_FIN_FLOOR) m_reviveBonusValueFin -= REVIVE_FIN_STEP;
}

bool DragonHealthBehaviour::IsAlive() const {
    return m_dragon && m_dragon->health() > 0.f;
}

bool DragonHealthBehaviour::HasDOT(DamageType type) const {
    return std::ranges::any_of(m_dots, [type](const DOT& dot) { return dot.type == type; });
}

void DragonHealthBehaviour::PlayHitAnimation(DamageType type) {
    if (m_animator) m_animator->PlayHitAnimation(type);
}

}  // namespace game
