#pragma once

#include "game/content/DefinitionNode.h"
#include "game/core/events/Broadcaster.h"
#include "game/meta/rewards/trackers/TrackerBase.h"

namespace game {

class IDragonData;

/// A goal: a tracker, the value that it must reach, and the words for that. Most of it throws until `Init`.
class TrackingObjectiveBase : public Trackable {
public:
    /// The tracker rounds the target. The description takes the target and the name that `tidTarget` gives.
    void Init(std::unique_ptr<TrackerBase> tracker, int64_t targetValue, Definition typeDef = {},
              std::string tidDesc = {}, std::string tidTarget = {});
    virtual void Clear();

    Ptr<TrackerBase> tracker() const { return m_tracker.get(); }
    int64_t targetValue() const { return m_targetValue; }
    int64_t currentValue() const { return tracker()->currentValue(); }
    /// Only while enabled.
    void setCurrentValue(int64_t value) { tracker()->SetValue(value); }
    bool enabled() const { return tracker()->enabled(); }
    void setEnabled(bool enabled) { tracker()->setEnabled(enabled); }
    bool isCompleted() const { return currentValue() >= m_targetValue; }
    /// Passes 1 when the value passes the target.
    float progress() const;

    // Each may be empty or none.
    const std::string& zone() const { return m_zone; }
    const Shared<IDragonData>& recommendedDragon() const { return m_recommendedDragon; }
    const Definition& typeDef() const { return m_typeDef; }

    virtual std::string GetDescription() const;
    std::string GetCurrentValueFormatted() const { return tracker()->FormatValue(currentValue()); }
    std::string GetTargetValueFormatted() const { return tracker()->FormatValue(m_targetValue); }
    std::string GetProgressString(bool showTarget = true) const;

    Event<> OnObjectiveComplete;

protected:
    virtual void OnValueChanged() {}

    std::string m_zone;
    Shared<IDragonData> m_recommendedDragon;

private:
    std::unique_ptr<TrackerBase> m_tracker;
    int64_t m_targetValue = 0;
    Definition m_typeDef;
    std::string m_tidDesc;
    std::string m_tidTarget;
};

/// A goal that may have to be reached within one run, and then starts each run from 0.
class RunObjective : public TrackingObjectiveBase, public IBroadcastListener {
public:
    bool singleRun() const { return m_singleRun; }

    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

protected:
    explicit RunObjective(bool singleRun);

private:
    void OnGameStarted();

    bool m_singleRun;
};

}  // namespace game
