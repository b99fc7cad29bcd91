/*
 * Connects the bite, hold and swallow cycle of EatBehaviour to the player's dragon. The hold,
 * target and update overrides run the base step and add animator flags, movement and life around
 * it; each acts before or after the base call depending on which base state it has to read.
 * Animation events close the jaws and pick a new chewing pace, while health and energy for a kill
 * come through ENTITY_KILLED. The dragon's tier, hold and motion values are in place once OnStart
 * has run.
 */
#include "game/dragon/eating/DragonEatBehaviour.h"

#include "engine/animation/Animator.h"
#include "engine/reflect/Describe.h"
#include "game/ai/body/IMachine.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/events/ScoreEvents.h"
#include "game/core/math/Util.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/boost/DragonBoostBehaviour.h"
#include "game/dragon/fx/DragonAnimationEvents.h"
#include "game/dragon/health/DragonHealthBehaviour.h"
#include "game/dragon/motion/DragonMotion.h"
#include "game/meta/roster/IDragonData.h"
#include "game/world/entities/Reward.h"

namespace game {

namespace {
constexpr AnimatorName ANIM_EAT = "eat";
constexpr AnimatorName ANIM_EAT_CRAZY = "eat crazy";
constexpr AnimatorName ANIM_EAT_HOLD = "eatHold";
constexpr AnimatorName ANIM_EATING_SPEED = "eatingSpeed";
constexpr float CRAZY_CHEWING_TIME = 0.5f;  // seconds from which a prey is gulped
constexpr int CRAZY_PREY_COUNT = 2;         // more than this in the mouth is a frenzy
}  // namespace

DESCRIBE(DragonEatBehaviour, onEatEvent, onEatEndEvent)

DragonEatBehaviour::~DragonEatBehaviour() = default;

void DragonEatBehaviour::OnCreate() {
    EatBehaviour::OnCreate();
    if (const Ptr<Transform> view = transform().Find("view")) m_animator = view->GetComponent<Animator>();
    m_type = EntityType::PLAYER;
}

void DragonEatBehaviour::OnStart() {
    EatBehaviour::OnStart();
    m_dragon = GetComponent<DragonPlayer>();
    m_dragonBoost = GetComponent<DragonBoostBehaviour>();
    m_dragonHealth = GetComponent<DragonHealthBehaviour>();
    m_dragonMotion = GetComponent<DragonMotion>();
    m_motion = m_dragonMotion.get();
    m_origin = "player";
    if (m_dragon && m_dragon->data()) {
        m_tier = m_dragon->data()->tier();
        m_eatSpeedFactor = m_dragon->data()->maxEatSpeedFactor();
        SetupHoldParametersForTier(IDragonData::TierToSku(m_tier));
    }
    // Has to follow SetupHoldParametersForTier, which writes the tier's own stun time. At zero,
    // EndHold adds no wait and the dragon may seek a new target on the next frame.
    m_holdStunTime = 0.f;
    m_rewardsPlayer = true;
    if (const Ptr<DragonAnimationEvents> events = GetComponentInChildren<DragonAnimationEvents>(true)) {
        events->onEatEvent.Add({this, &DragonEatBehaviour::OnJawsClose});
        events->onEatEndEvent.Add({this, &DragonEatBehaviour::onEatEndEvent});
    }
    Messenger::AddListener<MessengerEvents::ENTITY_KILLED>({this, &DragonEatBehaviour::OnEntityEaten});
    Messenger::AddListener<MessengerEvents::SCORE_MULTIPLIER_LOST>({this, &DragonEatBehaviour::OnScoreMultiplierLost});
}

void DragonEatBehaviour::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::ENTITY_KILLED>({this, &DragonEatBehaviour::OnEntityEaten});
    Messenger::RemoveListener<MessengerEvents::SCORE_MULTIPLIER_LOST>(
        {this, &DragonEatBehaviour::OnScoreMultiplierLost});
}

void DragonEatBehaviour::SetEat(bool eat) {
    if (m_animator) m_animator->SetBool(ANIM_EAT, eat);
}

void DragonEatBehaviour::OnFrame() {
    EatBehaviour::OnFrame();
    // Boost and random pace multiply: a boosting dragon with a pace of 1.2 gets 1.5 * 1.2 = 1.8.
    // The animator is written only on a change, and the initial m_eatingSpeed of -1 forces the
    // first write.
    const float speed = (IsBoosting() ? BOOST_EATING_SPEED : 1.f) * m_randomSpeed;
    if (speed != m_eatingSpeed && m_animator) {
        m_eatingSpeed = speed;
        m_animator->SetFloat(ANIM_EATING_SPEED, speed);
    }
}

void DragonEatBehaviour::onEatEndEvent() {
    m_randomSpeed = Util::RandRange(m_randomSpeedMin, m_randomSpeedMax);
}

