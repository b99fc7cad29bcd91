/*
 * Raises the dragon's size, speed, bite and boost for a limited time, then puts them back. The
 * letters, the collectible broadcast, the cake and the chest all lead to StartSuperSize, which
 * fills m_timer and pushes the multipliers into the sibling behaviours. OnFrame counts the timer
 * down and calls EndSuperSize when it runs out. The toggle message carries m_source, so the
 * letters, collectible and cake handlers set it before they start the mode.
 */
#include "game/dragon/supersize/DragonSuperSize.h"

#include "engine/reflect/Describe.h"
#include "game/china/features/videochests/KPXAdsManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/events/PlayerEvents.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/boost/DragonBoostBehaviour.h"
#include "game/dragon/eating/DragonEatBehaviour.h"
#include "game/dragon/motion/DragonMotion.h"
#include "game/meta/roster/IDragonData.h"

namespace game {

DESCRIBE(DragonSuperSize, OnCakeEaten)

DragonSuperSize::~DragonSuperSize() = default;

void DragonSuperSize::OnStart() {
    m_dragon = GetComponent<DragonPlayer>();
    m_boost = GetComponent<DragonBoostBehaviour>();
    m_motion = GetComponent<DragonMotion>();
    m_eat = GetComponent<DragonEatBehaviour>();
    // Without dragon data the member initialisers stand: 10 seconds, every multiplier at 2 and all
    // three flags on.
    if (m_dragon && m_dragon->data()) {
        const IDragonData& data = *m_dragon->data();
        m_sizeUpMultiplier = data.superSizeUpMultiplier();
        m_speedUpMultiplier = data.superSpeedUpMultiplier();
        m_biteUpMultiplier = data.superBiteUpMultiplier();
        m_invincible = data.superInvincible();
        m_infiniteBoost = data.superInfiniteBoost();
        m_eatEverything = data.superEatEverything();
        m_modeDuration = data.superModeDuration();
    }
    m_timer = 0.f;
    m_source = Source::NONE;
    Messenger::AddListener<MessengerEvents::EARLY_ALL_CHOMVY_LETTERS_COLLECTED>(
        {this, &DragonSuperSize::OnEarlyLetters});
    Messenger::AddListener<MessengerEvents::ALL_CHOMVY_LETTERS_COLLECTED>({this, &DragonSuperSize::OnAllLetters});
    Broadcaster::AddListener(BroadcastEventType::START_COLLECTIBLE_CHOMVY_MODE, this);
}

void DragonSuperSize::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::EARLY_ALL_CHOMVY_LETTERS_COLLECTED>(
        {this, &DragonSuperSize::OnEarlyLetters});
    Messenger::RemoveListener<MessengerEvents::ALL_CHOMVY_LETTERS_COLLECTED>({this, &DragonSuperSize::OnAllLetters});
    Broadcaster::RemoveListener(BroadcastEventType::START_COLLECTIBLE_CHOMVY_MODE, this);
}

// Grants only the invulnerability, ahead of the mode itself; the timer and the multipliers wait
// for OnAllLetters.
void DragonSuperSize::OnEarlyLetters() {
    if (m_dragon) m_dragon->setSuperSizeInvulnerable(m_invincible);
}

void DragonSuperSize::OnAllLetters() {
    m_source = Source::LETTERS;
    StartSuperSize();
}

void DragonSuperSize::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    if (eventType != BroadcastEventType::START_COLLECTIBLE_CHOMVY_MODE) return;
    m_source = Source::COLLECTIBLE;
    StartSuperSize();
}

void DragonSuperSize::OnCakeEaten() {
    m_source = Source::COLLECTIBLE;
    StartSuperSize();
}

void DragonSuperSize::StartCNVideoChestSuperSize(float buffTime) {
    StartSuperSize();
    AddTime(buffTime);
}

void DragonSuperSize::AddTime(float seconds) {
    // The cap is the full duration: with a duration of 10 and 7 seconds left, adding 5 gives 10,
    // not 12.
    if (IsActive()) m_timer = std::min(m_timer + seconds, m_modeDuration);
}

void DragonSuperSize::StartSuperSize() {
    // Starting again while active refills the timer and sets the same absolute values, so neither
    // time nor size stacks.
    m_timer = m_modeDuration;
    if (m_boost) m_boost->setSuperSizeInfiniteBoost(m_infiniteBoost);
    if (m_dragon) {
        m_dragon->setSuperSizeInvulnerable(m_invincible);
        m_dragon->SetSuperSize(m_sizeUpMultiplier);
    }
    if (m_motion) m_motion->setSuperSizeSpeedMultiplier(m_speedUpMultiplier);
    if (m_eat) {
        m_eat->setSizeUpEatSpeedFactor(m_biteUpMultiplier);
        m_eat->setEatEverything(m_eatEverything);
    }
    Messenger::Broadcast<MessengerEvents::SUPER_SIZE_TOGGLE>(true, m_source);
}

void DragonSuperSize::EndSuperSize() {
    if (m_boost) m_boost->setSuperSizeInfiniteBoost(false);
    if (m_dragon) {
        m_dragon->setSuperSizeInvulnerable(false);
        m_dragon->SetSuperSize(1.f);
    }
    if (m_motion) m_motion->setSuperSizeSpeedMultiplier(1.f);
    if (m_eat) {
        m_eat->setSizeUpEatSpeedFactor(1.f);
        m_eat->setEatEverything(false);
    }
    // Sent before m_source is cleared, so listeners learn what had started the mode that ends
    // here.
    Messenger::Broadcast<MessengerEvents::SUPER_SIZE_TOGGLE>(false, m_source);
    m_source = Source::NONE;
    if (const Ptr<KPXAdsManager> ads = KPXAdsManager::instance()) ads->ClearBodyUpChestBuff();
}

void DragonSuperSize::OnFrame() {
    // The first test keeps EndSuperSize from running again on every idle frame; the second freezes
    // the countdown while the dragon changes area.
    if (m_timer <= 0.f || (m_dragon && m_dragon->changingArea())) return;
    m_timer -= Time::Delta();
    if (m_timer <= 0.f) EndSuperSize();
}

}  // namespace game
