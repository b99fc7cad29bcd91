#pragma once

#include "engine/base/DateTime.h"
#include "game/content/DefinitionNode.h"

namespace game {

namespace Metagame {
class Reward;
}

/// This game, and its sibling.
enum class XPromoGame { UNDEFINED, GV, PLK };
enum class XPromoABGroup { UNDEFINED, A, B };

/// One step of the cross promotion's calendar.
class LocalReward {
public:
    enum class State { COLLECTED, READY, COUNTDOWN, LOCKED };

    explicit LocalReward(Definition def) : m_def(std::move(def)) {}

    const Definition& def() const { return m_def; }
    const std::string& sku() const { return m_def->sku(); }
    int day() const { return m_def->GetAsInt("day"); }
    /// The game in which it is given.
    XPromoGame destination() const;
    XPromoABGroup abGroup() const;

    /// What this game gives; none for a kind of reward that it does not know. Made anew at each call.
    Shared<Metagame::Reward> CreateReward() const;
    /// What it gives instead to a player who owns that.
    Shared<Metagame::Reward> CreateAltReward() const;

    // How a reward in the sibling is shown.
    std::string rewardSku() const { return m_def->Get("rewardSku"); }
    std::string titleTid() const { return m_def->Get("tid"); }
    std::string icon() const { return m_def->Get("icon"); }
    int amount() const { return m_def->GetAsInt("amount"); }

private:
    Definition m_def;
};

/// The calendar of rewards for playing both games, and how far the player has got with it.
class XPromoCycle {
public:
    using ABGroup = XPromoABGroup;

    static ABGroup StringToABGroup(std::string_view text);
    /// Empty for UNDEFINED.
    static std::string ABGroupToString(ABGroup group);

    /// Keeps the progress.
    void InitFromDefinitions();
    bool IsActive();
    const std::vector<LocalReward>& localRewards() const { return m_localRewards; }
    int cycleSize() const { return m_cycleSize; }
    ABGroup abGroup() const { return m_abGroup; }
    DateTime endDate() const { return m_endDate; }
    const std::string& experimentName() const { return m_experimentName; }

    /// The steps completed so far.
    int totalNextRewardIdx() const { return m_totalNextRewardIdx; }
    int nextRewardIdx() const { return m_cycleSize > 0 ? m_totalNextRewardIdx % m_cycleSize : 0; }
    DateTime nextRewardTimestamp() const { return m_nextRewardTimestamp; }
    void SetProgress(int totalNextRewardIdx, DateTime nextRewardTimestamp);
    void Clear() { SetProgress(0, DateTime::min); }

    TimeSpan timeToCollection() const;
    bool CanCollectNextReward() const { return timeToCollection() == TimeSpan::zero; }
    LocalReward::State GetRewardState(int index) const;
    /// Gives the step's reward, or opens the link that hands it to the sibling. None when it is too early.
    const LocalReward* OnCollectReward(int index);

private:
    void UnlockNextReward();

    std::vector<LocalReward> m_localRewards;
    bool m_enabled = false;
    ABGroup m_abGroup = ABGroup::UNDEFINED;
    DateTime m_startDate;
    /// The last day on which a player may begin.
    DateTime m_recruitmentLimitDate;
    DateTime m_endDate;
    int m_minRuns = 0;
    int m_cycleSize = 0;
    std::string m_experimentName;
    bool m_experimentChecked = false;

    int m_totalNextRewardIdx = 0;
    DateTime m_nextRewardTimestamp;
};

/// What the analytics are told of a cross promotion's reward.
struct XPromoRewardTrackingData {
    void InitWithReward(const Metagame::Reward& reward, bool isAlt);

    std::string sku;
    int amount = 1;
    bool isAltReward = false;
    /// Both may be none, and are good only for the call.
    const LocalReward* sourceReward = nullptr;
    const XPromoCycle* sourceCycle = nullptr;
};

}  // namespace game
