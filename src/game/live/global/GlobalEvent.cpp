/*
 * Models one community event built from the server's JSON, with an objective that counts the
 * player's run towards it. Its state follows the estimated server time until the rewards are
 * collected, after which UpdateState leaves it alone. Score, leaderboard and reward level arrive
 * in separate replies; in between, AddContribution and RefreshLeaderboardPosition adjust the local
 * picture. The player's own score and place are kept in the profile, under the event's id.
 */
#include "game/live/global/GlobalEvent.h"

#include "engine/base/Random.h"
#include "engine/base/Strings.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/app/GameSettings.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/Messenger.h"
#include "game/meta/rewards/Reward.h"
#include "game/meta/rewards/trackers/TrackerBase.h"
#include "game/net/GameServerManager.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"

namespace game {

namespace {

// Applied after a local refresh; a list from the server is taken at its full length.
constexpr size_t MAX_LEADERBOARD_ROWS = 100;

}  // namespace

// The event is still under construction when it passes itself in here, so this constructor may
// store the reference but must not read from it.
GlobalEventObjective::GlobalEventObjective(const GlobalEvent& parentEvent, const Json& goal)
    : m_parentEvent(parentEvent), m_icon(goal["icon"].AsString()), m_typeSku(goal["type"].AsString()) {
    std::unique_ptr<TrackerBase> counter =
        TrackerBase::CreateTracker(m_typeSku, Strings::Words(goal["params"].AsString(), ";"), goal["zone"].AsString());
    // There may be no counter for the type, and the mode has to be set before the pointer is moved
    // away in Init.
    if (counter) counter->setMode(TrackerBase::Mode::GLOBAL_EVENT);
    Init(std::move(counter), goal["amount"].AsLong(1),
         DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::MISSION_TYPES, m_typeSku),
         goal["tidDesc"].AsString());
    Messenger::AddListener<MessengerEvents::GAME_STARTED>({this, &GlobalEventObjective::OnGameStarted});
}

void GlobalEventObjective::OnGameStarted() {
    if (!tracker()) return;
    tracker()->InitValue(0);
    // Decided anew at each game start: the event must be active and the player must have played
    // enough games.
    setEnabled(m_parentEvent.isActive() &&
               UsersManager::currentUser()->gamesPlayed() >= GameSettings::ENABLE_QUESTS_AT_RUN());
}

GlobalEvent::GlobalEvent(const Json& data)
    : m_id(data["id"].AsInt(-1)),
      m_name(data["name"].AsString()),
      m_bonusDragonSku(data["bonusDragon"].AsString()),
      m_objective(*this, data["goal"]),
      m_startTimestamp(DateTime::FromUnixMilliseconds(data["startTimestamp"].AsLong())),
      m_endTimestamp(DateTime::FromUnixMilliseconds(data["endTimestamp"].AsLong())) {
    // Needs both timestamps, which are initialized just above.
    UpdateState();
    for (const Json& reward : data["rewards"].items()) m_rewardSlots.push_back(LoadSlot(reward));
    // The reward level counts slots from the front, so they must stand in order of rising share.
    // Equal shares keep the server's order.
    std::ranges::stable_sort(m_rewardSlots, {}, &RewardSlot::targetPercentage);
    m_topContributorsRewardSlot = LoadSlot(data["topReward"]);
    // The manager compares this end time when it chooses which event to ask for.
    UsersManager::currentUser()->GetGlobalEventData(m_id).endTimestamp = m_endTimestamp.unixMilliseconds();
}

GlobalEvent::RewardSlot GlobalEvent::LoadSlot(const Json& data) const {
    const Shared<Metagame::Reward> reward =
        Metagame::Reward::CreateFromJson(data, EEconomyGroup::REWARD_GLOBAL_EVENT, m_name);
    if (reward && data["type"].AsString() == "gf") {
        // Rarity follows the amount: 5 or more is epic, 3 and 4 are rare, less is common.
        reward->setRarity(reward->amount() >= 5 ? Rarity::EPIC : reward->amount() >= 3 ? Rarity::RARE : Rarity::COMMON);
    }
    const float share = data["targetPercentage"].AsFloat();
    // A share of 0.25 of a goal of 2000 gives a target amount of 500. The objective must therefore
    // be set up before any slot is loaded.
    return {reward, share, share * targetValue()};
}

float GlobalEvent::progress() const {
    // The lower bound of 1 prevents a division by zero, and the clamp keeps an overshot goal at 1:
    // 150 of 100 is still 1.
    return std::clamp(m_currentValue / std::max(targetValue(), 1.f), 0.f, 1.f);
}

void GlobalEvent::AddContribution(float value) {
    if (isActive()) m_currentValue += value;
}

