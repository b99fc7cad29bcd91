/*
 * Keeps the data of a quest and runs its two kinds: one whose score and rewards come from the
 * server, and one worked out on the device. A definition is filled from JSON or from content rows,
 * and OnDefinitionParsed then builds the tracker that counts a run towards its goal. Both managers
 * turn a run into a Contribution, change or refresh m_globalScore, and end in OnContributed, which
 * updates the state and tells the listeners. Rewards are handed out by m_rewardLevel, the number
 * of steps reached, so the steps need to stand in order of rising target.
 */
#include "game/live/events/Quests.h"

#include "game/analytics/GVTrackingManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/LiveEvents.h"
#include "game/core/events/Messenger.h"
#include "game/core/text/StringUtils.h"
#include "game/live/GVLiveDataManager.h"
#include "game/live/data/LiveReply.h"
#include "game/live/events/Contribution.h"
#include "game/meta/rewards/Reward.h"
#include "game/meta/rewards/trackers/TrackerBase.h"

namespace game {

using enum ComunicationErrorCodes;

namespace {

constexpr int64_t PROGRESS_INTERVAL_MS = 300'000;

}  // namespace

// Rewards are appended, and the shares below are worked out from the size of m_rewards, so the
// list must be empty on entry.
void GVLiveQuestDefinition::ParseInfo(const Json& data) {
    GVLiveEventDefinition::ParseInfo(data);
    m_goal.ParseGoal(data["goal"]);
    m_goal.m_amount = data["goal"]["amount"].AsLong();
    for (const Json& item : data["rewards"].items()) {
        GVLiveData::Reward& step = m_rewards.emplace_back();
        step.LoadData(item, m_name);
        const float share = static_cast<float>(m_rewards.size()) / static_cast<float>(data["rewards"].size());
        // A step without a target of its own gets an even share of the goal by its place. With
        // four rewards and a goal of 1000, the second gets 2/4 of it, 500, and the last gets the
        // whole 1000.
        if (step.target < 1) step.target = Math::ToLong(share * static_cast<float>(m_goal.m_amount));
    }
}

Json GVLiveQuestDefinition::ToJson() const {
    Json rewards = Json::Array();
    for (const GVLiveData::Reward& step : m_rewards) rewards.Add(step.SaveData());
    // Written as text, so a 64-bit amount loses no digits in a reader that holds numbers as
    // doubles.
    const Json goal = m_goal.ToJson().Set("amount", std::to_string(m_goal.m_amount));
    return GVLiveEventDefinition::ToJson().Set("goal", goal).Set("rewards", rewards);
}

void GVLiveQuestDefinition::InitFromDefinition(const DefinitionNode& def) {
    // Puts a default-built definition over this one, so rewards of an earlier quest cannot pile up
    // under the push_back below. Whatever the caller wants to keep has to be set after this
    // method.
    Clean();
    m_goal.ParseGoal(
        Json::Object({{"tidDesc", def.Get("description")}, {"icon", def.Get("icon")}, {"type", def.Get("type")}}));
    m_goal.m_amount = def.GetAsLong("amount");
    duration = def.GetAsLong("durationMinutes");
    // Steps keep the order in which the rows come back. GVSoloQuestManager::RequestRewards stops
    // at the first target above the score, so the rows must have rising targets.
    for (const Definition& step : DefinitionsManager::SharedInstance()->GetDefinitionsByVariable(
             DefinitionsCategory::SOLO_QUESTS_REWARDS, "questSku", def.sku())) {
        const Metagame::Reward::Data data{
            .typeCode = step->Get("type"), .sku = step->Get("rewardSku"), .amount = step->GetAsInt("amount")};
        const auto reward = Metagame::Reward::CreateFromData(data, EEconomyGroup::SOLO_QUEST, "");
        // A row whose reward cannot be created is left out, so there may be fewer steps than rows.
        // Targets are taken as they are, with no share worked out for a missing one.
        if (reward) m_rewards.push_back({reward, step->GetAsLong("target")});
    }
}

void GVLiveQuestData::Clean() {
    GVLiveEventData::Clean();
    // ParseProgress falls back on the present value when a reply has no score, so without this
    // reset the score of a former event could live on.
    m_globalScore = -1;
}

void GVLiveQuestData::ParseState(const Json& data) {
    // The base goes first, so nothing it resets can wipe the score read after it.
    GVLiveEventData::ParseState(data);
    ParseProgress(data);
}

Json GVLiveQuestData::ToJson() const {
    return GVLiveEventData::ToJson().Set("globalScore", std::to_string(m_globalScore));
}

BaseQuestManager::BaseQuestManager(std::string type, int numericType)
    : GVLiveEventManager(std::move(type), numericType) {
    // No tracker exists yet at this point, which is why OnGameStarted has to cope with none.
    Messenger::AddListener<MessengerEvents::GAME_STARTED>({this, &BaseQuestManager::OnGameStarted});
}

void BaseQuestManager::OnDefinitionParsed() {
    // The pointer is shared, so replacing it need not destroy the old tracker; it is cleared first
    // for that reason. The new one may be null, and the methods below check for that.
    if (m_tracker) m_tracker->Clear();
    m_tracker = CreateTracker(GetQuestDefinition().m_goal);
}

void BaseQuestManager::OnGameStarted() {
    if (!m_tracker) return;
    m_tracker->setEnabled(m_active);
    // Counting restarts at each game start, so GetRunScore gives the count of one run and not a
    // total.
    m_tracker->InitValue(0);
}

int64_t BaseQuestManager::GetRunScore() const {
    return m_tracker ? m_tracker->currentValue() : 0;
}

std::string BaseQuestManager::GetGoalDescription() const {
    const GVLiveQuestDefinition::QuestGoal& goal = GetQuestDefinition().m_goal;
    if (m_tracker) return m_tracker->FormatDescription(goal.m_desc, goal.m_amount);
    // Without a tracker FormatScore falls back on a plain number, so the goal can still be
    // described.
    return LocalizationManager::SharedInstance()->Localize(goal.m_desc, {FormatScore(goal.m_amount)});
}

std::string BaseQuestManager::FormatScore(int64_t score) const {
    return m_tracker ? m_tracker->FormatValue(score) : StringUtils::FormatNumber(score);
}

std::vector<GVLiveData::Reward> BaseQuestManager::GetMyRewards() {
    // Taken once: an event that is saved after this, and then not finished, is never paid again.
    if (m_data.m_state == State::REWARD_AVAILABLE) m_data.m_state = State::REWARD_COLLECTED;
    const std::vector<GVLiveData::Reward>& steps = GetQuestDefinition().m_rewards;
    // The level is clamped to the steps there are. With five steps, level -1 gives none, level 3
    // the first three and level 9 all five.
    return {steps.begin(), steps.begin() + std::clamp<ptrdiff_t>(m_rewardLevel, 0, std::ssize(steps))};
}

// The common end of both kinds of contribution. A failure leaves the state alone and is not
// tracked, but both messages still go out, so whoever waits for the score learns the code.
void BaseQuestManager::OnContributed(const Contribution& contribution, ComunicationErrorCodes code) {
    if (code == NO_ERROR) {
        GVTrackingManager::Instance()->Notify_GlobalEventRunDone(m_data.m_eventId, GetQuestDefinition().m_goal.m_type,
                                                                 static_cast<int>(GetRunScore()), contribution.amount,
                                                                 contribution.multiplier);
        // Only the first accepted contribution joins; a later state is not set back to JOINED.
        if (m_data.m_state == State::NOT_JOINED) m_data.m_state = State::JOINED;
    }
    Messenger::Broadcast<MessengerEvents::QUEST_SCORE_SENT>(code);
    Messenger::Broadcast<MessengerEvents::QUEST_SCORE_UPDATED>();
}

void GVLiveQuestManager::Contribute(float runScore, float keysMultiplier, bool spentHC, bool viewAD) {
    const Contribution contribution(runScore, keysMultiplier, spentHC, viewAD);
    // The contribution is captured by copy because the reply can arrive after this method has
    // returned. Progress is parsed before OnContributed, so listeners to its messages already see
    // the new total.
    const auto onReply = [this, contribution](const Json& reply, ComunicationErrorCodes code) {
        if (code == NO_ERROR) m_data.ParseProgress(reply);
        OnContributed(contribution, code);
    };
    GameServerManager::SharedInstance()->GVEvents_Quest_AddProgress(m_data.m_eventId, contribution.amount,
                                                                    LiveReply("Contribute", {this, onReply}));
}

bool GVLiveQuestManager::ShouldRequestProgress() const {
    // With a last request at 1,000,000, a time of 1,300,000 is not yet due, but 1,300,001 is.
    return GameServerManager::GetEstimatedServerTimeAsLong() - m_lastProgressTimestamp > PROGRESS_INTERVAL_MS;
}

bool GVLiveQuestManager::RequestProgress(bool force) {
    if (!force && !ShouldRequestProgress()) return false;
    // Set when asking and not when the reply comes, so calls made meanwhile are held back, and a
    // failed request also waits out the interval. A forced request restarts the interval too.
    m_lastProgressTimestamp = GameServerManager::GetEstimatedServerTimeAsLong();
    GameServerManager::SharedInstance()->GVEvents_GetMyProgess(
        m_data.m_eventId, LiveReply("RequestProgress", {this, &GVLiveQuestManager::RequestProgressResponse}));
    return true;
}

void GVLiveQuestManager::RequestProgressResponse(const Json& reply, ComunicationErrorCodes code) {
    if (code != NO_ERROR) return;
    m_data.ParseProgress(reply);
    Messenger::Broadcast<MessengerEvents::QUEST_SCORE_UPDATED>();
}

void GVLiveQuestManager::RequestRewards() {
    if (!BeginRewardsRequest()) return;
    GameServerManager::SharedInstance()->GVEvents_Quest_GetMyReward(
        m_data.m_eventId, LiveReply("Rewards", {this, &GVLiveQuestManager::RequestRewardsResponse}));
}

void GVLiveQuestManager::OnLiveDataResponse() {
    // Not forced, so frequent live data replies do not each cause a progress request.
    if (EventExists()) RequestProgress();
}

void GVLiveQuestManager::OnEventIdChanged() {
    BaseQuestManager::OnEventIdChanged();
    // Zero makes the new event due at once, instead of waiting out the interval of the old one.
    m_lastProgressTimestamp = 0;
}

void GVLiveQuestManager::RequestEventDefinitionResponse(const Json& reply, ComunicationErrorCodes code) {
    BaseQuestManager::RequestEventDefinitionResponse(reply, code);
    RequestProgress();
}

void GVSoloQuestManager::StartQuest() {
    const Definition def = DefinitionsManager::SharedInstance()->GetDefinitionByVariable(
        DefinitionsCategory::SOLO_QUESTS, "enabled", "true");
    if (!def) return;
    GVLiveQuestDefinition& quest = m_data.definition();
    quest.InitFromDefinition(*def);
    // InitFromDefinition resets the whole definition, so the times and the id can only be set
    // after it. A duration of 1440 minutes ends the quest one day after its start.
    quest.m_startTimestamp = GameServerManager::GetEstimatedServerTime();
    quest.m_endTimestamp = quest.m_startTimestamp.AddMinutes(static_cast<double>(quest.duration));
    m_data.m_eventId = quest.m_eventId = EVENT_ID;
    m_data.m_state = State::NOT_JOINED;
    // Starts at 0 and not at the unknown -1, since Contribute adds to it and the totals would
    // otherwise be one short.
    m_data.m_globalScore = 0;
    // Needs the new goal in place, because the tracker is made from it.
    OnDefinitionParsed();

    Activate();
    Messenger::Broadcast<MessengerEvents::LIVE_EVENT_NEW_DEFINITION>(EVENT_ID, NO_ERROR);
    GVLiveDataManager::instance()->SwitchToGameMode(GVLiveDataManager::GameMode::UNDEFINED);
}

void GVSoloQuestManager::DestroyQuest() {
    ParseJson({});
    // Sends the constant and not m_data.m_eventId, since the state has just been replaced by an
    // empty one.
    Messenger::Broadcast<MessengerEvents::LIVE_EVENT_FINISHED>(EVENT_ID, NO_ERROR);
}

void GVSoloQuestManager::ParseJson(const Json& saved) {
    m_data.ParseState(saved["data"]);
    // The tracker is not part of the saved data, so it is built anew from the restored goal.
    OnDefinitionParsed();
}

void GVSoloQuestManager::Contribute(float runScore, float keysMultiplier, bool spentHC, bool viewAD) {
    const Contribution contribution(runScore, keysMultiplier, spentHC, viewAD);
    m_data.m_globalScore += contribution.amount;
    // No server is involved, so the contribution counts at once and cannot fail.
    OnContributed(contribution, NO_ERROR);
}

void GVSoloQuestManager::RequestRewards() {
    const std::vector<GVLiveData::Reward>& steps = GetQuestDefinition().m_rewards;
    const auto missed =
        std::ranges::find_if(steps, [&](const auto& step) { return step.target > m_data.m_globalScore; });
    // The index of the first missed step is also the number of steps reached. For targets 100, 250
    // and 500 and a score of 300, it is 2. A target equal to the score counts as reached, and if
    // none is missed the level is the number of steps.
    m_rewardLevel = static_cast<int>(missed - steps.begin());
    Messenger::Broadcast<MessengerEvents::LIVE_EVENT_REWARDS_RECEIVED>(m_data.m_eventId, NO_ERROR);
}

void GVSoloQuestManager::FinishEvent() {
    // Set before the message, so listeners find the quest already finalized.
    m_data.m_state = State::FINALIZED;
    Messenger::Broadcast<MessengerEvents::LIVE_EVENT_FINISHED>(m_data.m_eventId, NO_ERROR);
    GVLiveDataManager::instance()->SwitchToGameMode(GVLiveDataManager::GameMode::UNDEFINED);
}

}  // namespace game
