#pragma once

#include "game/core/events/Broadcaster.h"
#include "game/core/values/ProbabilitySet.h"
#include "game/world/entities/Entity.h"

namespace game {

/// A spawned pick-up that counts as a kill: its body reports it when the dragon touches it.
class CollectibleEntity : public Entity {
    CLASS(CollectibleEntity, Entity)

public:
    /// Its reward as it stands, however it was taken.
    Reward GetOnKillReward(DyingReason reason) override { return m_reward; }
};

/// One whose pick-up feeds the letters and frenzy of the run.
class CollectibleChomvyModeEntity : public CollectibleEntity {
    CLASS(CollectibleChomvyModeEntity, CollectibleEntity)

public:
    Reward GetOnKillReward(DyingReason reason) override;

private:
    std::string m_onCollectSound;
    PositionEventInfo m_eventInfo;
};

/// One that pays a single part of its reward, drawn by weight; parts named in `m_always` come every time.
class CollectibleRandomRewardEntity : public CollectibleEntity {
    CLASS(CollectibleRandomRewardEntity, CollectibleEntity)

public:
    Reward GetOnKillReward(DyingReason reason) override;

protected:
    void OnCreate() override;
    void OnRewardCreated() override;

private:
    ProbabilitySet m_probability;
    std::vector<std::string> m_always;  // "score", "coins", "pc", "xp" or "health"
    std::vector<Reward> m_rewards;
};

/// A key to pick up. Once the player has seen it, it waits only so long out of sight, over all its absences.
class Ticket : public Entity {
    CLASS(Ticket, Entity)

public:
    void Spawn(ISpawner* spawner) override;
    void CustomUpdate() override;
    Reward GetOnKillReward(DyingReason reason) override;

private:
    float m_timeOutsideScreen = 5.f;  // seconds
    bool m_wasVisibleByPlayer = false;
    float m_timer = 0.f;
};

}  // namespace game
