#pragma once

#include "game/core/events/Broadcaster.h"
#include "game/meta/rewards/trackers/TrackerBase.h"

// The trackers that count earnings, finds and single events.
namespace game {

/// Base of the trackers that add up fractions, and count the whole part. The sum also grows while disabled.
class TrackerBaseSum : public TrackerBase {
public:
    void InitValue(int64_t initialValue) override;

protected:
    using TrackerBase::TrackerBase;

    void Add(float amount);

private:
    double m_sum = 0;
};

/// Counts nothing until missions are open to the player.
class TrackerScore : public TrackerBaseSum {
public:
    TrackerScore();
};

class TrackerGold : public TrackerBaseSum {
public:
    TrackerGold();
};

class TrackerEggs : public TrackerBase {
public:
    TrackerEggs();
};

class TrackerChests : public TrackerBase {
public:
    TrackerChests();
};

/// Chests found today.
class TrackerDailyChests : public TrackerBase {
public:
    TrackerDailyChests();
};

class TrackerDestroyBlockers : public TrackerBase {
public:
    TrackerDestroyBlockers();
};

/// Different zones met. Starting again from 0 forgets them; a restored value is never lowered.
class TrackerVisitedZones : public TrackerBase {
public:
    TrackerVisitedZones();

    void InitValue(int64_t initialValue) override;

private:
    std::set<std::string> m_visitedZones;
};

class TrackerBuySkins : public TrackerBase {
public:
    TrackerBuySkins();

    void RefreshCurrentValue() override;
};

class TrackerUnlockDragon : public TrackerBase {
public:
    explicit TrackerUnlockDragon(Params dragonSkus);

    void RefreshCurrentValue() override;

private:
    Params m_targetSkus;
};

class TrackerFireRush : public TrackerBase, public IBroadcastListener {
public:
    TrackerFireRush();

    /// The word for "times" comes between the target and the replacements.
    std::string FormatDescription(std::string_view tid, int64_t targetValue, Params replacements) const override;
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;
};

/// Frenzies started by a collectible.
class TrackerCollectibleChomvyMode : public TrackerBase, public IBroadcastListener {
public:
    TrackerCollectibleChomvyMode();

    void OnBroadcastSignal(BroadcastEventType, const BroadcastEventInfo&) override { Increment(); }
};

/// Openings of the map during a run.
class TrackerMapUsage : public TrackerBase, public IBroadcastListener {
public:
    TrackerMapUsage();

    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;
};

}  // namespace game