void DragonEatBehaviour::AddEatDistance(float percent) {
    // Percentages add up and the extra reach is worked out again from the sum: after 10 and 5, a
    // scaled reach of 2 gains 15 * 2 / 100 = 0.3, so GetEatDistance returns 2.3.
    m_powerUpEatPercentage += percent;
    m_powerUpEatDistance = m_powerUpEatPercentage * (m_eatDistance * transform().localScale().x) / 100.f;
}

float DragonEatBehaviour::GetEatDistance() const {
    return m_powerUpEatDistance + m_eatDistance * transform().localScale().x;
}

bool DragonEatBehaviour::IsBoosting() const {
    return m_dragonBoost && m_dragonBoost->IsBoostActive();
}

void DragonEatBehaviour::EatExtended(PreyData& slot) {
    SetEat(true);
    // Eat counts the new prey before it calls this, so the third one in the mouth is the first to
    // trigger the frenzy by number alone.
    if ((slot.eatingAnimationDuration >= CRAZY_CHEWING_TIME || PreyCount > CRAZY_PREY_COUNT) && m_animator)
        m_animator->SetTrigger(ANIM_EAT_CRAZY);
}

void DragonEatBehaviour::UpdateEating() {
    EatBehaviour::UpdateEating();
    // Tested after the base call, which recounts PreyCount. A remaining attack target keeps the
    // flag on.
    if (PreyCount <= 0 && !m_attackTarget) SetEat(false);
}

void DragonEatBehaviour::StartAttackTarget(Transform* target) {
    EatBehaviour::StartAttackTarget(target);
    SetEat(true);
    if (m_animator) m_animator->SetTrigger(ANIM_EAT_CRAZY);
}

void DragonEatBehaviour::StopAttackTarget() {
    // Checked before the base call, which clears m_attackTarget. With prey still being chewed the
    // flag stays on until UpdateEating drops it.
    if (m_attackTarget && PreyCount <= 0) SetEat(false);
    EatBehaviour::StopAttackTarget();
}

void DragonEatBehaviour::PauseEating() {
    EatBehaviour::PauseEating();
    SetEat(false);
}

void DragonEatBehaviour::OnDisable() {
    EatBehaviour::OnDisable();
    if (m_animator && m_animator->ready()) SetEat(false);
}

void DragonEatBehaviour::StartHold(IMachine* prey, bool grab) {
    // The base call picks m_holdTransform, which the movement below needs.
    EatBehaviour::StartHold(prey, grab);
    if (m_dragonMotion) {
        if (grab) {
            m_dragonMotion->StartGrabPreyMovement(prey, m_holdTransform);
        } else {
            m_dragonMotion->StartLatchMovement(prey, m_holdTransform);
        }
    }
    if (m_animator) m_animator->SetBool(ANIM_EAT_HOLD, true);
}

void DragonEatBehaviour::UpdateHoldingPrey() {
    // Life is added before the base step, since that step may end the hold and clear
    // m_holdingPrey.
    if (m_dragon && m_holdingPrey)
        m_dragon->AddLife(m_holdHealthGainRate * Time::Delta(), DamageType::NONE, &m_holdingPrey->transform());
    EatBehaviour::UpdateHoldingPrey();
}

void DragonEatBehaviour::EndHold() {
    // The movement ends first, while m_grabbingPrey and m_holdingPrey still tell which kind it
    // was; the base call resets both.
    if (m_dragonMotion) {
        if (m_grabbingPrey) {
            m_dragonMotion->EndGrabMovement();
        } else if (m_holdingPrey) {
            m_dragonMotion->EndLatchMovement();
        }
    }
    if (m_animator) m_animator->SetBool(ANIM_EAT_HOLD, false);
    EatBehaviour::EndHold();
}

void DragonEatBehaviour::OnEntityEaten(Transform* source, IEntity*, const Reward& reward, KillType type) {
    if (!m_dragon || (type != KillType::SHOT && type != KillType::EATEN)) return;
    // Negative health hurts instead: -5 becomes 5 damage, but only if the entity was eaten, not
    // shot, and its origin is not on the immune list. Energy is added in either case.
    if (reward.health >= 0.f) {
        const float health =
            m_dragonHealth ? m_dragonHealth->GetBoostedHp(reward.origin, reward.health) : reward.health;
        m_dragon->AddLife(health, DamageType::NONE, source);
    } else if (type == KillType::EATEN && std::ranges::find(m_immuneTrash, reward.origin) == m_immuneTrash.end() &&
               m_dragonHealth) {
        m_dragonHealth->ReceiveDamage(-reward.health, DamageType::NORMAL, source, true, {}, nullptr);
    }
    m_dragon->AddEnergy(reward.energy);
}

void DragonEatBehaviour::OnScoreMultiplierLost() {
    if (Util::RandRange(0.f, 100.f) <= BURP_CHANCE) Burp();
}

}  // namespace game