void GlobalEvent::UpdateFromJson(const Json& data) {
    // Replaces the local sum, including what AddContribution has added since the last reply.
    m_currentValue = data["globalScore"].AsFloat();
    UpdateState();
}

TimeSpan GlobalEvent::remainingTime() const {
    if (!isActive() && !isTeasing()) return TimeSpan::zero;
    // Counts down to the start while teasing and to the end while active. The stored state
    // decides, so it should be refreshed with UpdateState first.
    return (isActive() ? m_endTimestamp : m_startTimestamp) - GameServerManager::GetEstimatedServerTime();
}

GlobalEvent::State GlobalEvent::GetStateForTimestamp(DateTime time) const {
    // The start belongs to the active time and the end does not: at exactly m_endTimestamp the
    // event is finished.
    return time >= m_endTimestamp ? State::FINISHED : time >= m_startTimestamp ? State::ACTIVE : State::TEASING;
}

void GlobalEvent::UpdateState() {
    // Without this check a later update would turn a collected event back into a finished one, and
    // its rewards would be available again.
    if (m_state != State::REWARD_COLLECTED) m_state = GetStateForTimestamp(GameServerManager::GetEstimatedServerTime());
}

void GlobalEvent::UpdateLeaderboardFromJson(const Json& data) {
    m_leaderboard.assign(data["l"].size(), {});
    for (int i = 0; i < std::ssize(m_leaderboard); ++i) {
        m_leaderboard[i].Load(data["l"][i]);
        m_leaderboard[i].position = i;
    }
    m_totalPlayers = data["n"].AsInt();

    GlobalEventUserData& player = UsersManager::currentUser()->GetGlobalEventData(m_id);
    // Keeps a place from an earlier reply from outliving the player's absence in this one.
    if (!data.Has("u")) player.position = -1;
    player.Load(data["u"]);
    // Marks the player's row with the id by which RefreshLeaderboardPosition finds it again.
    if (player.position >= 0 && player.position < std::ssize(m_leaderboard))
        m_leaderboard[player.position].userID = player.userID;
}

void GlobalEvent::RefreshLeaderboardPosition(GlobalEventUserData& player) {
    const int rows = static_cast<int>(m_leaderboard.size());
    if (player.position >= 0 && player.position < rows) {
        m_leaderboard[player.position].score = player.score;
    } else if (rows > 0 && player.score >= m_leaderboard.back().score) {
        // The last row holds the lowest score as long as the list is sorted, so reaching it is
        // enough to enter.
        m_leaderboard.push_back(player);
    } else if (player.score > 0 && player.position < 0) {
        // A player who scored but has no known place gets a guess beyond the list: for 100 rows,
        // something from 100 up to about 300.
        player.position = Random::Range(rows, rows * 3);
    }
    std::ranges::stable_sort(m_leaderboard, std::greater(), &GlobalEventUserData::score);
    for (int i = 0; i < std::ssize(m_leaderboard); ++i) {
        m_leaderboard[i].position = i;
        if (m_leaderboard[i].userID == player.userID) player.position = i;
    }
    // Cut after the places are given. A player who enters a full list of 100 by equalling the last
    // score sorts behind it, gets position 100 and loses the row, but keeps that position.
    m_leaderboard.resize(std::min(m_leaderboard.size(), MAX_LEADERBOARD_ROWS));
}

void GlobalEvent::UpdateRewardLevelFromJson(const Json& data) {
    // One more than the slots is allowed: with four slots, level 5 makes CollectAllRewards reach
    // index 4, which CollectReward takes as the top contributors' reward.
    m_rewardLevel = std::min(data["r"].AsInt(), static_cast<int>(m_rewardSlots.size()) + 1);
    m_topContributor = data["top"].AsBool(m_topContributor);
}

void GlobalEvent::CollectReward(size_t index) {
    const RewardSlot& slot = index < m_rewardSlots.size() ? m_rewardSlots[index] : m_topContributorsRewardSlot;
    if (isFinished() && slot.reward) slot.reward->Collect();
}

void GlobalEvent::CollectAllRewards() {
    if (!isFinished()) return;
    for (int i = 0; i < m_rewardLevel; ++i) CollectReward(i);
    // Must follow the loop, as it ends the finished state without which CollectReward does
    // nothing.
    FinishRewardCollection();
}

void GlobalEvent::FinishRewardCollection() {
    GlobalEventUserData& player = UsersManager::currentUser()->GetGlobalEventData(m_id);
    // Lets the manager drop this record before it next chooses an event.
    player.rewardCollected = true;
    GVTrackingManager::Instance()->Notify_GlobalEventReward(m_id, m_objective.typeSku(), m_rewardLevel, player.score,
                                                            m_topContributor);
    m_state = State::REWARD_COLLECTED;
}

}  // namespace game
