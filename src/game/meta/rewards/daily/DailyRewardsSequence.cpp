/*
 * Keeps a running total of collected days and builds the matching week of rewards from the rules.
 * The total modulo the week's length gives the next slot, and Generate runs again when that wraps
 * to 0. Weeks are also built on demand, after a load that leaves a day without a reward, and when
 * the server changes the rows in use.
 */
#include "game/meta/rewards/daily/DailyRewardsSequence.h"

#include "game/analytics/GVTrackingManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/meta/rewards/ServerClock.h"
#include "game/profile/PersistenceUtils.h"

namespace game {

using PersistenceUtils::SafeParse;
using PersistenceUtils::SafeToString;

DailyRewardsSequence::Week& DailyRewardsSequence::rewards() {
    if (!ValidateRewards()) Generate();
    return m_rewards;
}

bool DailyRewardsSequence::ValidateRewards() const {
    return std::ranges::all_of(m_rewards, [](const DailyReward& day) { return day.reward != nullptr; });
}

TimeSpan DailyRewardsSequence::timeToCollection() const {
    // The difference is below zero once the time has passed. CanCollectNextReward tests for
    // exactly zero, so it depends on this clamp.
    return std::max(m_nextCollectionTimestamp - ServerClock::Now(), TimeSpan::zero);
}

void DailyRewardsSequence::CollectNextReward(float multiplier) {
    DailyReward& day = GetNextReward();
    // Reporting comes before collecting because it applies the multiplier to the plain amount
    // itself and needs the index of this day, not the next.
    Report(day, multiplier);
    day.Collect(multiplier);

    ++m_totalRewardIdx;
    // After the seventh reward the index wraps, and Generate overwrites the slot that `day` refers
    // to, so `day` must not be used below this point.
    if (rewardIdx() == 0) Generate();
    m_nextCollectionTimestamp = ServerClock::NextLocalMidnight();
}

void DailyRewardsSequence::Report(const DailyReward& day, float multiplier) const {
    if (!day.reward) return;
    std::string type = day.reward->type();
    std::string sku = day.reward->sku();
    // A pet row whose reward came out as another type is reported as both, with the pet named
    // first in the type and in the sku.
    if (day.sourceDef && day.sourceDef->Get("type") == "pet" && type != "pet") {
        sku = fmt::format("{},{}", day.sourceDef->Get("rewardSku"), type);
        type = "pet," + type;
    }
    const int64_t amount = Math::ToLong(std::nearbyint(static_cast<float>(day.reward->amount()) * multiplier));
    GVTrackingManager::Instance()->Notify_DailyReward(rewardIdx(), m_totalRewardIdx, type, amount, sku,
                                                      multiplier > 1.f);
}

void DailyRewardsSequence::Reset() {
    m_rewards = {};
    m_totalRewardIdx = 0;
    // The earliest time makes the first reward due at once.
    m_nextCollectionTimestamp = DateTime::min;
}

void DailyRewardsSequence::Generate() {
    std::map<int64_t, std::vector<Definition>> rowsByDay;
    for (const Definition& def : DefinitionsManager::SharedInstance()->GetDefinitionsList(m_category)) {
        if (def->GetAsBool("enabled", true)) rowsByDay[def->GetAsInt("day")].push_back(def);
    }

    for (int slot = 0; slot < SEQUENCE_SIZE; ++slot) {
        // The latest day of the rules that falls on this weekday and has been reached; failing that, the first day.
        const int64_t wanted = int64_t{m_totalRewardIdx} - rewardIdx() + slot + 1;
        int64_t chosen = 1;
        for (const auto& [day, rows] : rowsByDay) {
            if (day >= 0 && day <= wanted && (wanted - day) % SEQUENCE_SIZE == 0) chosen = day;
        }
        m_rewards[slot].InitFromDefs(rowsByDay[chosen]);
    }
}

void DailyRewardsSequence::OnRulesUpdated() {
    const auto changed = [](const DailyReward& day) { return day.GenerateCustomizationID() != day.customizationID; };
    // An invalid week is left alone, since rewards() builds it when it is next asked for. A
    // rebuild keeps the total and the collection time.
    if (ValidateRewards() && std::ranges::any_of(m_rewards, changed)) Generate();
}

void DailyRewardsSequence::LoadData(const Json& record) {
    m_totalRewardIdx = std::max(record["totalRewardIdx"].AsInt(), 0);
    m_nextCollectionTimestamp = SafeParse<DateTime>(record["nextCollectionTimestamp"]);
    for (int slot = 0; slot < SEQUENCE_SIZE; ++slot) m_rewards[slot].LoadData(record["rewards"][slot], m_category);
    // One day without a reward is enough to rebuild the whole week, but the loaded total and
    // collection time stand.
    if (!ValidateRewards()) Generate();
}

Json DailyRewardsSequence::SaveData() const {
    if (!ValidateRewards()) return {};
    Json days = Json::Array();
    for (const DailyReward& day : m_rewards) days.Add(day.SaveData());
    return Json::Object({{"rewards", days},
                         {"totalRewardIdx", SafeToString(m_totalRewardIdx)},
                         {"nextCollectionTimestamp", SafeToString(m_nextCollectionTimestamp)}});
}

void DailyRewardsSequence::DEBUG_SetTotalRewardIdx(int value) {
    const int oldWeek = m_totalRewardIdx / SEQUENCE_SIZE;
    m_totalRewardIdx = std::max(value, 0);
    // Moving from 5 to 6 stays in the same week and keeps it; moving from 5 to 8 enters the next
    // and rebuilds it.
    if (m_totalRewardIdx / SEQUENCE_SIZE != oldWeek) Generate();
}

void DailyRewardsSequence::DEBUG_SkipCooldownTimer() {
    if (!CanCollectNextReward()) m_nextCollectionTimestamp = ServerClock::Now();
}

}  // namespace game
