#pragma once

#include "game/meta/rewards/trackers/TrackingObjectiveBase.h"

namespace game {

/// Counts in every mode, and tells the platform's game services while the player is signed in to them.
class AchievementObjective : public RunObjective {
public:
    AchievementObjective(const Definition& def, std::unique_ptr<TrackerBase> tracker);

    const std::string& achievementSku() const { return m_achievementSku; }
    /// In this session.
    bool reported() const { return m_reported; }
    bool reportProgress() const { return m_reportProgress; }

    /// Recounts where that is possible, and reports what is owed.
    void RefreshCurrentValue();

private:
    void OnValueChanged() override;

    std::string m_achievementSku;
    bool m_reportProgress;
    int m_stepSize;
    bool m_reported = false;
    int64_t m_lastStep = -1;
};

/// The player's progress in every achievement.
class AchievementsTracker : public Trackable {
public:
    /// Starts all from 0.
    void Initialize();
    void Dispose();
    /// None for an unknown sku.
    Ptr<AchievementObjective> GetObjective(std::string_view sku) const;
    void UpdateAchievementsProgress();

    /// Never lowers a count.
    void Load(const Json& data);
    Json Save() const;

private:
    void UpdateIfAuthenticated();

    std::vector<std::unique_ptr<AchievementObjective>> m_objectives;
};

}  // namespace game
