/*
 * Works out what spawned pick-ups pay when they count as killed, through overrides of
 * GetOnKillReward. The Chomvy one announces its position and plays a sound, the random one returns
 * one of the rewards prepared in OnRewardCreated, and the ticket tells its listeners before it
 * asks Entity. The ticket also ends its own life in CustomUpdate once it has been seen and then
 * left behind.
 */
#include "game/world/collectibles/CollectibleEntity.h"

#include "engine/audio/AudioController.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "game/ai/body/IMachine.h"
#include "game/app/InstanceManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/fx/camera/GameCamera.h"
#include "game/world/spatial/CircleArea2D.h"

namespace game {

DESCRIBE(CollectibleEntity)
DESCRIBE(CollectibleChomvyModeEntity, m_onCollectSound)
DESCRIBE(CollectibleRandomRewardEntity, m_probability, m_always)
DESCRIBE(Ticket, m_timeOutsideScreen)

namespace {

/// Copies the part of the reward that `label` names; other labels copy nothing.
void CopyPart(std::string_view label, const Reward& from, Reward& to) {
    if (label == "score") to.score = from.score;
    if (label == "coins") to.coins = from.coins;
    if (label == "pc") to.pc = from.pc;
    if (label == "xp") to.xp = from.xp;
    if (label == "health") to.health = from.health;
}

}  // namespace

Reward CollectibleChomvyModeEntity::GetOnKillReward(DyingReason) {
    m_eventInfo.position = m_machine ? m_machine->position() : transform().position();
    Broadcaster::Broadcast<BroadcastEventType::CHOMVY_MODE_ENTITY_EATEN>(m_eventInfo);
    if (!m_onCollectSound.empty()) AudioController::Play(m_onCollectSound);
    return m_reward;
}

void CollectibleRandomRewardEntity::OnCreate() {
    m_rewards.assign(m_probability.numElements(), Reward{});
    CollectibleEntity::OnCreate();
}

void CollectibleRandomRewardEntity::OnRewardCreated() {
    m_rewards.resize(m_probability.numElements());
    for (int i = 0; i < std::ssize(m_rewards); ++i) {
        // CopyPart knows no energy label, so energy stays 0 in each prepared reward. With a reward
        // of 10 score and 5 coins, the element "coins" and "score" in m_always, the slot gets
        // both; with m_always empty it gets the coins alone.
        Reward part{.health = 0.f, .energy = 0.f};
        CopyPart(m_probability.GetLabel(i), m_reward, part);
        for (const std::string& always : m_always) CopyPart(always, m_reward, part);
        m_rewards[i] = part;
    }
}

Reward CollectibleRandomRewardEntity::GetOnKillReward(DyingReason) {
    const int drawn = m_probability.GetWeightedRandomElementIdx();
    // An index outside the list, such as -1, pays a reward without health or energy.
    return drawn >= 0 && drawn < std::ssize(m_rewards) ? m_rewards[drawn] : Reward{.health = 0.f, .energy = 0.f};
}

void Ticket::Spawn(ISpawner* spawner) {
    Entity::Spawn(spawner);
    // Reset at each spawn, so that a reused ticket does not count as already seen.
    m_wasVisibleByPlayer = false;
    m_timer = m_timeOutsideScreen;
}

void Ticket::CustomUpdate() {
    Entity::CustomUpdate();
    const Ptr<GameCamera> camera = InstanceManager::gameCamera();
    const Ptr<CircleArea2D> circle = circleArea();
    if (!camera || !circle) return;
    const Bounds box = circle->bounds()->bounds();
    if (m_wasVisibleByPlayer) {
        // Being back in view pauses the timer without refilling it: with 5 seconds, absences of 2
        // and then 3 seconds use it up.
        if (camera->IsInsideActivationMinArea(box)) return;
        m_timer -= Time::Delta();
        if (m_timer <= 0.f) Disable(true);
    } else if (isOnScreen()) {
        // Being on screen is not enough: the box must also pass the camera's frustum test before
        // the countdown can begin.
        m_wasVisibleByPlayer = camera->IsInside2dFrustrum(box);
        m_timer = m_timeOutsideScreen;
    }
}

Reward Ticket::GetOnKillReward(DyingReason reason) {
    Messenger::Broadcast<MessengerEvents::TICKET_COLLECTED>();
    return Entity::GetOnKillReward(reason);
}

}  // namespace game
