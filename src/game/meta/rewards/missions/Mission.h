#pragma once

#include "engine/base/DateTime.h"
#include "game/meta/rewards/Reward.h"
#include "game/meta/rewards/missions/MissionEnums.h"
#include "game/meta/rewards/trackers/TrackingObjectiveBase.h"

namespace game {

/// Stops at its target.
class MissionObjective : public RunObjective {
public:
    MissionObjective(std::unique_ptr<TrackerBase> tracker, const Definition& missionDef, const Definition& typeDef,
                     int64_t targetValue, bool singleRun);

private:
    void OnValueChanged() override;
};

/// One of the player's three standing goals, with its reward and its cooldown.
class Mission : public Trackable, public std::enable_shared_from_this<Mission> {
public:
    using Difficulty = MissionDifficulty;
    using State = MissionState;

    static constexpr float SECONDS_SKIPPED_WITH_AD = 900.f;

    explicit Mission(Difficulty difficulty) : m_difficulty(difficulty) {}

    /// False when no tracker counts this type.
    bool InitWithParams(const Definition& missionDef, const Definition& typeDef, int64_t targetValue, bool singleRun,
                        float removePCFactor);
    /// For a mission that has left its slot. It stops counting, but a screen that holds it can still show it.
    void Clear();

    const Definition& def() const { return m_def; }
    const Definition& typeDef() const { return m_typeDef; }
    Difficulty difficulty() const { return m_difficulty; }
    Ptr<MissionObjective> objective() const { return m_objective.get(); }
    const RewardPtr& reward() const { return m_reward; }
    void setReward(RewardPtr reward);
    /// The reward has changed since the pill last cleared this.
    bool updated() const { return m_updated; }
    void setUpdated(bool updated) { m_updated = updated; }

    State state() const { return m_state; }
    void ChangeState(State newState);
    /// Only an ACTIVE mission counts.
    void EnableTracker(bool enable);

    // In server time.
    DateTime cooldownStartTimestamp() const { return m_cooldownStartTimestamp; }
    TimeSpan cooldownDuration() const;
    TimeSpan cooldownElapsed() const;
    /// Negative once it is over.
    TimeSpan cooldownRemaining() const { return cooldownDuration() - cooldownElapsed(); }
    float cooldownProgress() const;
    /// Negative `seconds` skip all that remains. The flags say what paid for it.
    void SkipCooldownTimer(float seconds, bool useAd, bool useHC);
    void DEBUG_SkipCooldownTimer(float seconds) { SkipCooldownTimer(seconds, false, false); }

    int removeCostPC() const;
    int skipCostPC() const;

    /// False when the mission should be replaced: unknown, completed, or caught waiting for a run to end.
    bool Load(const Json& data, float removePCFactor);
    Json Save() const;

private:
    Difficulty m_difficulty;
    Definition m_def;
    Definition m_typeDef;
    std::unique_ptr<MissionObjective> m_objective;
    RewardPtr m_reward;
    float m_removePCFactor = 1.f;
    bool m_updated = false;
    State m_state = State::ACTIVE;
    DateTime m_cooldownStartTimestamp;
    bool m_cooldownNotified = false;  // analytics know how this cooldown ended
};

}  // namespace game
